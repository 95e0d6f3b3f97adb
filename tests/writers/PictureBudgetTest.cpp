// The picture budget of the writers: no picture is drawn at more than the budget's raster,
// and a writer shows a smaller raster at the picture's full size (the HTML page and the RTF
// document by the size they give it, the picture renders by stretching it over its place).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Canvas.h"
#include "platform/JPEGImage.h"
#include "platform/RasterCanvas.h"
#include "platform/ScriptedDialogService.h"
#include "render/LxPictureBudget.h"
#include "render/RenderTestSupport.h"
#include "support/TestNames.h"
#include "writers/LxRender_BMP.h"
#include "writers/LxRender_HTML.h"
#include "writers/LxRender_RTF.h"

using namespace pagepress;

namespace {

struct TRasterCase {
  const char* Name;
  double Width;
  double Height;
  TSize Raster;
};

class PictureRasterTest : public ::testing::TestWithParam<TRasterCase> {};

TEST_P(PictureRasterTest, StaysWithinTheBudgetAndKeepsTheProportions) {
  const TRasterCase& c = GetParam();
  const TSize raster = PictureRaster(c.Width, c.Height);
  EXPECT_EQ(raster, c.Raster) << raster.cx << " x " << raster.cy;
  EXPECT_LE(static_cast<double>(raster.cx) * raster.cy, LxMaxPicturePixels);
  EXPECT_LE(raster.cx, LxMaxPictureSide);
  EXPECT_LE(raster.cy, LxMaxPictureSide);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureRasterTest,
                         ::testing::Values(TRasterCase{"Small", 640, 480, {640, 480}},
                                           TRasterCase{"AtTheBudget", 4096, 4096, {4096, 4096}},
                                           TRasterCase{"HundredInchesSquare", 9600, 9600, {4096, 4096}},
                                           TRasterCase{"WideAndLow", 38400, 96, {16384, 40}},
                                           TRasterCase{"ThinLine", 160000, 1, {16384, 1}},
                                           TRasterCase{"Tall", 2000, 20000, {1295, 12952}}),
                         testnames::TNamedCase());

std::unique_ptr<TBitmap> Solid(int Width, int Height, TColor Color) {
  auto bitmap = std::make_unique<TBitmap>(Width, Height);
  bitmap->Canvas()->Brush()->SetColor(Color);
  bitmap->Canvas()->FillRect(TRect{0, 0, Width, Height});
  return bitmap;
}

// One page with a green bitmap stretched from (Left, Left) over Inches squared, then text.
// Its bottom-left pixel, the colour the picture renders draw transparent, is white.
void RecordStretched(TMemoryStream& Stream, double Left, double Inches) {
  const auto bitmap = Solid(8, 8, clGreen);
  bitmap->Canvas()->SetPixel(0, 7, clWhite);
  RecordReport(Stream, [&](TReportFiler& R) {
    R.PrintBitmapRect(Left, Left, Left + Inches, Left + Inches, bitmap.get());
    R.PrintXY(1, 1, "Text after the picture");
  });
}

void Render(TLxRender& Render, TMemoryStream& Stream, const std::string& FileName) {
  Render.SetShowSetupDialog(false);
  Render.SetShowProgress(false);
  Stream.SetPosition(0);
  Render.PrintRender(&Stream, FileName);
}

TEST(PictureBudgetTest, HtmlShowsTheBudgetedImageFileAtThePicturesSize) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordStretched(stream, 0, 100);
  TScriptedDialogService dialogs;
  TLxRenderHTML render;
  Render(render, stream, folder.File("r.html"));
  EXPECT_EQ(dialogs.Count(dkShowError), 0);
  const std::string html = ReadFileBytes(folder.File("r.html"));
  // 100 inches at 96 pixels an inch.
  EXPECT_NE(html.find(" Width=9600 Height=9600>"), std::string::npos) << html;
  std::smatch source;
  ASSERT_TRUE(std::regex_search(html, source, std::regex("IMG SRC=\"([^\"]+)\"")));
  TJPEGImage image;
  image.LoadFromFile(folder.File(source[1]));
  EXPECT_EQ(image.Width(), 4096);
  EXPECT_EQ(image.Height(), 4096);
}

// A picture and a shape 100 inches square both reach the RTF document as the budgeted raster
// (its size in hundredths of a millimetre) shown at their full size in twips.
struct TRtfBudgetCase {
  const char* Name;
  std::function<void(TMemoryStream&)> Record;
};

class RtfPictureBudgetTest : public ::testing::TestWithParam<TRtfBudgetCase> {};

TEST_P(RtfPictureBudgetTest, EmbedsTheBudgetedRasterAtItsFullSize) {
  TTempFolder folder;
  TMemoryStream stream;
  GetParam().Record(stream);
  TScriptedDialogService dialogs;
  TLxRenderRTF render;
  Render(render, stream, folder.File("r.rtf"));
  EXPECT_EQ(dialogs.Count(dkShowError), 0);
  const std::string rtf = ReadFileBytes(folder.File("r.rtf"));
  EXPECT_NE(rtf.find("\\picw108416\\pich108416\\picwgoal144000\\pichgoal144000"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfPictureBudgetTest,
    ::testing::Values(TRtfBudgetCase{"Picture", [](TMemoryStream& S) { RecordStretched(S, 0, 100); }},
                      TRtfBudgetCase{"Shape",
                                     [](TMemoryStream& S) {
                                       RecordReport(
                                           S, [](TReportFiler& R) { R.Pie(-50, -50, 50, 50, 50, 0, 0, 50); });
                                     }}),
    testnames::TNamedCase());

TEST(PictureBudgetTest, APictureRenderStretchesTheBudgetedRasterOverThePage) {
  TTempFolder folder;
  TMemoryStream stream;
  // 300 inches square at 96 pixels an inch would be 829 million pixels.
  RecordStretched(stream, -100, 300);
  TScriptedDialogService dialogs;
  TLxRenderBMP render;
  Render(render, stream, folder.File("r.bmp"));
  EXPECT_EQ(dialogs.Count(dkShowError), 0);
  TBitmap page;
  page.LoadFromFile(folder.File("r.bmp"));
  ASSERT_EQ(page.Width(), 816);
  for (const TPoint& point : {TPoint{0, 0}, TPoint{400, 800}, TPoint{815, 1055}})
    EXPECT_EQ(page.Pixel(point.X, point.Y), clGreen) << point.X << ", " << point.Y;
}

}  // namespace
