#pragma once
// The main window's two side windows of the catalogue: "Chart" shows the chart window and
// "Database Reports" the ad hoc table report window. Each is shown modally and freed when it
// closes.
class QWidget;

namespace pagepress {

void ShowChartWindow(QWidget* Owner);
void ShowAdHocWindow(QWidget* Owner);

}  // namespace pagepress
