#pragma once
// TChartView3D: how a chart's three-dimensional box is seen. The box spans x (across), y (up)
// and z (into the page, 0 at the front); the view turns it about the vertical axis
// (Rotation), tilts it towards the viewer (Elevation: 360 is straight on, 315 looks down on
// it at 45 degrees) and, unless it is orthogonal, draws what lies further away smaller.
// Project gives a point's place on a plane before it is fitted to the screen.
namespace pagepress {

struct TPoint2D {
  double X;
  double Y;
};

class TChartView3D {
public:
  int Elevation = 345;
  int Rotation = 345;
  // The strength of the perspective in percent (0 to 100).
  int Perspective = 15;
  bool Orthogonal = true;

  // The box the chart's scene occupies.
  void SetBox(double Width, double Height, double Depth);
  // The point on the projection plane (x right, y down), before fitting.
  TPoint2D Project(double X, double Y, double Z) const;

private:
  double FWidth = 1;
  double FHeight = 1;
  double FDepth = 0;
};

}  // namespace pagepress
