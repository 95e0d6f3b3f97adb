// Hostile snapshots through `pagepress convert`: one snapshot per kind of hostile number or
// picture is written by the generator below and converted by every writer, each run bounded
// in time and memory. Every run either gives files that independent readers accept (qpdf
// without warnings and content streams holding nothing but PDF numbers and operators,
// ImageMagick for the pictures) or fails with one clear line and leaves nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "PdfTestTools.h"
#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Canvas.h"
#include "platform/FileUtils.h"
#include "platform/RasterCanvas.h"
#include "platform/Stream.h"
#include "stream/VXStreamWriter.h"
#include "support/TestNames.h"

using namespace pagepress;
using namespace pdftest;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// ===== The generator =====

// Writes a snapshot record by record with the stream writer's primitives; singles are
// written as given, so nothing keeps a hostile value out.
class TSnapshotGenerator {
public:
  TSnapshotGenerator() : FWriter(&FStream) {}

  TPageStreamWriter& W() { return FWriter; }

  void Header(int Pages, float Width = 8.5f, float Height = 11.0f) {
    FWriter.WriteByte(StreamSignature);
    FWriter.WriteInt16(StreamVersion);
    FWriter.WriteString("Hostile");
    FWriter.WriteInt16(static_cast<int16_t>(Pages));
    FWriter.WriteInt16(1);
    FWriter.WriteInt16(9999);
    FWriter.WriteSingle(Width);
    FWriter.WriteSingle(Height);
    for (int i = 0; i < 4; ++i) FWriter.WriteSingle(0.0f);
    FWriter.WriteByte(0);
    FWriter.WriteInt16(StreamNoBin);
    FWriter.WriteByte(0);
    FWriter.WriteByte(0);
    for (int value : {1, 1, 0, 0}) FWriter.WriteInt16(static_cast<int16_t>(value));
    FWriter.WriteString("");
  }

  // Opcode 80 with its header; the previous page's NextPage is patched to point here.
  void BeginPage(float Width = 8.5f, float Height = 11.0f) {
    const int64_t offset = FWriter.Position();
    if (!FPages.empty()) Patch(FPages.back() + 5, static_cast<int32_t>(offset));
    FWriter.WriteByte(pcPageBegin);
    FWriter.WriteInt32(FPages.empty() ? 0 : static_cast<int32_t>(FPages.back()));
    FWriter.WriteInt32(0);
    FPages.push_back(offset);
    FWriter.WriteInt16(static_cast<int16_t>(FPages.size()));
    FWriter.WriteSingle(Width);
    FWriter.WriteSingle(Height);
  }
  void EndPage() { FWriter.WriteByte(pcPageEnd); }

  void Text(float X, float Y, const std::string& Text) {
    FWriter.WriteByte(pcPrintLeft);
    FWriter.WriteSingle(Y);
    FWriter.WriteString(Text);
    FWriter.WriteSingle(X);
  }
  void Line(float X1, float Y1, float X2, float Y2) {
    FWriter.WriteByte(pcMoveTo);
    FWriter.WriteSingle(X1);
    FWriter.WriteSingle(Y1);
    FWriter.WriteByte(pcLineTo);
    FWriter.WriteSingle(X2);
    FWriter.WriteSingle(Y2);
  }
  // A record of Code with its singles (points, then any further values).
  void Shape(uint8_t Code, std::initializer_list<float> Values) {
    FWriter.WriteByte(Code);
    for (float value : Values) FWriter.WriteSingle(value);
  }
  // A small bitmap's graphic record: its data the first time, a reference to it afterwards.
  void Picture() {
    if (FPictureOffset == 0) {
      FPictureOffset = FWriter.WritePosition() + 1;
      FWriter.WriteGraphicData(gkBitmap, PictureBytes());
    } else {
      FWriter.WriteGraphicReference(gkBitmap, static_cast<int32_t>(FPictureOffset));
    }
  }
  void StretchedPicture(float X1, float Y1, float X2, float Y2) {
    FWriter.WriteByte(pcPrintBitmapRect);
    Picture();
    for (float value : {X1, Y1, X2, Y2}) FWriter.WriteSingle(value);
  }
  void ScaledPicture(float X, float Y, float ScaleX, float ScaleY) {
    FWriter.WriteByte(pcPrintBitmap);
    Picture();
    for (float value : {X, Y, ScaleX, ScaleY}) FWriter.WriteSingle(value);
  }

