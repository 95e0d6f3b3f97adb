/*
 * Builds the content stream of one PDF page as text in FContent. BeginPage empties it and fixes
 * the page size in points; each drawing call then appends one piece, mostly wrapped in q/Q so that
 * its pen, fill and clip end with it. Shapes are assembled from the static pieces: PenPiece sets
 * dash, width and stroke colour, FillPiece sets the fill colour, a path follows from move, line
 * and CurvePiece operators, and PaintPiece chooses how it is painted. Text runs carry two pieces
 * of state across calls, the cached Tf operator and the Tc spacing in force, so TextRect saves and
 * restores FCharSpacing around its q/Q pair. Curves come from TEllipseBox for ellipses and rounded
 * corners, and from ArcSegment, 90 degrees at most per call, for arcs.
 */
#include "writers/LxPdfContent.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "writers/LxPdfFonts.h"
#include "writers/LxPdfSyntax.h"

namespace pagepress {

namespace {

const std::string Eol = PdfEol;

// 4/3 x (sqrt 2 - 1): the handle length of a quarter ellipse drawn as one cubic curve.
constexpr double EllipseHandle = 0.5522847498307935;

std::string N(double Value) {
  return PdfNumber(Value);
}

// 96 pixels make an inch and an inch is 72 points, so one pixel is 0.75 pt and a 2-pixel pen is
// 1.5 pt wide.
double PixelsToPoints(double Pixels) {
  return Pixels / 96.0 * 72.0;
}

double Radians(double Degrees) {
  return Degrees * std::numbers::pi / 180.0;
}

std::string Move(double X, double Y) {
  return N(X) + " " + N(Y) + " m";
}

std::string LineSegment(double X, double Y) {
  return N(X) + " " + N(Y) + " l";
}

// Numbers separated by single blanks.
void AppendNumbers(std::string& Out, std::initializer_list<double> Values) {
  bool first = true;
  for (const double value : Values) {
    if (!first) Out += ' ';
    first = false;
    AppendPdfNumber(Out, value);
  }
}

// The control values of an ellipse in a box, on both axes (PDF coordinates, y upwards).
struct TEllipseBox {
  double MinX, MaxX, MidX, LeftHandle, RightHandle;
  double MinY, MaxY, MidY, UpperHandle, LowerHandle;

