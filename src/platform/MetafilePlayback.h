#pragma once
// Internal: the device context a metafile plays into. The record readers of both formats
// (enhanced and Windows metafiles) translate records into calls on this class; it keeps
// what a device context keeps (objects, colours, modes, mapping, clipping, saved states,
// a path) and draws through any TCanvas, so replay, preview and the renders show metafile
// pictures with the canvas's own pixel rules.
//
// Coordinates given here are logical units of the metafile. They pass through the world
// transform, the window-to-viewport mapping of the mapping mode (giving reference-device
// units) and finally the map of the picture's frame onto the destination rectangle.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Canvas.h"

namespace pagepress {

class TBitmap;

struct TMetafilePoint {
  double X = 0;
  double Y = 0;
};

// x' = M11 x + M21 y + Dx, y' = M12 x + M22 y + Dy (the platform's transform record).
struct TMetafileXForm {
  double M11 = 1;
  double M12 = 0;
  double M21 = 0;
  double M22 = 1;
  double Dx = 0;
  double Dy = 0;

  TMetafilePoint Apply(double X, double Y) const;
  // This map, then Next.
  TMetafileXForm Then(const TMetafileXForm& Next) const;
};

struct TMetafilePen {
  uint32_t Style = 0;  // the record's pen style
  double Width = 0;    // logical units; 0 is one pixel
  TColor Color = clBlack;
};

struct TMetafileBrush {
  uint32_t Style = 0;  // the record's brush style
  uint32_t Hatch = 0;
  TColor Color = clWhite;
  std::shared_ptr<TBitmap> Pattern;  // a pattern brush's bitmap
};

struct TMetafileFont {
  TLogFont LogFont;  // heights and widths in logical units
};

// Palettes, regions and anything else the records create: they take a slot, nothing more.
struct TMetafileOtherObject {};

using TMetafileObject =
    std::variant<std::monostate, TMetafilePen, TMetafileBrush, TMetafileFont, TMetafileOtherObject>;

class TMetafilePlayback {
public:
  // Plays onto Canvas with the picture's frame covering Dest; drawing is clipped to Dest.
  // The canvas's pen, brush, font, colours, modes and clipping come back when destroyed.
  TMetafilePlayback(TCanvas* Canvas, const TRect& Dest);
  ~TMetafilePlayback();
  TMetafilePlayback(const TMetafilePlayback&) = delete;
  TMetafilePlayback& operator=(const TMetafilePlayback&) = delete;

  // ===== Mapping =====
  // The picture's frame in reference-device units, mapped onto Dest.
  void SetFrame(double Left, double Top, double Right, double Bottom);
  // Reference-device pixels per millimetre, for the metric and English mapping modes.
  void SetDeviceResolution(double PixelsPerMMX, double PixelsPerMMY);
  void SetMapMode(int Mode);
  void SetWindowOrg(double X, double Y);
  void SetWindowExt(double X, double Y);
  void SetViewportOrg(double X, double Y);
  void SetViewportExt(double X, double Y);
  void OffsetWindowOrg(double X, double Y);
  void OffsetViewportOrg(double X, double Y);
  void ScaleWindowExt(double XNum, double XDenom, double YNum, double YDenom);
  void ScaleViewportExt(double XNum, double XDenom, double YNum, double YDenom);
  void SetWorldTransform(const TMetafileXForm& Value);
  // 1 identity, 2 left multiply, 3 right multiply, 4 set.
  void ModifyWorldTransform(const TMetafileXForm& Value, uint32_t Mode);

  // ===== Objects =====
  // The object table holds at most this many entries; records naming others are ignored.
  static constexpr uint32_t MaxObjects = 65536;
  // At an index the record gives (enhanced metafiles).
  void PutObject(uint32_t Index, TMetafileObject Object);
  // In the lowest free slot (Windows metafiles).
  void AddObject(TMetafileObject Object);
  // Indices with the top bit set name stock objects.
  void SelectObject(uint32_t Index);
  void DeleteObject(uint32_t Index);
  // The brush at Index (stock or created); nullptr for anything else.
  const TMetafileBrush* BrushAt(uint32_t Index) const;

