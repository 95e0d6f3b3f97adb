/*
 * Tests TMemoryStream and TFileStream: positions and sizes across seeks, writes past the end and
 * SetSize. It also covers short reads, copying between streams, large memory growth and shrinking,
 * and 64-bit file offsets. It checks the exception types and messages for failures to open,
 * create, read and write. File tests work inside a TTempDir, and several close the stream by
 * leaving a scope before ReadWholeFile reads the bytes back through a separate std::ifstream.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "TempDir.h"
#include "platform/Classes.h"

using namespace pagepress;

namespace {

// Binary mode keeps CR and LF bytes as they are, and the two iterators read up to the end of the
// file.
std::string ReadWholeFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string MemoryText(TMemoryStream& stream) {
  // Size() bounds the copy of the stream's bytes, so embedded zero bytes are kept.
  return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

TEST(StreamTest, MemoryStreamGrowsWhenWrittenBeyondTheEnd) {
  TMemoryStream stream;
  stream.WriteBuffer("abc", 3);
  EXPECT_EQ(stream.Position(), 3);
  // Seek returns the new position, here 3 + 5 = 8.
  EXPECT_EQ(stream.Seek(5, soCurrent), 8);
  EXPECT_EQ(stream.Size(), 3);  // seeking alone does not grow
  stream.WriteBuffer("Z", 1);
  ASSERT_EQ(stream.Size(), 9);
  // The gap from 3 to 8 is filled with five zero bytes before the Z at position 8.
  EXPECT_EQ(MemoryText(stream), std::string("abc\0\0\0\0\0Z", 9));
  // soEnd counts from the size, so the result is 9 - 2 = 7.
  EXPECT_EQ(stream.Seek(-2, soEnd), 7);
}

TEST(StreamTest, ShortReadRaisesReadError) {
  TMemoryStream stream;
  stream.WriteBuffer("12345", 5);
  stream.SetPosition(2);
  char buffer[8] = {};
  // Read returns what is available from position 2, which is 3 of the 8 bytes asked for.
  EXPECT_EQ(stream.Read(buffer, 8), 3);
  stream.SetPosition(2);
  try {
    // ReadBuffer needs all 4 bytes but only 3 remain, so it raises instead of returning a short
    // count.
    stream.ReadBuffer(buffer, 4);
    FAIL() << "no exception";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Stream read error");
  }
  stream.SetPosition(1);
  // From position 1 exactly 4 bytes remain, so the same call succeeds.
  stream.ReadBuffer(buffer, 4);
  EXPECT_EQ(std::string(buffer, 4), "2345");
}

TEST(StreamTest, SetSizeTruncatesAndKeepsThePositionInside) {
  TMemoryStream stream;
  stream.WriteBuffer("0123456789", 10);
  stream.SetSize(4);
  EXPECT_EQ(stream.Size(), 4);
  // The position was 10 after the write and is pulled back to the new size.
  EXPECT_EQ(stream.Position(), 4);
  stream.SetSize(6);
  // Growing again fills positions 4 and 5 with zero bytes.
  EXPECT_EQ(MemoryText(stream), std::string("0123\0\0", 6));
}

// Large memory streams change how their memory is held (a mapping of their own from a
// megabyte on): content and zero-filled growth must survive every change of size across
// that line, up and down.
TEST(StreamTest, MemoryStreamKeepsItsBytesAcrossEveryGrowthAndShrink) {
  TMemoryStream stream;
  std::string expected;
  uint32_t seed = 12345;
  // A linear congruential generator. Taking the top byte of each state gives varied bytes that
  // repeat on every run.
  auto pattern = [&seed](size_t Count) {
    std::string bytes(Count, '\0');
    for (char& c : bytes) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
    return bytes;
  };
  // The sizes cross the megabyte line in both directions. 70000 to 1100000 goes up, 1100000 to
  // 900000 goes down and 900000 to 3000000 goes up. 3000000 to 10 goes down, and then the stream
  // grows to 2500000 and 5000000.
  const size_t sizes[] = {100, 70000, 1100000, 900000, 3000000, 10, 2500000, 5000000};
  for (const size_t size : sizes) {
    SCOPED_TRACE(size);
    if (size < expected.size()) {
      stream.SetSize(static_cast<int64_t>(size));
      expected.resize(size);
    } else {
      // Half written, half grown by SetSize: the grown part must read as zero even where
      // the memory held bytes before a shrink.
      const std::string bytes = pattern((size - expected.size()) / 2);
      // For the step from 100 to 70000, (70000 - 100) / 2 = 34950 bytes are written at the end.
      // SetSize then adds the other 34950 as zeros.
      stream.Seek(0, soEnd);
      stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
      expected += bytes;
      stream.SetSize(static_cast<int64_t>(size));
      expected.resize(size, '\0');
    }
    ASSERT_EQ(stream.Size(), static_cast<int64_t>(expected.size()));
    // ASSERT_TRUE on == keeps a failure from printing megabytes of both strings.
    ASSERT_TRUE(MemoryText(stream) == expected);
  }
  // After Clear the stream must still accept writes from an empty start.
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  stream.WriteBuffer("again", 5);
  EXPECT_EQ(MemoryText(stream), "again");
}

TEST(StreamTest, AMemoryStreamTooLargeForMemoryRaisesAStreamError) {
  TMemoryStream stream;
  stream.WriteBuffer("keep", 4);
  // 2^62 bytes cannot be held in memory. The failure must raise EStreamError and leave the four
  // bytes in place.
  EXPECT_THROW(stream.SetSize(int64_t{1} << 62), EStreamError);
  EXPECT_EQ(MemoryText(stream), "keep");
}

TEST(StreamTest, CopyFromZeroCopiesTheWholeSourceFromItsStart) {
  TMemoryStream source;
  std::string payload(200'000, 'x');
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + i % 26);
  source.WriteBuffer(payload.data(), static_cast<int64_t>(payload.size()));  // position at the end
  TMemoryStream dest;
  dest.WriteBuffer(">", 1);
  // A count of 0 copies the whole source from position 0, whatever the source's position is. The
  // bytes are appended at dest's position 1, and the result is the number of bytes copied.
  EXPECT_EQ(dest.CopyFrom(&source, 0), static_cast<int64_t>(payload.size()));
  EXPECT_EQ(MemoryText(dest), ">" + payload);

  source.SetPosition(10);
  TMemoryStream part;
  // A positive count copies from the source's current position, here bytes 10 to 14.
  EXPECT_EQ(part.CopyFrom(&source, 5), 5);
  EXPECT_EQ(MemoryText(part), payload.substr(10, 5));
  source.SetPosition(source.Size() - 2);
  // Only 2 bytes remain before the end, fewer than the 5 asked for, so the copy raises EReadError.
  EXPECT_THROW(part.CopyFrom(&source, 5), EReadError);
}

TEST(StreamTest, FileStreamWritesWhatAnotherReaderSees) {
  TTempDir dir;
  const std::string name = dir.File("data.bin");
  {
    // fmCreate makes the file, and the closing brace closes it before the other reader looks.
    TFileStream file(name, fmCreate);
    file.WriteBuffer("hello world", 11);
    EXPECT_EQ(file.Size(), 11);
  }
  EXPECT_EQ(ReadWholeFile(name), "hello world");
  {
    TFileStream file(name, fmOpenReadWrite | fmShareDenyNone);
    file.Seek(6, soBeginning);
    // Overwrites bytes 6 to 10, replacing "world" in place.
    file.WriteBuffer("there", 5);
    file.SetPosition(0);
    char buffer[5];
    file.ReadBuffer(buffer, 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
  }
  EXPECT_EQ(ReadWholeFile(name), "hello there");
}

TEST(StreamTest, FileStreamSetSizeTruncatesAndExtends) {
  TTempDir dir;
  const std::string name = dir.File("size.bin");
  TFileStream file(name, fmCreate);
  file.WriteBuffer("0123456789", 10);
  file.SetSize(3);
  EXPECT_EQ(file.Size(), 3);
  // The file is still open here, and ReadWholeFile reads it through its own handle.
  EXPECT_EQ(ReadWholeFile(name), "012");
  file.SetSize(5);
  EXPECT_EQ(ReadWholeFile(name), std::string("012\0\0", 5));
  // After growing, the position stands at the new size, 5.
  EXPECT_EQ(file.Position(), 5);
}

TEST(StreamTest, FileStreamOffsetsAreSixtyFourBit) {
  TTempDir dir;
  TFileStream file(dir.File("sparse.bin"), fmCreate);
  // This is just over 2^32, out of reach of 32-bit offsets.
  const int64_t beyond4G = (int64_t{1} << 32) + 7;
  file.SetSize(beyond4G + 1);  // sparse on the file systems used here
  EXPECT_EQ(file.Size(), beyond4G + 1);
  EXPECT_EQ(file.Seek(beyond4G, soBeginning), beyond4G);
  file.WriteBuffer("!", 1);
  EXPECT_EQ(file.Position(), beyond4G + 1);
  // Truncates the file of more than 4 GB back to nothing before the test ends.
  file.SetSize(0);
}

TEST(StreamTest, FileStreamOpenAndCreateErrorsNameTheFile) {
  TTempDir dir;
  const std::string missing = dir.File("missing.txt");
  try {
    TFileStream file(missing, fmOpenRead);
    FAIL() << "no exception";
  } catch (const EFOpenError& e) {
    // The message quotes the name and ends with the system's text for the error.
    EXPECT_EQ(e.Message(), "Cannot open file \"" + missing + "\". No such file or directory");
  }
  const std::string impossible = dir.File("no/such/folder/x.txt");
  try {
    TFileStream file(impossible, fmCreate);
    FAIL() << "no exception";
  } catch (const EFCreateError& e) {
    // Only the prefix is checked. rfind at position 0 tests whether the message starts with it.
    EXPECT_EQ(e.Message().rfind("Cannot create file \"" + impossible + "\". ", 0), 0u) << e.Message();
  }
  // A directory cannot be opened as a file, so this also raises EFOpenError.
  EXPECT_THROW(TFileStream(dir.Path(), fmOpenRead), EFOpenError);
  { TFileStream existing(dir.File("x"), fmCreate); }
  // fmExclusive makes creation fail when the file already exists.
  EXPECT_THROW(TFileStream(dir.File("x"), fmCreate | fmExclusive), EFCreateError);
}

TEST(StreamTest, WritingToAReadOnlyFileRaisesWriteError) {
  TTempDir dir;
  const std::string name = dir.File("ro.txt");
  { TFileStream(name, fmCreate).WriteBuffer("x", 1); }
  TFileStream file(name, fmOpenRead);
  // The stream was opened with fmOpenRead, so the write raises EWriteError.
  EXPECT_THROW(file.WriteBuffer("y", 1), EWriteError);
}

TEST(StreamTest, MemoryStreamFileRoundTrip) {
  TTempDir dir;
  const std::string name = dir.File("memory.bin");
  TMemoryStream out;
  // Zero, 0xFF and CR LF bytes check that nothing is translated on the way to the disk and back.
  const std::string bytes("\x00\x01\xFF\r\n", 5);
  out.WriteBuffer(bytes.data(), 5);
  out.SaveToFile(name);
  EXPECT_EQ(ReadWholeFile(name), bytes);
  TMemoryStream in;
  in.LoadFromFile(name);
  // Loading leaves the position at the start.
  EXPECT_EQ(in.Position(), 0);
  EXPECT_EQ(MemoryText(in), bytes);
}

}  // namespace
