#pragma once
// TfrmTChartTest ("TChart Test"): the demonstration's chart window. It shows a
// three-dimensional bar chart of six office supplies and prints it through its own report
// system, 6.5 in wide at 1 in from the page's top left corner, with the chart's aspect on the
// screen. Part of the demonstration's windows.
#include <QDialog>
#include <string>

#include "platform/Object.h"
#include "reports/ChartReport.h"
#include "reportsystem/VXSystem.h"

class QPushButton;

namespace pagepress {

class TChartWidget;

class TfrmTChartTest : public QDialog, public TObject {
  // The chart, its series and the printing routine the catalogue shares (made first: the
  // components below refer to it).
  TChartReport FChart;

public:
  explicit TfrmTChartTest(QWidget* Owner = nullptr);
  ~TfrmTChartTest() override;
  std::string ClassName() const override { return "TfrmTChartTest"; }

  // ===== Components =====
  // The chart, filling the window above the bottom panel.
  TChartWidget* TestChart = nullptr;
  TBarSeries& Series1;
  QPushButton* PrintBtn = nullptr;
  TReportSystem ReportSystem1;

  // ===== Handlers =====
  void PrintBtnClick();
  void ReportSystem1BeforePrint(TObject* Sender);
  // The chart over its whole area into a metafile, stretched to 6.5 in wide on the page.
  void ReportSystem1Print(TObject* Sender);
};

}  // namespace pagepress
