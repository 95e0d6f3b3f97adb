// `pagepress dump` on streams a test report writes: every record it holds appears, one per
// line, with its offset; texts are shown safely; damage ends with an error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FilerRun.h"
#include "platform/Bitmap.h"
#include "platform/FileUtils.h"
#include "stream/VXStreamDump.h"

using namespace pagepress;

namespace {

// ExitCode stays -1 when popen fails or the tool does not exit normally.
struct TToolResult {
  int ExitCode = -1;
  std::string Output;
};

// PAGEPRESS_TOOL is the tool's path; Arguments go to the shell unquoted, and 2>&1 merges error
// output into Output so error messages can be searched there too.
TToolResult RunTool(const std::string& Arguments) {
  TToolResult result;
  const std::string command = std::string(PAGEPRESS_TOOL) + " " + Arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  size_t count = 0;
  while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    result.Output.append(buffer.data(), count);
  const int status = pclose(pipe);
  // pclose returns a wait status; only a normal exit yields the tool's exit code.
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Splits on newlines; text after the last newline is dropped, so the tool's output is expected to
// end with one.
std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = Text.find('\n'); end != std::string::npos; end = Text.find('\n', start)) {
    lines.push_back(Text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A report that uses most kinds of records, saved as a snapshot file.
std::string WriteSampleSnapshot() {
  // One name per process: ctest runs the tests of this file side by side.
  const std::string name = GetTempPath() + "dump-tool-sample-" + std::to_string(::getpid()) + ".vsn";
  // The filer writes to the named file rather than to a caller's stream.
  TReportFiler filer;
  filer.SetStreamMode(smFile);
  filer.SetFileName(name);
  // The title holds single high bytes; the dump shows each as the two-byte sequence checked in the
  // Title line below.
  filer.SetTitle("Dump \xE9t\xE9");
  TBitmap logo(6, 4);
  TMemoryStream image;
  image.WriteBuffer("not really a JPEG", 17);
  filer.OnPrint = [&](TObject*) {
    filer.SetFontName("Times New Roman");
    filer.SetBold(true);
    // The control bytes 0x01 and 0x04 and the variable code must appear escaped as \x.. in the
    // dump's Text operand.
    filer.PrintXY(1, 1,
                  "Caf\xE9 \x01"
                  "B1\x04 total " +
                      filer.VariableCode("Total"));
    filer.Rectangle(1, 2, 3, 3);
    filer.Ellipse(1, 2, 3, 3);
    filer.Arc(1, 1, 2, 2, 1, 1, 2, 2);
    filer.Polygon({TPoint{10, 10}, TPoint{20, 10}, TPoint{20, 20}});
    filer.SetPen(clRed, psDash, 3, pmCopy);
    filer.SetBrush(clYellow, bsCross, nullptr);
    filer.Draw(4, 4, &logo);
    // The bitmap registered here is reused on page 2, where the dump shows it as a reference to a
    // bitmap.
    filer.RegisterGraphic(1);
    filer.PrintData("raw\x1B");
    filer.TextRect(TRect{0, 0, 600, 600}, 0.5, 0.5, "boxed");
    filer.PreviewOnly();
    filer.AllDestinations();
    filer.SetOrientation(poLandScape);
    // Page 2 holds the PrintBlock and none of page 1's shapes, which ShowsOnePageWhenAsked relies
    // on.
    filer.NewPage();
    filer.ReuseGraphic(1);
    filer.Draw(4, 4, &logo);
    image.SetPosition(0);
    filer.PrintImageRect(1, 1, 2, 2, &image, "JPG");
    filer.PrintBlock("spread out", 1, 3);
    // Setting the variable after the text that uses it adds a pcVariable record named Total with
    // value 12.
    filer.SetVariable("Total", "12");
  };
  filer.Execute();
  return name;
}

TEST(DumpToolTest, PrintsEveryRecordOfTheStream) {
  const std::string name = WriteSampleSnapshot();
  const TToolResult result = RunTool("dump " + name);
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  const std::vector<std::string> lines = Lines(result.Output);

  // The reader's own walk: each record's line is there, in order.
  TFileStream stream(name, fmOpenRead);
  TPageStreamReader reader(&stream);
  reader.ReadHeader();
  size_t line = 0;
  size_t records = 0;
  while (!reader.AtEnd()) {
    const TPageHeader& page = reader.ReadPageHeader();
    const std::string pageLine = FormatPageHeader(page);
    while (line < lines.size() && lines[line] != pageLine) ++line;
    ASSERT_LT(line, lines.size()) << "no line " << pageLine;
    for (const TStreamRecord& record : ReadPageRecords(reader)) {
      ++line;
      ASSERT_LT(line, lines.size());
      EXPECT_EQ(lines[line], "  @" + std::to_string(record.Offset) + " " + FormatStreamRecord(record));
      ++records;
    }
  }
  size_t recordLines = 0;
  // A line starting with "  @" is a record line; their count must equal the records the reader
  // found, so the dump adds and leaves out none.
  for (const std::string& l : lines) recordLines += l.rfind("  @", 0) == 0 ? 1 : 0;
  EXPECT_EQ(recordLines, records);
  EXPECT_GT(records, 60u);

  // Opcodes by name, operands, and text shown safely.
  EXPECT_NE(result.Output.find("Title \"Dump \xC3\xA9t\xC3\xA9\""), std::string::npos);
  EXPECT_NE(result.Output.find("pcPrintLeft Y="), std::string::npos);
  EXPECT_NE(result.Output.find("Text=\"Caf\xC3\xA9 \\x01"
                               "B1\\x04 total \\xFD$VXCV\\xFCTotal\\xFB\""),
            std::string::npos);
  EXPECT_NE(result.Output.find("pcVariable Name=\"Total\" Value=\"12\""), std::string::npos);
  EXPECT_NE(result.Output.find("pcPrintData Text=\"raw\\x1B\""), std::string::npos);
  EXPECT_NE(result.Output.find("Graphic=reference to bitmap("), std::string::npos);
  EXPECT_NE(result.Output.find("pcPenColor Color=$000000FF"), std::string::npos);
  // 17 bytes is the length of the buffer written into image.
  EXPECT_NE(result.Output.find("pcPrintImageRect Image=17 bytes ImageType=\"JPG\""), std::string::npos);
  EXPECT_NE(result.Output.find("pcPolygon Points=3["), std::string::npos);
  DeleteFile(name);
}

TEST(DumpToolTest, ShowsOnePageWhenAsked) {
  const std::string name = WriteSampleSnapshot();
  const TToolResult result = RunTool("dump " + name + " --page 2");
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  // Asked for page 2, the output has page 2's header and records and no page 1 header or page 1
  // record such as pcRectangle.
  EXPECT_EQ(result.Output.find("\nPage 1 "), std::string::npos);
  EXPECT_NE(result.Output.find("\nPage 2 "), std::string::npos);
  EXPECT_NE(result.Output.find("pcPrintBlock"), std::string::npos);
  EXPECT_EQ(result.Output.find("pcRectangle"), std::string::npos) << "a record of page 1";
  DeleteFile(name);
}

TEST(DumpToolTest, ADamagedStreamEndsWithTheReadersError) {
  const std::string name = WriteSampleSnapshot();
  TMemoryStream stream;
  stream.LoadFromFile(name);
  // Page 1's first record gets an opcode no stream holds.
  TPageStreamReader reader(&stream);
  reader.ReadHeader();
  // The page header is 19 bytes (opcode 1, previous and next page offsets 4 + 4, page number 2,
  // width and height 4 + 4), so the first record's opcode byte follows it.
  const int64_t firstRecord = reader.ReadPageHeader().Offset + 19;
  stream.Memory()[firstRecord] = 39;
  stream.SaveToFile(name);
  const TToolResult result = RunTool("dump " + name);
  // A read error gives exit code 1, the same as a nonexistent file; bad arguments give 2.
  EXPECT_EQ(result.ExitCode, 1);
  // The page header read before the damaged record is still printed before the error message.
  EXPECT_NE(result.Output.find("Page 1 @"), std::string::npos) << "what was read is shown first";
  EXPECT_NE(
      result.Output.find("pagepress dump: cannot read '" + name + "': Unexpected code found in report file."),
      std::string::npos)
      << result.Output;
  DeleteFile(name);
}

TEST(DumpToolTest, RefusesBadArguments) {
  // No file name, or a page number that is not a number, is refused with 2; a nonexistent file
  // gives 1 with its name in the message.
  EXPECT_EQ(RunTool("dump").ExitCode, 2);
  EXPECT_EQ(RunTool("dump a.vsn --page x").ExitCode, 2);
  const TToolResult missing = RunTool("dump " + GetTempPath() + "no-such-snapshot.vsn");
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Output.find("no-such-snapshot.vsn"), std::string::npos);
}

}  // namespace
