#pragma once
// TBarSeries: the values a bar chart shows, one bar per value, each with its label and its
// own colour, and the marks (value boxes with arrows) drawn above the bars.
#include <string>
#include <vector>

#include "platform/Color.h"

namespace pagepress {

struct TBarPoint {
  double Value;
  std::string Label;
  TColor Color;
};

struct TSeriesMarks {
  bool Visible = true;
  // A line from the bar's top to its mark box.
  bool ArrowVisible = true;
  // The arrow's length in pixels of the chart's own size.
  int ArrowLength = 8;
};

class TBarSeries {
public:
  // The series' name (the legend lists the bars' labels, since every bar has its colour).
  std::string Title;
  // Every bar in its own colour; otherwise all in SeriesColor.
  bool ColorEachPoint = true;
  TColor SeriesColor = clRed;
  TSeriesMarks Marks;
  // The share of a bar's slot the bar fills, in percent.
  int BarWidthPercent = 70;

  void Add(double Value, const std::string& Label, TColor Color);
  void Clear() { FPoints.clear(); }
  int Count() const { return static_cast<int>(FPoints.size()); }
  const TBarPoint& Point(int Index) const { return FPoints.at(static_cast<size_t>(Index)); }
  TColor BarColor(int Index) const { return ColorEachPoint ? Point(Index).Color : SeriesColor; }
  // The largest value, 0 for an empty series or one with no positive value.
  double MaxValue() const;

private:
  std::vector<TBarPoint> FPoints;
};

}  // namespace pagepress
