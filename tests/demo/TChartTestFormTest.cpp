// The chart window: its chart area, and the chart it prints 6.5 in wide with the aspect it
// has on the screen, as a metafile that every render draws (checked in a PDF with poppler and
// ImageMagick).
#include <gtest/gtest.h>

#include <QLayout>
#include <QPushButton>
#include <QtTest/QTest>

#include "DemoTestSupport.h"
#include "TChartTestForm.h"
#include "chart/ChartWidget.h"
#include "writers/LxRender_PDF.h"
#include "writers/OfficeReaders.h"

using namespace pagepress;

namespace {

class TChartTestFormTest : public ::testing::Test {
protected:
  // Print writes a snapshot file instead of asking the user; no status window.
  void PrintToSnapshot(TfrmTChartTest& Window) {
    Window.ReportSystem1.OverrideSetup = [this](TReportSystem* S, TOverrideMode Mode, TObject*&) {
      if (Mode != omShow) return;
      S->SetReportDest(rdFile);
      S->SetPrinterFile(false);
      S->SetOutputFileName(FFolder.File("chart.vsn"));
    };
    Window.ReportSystem1.OverrideStatus = [](TReportSystem*, TOverrideMode, TObject*&) {};
  }
  void LoadSnapshot(TMemoryStream& Stream) { Stream.LoadFromFile(FFolder.File("chart.vsn")); }

  TTempFolder FFolder;
};

TEST_F(TChartTestFormTest, ShowsTheChartAboveThePrintButton) {
  TfrmTChartTest window;
  EXPECT_EQ(window.windowTitle(), "TChart Test");
  EXPECT_EQ(window.size(), QSize(547, 449));
  EXPECT_EQ(window.TestChart->geometry(), QRect(0, 0, 547, 408));
  EXPECT_EQ(window.PrintBtn->text(), "&Print");
  EXPECT_GE(window.PrintBtn->mapTo(&window, QPoint(0, 0)).y(), 408);
  ASSERT_EQ(window.Series1.Count(), 6);
  EXPECT_EQ(window.Series1.Point(0).Label, "Pencil");
  EXPECT_EQ(window.Series1.Point(5).Label, "Eraser");
}

TEST_F(TChartTestFormTest, PrintsTheChartSixAndAHalfInchesWideWithItsScreenAspect) {
  TfrmTChartTest window;
  PrintToSnapshot(window);
  QTest::mouseClick(window.PrintBtn, Qt::LeftButton);
  TMemoryStream stream;
  LoadSnapshot(stream);
  const TStreamRecord record = FirstStretchDraw(stream);
  ASSERT_EQ(record.Singles.size(), 4u) << "the chart is one stretched picture";
  EXPECT_EQ(record.Graphic.Kind, gkMetafile);
  const double tolerance = 0.01;  // a device pixel and the float
  EXPECT_NEAR(record.Singles[0], 1.0, tolerance);
  EXPECT_NEAR(record.Singles[1], 1.0, tolerance);
  EXPECT_NEAR(record.Singles[2], 7.5, tolerance);
  EXPECT_NEAR(record.Singles[3] - record.Singles[1], 4.85, tolerance);
}

TEST_F(TChartTestFormTest, AWindowOfAnotherShapePrintsTheChartWithThatShape) {
  TfrmTChartTest window;
  window.setFixedSize(547, 300);
  window.layout()->activate();
  PrintToSnapshot(window);
  QTest::mouseClick(window.PrintBtn, Qt::LeftButton);
  TMemoryStream stream;
  LoadSnapshot(stream);
  const std::vector<float> rect = FirstStretchDraw(stream).Singles;
  ASSERT_EQ(rect.size(), 4u);
  EXPECT_NEAR(rect[2] - rect[0], 6.5, 0.01);
  EXPECT_NEAR(rect[3] - rect[1], 6.5 * window.TestChart->height() / 547, 0.01);
}

// The fraction of pixels that are not white in a region of a page image, through ImageMagick.
double InkedFraction(const std::string& Image, int X, int Y, int Width, int Height) {
  const officereaders::TRun run =
      officereaders::Run("convert " + officereaders::Quoted(Image) + " -crop " + std::to_string(Width) + "x" +
                         std::to_string(Height) + "+" + std::to_string(X) + "+" + std::to_string(Y) +
                         " +repage -colorspace gray -threshold 97% -format '%[fx:1-mean]' info:");
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  return std::atof(run.Output.c_str());
}

TEST_F(TChartTestFormTest, ThePdfShowsTheChartInsideItsRectangleOnly) {
  for (const char* tool : {"pdftoppm", "convert"})
    if (!officereaders::Have(tool)) GTEST_SKIP() << tool << " is not installed (./test installs it)";
  TfrmTChartTest window;
  PrintToSnapshot(window);
  QTest::mouseClick(window.PrintBtn, Qt::LeftButton);
  TMemoryStream stream;
  LoadSnapshot(stream);
  TScriptedDialogService dialogs;
  TLxRenderPDF render;
  render.SetShowSetupDialog(false);
  render.SetShowProgress(false);
  stream.SetPosition(0);
  render.PrintRender(&stream, FFolder.File("chart.pdf"));
  ASSERT_EQ(dialogs.Count(dkShowError), 0) << dialogs.Last().Text;
  const officereaders::TRun raster = officereaders::Run("pdftoppm -r 50 -singlefile -png " +
                                                        officereaders::Quoted(FFolder.File("chart.pdf")) +
                                                        " " + officereaders::Quoted(FFolder.File("page")));
  ASSERT_EQ(raster.ExitCode, 0) << raster.Output;
  const std::string page = FFolder.File("page.png");
  // At 50 pixels an inch the chart spans (50, 50) to (375, 292).
  EXPECT_GT(InkedFraction(page, 50, 50, 325, 242), 0.15) << "the chart's bars, walls and labels";
  // Each quarter of the rectangle has something drawn: the picture is not squeezed into a corner.
  for (int qx = 0; qx < 2; ++qx)
    for (int qy = 0; qy < 2; ++qy)
      EXPECT_GT(InkedFraction(page, 50 + qx * 162, 50 + qy * 121, 162, 121), 0.02) << qx << "," << qy;
  // Nothing below the chart or left of it.
  EXPECT_LT(InkedFraction(page, 0, 300, 425, 250), 0.001);
  EXPECT_LT(InkedFraction(page, 0, 0, 45, 550), 0.001);
}

}  // namespace
