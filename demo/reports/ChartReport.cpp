/*
 * Sets up the test chart with six coloured bars and prints it on the page as a stretched metafile.
 * The constructor fills Series1 and points TestChart at it, which is why the class cannot be
 * copied. The engine's events pass the engine as Sender, and EngineOf turns any other sender into
 * an EPagePress. DrawPicture and DrawMetafile draw the same chart at Zoom times its screen size.
 */
#include "reports/ChartReport.h"

#include "engine/VXBase.h"
#include "platform/Bitmap.h"
#include "platform/Metafile.h"
#include "platform/RasterCanvas.h"

namespace pagepress {

namespace {

constexpr int PaperLetter = 1;

TBaseReport& EngineOf(TObject* Sender) {
  auto* engine = dynamic_cast<TBaseReport*>(Sender);
  if (engine == nullptr) throw EPagePress("The chart report needs the running report engine.");
  return *engine;
}

}  // namespace

TChartReport::TChartReport() {
  TestChart.Title = "TChart Test";
  TestChart.View3D = true;
  TestChart.View.Elevation = 315;
  TestChart.View.Rotation = 360;
  // Rotation 360 gives no turn, since Project uses Radians(360 - 360). With Orthogonal off, the
  // default Perspective of 15 draws the far parts smaller.
  TestChart.View.Orthogonal = false;
  TestChart.BackWallFilled = false;
  Series1.Title = "Series Title";
  Series1.ColorEachPoint = true;
  Series1.Marks.Visible = true;
  Series1.Marks.ArrowVisible = true;
  Series1.Marks.ArrowLength = 8;
  Series1.Add(40, "Pencil", clRed);
  Series1.Add(60, "Paper", clBlue);
  Series1.Add(30, "Ribbon", clGreen);
  Series1.Add(45, "Crayon", clYellow);
  Series1.Add(64, "Glue", clWhite);
  Series1.Add(35, "Eraser", clPurple);
  TestChart.Series = &Series1;
}

void TChartReport::ReportSystem1BeforePrint(TObject* Sender) {
  EngineOf(Sender).SetPaperSize(PaperLetter, 0, 0);
}

std::unique_ptr<TBitmap> TChartReport::DrawPicture(double Zoom) const {
  // Sizes are truncated to whole pixels: at zoom 4 the 547 x 408 chart becomes 2188 x 1632.
  const int width = static_cast<int>(ChartWidth * Zoom);
  const int height = static_cast<int>(ChartHeight * Zoom);
  auto picture = std::make_unique<TBitmap>(width, height);
  TestChart.Draw(*picture->Canvas(), Rect(0, 0, width, height), Zoom);
  return picture;
}

std::unique_ptr<TMetafile> TChartReport::DrawMetafile(double Zoom) const {
  const int width = static_cast<int>(ChartWidth * Zoom);
  const int height = static_cast<int>(ChartHeight * Zoom);
  auto metafile = std::make_unique<TMetafile>();
  metafile->SetWidth(width);
  metafile->SetHeight(height);
  {
    // The recording reaches the metafile when the canvas goes.
    TMetafileCanvas canvas(metafile.get());
    TestChart.Draw(canvas, Rect(0, 0, width, height), Zoom);
  }
  return metafile;
}

void TChartReport::ReportSystem1Print(TObject* Sender) {
  TBaseReport& report = EngineOf(Sender);
  // The check also keeps PrintedHeight from dividing by a zero width.
  if (ChartWidth <= 0 || ChartHeight <= 0) return;  // a chart with no area draws nothing
  const std::unique_ptr<TMetafile> chart = DrawMetafile(MetafileZoom);
  // With the default size, PrintedHeight is 6.5 * 408 / 547, about 4.85 in, so the chart fills (1,
  // 1) to (7.5, about 5.85).
  report.StretchDraw(report.CreateRect(1, 1, 1 + PrintedWidth(), 1 + PrintedHeight()), chart.get());
}

}  // namespace pagepress
