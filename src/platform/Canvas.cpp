/*
 * Implements the device-independent half of TCanvas: each public drawing call normalises its
 * coordinates, drops cases that draw nothing, and hands the rest to the Do* primitives of the
 * derived device. The font and brush owned by the canvas report changes through OnChange
 * callbacks, which reset the selected logical font and recompute the text colour, background
 * colour and background mode. The logical font is resolved lazily through SelectedFont(), so
 * metrics, extents and text output all read the same font. Clip state lives here, and
 * ClipChanged() tells the device after each change.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/Graphic.h"

namespace pagepress {

namespace {

// Corners in either order give the same box.
TRect Normalized(int X1, int Y1, int X2, int Y2) {
  // Example: corners (10, 5) and (2, 8) give {2, 5, 10, 8}.
  return TRect{std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

TRect Normalized(const TRect& R) {
  return Normalized(R.Left, R.Top, R.Right, R.Bottom);
}

}  // namespace

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
  FFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
  FBrush->OnChange = [this](TObject* Sender) { BrushChanged(Sender); };
  // Running both handlers once seeds the text colour and background from the default font and
  // brush instead of leaving only the member initialisers.
  FontChanged(FFont.get());
  BrushChanged(FBrush.get());
}

TCanvas::~TCanvas() = default;

void TCanvas::FontChanged(TObject*) {
  // The logical font is created when text needs it: a run of attribute changes costs one.
  FSelectedFont.reset();
  FTextColor = ColorToRGB(FFont->Color());
}

void TCanvas::BrushChanged(TObject*) {
  // The VCL realises a brush this way: only a solid brush paints a background. The
  // background colour of other brushes differs from the brush colour, so that a hatch
  // brush whose background is later made opaque still shows its lines.
  const TColor color = ColorToRGB(FBrush->Color());
  if (FBrush->Style() == bsSolid) {
    FBkColor = color;
    FBkMode = OPAQUE;
  } else {
    // The background takes the complement of the brush colour in its low 24 bits: 0x0000FF gives
    // 0xFFFF00.
    FBkColor = ~color & 0xFFFFFF;
    FBkMode = TRANSPARENT;
  }
}

std::shared_ptr<TLogicalFont> TCanvas::SelectFont(std::shared_ptr<TLogicalFont> Font) {
  // SelectedFont() is used rather than FSelectedFont, so when nothing is selected the font handle
  // is materialised first and the returned value is never null.
  std::shared_ptr<TLogicalFont> previous = SelectedFont();
  FSelectedFont = std::move(Font);
  return previous;
}

std::shared_ptr<TLogicalFont> TCanvas::SelectedFont() {
  // Cached until the next font change or a SelectFont(nullptr).
  if (!FSelectedFont) FSelectedFont = FFont->Handle();
  return FSelectedFont;
}

unsigned TCanvas::SetTextAlign(unsigned Align) {
  // Like the other device setters, this returns the previous value so a caller can restore it.
  return std::exchange(FTextAlign, Align);
}

TColor TCanvas::SetTextColor(TColor Color) {
  return std::exchange(FTextColor, ColorToRGB(Color));
}

TColor TCanvas::SetBkColor(TColor Color) {
  return std::exchange(FBkColor, ColorToRGB(Color));
}

int TCanvas::SetBkMode(int Mode) {
  return std::exchange(FBkMode, Mode);
}

TTextMetric TCanvas::GetTextMetrics() {
  return SelectedFont()->TextMetrics();
}

TOutlineTextMetric TCanvas::GetOutlineTextMetrics() {
  return SelectedFont()->OutlineTextMetrics();
}

TRect TCanvas::ClipRect() const {
  if (FHasClip) return FClipRect;
  const TSize size = DeviceSize();
  return TRect{0, 0, size.cx, size.cy};
}

void TCanvas::SetClipRect(const TRect& Rect) {
  const TRect r = Normalized(Rect);
  // An empty box after normalising removes clipping: {5, 5, 5, 20} has zero width, so ClipRect
  // falls back to the whole device.
  FHasClip = !r.IsEmpty();
  FClipRect = FHasClip ? r : TRect{};
  ClipChanged();
}

void TCanvas::ClearClipRect() {
  FHasClip = false;
  FClipRect = TRect{};
  ClipChanged();
}

void TCanvas::MoveTo(int X, int Y) {
  FPenPos = TPoint{X, Y};
}

void TCanvas::LineTo(int X, int Y) {
  const TPoint to{X, Y};
  DoLine(FPenPos, to);
  FPenPos = to;
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  // Fewer than two points draw nothing, so devices never receive a degenerate list.
  if (Points.size() < 2) return;
  DoPolyline(Points);
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  if (Points.size() < 2) return;
  DoPolygon(Points);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  DoRectangle(Normalized(X1, Y1, X2, Y2));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  DoEllipse(Normalized(X1, Y1, X2, Y2));
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  // Corner sizes are taken as magnitudes, so a negative ellipse size draws the same as a positive
  // one.
  DoRoundRect(Normalized(X1, Y1, X2, Y2), std::abs(X3), std::abs(Y3));
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  DoArc(akArc, Normalized(X1, Y1, X2, Y2), TPoint{X3, Y3}, TPoint{X4, Y4});
}

void TCanvas::Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  DoArc(akChord, Normalized(X1, Y1, X2, Y2), TPoint{X3, Y3}, TPoint{X4, Y4});
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  DoArc(akPie, Normalized(X1, Y1, X2, Y2), TPoint{X3, Y3}, TPoint{X4, Y4});
}

void TCanvas::FillRect(const TRect& Rect) {
  const TRect r = Normalized(Rect);
  if (!r.IsEmpty()) DoFillRect(r, true, FBrush->Color());
}

void TCanvas::FrameRect(const TRect& Rect) {
  const TRect r = Normalized(Rect);
  if (r.IsEmpty()) return;
  // The frame is built from up to four one-pixel strips, with the sides excluding the corners. The
  // early returns keep a row or column from being painted twice: a box of height 1 gets only its
  // top row, height 2 gets top and bottom, and width 1 gets no right column.
  DoFillRect(TRect{r.Left, r.Top, r.Right, r.Top + 1}, true, FBrush->Color());
  if (r.Height() < 2) return;
  DoFillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, true, FBrush->Color());
  if (r.Height() < 3) return;
  DoFillRect(TRect{r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, true, FBrush->Color());
  if (r.Width() < 2) return;
  DoFillRect(TRect{r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, true, FBrush->Color());
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
  const TRect r = Normalized(Rect);
  if (!r.IsEmpty()) DoInvertFrame(r);
}

void TCanvas::FloodFill(int X, int Y, TColor Color, TFillStyle FillStyle) {
  DoFloodFill(X, Y, Color, FillStyle);
}

TColor TCanvas::Pixels(int X, int Y) const {
  // The test uses ClipRect(), which without a clip is the device rectangle, so this covers both
  // the clip and the device bounds.
  if (!ClipRect().Contains(TPoint{X, Y})) return -1;
  return DoGetPixel(X, Y);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  if (ClipRect().Contains(TPoint{X, Y})) DoSetPixel(X, Y, Color);
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  // Draw uses the graphic's own size; StretchDraw below uses the caller's rectangle.
  Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (Graphic && !Graphic->Empty()) Graphic->Draw(this, Rect);
}

void TCanvas::CopyRect(const TRect& DestRect, TCanvas* Source, const TRect& SourceRect) {
  if (Source) DoCopyRect(DestRect, Source, SourceRect, FCopyMode);
}

void TCanvas::BrushCopy(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect, TColor Color) {
  if (Bitmap) DoBrushCopy(DestRect, Bitmap, SourceRect, Color);
}

void TCanvas::StretchBitmap(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect, TCopyMode Mode,
                            TColor TransparentColor) {
  if (Bitmap) DoStretchBitmap(DestRect, Bitmap, SourceRect, Mode, TransparentColor);
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  ExtTextOut(X, Y, 0, nullptr, Text);
  // The new position uses the width measured with the currently selected logical font.
  MoveTo(X + TextWidth(Text), Y);
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const std::string& Text) {
  unsigned options = ETO_CLIPPED;
  // A non-clear brush adds ETO_OPAQUE, so the device fills Rect with the background colour before
  // the text.
  if (FBrush->Style() != bsClear) options |= ETO_OPAQUE;
  ExtTextOut(X, Y, options, &Rect, Text);
}

TSize TCanvas::TextExtent(const std::string& Text) {
  return GetTextExtentPoint(Text);
}

TSize TCanvas::GetTextExtentPoint(const std::string& Text) {
  return SelectedFont()->TextExtent(Text);
}

void TCanvas::ExtTextOut(int X, int Y, unsigned Options, const TRect* Clip, const std::string& Text) {
  const bool updateCP = (FTextAlign & TA_UPDATECP) != 0;
  if (updateCP) {
    X = FPenPos.X;
    Y = FPenPos.Y;
  }
  DoTextOut(X, Y, Options, Clip, Text);
  if (!updateCP) return;
  // The current position moves to the other end of the text along its baseline; centred
  // text leaves it where it was.
  const unsigned horizontal = FTextAlign & TA_CENTER;
  if (horizontal == TA_CENTER) return;
  const int width = GetTextExtentPoint(Text).cx;
  // lfEscapement is in tenths of a degree. For 900, the angle is 90°, so left-aligned text 50 wide
  // moves the position 50 up: Y is decreased because device Y grows downward.
  const double angle = SelectedFont()->LogFont().lfEscapement / 10.0 * std::numbers::pi / 180;
  const double along = horizontal == TA_RIGHT ? -width : width;
  FPenPos.X = X + static_cast<int>(std::lround(along * std::cos(angle)));
  FPenPos.Y = Y - static_cast<int>(std::lround(along * std::sin(angle)));
}

}  // namespace pagepress
