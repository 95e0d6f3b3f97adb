// PDF files assembled from the writer's building blocks, read back by independent readers:
// qpdf checks the structure, poppler's pdftotext, pdffonts and pdfinfo read text, fonts and
// the information dictionary, pdfimages the pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>

#include "PdfTestTools.h"
#include "platform/AnsiCodePage.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/RasterCanvas.h"
#include "platform/Stream.h"
#include "writers/LxPdfDocument.h"

using namespace pagepress;

namespace {

using pdftest::AddText;
using pdftest::HaveTool;
using pdftest::NewFont;
using pdftest::Quote;
using pdftest::RunCommand;

// These are the information values that WriteDocument passes to every file.
// InformationShowsTitleAuthorCreatorAndDate checks them as pdfinfo shows them.
TLxPdfInfo SampleInfo() {
  TLxPdfInfo info;
  info.Author = "Ada Author";
  info.Keywords = "alpha beta";
  info.Creator = "Vellum Reports";
  info.Title = "Quarterly (draft) report";
  info.CreationDate = EncodeDateTime(2024, 5, 17, 14, 30, 15, 0);
  // The date test expects "+01" with this value, so a bias of -60 minutes is written as one hour
  // ahead of UTC.
  info.TimeZoneBias = -60;
  return info;
}

void WriteDocument(const std::string& FileName, const std::function<void(TLxPdfDocument&)>& Pages) {
  // The stream is declared before the document, so it is destroyed after it and outlives every
  // write the document makes.
  TFileStream out(FileName, fmCreate);
  TLxPdfDocument doc(&out);
  // The calls must come in this order: BeginDocument, the caller's pages, then EndDocument with
  // the information and a default 8.5 by 11 inch page size.
  doc.BeginDocument();
  Pages(doc);
  doc.EndDocument(SampleInfo(), 8.5, 11);
}

// Two letter-size pages, with positions given in inches from the top left. They use three faces
// and three styles, so font keys with and without ",Bold" or ",Italic" appear.
void TwoPages(TLxPdfDocument& doc) {
  doc.BeginPage(8.5, 11, {});
  AddText(doc, *NewFont("Arial", 12), "First page top line", 1, 1);
  AddText(doc, *NewFont("Arial", 12), "First page second line", 1, 1.5);
  doc.EndPage();
  doc.BeginPage(8.5, 11, {});
  AddText(doc, *NewFont("Times New Roman", 14, {fsBold}), "Second page", 1, 1);
  AddText(doc, *NewFont("Courier New", 10, {fsItalic}), "Courier italic", 1, 2);
  doc.EndPage();
}

class PdfTestReaders : public ::testing::Test {
protected:
  void SetUp() override {
    if (!HaveTool("qpdf") || !HaveTool("pdftotext") || !HaveTool("pdffonts") || !HaveTool("pdfinfo"))
      GTEST_SKIP() << "qpdf or poppler-utils is not installed";
  }
  TTempDir FDir;
};

TEST_F(PdfTestReaders, QpdfAcceptsATwoPageDocument) {
  const std::string file = FDir.File("two.pdf");
  WriteDocument(file, TwoPages);
  EXPECT_TRUE(pdftest::QpdfAccepts(file));
  // qpdf's own view of the structure: catalog, two pages in order.
  const std::string json = RunCommand("qpdf --show-npages " + Quote(file)).Output;
  EXPECT_EQ(json, "2\n");
}

TEST_F(PdfTestReaders, TextComesOutInReadingOrderPageByPage) {
  const std::string file = FDir.File("two.pdf");
  WriteDocument(file, TwoPages);
  const std::string text = pdftest::PdfToText(file);
  const size_t top = text.find("First page top line");
  const size_t second = text.find("First page second line");
  // pdftotext separates pages with a form feed. If none were present, npos would make the check
  // against it fail rather than pass silently.
  const size_t formFeed = text.find('\f');
  const size_t page2 = text.find("Second page");
  const size_t courier = text.find("Courier italic");
  ASSERT_NE(top, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  ASSERT_NE(page2, std::string::npos) << text;
  ASSERT_NE(courier, std::string::npos) << text;
  EXPECT_LT(top, second);
  EXPECT_LT(second, formFeed);
  EXPECT_LT(formFeed, page2);
  EXPECT_LT(page2, courier);
}

TEST_F(PdfTestReaders, FontsAreListedByTheirRequestedNames) {
  const std::string file = FDir.File("two.pdf");
  WriteDocument(file, TwoPages);
  const std::string fonts = RunCommand("pdffonts " + Quote(file)).Output;
  // The trailing space makes "Arial " fail to match "Arial,Bold", so each key must appear exactly
  // as listed.
  for (const char* name : {"Arial ", "TimesNewRoman,Bold ", "CourierNew,Italic "})
    EXPECT_NE(fonts.find(name), std::string::npos) << name << "\n" << fonts;
  EXPECT_NE(fonts.find("TrueType"), std::string::npos);
  EXPECT_NE(fonts.find("WinAnsi"), std::string::npos);
  // The font listing must contain no error reported by pdffonts.
  EXPECT_EQ(fonts.find("Error"), std::string::npos) << fonts;
}

TEST_F(PdfTestReaders, InformationShowsTitleAuthorCreatorAndDate) {
  const std::string file = FDir.File("two.pdf");
  WriteDocument(file, TwoPages);
  // TZ=UTC and -isodates make the printed date independent of the machine's zone and locale.
  const std::string info = RunCommand("TZ=UTC pdfinfo -isodates " + Quote(file)).Output;
  EXPECT_NE(info.find("Title:           Quarterly (draft) report\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Author:          Ada Author\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         Vellum Reports\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Keywords:        alpha beta\n"), std::string::npos) << info;
  // Only the Producer text up to the opening parenthesis is fixed. Whatever follows it is not
  // checked.
  EXPECT_NE(info.find("Producer:        LxVellumRenders V1.0 for Vellum Reports ("), std::string::npos)
      << info;
  EXPECT_NE(info.find("CreationDate:    2024-05-17T14:30:15+01"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
  EXPECT_NE(info.find("PDF version:     1.3\n"), std::string::npos) << info;
}

TEST_F(PdfTestReaders, SpecialCharactersAndHighBytesSurvive) {
  // Every assigned Windows-1252 byte from 128 to 255 except the two that are blanks to a
  // text extractor (no-break space, soft hyphen).
  std::string high;
  for (int c = 128; c <= 255; ++c) {
    // The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned in Windows-1252. That leaves 121
    // bytes, split into lines of 40, 40 and 41.
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D || c == 0xA0 || c == 0xAD) continue;
    high += static_cast<char>(c);
  }
  // In C++ "\\" is one backslash and "\\\\" is two, so the first line carries unbalanced
  // parentheses together with single and doubled backslashes.
  const std::string lines[] = {"Brackets (a) ((b)) )c( and \\ back\\slash \\\\ twice",
                               "100% sure % not a comment", high.substr(0, 40), high.substr(40, 40),
                               high.substr(80)};
  const std::string file = FDir.File("chars.pdf");
  WriteDocument(file, [&](TLxPdfDocument& doc) {
    doc.BeginPage(8.5, 11, {});
    double y = 1;
    for (const std::string& line : lines) {
      AddText(doc, *NewFont("Arial", 10), line, 0.5, y);
      y += 0.3;
    }
    doc.EndPage();
  });
  EXPECT_TRUE(pdftest::QpdfAccepts(file));
  const std::string text = pdftest::PdfToText(file, false);
  // The expected line is converted to UTF-8 before the search, so the extracted text is compared
  // as UTF-8.
  for (const std::string& line : lines)
    EXPECT_NE(text.find(AnsiToUtf8(line)), std::string::npos) << line << "\n" << text;
}

TEST_F(PdfTestReaders, PagesOfOtherSizesKeepTheirOwnMediaBox) {
  const std::string file = FDir.File("sizes.pdf");
  WriteDocument(file, [](TLxPdfDocument& doc) {
    doc.BeginPage(8.5, 11, {});
    AddText(doc, *NewFont("Arial", 10), "Portrait", 1, 1);
    doc.EndPage();
    doc.BeginPage(11, 8.5, {});
    AddText(doc, *NewFont("Arial", 10), "Landscape", 1, 1);
    doc.EndPage();
    doc.BeginPage(8.27, 11.69, {});
    AddText(doc, *NewFont("Arial", 10), "A4", 1, 1);
    doc.EndPage();
  });
  EXPECT_TRUE(pdftest::QpdfAccepts(file));
  const std::string info = RunCommand("pdfinfo -f 1 -l 3 " + Quote(file)).Output;
  EXPECT_NE(info.find("Page    1 size:  612 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  792 x 612 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    3 size:  595.44 x 841.68 pts"), std::string::npos) << info;
  // The text of the landscape page sits one inch from its own top edge.
  const std::string bbox = RunCommand("pdftotext -f 2 -l 2 -bbox " + Quote(file) + " -").Output;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      bbox, m, std::regex(R"re(yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)\">Landscape)re")))
      << bbox;
  // The glyph tops lie above the baseline at 72 points, and the bottom edge lies only a few points
  // below it.
  EXPECT_LT(std::stod(m[1]), 72);  // the baseline is 72 points below the top
  EXPECT_GT(std::stod(m[2]), 72);
  EXPECT_LT(std::stod(m[2]), 76);
}

TEST_F(PdfTestReaders, PicturesAreJpegImages) {
  if (!HaveTool("pdfimages")) GTEST_SKIP() << "pdfimages is not installed";
  const std::string file = FDir.File("images.pdf");
  WriteDocument(file, [](TLxPdfDocument& doc) {
    doc.BeginPage(8.5, 11, {});
    TBitmap red(40, 20);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(TRect{0, 0, 40, 20});
    // The 40 by 20 pixel bitmap is placed over 40/96 by 20/96 inches, which is 96 pixels per inch.
    doc.PlaceImage(&red, 1, 1, 40 / 96.0, 20 / 96.0);
    doc.EndPage();
  });
  EXPECT_TRUE(pdftest::QpdfAccepts(file));
  const std::string list = RunCommand("pdfimages -list " + Quote(file)).Output;
  // The pdfimages columns read width 40, height 20, rgb colour, 3 components, 8 bits, jpeg
  // encoding, and their spacing must match.
  EXPECT_NE(list.find("image      40    20  rgb     3   8  jpeg"), std::string::npos) << list;
}

// The pixels of page 1 rendered by pdftoppm at 72 pixels per inch (one pixel per point).
struct TRendered {
  int Width = 0;
  int Height = 0;
  std::string Pixels;  // RGB
  // Inches are turned into pixels at 72 per inch, with 3 bytes per pixel. For (2, 1.5): x=144,
  // y=108, giving index (108*612+144)*3 = 198720.
  TColor At(double XInches, double YInches) const {
    const int x = static_cast<int>(XInches * 72), y = static_cast<int>(YInches * 72);
    const size_t i = (static_cast<size_t>(y) * Width + x) * 3;
    return RGB(static_cast<uint8_t>(Pixels[i]), static_cast<uint8_t>(Pixels[i + 1]),
               static_cast<uint8_t>(Pixels[i + 2]));
  }
};

TRendered RenderPage(const std::string& File, const std::string& Prefix) {
  // -singlefile names the output Prefix.ppm with no page-number suffix. The command's own output
  // is ignored.
  RunCommand("pdftoppm -r 72 -f 1 -l 1 -singlefile " + Quote(File) + " " + Quote(Prefix));
  const std::string ppm = pdftest::ReadFileBytes(Prefix + ".ppm");
  TRendered page;
  int maxValue = 0, consumed = 0;
  // %n records where the header ends, and +1 skips the single blank after the maximum value. If
  // the header does not parse, Width stays 0 and the size assertions fail.
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &page.Width, &page.Height, &maxValue, &consumed) == 3)
    page.Pixels = ppm.substr(static_cast<size_t>(consumed) + 1);
  return page;
}

