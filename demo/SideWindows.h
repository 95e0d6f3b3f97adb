#pragma once
// The demonstration's side windows that the main window opens from its catalogue: the chart
// window (entry "Chart") and the ad hoc table report window (entry "Database Reports"). Each
// is shown modally over Owner and freed when it closes.
class QWidget;

namespace pagepress {

void ShowChartWindow(QWidget* Owner);
void ShowAdHocWindow(QWidget* Owner);

}  // namespace pagepress
