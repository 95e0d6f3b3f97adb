// The picture renders: file names per page, page selection, the raster's size and scaling,
// backgrounds, text placement and rotation, every format read back by independent readers,
// and a page compared with the PDF render of the same page rasterised by pdftoppm.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OfficeReaders.h"
#include "platform/Bitmap.h"
#include "platform/Metafile.h"
#include "platform/Picture.h"
#include "platform/PictureTestTools.h"
#include "platform/RasterCanvas.h"
#include "platform/ScriptedDialogService.h"
#include "render/RenderTestSupport.h"
#include "writers/LxRender_BMP.h"
#include "writers/LxRender_GIF.h"
#include "writers/LxRender_JPEG.h"
#include "writers/LxRender_Metafile.h"
#include "writers/LxRender_PDF.h"

using namespace pagepress;
using namespace officereaders;

namespace {

// Page n holds a black 0.5-inch square at n inches from the left, 1 inch from the top.
void RecordSquares(TMemoryStream& Stream, int Pages) {
  // The brush is set again on every page. At 96 pixels per inch, page 3's square spans 288 to 336
  // across and 96 to 144 down.
  RecordReport(Stream, [Pages](TReportFiler& R) {
    for (int page = 1; page <= Pages; ++page) {
      if (page > 1) R.NewPage();
      R.SetBrush(clBlack, bsSolid, nullptr);
      R.Rectangle(page, 1, page + 0.5, 1.5);
    }
  });
}

// Takes the base TLxRender so that any writer can be run. It disables the dialog and the progress
// display and rewinds the shared stream before each render.
void Render(TLxRender& Render, TMemoryStream& Stream, const std::string& FileName) {
  Render.SetShowSetupDialog(false);
  Render.SetShowProgress(false);
  Stream.SetPosition(0);
  Render.PrintRender(&Stream, FileName);
}

std::unique_ptr<TBitmap> LoadBitmap(const std::string& FileName) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->LoadFromFile(FileName);
  return bitmap;
}

// Which page's square a page file shows (0 for none): the square of page n covers
// (n × 96 + 24, 120).
int SquareOf(const std::string& FileName) {
  const auto bitmap = LoadBitmap(FileName);
  for (int page = 1; page <= 7; ++page)
    if (bitmap->Pixel(page * 96 + 24, 120) == clBlack) return page;
  return 0;
}

// The bounding box of the pixels darker than mid-grey inside Area.
TRect InkBox(const std::function<TColor(int, int)>& Pixel, const TRect& Area) {
  // The box starts inverted so that the first dark pixel sets every side. If no pixel is dark, the
  // box comes back inverted, with negative width and height.
  TRect box{Area.Right, Area.Bottom, Area.Left, Area.Top};
  for (int y = Area.Top; y < Area.Bottom; ++y) {
    for (int x = Area.Left; x < Area.Right; ++x) {
      const TColor c = Pixel(x, y);
      // A pixel counts as ink when its channels sum to less than 384, which is an average below
      // 128.
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 128) continue;
      box.Left = std::min(box.Left, x);
      box.Top = std::min(box.Top, y);
      box.Right = std::max(box.Right, x + 1);
      box.Bottom = std::max(box.Bottom, y + 1);
    }
  }
  return box;
}

}  // namespace

TEST(GraphicRender, EveryPageGoesIntoItsOwnNumberedFileAtNinetySixPixelsPerInch) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordSquares(stream, 3);
  TLxRenderBMP render;
  Render(render, stream, folder.File("report.bmp"));
  // The first page keeps the given name, and each later page gets a four-digit number before the
  // extension. 816x1056 is 8.5 by 11 inches at 96 pixels per inch.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"report.bmp", "report0002.bmp", "report0003.bmp"}));
  ASSERT_EQ(render.OutputFiles()->Count(), 3);
  for (int page = 1; page <= 3; ++page) {
    const std::string file = render.OutputFiles()->Strings(page - 1);
    EXPECT_EQ(Identify(file), "BMP3 816x1056") << file;
    EXPECT_EQ(SquareOf(file), page) << file;
  }
}

TEST(GraphicRender, ASelectionOfPagesTwoAndThreeStartsWithTheFirstName) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordSquares(stream, 4);
  TLxRenderBMP render;
  // File numbering follows the output order, not the report's page numbers, so page 2 is written
  // to report.bmp.
  render.SetPages("2-3");
  Render(render, stream, folder.File("report.bmp"));
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"report.bmp", "report0002.bmp"}));
  EXPECT_EQ(SquareOf(folder.File("report.bmp")), 2);
  EXPECT_EQ(SquareOf(folder.File("report0002.bmp")), 3);
}

