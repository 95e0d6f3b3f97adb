// The example reports and a recorded snapshot rendered through the command-line tool:
// `pagepress sample NAME out.pdf` and `pagepress convert X.vsn out.pdf`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <regex>

#include "PdfTestTools.h"
#include "platform/FileUtils.h"
#include "stream/VXFiler.h"

using namespace pagepress;

namespace {

using pdftest::HaveTool;
using pdftest::Quote;
using pdftest::RunCommand;

// The tool of this build: named by the build when it says so, else beside the tests.
std::string ToolPath() {
#ifdef PAGEPRESS_TOOL
  // PAGEPRESS_TOOL must expand to a string literal. When it is defined, the readlink branch below
  // is not compiled at all.
  return PAGEPRESS_TOOL;
#else
  char self[PATH_MAX] = {};
  // readlink does not add a terminating byte, so one byte of the buffer is held back and the
  // string is built from the returned length alone.
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  // A failed call (-1) or an empty result gives an empty path, which SetUp treats as an unbuilt
  // tool and skips on.
  if (length <= 0) return std::string();
  // Going up two levels from the test binary: /b/tests/run gives /b/tests, then /b, so the tool is
  // looked for at /b/tools/pagepress.
  const std::filesystem::path tool =
      std::filesystem::path(std::string(self, static_cast<size_t>(length))).parent_path().parent_path() /
      "tools" / "pagepress";
  return tool.string();
#endif
}

class PdfTestExamples : public ::testing::Test {
protected:
  void SetUp() override {
    // A GTEST_SKIP in SetUp skips the test body, so none of the tests here run unless all four
    // readers are present.
    if (!HaveTool("qpdf") || !HaveTool("pdftotext") || !HaveTool("pdffonts") || !HaveTool("pdfinfo"))
      GTEST_SKIP() << "qpdf or poppler-utils is not installed";
    FTool = ToolPath();
    if (FTool.empty() || !FileExists(FTool)) GTEST_SKIP() << "the pagepress tool is not built";
    // The check is a plain substring search, so any occurrence of "pdf" in the listing lets the
    // tests run.
    const std::string formats = RunCommand(Quote(FTool) + " formats").Output;
    if (formats.find("pdf") == std::string::npos)
      GTEST_SKIP() << "the tool does not offer the PDF render yet:\n" << formats;
  }
  // Stays empty until SetUp fills it; every test reads it only after SetUp has passed.
  std::string FTool;
  TTempDir FDir;
};

// The example names the tool lists.
std::vector<std::string> ExampleNames(const std::string& Tool) {
  std::vector<std::string> names;
  const std::string listing = RunCommand(Quote(Tool) + " sample").Output;
  // Matches a newline, exactly two spaces, a word and a space. A listing line "\n  lines  Text
  // lines" yields "lines". Lines indented by three or more spaces, and the first line (no newline
  // before it), never match.
  const std::regex entry(R"(\n  (\S+) )");
  for (std::sregex_iterator it(listing.begin(), listing.end(), entry), end; it != end; ++it)
    names.push_back((*it)[1]);
  return names;
}

TEST_F(PdfTestExamples, EveryExampleRendersToACleanPdf) {
  const std::vector<std::string> names = ExampleNames(FTool);
  // Without this check, an empty listing would let the loop below pass without testing anything.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    // Every failure inside the loop then names the example that caused it.
    SCOPED_TRACE(name);
    const std::string file = FDir.File(name + ".pdf");
    const auto run = RunCommand(Quote(FTool) + " sample " + name + " " + Quote(file));
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_TRUE(pdftest::QpdfAccepts(file));
    const std::string text = pdftest::PdfToText(file);
    EXPECT_GT(text.size(), 50u) << text;
    const std::string fonts = RunCommand("pdffonts " + Quote(file)).Output;
    EXPECT_NE(fonts.find("TrueType"), std::string::npos) << fonts;
    const std::string info = RunCommand("pdfinfo " + Quote(file)).Output;
    // pdfinfo pads each label to a fixed column, so the spaces in these strings must match
    // exactly.
    EXPECT_NE(info.find("Creator:         Vellum Reports"), std::string::npos) << info;
    EXPECT_NE(info.find("PDF version:     1.3"), std::string::npos) << info;
  }
}

TEST_F(PdfTestExamples, TheTextLinesExampleReadsInOrder) {
  const std::string file = FDir.File("lines.pdf");
  ASSERT_EQ(RunCommand(Quote(FTool) + " sample lines " + Quote(file)).ExitCode, 0);
  const std::string text = pdftest::PdfToText(file);
  // Each search starts where the previous piece was found, so the pieces must appear in this
  // order.
  size_t at = 0;
  for (const char* piece :
       {"PagePress text lines", "Reports are composed page by page", "Fixed pitch: 0123456789",
        "Centred between the margins", "Right-aligned at the right margin"}) {
    const size_t found = text.find(piece, at);
    ASSERT_NE(found, std::string::npos) << piece << "\n" << text;
    at = found;
  }
  const std::string fonts = RunCommand("pdffonts " + Quote(file)).Output;
  // The trailing space stops a name from matching a longer one; "Arial,Bold " does not match
  // "Arial,BoldItalic".
  for (const char* name : {"Arial,Bold ", "TimesNewRoman ", "CourierNew ", "Arial,Italic "})
    EXPECT_NE(fonts.find(name), std::string::npos) << name << "\n" << fonts;
}

TEST_F(PdfTestExamples, ConvertRendersASnapshotFile) {
  const std::string snapshot = FDir.File("report.vsn");
  {
    TReportFiler filer;
    filer.SetStreamMode(smFile);
    filer.SetFileName(snapshot);
    filer.SetTitle("Converted snapshot");
    // Execute calls this handler. The lambda captures the filer by reference, so it only works
    // while the filer lives.
    filer.OnPrint = [&filer](TObject*) {
      filer.SetFontName("Arial");
      filer.SetFontSize(12);
      filer.SetYPos(1);
      // Parentheses, percent and a backslash are the characters that PDF literal strings and
      // content streams treat specially.
      filer.PrintLeft("Snapshot page one (100%)", 1);
      filer.NewPage();
      filer.SetYPos(1);
      filer.PrintLeft("Snapshot page two \\ end", 1);
    };
    filer.Execute();
  }
  const std::string file = FDir.File("report.pdf");
  const auto run = RunCommand(Quote(FTool) + " convert " + Quote(snapshot) + " " + Quote(file));
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_TRUE(pdftest::QpdfAccepts(file));
  const std::string text = pdftest::PdfToText(file);
  // If page two's text were missing, its find would return npos and this comparison would still
  // pass, hence the separate check that follows.
  EXPECT_LT(text.find("Snapshot page one (100%)"), text.find("Snapshot page two \\ end")) << text;
  EXPECT_NE(text.find("Snapshot page two \\ end"), std::string::npos) << text;
  const std::string info = RunCommand("pdfinfo " + Quote(file)).Output;
  EXPECT_NE(info.find("Title:           Converted snapshot"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  // A page selection through the tool.
  const std::string second = FDir.File("second.pdf");
  // "--pages 2" keeps only the second page of the two-page snapshot, so the output should report
  // one page.
  ASSERT_EQ(
      RunCommand(Quote(FTool) + " convert " + Quote(snapshot) + " " + Quote(second) + " --pages 2").ExitCode,
      0);
  EXPECT_NE(RunCommand("pdfinfo " + Quote(second)).Output.find("Pages:           1"), std::string::npos);
}

}  // namespace
