/*
 * Paints a bar chart onto any canvas at a given zoom. TChart::Draw makes a short-lived
 * TChartPainter, which frames the area, draws the title and legend, and fits a fixed logical box
 * (600 wide, 400 high, with a depth taken from Chart3DPercent) into the space left over, using the
 * chart's 3-D view projection. From then on, every point is given in box coordinates (x across, y
 * up from the value 0, z into the depth) and mapped to canvas pixels by At. AxisRange picks a
 * round axis top and step for the tallest value.
 */
#include "chart/Chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Canvas.h"
#include "platform/FloatFormat.h"

namespace pagepress {

namespace {

// Sizes are in pixels at zoom 1; Px scales each one by the zoom, so a print at a higher zoom keeps
// the screen's proportions.
constexpr int TitleFont = 13;  // pixels at zoom 1
constexpr int LabelFont = 11;
constexpr int Gap = 8;
constexpr TColor GridColor = 0xA0A0A0;
constexpr TColor WallColor = 0xE8E8E8;
constexpr TColor MarkColor = 0xE1FFFF;  // the pale yellow of tool tips

// Multiplies each channel by Factor and clamps it to 0..255, truncating; e.g. a channel of 200 at
// 0.6 gives 120.
TColor Shaded(TColor Color, double Factor) {
  const TColor rgb = ColorToRGB(Color);
  auto part = [Factor](int Value) { return static_cast<uint8_t>(std::clamp(Value * Factor, 0.0, 255.0)); };
  return RGB(part(GetRValue(rgb)), part(GetGValue(rgb)), part(GetBValue(rgb)));
}

// Draws one chart: the layout of its parts on the canvas and the fitting of the projected
// box into the plot area.
class TChartPainter {
public:
  TChartPainter(const TChart& Chart, TCanvas& Canvas, const TRect& Rect, double Zoom)
      : FChart(Chart), FCanvas(Canvas), FRect(Rect), FZoom(Zoom) {}

  // The order matters: the title and legend decide the plot area, LayOutPlot must run before
  // anything that calls At or ValueY, the walls come before the bars so that the bars cover them,
  // and the marks come last so they sit on top.
  void Paint() {
    FCanvas.Brush()->SetStyle(bsSolid);
    FCanvas.Brush()->SetColor(FChart.BackColor);
    FCanvas.Pen()->SetColor(GridColor);
    FCanvas.Pen()->SetWidth(1);
    FCanvas.Rectangle(FRect);
    FCanvas.SetBkMode(TRANSPARENT);
    const int plotTop = PaintTitle();
    // With no legend, the plot stops one gap inside the right edge.
    const int plotRight = FChart.LegendVisible ? PaintLegend() : FRect.Right - Px(Gap);
    LayOutPlot(Rect(FRect.Left, plotTop, plotRight, FRect.Bottom));
    PaintWalls();
    PaintBars();
    PaintAxisLabels();
    PaintMarks();
  }

private:
  // Rounds to the nearest pixel; e.g. Gap 8 at zoom 2.5 gives 20.
  int Px(double Logical) const { return static_cast<int>(std::lround(Logical * FZoom)); }

  void UseFont(int Size, TColor Color, bool Bold = false) {
    FCanvas.Font()->SetName("Arial");
    // The height is kept at 1 pixel or more, so a very small zoom still gives a usable font.
    FCanvas.Font()->SetHeight(-std::max(1, Px(Size)));
    FCanvas.Font()->SetStyle(Bold ? TFontStyles{fsBold} : TFontStyles{});
    FCanvas.Font()->SetColor(Color);
    FCanvas.SetBkMode(TRANSPARENT);
  }

  void Pen(TColor Color, int Width = 1) {
    FCanvas.Pen()->SetStyle(psSolid);
    FCanvas.Pen()->SetColor(Color);
    FCanvas.Pen()->SetWidth(std::max(1, Px(Width)));
  }

  void Fill(TColor Color) {
    FCanvas.Brush()->SetStyle(bsSolid);
    FCanvas.Brush()->SetColor(Color);
  }

  // The bottom of the title.
  int PaintTitle() {
    // The title starts one gap below the top. With no title, the plot starts there instead.
    int bottom = FRect.Top + Px(Gap);
    if (FChart.Title.empty()) return bottom;
    UseFont(TitleFont, FChart.TitleColor, true);
    const TSize size = FCanvas.TextExtent(FChart.Title);
    FCanvas.TextOut(FRect.Left + (FRect.Width() - size.cx) / 2, bottom, FChart.Title);
    return bottom + size.cy;
  }

