// TLxRenderPDF driven by the converter over page streams recorded with the report filer:
// the whole road from report code to a PDF file, read back by qpdf and poppler.
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "EveryOperationReport.h"
#include "PdfTestTools.h"
#include "platform/AnsiCodePage.h"
#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/FileUtils.h"
#include "platform/Picture.h"
#include "platform/RasterCanvas.h"
#include "platform/ScriptedDialogService.h"
#include "platform/Stream.h"
#include "platform/StringList.h"
#include "stream/VXFiler.h"
#include "writers/LxRender_PDF.h"

using namespace pagepress;

namespace {

using everyop::Checkerboard;
using everyop::DeviceRect;
using everyop::EveryOperation;
using everyop::TextLine;
using pdftest::CountOf;
using pdftest::HaveTool;
using pdftest::Quote;
using pdftest::RunCommand;

// A report recorded into memory.
class TRecorded {
public:
  // Render reads the recorded report from this stream. It must be at position 0 before each read,
  // so both the constructor and PdfTestRender::Render rewind it.
  TMemoryStream Stream;

  // Records a report by running a TReportFiler in user stream mode onto Stream, with Body as its
  // print handler. The filer and Body are captured by reference and live only inside this
  // constructor, so the whole report is produced by Execute before the constructor returns.
  explicit TRecorded(const std::string& Title, const std::function<void(TReportFiler&)>& Body) {
    TReportFiler filer;
    filer.SetStreamMode(smUser);
    filer.SetStream(&Stream);
    filer.SetTitle(Title);
    // The handler ignores its sender argument and gives Body the filer itself, so Body draws
    // through the same filer that writes the stream.
    filer.OnPrint = [&filer, &Body](TObject*) { Body(filer); };
    filer.Execute();
    // Execute leaves the position at the end of the recording, so it is rewound here for the first
    // reader.
    Stream.SetPosition(0);
  }
};

// A PDF render without dialogs or progress.
std::unique_ptr<TLxRenderPDF> QuietRender() {
  // Only the setup dialog and the progress display are switched off. Every other setting keeps the
  // default that TheRenderIsRegisteredUnderItsDisplayName checks.
  auto render = std::make_unique<TLxRenderPDF>();
  render->SetShowSetupDialog(false);
  render->SetShowProgress(false);
  return render;
}

// Each test gets a fresh temporary directory (FDir) and a scripted dialog service (FDialogs).
// Tests count the error dialogs the render raises through FDialogs instead of showing them.
class PdfTestRender : public ::testing::Test {
protected:
  // These four tools are needed by most tests. pdftoppm and pdfimages are checked only in the
  // tests that use them, so a machine without them still runs the rest.
  void SetUp() override {
    if (!HaveTool("qpdf") || !HaveTool("pdftotext") || !HaveTool("pdffonts") || !HaveTool("pdfinfo"))
      GTEST_SKIP() << "qpdf or poppler-utils is not installed";
  }
  // Renders Report into FDir/Name and returns the file's path.
  std::string Render(TRecorded& Report, TLxRenderPDF& PdfRender, const std::string& Name) {
    const std::string file = FDir.File(Name);
    // The rewind lets one TRecorded be rendered more than once.
    // CancellingDuringGenerationLeavesNoFile renders the same report twice.
    Report.Stream.SetPosition(0);
    PdfRender.PrintRender(&Report.Stream, file);
    return file;
  }
  TTempDir FDir;
  TScriptedDialogService FDialogs;
};

// Renders the every-operation report with metadata and a tiled background picture. It then checks,
// through poppler, the text order, the fonts, the document info and how often pictures are stored.
TEST_F(PdfTestRender, EveryOperationGivesACleanFile) {
  TRecorded report("Every operation", EveryOperation);
  auto render = QuietRender();
  render->SetAuthor("Test Author");
  render->SetKeywords("shapes text");
  render->SetBackgroundColor(RGB(255, 250, 230));
  TPicture background;
  // The same colour as the page background is used for one checkerboard colour, so the tile
  // pattern shows on top of it.
  background.SetGraphic(Checkerboard(48, 48, RGB(235, 235, 255), RGB(255, 250, 230), 24).get());
  render->SetBackgroundImage(&background);
  render->SetBackgroundImageDisplayType(dtTile);
  const std::string file = Render(report, *render, "every.pdf");
  // No error dialog may have been raised at any point while the file was written.
  EXPECT_EQ(FDialogs.Count(dkShowError), 0);
  ASSERT_TRUE(FileExists(file));
  EXPECT_TRUE(pdftest::QpdfAccepts(file));

  const std::string text = pdftest::PdfToText(file);
  // The justified run is stretched by character spacing, so an extractor sees its letters
  // spaced out: compare without blanks.
  std::string packed;
  // Removing every blank turns "B l o c k" from the spread-out justified run into "Block", so one
  // substring search works for all pieces.
  for (char c : text)
    if (c != ' ') packed += c;
  const std::vector<std::string> order = {"Leftaligned",
                                          "Centred",
                                          "Rightaligned",
                                          "Blockjustifiedwordsspread",
                                          "UnderlinedTimesNewRoman",
                                          "StruckoutCourierNew",
                                          "Underlinedandstruckoutinred",
                                          "Afterthepictures",
                                          "Secondpage"};
  // The search restarts just past the previous match. Each piece must therefore come after the one
  // before it, which checks reading order as well as presence.
  size_t at = 0;
  for (const std::string& piece : order) {
    const size_t found = packed.find(piece, at);
    ASSERT_NE(found, std::string::npos) << piece << "\n" << text;
    at = found + piece.size();
  }
  // The three alignments share one line.
  const std::regex firstLine(R"(Left aligned +Centred +Right aligned\n)");
  // In layout mode the three alignments must come out as one text line, separated by runs of
  // blanks and followed by a newline.
  EXPECT_TRUE(std::regex_search(text, firstLine)) << text;

  // The trailing blank in each name stops "Arial " from matching inside "Arial,Bold ". Plain Arial
  // has to appear on its own line of the font list.
  const std::string fonts = RunCommand("pdffonts " + Quote(file)).Output;
  for (const char* name : {"Arial,Bold ", "Arial ", "TimesNewRoman ", "CourierNew "})
    EXPECT_NE(fonts.find(name), std::string::npos) << name << "\n" << fonts;

  const std::string info = RunCommand("pdfinfo " + Quote(file)).Output;
  // pdfinfo pads each label to a fixed column. Matching the padding and the newline makes the
  // value match exactly, not just as a prefix.
  EXPECT_NE(info.find("Title:           Every operation\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Author:          Test Author\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         Vellum Reports\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Keywords:        shapes text\n"), std::string::npos) << info;
  // Only the label is checked, because the creation date changes with every run.
  EXPECT_NE(info.find("CreationDate:    "), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;

  // The four pictures and the background picture, written once.
  EXPECT_EQ(CountOf(pdftest::ReadFileBytes(file), "/Subtype /Image"), 5);
  // pdfimages is optional. Without it, only the raw /Subtype /Image count above is checked.
  if (HaveTool("pdfimages")) {
    // The four pictures drawn on the page (the background picture inside the pattern is
    // not listed by pdfimages).
    const std::string images = RunCommand("pdfimages -list " + Quote(file)).Output;
    // The four images drawn on the page are listed as JPEG. The background image is missing from
    // the listing because it sits inside a pattern.
    EXPECT_EQ(CountOf(images, " jpeg "), 4) << images;
  }
}

// The pixels of page 1 rendered at 72 pixels per inch.
struct TPage {
  int Width = 0;
  int Height = 0;
  std::string Pixels;
  TColor At(double X, double Y) const {
    // X and Y are inches. Multiplying by 72 gives the pixel column and row at 72 dpi, and each
    // pixel is 3 bytes (R, G, B) in row-major order. Example: (1.5, 3.25) on a 612-pixel-wide page
    // gives column 108, row 234, byte (234*612+108)*3. Callers keep points inside the page.
    const size_t i = (static_cast<size_t>(Y * 72) * Width + static_cast<size_t>(X * 72)) * 3;
    return RGB(static_cast<uint8_t>(Pixels[i]), static_cast<uint8_t>(Pixels[i + 1]),
               static_cast<uint8_t>(Pixels[i + 2]));
  }
};

TPage RenderFirstPage(const std::string& File, const std::string& Prefix) {
  // -singlefile makes pdftoppm write Prefix.ppm with no page-number suffix, which is the name read
  // back on the next line.
  RunCommand("pdftoppm -r 72 -f 1 -l 1 -singlefile " + Quote(File) + " " + Quote(Prefix));
  const std::string ppm = pdftest::ReadFileBytes(Prefix + ".ppm");
  TPage page;
  int maxValue = 0, consumed = 0;
  // This parses the binary P6 header, and %n records how many bytes it took. The +1 skips the
  // single whitespace byte that follows the maximum value. If parsing fails, Pixels stays empty
  // and Width stays 0, so callers' width assertions fail before At is used.
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &page.Width, &page.Height, &maxValue, &consumed) == 3)
    page.Pixels = ppm.substr(static_cast<size_t>(consumed) + 1);
  return page;
}

