#pragma once
// "Chart": the bar chart of the chart window ("TChart Test") and the report that prints it,
// 6.5 in wide with the chart's own aspect, 1 in from the page's top left corner.
//
// The report records the chart over its whole area into a metafile and stretches the
// metafile onto the page: the page keeps the chart's lines and text as drawing records. The
// chart is recorded at four times its screen size: renders that turn a picture into pixels
// at its own size first (PDF, HTML, RTF, the picture formats) then have the detail of a
// printed page. The chart window and the catalogue print through this one routine.
#include <memory>

#include "chart/BarSeries.h"
#include "chart/Chart.h"
#include "platform/Types.h"

namespace pagepress {

class TBaseReport;
class TBitmap;
class TMetafile;
class TObject;

class TChartReport {
public:
  TChartReport();
  // Its handlers refer to it: it stays where it was made.
  TChartReport(const TChartReport&) = delete;
  TChartReport& operator=(const TChartReport&) = delete;

  TChart TestChart;
  TBarSeries Series1;
  // The chart's area on the screen, in pixels.
  int ChartWidth = 547;
  int ChartHeight = 408;

  // The report system's events (Sender is the running engine).
  void ReportSystem1BeforePrint(TObject* Sender);
  void ReportSystem1Print(TObject* Sender);

  // Where the chart goes on the page, in inches: from (1, 1), 6.5 in wide.
  double PrintedWidth() const { return 6.5; }
  double PrintedHeight() const { return 6.5 * ChartHeight / ChartWidth; }

  // The chart drawn on a picture Zoom times its screen size (what a window shows).
  std::unique_ptr<TBitmap> DrawPicture(double Zoom) const;
  // The chart recorded over its whole area, Zoom times its screen size.
  std::unique_ptr<TMetafile> DrawMetafile(double Zoom) const;
  // The size at which the report records the chart.
  static constexpr double MetafileZoom = 4;

  template <class TSystem>
  void InstallHandlers(TSystem& System) {
    System.OnBeforePrint = [this](TObject* Sender) { ReportSystem1BeforePrint(Sender); };
    System.OnPrint = [this](TObject* Sender) { ReportSystem1Print(Sender); };
  }
};

}  // namespace pagepress