  // ===== State =====
  void SetBkMode(int Mode);
  void SetBkColor(TColor Color);
  void SetTextColor(TColor Color);
  void SetTextAlign(unsigned Align);
  void SetRop2(int Rop2);
  // 1 counter-clockwise (the default), 2 clockwise.
  void SetArcDirection(int Direction);
  void SaveDC();
  // Negative: that many states back; positive: the state with that number.
  void RestoreDC(int Which);
  void IntersectClipRect(double Left, double Top, double Right, double Bottom);
  // Back to the whole destination.
  void ResetClip();

  // ===== Drawing =====
  void MoveTo(double X, double Y);
  void LineTo(double X, double Y);
  void Polyline(const std::vector<TMetafilePoint>& Points);
  void PolylineTo(const std::vector<TMetafilePoint>& Points);
  void PolyBezier(const std::vector<TMetafilePoint>& Points);
  void PolyBezierTo(const std::vector<TMetafilePoint>& Points);
  void Polygon(const std::vector<TMetafilePoint>& Points);
  void PolyPolygon(const std::vector<std::vector<TMetafilePoint>>& Polygons);
  void PolyPolyline(const std::vector<std::vector<TMetafilePoint>>& Lines);
  void Rectangle(double Left, double Top, double Right, double Bottom);
  void Ellipse(double Left, double Top, double Right, double Bottom);
  void RoundRect(double Left, double Top, double Right, double Bottom, double Width, double Height);
  enum TArcKind { akArc, akChord, akPie };
  void Arc(TArcKind Kind, double Left, double Top, double Right, double Bottom, double StartX, double StartY,
           double EndX, double EndY);
  // A rectangle painted by a raster operation without a source (the brush, black, white).
  void PatBlt(double Left, double Top, double Width, double Height, uint32_t Rop);
  // Rectangles filled with Brush (regions).
  void FillRects(const std::vector<TRect>& Rects, const TMetafileBrush& Brush);
  void SetPixel(double X, double Y, TColor Color);
  void FloodFill(double X, double Y, TColor Color, bool Surface);
  // Text is Windows-1252; Clip (logical) is used with the clipping and opaque options.
  void TextOut(double X, double Y, unsigned Options, const TRect* Clip, const std::string& Text);
  // SourceRect of Bitmap stretched over the logical rectangle at (X, Y), Width by Height.
  void StretchBitmap(double X, double Y, double Width, double Height, TBitmap* Bitmap,
                     const TRect& SourceRect, uint32_t Rop, TColor TransparentColor = clNone);

  // ===== Paths =====
  void BeginPath();
  void EndPath();
  void CloseFigure();
  void AbortPath();
  void FillPath();
  void StrokePath();
  void StrokeAndFillPath();

private:
  struct TState;
  TMetafilePoint ToDevice(double X, double Y) const;
  TPoint DevicePoint(double X, double Y) const;
  TRect DeviceRect(double Left, double Top, double Right, double Bottom) const;
  bool AxisAligned() const;
  double ScaleX() const;
  double ScaleY() const;
  void MappingChanged();
  void ApplyClip();
  bool Drawable() const;
  void RealizePen();
  void RealizeBrush(const TMetafileBrush& Brush);
  void RealizeColors();
  void Realize();
  std::vector<TPoint> DevicePoints(const std::vector<TMetafilePoint>& Points) const;
  void DrawOutline(const std::vector<TMetafilePoint>& Points, bool Closed);
  // Adds a figure to the path (while one is being built).
  bool AddToPath(const std::vector<TMetafilePoint>& Points, bool Closed);

  TCanvas* FCanvas;
  TRect FDest;
  TRect FInitialClip;
  std::unique_ptr<TState> FState;
  std::vector<TState> FSaved;
  std::vector<TMetafileObject> FObjects;
  // Device mapping, recomputed when any of its parts changes.
  TMetafileXForm FDeviceMap;
  double FFrameLeft = 0;
  double FFrameTop = 0;
  double FFrameRight = 0;
  double FFrameBottom = 0;
  double FPixelsPerMMX = 96 / 25.4;
  double FPixelsPerMMY = 96 / 25.4;
  // The path being built or the last one ended (logical units).
  bool FInPath = false;
  std::vector<std::vector<TMetafilePoint>> FPath;
  std::vector<bool> FPathClosed;
  // What the canvas held before playing.
  struct TCanvasState;
  std::unique_ptr<TCanvasState> FCanvasState;
};

}  // namespace pagepress