::testing::AssertionResult ColorNear(TColor Actual, TColor Expected) {
  // A tolerance of 30 per channel allows for small colour differences from rasterising, such as
  // anti-aliased edges and JPEG-stored pictures.
  if (std::abs(GetRValue(Actual) - GetRValue(Expected)) <= 30 &&
      std::abs(GetGValue(Actual) - GetGValue(Expected)) <= 30 &&
      std::abs(GetBValue(Actual) - GetBValue(Expected)) <= 30)
    return ::testing::AssertionSuccess();
  // TColor is printed in hex, so a failure shows the packed colour value.
  return ::testing::AssertionFailure() << std::hex << "colour " << Actual << " instead of " << Expected;
}

// Rasterises page 1 and probes points, given in inches, inside and just outside each shape the
// every-operation report draws.
TEST_F(PdfTestRender, ThePageLooksLikeTheReport) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  TRecorded report("Every operation", EveryOperation);
  auto render = QuietRender();
  const TColor paper = RGB(255, 250, 230);
  render->SetBackgroundColor(paper);
  const std::string file = Render(report, *render, "look.pdf");
  const TPage page = RenderFirstPage(file, FDir.File("look"));
  // 612 pixels at 72 dpi is 8.5 inches, a letter-width page. Below that the probe coordinates
  // assume this page size.
  ASSERT_EQ(page.Width, 612);
  const struct {
    double X, Y;
    TColor Color;
    const char* What;
  } probes[] = {
      {0.3, 0.3, paper, "background colour"},
      {1.5, 3.25, clRed, "rectangle"},
      {3.25, 3.25, clBlue, "ellipse"},
      {2.55, 3.05, paper, "outside the ellipse"},
      {1.75, 4.1, clLime, "rounded rectangle"},
      {3.75, 4.05, clYellow, "pie quarter"},
      {3.25, 4.55, paper, "outside the pie"},
      {1.5, 5.1, clFuchsia, "upper half of the chord"},
      {1.5, 5.6, paper, "below the chord"},
      {1.5, 6.75, clAqua, "filled rectangle"},
      {1.04, 7.34, clBlack, "first cell of the bitmap"},
      {1.12, 7.34, clYellow, "second cell of the bitmap"},
      {2.54, 7.34, clBlack, "stretched bitmap's first cell"},
  };
  for (const auto& p : probes) EXPECT_TRUE(ColorNear(page.At(p.X, p.Y), p.Color)) << p.What;
}