  // The legend: a framed list of the bars' colours and labels at the right; returns its left.
  int PaintLegend() {
    const TBarSeries* series = FChart.Series;
    // An empty legend gives the same right edge as a hidden one.
    if (series == nullptr || series->Count() == 0) return FRect.Right - Px(Gap);
    UseFont(LabelFont, clBlack);
    int textWidth = 0;
    for (int i = 0; i < series->Count(); ++i)
      textWidth = std::max(textWidth, FCanvas.TextWidth(series->Point(i).Label));
    // Each row is the height of "Wg" plus 3, and its swatch is 5 less; e.g. a text height of 13 at
    // zoom 1 gives rows of 16 with swatches of 11.
    const int line = FCanvas.TextHeight("Wg") + Px(3);
    const int swatch = line - Px(5);
    const int width = Px(Gap) + swatch + Px(6) + textWidth + Px(Gap);
    const int height = line * series->Count() + Px(Gap);
    const int right = FRect.Right - Px(Gap);
    const int left = right - width;
    // Centred vertically in the whole chart area, not only in the plot.
    const int top = (FRect.Top + FRect.Bottom - height) / 2;
    Fill(clWhite);
    Pen(clBlack);
    FCanvas.Rectangle(left, top, right, top + height);
    for (int i = 0; i < series->Count(); ++i) {
      const int y = top + Px(Gap) / 2 + i * line;
      Fill(series->BarColor(i));
      FCanvas.Rectangle(left + Px(Gap), y + Px(2), left + Px(Gap) + swatch, y + Px(2) + swatch);
      FCanvas.SetBkMode(TRANSPARENT);  // the swatch's brush made the background opaque
      FCanvas.TextOut(left + Px(Gap) + swatch + Px(6), y + Px(1), series->Point(i).Label);
    }
    // The plot ends one gap left of the legend.
    return left - Px(Gap);
  }

  // Fits the projected box into Area, leaving room for the axis labels and the marks.
  void LayOutPlot(const TRect& Area) {
    const TBarSeries* series = FChart.Series;
    // Must come first: the width of the top value's label sets the plot's left margin.
    TChart::AxisRange(series != nullptr ? series->MaxValue() : 0, FAxisTop, FAxisStep);
    UseFont(LabelFont, clBlack);
    const int labelWidth = FCanvas.TextWidth(FormatValue(FAxisTop)) + Px(10);
    FLabelHeight = FCanvas.TextHeight("0");
    // The top leaves two label heights plus Gap+4 for the marks above the bars; the bottom leaves
    // Gap, one label height and 6 for the bars' labels.
    const TRect plot = Rect(Area.Left + Px(Gap) + labelWidth, Area.Top + FLabelHeight * 2 + Px(Gap + 4),
                            Area.Right, Area.Bottom - Px(Gap) - FLabelHeight - Px(6));
    // The box has a fixed logical size whatever the pixel area; e.g. a Chart3DPercent of 15 gives
    // a depth of 90.
    FWidth = 600;
    FHeight = 400;
    FDepth = FChart.View3D ? FWidth * FChart.Chart3DPercent / 100.0 : 0;
    FView = FChart.View;
    // A flat chart replaces the chart's view with this fixed one, so Chart.View affects only 3-D
    // charts.
    if (!FChart.View3D) {
      FView.Elevation = 360;
      FView.Rotation = 360;
      FView.Orthogonal = true;
    }
    FView.SetBox(FWidth, FHeight, FDepth);
    // Projects all eight corners of the box to find its extent on screen.
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (double x : {0.0, FWidth})
      for (double y : {0.0, FHeight})
        for (double z : {0.0, FDepth}) {
          const TPoint2D p = FView.Project(x, y, z);
          minX = std::min(minX, p.X);
          maxX = std::max(maxX, p.X);
          minY = std::min(minY, p.Y);
          maxY = std::max(maxY, p.Y);
        }
    // X and Y have separate scales, so the box fills the plot exactly and does not keep its
    // aspect; e.g. a plot 400 wide over an extent of 800 gives 0.5. The max calls guard against an
    // empty plot and a zero extent.
    FScaleX = std::max(1.0, static_cast<double>(plot.Width())) / std::max(1e-9, maxX - minX);
    FScaleY = std::max(1.0, static_cast<double>(plot.Height())) / std::max(1e-9, maxY - minY);
    // Puts the projected box's top-left corner at the plot's top-left corner.
    FOffsetX = plot.Left - minX * FScaleX;
    FOffsetY = plot.Top - minY * FScaleY;
  }

