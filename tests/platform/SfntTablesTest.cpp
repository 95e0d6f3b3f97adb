/*
 * Tests ReadSfntTables and AssembleSfnt. Each takes a callback that returns the raw bytes of a
 * table by its four-letter tag, or an empty string when the table is absent. Reading is checked
 * for defaults on missing tables, for staying in bounds on random bytes, and for the rule on
 * horizontal metrics. Assembly is checked by parsing the table directory with the big-endian
 * helpers below.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "platform/SfntTables.h"

using namespace pagepress;

namespace {

// Reads a big-endian 32-bit value. at() throws std::out_of_range rather than reading past the end
// of a file that is too short.
uint32_t U32At(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes.at(offset + i));
  return value;
}

uint16_t U16At(const std::string& bytes, size_t offset) {
  return static_cast<uint16_t>((static_cast<uint8_t>(bytes.at(offset)) << 8) |
                               static_cast<uint8_t>(bytes.at(offset + 1)));
}

TEST(SfntTables, MissingTablesGiveDefaults) {
  // The callback answers every tag with an empty string, so every table is missing.
  const TSfntTables t = ReadSfntTables([](const char*) { return std::string(); });
  EXPECT_EQ(t.UnitsPerEm, 2048);
  EXPECT_TRUE(t.Advances.empty());
  EXPECT_TRUE(t.Boxes.empty());
  EXPECT_EQ(t.Advance(5), 0);
  EXPECT_TRUE(t.Box(5).Empty);
  EXPECT_EQ(t.CodePageRange1, 1u);  // no OS/2 table: Latin 1
}

TEST(SfntTables, TruncatedAndGarbageTablesAreReadSafely) {
  // The fixed seed repeats the same 200 rounds on every run, so a failure can be reproduced.
  std::mt19937 random(1234);
  for (int round = 0; round < 200; ++round) {
    std::map<std::string, std::string> tables;
    for (const char* tag : {"head", "hhea", "OS/2", "post", "hmtx", "maxp", "loca", "glyf", "name"}) {
      // Each table gets 0 to 119 random bytes, which is shorter than most fixed layouts.
      std::string bytes(random() % 120, '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      tables[tag] = bytes;
    }
    const TSfntTables t = ReadSfntTables([&tables](const char* tag) { return tables[tag]; });
    EXPECT_GT(t.UnitsPerEm, 0);
    for (uint32_t g = 0; g < t.Boxes.size(); ++g) t.Box(g);  // in bounds under the sanitizers
  }
}

TEST(SfntTables, LastMetricRepeatsForLaterGlyphs) {
  // hhea with 2 long metrics; hmtx: (500, 10), (700, 20), then a bare side bearing.
  std::string hhea(36, '\0');
  // numberOfHMetrics is the big-endian 16-bit field at offset 34 of hhea, so setting byte 35 makes
  // it 2.
  hhea[35] = 2;
  const std::string hmtx("\x01\xF4\x00\x0A\x02\xBC\x00\x14\x00\x05", 10);
  const TSfntTables t = ReadSfntTables([&](const char* tag) {
    const std::string name = tag;
    return name == "hhea" ? hhea : name == "hmtx" ? hmtx : std::string();
  });
  ASSERT_EQ(t.Advances.size(), 2u);
  EXPECT_EQ(t.Advance(0), 500);
  EXPECT_EQ(t.Advance(1), 700);
  // Glyph 9 lies past the two long metrics, so it takes the last advance, 700.
  EXPECT_EQ(t.Advance(9), 700);
}

TEST(SfntTables, AssembledFileHasASortedAlignedDirectory) {
  const std::map<std::string, std::string> tables = {{"head", std::string(54, '\x11')},
                                                     {"cmap", "abc"},
                                                     {"OS/2", std::string(96, '\x22')},
                                                     {"glyf", "12345"}};
  const std::string file = AssembleSfnt([&tables](const char* tag) {
    auto found = tables.find(tag);
    return found == tables.end() ? std::string() : found->second;
  });
  EXPECT_EQ(U32At(file, 0), 0x00010000u);
  ASSERT_EQ(U16At(file, 4), 4);
  EXPECT_EQ(U16At(file, 6), 64);  // search range: 16 * 4
  // entrySelector is log2 of 4, which is 2, and rangeShift is 4 * 16 - 64, which is 0.
  EXPECT_EQ(U16At(file, 8), 2);
  EXPECT_EQ(U16At(file, 10), 0);
  std::string previousTag;
  for (size_t i = 0; i < 4; ++i) {
    // Directory records follow the 12-byte header at 16 bytes each: tag, checksum, offset and
    // length.
    const size_t record = 12 + 16 * i;
    const std::string tag = file.substr(record, 4);
    // Tags must rise in byte order. The empty starting string sorts before any tag.
    EXPECT_LT(previousTag, tag);
    previousTag = tag;
    const uint32_t offset = U32At(file, record + 8);
    const uint32_t length = U32At(file, record + 12);
    EXPECT_EQ(offset % 4, 0u) << tag;
    EXPECT_EQ(file.substr(offset, length), tables.at(tag)) << tag;
  }
  // The file ends padded to a multiple of 4, just as each table starts on one.
  EXPECT_EQ(file.size() % 4, 0u);
}

}  // namespace