// Renders only page 2 of three. The output must be a one-page document whose object numbers and
// cross-reference table have no holes left by the skipped pages.
TEST_F(PdfTestRender, APageSelectionNumbersWithoutGaps) {
  TRecorded report("Three pages", [](TReportFiler& R) {
    for (int page = 1; page <= 3; ++page) {
      if (page > 1) R.NewPage();
      R.SetFontName(page == 2 ? "Times New Roman" : "Arial");
      TextLine(R, 1.0, "Page number " + std::to_string(page));
    }
  });
  auto render = QuietRender();
  render->SetPages("2");
  const std::string file = Render(report, *render, "selected.pdf");
  EXPECT_TRUE(pdftest::QpdfAccepts(file));
  const std::string bytes = pdftest::ReadFileBytes(file);
  // With five fixed objects first, the one rendered page becomes object 6 and is the only kid.
  EXPECT_NE(bytes.find("/Count 1\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("/Kids [6 0 R]\r\n"), std::string::npos);
  // 5 fixed objects, the page's three, its font and descriptor: /Size 11, every one listed.
  EXPECT_NE(bytes.find("/Size 11\r\n"), std::string::npos);
  // Objects 1 to 10 are in use and object 0 is the free head, which makes /Size 11. Ten " 00000 n"
  // entries prove no object number was skipped.
  EXPECT_EQ(CountOf(bytes, " 00000 n\r\n"), 10);
  const std::string text = pdftest::PdfToText(file);
  EXPECT_NE(text.find("Page number 2"), std::string::npos) << text;
  EXPECT_EQ(text.find("Page number 1"), std::string::npos) << text;
}

// Page 5 does not exist in a one-page report, so nothing is rendered. The background pattern must
// not be written either, and the page tree is left empty.
TEST_F(PdfTestRender, ABackgroundPictureWithoutRenderedPagesLeavesNoDanglingPattern) {
  TRecorded report("One page", [](TReportFiler& R) { TextLine(R, 1.0, "Only page"); });
  auto render = QuietRender();
  TPicture background;
  background.SetGraphic(Checkerboard(48, 48, clSilver, clWhite, 24).get());
  render->SetBackgroundImage(&background);
  render->SetPages("5");
  const std::string file = Render(report, *render, "none.pdf");
  EXPECT_TRUE(pdftest::QpdfAccepts(file));
  const std::string bytes = pdftest::ReadFileBytes(file);
  EXPECT_EQ(bytes.find("/Pattern"), std::string::npos);
  EXPECT_NE(bytes.find("/Count 0\r\n"), std::string::npos);
}

// Places a one-inch red square with each display type. Each case checks that red appears where the
// type puts it and that the square is not repeated.
TEST_F(PdfTestRender, BackgroundPictureIsPlacedByItsDisplayType) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  TRecorded report("Placed", [](TReportFiler& R) { TextLine(R, 1.0, "Background placement"); });
  TPicture background;
  // 96 pixels are drawn as one inch here; the expected positions in the case table depend on that.
  auto red = std::make_unique<TBitmap>(96, 96);
  red->Canvas()->Brush()->SetColor(clRed);
  red->Canvas()->FillRect(TRect{0, 0, 96, 96});
  background.SetGraphic(red.get());
  const struct {
    TLxBackgroundDisplayType Type;
    double X, Y;  // the middle of where the one-inch picture goes on a letter page
  } cases[] = {{dtTopLeft, 0.5, 0.5},    {dtCenter, 4.25, 5.5},     {dtBottomRight, 8.0, 10.5},
               {dtTopCenter, 4.25, 0.5}, {dtCenterRight, 8.0, 5.5}, {dtBottomLeft, 0.5, 10.5}};
  // Each case uses a fresh render, so no setting carries over from the previous placement.
  for (const auto& c : cases) {
    auto render = QuietRender();
    render->SetBackgroundImage(&background);
    render->SetBackgroundImageDisplayType(c.Type);
    // The enum's numeric value makes the file name, so every case writes its own PDF and PPM.
    const std::string name = "placed" + std::to_string(c.Type);
    const std::string file = Render(report, *render, name + ".pdf");
    ASSERT_TRUE(pdftest::QpdfAccepts(file));
    const TPage page = RenderFirstPage(file, FDir.File(name));
    // The square's centre must be red. A point 1.5 inches toward the middle must stay white, which
    // would fail if the picture were tiled.
    EXPECT_TRUE(ColorNear(page.At(c.X, c.Y), clRed)) << c.Type;
    // A tile repeated would also show one inch further in.
    EXPECT_TRUE(ColorNear(page.At(c.X < 4 ? c.X + 1.5 : c.X - 1.5, c.Y), clWhite)) << c.Type;
  }
}

// A tiled background on a two-page report must store its image once and select the pattern on each
// page.
TEST_F(PdfTestRender, ATiledBackgroundCoversEveryPage) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  TRecorded report("Tiled", [](TReportFiler& R) {
    TextLine(R, 1.0, "Tiled one");
    R.NewPage();
    TextLine(R, 1.0, "Tiled two");
  });
  TPicture background;
  background.SetGraphic(Checkerboard(96, 96, clBlue, clYellow, 48).get());
  auto render = QuietRender();
  render->SetBackgroundImage(&background);
  render->SetBackgroundImageDisplayType(dtTile);
  const std::string file = Render(report, *render, "tiled.pdf");
  ASSERT_TRUE(pdftest::QpdfAccepts(file));
  const std::string bytes = pdftest::ReadFileBytes(file);
  // One image object serves both pages. "/P1 scn" appears once per page, hence 2.
  EXPECT_EQ(CountOf(bytes, "/Subtype /Image"), 1);
  EXPECT_EQ(CountOf(bytes, "/P1 scn"), 2);
  const TPage page = RenderFirstPage(file, FDir.File("tiled"));
  // Tiles start at the top-left corner: blue cells where (column + row) is even.
  EXPECT_TRUE(ColorNear(page.At(0.25, 0.25), clBlue));
  // Cells are half an inch, so (0.75, 0.25) is column 1, row 0; the sum is odd, so yellow.
  EXPECT_TRUE(ColorNear(page.At(0.75, 0.25), clYellow));
  // (5.25, 8.75) is column 10, row 17; the sum 27 is odd, giving yellow. The next probe, row 18,
  // sums to 28 and is blue. Together they show the tiling continues far down the page.
  EXPECT_TRUE(ColorNear(page.At(5.25, 8.75), clYellow));
  EXPECT_TRUE(ColorNear(page.At(5.25, 9.25), clBlue));
}

