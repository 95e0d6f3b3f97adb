// RTF documents opened by LibreOffice: the every-operation report, the example reports, a
// title with backslash and braces, and text with the code page's upper half are converted
// to PDF in one LibreOffice run; the text, the page and where things landed are compared with
// the PDF render of the same page stream.
#include <gtest/gtest.h>

#include "EveryOperationReport.h"
#include "ReaderTools.h"
#include "platform/AnsiCodePage.h"
#include "platform/ScriptedDialogService.h"
#include "render/RenderTestSupport.h"
#include "writers/LxRender_PDF.h"
#include "writers/LxRender_RTF.h"

using namespace pagepress;

namespace {

using readers::HaveTool;
using readers::InOrder;
using readers::Quote;
using readers::RunCommand;

template <typename TRender>
void RenderQuietly(TRender& Render, TMemoryStream& Stream, const std::string& FileName) {
  Render.SetShowSetupDialog(false);
  Render.SetShowProgress(false);
  Stream.SetPosition(0);
  Render.PrintRender(&Stream, FileName);
}

// Leaves 121 of the 128 upper-half bytes; CharacterLines cuts them into pieces of 40, 40 and 41.
std::string HighBytes() {
  std::string high;
  for (int c = 128; c <= 255; ++c) {
    // Unassigned in Windows-1252, or blank to a text extractor (no-break space, soft hyphen).
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D || c == 0xA0 || c == 0xAD) continue;
    high += static_cast<char>(c);
  }
  return high;
}

// The first line tests backslash and braces in body text. The other three carry the upper half in
// pieces short enough for one line each.
const std::vector<std::string> CharacterLines = {"Back\\slash {braces} and }{ reversed",
                                                 HighBytes().substr(0, 40), HighBytes().substr(40, 40),
                                                 HighBytes().substr(80)};
const char* const Examples[] = {"lines", "columns", "table"};

// Every document written once and converted by one LibreOffice run.
class RtfLibreOfficeTest : public ::testing::Test {
protected:
  // Runs once for the suite. Without the tools it returns with Folder still null, which makes
  // SetUp skip every test. The same page stream becomes the reference PDF, an RTF file, and an RTF
  // file with BMP pictures.
  static void SetUpTestSuite() {
    if (!HaveTool("soffice") || !HaveTool("pdftotext") || !HaveTool("pdftoppm")) return;
    Folder = new TTempFolder();
    TScriptedDialogService dialogs;
    TMemoryStream stream;
    RecordReport(stream, everyop::EveryOperation, [](TReportFiler& R) { R.SetTitle("Every operation"); });
    TLxRenderPDF pdf;
    RenderQuietly(pdf, stream, Folder->File("every.pdf"));
    TLxRenderRTF rtf;
    RenderQuietly(rtf, stream, Folder->File("every.rtf"));
    TLxRenderRTF bmp;
    bmp.SetExportImageFormat(ifBMP);
    RenderQuietly(bmp, stream, Folder->File("bitmaps.rtf"));

    RecordReport(
        stream,
        [](TReportFiler& R) {
          R.SetFontName("Arial");
          double y = 1.0;
          for (const std::string& line : CharacterLines) {
            everyop::TextLine(R, y, line);
            y += 0.3;
          }
        },
        [](TReportFiler& R) { R.SetTitle("C:\\reports\\{draft} }{"); });
    TLxRenderRTF chars;
    chars.SetAuthor("Ann {Author} \\ Co");
    chars.SetKeywords("one;two {three}");
    RenderQuietly(chars, stream, Folder->File("chars.rtf"));

    std::vector<std::string> files = {Folder->File("every.rtf"), Folder->File("bitmaps.rtf"),
                                      Folder->File("chars.rtf")};
    // Each example is written twice by the tool: as RTF to convert, and as PDF to serve as the
    // text reference in EveryExampleShowsItsText.
    for (const char* example : Examples) {
      const std::string name = Folder->File(std::string(example) + ".rtf");
      RunCommand(std::string(PAGEPRESS_TOOL) + " sample " + example + " " + Quote(name));
      RunCommand(std::string(PAGEPRESS_TOOL) + " sample " + example + " " +
                 Quote(Folder->File(std::string(example) + ".pdf")));
      files.push_back(name);
    }
    // One LibreOffice run converts every file into the lo subfolder. The result is false if any
    // PDF is missing.
    ConversionDone = readers::LibreOfficeToPdf(Folder->Path(), files, Folder->Path() + "/lo");
  }
  static void TearDownTestSuite() {
    delete Folder;
    Folder = nullptr;
  }
  // Missing tools skip each test. A failed conversion fails each test instead.
  void SetUp() override {
    if (!Folder) GTEST_SKIP() << "LibreOffice or poppler-utils is not installed";
    ASSERT_TRUE(ConversionDone) << "LibreOffice did not convert every document";
  }
  static std::string File(const std::string& Name) { return Folder->File(Name); }
  // LibreOffice's PDFs, as opposed to File, which gives the files written here.
  static std::string Converted(const std::string& Name) { return Folder->Path() + "/lo/" + Name; }
  static inline TTempFolder* Folder = nullptr;
  static inline bool ConversionDone = false;
};