  // The corners may come in either order, since min and max sort them. For x from 0 to 100: MidX
  // is 50, LeftHandle is 50 - 50 x 0.5523 ≈ 22.39 and RightHandle ≈ 77.61. Each quarter curve runs
  // from one axis midpoint to the next, with its handles on the box edges.
  TEllipseBox(double Xa, double Ya, double Xb, double Yb) {
    MinX = std::min(Xa, Xb);
    MaxX = std::max(Xa, Xb);
    MidX = (MinX + MaxX) / 2;
    LeftHandle = MidX - (MidX - MinX) * EllipseHandle;
    RightHandle = MidX + (MidX - MinX) * EllipseHandle;
    MinY = std::min(Ya, Yb);
    MaxY = std::max(Ya, Yb);
    MidY = (MinY + MaxY) / 2;
    UpperHandle = MidY + (MaxY - MidY) * EllipseHandle;
    LowerHandle = MidY - (MaxY - MidY) * EllipseHandle;
  }
};

// The direction of (Px, Py) seen from (Cx, Cy) in degrees, 0 to 360.
double PointAngle(double Cx, double Cy, double Px, double Py) {
  // atan yields -90..90 degrees. Points to the right get 360 added and wrapped, which gives 0..90
  // or 270..360; points to the left get 180 added, which gives 90..270. Centre (0,0) and point
  // (1,-1): atan(-1) = -45, plus 360 gives 315.
  if (Px > Cx) {
    double angle = std::atan((Py - Cy) / (Px - Cx)) * 180.0 / std::numbers::pi + 360.0;
    if (angle >= 360.0) angle -= 360.0;
    return angle;
  }
  if (Px < Cx) return std::atan((Py - Cy) / (Px - Cx)) * 180.0 / std::numbers::pi + 180.0;
  // On the same vertical line the direction is straight up or straight down; a point on the centre
  // itself gives 270.
  return Py > Cy ? 90.0 : 270.0;
}

// One circular segment from A0 to A1 degrees (at most 90) as a cubic curve.
std::string ArcSegment(double Cx, double Cy, double R, double A0, double A1) {
  // t is half the swept angle and k = 4/3 x (1 - cos t) / sin t is the handle length per unit
  // radius. A 90-degree segment has t = 45 degrees and k ≈ 0.5523, the value of EllipseHandle.
  // Equal A0 and A1 would make sin t zero, so ArcPath only calls this when start differs from end.
  const double t = Radians(A1 - A0) / 2;
  const double k = (1 - std::cos(t)) * 4 / 3 / std::sin(t);
  const double a0 = Radians(A0);
  const double a1 = Radians(A1);
  // Points are written as Cx - R cos a, Cy - R sin a, so angle 0 lies on the negative x axis;
  // ArcPath compensates by adding 180 degrees to what PointAngle returns.
  return TLxPdfContent::CurvePiece(
      Cx - R * (std::cos(a0) - k * std::sin(a0)), Cy - R * (std::sin(a0) + k * std::cos(a0)),
      Cx - R * (std::cos(a1) + k * std::sin(a1)), Cy - R * (std::sin(a1) - k * std::cos(a1)),
      Cx - R * std::cos(a1), Cy - R * std::sin(a1));
}

}  // namespace

void TLxPdfContent::BeginPage(double PageWidth, double PageHeight) {
  // clear() keeps the capacity: a page's content is built in the memory of the last one.
  FContent.clear();
  // The page size arrives in inches and is kept in points: an 8.5 x 11 inch page gives 612 x 792.
  FPageWidth = PageWidth * 72.0;
  FPageHeight = PageHeight * 72.0;
  // A new content stream starts with Tc at 0, so the tracked value starts there too.
  FCharSpacing = 0;
}

// ---- Pieces -------------------------------------------------------------------------------

std::string TLxPdfContent::DashPiece(TPenStyle Style) {
  // Dash lengths are in points with phase 0. psClear and any unlisted style give an empty piece,
  // so PenPiece then writes no d operator.
  switch (Style) {
    case psSolid:
      return "[]0";
    case psDash:
      return "[5 2]0";
    case psDot:
      return "[2 2]0";
    case psDashDot:
      return "[5 2 2 2]0";
    case psDashDotDot:
      return "[5 2 2 2 2 2]0";
    default:
      return "";
  }
}

std::string TLxPdfContent::PenPiece(const TLxPdfPen& Pen) {
  std::string dash = DashPiece(Pen.Style);
  if (!dash.empty()) dash += " d" + Eol;
  return dash + N(PixelsToPoints(Pen.Width)) + " w" + Eol + PdfColor(Pen.Color) + " RG";
}

std::string TLxPdfContent::FillPiece(const TLxPdfBrush& Brush) {
  // A clear brush adds nothing. Otherwise the piece starts with a line end so that it can follow
  // the previous operator directly.
  if (Brush.Clear) return "";
  return Eol + "0 w" + Eol + PdfColor(Brush.Color) + " rg";
}

std::string TLxPdfContent::PaintPiece(const TLxPdfPen& Pen, const TLxPdfBrush& Brush) {
  // b closes, fills and strokes; f fills only; h followed by S closes and strokes. With a clear
  // pen and a clear brush the piece is empty.
  const bool stroke = Pen.Style != psClear;
  if (stroke && !Brush.Clear) return "b";
  if (!Brush.Clear) return "f";
  if (stroke) return "h" + Eol + "S";
  return "";
}

std::string TLxPdfContent::CurvePiece(double X1, double Y1, double X2, double Y2, double X3, double Y3) {
  // When the second control point equals the end point, the operator drops it: (1,2,3,4,3,4) is
  // written as "1 2 3 4 y".
  if (X2 == X3 && Y2 == Y3) return N(X1) + " " + N(Y1) + " " + N(X3) + " " + N(Y3) + " y";
  return N(X1) + " " + N(Y1) + " " + N(X2) + " " + N(Y2) + " " + N(X3) + " " + N(Y3) + " c";
}

// ---- Background ---------------------------------------------------------------------------

void TLxPdfContent::Background(TColor Color) {
  // The fill colour is set between q and Q so that it does not carry over to later shapes; the
  // rectangle covers the page from 0,0 to its size in points.
  FContent += "q" + Eol + "0 w" + Eol + PdfColor(Color) + " rg" + Eol + N(0) + " " + N(0) + " " +
              N(FPageWidth) + " " + N(FPageHeight) + " re" + Eol + "f" + Eol + "Q" + Eol;
}

void TLxPdfContent::BackgroundPattern(double Left, double Top, double Width, double Height) {
  // Left and Top are already PDF points, and Top is the upper edge measured from the bottom, so
  // the lower-left corner is at Top - Height. No q/Q surrounds this, so the pattern colour space
  // stays set for the rest of the stream.
  FContent += "/Pattern cs " + Eol + "/P1 scn" + Eol + N(Left) + " " + N(Top - Height) + " " + N(Width) +
              " " + N(Height) + " re" + Eol + "f" + Eol;
}

// ---- Text ---------------------------------------------------------------------------------

void TLxPdfContent::AppendSpacing(double Spacing) {
  // Tc stays in force until changed, so a run without spacing after one with spacing must
  // set it back to 0 explicitly.
  if (Spacing == 0 && FCharSpacing == 0) return;
  FCharSpacing = Spacing;
  AppendPdfNumber(FContent, Spacing);
  FContent += " Tc\r\n";
}

void TLxPdfContent::AppendFontOperator(int FontIndex, int FontSize) {
  // Runs come in long stretches of one font and size: the operator is made once for each.
  if (FontIndex != FFontOperatorIndex || FontSize != FFontOperatorSize || FFontOperator.empty()) {
    FFontOperatorIndex = FontIndex;
    FFontOperatorSize = FontSize;
    FFontOperator = "/F" + std::to_string(FontIndex) + " " + std::to_string(FontSize) + " Tf" + Eol;
  }
  FContent += FFontOperator;
}

// A run's text object is appended piece by piece to the page content, which keeps its
// capacity from page to page: no text is built on the way.
void TLxPdfContent::TextRun(const TLxPdfTextRun& Run, const TLxFontInfo& Font) {
  // Run.Y is in pixels from the top; dividing by 96 gives inches for Y(), which flips the value to
  // bottom-origin points.
  double x = PixelsToPoints(Run.X);
  double y = Y(Run.Y / 96.0);
  double width = PixelsToPoints(Run.Width);
  double rise = 0;

  double spacing = 0;
  if (!Run.Text.empty()) {
    // The gap between the wanted width and the font's natural width is shared evenly among the
    // bytes. A run 100 pt wide whose text measures 94 pt over 12 bytes gets 0.5 Tc, and a negative
    // gap squeezes the run. Empty text keeps spacing at 0 and skips the division.
    spacing = width - Font.TextWidth(Run.Text, Run.FontSize);
    if (spacing != 0) spacing /= static_cast<double>(Run.Text.size());
  }

  std::string& out = FContent;
  out += "BT\r\n";
  AppendPdfColor(out, Run.Color);
  out += " rg\r\n";
  AppendFontOperator(Run.FontIndex, Run.FontSize);
  AppendSpacing(spacing);
  if (Run.Angle == 0) {
    AppendNumbers(out, {x, y});
    out += " Td (";
  } else {
    const double c = std::cos(Radians(Run.Angle));
    const double s = std::sin(Radians(Run.Angle));
    // The anchor stays where the alignment put it; the run turns about it.
    const double offset = Run.Alignment == 1 ? Run.Width : Run.Alignment == 2 ? Run.Width / 2 : 0;
    // The run turns about its anchor, so its left end moves along the rotated baseline. A
    // right-aligned run 100 px wide at 90 degrees (c 0, s 1) starts at X + 100, Y + 100 px and
    // rises to the anchor.
    y = Y((offset * s + Run.Y) / 96.0);
    x = PixelsToPoints((1 - c) * offset + Run.X);
    // The decoration line then goes from (x, y) to (x + width, y + rise), which is the rotated
    // run's horizontal and vertical extent in points.
    width = PixelsToPoints(c * Run.Width);
    rise = PixelsToPoints(s * Run.Width);
    // The matrix [c s -s c x y] turns text space counter-clockwise by Angle and puts its origin at
    // the start point.
    AppendNumbers(out, {c, s, -s, c, x, y});
    out += " Tm (";
  }
  AppendPdfEscapedText(out, Run.Text);
  out += ") Tj\r\nET";

  // Size is written as the line width and Position is added to the baseline's y in points, so a
  // negative position lies below the baseline. The stroke uses the run's colour.
  auto decoration = [&](int Size, int Position) {
    out += "\r\n";
    AppendPdfColor(out, Run.Color);
    out += " RG\r\n";
    out += std::to_string(Size);
    out += " w\r\n";
    AppendNumbers(out, {x, y + Position});
    out += " m\r\n";
    AppendNumbers(out, {x + width, y + Position + rise});
    out += " l\r\nS";
  };
  if (Run.Underline) decoration(Font.UnderlineSize, Font.UnderlinePosition);
  if (Run.StrikeOut) decoration(Font.StrikeoutSize, Font.StrikeoutPosition);
  out += "\r\n";
}

void TLxPdfContent::TextRect(const TRect& Rect, bool ClipToRect, const TLxPdfPen& Pen,
                             const TLxPdfBrush& Brush, const TLxPdfTextRun& Run, const TLxFontInfo& Font) {
  FContent += "q" + Eol;
  // Rect is in points while RectanglePath takes inches, hence the division by 72. W n makes the
  // rectangle the clipping path without painting it.
  if (ClipToRect)
    FContent += RectanglePath(Pen, Brush, Rect.Left / 72.0, Rect.Top / 72.0, (Rect.Right - Rect.Left) / 72.0,
                              (Rect.Bottom - Rect.Top) / 72.0) +
                Eol + "W n" + Eol;
  // Q restores the spacing in force before q.
  const double spacingBefore = FCharSpacing;
  TextRun(Run, Font);
  FCharSpacing = spacingBefore;
  FContent += "Q" + Eol;
}

// ---- Lines and rectangles -----------------------------------------------------------------

void TLxPdfContent::Line(const TLxPdfPen& Pen, const TLxPdfBrush& Brush, double X0, double Y0, double X1,
                         double Y1) {
  // The segment is painted through PaintPiece like any other shape, so the brush decides between h
  // S and a fill operator; Q then drops the pen settings.
  FContent += "q" + Eol + PenPiece(Pen) + Eol + N(X(X0)) + " " + N(Y(Y0)) + " m" + Eol + N(X(X1)) + " " +
              N(Y(Y1)) + " l" + Eol + PaintPiece(Pen, Brush) + Eol + "Q" + Eol;
}

std::string TLxPdfContent::RectanglePath(const TLxPdfPen& Pen, const TLxPdfBrush& Brush, double Left,
                                         double Top, double Width, double Height) const {
  // re is given the top-left corner in flipped coordinates and a negative height, so the box
  // extends downward. Top 1 inch on an 11-inch page gives y 720, and the height is -Height x 72.
  return PenPiece(Pen) + Eol + N(X(Left)) + " " + N(Y(Top)) + " " + N(Width * 72.0) + " " +
         N(-Height * 72.0) + " re" + FillPiece(Brush);
}

void TLxPdfContent::Rectangle(const TLxPdfPen& Pen, const TLxPdfBrush& Brush, double Left, double Top,
                              double Width, double Height) {
  FContent += "q" + Eol + RectanglePath(Pen, Brush, Left, Top, Width, Height) + Eol + PaintPiece(Pen, Brush) +
              Eol + "Q" + Eol;
}

void TLxPdfContent::RoundRect(const TLxPdfPen& Pen, const TLxPdfBrush& Brush, double X1, double Y1, double X2,
                              double Y2, double CornerWidth, double CornerHeight) {
  // The corner ellipse at the top-left corner, carried to the other corners by dx and dy.
  const TEllipseBox e(X(X1), Y(Y1), X(X1 + CornerWidth), Y(Y1 + CornerHeight));
  // dx and dy are how far the right and bottom corner ellipses lie from the top-left one, in
  // points. A box 2 inches wide with 0.5-inch corners gives dx = (2 - 0.5) x 72 = 108. dy is
  // subtracted because PDF y grows upwards.
  const double dx = (X2 - X1 - CornerWidth) * 72.0;
  const double dy = (Y2 - Y1 - CornerHeight) * 72.0;
  std::string path = PenPiece(Pen);
  // The path starts where the top-left corner curve ends and goes clockwise: top edge, top-right
  // corner, right edge, bottom-right corner, bottom edge, bottom-left corner, left edge, then the
  // top-left corner back to the start.
  path += Eol + Move(e.MidX, e.MaxY);
  path += Eol + LineSegment(e.MidX + dx, e.MaxY);
  path += Eol + CurvePiece(e.RightHandle + dx, e.MaxY, e.MaxX + dx, e.UpperHandle, e.MaxX + dx, e.MidY);
  path += Eol + LineSegment(e.MaxX + dx, e.MidY - dy);
  path += Eol + CurvePiece(e.MaxX + dx, e.LowerHandle - dy, e.RightHandle + dx, e.MinY - dy, e.MidX + dx,
                           e.MinY - dy);
  path += Eol + LineSegment(e.MidX, e.MinY - dy);
  path += Eol + CurvePiece(e.LeftHandle, e.MinY - dy, e.MinX, e.LowerHandle - dy, e.MinX, e.MidY - dy);
  path += Eol + LineSegment(e.MinX, e.MidY);
  path += Eol + CurvePiece(e.MinX, e.UpperHandle, e.LeftHandle, e.MaxY, e.MidX, e.MaxY);
  FContent += "q" + Eol + path + FillPiece(Brush) + Eol + PaintPiece(Pen, Brush) + Eol + "Q" + Eol;
}

// ---- Curved shapes ------------------------------------------------------------------------

void TLxPdfContent::Ellipse(const TLxPdfPen& Pen, const TLxPdfBrush& Brush, double X1, double Y1, double X2,
                            double Y2) {
  // The box is converted to PDF points, and four quarter curves join the four axis midpoints.
  const TEllipseBox e(X(X1), Y(Y1), X(X2), Y(Y2));
  std::string path = PenPiece(Pen) + FillPiece(Brush) + Eol + Move(e.MidX, e.MaxY);
  // Clockwise from the top.
  path += Eol + CurvePiece(e.RightHandle, e.MaxY, e.MaxX, e.UpperHandle, e.MaxX, e.MidY);
  path += Eol + CurvePiece(e.MaxX, e.LowerHandle, e.RightHandle, e.MinY, e.MidX, e.MinY);
  path += Eol + CurvePiece(e.LeftHandle, e.MinY, e.MinX, e.LowerHandle, e.MinX, e.MidY);
  path += Eol + CurvePiece(e.MinX, e.UpperHandle, e.LeftHandle, e.MaxY, e.MidX, e.MaxY);
  FContent += "q" + Eol + path + Eol + PaintPiece(Pen, Brush) + Eol + "Q" + Eol;
}

std::string TLxPdfContent::ArcPath(const TLxPdfPen& Pen, double X1, double Y1, double X2, double Y2,
                                   double X3, double Y3, double X4, double Y4, double& CenterX,
                                   double& CenterY) const {
  // After the flip, top and bottom may swap, which does not matter because only the centre and the
  // width are used.
  const double left = X(X1), top = Y(Y1), right = X(X2), bottom = Y(Y2);
  CenterX = (left + right) / 2;
  CenterY = (top + bottom) / 2;
  // The arc is circular: the box height plays no part.
  const double r = std::abs(right - left) / 2;
  // Adding 180 degrees flips the signs of cos and sin in the point formula, so the start point
  // lands on the ray towards (X3, Y3). End is raised by whole turns until it is not below start,
  // so the arc runs counter-clockwise on the page.
  double start = PointAngle(CenterX, CenterY, X(X3), Y(Y3)) + 180.0;
  double end = PointAngle(CenterX, CenterY, X(X4), Y(Y4)) + 180.0;
  while (end < start) end += 360.0;

  std::string path = PenPiece(Pen) + Eol + N(CenterX - std::cos(Radians(start)) * r) + " " +
                     N(CenterY - std::sin(Radians(start)) * r) + " m";
  // The arc is split into 90-degree pieces: 0 to 250 degrees gives 0-90, 90-180 and 180-250. When
  // start equals end, only the move is written.
  while (end - start > 90.0) {
    path += Eol + ArcSegment(CenterX, CenterY, r, start, start + 90.0);
    start += 90.0;
  }
  if (start != end) path += Eol + ArcSegment(CenterX, CenterY, r, start, end);
  return path;
}

// "q" gets its own line: with a clear pen the path would start with a number, and "q" and
// that number would run together into one token.
void TLxPdfContent::Arc(const TLxPdfPen& Pen, double X1, double Y1, double X2, double Y2, double X3,
                        double Y3, double X4, double Y4) {
  double cx = 0, cy = 0;
  FContent += "q" + Eol + ArcPath(Pen, X1, Y1, X2, Y2, X3, Y3, X4, Y4, cx, cy) + Eol + "S" + Eol + "Q" + Eol;
}

void TLxPdfContent::Chord(const TLxPdfPen& Pen, const TLxPdfBrush& Brush, double X1, double Y1, double X2,
                          double Y2, double X3, double Y3, double X4, double Y4) {
  double cx = 0, cy = 0;
  // The chord's straight side comes from closing the path: b and h close it, and f fills it as if
  // closed.
  FContent += "q" + Eol + ArcPath(Pen, X1, Y1, X2, Y2, X3, Y3, X4, Y4, cx, cy) + FillPiece(Brush) + Eol +
              PaintPiece(Pen, Brush) + Eol + "Q" + Eol;
}

void TLxPdfContent::Pie(const TLxPdfPen& Pen, const TLxPdfBrush& Brush, double X1, double Y1, double X2,
                        double Y2, double X3, double Y3, double X4, double Y4) {
  double cx = 0, cy = 0;
  const std::string arc = ArcPath(Pen, X1, Y1, X2, Y2, X3, Y3, X4, Y4, cx, cy);  // sets the centre
  // The centre that ArcPath returns is the pie's tip. The line to it forms the second radius, and
  // closing the path in PaintPiece adds the first.
  FContent += "q" + Eol + arc + Eol + N(PixelsToPoints(Pen.Width)) + " w" + Eol + PdfColor(Pen.Color) +
              " RG" + FillPiece(Brush) + Eol + LineSegment(cx, cy) + Eol + PaintPiece(Pen, Brush) + Eol +
              "Q" + Eol;
}

// ---- Images -------------------------------------------------------------------------------

void TLxPdfContent::PlaceImage(int ImageNumber, double X0, double Y0, double Width, double Height) {
  // cm scales the unit-square image to w x h points and puts its lower-left corner one height
  // below the top. A 2 x 1 inch image at top 1 inch on an 11-inch page gives "144 0 0 72 x 648
  // cm".
  const double w = Width * 72.0;
  const double h = Height * 72.0;
  FContent += "q" + Eol + N(w) + " 0 0 " + N(h) + " " + N(X(X0)) + " " + N(Y(Y0) - h) + " cm" + Eol + "/Img" +
              std::to_string(ImageNumber) + " Do" + Eol + "Q" + Eol;
}

}  // namespace pagepress