TEST_F(PdfTestRender, ReportTextWithSpecialCharactersSurvives) {
  std::string high;
  // This leaves 121 of the 128 high bytes, which are split below into lines of 40, 40 and 41.
  for (int c = 128; c <= 255; ++c) {
    // Unassigned in Windows-1252, or blank to a text extractor (no-break space, soft hyphen).
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D || c == 0xA0 || c == 0xAD) continue;
    high += static_cast<char>(c);
  }
  // The first three lines use characters that have meaning in PDF syntax (string delimiters, the
  // escape character and the comment sign). They must come out of the extractor unchanged.
  const std::vector<std::string> lines = {"(parentheses) ((nested)) )reversed(",
                                          "back\\slash and \\\\ double",
                                          "100% and %% percent",
                                          high.substr(0, 40),
                                          high.substr(40, 40),
                                          high.substr(80)};
  // The title also holds parentheses and a backslash, so the info dictionary's string is tested
  // too.
  TRecorded report("Characters (and \\ escapes)", [&](TReportFiler& R) {
    R.SetFontName("Arial");
    R.SetFontSize(10);
    double y = 1.0;
    for (const std::string& line : lines) {
      TextLine(R, y, line);
      y += 0.3;
    }
  });
  auto render = QuietRender();
  const std::string file = Render(report, *render, "chars.pdf");
  EXPECT_TRUE(pdftest::QpdfAccepts(file));
  const std::string text = pdftest::PdfToText(file, false);
  // The report text is Windows-1252 bytes, and the extractor prints UTF-8. Each line is converted
  // before it is searched for.
  for (const std::string& line : lines)
    EXPECT_NE(text.find(AnsiToUtf8(line)), std::string::npos) << line << "\n" << text;
  const std::string info = RunCommand("pdfinfo " + Quote(file)).Output;
  // The C++ literal holds a single backslash, so pdfinfo must show the title with its escapes
  // undone.
  EXPECT_NE(info.find("Title:           Characters (and \\ escapes)\n"), std::string::npos) << info;
}

