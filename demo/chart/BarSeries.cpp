/*
 * Bars keep the order of the Add calls; MaxValue starts from 0, so an empty or all-negative series
 * gives 0.
 */
#include "chart/BarSeries.h"

#include <algorithm>

namespace pagepress {

void TBarSeries::Add(double Value, const std::string& Label, TColor Color) {
  FPoints.push_back(TBarPoint{Value, Label, Color});
}

double TBarSeries::MaxValue() const {
  double result = 0;
  for (const TBarPoint& point : FPoints) result = std::max(result, point.Value);
  return result;
}

}  // namespace pagepress