TEST(GraphicRender, ScaleFactorsStretchTheSavedRaster) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordSquares(stream, 1);
  TLxRenderBMP render;
  render.SetScaleX(2.0);
  Render(render, stream, folder.File("wide.bmp"));
  EXPECT_EQ(Identify(folder.File("wide.bmp")), "BMP3 1632x1056");
  const auto bitmap = LoadBitmap(folder.File("wide.bmp"));
  // Across, the square's 96..144 pixels double to 192..288, while the rows stay unchanged. So x
  // 240 is inside, and x 188 and x 292 are outside.
  EXPECT_EQ(bitmap->Pixel(2 * 120, 120), clBlack);
  EXPECT_EQ(bitmap->Pixel(2 * 96 - 4, 120), clWhite);
  EXPECT_EQ(bitmap->Pixel(2 * 144 + 4, 120), clWhite);
}

TEST(GraphicRender, ScaleFactorsOutsideTheRangeAreRefusedAndTheOldValueStays) {
  TScriptedDialogService dialogs;
  TLxRenderJPEG render;
  render.SetScaleX(3);
  render.SetScaleY(0.5);
  int refused = 0;
  // Each of the five values, NaN included, is expected to be refused for both axes. Each value
  // therefore adds two expected error dialogs.
  for (double value : {0.0, -1.0, 16.5, 1000.0, std::nan("")}) {
    render.SetScaleX(value);
    render.SetScaleY(value);
    refused += 2;
  }
  EXPECT_EQ(render.ScaleX(), 3);
  EXPECT_EQ(render.ScaleY(), 0.5);
  EXPECT_EQ(dialogs.Count(dkShowError), refused);
  // 16 is accepted, so the upper bound includes 16, while 16.5 is refused.
  render.SetScaleX(16);
  EXPECT_EQ(render.ScaleX(), 16);
}

TEST(GraphicRender, BackgroundsAreTiledOrPlacedAndLeaveTheirTransparentColourOut) {
  TMemoryStream stream;
  RecordReport(stream, [](TReportFiler& R) { R.PrintXY(7, 10, "x"); });
  // A 100 x 80 picture: green with a white (transparent) bottom-left corner pixel.
  TBitmap picture(100, 80);
  picture.Canvas()->Brush()->SetColor(clGreen);
  // Filling rows 0 to 78 leaves row 79, the picture's last row, unfilled. The yellow background
  // shows where that row falls.
  picture.Canvas()->FillRect(TRect{0, 0, 100, 79});
  TPicture background;
  background.SetGraphic(&picture);
  struct TCase {
    TLxBackgroundDisplayType Type;
    TPoint Inside;
    TPoint Outside;
  };
  // With a 100 by 80 picture on an 816 by 1056 page, bottom right covers 716..816 by 976..1056,
  // and top left covers 0..100 by 0..80.
  const TCase cases[] = {
      {dtTile, TPoint{750, 1000}, TPoint{750, 79}},    // every tile; the tiles' bottom rows stay white
      {dtCenter, TPoint{408, 528}, TPoint{300, 528}},  // (408 - 50, 528 - 40) .. +100 x 80
      {dtBottomRight, TPoint{810, 1050}, TPoint{700, 1050}},
      {dtTopLeft, TPoint{5, 5}, TPoint{105, 5}},
  };
  for (const TCase& c : cases) {
    TTempFolder folder;
    TLxRenderBMP render;
    render.SetBackgroundImage(&background);
    render.SetBackgroundImageDisplayType(c.Type);
    render.SetBackgroundColor(clYellow);
    Render(render, stream, folder.File("back.bmp"));
    const auto page = LoadBitmap(folder.File("back.bmp"));
    EXPECT_EQ(page->Pixel(c.Inside.X, c.Inside.Y), clGreen) << c.Type;
    const TColor outside = page->Pixel(c.Outside.X, c.Outside.Y);
    EXPECT_EQ(outside, clYellow) << c.Type;
  }
}

TEST(GraphicRender, ATiledPictureLargerThanThePageIsDrawnOnceAndCutOff) {
  TMemoryStream stream;
  RecordReport(stream, [](TReportFiler& R) { R.PrintXY(7, 10, "x"); });
  TBitmap picture(1000, 1200);
  picture.Canvas()->Brush()->SetColor(clBlue);
  // The 1000 by 1200 picture is larger than the 816 by 1056 page in both directions. One tile
  // therefore covers the page, opposite corners are both blue, and the saved bitmap stays 816
  // wide.
  picture.Canvas()->FillRect(TRect{0, 0, 1000, 1199});
  TPicture background;
  background.SetGraphic(&picture);
  TTempFolder folder;
  TLxRenderBMP render;
  render.SetBackgroundImage(&background);
  render.SetBackgroundImageDisplayType(dtTile);
  Render(render, stream, folder.File("big.bmp"));
  const auto page = LoadBitmap(folder.File("big.bmp"));
  EXPECT_EQ(page->Width(), 816);
  EXPECT_EQ(page->Pixel(0, 0), clBlue);
  EXPECT_EQ(page->Pixel(815, 1055), clBlue);
}

