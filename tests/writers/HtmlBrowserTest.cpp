// HTML pages opened in a real browser: headless Chromium shows the every-operation report
// and the example reports in both modes; what it shows (pixels, printed text, parsed links
// and characters) is compared with the PDF render of the same page stream. tidy checks the
// markup.
#include <gtest/gtest.h>

#include <regex>

#include "EveryOperationReport.h"
#include "ReaderTools.h"
#include "platform/AnsiCodePage.h"
#include "platform/ScriptedDialogService.h"
#include "render/RenderTestSupport.h"
#include "writers/LxRender_HTML.h"
#include "writers/LxRender_PDF.h"

using namespace pagepress;

namespace {

using readers::HaveTool;
using readers::InOrder;
using readers::Quote;
using readers::RunCommand;
using readers::SameInk;

template <typename TRender>
void RenderQuietly(TRender& Render, TMemoryStream& Stream, const std::string& FileName) {
  Render.SetShowSetupDialog(false);
  Render.SetShowProgress(false);
  Stream.SetPosition(0);
  Render.PrintRender(&Stream, FileName);
}

// The every-operation report rendered once to PDF and to HTML in both modes.
class HtmlBrowserTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!HaveTool("chromium") || !HaveTool("pdftoppm") || !HaveTool("pdftotext")) return;
    Folder = new TTempFolder();
    TMemoryStream stream;
    RecordReport(stream, everyop::EveryOperation, [](TReportFiler& R) { R.SetTitle("Every operation"); });
    TScriptedDialogService dialogs;
    TLxRenderPDF pdf;
    RenderQuietly(pdf, stream, Folder->File("every.pdf"));
    TLxRenderHTML pages;
    RenderQuietly(pages, stream, Folder->File("pages.html"));
    TLxRenderHTML single;
    single.SetSeparateFilePerPage(false);
    single.SetOptimizeForIE(false);
    RenderQuietly(single, stream, Folder->File("single.html"));
  }
  static void TearDownTestSuite() {
    delete Folder;
    Folder = nullptr;
  }
  void SetUp() override {
    if (!Folder) GTEST_SKIP() << "chromium or poppler-utils is not installed";
  }
  static std::string File(const std::string& Name) { return Folder->File(Name); }
  static inline TTempFolder* Folder = nullptr;
};

// Where the every-operation report puts things on its first page (inches): text lines,
// shapes and pictures, each in a region of its own.
struct TProbe {
  const char* What;
  double X1, Y1, X2, Y2;
};
const TProbe PageOneProbes[] = {
    {"left-aligned text", 0.9, 0.7, 2.6, 1.1},
    {"centred text", 3.2, 0.7, 5.3, 1.1},
    {"right-aligned text", 5.6, 0.7, 7.6, 1.1},
    {"underlined line", 0.9, 1.6, 4.0, 1.9},
    {"struck-out line", 0.9, 1.95, 4.5, 2.2},
    {"red line", 0.9, 2.25, 5.0, 2.5},
    {"rectangle", 0.9, 2.9, 2.1, 3.6},
    {"ellipse", 2.4, 2.9, 4.1, 3.6},
    {"rounded rectangle", 0.9, 3.7, 2.6, 4.5},
    {"pie", 2.9, 3.7, 4.1, 4.4},
    {"chord", 0.9, 4.7, 2.1, 5.4},
    {"filled rectangle", 0.9, 6.4, 2.1, 7.1},
    {"bitmap", 0.9, 7.2, 2.1, 7.9},
    {"stretched bitmap", 2.4, 7.2, 3.6, 7.9},
    {"stretch-drawn picture", 3.9, 7.2, 5.1, 7.9},
    {"drawn picture", 5.4, 7.2, 6.6, 7.9},
    {"text after the pictures", 0.9, 8.7, 3.0, 9.1},
};

TEST_F(HtmlBrowserTest, ThePageShowsEverythingWhereThePdfRenderPutsIt) {
  const std::string png = File("pages.png");
  ASSERT_TRUE(readers::Screenshot(Folder->Path(), File("pages.html"), png));
  const readers::TImage shown = readers::ReadImage(png);
  const readers::TImage reference = readers::PdfPage(File("every.pdf"));
  ASSERT_TRUE(shown.Valid());
  ASSERT_TRUE(reference.Valid());
  for (const TProbe& p : PageOneProbes)
    EXPECT_TRUE(SameInk(shown, reference, p.X1, p.Y1, p.X2, p.Y2, 5)) << p.What;
  // Colours as drawn.
  EXPECT_EQ(shown.RGBAt(1.5, 3.25), 0x0000FF) << "the red rectangle";
  EXPECT_EQ(shown.RGBAt(1.5, 6.75), 0xFFFF00) << "the aqua filled rectangle";
}