// When an output stream is set, the PDF goes into that stream and the file name passed to
// PrintRender is not created.
TEST_F(PdfTestRender, OutputCanGoToTheCallersStream) {
  TRecorded report("Streamed", [](TReportFiler& R) { TextLine(R, 1.0, "In memory"); });
  auto render = QuietRender();
  TMemoryStream target;
  render->OutputToStream(&target);
  const std::string unused = FDir.File("unused.pdf");
  // The file name is still passed, but only the stream must receive output.
  Render(report, *render, "unused.pdf");
  EXPECT_FALSE(FileExists(unused));
  const std::string bytes(reinterpret_cast<const char*>(target.Memory()), static_cast<size_t>(target.Size()));
  // rfind with position 0 is a starts-with test: the header must be the first bytes.
  EXPECT_EQ(bytes.rfind("%PDF-1.3\r\n", 0), 0u);
  // The document must end exactly with "%%EOF", with nothing after it.
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "%%EOF");
  // qpdf and pdftotext read files, so the streamed bytes are written out before they are checked.
  pdftest::WriteFileBytes(FDir.File("copy.pdf"), bytes);
  EXPECT_TRUE(pdftest::QpdfAccepts(FDir.File("copy.pdf")));
  EXPECT_NE(pdftest::PdfToText(FDir.File("copy.pdf")).find("In memory"), std::string::npos);
}