TEST(GraphicRender, TextSitsOnItsBaselineAndTurnedTextStandsUpFromIt) {
  TMemoryStream stream;
  RecordReport(stream, [](TReportFiler& R) {
    R.SetFont("Arial", 36);  // 0.5 inch: 48 pixels
    R.PrintXY(1, 2, "HHHH");
    R.SetFontRotation(90);
    R.PrintXY(5, 6, "HHHH");
  });
  TTempFolder folder;
  TLxRenderBMP render;
  Render(render, stream, folder.File("text.bmp"));
  const auto page = LoadBitmap(folder.File("text.bmp"));
  const auto pixel = [&](int X, int Y) { return page->Pixel(X, Y); };
  // The letters stand on the baseline (2 inches: 192) and rise less than the font's height.
  const TRect flat = InkBox(pixel, TRect{0, 0, 400, 300});
  // The bottom must be within a pixel of 192 and the top no higher than 144. This shows the ink
  // stands on the given Y rather than hanging below it.
  EXPECT_LE(std::abs(flat.Bottom - 192), 1);
  EXPECT_GE(flat.Top, 192 - 48);
  EXPECT_GT(flat.Width(), 2 * flat.Height());
  // Turned by 90 degrees about its start (480, 576): it runs upwards, left of the start.
  const TRect turned = InkBox(pixel, TRect{400, 300, 816, 700});
  EXPECT_GT(turned.Height(), 2 * turned.Width());
  EXPECT_LE(std::abs(turned.Right - 480), 1);
  // (The first letter's side bearing lies between the start and its ink.)
  EXPECT_LE(std::abs(turned.Bottom - 576), 6);
  EXPECT_GE(turned.Left, 480 - 48);
}

TEST(GraphicRender, EveryFormatIsReadBackWithItsSizeAndType) {
  TMemoryStream stream;
  RecordSquares(stream, 1);
  struct TCase {
    std::function<std::unique_ptr<TLxRenderGraphic>()> Make;
    std::string File;
    std::string Expected;
  };
  // Factories let one vector hold cases for different writer types, with a fresh writer made for
  // each render.
  const std::vector<TCase> cases = {
      {[] { return std::make_unique<TLxRenderBMP>(); }, "page.bmp", "BMP3 816x1056"},
      {[] { return std::make_unique<TLxRenderJPEG>(); }, "page.jpg", "JPEG 816x1056"},
      {[] { return std::make_unique<TLxRenderGIF>(); }, "page.gif", "GIF 816x1056"},
  };
  for (const TCase& c : cases) {
    TTempFolder folder;
    const auto render = c.Make();
    Render(*render, stream, folder.File(c.File));
    EXPECT_EQ(Identify(folder.File(c.File)), c.Expected);
    const picturetest::TRgbRaster raster = picturetest::ReadWithImageMagick(folder.File(c.File));
    ASSERT_EQ(raster.Width, 816) << c.File;
    // The square, and white around it (JPEG within its loss).
    EXPECT_LT(GetRValue(raster.At(120, 120)), 40) << c.File;
    EXPECT_GT(GetRValue(raster.At(60, 120)), 215) << c.File;
  }
}

TEST(GraphicRender, GifFilesAreRealGifWithTheRastersColours) {
  TMemoryStream stream;
  RecordReport(stream, [](TReportFiler& R) {
    R.SetBrush(clRed, bsSolid, nullptr);
    R.Rectangle(1, 1, 2, 2);
    R.SetBrush(clNavy, bsSolid, nullptr);
    R.Ellipse(3, 1, 4, 2);
    R.SetFont("Arial", 12);
    R.PrintXY(1, 3, "GIF text");
  });
  TTempFolder folder;
  TLxRenderGIF gif;
  Render(gif, stream, folder.File("page.gif"));
  TLxRenderBMP bmp;
  Render(bmp, stream, folder.File("page.bmp"));
  EXPECT_EQ(ReadFileBytes(folder.File("page.gif")).substr(0, 6), "GIF89a");
  const picturetest::TRgbRaster decoded = picturetest::ReadWithImageMagick(folder.File("page.gif"));
  ASSERT_EQ(decoded.Width, 816);
  // A page of few colours keeps every pixel exactly.
  const auto page = LoadBitmap(folder.File("page.bmp"));
  int different = 0;
  for (int y = 0; y < 1056; y += 3)
    for (int x = 0; x < 816; x += 3) different += decoded.At(x, y) != page->Pixel(x, y);
  EXPECT_EQ(different, 0);

  TLxRenderGIF monochrome;
  monochrome.SetMonochrome(true);
  Render(monochrome, stream, folder.File("mono.gif"));
  // ImageMagick's %k format gives the number of distinct colours, and a monochrome GIF must report
  // exactly 2.
  EXPECT_EQ(officereaders::Run("identify -format '%k' " + Quoted(folder.File("mono.gif"))).Output, "2");
}