TEST_F(HtmlBrowserTest, PagesStackedInOneFileKeepTheirPlaces) {
  // The second page of the single file starts one page height (plus two pixels) lower.
  const std::string png = File("single.png");
  ASSERT_TRUE(readers::Screenshot(Folder->Path(), File("single.html"), png, 2 * 1058));
  const readers::TImage shown = readers::ReadImage(png);
  const readers::TImage reference = readers::PdfPage(File("every.pdf"));
  ASSERT_TRUE(shown.Valid());
  for (const TProbe& p : PageOneProbes)
    EXPECT_TRUE(SameInk(shown, reference, p.X1, p.Y1, p.X2, p.Y2, 5)) << p.What;
  // "Second page" at one inch on page two, below the rule that ends page one.
  const readers::TInkBox second = readers::InkBox(shown, 0.9, 11.02 + 0.75, 3.0, 11.02 + 1.1);
  const readers::TInkBox rule = readers::InkBox(shown, 0.1, 11.0, 8.4, 11.3);
  ASSERT_FALSE(second.Empty());
  EXPECT_NEAR(second.Left, 96, 4);
  EXPECT_FALSE(rule.Empty()) << "the rule after page one";
}

TEST_F(HtmlBrowserTest, PrintedTextReadsInOrder) {
  const std::string pdf = File("printed.pdf");
  ASSERT_TRUE(readers::PrintToPdf(Folder->Path(), File("single.html"), pdf));
  // Row by row, as laid out on the printed pages.
  const std::string text = readers::Collapsed(pdftest::PdfToText(pdf, true));
  EXPECT_TRUE(InOrder(
      text, {"Left aligned Centred Right aligned", "Block justified words spread over six inches",
             "Underlined Times New Roman", "Struck out Courier New", "Underlined and struck out in red",
             "Clipped text", "After the pictures", "Second page"}));
}

TEST_F(HtmlBrowserTest, TidyAcceptsTheMarkup) {
  if (!HaveTool("tidy")) GTEST_SKIP() << "tidy is not installed";
  for (const char* page : {"pages.html", "pages0002.html", "single.html"}) {
    // Exit code 2 means errors; warnings (1) are about HTML 4 usage tidy would modernise.
    const auto result = RunCommand("tidy -errors -q " + Quote(File(page)));
    EXPECT_LT(result.ExitCode, 2) << page << "\n" << result.Output;
    EXPECT_EQ(result.Output.find("Error:"), std::string::npos) << page << "\n" << result.Output;
  }
}

// ===== Text with markup characters and the code page's upper half =====

TEST(HtmlBrowserTextTest, MarkupCharactersAndHighBytesShowAsInTheReport) {
  if (!HaveTool("chromium")) GTEST_SKIP() << "chromium is not installed";
  std::string high;
  for (int c = 128; c <= 255; ++c) {
    // Unassigned in Windows-1252, or blank in a browser (no-break space, soft hyphen).
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D || c == 0xA0 || c == 0xAD) continue;
    high += static_cast<char>(c);
  }
  const std::vector<std::string> lines = {"Fish & chips <b>not bold</b> \"quoted\" a<b",
                                          "&amp; stays &amp; and &lt;", high.substr(0, 40),
                                          high.substr(40, 40), high.substr(80)};
  TTempFolder folder;
  TMemoryStream stream;
  RecordReport(
      stream,
      [&](TReportFiler& R) {
        R.SetFontName("Arial");
        double y = 1.0;
        for (const std::string& line : lines) {
          everyop::TextLine(R, y, line);
          y += 0.3;
        }
      },
      [](TReportFiler& R) { R.SetTitle("Tom & Jerry <\"title\">"); });
  TScriptedDialogService dialogs;
  TLxRenderHTML render;
  RenderQuietly(render, stream, folder.File("chars.html"));
  const std::string bytes = ReadFileBytes(folder.File("chars.html"));
  EXPECT_NE(bytes.find("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">"),
            std::string::npos);
  EXPECT_NE(bytes.find("<TITLE>Tom &amp; Jerry &lt;&quot;title&quot;&gt;</TITLE>"), std::string::npos);
  // The browser's own reading, serialised as UTF-8.
  const std::string dom = readers::BrowserDom(folder.Path(), folder.File("chars.html"));
  ASSERT_NE(dom.find("<title>Tom &amp; Jerry &lt;\"title\"&gt;</title>"), std::string::npos) << dom;
  for (const std::string& line : lines) {
    // The DOM writes the markup characters escaped and no-break spaces as &nbsp;.
    std::string expected = AnsiToUtf8(line);
    expected = std::regex_replace(expected, std::regex("&"), "&amp;");
    expected = std::regex_replace(expected, std::regex("<"), "&lt;");
    expected = std::regex_replace(expected, std::regex(">"), "&gt;");
    expected = std::regex_replace(expected, std::regex(" "), "&nbsp;");
    EXPECT_NE(dom.find(expected), std::string::npos) << line << "\n" << dom;
  }
  EXPECT_EQ(dom.find("<b>"), std::string::npos) << "report text became markup";
}

