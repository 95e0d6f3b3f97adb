#include "chart/ChartView3D.h"

#include <algorithm>
#include <cmath>

namespace pagepress {

namespace {

double Radians(double Degrees) {
  return Degrees * M_PI / 180.0;
}

}  // namespace

void TChartView3D::SetBox(double Width, double Height, double Depth) {
  FWidth = Width;
  FHeight = Height;
  FDepth = Depth;
}

TPoint2D TChartView3D::Project(double X, double Y, double Z) const {
  // Around the box's centre.
  const double x = X - FWidth / 2;
  const double y = Y - FHeight / 2;
  const double z = Z - FDepth / 2;
  // Turned about the vertical axis...
  const double turn = Radians(Rotation - 360);
  const double x1 = x * std::cos(turn) + z * std::sin(turn);
  const double z1 = -x * std::sin(turn) + z * std::cos(turn);
  // ...then tilted: looking down on the box, what lies further back appears higher.
  const double tilt = Radians(360 - Elevation);
  const double y2 = y * std::cos(tilt) + z1 * std::sin(tilt);
  const double z2 = -y * std::sin(tilt) + z1 * std::cos(tilt);
  double scale = 1;
  if (!Orthogonal && Perspective > 0) {
    // The viewer stands further away the weaker the perspective.
    const double distance = std::max({FWidth, FHeight, FDepth}) * 100.0 / std::clamp(Perspective, 1, 100);
    scale = distance / (distance + z2);
  }
  return TPoint2D{x1 * scale, -y2 * scale};
}

}  // namespace pagepress
