// The budget of the PDF writer's pictures: no image object beyond its pixel budget, one
// encoding per picture and size however often the picture is shown, and a picture that
// cannot be drawn left out with a warning while the rest of the document is written.
#include <gtest/gtest.h>

#include "PdfTestTools.h"
#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Canvas.h"
#include "platform/RasterCanvas.h"
#include "platform/ScriptedDialogService.h"
#include "platform/Stream.h"
#include "stream/StreamBytes.h"
#include "stream/VXFiler.h"
#include "writers/LxPdfImages.h"
#include "writers/LxRender_PDF.h"

using namespace pagepress;
using pdftest::CountOf;

namespace {

std::unique_ptr<TBitmap> Solid(int Width, int Height, TColor Color) {
  auto bitmap = std::make_unique<TBitmap>(Width, Height);
  bitmap->Canvas()->Brush()->SetColor(Color);
  bitmap->Canvas()->FillRect(TRect{0, 0, Width, Height});
  return bitmap;
}

TEST(PdfTestPictureBudget, APictureIsEncodedOncePerSize) {
  TMemoryStream output;
  TLxPdfDocument doc(&output);
  doc.BeginDocument();
  doc.BeginPage(8.5, 11, {});
  // The converter hands every record its own picture object: equal pictures are told by
  // their content, not by their address.
  const auto red = Solid(4, 4, clRed);
  const auto sameRed = Solid(4, 4, clRed);
  const auto blue = Solid(4, 4, clBlue);
  doc.PlacePicture(red.get(), 96, 96, 1, 1, 1, 1);
  doc.PlacePicture(sameRed.get(), 96, 96, 3, 1, 1, 1);
  doc.EndPage();
  doc.BeginPage(8.5, 11, {});
  doc.PlacePicture(sameRed.get(), 96, 96, 1, 1, 1, 1);
  doc.PlacePicture(red.get(), 192, 96, 1, 3, 2, 1);
  doc.PlacePicture(blue.get(), 96, 96, 1, 5, 1, 1);
  doc.EndPage();
  EXPECT_EQ(doc.Images().Count(), 3);  // red at 96 x 96 and at 192 x 96, blue
  const std::string content = doc.Content().Bytes();
  EXPECT_EQ(CountOf(content, "/Img0 Do"), 1);  // the page that shows it again refers to it
  EXPECT_EQ(CountOf(content, "/Img1 Do"), 1);
  EXPECT_EQ(CountOf(content, "/Img2 Do"), 1);
}

// A snapshot of Pages pages, each showing the bitmap stretched over Inches squared Times
// times, then a line of text.
void RecordStretched(TMemoryStream& Stream, int Pages, double Inches, int Times) {
  TReportFiler filer;
  filer.SetStreamMode(smUser);
  filer.SetStream(&Stream);
  const auto bitmap = Solid(8, 8, clGreen);
  filer.OnPrint = [&](TObject*) {
    for (int page = 1; page <= Pages; ++page) {
      if (page > 1) filer.NewPage();
      for (int i = 0; i < Times; ++i) filer.PrintBitmapRect(0, 0, Inches, Inches, bitmap.get());
      filer.PrintXY(1, 1, "Text of page " + std::to_string(page));
    }
  };
  filer.Execute();
  Stream.SetPosition(0);
}

TEST(PdfTestPictureBudget, AHugePictureShownOftenIsOneImageObjectScaledByThePage) {
  TTempDir folder;
  TMemoryStream snapshot;
  RecordStretched(snapshot, 3, 100, 4);
  TScriptedDialogService dialogs;
  TLxRenderPDF render;
  render.SetShowSetupDialog(false);
  render.SetUseCompression(false);  // the page contents are read below
  render.PrintRender(&snapshot, folder.File("out.pdf"));
  EXPECT_EQ(dialogs.Count(dkShowError), 0);
  const std::string pdf = pdftest::ReadFileBytes(folder.File("out.pdf"));
  EXPECT_EQ(CountOf(pdf, "/Subtype /Image"), 1);
  EXPECT_EQ(CountOf(pdf, "/Img0 Do"), 12);
  EXPECT_NE(pdf.find("/Width 4096\r\n/Height 4096"), std::string::npos);
  if (pdftest::HaveTool("qpdf")) {
    EXPECT_TRUE(pdftest::QpdfAccepts(folder.File("out.pdf")));
  }
}

// A render whose pictures fail to draw on one page.
class TFailingPictureRender : public TLxRenderPDF {
public:
  int FailOnPage = 0;
  void PrintBitmapRect(TBitmap* Bitmap, double X1, double Y1, double X2, double Y2) override {
    if (Converter()->CurrentPage() == FailOnPage) {
      PictureLeftOut("Out of system resources");
      return;
    }
    TLxRenderPDF::PrintBitmapRect(Bitmap, X1, Y1, X2, Y2);
  }
};

TEST(PdfTestPictureBudget, PicturesThatCannotBeDrawnAreLeftOutWithOneWarning) {
  TTempDir folder;
  TMemoryStream snapshot;
  RecordStretched(snapshot, 3, 1, 2);
  TScriptedDialogService dialogs;
  TFailingPictureRender render;
  render.SetShowSetupDialog(false);
  render.SetUseCompression(false);  // the page contents are read below
  render.FailOnPage = 2;
  bool docEnd = false;
  render.OnDocEnd = [&](TVXRender*) { docEnd = true; };
  render.PrintRender(&snapshot, folder.File("out.pdf"));
  EXPECT_FALSE(render.Cancelled());
  EXPECT_TRUE(docEnd);
  ASSERT_EQ(dialogs.Count(dkShowError), 1);
  EXPECT_EQ(
      dialogs.Last(dkShowError).Text,
      "Some pictures could not be drawn and were left out.\r\n\r\nPages: 2\r\n\r\nOut of system resources");
  const std::string pdf = pdftest::ReadFileBytes(folder.File("out.pdf"));
  EXPECT_EQ(CountOf(pdf, "/Img0 Do"), 4);  // pages 1 and 3
  if (pdftest::HaveTool("pdftotext")) {
    EXPECT_NE(pdftest::PdfToText(folder.File("out.pdf")).find("Text of page 2"), std::string::npos);
  }
}

TEST(PdfTestPictureBudget, APictureNoClassCanReadIsLeftOutWithAWarning) {
  TStreamBytes b;
  b.Header(2017, 1);
  b.Page(0, 0, 1);
  const std::string garbage = "these bytes are no bitmap";
  b.Byte(pcPrintBitmapRect).Byte(gkBitmap).Int32(static_cast<int64_t>(garbage.size())).Raw(garbage);
  b.Single(1).Single(1).Single(2).Single(2);
  b.Byte(pcPrintLeft).Single(3).ShortString("After the picture").Single(1);
  b.Byte(pcPageEnd);
  TMemoryStream snapshot;
  b.SaveTo(snapshot);
  TTempDir folder;
  TScriptedDialogService dialogs;
  TLxRenderPDF render;
  render.SetShowSetupDialog(false);
  render.SetUseCompression(false);  // the page contents are read below
  render.PrintRender(&snapshot, folder.File("out.pdf"));
  EXPECT_FALSE(render.Cancelled());
  ASSERT_EQ(dialogs.Count(dkShowError), 1);
  EXPECT_EQ(dialogs.Last(dkShowError)
                .Text.rfind("Some pictures could not be drawn and were left out.\r\n\r\nPages: 1", 0),
            0u)
      << dialogs.Last(dkShowError).Text;
  const std::string pdf = pdftest::ReadFileBytes(folder.File("out.pdf"));
  EXPECT_EQ(CountOf(pdf, "/Subtype /Image"), 0);
  EXPECT_NE(pdf.find("(After the picture) Tj"), std::string::npos);
}

}  // namespace