  // Valid only after LayOutPlot has set the view, the scales and the offsets.
  TPoint At(double X, double Y, double Z) const {
    const TPoint2D p = FView.Project(X, Y, Z);
    return Point(static_cast<int>(std::lround(FOffsetX + p.X * FScaleX)),
                 static_cast<int>(std::lround(FOffsetY + p.Y * FScaleY)));
  }

  // Negative values become height 0; e.g. 50 with an axis top of 100 gives 200 of the 400.
  double ValueY(double Value) const { return FAxisTop > 0 ? std::max(0.0, Value) / FAxisTop * FHeight : 0; }

  static std::string FormatValue(double Value) { return FloatToStr(Value); }

  void PaintWalls() {
    Pen(GridColor);
    Fill(WallColor);
    // The floor and the left wall are always filled; the back wall is either filled or only
    // outlined.
    FCanvas.Polygon({At(0, 0, 0), At(FWidth, 0, 0), At(FWidth, 0, FDepth), At(0, 0, FDepth)});    // floor
    FCanvas.Polygon({At(0, 0, 0), At(0, 0, FDepth), At(0, FHeight, FDepth), At(0, FHeight, 0)});  // left wall
    if (FChart.BackWallFilled) {
      Fill(FChart.BackWallColor);
      FCanvas.Polygon(
          {At(0, 0, FDepth), At(FWidth, 0, FDepth), At(FWidth, FHeight, FDepth), At(0, FHeight, FDepth)});
    } else {
      FCanvas.Polyline({At(0, 0, FDepth), At(FWidth, 0, FDepth), At(FWidth, FHeight, FDepth),
                        At(0, FHeight, FDepth), At(0, 0, FDepth)});
    }
    // Grid lines across the back wall and along the left wall, one per step of the axis.
    for (double value = FAxisStep; value <= FAxisTop + 1e-9 && FAxisStep > 0; value += FAxisStep) {
      const double y = ValueY(value);
      // Each line runs along the left wall from front to back, then across the back wall.
      FCanvas.Polyline({At(0, y, 0), At(0, y, FDepth), At(FWidth, y, FDepth)});
    }
  }

  // The bars furthest from the middle first, so the side faces that perspective shows are
  // covered correctly by their neighbours.
  void PaintBars() {
    const TBarSeries* series = FChart.Series;
    if (series == nullptr) return;
    std::vector<int> order;
    for (int i = 0; i < series->Count(); ++i) order.push_back(i);
    // With six bars in slots of 100, the middles 50..550 lie 250, 150, 50, 50, 150 and 250 from
    // the centre, so the order is 0, 5, 1, 4, 2, 3; the stable sort keeps ties in index order.
    std::stable_sort(order.begin(), order.end(), [this](int A, int B) {
      return std::fabs(BarMiddle(A) - FWidth / 2) > std::fabs(BarMiddle(B) - FWidth / 2);
    });
    for (int i : order) PaintBar(i);
  }

  // Divides by at least 1, so an empty series does not divide by zero.
  double Slot() const { return FWidth / std::max(1, FChart.Series->Count()); }
  double BarMiddle(int Index) const { return Slot() * (Index + 0.5); }
  // E.g. a slot of 100 at 70 percent gives a half width of 35, so the bar is 70 wide.
  double BarHalfWidth() const { return Slot() * FChart.Series->BarWidthPercent / 200.0; }

  void PaintBar(int Index) {
    const TColor color = FChart.Series->BarColor(Index);
    const double x0 = BarMiddle(Index) - BarHalfWidth();
    const double x1 = BarMiddle(Index) + BarHalfWidth();
    const double top = ValueY(FChart.Series->Point(Index).Value);
    const double z0 = 0;
    const double z1 = FDepth;
    Pen(clBlack);
    if (FDepth > 0) {
      // The side facing the middle is the one a viewer in front of the middle sees.
      const double side = BarMiddle(Index) < FWidth / 2 ? x1 : x0;
      Fill(Shaded(color, 0.6));
      FCanvas.Polygon({At(side, 0, z0), At(side, 0, z1), At(side, top, z1), At(side, top, z0)});
      Fill(Shaded(color, 0.8));
      FCanvas.Polygon({At(x0, top, z0), At(x1, top, z0), At(x1, top, z1), At(x0, top, z1)});
    }
    // The front face is drawn last so it covers the edges of the side and top faces.
    Fill(color);
    FCanvas.Polygon({At(x0, 0, z0), At(x1, 0, z0), At(x1, top, z0), At(x0, top, z0)});
  }