// With images excluded, both bitmap calls are dropped. The resource procedure set then lists only
// /PDF and /Text.
TEST_F(PdfTestRender, WithoutImagesNoPictureIsWritten) {
  TRecorded report("No pictures", [](TReportFiler& R) {
    const auto picture = Checkerboard(32, 32, clBlack, clWhite, 8);
    R.PrintBitmap(1, 1, 1, 1, picture.get());
    R.Draw(2, 2, picture.get());
    TextLine(R, 4.0, "Text only");
  });
  auto render = QuietRender();
  render->SetIncludeImages(false);
  const std::string file = Render(report, *render, "noimages.pdf");
  EXPECT_TRUE(pdftest::QpdfAccepts(file));
  const std::string bytes = pdftest::ReadFileBytes(file);
  EXPECT_EQ(bytes.find("/Subtype /Image"), std::string::npos);
  EXPECT_NE(bytes.find("[/PDF /Text]\r\n"), std::string::npos);
}

// With lines and non-rectangular shapes off, the rectangle, the ellipse and the text's clip path
// are all left out, but the clipped text itself is still drawn.
TEST_F(PdfTestRender, WithoutLinesShapesAndClippingAreLeftOut) {
  TRecorded report("No lines", [](TReportFiler& R) {
    R.Rectangle(1, 1, 2, 2);
    R.Ellipse(3, 1, 4, 2);
    R.TextRect(DeviceRect(R, 1.0, 3.0, 2.0, 3.3), 1.0, 3.2, "Clipped");
  });
  auto render = QuietRender();
  render->SetIncludeLines(false);
  render->SetIncludeNonRectShapes(false);
  const std::string file = Render(report, *render, "nolines.pdf");
  EXPECT_TRUE(pdftest::QpdfAccepts(file));
  const std::string bytes = pdftest::ReadFileBytes(file);
  // " re W n" would be a rectangular clip path, and " c" is a Bézier curve segment, as used for an
  // ellipse.
  EXPECT_EQ(bytes.find(" re\r\nW n"), std::string::npos);
  EXPECT_EQ(bytes.find(" c\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("q\r\nBT\r\n"), std::string::npos);  // the clipped text without its path
  EXPECT_EQ(CountOf(bytes, " re\r\n"), 1);                  // only the page background
}

// Asking for GIF leaves the format at JPEG and raises exactly one error. Setting JPEG afterwards
// raises no further error.
TEST_F(PdfTestRender, OnlyJpegIsAcceptedAsImageFormat) {
  auto render = QuietRender();
  render->SetExportImageFormat(ifGIF);
  EXPECT_EQ(render->ExportImageFormat(), ifJPG);
  ASSERT_EQ(FDialogs.Count(dkShowError), 1);
  EXPECT_EQ(FDialogs.Last(dkShowError).Text, "The PDF export supports only the JPEG image format");
  render->SetExportImageFormat(ifJPG);
  EXPECT_EQ(FDialogs.Count(dkShowError), 1);
}

// A path inside a folder that does not exist cannot be opened. The render must report it once and
// end up cancelled.
TEST_F(PdfTestRender, AnOutputThatCannotBeCreatedIsReported) {
  TRecorded report("Nowhere", [](TReportFiler& R) { TextLine(R, 1.0, "Lost"); });
  auto render = QuietRender();
  Render(report, *render, "missing-folder/out.pdf");
  ASSERT_EQ(FDialogs.Count(dkShowError), 1);
  // Only the start of the message is fixed; whatever follows it is not checked.
  EXPECT_EQ(FDialogs.Last(dkShowError).Text.rfind("File could not be created!", 0), 0u);
  EXPECT_TRUE(render->Cancelled());
}

// Checks the name under which the render is listed and the defaults a fresh render starts with.
TEST_F(PdfTestRender, TheRenderIsRegisteredUnderItsDisplayName) {
  const auto render = QuietRender();
  EXPECT_EQ(render->DisplayName(), "Adobe Acrobat Document (*.pdf)");
  EXPECT_EQ(render->FileExtension(), "*.pdf");
  EXPECT_NE(GetRenderFilter().find("Adobe Acrobat Document (*.pdf)|*.pdf"), std::string::npos);
  TStringList list;
  GetRenderList(&list);
  EXPECT_GE(list.IndexOf("Adobe Acrobat Document (*.pdf)"), 0);
  // Defaults.
  EXPECT_EQ(render->Creator(), "Vellum Reports");
  EXPECT_EQ(render->Encoding(), feWinAnsiEncoding);
  EXPECT_EQ(render->CompressionMethod(), cmMaxCompress);
  EXPECT_TRUE(render->UseCompression());
  EXPECT_EQ(render->JPEGQuality(), 100);
  EXPECT_EQ(render->BackgroundImageDisplayType(), dtCenter);
  // Numbers are written with four decimals, including for negative values.
  EXPECT_EQ(render->FormatNumber(-12), "-12.0000");
  EXPECT_EQ(render->EncodeText("a(b)\\"), "a\\(b\\)\\\\");
}

// Text in one face at two sizes must share a single font object. Only the size operand of Tf
// changes between the two lines.
TEST_F(PdfTestRender, OneFontObjectServesEverySizeOfAFace) {
  TRecorded report("Sizes", [](TReportFiler& R) {
    R.SetFontName("Arial");
    R.SetBold(true);
    R.SetFontSize(10);
    TextLine(R, 1.0, "Ten points");
    R.SetFontSize(20);
    TextLine(R, 2.0, "Twenty points");
  });
  auto render = QuietRender();
  const std::string file = Render(report, *render, "sizes.pdf");
  EXPECT_TRUE(pdftest::QpdfAccepts(file));
  const std::string bytes = pdftest::ReadFileBytes(file);
  EXPECT_EQ(CountOf(bytes, "/BaseFont /Arial,Bold\r\n"), 1);
  EXPECT_NE(bytes.find("/F0 10 Tf"), std::string::npos);
  EXPECT_NE(bytes.find("/F0 20 Tf"), std::string::npos);
  // Nobody filled in the author.
  EXPECT_NE(bytes.find("/Author ()\r\n"), std::string::npos);
}

TEST_F(PdfTestRender, CancellingDuringGenerationLeavesNoFile) {
  TRecorded report("Cancelled", [](TReportFiler& R) {
    for (int page = 1; page <= 3; ++page) {
      if (page > 1) R.NewPage();
      TextLine(R, 1.0, "Page " + std::to_string(page));
    }
  });
  auto render = QuietRender();
  int pagesBegun = 0;
  bool ended = false;
  render->OnPageBegin = [&](TVXRender*) {
    // Aborting from inside the second page's begin event stops generation. The third page never
    // begins, OnDocEnd never fires, and the partial file is removed.
    if (++pagesBegun == 2) render->AbortRender();
  };
  render->OnDocEnd = [&](TVXRender*) { ended = true; };
  const std::string file = Render(report, *render, "cancelled.pdf");
  EXPECT_EQ(pagesBegun, 2);
  EXPECT_FALSE(ended);
  EXPECT_TRUE(render->Cancelled());
  EXPECT_FALSE(FileExists(file));
  // The render is usable again afterwards.
  render->OnPageBegin = nullptr;
  const std::string again = Render(report, *render, "again.pdf");
  // This flag can only have been set by the second run, since the first never reached the document
  // end.
  EXPECT_TRUE(ended);
  EXPECT_TRUE(pdftest::QpdfAccepts(again));
}

// With pages 2-3 of four selected, page events fire only for those two pages, the document event
// fires once, and exactly one output file is recorded.
TEST_F(PdfTestRender, EventsFireForRenderedPagesOnly) {
  TRecorded report("Events", [](TReportFiler& R) {
    for (int page = 1; page <= 4; ++page) {
      if (page > 1) R.NewPage();
      TextLine(R, 1.0, "Page " + std::to_string(page));
    }
  });
  auto render = QuietRender();
  render->SetPages("2-3");
  int begun = 0, ended = 0, docs = 0;
  render->OnPageBegin = [&](TVXRender*) { ++begun; };
  render->OnPageEnd = [&](TVXRender*) { ++ended; };
  render->OnDocEnd = [&](TVXRender*) { ++docs; };
  const std::string file = Render(report, *render, "events.pdf");
  EXPECT_EQ(begun, 2);
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(docs, 1);
  EXPECT_EQ(render->OutputFiles()->Count(), 1);
  EXPECT_EQ(render->OutputFiles()->Strings(0), file);
  EXPECT_TRUE(pdftest::QpdfAccepts(file));
}

}  // namespace
