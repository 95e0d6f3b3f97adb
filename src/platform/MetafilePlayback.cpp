/*
 * Carries out, on a TCanvas, the calls that metafile record readers make: the device-context state
 * lives in a TState, and the canvas's own settings are saved at construction and put back at
 * destruction. Any change to the mapping parts recomputes FDeviceMap, which applies the world
 * transform, then the window-to-viewport page map, then the frame-to-Dest map. Each drawing call
 * checks the clip, realises the pen, brush and colours on the canvas, and then draws in device
 * pixels. Shapes that the canvas cannot draw under rotation, or that fall inside a path, are
 * flattened into logical-unit figures. Those figures are drawn at once, or kept until FillPath,
 * StrokePath or StrokeAndFillPath consumes the path. SaveDC and RestoreDC copy the whole TState,
 * so a restore must recompute the mapping and reapply the clip.
 */
#include "platform/MetafilePlayback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Bitmap.h"
#include "platform/MetafileGdi.h"

namespace pagepress {

namespace {

// Device coordinates stay within this range: damaged records may name any 32-bit value,
// and a line walked across billions of pixels would never end.
constexpr double MaxDeviceCoordinate = 1 << 20;
// Device-pixel ceiling for a realised pen width; RealizePen clamps to it.
constexpr int MaxPenWidth = 4096;
// Ceiling, in device pixels, for the scaled font height and width in TextOut; non-finite sizes
// also become this value with their sign.
constexpr int MaxFontHeight = 4096;
// Saved states kept at most (a metafile that only saves cannot grow without bound).
constexpr size_t MaxSavedStates = 1024;
// Segments of a flattened quarter ellipse and of a flattened Bezier curve.
constexpr int EllipseSteps = 16;
constexpr int BezierSteps = 16;

// Mapping-mode numbers as the records give them; SetMapMode ignores any value outside
// MM_TEXT..MM_ANISOTROPIC.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

int ToPixel(double Value) {
  if (!std::isfinite(Value)) return 0;
  return static_cast<int>(std::floor(std::clamp(Value, -MaxDeviceCoordinate, MaxDeviceCoordinate) + 0.5));
}

// Puts the corners in order, because a mapping with a negative scale (the metric modes flip y)
// reverses them: {0, 10, 5, 0} becomes {0, 0, 5, 10}.
TRect NormalizedRect(const TRect& R) {
  return TRect{std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
               std::max(R.Top, R.Bottom)};
}

// When A and B do not overlap, the result has Right < Left or Bottom < Top; callers pass it to
// IsEmpty rather than using it as a rectangle.
TRect Intersection(const TRect& A, const TRect& B) {
  return TRect{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
               std::min(A.Bottom, B.Bottom)};
}

// Points of the arc of the ellipse in the box from angle A0 through Sweep (radians,
// counter-clockwise as seen on a y-down page).
void AddEllipseArc(std::vector<TMetafilePoint>& Points, double Left, double Top, double Right, double Bottom,
                   double A0, double Sweep) {
  // Centre and radii come from the box as given; a reversed box gives negative radii, which only
  // mirrors the traced points.
  const double cx = (Left + Right) / 2;
  const double cy = (Top + Bottom) / 2;
  const double rx = (Right - Left) / 2;
  const double ry = (Bottom - Top) / 2;
  // Sixteen segments per quarter turn, and at least 2 in total: a full turn (2π) gives 64
  // segments, and so 65 points.
  const int steps =
      std::max(2, static_cast<int>(std::ceil(std::abs(Sweep) / (std::numbers::pi / 2) * EllipseSteps)));
  // Both end angles are included, so the first and last points lie exactly on the requested start
  // and end.
  for (int i = 0; i <= steps; ++i) {
    const double a = A0 + Sweep * i / steps;
    // The y term is subtracted so that growing angles turn counter-clockwise on a y-down page.
    Points.push_back(TMetafilePoint{cx + rx * std::cos(a), cy - ry * std::sin(a)});
  }
}

// The angle of the ray from the box's centre through (X, Y), in the ellipse's own measure.
double RayAngle(double Left, double Top, double Right, double Bottom, double X, double Y) {
  // The radii have a tiny floor so that a degenerate box does not divide by zero.
  const double rx = std::max(std::abs(Right - Left) / 2, 1e-9);
  const double ry = std::max(std::abs(Bottom - Top) / 2, 1e-9);
  // Dividing by the radii gives the ellipse's parametric angle rather than the geometric one, so
  // AddEllipseArc starting at it lands on the ray. For box (0,0,20,10) and point (20,0), atan2(1,
  // 1) = π/4, and the arc point (17.07, 1.46) lies on that ray.
  return std::atan2(-(Y - (Top + Bottom) / 2) / ry, (X - (Left + Right) / 2) / rx);
}

void AddBezier(std::vector<TMetafilePoint>& Points, const TMetafilePoint& P0, const TMetafilePoint& P1,
               const TMetafilePoint& P2, const TMetafilePoint& P3) {
  // Starts at t = 1/16 and leaves out P0, because the caller's list already ends with it. The
  // weights a..d are the cubic Bernstein terms and add up to 1.
  for (int k = 1; k <= BezierSteps; ++k) {
    const double t = static_cast<double>(k) / BezierSteps;
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    Points.push_back(
        TMetafilePoint{a * P0.X + b * P1.X + c * P2.X + d * P3.X, a * P0.Y + b * P1.Y + c * P2.Y + d * P3.Y});
  }
}

// From (and including) Start, the curve through the Bezier control points that follow.
std::vector<TMetafilePoint> FlattenBeziers(const TMetafilePoint& Start,
                                           const std::vector<TMetafilePoint>& Points) {
  // Each full triple of control points makes one curve segment starting at the last point
  // produced. Seven points give two segments (33 points); a trailing group of fewer than three
  // adds nothing.
  std::vector<TMetafilePoint> result{Start};
  for (size_t i = 0; i + 2 < Points.size(); i += 3)
    AddBezier(result, result.back(), Points[i], Points[i + 1], Points[i + 2]);
  return result;
}

TMetafileBrush SolidBrush(TColor Color) {
  TMetafileBrush brush;
  brush.Style = GDI_BS_SOLID;
  brush.Color = Color;
  return brush;
}

// Used as the starting font of every state and for the stock font indices; the height of 16 is in
// logical units and is scaled in TextOut.
TMetafileFont DefaultFont() {
  TMetafileFont font;
  font.LogFont.lfHeight = 16;
  font.LogFont.lfFaceName = "Arial";
  return font;
}

// The stock objects the records may select by index (top bit set).
TMetafileObject StockObject(uint32_t Index) {
  // The top bit is masked off, so only the low index chooses the object. Unlisted indices give
  // monostate, which SelectObject ignores and for which BrushAt returns nullptr.
  switch (Index & 0x7FFFFFFF) {
    case 0:
      return SolidBrush(clWhite);
    case 1:
      return SolidBrush(0xC0C0C0);
    case 2:
      return SolidBrush(0x808080);
    case 3:
      return SolidBrush(0x404040);
    case 4:
      return SolidBrush(clBlack);
    case 5: {
      TMetafileBrush brush;
      brush.Style = GDI_BS_NULL;
      return brush;
    }
    case 6:
      return TMetafilePen{0, 0, clWhite};
    case 7:
      return TMetafilePen{0, 0, clBlack};
    case 8:
      return TMetafilePen{GDI_PS_NULL, 0, clBlack};
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:
      return DefaultFont();
    case 18:
      return SolidBrush(clWhite);
    case 19:
      return TMetafilePen{0, 0, clBlack};
    default:
      return std::monostate();
  }
}

}  // namespace

// ===== Transforms =====

TMetafilePoint TMetafileXForm::Apply(double X, double Y) const {
  // Row-vector convention from the header: M21 and M12 are the cross terms.
  return TMetafilePoint{M11 * X + M21 * Y + Dx, M12 * X + M22 * Y + Dy};
}

// The result applies this map first and Next second. A scale of 2 followed by a Next of Dx = 5
// gives M11 = 2 and Dx = 5, so x' = 2x + 5.
TMetafileXForm TMetafileXForm::Then(const TMetafileXForm& Next) const {
  TMetafileXForm r;
  r.M11 = M11 * Next.M11 + M12 * Next.M21;
  r.M12 = M11 * Next.M12 + M12 * Next.M22;
  r.M21 = M21 * Next.M11 + M22 * Next.M21;
  r.M22 = M21 * Next.M12 + M22 * Next.M22;
  r.Dx = Dx * Next.M11 + Dy * Next.M21 + Next.Dx;
  r.Dy = Dx * Next.M12 + Dy * Next.M22 + Next.Dy;
  return r;
}

// ===== State =====

struct TMetafilePlayback::TState {
  // Everything SaveDC copies and RestoreDC brings back. Clip is in device pixels. ClipEmpty stays
  // set once an intersection empties, until ResetClip or a restore clears it.
  int MapMode = MM_TEXT;
  TMetafilePoint WindowOrg{0, 0};
  TMetafilePoint WindowExt{1, 1};
  TMetafilePoint ViewportOrg{0, 0};
  TMetafilePoint ViewportExt{1, 1};
  TMetafileXForm World;
  TMetafilePen Pen;
  TMetafileBrush Brush;
  TMetafileFont Font = DefaultFont();
  int BkMode = OPAQUE;
  TColor BkColor = clWhite;
  TColor TextColor = clBlack;
  unsigned TextAlign = TA_LEFT | TA_TOP;
  // Binary raster operation 13, translated on each RealizePen by Rop2ToPenMode.
  int Rop2 = 13;
  int ArcDirection = 1;
  TMetafilePoint Position;
  TRect Clip;
  bool ClipEmpty = false;
};

// The canvas settings captured by the constructor; the destructor writes them back.
struct TMetafilePlayback::TCanvasState {
  TPen Pen;
  TBrush Brush;
  std::shared_ptr<TLogicalFont> Font;
  unsigned TextAlign = 0;
  TColor TextColor = clBlack;
  TColor BkColor = clWhite;
  int BkMode = OPAQUE;
  TRect Clip;
  bool HadClip = false;
  TPoint PenPos;
};

TMetafilePlayback::TMetafilePlayback(TCanvas* Canvas, const TRect& Dest)
    : FCanvas(Canvas),
      FDest(Dest),
      FState(std::make_unique<TState>()),
      FCanvasState(std::make_unique<TCanvasState>()) {
  // The snapshot is taken before anything here changes the canvas; ApplyClip below is the first
  // change.
  TCanvasState& saved = *FCanvasState;
  saved.Pen.Assign(Canvas->Pen());
  saved.Brush.Assign(Canvas->Brush());
  saved.Font = Canvas->SelectedFont();
  saved.TextAlign = Canvas->TextAlign();
  saved.TextColor = Canvas->TextColor();
  saved.BkColor = Canvas->BkColor();
  saved.BkMode = Canvas->BkMode();
  saved.Clip = Canvas->ClipRect();
  const TSize device = Canvas->DeviceSize();
  // A clip equal to the whole device counts as no clip, so the destructor clears the clip instead
  // of setting a device-sized one.
  saved.HadClip = !(saved.Clip == TRect{0, 0, device.cx, device.cy});
  saved.PenPos = Canvas->PenPos();
  // Drawing never leaves Dest or the clip the canvas already had; ResetClip returns to this
  // rectangle.
  FInitialClip = Intersection(NormalizedRect(Dest), saved.Clip);
  FState->Clip = FInitialClip;
  FState->ClipEmpty = FInitialClip.IsEmpty();
  // Until SetFrame is called, the frame is Dest's own size at the origin, so reference units map
  // one-to-one onto Dest.
  FFrameRight = std::abs(Dest.Width());
  FFrameBottom = std::abs(Dest.Height());
  // FDeviceMap must be valid before any drawing call, because nothing else computes it first.
  MappingChanged();
  ApplyClip();
}

TMetafilePlayback::~TMetafilePlayback() {
  const TCanvasState& saved = *FCanvasState;
  // Assign takes a non-const pointer, so the saved copies are cast.
  FCanvas->Pen()->Assign(const_cast<TPen*>(&saved.Pen));
  FCanvas->Brush()->Assign(const_cast<TBrush*>(&saved.Brush));
  FCanvas->SelectFont(saved.Font);
  FCanvas->SetTextAlign(saved.TextAlign);
  FCanvas->SetTextColor(saved.TextColor);
  FCanvas->SetBkColor(saved.BkColor);
  FCanvas->SetBkMode(saved.BkMode);
  if (saved.HadClip)
    FCanvas->SetClipRect(saved.Clip);
  else
    FCanvas->ClearClipRect();
  // DrawOutline and TextOut move the canvas pen, so its position is restored as well.
  FCanvas->MoveTo(saved.PenPos.X, saved.PenPos.Y);
}

// ===== Mapping =====

void TMetafilePlayback::SetFrame(double Left, double Top, double Right, double Bottom) {
  FFrameLeft = Left;
  FFrameTop = Top;
  FFrameRight = Right;
  FFrameBottom = Bottom;
  // For example, frame (0,0,1000,500) onto a 100 by 50 Dest gives a frame scale of 0.1 on each
  // axis.
  MappingChanged();
}

void TMetafilePlayback::SetDeviceResolution(double PixelsPerMMX, double PixelsPerMMY) {
  // Zero, negative or non-finite resolutions keep the previous value.
  if (std::isfinite(PixelsPerMMX) && PixelsPerMMX > 0) FPixelsPerMMX = PixelsPerMMX;
  if (std::isfinite(PixelsPerMMY) && PixelsPerMMY > 0) FPixelsPerMMY = PixelsPerMMY;
  MappingChanged();
}

void TMetafilePlayback::SetMapMode(int Mode) {
  // Out-of-range modes are ignored, so the earlier mapping stays.
  if (Mode < MM_TEXT || Mode > MM_ANISOTROPIC) return;
  FState->MapMode = Mode;
  MappingChanged();
}

void TMetafilePlayback::SetWindowOrg(double X, double Y) {
  FState->WindowOrg = TMetafilePoint{X, Y};
  MappingChanged();
}

void TMetafilePlayback::SetWindowExt(double X, double Y) {
  // The extents only count in the two modes that use them, and never as zero.
  if (X == 0 || Y == 0) return;
  FState->WindowExt = TMetafilePoint{X, Y};
  MappingChanged();
}

void TMetafilePlayback::SetViewportOrg(double X, double Y) {
  FState->ViewportOrg = TMetafilePoint{X, Y};
  MappingChanged();
}

void TMetafilePlayback::SetViewportExt(double X, double Y) {
  if (X == 0 || Y == 0) return;
  FState->ViewportExt = TMetafilePoint{X, Y};
  MappingChanged();
}

void TMetafilePlayback::OffsetWindowOrg(double X, double Y) {
  // Goes through SetWindowOrg so that the mapping is recomputed.
  SetWindowOrg(FState->WindowOrg.X + X, FState->WindowOrg.Y + Y);
}

void TMetafilePlayback::OffsetViewportOrg(double X, double Y) {
  SetViewportOrg(FState->ViewportOrg.X + X, FState->ViewportOrg.Y + Y);
}

void TMetafilePlayback::ScaleWindowExt(double XNum, double XDenom, double YNum, double YDenom) {
  // Zero denominators are ignored; a zero numerator gives a zero extent, which SetWindowExt then
  // refuses.
  if (XDenom == 0 || YDenom == 0) return;
  SetWindowExt(FState->WindowExt.X * XNum / XDenom, FState->WindowExt.Y * YNum / YDenom);
}

void TMetafilePlayback::ScaleViewportExt(double XNum, double XDenom, double YNum, double YDenom) {
  if (XDenom == 0 || YDenom == 0) return;
  SetViewportExt(FState->ViewportExt.X * XNum / XDenom, FState->ViewportExt.Y * YNum / YDenom);
}

void TMetafilePlayback::SetWorldTransform(const TMetafileXForm& Value) {
  FState->World = Value;
  MappingChanged();
}

void TMetafilePlayback::ModifyWorldTransform(const TMetafileXForm& Value, uint32_t Mode) {
  // Mode 2 puts Value before the current world map and mode 3 after it. Unknown modes return
  // without recomputing.
  switch (Mode) {
    case 1:
      FState->World = TMetafileXForm();
      break;
    case 2:
      FState->World = Value.Then(FState->World);
      break;
    case 3:
      FState->World = FState->World.Then(Value);
      break;
    case 4:
      FState->World = Value;
      break;
    default:
      return;
  }
  MappingChanged();
}

void TMetafilePlayback::MappingChanged() {
  const TState& s = *FState;
  double sx = 1;
  double sy = 1;
  // Metric and English modes make y grow upward by negating the y scale. For MM_LOMETRIC at 96
  // dpi, 96/25.4 × 0.1 ≈ 0.378 pixels per unit.
  const auto metric = [&](double MillimetresPerUnit) {
    sx = FPixelsPerMMX * MillimetresPerUnit;
    sy = -FPixelsPerMMY * MillimetresPerUnit;
  };
  switch (s.MapMode) {
    case MM_LOMETRIC:
      metric(0.1);
      break;
    case MM_HIMETRIC:
      metric(0.01);
      break;
    case MM_LOENGLISH:
      metric(0.254);
      break;
    case MM_HIENGLISH:
      metric(0.0254);
      break;
    case MM_TWIPS:
      metric(25.4 / 1440);
      break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
      // MM_TEXT and unknown modes keep a scale of 1 and ignore the extents; the extents are never
      // zero (the setters refuse zero).
      sx = s.ViewportExt.X / s.WindowExt.X;
      sy = s.ViewportExt.Y / s.WindowExt.Y;
      if (s.MapMode == MM_ISOTROPIC) {
        // Both axes take the smaller scale, each keeping its direction.
        const double scale = std::min(std::abs(sx), std::abs(sy));
        sx = std::copysign(scale, sx);
        sy = std::copysign(scale, sy);
      }
      break;
    default:
      break;
  }
  TMetafileXForm page;
  page.M11 = sx;
  page.M22 = sy;
  // Chosen so that the window origin lands exactly on the viewport origin.
  page.Dx = s.ViewportOrg.X - s.WindowOrg.X * sx;
  page.Dy = s.ViewportOrg.Y - s.WindowOrg.Y * sy;
  TMetafileXForm frame;
  const double frameWidth = FFrameRight - FFrameLeft;
  const double frameHeight = FFrameBottom - FFrameTop;
  // A zero-width or zero-height frame keeps a scale of 1 instead of dividing by zero. A Dest with
  // negative width or height gives a negative scale, which mirrors the picture.
  frame.M11 = frameWidth != 0 ? FDest.Width() / frameWidth : 1;
  frame.M22 = frameHeight != 0 ? FDest.Height() / frameHeight : 1;
  frame.Dx = FDest.Left - FFrameLeft * frame.M11;
  frame.Dy = FDest.Top - FFrameTop * frame.M22;
  // World first, then page, then frame: logical units, then reference-device units, then
  // destination pixels.
  FDeviceMap = s.World.Then(page).Then(frame);
}

TMetafilePoint TMetafilePlayback::ToDevice(double X, double Y) const {
  return FDeviceMap.Apply(X, Y);
}

TPoint TMetafilePlayback::DevicePoint(double X, double Y) const {
  const TMetafilePoint p = ToDevice(X, Y);
  return TPoint{ToPixel(p.X), ToPixel(p.Y)};
}

// The corners keep their mapped order; callers that need Left ≤ Right wrap the result in
// NormalizedRect.
TRect TMetafilePlayback::DeviceRect(double Left, double Top, double Right, double Bottom) const {
  const TPoint a = DevicePoint(Left, Top);
  const TPoint b = DevicePoint(Right, Bottom);
  return TRect{a.X, a.Y, b.X, b.Y};
}

// True only without rotation or shear. Only then do the canvas's own rectangle, ellipse,
// round-rect and arc primitives match the mapped shape; otherwise the shapes are flattened to
// polygons.
bool TMetafilePlayback::AxisAligned() const {
  return std::abs(FDeviceMap.M12) < 1e-9 && std::abs(FDeviceMap.M21) < 1e-9;
}

double TMetafilePlayback::ScaleX() const {
  // Length of the mapped unit x vector; it scales pen widths, font widths and round-rect corner
  // widths.
  return std::hypot(FDeviceMap.M11, FDeviceMap.M12);
}

double TMetafilePlayback::ScaleY() const {
  return std::hypot(FDeviceMap.M21, FDeviceMap.M22);
}

std::vector<TPoint> TMetafilePlayback::DevicePoints(const std::vector<TMetafilePoint>& Points) const {
  std::vector<TPoint> result;
  result.reserve(Points.size());
  for (const TMetafilePoint& p : Points) result.push_back(DevicePoint(p.X, p.Y));
  return result;
}

// ===== Objects =====

void TMetafilePlayback::PutObject(uint32_t Index, TMetafileObject Object) {
  // Indices at or above MaxObjects are ignored. The table grows with empty slots up to Index, and
  // any object already there is replaced.
  if (Index >= MaxObjects) return;
  if (Index >= FObjects.size()) FObjects.resize(Index + 1);
  FObjects[Index] = std::move(Object);
}

void TMetafilePlayback::AddObject(TMetafileObject Object) {
  // The lowest empty slot, including one freed by DeleteObject, is reused first; when the table is
  // full and no slot is free, the object is dropped.
  for (TMetafileObject& slot : FObjects) {
    if (std::holds_alternative<std::monostate>(slot)) {
      slot = std::move(Object);
      return;
    }
  }
  if (FObjects.size() < MaxObjects) FObjects.push_back(std::move(Object));
}

void TMetafilePlayback::SelectObject(uint32_t Index) {
  // An index with the top bit set goes to the stock table; an index past the table gives
  // monostate. Monostate and other objects change nothing in the state.
  const TMetafileObject object = (Index & 0x80000000u)
                                     ? StockObject(Index)
                                     : (Index < FObjects.size() ? FObjects[Index] : TMetafileObject());
  if (const auto* pen = std::get_if<TMetafilePen>(&object)) {
    FState->Pen = *pen;
  } else if (const auto* brush = std::get_if<TMetafileBrush>(&object)) {
    FState->Brush = *brush;
  } else if (const auto* font = std::get_if<TMetafileFont>(&object)) {
    FState->Font = *font;
  }
}

void TMetafilePlayback::DeleteObject(uint32_t Index) {
  // A selected object stays in use until another replaces it: the state holds copies.
  if (Index < FObjects.size()) FObjects[Index] = std::monostate();
}

const TMetafileBrush* TMetafilePlayback::BrushAt(uint32_t Index) const {
  if (Index & 0x80000000u) {
    // A pointer is returned, so the stock object must outlive this call. It lives in a per-thread
    // slot, and the next stock lookup on the same thread replaces it.
    thread_local TMetafileObject stock;
    stock = StockObject(Index);
    return std::get_if<TMetafileBrush>(&stock);
  }
  if (Index >= FObjects.size()) return nullptr;
  return std::get_if<TMetafileBrush>(&FObjects[Index]);
}

// ===== State =====

void TMetafilePlayback::SetBkMode(int Mode) {
  // Any other mode is ignored.
  if (Mode == TRANSPARENT || Mode == OPAQUE) FState->BkMode = Mode;
}

void TMetafilePlayback::SetBkColor(TColor Color) {
  // Only the low 24 bits are kept; the top byte is dropped.
  FState->BkColor = Color & 0xFFFFFF;
}

void TMetafilePlayback::SetTextColor(TColor Color) {
  FState->TextColor = Color & 0xFFFFFF;
}

void TMetafilePlayback::SetTextAlign(unsigned Align) {
  // Bits outside these flags are dropped.
  FState->TextAlign = Align & (TA_CENTER | TA_BASELINE | TA_UPDATECP);
}

void TMetafilePlayback::SetRop2(int Rop2) {
  // Values outside 1..16 keep the current operation.
  if (Rop2 >= 1 && Rop2 <= 16) FState->Rop2 = Rop2;
}

void TMetafilePlayback::SetArcDirection(int Direction) {
  if (Direction == 1 || Direction == 2) FState->ArcDirection = Direction;
}

void TMetafilePlayback::SaveDC() {
  // At the limit, further saves are dropped.
  if (FSaved.size() < MaxSavedStates) FSaved.push_back(*FState);
}

void TMetafilePlayback::RestoreDC(int Which) {
  size_t index;
  if (Which < 0) {
    // The value is widened before negation so that the most negative int does not overflow. Which
    // = -1 restores the last saved state.
    const size_t back = static_cast<size_t>(-static_cast<int64_t>(Which));
    if (back > FSaved.size()) return;
    index = FSaved.size() - back;
  } else {
    // Positive numbers count from 1: with three saved states, Which = 2 restores the second and
    // leaves only the first. Zero and out-of-range numbers are ignored.
    if (Which == 0 || static_cast<size_t>(Which) > FSaved.size()) return;
    index = static_cast<size_t>(Which) - 1;
  }
  *FState = FSaved[index];
  // The restored state and every later one leave the stack.
  FSaved.resize(index);
  // The restored state may differ in mapping and clip, so both are applied again.
  MappingChanged();
  ApplyClip();
}

void TMetafilePlayback::IntersectClipRect(double Left, double Top, double Right, double Bottom) {
  // The logical rectangle goes through the current mapping, so a later mapping change does not
  // move the clip already set.
  const TRect r = NormalizedRect(DeviceRect(Left, Top, Right, Bottom));
  FState->Clip = Intersection(FState->Clip, r);
  FState->ClipEmpty = FState->ClipEmpty || FState->Clip.IsEmpty();
  ApplyClip();
}

void TMetafilePlayback::ResetClip() {
  FState->Clip = FInitialClip;
  FState->ClipEmpty = FInitialClip.IsEmpty();
  ApplyClip();
}

void TMetafilePlayback::ApplyClip() {
  // An empty clip is not passed to the canvas; Drawable stops every drawing call instead.
  if (!FState->ClipEmpty) FCanvas->SetClipRect(FState->Clip);
}

bool TMetafilePlayback::Drawable() const {
  return !FState->ClipEmpty;
}

// ===== Realising the state on the canvas =====

void TMetafilePlayback::RealizePen() {
  const TMetafilePen& pen = FState->Pen;
  TPen* target = FCanvas->Pen();
  target->SetColor(pen.Color & 0xFFFFFF);
  target->SetStyle(GdiToPenStyle(pen.Style));
  // The width scales by the mean of the two axis scales, is rounded and then clamped to
  // 1..MaxPenWidth, so a width of 0 draws one pixel wide. Width 10 at 0.378 gives 3.78, which
  // becomes 4.
  const double scale = (ScaleX() + ScaleY()) / 2;
  const double width = pen.Width * scale;
  target->SetWidth(std::isfinite(width)
                       ? static_cast<int>(std::clamp(std::floor(width + 0.5), 1.0, double{MaxPenWidth}))
                       : 1);
  // The raster mode is set on every realise because PatBlt and FillRects leave the pen as it was.
  target->SetMode(Rop2ToPenMode(FState->Rop2));
}

void TMetafilePlayback::RealizeBrush(const TMetafileBrush& Brush) {
  TBrush* target = FCanvas->Brush();
  // Only the DIB-pattern styles with a non-empty bitmap use a pattern.
  const bool pattern = (Brush.Style == GDI_BS_DIBPATTERN || Brush.Style == GDI_BS_DIBPATTERNPT) &&
                       Brush.Pattern && !Brush.Pattern->Empty();
  // Otherwise the bitmap is cleared, so an earlier pattern brush does not stay on the canvas.
  target->SetBitmap(pattern ? Brush.Pattern.get() : nullptr);
  target->SetColor(Brush.Color & 0xFFFFFF);
  target->SetStyle(GdiToBrushStyle(Brush.Style, Brush.Hatch));
}

void TMetafilePlayback::RealizeColors() {
  // The canvas couples its background to its brush; the records set it on their own.
  FCanvas->SetBkColor(FState->BkColor);
  FCanvas->SetBkMode(FState->BkMode);
  FCanvas->SetTextColor(FState->TextColor);
}

void TMetafilePlayback::Realize() {
  // Every drawing call realises again, because the canvas is shared by all of them and TextOut,
  // PatBlt and FillRects leave their own brush or font on it.
  RealizePen();
  RealizeBrush(FState->Brush);
  RealizeColors();
}

// ===== Drawing =====

void TMetafilePlayback::MoveTo(double X, double Y) {
  FState->Position = TMetafilePoint{X, Y};
  if (FInPath) {
    // Inside a path, each MoveTo starts a new open figure at the new position.
    FPath.push_back({FState->Position});
    FPathClosed.push_back(false);
  }
}

void TMetafilePlayback::LineTo(double X, double Y) {
  PolylineTo({TMetafilePoint{X, Y}});
}

void TMetafilePlayback::PolylineTo(const std::vector<TMetafilePoint>& Points) {
  if (Points.empty()) return;
  if (FInPath) {
    // A first line without a preceding MoveTo starts its figure at the current position.
    if (FPath.empty()) {
      FPath.push_back({FState->Position});
      FPathClosed.push_back(false);
    }
    FPath.back().insert(FPath.back().end(), Points.begin(), Points.end());
  } else {
    std::vector<TMetafilePoint> line{FState->Position};
    line.insert(line.end(), Points.begin(), Points.end());
    // Outside a path, the line is drawn from the current position through every given point.
    DrawOutline(line, false);
  }
  FState->Position = Points.back();
}

void TMetafilePlayback::Polyline(const std::vector<TMetafilePoint>& Points) {
  // Fewer than two points do nothing, not even inside a path, and leave the current position
  // unchanged.
  if (Points.size() < 2 || AddToPath(Points, false)) return;
  DrawOutline(Points, false);
}

void TMetafilePlayback::PolyBezier(const std::vector<TMetafilePoint>& Points) {
  if (Points.empty()) return;
  // The first point is the curve's start, and the rest are taken three at a time.
  Polyline(FlattenBeziers(Points.front(), std::vector<TMetafilePoint>(Points.begin() + 1, Points.end())));
}

void TMetafilePlayback::PolyBezierTo(const std::vector<TMetafilePoint>& Points) {
  std::vector<TMetafilePoint> curve = FlattenBeziers(FState->Position, Points);
  // The start is removed because PolylineTo begins at the current position itself. With fewer than
  // three control points the curve is empty, and PolylineTo then does nothing.
  curve.erase(curve.begin());
  PolylineTo(curve);
}

void TMetafilePlayback::Polygon(const std::vector<TMetafilePoint>& Points) {
  if (Points.size() < 2 || AddToPath(Points, true)) return;
  DrawOutline(Points, true);
}

void TMetafilePlayback::PolyPolygon(const std::vector<std::vector<TMetafilePoint>>& Polygons) {
  for (const auto& polygon : Polygons) Polygon(polygon);
}

void TMetafilePlayback::PolyPolyline(const std::vector<std::vector<TMetafilePoint>>& Lines) {
  for (const auto& line : Lines) Polyline(line);
}

// Returns whether the figure went into the path; callers draw it themselves when it did not.
bool TMetafilePlayback::AddToPath(const std::vector<TMetafilePoint>& Points, bool Closed) {
  if (!FInPath) return false;
  FPath.push_back(Points);
  FPathClosed.push_back(Closed);
  if (!Points.empty()) FState->Position = Points.back();
  return true;
}

void TMetafilePlayback::DrawOutline(const std::vector<TMetafilePoint>& Points, bool Closed) {
  if (!Drawable() || Points.size() < 2) return;
  Realize();
  const std::vector<TPoint> device = DevicePoints(Points);
  if (Closed) {
    // A canvas polygon both fills with the brush and outlines with the pen; the path methods rely
    // on this by setting a null pen or null brush.
    FCanvas->Polygon(device);
  } else {
    FCanvas->Polyline(device);
    // The canvas pen follows the end of the line.
    FCanvas->MoveTo(device.back().X, device.back().Y);
  }
}

void TMetafilePlayback::Rectangle(double Left, double Top, double Right, double Bottom) {
  if (FInPath || !AxisAligned()) {
    // Corners in drawing order; closing the polygon adds the fourth edge.
    const std::vector<TMetafilePoint> corners{{Left, Top}, {Right, Top}, {Right, Bottom}, {Left, Bottom}};
    if (!AddToPath(corners, true)) DrawOutline(corners, true);
    return;
  }
  if (!Drawable()) return;
  Realize();
  FCanvas->Rectangle(DeviceRect(Left, Top, Right, Bottom));
}

void TMetafilePlayback::Ellipse(double Left, double Top, double Right, double Bottom) {
  if (FInPath || !AxisAligned()) {
    std::vector<TMetafilePoint> outline;
    // A full turn from angle 0, which AddEllipseArc turns into 64 segments.
    AddEllipseArc(outline, Left, Top, Right, Bottom, 0, 2 * std::numbers::pi);
    if (!AddToPath(outline, true)) DrawOutline(outline, true);
    return;
  }
  if (!Drawable()) return;
  Realize();
  FCanvas->Ellipse(DeviceRect(Left, Top, Right, Bottom));
}

void TMetafilePlayback::RoundRect(double Left, double Top, double Right, double Bottom, double Width,
                                  double Height) {
  if (FInPath || !AxisAligned()) {
    const double l = std::min(Left, Right);
    const double r = std::max(Left, Right);
    const double t = std::min(Top, Bottom);
    const double b = std::max(Top, Bottom);
    // The corner ellipse is never larger than the box.
    const double w = std::min(std::abs(Width), r - l);
    const double h = std::min(std::abs(Height), b - t);
    const double q = std::numbers::pi / 2;
    std::vector<TMetafilePoint> outline;
    // The corners are traced counter-clockwise from the top right: top-right 0..π/2, top-left,
    // bottom-left, then bottom-right. The straight sides come from joining consecutive arcs and
    // closing the polygon.
    AddEllipseArc(outline, r - w, t, r, t + h, 0, q);
    AddEllipseArc(outline, l, t, l + w, t + h, q, q);
    AddEllipseArc(outline, l, b - h, l + w, b, 2 * q, q);
    AddEllipseArc(outline, r - w, b - h, r, b, 3 * q, q);
    if (!AddToPath(outline, true)) DrawOutline(outline, true);
    return;
  }
  if (!Drawable()) return;
  Realize();
  const TRect box = DeviceRect(Left, Top, Right, Bottom);
  // Each corner size is scaled by its own axis and rounded with ToPixel.
  FCanvas->RoundRect(box.Left, box.Top, box.Right, box.Bottom, ToPixel(Width * ScaleX()),
                     ToPixel(Height * ScaleY()));
}

void TMetafilePlayback::Arc(TArcKind Kind, double Left, double Top, double Right, double Bottom,
                            double StartX, double StartY, double EndX, double EndY) {
  // The canvas draws counter-clockwise on the device: a clockwise direction, or a mapping
  // that mirrors one axis, swaps the two ends.
  const bool mirrored = FDeviceMap.M11 * FDeviceMap.M22 - FDeviceMap.M12 * FDeviceMap.M21 < 0;
  // The ends swap when exactly one of the two holds. MM_LOMETRIC flips y, so the default
  // counter-clockwise direction swaps there, while a clockwise direction does not.
  const bool swap = (FState->ArcDirection == 2) != mirrored;
  if (FInPath || !AxisAligned()) {
    double a0 = RayAngle(Left, Top, Right, Bottom, StartX, StartY);
    double a1 = RayAngle(Left, Top, Right, Bottom, EndX, EndY);
    // For the flattened form, clockwise is handled by swapping the angles. Mirroring needs nothing
    // here, because the points are mapped afterwards.
    if (FState->ArcDirection == 2) std::swap(a0, a1);
    double sweep = a1 - a0;
    while (sweep <= 0) sweep += 2 * std::numbers::pi;
    std::vector<TMetafilePoint> outline;
    // A pie starts at the centre, so closing the polygon draws both radii. A chord closes straight
    // from end to start, and an arc stays open.
    if (Kind == akPie) outline.push_back(TMetafilePoint{(Left + Right) / 2, (Top + Bottom) / 2});
    AddEllipseArc(outline, Left, Top, Right, Bottom, a0, sweep);
    if (!AddToPath(outline, Kind != akArc)) DrawOutline(outline, Kind != akArc);
    return;
  }
  if (!Drawable()) return;
  Realize();
  const TRect box = DeviceRect(Left, Top, Right, Bottom);
  TPoint start = DevicePoint(StartX, StartY);
  TPoint end = DevicePoint(EndX, EndY);
  if (swap) std::swap(start, end);
  switch (Kind) {
    case akArc:
      FCanvas->Arc(box.Left, box.Top, box.Right, box.Bottom, start.X, start.Y, end.X, end.Y);
      break;
    case akChord:
      FCanvas->Chord(box.Left, box.Top, box.Right, box.Bottom, start.X, start.Y, end.X, end.Y);
      break;
    case akPie:
      FCanvas->Pie(box.Left, box.Top, box.Right, box.Bottom, start.X, start.Y, end.X, end.Y);
      break;
  }
}

void TMetafilePlayback::PatBlt(double Left, double Top, double Width, double Height, uint32_t Rop) {
  if (!Drawable()) return;
  // Width and Height may be negative; the normalised box covers the same area.
  const TRect box = NormalizedRect(DeviceRect(Left, Top, Left + Width, Top + Height));
  switch (Rop) {
    case ROP_PATCOPY:
      Realize();
      FCanvas->FillRect(box);
      break;
    case ROP_BLACKNESS:
    case ROP_WHITENESS:
      // A temporary solid brush is realised; the state's brush is not changed.
      RealizeBrush(SolidBrush(Rop == ROP_BLACKNESS ? clBlack : clWhite));
      FCanvas->FillRect(box);
      break;
    default:
      // Operations that combine with the destination (inversions) have no canvas form.
      break;
  }
}

void TMetafilePlayback::FillRects(const std::vector<TRect>& Rects, const TMetafileBrush& Brush) {
  if (!Drawable()) return;
  // The caller's brush is used instead of the selected one, and the pen is not realised.
  RealizeBrush(Brush);
  RealizeColors();
  for (const TRect& r : Rects)
    FCanvas->FillRect(NormalizedRect(DeviceRect(r.Left, r.Top, r.Right, r.Bottom)));
}

void TMetafilePlayback::SetPixel(double X, double Y, TColor Color) {
  if (!Drawable()) return;
  const TPoint p = DevicePoint(X, Y);
  // The colour is given directly, so no state is realised.
  FCanvas->SetPixel(p.X, p.Y, Color & 0xFFFFFF);
}

void TMetafilePlayback::FloodFill(double X, double Y, TColor Color, bool Surface) {
  if (!Drawable()) return;
  Realize();
  const TPoint p = DevicePoint(X, Y);
  FCanvas->FloodFill(p.X, p.Y, Color & 0xFFFFFF, Surface ? fsSurface : fsBorder);
}

void TMetafilePlayback::TextOut(double X, double Y, unsigned Options, const TRect* Clip,
                                const std::string& Text) {
  if (!Drawable()) return;
  Realize();
  TLogFont font = FState->Font.LogFont;
  const auto scaled = [](int Value, double Scale) {
    if (Value == 0) return 0;
    const double product = Value * Scale;
    // Zero stays zero. Non-finite products become ±MaxFontHeight, and any other nonzero size never
    // rounds to 0: -12 at 0.04 gives -0.48, which becomes -1.
    if (!std::isfinite(product)) return Value < 0 ? -MaxFontHeight : MaxFontHeight;
    const double v = std::clamp(product, double{-MaxFontHeight}, double{MaxFontHeight});
    const int pixels = static_cast<int>(std::lround(v));
    return pixels != 0 ? pixels : (Value < 0 ? -1 : 1);
  };
  // The height keeps its sign and the width becomes positive.
  font.lfHeight = scaled(font.lfHeight, ScaleY());
  font.lfWidth = std::abs(scaled(font.lfWidth, ScaleX()));
  // A font is created on every call, because the scale can change between calls.
  FCanvas->SelectFont(CreateFontIndirect(font));
  FCanvas->SetTextAlign(FState->TextAlign);
  const TPoint at = DevicePoint(X, Y);
  TRect clip;
  if (Clip) clip = NormalizedRect(DeviceRect(Clip->Left, Clip->Top, Clip->Right, Clip->Bottom));
  const TPoint position = DevicePoint(FState->Position.X, FState->Position.Y);
  // The canvas pen is moved to the current position, so TA_UPDATECP alignment starts from there.
  FCanvas->MoveTo(position.X, position.Y);
  // Only the opaque and clipped options reach the canvas; the clip rectangle is mapped and put in
  // corner order first.
  FCanvas->ExtTextOut(at.X, at.Y, Options & (ETO_OPAQUE | ETO_CLIPPED), Clip ? &clip : nullptr, Text);
}

void TMetafilePlayback::StretchBitmap(double X, double Y, double Width, double Height, TBitmap* Bitmap,
                                      const TRect& SourceRect, uint32_t Rop, TColor TransparentColor) {
  if (!Drawable() || !Bitmap || Bitmap->Empty()) return;
  TCopyMode mode = cmSrcCopy;
  if (!Rop3ToCopyMode(Rop, mode)) {
    // A pattern copy ignores the bitmap and fills with the brush through PatBlt.
    if (Rop == ROP_PATCOPY) {
      PatBlt(X, Y, Width, Height, Rop);
      return;
    }
    // Other operations have no canvas form; the plain copy shows the picture.
    mode = cmSrcCopy;
  }
  // DeviceRect keeps the corner order, so a negative Width or Height reaches the canvas as a
  // reversed rectangle.
  FCanvas->StretchBitmap(DeviceRect(X, Y, X + Width, Y + Height), Bitmap, SourceRect, mode, TransparentColor);
}

// ===== Paths =====

void TMetafilePlayback::BeginPath() {
  FInPath = true;
  // Any previous path, ended or not, is discarded.
  FPath.clear();
  FPathClosed.clear();
}

void TMetafilePlayback::EndPath() {
  // The figures stay for the fill and stroke calls that follow.
  FInPath = false;
}

void TMetafilePlayback::CloseFigure() {
  // Marks only the latest figure; a later LineTo still appends to it.
  if (FInPath && !FPathClosed.empty()) FPathClosed.back() = true;
}

void TMetafilePlayback::AbortPath() {
  FInPath = false;
  FPath.clear();
  FPathClosed.clear();
}

void TMetafilePlayback::FillPath() {
  const TMetafilePen pen = FState->Pen;
  // A null pen makes DrawOutline's polygons fill without an outline. Every figure is filled as
  // closed, whatever its flag, and the pen is restored afterwards.
  FState->Pen.Style = GDI_PS_NULL;
  for (const auto& figure : FPath) DrawOutline(figure, true);
  FState->Pen = pen;
  AbortPath();
}

void TMetafilePlayback::StrokePath() {
  const TMetafileBrush brush = FState->Brush;
  // A null brush leaves only the outlines, each open or closed as its figure was recorded.
  FState->Brush.Style = GDI_BS_NULL;
  for (size_t i = 0; i < FPath.size(); ++i) DrawOutline(FPath[i], FPathClosed[i]);
  FState->Brush = brush;
  AbortPath();
}

void TMetafilePlayback::StrokeAndFillPath() {
  for (size_t i = 0; i < FPath.size(); ++i) {
    // A closed figure is filled and outlined in one polygon.
    if (FPathClosed[i]) {
      DrawOutline(FPath[i], true);
    } else {
      // An open figure is filled as if closed and stroked as it is.
      const TMetafilePen pen = FState->Pen;
      FState->Pen.Style = GDI_PS_NULL;
      DrawOutline(FPath[i], true);
      FState->Pen = pen;
      const TMetafileBrush brush = FState->Brush;
      FState->Brush.Style = GDI_BS_NULL;
      DrawOutline(FPath[i], false);
      FState->Brush = brush;
    }
  }
  // Every path-consuming call ends by dropping the path and leaving path mode.
  AbortPath();
}

}  // namespace pagepress
