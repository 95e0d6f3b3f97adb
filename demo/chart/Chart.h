#pragma once
// TChart: a bar chart that draws itself on any canvas: a title, a three-dimensional box with
// a floor, a left wall and a back wall with grid lines, one bar series with value marks, the
// value axis on the left, the bars' labels below and a legend on the right.
#include <string>

#include "chart/BarSeries.h"
#include "chart/ChartView3D.h"
#include "platform/Color.h"
#include "platform/Types.h"

namespace pagepress {

class TCanvas;

class TChart {
public:
  std::string Title;
  TColor TitleColor = clBlue;
  // Three-dimensional view; a flat chart otherwise.
  bool View3D = true;
  TChartView3D View;
  // The box's depth as a percentage of its width.
  int Chart3DPercent = 15;
  // The back wall is filled with BackWallColor, or only outlined.
  bool BackWallFilled = true;
  TColor BackWallColor = 0xE0E0E0;
  TColor BackColor = clWhite;
  bool LegendVisible = true;
  // The series drawn (not owned); nullptr draws the empty box.
  TBarSeries* Series = nullptr;

  // The whole chart inside Rect. Zoom scales fonts, margins and arrows: 1 draws them at the
  // chart's own size, 2 for a canvas with twice the pixels, and so on.
  void Draw(TCanvas& Canvas, const TRect& Rect, double Zoom = 1) const;
  // The top of the value axis and the step between its grid lines for the series' values.
  static void AxisRange(double MaxValue, double& Top, double& Step);
};

}  // namespace pagepress