TEST_F(RtfLibreOfficeTest, EveryTextOfTheReportIsThereInOrder) {
  const std::string text = readers::Collapsed(pdftest::PdfToText(Converted("every.pdf"), true));
  EXPECT_TRUE(InOrder(
      text, {"Left aligned", "Centred", "Right aligned", "Block justified words spread over six inches",
             "Underlined Times New Roman", "Struck out Courier New", "Underlined and struck out in red",
             "Clipped text runs past its box", "After the pictures", "Second page"}));
  // pdfinfo pads its field names with spaces, so this looks for exactly two pages.
  EXPECT_NE(RunCommand("pdfinfo " + Quote(Converted("every.pdf"))).Output.find("Pages:           2"),
            std::string::npos);
}

TEST_F(RtfLibreOfficeTest, ShapesFramesAndPicturesLandWhereThePdfRenderPutsThem) {
  const readers::TImage shown = readers::PdfPage(Converted("every.pdf"));
  const readers::TImage reference = readers::PdfPage(File("every.pdf"));
  ASSERT_TRUE(shown.Valid());
  ASSERT_TRUE(reference.Valid());
  const struct {
    const char* What;
    double X1, Y1, X2, Y2;
  } probes[] = {
      {"left-aligned text", 0.9, 0.7, 2.6, 1.1},
      {"underlined line", 0.9, 1.6, 4.0, 1.9},
      {"rectangle", 0.9, 2.9, 2.1, 3.6},
      {"ellipse", 2.4, 2.9, 4.1, 3.6},
      {"rounded rectangle", 0.9, 3.7, 2.6, 4.5},
      {"pie", 2.9, 3.7, 4.1, 4.4},
      {"chord", 0.9, 4.7, 2.1, 5.4},
      {"line", 0.9, 6.0, 4.1, 6.2},
      {"filled rectangle", 0.9, 6.4, 2.1, 7.1},
      {"bitmap", 0.9, 7.2, 2.1, 7.9},
      {"stretched bitmap", 2.4, 7.2, 3.6, 7.9},
      {"drawn picture", 5.4, 7.2, 6.6, 7.9},
      {"text after the pictures", 0.9, 8.7, 3.0, 9.1},
  };
  // The tolerance is 5 pixels at 96 per inch. SameInk also allows 6% of the reference width at the
  // left and right edges.
  for (const auto& p : probes)
    EXPECT_TRUE(readers::SameInk(shown, reference, p.X1, p.Y1, p.X2, p.Y2, 5)) << p.What;
  // RGBAt puts red in the low byte, so 0x0000FF is pure red and 0xFF0000 is pure blue.
  EXPECT_EQ(shown.RGBAt(1.5, 3.25), 0x0000FF) << "the red rectangle";
  EXPECT_EQ(shown.RGBAt(3.25, 3.25), 0xFF0000) << "the blue ellipse";
}

TEST_F(RtfLibreOfficeTest, BitmapPicturesAsMetafilesLandLikeJpegOnes) {
  const readers::TImage jpeg = readers::PdfPage(Converted("every.pdf"));
  const readers::TImage bmp = readers::PdfPage(Converted("bitmaps.pdf"));
  ASSERT_TRUE(bmp.Valid());
  // Boxes from x-0.1 to x+1.1 inches cover the bitmap, the stretched bitmap and the drawn picture.
  // A tolerance of 2 expects nearly the same placement.
  for (double x : {1.0, 2.5, 5.5})
    EXPECT_TRUE(readers::SameInk(bmp, jpeg, x - 0.1, 7.2, x + 1.1, 7.9, 2)) << x;
}

TEST_F(RtfLibreOfficeTest, EscapedTitleAndHighBytesSurvive) {
  const std::string text = pdftest::PdfToText(Converted("chars.pdf"), false);
  for (const std::string& line : CharacterLines)
    EXPECT_NE(text.find(AnsiToUtf8(line)), std::string::npos) << line << "\n" << text;
  const std::string info = RunCommand("pdfinfo " + Quote(Converted("chars.pdf"))).Output;
  EXPECT_NE(info.find("Title:           C:\\reports\\{draft} }{\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Author:          Ann {Author} \\ Co\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Keywords:        one;two {three}\n"), std::string::npos) << info;
}

TEST_F(RtfLibreOfficeTest, EveryExampleShowsItsText) {
  for (const char* example : Examples) {
    SCOPED_TRACE(example);
    // The reference text comes from the tool's own PDF. HasEveryWord requires each word at least
    // as often, in any order.
    const std::string reference = pdftest::PdfToText(File(std::string(example) + ".pdf"), false);
    EXPECT_TRUE(readers::HasEveryWord(pdftest::PdfToText(Converted(std::string(example) + ".pdf"), false),
                                      reference));
  }
}

}  // namespace