TEST_F(PdfTestReaders, ShapesArePaintedWhereTheReportPutThem) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  const std::string file = FDir.File("shapes.pdf");
  const TLxPdfPen pen{psSolid, 1, clBlack};
  // A psClear pen leaves the shapes painted with it without an outline, so only the brush colour
  // is probed.
  const TLxPdfPen noPen{psClear, 1, clBlack};
  WriteDocument(file, [&](TLxPdfDocument& doc) {
    // The background colour is set before BeginPage, and the probes expect it on the page that
    // follows.
    doc.SetBackgroundColor(RGB(255, 255, 200));
    doc.BeginPage(8.5, 11, {});
    doc.Content().Rectangle(pen, {false, clRed}, 1, 1, 2, 1);
    doc.Content().Ellipse(noPen, {false, clBlue}, 4, 1, 6, 2);
    doc.Content().RoundRect(noPen, {false, clLime}, 1, 3, 3, 4, 0.5, 0.5);
    // A pie of the upper-right quarter of the circle about (5, 4).
    doc.Content().Pie(noPen, {false, clFuchsia}, 4, 3, 6, 5, 6, 4, 5, 3);
    // The circle about (2, 6) is cut along its horizontal diameter, from (3, 6) to (1, 6), leaving
    // the part above y=6.
    doc.Content().Chord(noPen, {false, clNavy}, 1, 5, 3, 7, 3, 6, 1, 6);  // the upper half
    doc.Content().Line({psSolid, 8, clGreen}, {true, clWhite}, 4, 6, 6, 6);
    TBitmap yellow(96, 48);
    yellow.Canvas()->Brush()->SetColor(clYellow);
    yellow.Canvas()->FillRect(TRect{0, 0, 96, 48});
    // The 96 by 48 pixel picture covers x 1..2 and y 8..8.5 inches. The probes at x 1.5 and 2.2
    // fall inside it and beside it.
    doc.PlaceImage(&yellow, 1, 8, 1, 0.5);
    doc.EndPage();
  });
  ASSERT_TRUE(pdftest::QpdfAccepts(file));
  const TRendered page = RenderPage(file, FDir.File("shapes"));
  // 8.5 by 11 inches at 72 pixels per inch is 612 by 792.
  ASSERT_EQ(page.Width, 612);
  ASSERT_EQ(page.Height, 792);
  const TColor background = RGB(255, 255, 200);
  const struct {
    double X, Y;
    TColor Color;
    const char* What;
  } probes[] = {
      {0.2, 0.2, background, "page background"}, {2, 1.5, clRed, "rectangle"},
      {5, 1.5, clBlue, "ellipse centre"},        {4.1, 1.1, background, "outside the ellipse's curve"},
      {2, 3.5, clLime, "rounded rectangle"},     {1.03, 3.03, background, "outside its round corner"},
      {5.5, 3.5, clFuchsia, "pie quarter"},      {4.5, 3.5, background, "beside the pie"},
      {5.5, 4.5, background, "below the pie"},   {2, 5.7, clNavy, "chord's upper half"},
      {2, 6.3, background, "below the chord"},   {5, 6.02, clGreen, "thick line"},
      {1.5, 8.25, clYellow, "picture"},          {2.2, 8.25, background, "beside the picture"},
  };
  for (const auto& p : probes) {
    const TColor c = page.At(p.X, p.Y);
    // A tolerance of 24 per channel allows for JPEG encoding of the picture and for smoothing near
    // shape edges.
    EXPECT_NEAR(GetRValue(c), GetRValue(p.Color), 24) << p.What;
    EXPECT_NEAR(GetGValue(c), GetGValue(p.Color), 24) << p.What;
    EXPECT_NEAR(GetBValue(c), GetBValue(p.Color), 24) << p.What;
  }
}

}  // namespace
