// The shared page stream reader on streams built byte by byte: the version rules, page
// navigation, graphic and value records, the state records imply, and damaged input.
#include <gtest/gtest.h>

#include <string>

#include "StreamBytes.h"
#include "engine/VXDefine.h"
#include "platform/Stream.h"
#include "stream/VXStreamReader.h"
#include "support/TestNames.h"

using namespace pagepress;

namespace {

// ===== Version rules =====

TEST(StreamReaderTest, ReadsAYStreamAsVersion2009) {
  // "Y": no version field, no title, one-byte string lengths, page sizes present.
  TStreamBytes b;
  // Rest(2009, 1) includes the printer fields that only versions from 2000 on carry, which a "Y"
  // stream has.
  b.Byte('Y').Rest(2009, 1);
  // The page header starts here; the reader must report this offset as FirstPageOffset.
  const size_t page = b.Size();
  b.Page(0, 0, 1);
  const std::string text(200, 'y');  // 200 takes two bytes only from version 2016 on
  // Opcode 24 reads Y, the text, then X, so X = 2.0 lands in Singles[1]. The 200-character text
  // tests the one-byte length before 2016.
  b.Byte(24).Single(1.5f).ShortString(text).Single(2.0f);
  // Two singles; the second, 3.0, becomes the font's reference width, which "Y" streams already
  // carry.
  b.Byte(54).Single(0.25f).Single(3.0f);
  b.Byte(82);
  TMemoryStream stream;
  b.SaveTo(stream);

  TPageStreamReader reader(&stream);
  const TStreamHeader& header = reader.ReadHeader();
  EXPECT_EQ(header.Version, 2009);
  EXPECT_EQ(header.Title, "");
  EXPECT_EQ(header.Bin, 265);
  EXPECT_EQ(header.FirstPageOffset, static_cast<int64_t>(page));
  const TPageHeader& p = reader.ReadPageHeader();
  EXPECT_TRUE(p.HasSize);
  EXPECT_FLOAT_EQ(p.PageWidth, 8.5f);
  const std::vector<TStreamRecord> records = ReadPageRecords(reader);
  // Opcode 24, opcode 54 and the page end.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Text, text);
  EXPECT_FLOAT_EQ(records[0].Singles[1], 2.0f);
  EXPECT_FLOAT_EQ(reader.State().Font.RefWidth, 3.0f);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(StreamReaderTest, ReadsAQStreamAsVersion1101) {
  // "Q": no title, no bin, collate or duplex, a spare byte in page headers, no RefWidth,
  // and the whole font record without charset and rotation.
  TStreamBytes b;
  b.Byte('Q').Rest(1101, 1);
  // A page header with prev, next and number, then one spare byte in place of a page size. Its
  // value 0xEE must be skipped unread, and HasSize is false.
  b.Byte(80).Int32(0).Int32(0).Int16(1).Byte(0xEE);
  // Opcode 54 with one single only, as version 1101 holds no reference width.
  b.Byte(54).Single(0.5f);
  // Name, colour, pitch, height, then the bold, italic, underline and strikeout bytes. There is no
  // charset and no rotation.
  b.Byte(50)
      .ShortString("Courier New")
      .Int32(0x0000FF)
      .Byte(2)
      .Single(0.125f)
      .Byte(1)
      .Byte(0)
      .Byte(1)
      .Byte(0);
  b.Byte(82);
  TMemoryStream stream;
  b.SaveTo(stream);

  TPageStreamReader reader(&stream);
  EXPECT_EQ(reader.ReadHeader().Version, 1101);
  EXPECT_EQ(reader.Header().Copies, 1);
  const TPageHeader& page = reader.ReadPageHeader();
  EXPECT_FALSE(page.HasSize);
  EXPECT_EQ(page.PageNumber, 1);
  const std::vector<TStreamRecord> records = ReadPageRecords(reader);
  ASSERT_EQ(CodesOf(records), (std::vector<uint8_t>{54, 50, 82}));
  const TStreamFontState& font = reader.State().Font;
  EXPECT_EQ(font.Name, "Courier New");
  EXPECT_EQ(font.Color, 0x0000FF);
  EXPECT_EQ(font.Pitch, 2);
  EXPECT_EQ(font.Charset, 1) << "streams before 2018 hold no charset";
  EXPECT_FLOAT_EQ(font.Height, 0.125f);
  EXPECT_TRUE(font.Bold);
  EXPECT_FALSE(font.Italic);
  EXPECT_TRUE(font.Underline);
  // The rotation has no field in this version and stays 0.
  EXPECT_EQ(font.Rotation, 0);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(StreamReaderTest, Version2018FontRecordsHoldTheCharset) {
  TStreamBytes b;
  b.Header(2018, 1, "T");
  b.Page(0, 0, 1);
  // From 2018 a charset byte (here 2) follows the pitch (0), and an Int16 rotation follows the
  // four style bytes. The style bytes 0, 1, 0, 1 give italic and strikeout.
  b.Byte(50).ShortString("Arial").Int32(0).Byte(0).Byte(2).Single(0.2f).Byte(0).Byte(1).Byte(0).Byte(1).Int16(
      -90);
  b.Byte(82);
  TMemoryStream stream;
  b.SaveTo(stream);
  TPageStreamReader reader(&stream);
  EXPECT_EQ(reader.ReadHeader().Title, "T");
  reader.ReadPageHeader();
  ReadPageRecords(reader);
  EXPECT_EQ(reader.State().Font.Charset, 2);
  EXPECT_TRUE(reader.State().Font.Italic);
  EXPECT_TRUE(reader.State().Font.StrikeOut);
  EXPECT_EQ(reader.State().Font.Rotation, -90);
}

// A header announcing no pages is followed by nothing.
TEST(StreamReaderTest, PageCountZeroHoldsNoPages) {
  TStreamBytes b;
  b.Header(2017, 0);
  TMemoryStream stream;
  b.SaveTo(stream);
  TPageStreamReader reader(&stream);
  EXPECT_EQ(reader.ReadHeader().PageCount, 0);
  EXPECT_TRUE(reader.AtEnd());
  // The reader consumed the whole header and stands at the stream's end.
  EXPECT_EQ(reader.Position(), stream.Size());
}

// The first byte is neither "Z", "Y" nor "Q".
TEST(StreamReaderTest, AnUnknownSignatureIsRefused) {
  TStreamBytes b;
  b.Byte('X').Int16(2017);
  TMemoryStream stream;
  b.SaveTo(stream);
  TPageStreamReader reader(&stream);
  try {
    reader.ReadHeader();
    FAIL() << "no failure";
  } catch (const EPagePress& e) {
    // This message differs from the one for damaged records, so header damage can be told apart.
    EXPECT_EQ(e.Message(), "Unexpected header code found in report file.");
  }
}

// ===== Navigation =====

// Three pages; each holds one opcode 26 whose byte is the page number.
TStreamBytes ThreePages(std::vector<size_t>& Offsets) {
  // Each page header's next offset is unknown while it is written. It is written as 0 and patched
  // once the following page's offset is known.
  TStreamBytes b;
  b.Header(2017, 3);
  Offsets.clear();
  for (int page = 1; page <= 3; ++page) {
    Offsets.push_back(b.Size());
    // Prev is the previous page header's offset, or 0 for the first page.
    b.Page(page == 1 ? 0 : static_cast<int64_t>(Offsets[page - 2]), 0, page);
    // Opcode 26 carries the page number as its byte, which the reader returns in Integers[0].
    b.Byte(26).Byte(page).Byte(82);
  }
  // Offset + 5 skips the opcode byte and the four-byte Prev to reach Next. For example, a page at
  // offset 48 has its Next at 53.
  b.PatchInt32(Offsets[0] + 5, static_cast<int64_t>(Offsets[1]));
  b.PatchInt32(Offsets[1] + 5, static_cast<int64_t>(Offsets[2]));
  return b;
}

// Target is the page asked for; Landing is the page the reader should reach.
struct TGotoCase {
  int Target;
  int Landing;
};

class GotoPageTest : public ::testing::TestWithParam<TGotoCase> {};

TEST_P(GotoPageTest, LandsOnThePageOrTheNearestEnd) {
  std::vector<size_t> offsets;
  TMemoryStream stream;
  ThreePages(offsets).SaveTo(stream);
  TPageStreamReader reader(&stream);
  reader.ReadHeader();
  // From the first page and again from wherever the last walk ended.
  for (int round = 0; round < 2; ++round) {
    // The second round starts where ReadPageRecords left the reader, after the page end, not at
    // the first page.
    const TPageHeader& page = reader.GotoPage(GetParam().Target);
    EXPECT_EQ(page.PageNumber, GetParam().Landing);
    // Offset is where the page header begins, the same position recorded while building.
    EXPECT_EQ(page.Offset, static_cast<int64_t>(offsets[GetParam().Landing - 1]));
    const std::vector<TStreamRecord> records = ReadPageRecords(reader);
    // The opcode 26 record and the page end, so the reader stood at the page's first record.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Integers[0], GetParam().Landing) << "positioned at the page's first record";
  }
}

// Targets below 1 land on page 1 and targets above 3 land on page 3.
INSTANTIATE_TEST_SUITE_P(Targets, GotoPageTest,
                         ::testing::Values(TGotoCase{1, 1}, TGotoCase{2, 2}, TGotoCase{3, 3}, TGotoCase{0, 1},
                                           TGotoCase{-5, 1}, TGotoCase{4, 3}, TGotoCase{9999, 3}),
                         [](const ::testing::TestParamInfo<TGotoCase>& Info) {
                           return "Page" + testnames::NumberName(Info.param.Target);
                         });

TEST(StreamReaderTest, GoesBackAlongPrevPage) {
  std::vector<size_t> offsets;
  TMemoryStream stream;
  ThreePages(offsets).SaveTo(stream);
  TPageStreamReader reader(&stream);
  reader.ReadHeader();
  // Reaching page 1 from page 3 needs the Prev pointers, since Next leads only further on.
  EXPECT_EQ(reader.GotoPage(3).PageNumber, 3);
  EXPECT_EQ(reader.GotoPage(1).PageNumber, 1);
  EXPECT_EQ(reader.GotoPage(2).PageNumber, 2);
}

TEST(StreamReaderTest, AChainThatLoopsStopsAtARevisitedHeader) {
  std::vector<size_t> offsets;
  TStreamBytes b = ThreePages(offsets);
  // Page 3 claims page 1 follows it: asking for page 7 must not walk for ever.
  b.PatchInt32(offsets[2] + 5, static_cast<int64_t>(offsets[0]));
  TMemoryStream stream;
  b.SaveTo(stream);
  TPageStreamReader reader(&stream);
  reader.ReadHeader();
  // Walking 1, 2, 3 and back to 1, the reader stops at the revisited header and keeps page 3, the
  // last new one.
  EXPECT_EQ(reader.GotoPage(7).PageNumber, 3);
}

TEST(StreamReaderTest, AChainPointingPastTheEndIsDamage) {
  std::vector<size_t> offsets;
  TStreamBytes b = ThreePages(offsets);
  // Page 1 now names a next page at 1 << 30 = 1073741824 bytes, far past the stream's end. This is
  // refused as EPagePress, not as a read error.
  b.PatchInt32(offsets[0] + 5, 1 << 30);
  TMemoryStream stream;
  b.SaveTo(stream);
  TPageStreamReader reader(&stream);
  reader.ReadHeader();
  EXPECT_THROW(reader.GotoPage(2), EPagePress);
}

// ===== Records =====

TEST(StreamReaderTest, AGraphicReferenceLeavesTheReaderAfterItsFiveBytes) {
  TStreamBytes b;
  b.Header(2017, 1);
  b.Page(0, 0, 1);
  b.Byte(5).Byte(1);  // pcDraw with a bitmap data record of 3 bytes
  // The offset of the picture's Int32 size field, which a reference names to reuse the picture.
  const size_t sizeField = b.Size();
  // Three bytes of picture, then the record's two singles.
  b.Int32(3).Raw("abc").Single(1).Single(2);
  b.Byte(5).Byte(129).Int32(static_cast<int64_t>(sizeField));  // the same picture again
  const size_t afterReference = b.Size();
  b.Single(3).Single(4);
  b.Byte(82);
  TMemoryStream stream;
  b.SaveTo(stream);
  TPageStreamReader reader(&stream);
  reader.ReadHeader();
  reader.ReadPageHeader();
  TStreamRecord first;
  reader.ReadRecord(first);
  EXPECT_FALSE(first.Graphic.Reference);
  EXPECT_EQ(first.Graphic.DataOffset, static_cast<int64_t>(sizeField));
  // Taken before the second record's opcode, to measure how far reading the reference moves.
  const size_t referenceAt = static_cast<size_t>(reader.Position());
  reader.ReadByte();  // the opcode
  const TStreamGraphic graphic = reader.ReadGraphic();
  // One opcode byte plus five: the kind byte and the four-byte offset. The reader must not stay at
  // the referenced data.
  EXPECT_EQ(static_cast<size_t>(reader.Position()), referenceAt + 1 + 5);
  EXPECT_EQ(static_cast<size_t>(reader.Position()), afterReference);
  EXPECT_TRUE(graphic.Reference);
  EXPECT_EQ(graphic.Kind, gkBitmap);
  // The reference yields the original picture's three bytes and its kind, though it holds no bytes
  // itself.
  ASSERT_EQ(graphic.Size(), 3u);
  EXPECT_EQ(std::string(graphic.Data->begin(), graphic.Data->end()), "abc");
  // The next single is the reference record's own 3.0, not a byte from the first picture.
  EXPECT_FLOAT_EQ(reader.ReadSingle(), 3.0f);
}

TEST(StreamReaderTest, TheLaterOfTwoVariableRecordsWins) {
  TStreamBytes b;
  b.Header(2017, 1);
  b.Page(0, 0, 1);
  // The name, then a count and a code of 2 and the two value bytes.
  b.Byte(37).ShortString("Total").Byte(2).Byte(2).Raw("17");
  b.Byte(37).ShortString("TOTAL").Byte(2).Byte(2).Raw("42");
  b.Byte(82);
  TMemoryStream stream;
  b.SaveTo(stream);
  TPageStreamReader reader(&stream);
  reader.ReadHeader();
  reader.ReadPageHeader();
  TStreamRecord record;
  reader.ReadRecord(record);
  // Names are matched without regard to case: "total" finds "Total".
  EXPECT_EQ(reader.VariableValue("total"), "17");
  ReadPageRecords(reader);
  // The later "TOTAL" replaced the earlier value under the same name.
  EXPECT_EQ(reader.VariableValue("Total"), "42");
  // An unknown name gives an empty value rather than a failure.
  EXPECT_EQ(reader.VariableValue("Other"), "");
}

TEST(StreamReaderTest, IndirectValuesFollowTheirChainAndReturn) {
  TStreamBytes b;
  b.Header(2017, 1);
  b.Page(0, 0, 1);
  b.Byte(37).ShortString("A");
  // The offset of A's value (count, code and bytes), which B's and the chain's numbers refer to.
  const size_t immediate = b.Size();
  b.Byte(3).Byte(2).Raw("xyz");  // Count 3, Code 2: "xy"
  // B holds code 254 and minus A's value offset in four bytes. Its chain records the offset as
  // positive, and B reads A's value.
  b.Byte(37).ShortString("B").Byte(4).Byte(254).Int32(-static_cast<int64_t>(immediate));
  b.Byte(37).ShortString("C");
  const size_t reserved = b.Size();
  b.Byte(4).Byte(255).Int32(0);  // announced, never given
  // D points at C's reserved value, so D's chain ends in an empty value too.
  b.Byte(37).ShortString("D").Byte(4).Byte(254).Int32(static_cast<int64_t>(reserved));
  b.Byte(26).Byte(1);
  b.Byte(82);
  TMemoryStream stream;
  b.SaveTo(stream);
  TPageStreamReader reader(&stream);
  reader.ReadHeader();
  reader.ReadPageHeader();
  const std::vector<TStreamRecord> records = ReadPageRecords(reader);
  ASSERT_EQ(CodesOf(records), (std::vector<uint8_t>{37, 37, 37, 37, 26, 82}));
  EXPECT_EQ(reader.VariableValue("A"), "xy") << "never more than the code says";
  EXPECT_EQ(reader.VariableValue("B"), "xy");
  EXPECT_EQ(records[1].Value.Chain, (std::vector<int64_t>{static_cast<int64_t>(immediate)}));
  EXPECT_EQ(reader.VariableValue("C"), "") << "offset 0 is an empty value, not the header";
  EXPECT_EQ(reader.VariableValue("D"), "");
  EXPECT_EQ(records[4].Integers[0], 1) << "the reader came back after each chain";
}

TEST(StreamReaderTest, OrientationChangesAfterThePageEnds) {
  TStreamBytes b;
  b.Header(2017, 2);
  const size_t first = b.Size();
  // Page 1 holds opcode 87 with byte 1, one opcode 26 record and the page end.
  b.Page(0, 0, 1).Byte(87).Byte(1).Byte(26).Byte(0).Byte(82);
  const size_t second = b.Size();
  b.Page(static_cast<int64_t>(first), 0, 2).Byte(26).Byte(0).Byte(82);
  // Links page 1 forward to page 2, as ThreePages does.
  b.PatchInt32(first + 5, static_cast<int64_t>(second));
  TMemoryStream stream;
  b.SaveTo(stream);
  TPageStreamReader reader(&stream);
  reader.ReadHeader();
  reader.ReadPageHeader();
  TStreamRecord record;
  reader.ReadRecord(record);
  // The 87 record and the 26 record are read; the page is not yet ended.
  reader.ReadRecord(record);
  EXPECT_EQ(reader.State().Orientation, 0) << "the page that holds opcode 87 keeps its orientation";
  EXPECT_EQ(reader.State().PendingOrientation, 1);
  // ReadRecord returns false on the page end. Only then does the pending orientation take effect.
  EXPECT_FALSE(reader.ReadRecord(record));
  EXPECT_EQ(reader.State().Orientation, 1);
  reader.ReadPageHeader();
  ReadPageRecords(reader);
  EXPECT_EQ(reader.State().Orientation, 1);
  // Page 2 has no opcode 87, keeps orientation 1, and ends with a pending value of 2.
  EXPECT_EQ(reader.State().PendingOrientation, 2);
}

TEST(StreamReaderTest, StateRecordsSetTheState) {
  TStreamBytes b;
  b.Header(2017, 1);
  b.Page(0, 0, 1);
  // Each opcode is followed by its operands: 41 and 71 take Int32 colours, while 42, 72 and 73
  // take one byte each.
  b.Byte(41).Int32(0x00FF00).Byte(42).Byte(7).Byte(71).Int32(0x123456).Byte(72).Byte(14).Byte(73).Byte(2);
  // 74 takes a single pen width, 51 a font name, 61 an Int16 rotation and 59 a byte.
  b.Byte(74).Single(0.02f).Byte(51).ShortString("Times New Roman").Byte(61).Int16(45).Byte(59).Byte(1);
  // 35 takes a byte. 84 takes no operand, and the state keeps the opcode itself as the
  // destination. 83 takes three singles, the third giving LineHeight, and 12 takes two singles,
  // the pen position.
  b.Byte(35).Byte(2).Byte(84).Byte(83).Single(0.1f).Single(0.05f).Single(0.2f).Byte(12).Single(1).Single(2);
  b.Byte(82);
  TMemoryStream stream;
  b.SaveTo(stream);
  TPageStreamReader reader(&stream);
  reader.ReadHeader();
  reader.ReadPageHeader();
  ReadPageRecords(reader);
  const TStreamState& s = reader.State();
  EXPECT_EQ(s.BrushColor, 0x00FF00);
  EXPECT_EQ(s.BrushStyle, 7);
  EXPECT_EQ(s.PenColor, 0x123456);
  EXPECT_EQ(s.PenMode, 14);
  EXPECT_EQ(s.PenStyle, 2);
  EXPECT_FLOAT_EQ(s.PenWidth, 0.02f);
  EXPECT_EQ(s.Font.Name, "Times New Roman");
  EXPECT_EQ(s.Font.Rotation, 45);
  EXPECT_TRUE(s.Font.Superscript);
  EXPECT_EQ(s.FrameMode, 2);
  EXPECT_EQ(s.Destination, 84);
  EXPECT_FLOAT_EQ(s.LineHeight, 0.2f);
  EXPECT_FLOAT_EQ(s.PenX, 1);
  EXPECT_FLOAT_EQ(s.PenY, 2);
}

// ===== Damage =====

struct TDamageCase {
  // Bytes after the page header; most cases hold no page end at all.
  const char* Name;
  std::vector<uint8_t> PageBytes;  // after the page header
  // True when the bytes simply run out, giving EReadError. False when the reader itself refuses a
  // value with EPagePress.
  bool ReadError;                  // the stream's read error rather than the engine's
};

class DamagedStreamTest : public ::testing::TestWithParam<TDamageCase> {};

// Both branches read the same page; ReadError only selects which exception type is expected.
TEST_P(DamagedStreamTest, FailsWithTheReadersError) {
  TStreamBytes b;
  b.Header(2017, 1);
  b.Page(0, 0, 1);
  b.Bytes.insert(b.Bytes.end(), GetParam().PageBytes.begin(), GetParam().PageBytes.end());
  TMemoryStream stream;
  b.SaveTo(stream);
  TPageStreamReader reader(&stream);
  reader.ReadHeader();
  reader.ReadPageHeader();
  if (GetParam().ReadError) {
    EXPECT_THROW(ReadPageRecords(reader), EReadError);
  } else {
    try {
      ReadPageRecords(reader);
      FAIL() << "no failure";
    } catch (const EPagePress& e) {
      EXPECT_EQ(e.Message(), "Unexpected code found in report file.");
    }
  }
}

// 0x7FFFFFFF as a data length, 1048576 picture bytes where 2 exist and point index 32767 all run
// past the stream's end. These are read errors. Negative values are damage: length -1, picture
// size -16, point index -2. So are references to offset 0 or 0x40000000, and a 254 value with only
// two bytes where the offset needs four.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStreamTest,
    ::testing::Values(TDamageCase{"InvalidOpcode", {39}, false},
                      TDamageCase{"PageBeginInsidePage", {80}, false},
                      TDamageCase{"NegativeDataLength", {31, 0xFF, 0xFF, 0xFF, 0xFF}, false},
                      TDamageCase{"HugeDataLength", {31, 0xFF, 0xFF, 0xFF, 0x7F}, true},
                      TDamageCase{"NegativeGraphicSize", {5, 1, 0xF0, 0xFF, 0xFF, 0xFF}, false},
                      TDamageCase{"GraphicBeyondTheEnd", {5, 1, 0x00, 0x00, 0x10, 0x00, 1, 2}, true},
                      TDamageCase{"ReferenceToTheHeader", {5, 129, 0, 0, 0, 0}, false},
                      TDamageCase{"ReferencePastTheEnd", {5, 129, 0, 0, 0, 0x40}, false},
                      TDamageCase{"PolygonIndexBelowMinusOne", {14, 0xFE, 0xFF}, false},
                      TDamageCase{"PolygonBeyondTheEnd", {14, 0xFF, 0x7F, 0, 0}, true},
                      TDamageCase{"IndirectValueTooShort", {37, 1, 'A', 2, 254, 0, 0}, false},
                      // The value record at offset 70 (48 header bytes, 19 page header bytes, 3 record
                      // bytes) names itself.
                      TDamageCase{"IndirectValueLoop", {37, 1, 'A', 4, 254, 70, 0, 0, 0}, false},
                      TDamageCase{"EndsInsideARecord", {24, 0, 0}, true},
                      TDamageCase{"NoPageEnd", {26, 1}, true}),
    [](const ::testing::TestParamInfo<TDamageCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
