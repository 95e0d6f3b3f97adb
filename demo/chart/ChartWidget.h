#pragma once
// TChartWidget: a TChart shown in a window. The chart is drawn over the widget's whole area
// each time it is painted, with the same drawing the printed chart uses, so the screen shows
// what Print puts on paper. Part of the demonstration's windows.
#include <QWidget>

namespace pagepress {

class TChart;

class TChartWidget : public QWidget {
public:
  // Chart is not owned and must outlive the widget.
  explicit TChartWidget(TChart* Chart, QWidget* Parent = nullptr);

  TChart* Chart() const { return FChart; }

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  TChart* FChart;
};

}  // namespace pagepress