TEST(GraphicRender, MetafileRendersHoldThePageAsOneBitmap) {
  TMemoryStream stream;
  RecordSquares(stream, 2);
  for (bool enhanced : {true, false}) {
    TTempFolder folder;
    std::unique_ptr<TLxRender> render;
    if (enhanced)
      render = std::make_unique<TLxRenderEMF>();
    else
      render = std::make_unique<TLxRenderWMF>();
    const std::string name = enhanced ? "page.emf" : "page.wmf";
    Render(*render, stream, folder.File(name));
    ASSERT_EQ(render->OutputFiles()->Count(), 2);
    TMetafile metafile;
    // Strings(1) is the second page, whose square starts at 2 inches. So (216, 120) must be black,
    // and (120, 120), where page 1's square would be, must be white.
    metafile.LoadFromFile(render->OutputFiles()->Strings(1));
    EXPECT_EQ(metafile.Enhanced(), enhanced);
    EXPECT_EQ(metafile.Width(), 816);
    EXPECT_EQ(metafile.Height(), 1056);
    TBitmap played;
    played.Assign(&metafile);
    EXPECT_EQ(played.Pixel(2 * 96 + 24, 120), clBlack);
    EXPECT_EQ(played.Pixel(96 + 24, 120), clWhite);
  }
}

// The same page as PDF, rasterised at 96 dpi by poppler: rules and text at the same places
// within a pixel or two.
TEST(GraphicRender, APageMatchesThePdfRenderRasterisedByPdftoppm) {
  if (!Have("pdftoppm") || !Have("convert")) GTEST_SKIP() << "poppler-utils and ImageMagick are needed";
  TMemoryStream stream;
  RecordReport(stream, [](TReportFiler& R) {
    R.SetPen(clBlack, psSolid, 1, pmCopy);
    R.MoveTo(1, 1);
    R.LineTo(7.5, 1);
    R.MoveTo(1, 1);
    R.LineTo(1, 5);
    R.Rectangle(2, 2, 6, 4);
    R.SetFont("Arial", 12);
    R.PrintXY(2.5, 3, "Rules and text in place");
    R.SetFont("Times New Roman", 18);
    R.PrintXY(1.5, 6, "Second line of text");
  });
  TTempFolder folder;
  TLxRenderBMP bmp;
  Render(bmp, stream, folder.File("page.bmp"));
  TLxRenderPDF pdf;
  Render(pdf, stream, folder.File("page.pdf"));
  // pdftoppm writes poppler.png for the page at 96 dpi, the same scale as the BMP, so pixel
  // positions compare directly.
  ASSERT_EQ(officereaders::Run("pdftoppm -r 96 -png -singlefile " + Quoted(folder.File("page.pdf")) + " " +
                               Quoted(folder.File("poppler")))
                .ExitCode,
            0);
  const auto ours = LoadBitmap(folder.File("page.bmp"));
  const picturetest::TRgbRaster theirs = picturetest::ReadWithImageMagick(folder.File("poppler.png"));
  ASSERT_EQ(theirs.Width, 816);
  ASSERT_EQ(theirs.Height, 1056);
  const auto oursAt = [&](int X, int Y) { return ours->Pixel(X, Y); };
  const auto theirsAt = [&](int X, int Y) { return theirs.At(X, Y); };
  const TRect areas[] = {
      {80, 80, 800, 110},    // the rule at 1 inch
      {80, 100, 110, 500},   // the rule down the left
      {180, 180, 590, 390},  // the rectangle with its text
      {120, 540, 600, 590},  // the second line of text
  };
  // An area with ink in only one render gives an inverted box on the other side, and its sides
  // then fail the comparison.
  for (const TRect& area : areas) {
    const TRect a = InkBox(oursAt, area);
    const TRect b = InkBox(theirsAt, area);
    EXPECT_LE(std::abs(a.Left - b.Left), 2) << area.Left << "," << area.Top;
    EXPECT_LE(std::abs(a.Top - b.Top), 2) << area.Left << "," << area.Top;
    EXPECT_LE(std::abs(a.Right - b.Right), 2) << area.Left << "," << area.Top;
    EXPECT_LE(std::abs(a.Bottom - b.Bottom), 2) << area.Left << "," << area.Top;
  }
}