  void SaveToFile(const std::string& FileName) {
    FWriter.Flush();
    FStream.SaveToFile(FileName);
  }

private:
  static std::vector<uint8_t> PictureBytes() {
    TBitmap bitmap(8, 8);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect(TRect{0, 0, 8, 8});
    TMemoryStream bytes;
    bitmap.SaveToStream(&bytes);
    return std::vector<uint8_t>(bytes.Memory(), bytes.Memory() + bytes.Size());
  }
  void Patch(int64_t Offset, int32_t Value) {
    const int64_t end = FWriter.Position();
    FWriter.Seek(Offset);
    FWriter.WriteInt32(Value);
    FWriter.Seek(end);
  }

  TMemoryStream FStream;
  TPageStreamWriter FWriter;
  std::vector<int64_t> FPages;
  int64_t FPictureOffset = 0;
};

// A one-page snapshot whose page Body fills.
std::function<void(TSnapshotGenerator&)> OnePage(std::function<void(TSnapshotGenerator&)> Body) {
  return [Body](TSnapshotGenerator& G) {
    G.Header(1);
    G.BeginPage();
    G.Text(1, 1, "Before");
    Body(G);
    G.EndPage();
  };
}

enum TOutcome { oWritten, oRefused };

struct THostileCase {
  const char* Name;
  std::function<void(TSnapshotGenerator&)> Generate;
  TOutcome Outcome;
};

const THostileCase HostileCases[] = {
    {"PageSizeNaN",
     [](TSnapshotGenerator& G) {
       G.Header(1, NaN, NaN);
       G.BeginPage(NaN, NaN);
       G.Text(1, 1, "Text");
       G.EndPage();
     },
     oRefused},
    {"PageAMillionInchesWide",
     [](TSnapshotGenerator& G) {
       G.Header(2, 1e6f, 11);
       for (int page = 0; page < 2; ++page) {
         G.BeginPage(1e6f, 11);
         G.Text(1, 1, "Text");
         G.EndPage();
       }
     },
     oRefused},
    {"TextPositionInfinite", OnePage([](TSnapshotGenerator& G) { G.Text(Infinity, 720, "Far"); }), oRefused},
    {"TextPositionWithAnExponent", OnePage([](TSnapshotGenerator& G) { G.Text(7.2e21f, 1, "Far"); }),
     oRefused},
    {"PenWidthHuge", OnePage([](TSnapshotGenerator& G) {
       G.W().WriteByte(pcPenWidth);
       G.W().WriteSingle(1e20f);
       G.Line(1, 1, 2, 2);
     }),
     oRefused},
    {"PicturePositionNaN", OnePage([](TSnapshotGenerator& G) { G.StretchedPicture(NaN, 1, 2, 2); }),
     oRefused},
    {"PictureScaleHuge", OnePage([](TSnapshotGenerator& G) { G.ScaledPicture(1, 1, 1e20f, 1e20f); }),
     oRefused},
    {"FontNameHoldingByteZero", OnePage([](TSnapshotGenerator& G) {
       G.W().WriteByte(pcFontName);
       G.W().WriteString(std::string("Ari\0al", 6));
       G.Text(1, 2, "Null in the name");
       G.W().WriteByte(pcFontName);
       G.W().WriteString("Arial");
       G.Text(1, 3, "Plain name");
     }),
     oWritten},
    // 100 by 100 inches, shown five times on each of three pages.
    {"PictureStretchedOverAHundredInches",
     [](TSnapshotGenerator& G) {
       G.Header(3);
       for (int page = 0; page < 3; ++page) {
         G.BeginPage();
         for (int i = 0; i < 5; ++i) G.StretchedPicture(0, 0, 100, 100);
         G.Text(1, 1, "Page text");
         G.EndPage();
       }
     },
     oWritten},
    {"PictureStretchedOverThreeHundredInches",
     OnePage([](TSnapshotGenerator& G) { G.StretchedPicture(-100, -100, 200, 200); }), oWritten},
    // 8 pixels at a scale of 100000 is more than 8000 inches: left out, with a warning.
    {"PictureLargerThanAPdfCanShow", OnePage([](TSnapshotGenerator& G) {
       G.ScaledPicture(1, 1, 100000, 1);
       G.Text(1, 3, "After the picture");
     }),
     oWritten},
    // Shapes from one corner of the bounds to the other: the writers that draw shapes as
    // pictures keep them within the picture budget.
    {"ShapesOverEightHundredInches", OnePage([](TSnapshotGenerator& G) {
       G.Shape(pcEllipse, {-400, -400, 400, 400});
       G.Shape(pcRoundRect, {-400, -400, 400, 400, 10, 10});
       G.Shape(pcPie, {-400, -400, 400, 400, 400, 0, 0, 400});
       G.Shape(pcArc, {-400, -400, 400, 400, 400, 0, 0, 400});
       G.Line(-400, -400, 400, 399);
       G.Text(1, 3, "After the shapes");
     }),
     oWritten},
};

