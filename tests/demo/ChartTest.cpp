// The chart of the chart window: its value axis, its view of the three-dimensional box, the
// picture it draws and where the chart report puts it on the page.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "DemoTestSupport.h"
#include "ReportCatalogue.h"
#include "platform/Bitmap.h"
#include "platform/RasterCanvas.h"
#include "reports/ChartReport.h"
#include "stream/VXStreamFormat.h"

using namespace pagepress;

namespace {

TEST(ChartTest, AxisEndsOnARoundStepAboveTheTallestBar) {
  struct TCase {
    double Max, Top, Step;
  };
  for (const TCase& c : {TCase{64, 70, 10}, TCase{60, 70, 10}, TCase{9, 10, 1}, TCase{1000, 1100, 100},
                         TCase{0, 1, 0.25}, TCase{150, 160, 20}}) {
    double top = 0, step = 0;
    TChart::AxisRange(c.Max, top, step);
    EXPECT_DOUBLE_EQ(top, c.Top) << c.Max;
    EXPECT_DOUBLE_EQ(step, c.Step) << c.Max;
  }
}

TEST(ChartTest, AStraightOnViewIgnoresDepth) {
  TChartView3D view;
  view.Elevation = 360;
  view.Rotation = 360;
  view.Orthogonal = true;
  view.SetBox(600, 400, 90);
  const TPoint2D front = view.Project(100, 50, 0);
  const TPoint2D back = view.Project(100, 50, 90);
  EXPECT_NEAR(front.X, -200, 1e-9);
  EXPECT_NEAR(front.Y, 150, 1e-9);
  EXPECT_NEAR(back.X, front.X, 1e-9);
  EXPECT_NEAR(back.Y, front.Y, 1e-9);
}

TEST(ChartTest, LookingDownInPerspectiveRaisesAndNarrowsTheBack) {
  TChartView3D view;
  view.Elevation = 315;
  view.Rotation = 360;
  view.Orthogonal = false;
  view.SetBox(600, 400, 90);
  const TPoint2D frontLeft = view.Project(0, 0, 0), frontRight = view.Project(600, 0, 0);
  const TPoint2D backLeft = view.Project(0, 0, 90), backRight = view.Project(600, 0, 90);
  EXPECT_LT(backLeft.Y, frontLeft.Y) << "the floor's back edge lies higher on the screen";
  EXPECT_LT(backRight.X - backLeft.X, frontRight.X - frontLeft.X) << "what lies further away is smaller";
  // A bar's top lies above its foot, and less than its full height above it (the tilt).
  const TPoint2D top = view.Project(300, 400, 0);
  const TPoint2D foot = view.Project(300, 0, 0);
  EXPECT_LT(top.Y, foot.Y);
  EXPECT_LT(foot.Y - top.Y, 400);
}

// Pixels of each exact colour in the picture.
std::map<TColor, int> ColourCounts(TBitmap& Picture) {
  std::map<TColor, int> counts;
  for (int y = 0; y < Picture.Height(); ++y)
    for (int x = 0; x < Picture.Width(); ++x) ++counts[Picture.Pixel(x, y)];
  return counts;
}

TEST(ChartTest, TallerValuesGiveTallerBarsInTheirOwnColours) {
  TChartReport report;
  const std::unique_ptr<TBitmap> picture = report.DrawPicture(1);
  ASSERT_EQ(picture->Width(), 547);
  ASSERT_EQ(picture->Height(), 408);
  std::map<TColor, int> counts = ColourCounts(*picture);
  // The front faces carry the bars' own colours: Paper 60 (blue) > Crayon 45 (yellow) > Pencil
  // 40 (red) > Eraser 35 (purple) > Ribbon 30 (green).
  EXPECT_GT(counts[clBlue], counts[clYellow]);
  EXPECT_GT(counts[clYellow], counts[clRed]);
  EXPECT_GT(counts[clRed], counts[clPurple]);
  EXPECT_GT(counts[clPurple], counts[clGreen]);
  EXPECT_GT(counts[clGreen], 1000) << "a bar is a solid face, not an outline";
  // Paper's face against Pencil's: 60 to 40, within what the perspective changes.
  EXPECT_NEAR(static_cast<double>(counts[clBlue]) / counts[clRed], 1.5, 0.15);
}

TEST(ChartTest, WithoutSeriesTheBoxIsStillDrawn) {
  TChartReport report;
  report.TestChart.Series = nullptr;
  const std::unique_ptr<TBitmap> picture = report.DrawPicture(1);
  std::map<TColor, int> counts = ColourCounts(*picture);
  EXPECT_EQ(counts[clRed], 0);
  EXPECT_GT(counts[clWhite], 0);
  EXPECT_LT(counts[clWhite], picture->Width() * picture->Height()) << "the walls and the title are drawn";
}

// The rectangle (inches) of the chart's picture on the only page.
std::vector<float> PictureRect(TdmMain& Data) {
  TRecordedEntry recorded(ceChart, Data);
  EXPECT_EQ(recorded.PageCount(), 1);
  return FirstStretchDraw(recorded.Stream).Singles;
}

TEST(ChartTest, PrintsSixAndAHalfInchesWideWithTheChartsAspect) {
  TdmMain data;
  const std::vector<float> rect = PictureRect(data);
  ASSERT_EQ(rect.size(), 4u) << "the chart is drawn as one stretched picture";
  const double tolerance = 0.01;  // a device pixel at 300 dots per inch and the float
  EXPECT_NEAR(rect[0], 1.0, tolerance);
  EXPECT_NEAR(rect[1], 1.0, tolerance);
  EXPECT_NEAR(rect[2] - rect[0], 6.5, tolerance);
  EXPECT_NEAR(rect[3] - rect[1], 6.5 * 408 / 547, tolerance);
  EXPECT_NEAR(rect[3] - rect[1], 4.85, 0.01);
}

TEST(ChartTest, ReachesThePageAsAMetafileOfTheWholeChart) {
  TdmMain data;
  TRecordedEntry recorded(ceChart, data);
  const TStreamRecord record = FirstStretchDraw(recorded.Stream);
  ASSERT_TRUE(record.HasGraphic);
  EXPECT_EQ(record.Graphic.Kind, gkMetafile);
  const std::unique_ptr<TGraphic> chart = CreateStreamGraphic(record.Graphic);
  ASSERT_NE(chart, nullptr);
  // The whole chart at four times its screen size.
  EXPECT_EQ(chart->Width(), 4 * 547);
  EXPECT_EQ(chart->Height(), 4 * 408);
  // The metafile draws the chart: played onto a picture it shows the bars' colours.
  TBitmap picture(547, 408);
  chart->Draw(picture.Canvas(), Rect(0, 0, 547, 408));
  std::map<TColor, int> counts = ColourCounts(picture);
  EXPECT_GT(counts[clBlue], 1000);
  EXPECT_GT(counts[clRed], 1000);
}

}  // namespace