  void PaintAxisLabels() {
    UseFont(LabelFont, clBlack);
    Pen(clBlack);
    // Starts at 0, unlike the grid. Each label gets a tick 4 wide at the front edge of the left
    // wall, with its text right-aligned 6 left of the wall and centred on the tick.
    for (double value = 0; value <= FAxisTop + 1e-9 && FAxisStep > 0; value += FAxisStep) {
      const TPoint p = At(0, ValueY(value), 0);
      FCanvas.MoveTo(p.X - Px(4), p.Y);
      FCanvas.LineTo(p.X, p.Y);
      const std::string text = FormatValue(value);
      const TSize size = FCanvas.TextExtent(text);
      FCanvas.TextOut(p.X - Px(6) - size.cx, p.Y - size.cy / 2, text);
    }
    const TBarSeries* series = FChart.Series;
    if (series == nullptr) return;
    for (int i = 0; i < series->Count(); ++i) {
      // Each bar's label is centred under its middle, 4 below the front edge of the floor.
      const TPoint p = At(BarMiddle(i), 0, 0);
      const std::string& text = series->Point(i).Label;
      FCanvas.TextOut(p.X - FCanvas.TextWidth(text) / 2, p.Y + Px(4), text);
    }
  }

  // Each bar's value in a framed box above it, joined to the bar's top by an arrow line.
  void PaintMarks() {
    const TBarSeries* series = FChart.Series;
    if (series == nullptr || !series->Marks.Visible) return;
    UseFont(LabelFont, clBlack);
    for (int i = 0; i < series->Count(); ++i) {
      const double top = ValueY(series->Point(i).Value);
      const TPoint from = At(BarMiddle(i), top, FDepth);  // the top's back edge: the mark clears the bar
      // The arrow length is scaled by the zoom. With no arrow, the box sits right on the point.
      const int arrow = series->Marks.ArrowVisible ? Px(series->Marks.ArrowLength) : 0;
      const TPoint to = Point(from.X, from.Y - arrow);
      if (arrow > 0) {
        Pen(clBlack);
        FCanvas.MoveTo(from.X, from.Y);
        FCanvas.LineTo(to.X, to.Y);
      }
      const std::string text = FormatValue(series->Point(i).Value);
      const TSize size = FCanvas.TextExtent(text);
      const int pad = Px(3);
      // The box is the text plus a pad on every side, one pixel wider, with its bottom at the
      // arrow's tip.
      const TRect box =
          Rect(to.X - size.cx / 2 - pad, to.Y - size.cy - 2 * pad, to.X + size.cx / 2 + pad + 1, to.Y);
      Fill(MarkColor);
      Pen(clBlack);
      FCanvas.Rectangle(box);
      FCanvas.SetBkMode(TRANSPARENT);
      FCanvas.TextOut(box.Left + pad, box.Top + pad, text);
    }
  }

  // References to the chart and the canvas: the painter lives only for one Draw call.
  const TChart& FChart;
  TCanvas& FCanvas;
  TRect FRect;
  double FZoom;
  TChartView3D FView;
  double FWidth = 0, FHeight = 0, FDepth = 0;
  double FScaleX = 1, FScaleY = 1, FOffsetX = 0, FOffsetY = 0;
  double FAxisTop = 0, FAxisStep = 0;
  int FLabelHeight = 0;
};

}  // namespace

// Painting only reads the chart, so Draw is const and can be called for the screen and for print
// alike.
void TChart::Draw(TCanvas& Canvas, const TRect& Rect, double Zoom) const {
  TChartPainter(*this, Canvas, Rect, Zoom).Paint();
}

void TChart::AxisRange(double MaxValue, double& Top, double& Step) {
  // Written as !(MaxValue > 0) so that zero, negative values and NaN all get the default range
  // 0..1 in quarters.
  if (!(MaxValue > 0)) {
    Top = 1;
    Step = 0.25;
    return;
  }
  // A step of 1, 2 or 5 times a power of ten giving at most ten grid lines.
  const double magnitude = std::pow(10.0, std::floor(std::log10(MaxValue / 10)));
  Step = magnitude;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    Step = magnitude * factor;
    if (MaxValue / Step <= 10) break;
  }
  // The 1e-9 keeps exact multiples from rounding up. For 347 with a step of 50, the top is 350;
  // since 350 is below 347+12.5, it grows to 400.
  Top = std::ceil(MaxValue / Step - 1e-9) * Step;
  if (Top < MaxValue + Step * 0.25) Top += Step;  // room above the tallest bar for its mark
}

}  // namespace pagepress