// ===== Running the tool under bounds =====

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

struct TRun {
  int ExitCode = -1;
  std::string Errors;
};

// `pagepress convert` with at most a minute (two under the sanitizers) of processor time and
// a bounded address space. The sanitizers reserve terabytes of address space, so there their
// own resident-memory limit bounds the run instead.
TRun Convert(const std::string& Input, const std::string& Output, const std::string& Scratch,
             const std::string& Options = std::string()) {
  const std::string errors = Scratch + "/stderr.log";
  std::string limits = Sanitized ? "ulimit -t 120; " : "ulimit -t 60; ulimit -v 1500000; ";
  std::string environment =
      Sanitized ? "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=2500\" " : std::string();
  const std::string command = "(" + limits + environment + "exec " + Quote(PAGEPRESS_TOOL) + " convert " +
                              Quote(Input) + " " + Quote(Output) + Options + ") >/dev/null 2>" +
                              Quote(errors);
  TRun run;
  const int status = std::system(command.c_str());
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Errors = ReadFileBytes(errors);
  std::filesystem::remove(errors);
  return run;
}

std::vector<std::string> FilesIn(const std::string& Folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// ===== Checking a PDF's content =====

// The operators a page's content may use.
const std::set<std::string> ContentOperators = {
    "q",  "Q",  "cm", "w",  "J",  "j",   "M",   "d",   "ri",  "i",  "gs", "m",  "l",  "c",  "v",
    "y",  "h",  "re", "S",  "s",  "f",   "F",   "f*",  "B",   "B*", "b",  "b*", "n",  "W",  "W*",
    "BT", "ET", "Tc", "Tw", "Tz", "TL",  "Tf",  "Tr",  "Ts",  "Td", "TD", "Tm", "T*", "Tj", "TJ",
    "'",  "\"", "CS", "cs", "SC", "SCN", "sc",  "scn", "G",   "g",  "RG", "rg", "K",  "k",  "sh",
    "Do", "BI", "ID", "EI", "MP", "DP",  "BMC", "BDC", "EMC", "BX", "EX"};

// The first token of Content that is neither a PDF number, a name, a string, an array
// bracket nor an operator; empty when there is none.
std::string FirstForeignToken(const std::string& Content) {
  static const std::regex Number(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+))");
  size_t i = 0;
  while (i < Content.size()) {
    const char c = Content[i];
    if (std::isspace(static_cast<unsigned char>(c)) || c == '[' || c == ']') {
      ++i;
    } else if (c == '(') {
      // A string, with nested parentheses and escapes.
      int depth = 0;
      for (; i < Content.size(); ++i) {
        if (Content[i] == '\\') {
          ++i;
        } else if (Content[i] == '(') {
          ++depth;
        } else if (Content[i] == ')' && --depth == 0) {
          ++i;
          break;
        }
      }
    } else if (c == '%') {
      while (i < Content.size() && Content[i] != '\n' && Content[i] != '\r') ++i;
    } else {
      size_t end = i + 1;
      while (end < Content.size() && !std::isspace(static_cast<unsigned char>(Content[end])) &&
             std::string("[]()/%").find(Content[end]) == std::string::npos)
        ++end;
      const std::string token = Content.substr(i, end - i);
      const bool valid = c == '/' ? token.find('\0') == std::string::npos
                                  : std::regex_match(token, Number) || ContentOperators.count(token);
      if (!valid) return token;
      i = end;
    }
  }
  return std::string();
}