// ===== The example reports =====

class HtmlExampleTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!HaveTool("chromium") || !HaveTool("pdftotext"))
      GTEST_SKIP() << "chromium or poppler-utils is missing";
  }
  int Tool(const std::string& Arguments) {
    return RunCommand(std::string(PAGEPRESS_TOOL) + " " + Arguments).ExitCode;
  }
  TTempFolder FFolder;
};

TEST_F(HtmlExampleTest, EveryExampleShowsItsTextInBothModes) {
  for (const char* example : {"lines", "columns", "table"}) {
    SCOPED_TRACE(example);
    const std::string name = example;
    ASSERT_EQ(Tool("sample " + name + " " + Quote(FFolder.File(name + ".pdf"))), 0);
    ASSERT_EQ(Tool("sample " + name + " " + Quote(FFolder.File(name + ".html"))), 0);
    ASSERT_EQ(
        Tool("sample " + name + " " + Quote(FFolder.File(name + "-one.html")) + " -o SeparateFilePerPage=0"),
        0);
    // The words of the first page as our PDF has them, in the browser's printout of both.
    const std::string reference =
        RunCommand("pdftotext -l 1 " + Quote(FFolder.File(name + ".pdf")) + " -").Output;
    for (const std::string& page : {name + ".html", name + "-one.html"}) {
      const std::string pdf = FFolder.File(page + ".pdf");
      ASSERT_TRUE(readers::PrintToPdf(FFolder.Path(), FFolder.File(page), pdf)) << page;
      EXPECT_TRUE(readers::HasEveryWord(pdftest::PdfToText(pdf, false), reference)) << page;
    }
  }
  // A look at the first page of each, in the folder while the test runs.
  ASSERT_TRUE(readers::Screenshot(FFolder.Path(), FFolder.File("table.html"), FFolder.File("table.png")));
  const readers::TImage shown = readers::ReadImage(FFolder.File("table.png"));
  const readers::TImage reference = readers::PdfPage(FFolder.File("table.pdf"));
  EXPECT_TRUE(SameInk(shown, reference, 0.5, 0.5, 8.0, 10.5, 4)) << "the table's extent";
}

TEST_F(HtmlExampleTest, NavigatorLinksLeadToTheRightPages) {
  ASSERT_EQ(Tool("sample columns " + Quote(FFolder.File("cols.html"))), 0);
  const std::vector<std::string> files = {"cols.html", "cols0002.html", "cols0003.html"};
  for (const std::string& file : files) ASSERT_TRUE(FileExists(FFolder.File(file))) << file;
  // The page a file holds, from its "Page x of y" footer.
  const auto pageShown = [&](const std::string& File) {
    std::smatch m;
    const std::string bytes = ReadFileBytes(FFolder.File(File));
    return std::regex_search(bytes, m, std::regex(R"(Page&nbsp;(\d+)&nbsp;of&nbsp;)")) ? std::stoi(m[1]) : 0;
  };
  const int count = static_cast<int>(files.size());
  for (int k = 1; k <= 2; ++k) {
    const std::string dom =
        readers::BrowserDom(FFolder.Path(), FFolder.File(files[static_cast<size_t>(k - 1)]));
    std::map<std::string, std::string> targets;  // title -> href
    const std::regex link(R"re(<a (?:href="([^"]*)" )?title="(\w+)">)re");
    for (std::sregex_iterator it(dom.begin(), dom.end(), link), end; it != end; ++it)
      targets[(*it)[2]] = (*it)[1];
    ASSERT_EQ(targets.size(), 4u) << dom;
    const std::map<std::string, int> expected = {
        {"First", 1}, {"Previous", k - 1}, {"Next", k + 1}, {"Last", 3}};
    for (const auto& [title, page] : expected) {
      const bool linked = (title == "First" || title == "Previous") ? k != 1 : k != count;
      if (!linked) {
        EXPECT_TRUE(targets[title].empty()) << title << " on page " << k;
        continue;
      }
      EXPECT_EQ(pageShown(targets[title]), page) << title << " on page " << k;
    }
    // The Wingdings arrows of the default link texts as arrows every font has.
    EXPECT_NE(dom.find("\u25B2"), std::string::npos);
    EXPECT_NE(dom.find("\u25BC"), std::string::npos);
  }
  EXPECT_EQ(pageShown("cols0003.html"), 3);
}

}  // namespace