// Every page content stream of the PDF, decompressed and unpacked by qpdf.
std::vector<std::string> PageContents(const std::string& Pdf, const std::string& Scratch) {
  const std::string qdf = Scratch + "/unpacked.pdf";
  const TCommandResult r = RunCommand("qpdf --qdf --object-streams=disable " + Quote(Pdf) + " " + Quote(qdf));
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  const std::string bytes = ReadFileBytes(qdf);
  std::filesystem::remove(qdf);
  std::vector<std::string> contents;
  for (size_t at = bytes.find("%% Contents for page"); at != std::string::npos;
       at = bytes.find("%% Contents for page", at + 1)) {
    const size_t start = bytes.find("stream\n", at);
    const size_t end = bytes.find("\nendstream", start);
    if (start == std::string::npos || end == std::string::npos) break;
    contents.push_back(bytes.substr(start + 7, end - start - 7));
  }
  return contents;
}

// ===== Checking each writer's files =====

// The writers, by the extension of the output file.
struct TWriterCase {
  const char* Name;
  const char* Extension;
};

const TWriterCase WriterCases[] = {{"Text", ".txt"},  {"Pdf", ".pdf"}, {"Html", ".html"}, {"Rtf", ".rtf"},
                                   {"Excel", ".xls"}, {"Bmp", ".bmp"}, {"Jpeg", ".jpg"},  {"Gif", ".gif"},
                                   {"Emf", ".emf"},   {"Wmf", ".wmf"}};

bool EndsWith(const std::string& Text, const std::string& End) {
  return Text.size() >= End.size() && Text.compare(Text.size() - End.size(), End.size(), End) == 0;
}

// What an independent reader says of one file a writer made (empty when it accepts it).
std::string ReaderComplaint(const std::string& File, const std::string& Scratch) {
  if (EndsWith(File, ".pdf")) {
    if (!QpdfAccepts(File)) return "qpdf refuses it";
    const std::vector<std::string> contents = PageContents(File, Scratch);
    if (contents.empty()) return "no page contents";
    for (const std::string& content : contents)
      if (!FirstForeignToken(content).empty()) return "foreign token " + FirstForeignToken(content);
    if (ReadFileBytes(File).find("#00") != std::string::npos) return "byte 0 escaped in a name";
    return std::string();
  }
  if (EndsWith(File, ".bmp") || EndsWith(File, ".jpg") || EndsWith(File, ".gif")) {
    const TCommandResult r = RunCommand("identify " + Quote(File));
    return r.ExitCode == 0 ? std::string() : "ImageMagick refuses it: " + r.Output;
  }
  const std::string bytes = ReadFileBytes(File);
  if (bytes.empty()) return "empty";
  if (EndsWith(File, ".rtf") &&
      (bytes.rfind("{\\rtf1", 0) != 0 || bytes.find_last_not_of("\r\n") != bytes.rfind('}')))
    return "not one RTF group";
  if (EndsWith(File, ".html") && bytes.find("</HTML>") == std::string::npos &&
      bytes.find("</html>") == std::string::npos)
    return "no end of the HTML document";
  return std::string();
}

// ===== The test =====

class HostileSnapshotTest : public ::testing::TestWithParam<std::tuple<THostileCase, TWriterCase>> {
protected:
  void SetUp() override {
    if (!HaveTool("qpdf") || !HaveTool("identify")) GTEST_SKIP() << "qpdf or ImageMagick is not installed";
  }
};

TEST_P(HostileSnapshotTest, ConvertsCleanlyOrFailsLeavingNothing) {
  const auto& [c, writer] = GetParam();
  TTempDir scratch;
  const std::string input = scratch.File("hostile.vsn");
  TSnapshotGenerator generator;
  c.Generate(generator);
  generator.SaveToFile(input);
  const std::string outputs = scratch.File("out");
  std::filesystem::create_directories(outputs);

  const std::string output = outputs + "/report" + writer.Extension;
  const TRun run = Convert(input, output, scratch.Path());
  if (c.Outcome == oRefused) {
    EXPECT_EQ(run.ExitCode, 1) << run.Errors;
    EXPECT_NE(run.Errors.find("Unexpected code found in report file."), std::string::npos) << run.Errors;
    EXPECT_EQ(std::count(run.Errors.begin(), run.Errors.end(), '\n'), 1) << run.Errors;
    EXPECT_TRUE(FilesIn(outputs).empty());
    return;
  }
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_TRUE(std::filesystem::exists(output));
  for (const std::string& name : FilesIn(outputs)) {
    SCOPED_TRACE(name);
    EXPECT_NE(name.front(), '.') << "a temporary file is left behind";
    EXPECT_EQ(ReaderComplaint(outputs + "/" + name, scratch.Path()), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, HostileSnapshotTest,
                         ::testing::Combine(::testing::ValuesIn(HostileCases),
                                            ::testing::ValuesIn(WriterCases)),
                         [](const ::testing::TestParamInfo<std::tuple<THostileCase, TWriterCase>>& Info) {
                           return testnames::TestName(std::get<0>(Info.param).Name) + "_" +
                                  std::get<1>(Info.param).Name;
                         });

// What the bounded cases must show beyond a clean file.
TEST(HostileSnapshotDetailTest, APictureShownOftenIsOneImageWithinTheBudget) {
  if (!HaveTool("qpdf") || !HaveTool("pdfimages")) GTEST_SKIP() << "qpdf or pdfimages is not installed";
  TTempDir scratch;
  TSnapshotGenerator generator;
  HostileCases[8].Generate(generator);
  generator.SaveToFile(scratch.File("in.vsn"));
  // Uncompressed, so that the page contents can be read below.
  const TRun run =
      Convert(scratch.File("in.vsn"), scratch.File("out.pdf"), scratch.Path(), " -o UseCompression=no");
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(run.Errors, "");
  const std::string pdf = ReadFileBytes(scratch.File("out.pdf"));
  EXPECT_EQ(CountOf(pdf, "/Subtype /Image"), 1);
  EXPECT_EQ(CountOf(pdf, "/Img0 Do"), 15);
  // Within the budget: 9600 by 9600 pixels asked for, 4096 by 4096 written and scaled up.
  EXPECT_NE(pdf.find("/Width 4096"), std::string::npos);
  EXPECT_NE(pdf.find("/Height 4096"), std::string::npos);
  EXPECT_NE(pdf.find("7200.0000 0 0 7200.0000"), std::string::npos);
}

TEST(HostileSnapshotDetailTest, APictureTooLargeForAPdfIsLeftOutWithAWarning) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  TTempDir scratch;
  TSnapshotGenerator generator;
  HostileCases[10].Generate(generator);
  generator.SaveToFile(scratch.File("in.vsn"));
  const TRun run = Convert(scratch.File("in.vsn"), scratch.File("out.pdf"), scratch.Path());
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(run.Errors.rfind("pagepress convert: warning: ", 0), 0u) << run.Errors;
  EXPECT_NE(run.Errors.find("Some pictures could not be drawn and were left out. Pages: 1"),
            std::string::npos)
      << run.Errors;
  const std::string pdf = ReadFileBytes(scratch.File("out.pdf"));
  EXPECT_EQ(CountOf(pdf, "/Subtype /Image"), 0);
  EXPECT_NE(PdfToText(scratch.File("out.pdf")).find("After the picture"), std::string::npos);
}

TEST(HostileSnapshotDetailTest, AWriteErrorIsNotBlamedOnTheSnapshot) {
  TTempDir scratch;
  TSnapshotGenerator generator;
  HostileCases[8].Generate(generator);
  generator.SaveToFile(scratch.File("in.vsn"));
  const std::string output = scratch.File("out.pdf");
  WriteFileBytes(output, "yesterday");
  // A disk that is full after 4 KB (the limit counts 512-byte blocks).
  const std::string errors = scratch.File("stderr.log");
  const std::string command = "trap '' XFSZ; ulimit -f 8; exec " + Quote(PAGEPRESS_TOOL) + " convert " +
                              Quote(scratch.File("in.vsn")) + " " + Quote(output) + " 2>" + Quote(errors);
  const int status = std::system((command + " >/dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string message = ReadFileBytes(errors);
  EXPECT_NE(message.find("File could not be written!"), std::string::npos) << message;
  EXPECT_NE(message.find("Cannot write file \"" + output + "\". File too large"), std::string::npos)
      << message;
  EXPECT_EQ(message.find("not a readable snapshot"), std::string::npos) << message;
  EXPECT_EQ(ReadFileBytes(output), "yesterday");
}

}  // namespace
