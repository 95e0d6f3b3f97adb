/*
 * Renders TCanvas drawing calls as vectors on the QPainter that TPrintDocument attaches for each
 * page. Every drawing method goes through Begin, which returns nullptr while no painter is
 * attached, counts the call and sets clipping and render hints. Each one then wraps its work in a
 * TPaintScope, so changes to pen, brush, transform and composition end with the call. PagePen and
 * PageBrush turn the canvas's pen, brush and background settings into Qt pens and brushes, judging
 * mix modes against white paper because a page cannot be read back.
 */
#include "platform/PrinterCanvas.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Bitmap.h"
#include "platform/BitmapImage.h"
#include "platform/CanvasImage.h"
#include "platform/FontFile.h"
#include "platform/PixelRules.h"
#include "platform/QtBridge.h"
#include "platform/TextPlacement.h"
#include "platform/Typeface.h"

namespace pagepress {

namespace {

// Opaque white, the colour each mix mode is judged against.
constexpr QRgb Paper = 0xFFFFFFFFu;

// Device coordinates: pixel (i, j) covers [i, i + 1) x [j, j + 1), so its centre is at +0.5.
QPointF Centre(const TPoint& P) {
  // Pixel (3, 4) maps to (3.5, 4.5), so a one-unit stroke through it covers that pixel and no half
  // of its neighbours.
  return QPointF(P.X + 0.5, P.Y + 0.5);
}

// Fills start at the pixel's corner, not its centre.
QRectF CornerRect(const TRect& R) {
  return QRectF(R.Left, R.Top, R.Width(), R.Height());
}

// What a pen mix mode leaves on white paper, or false when it leaves the paper as it is.
bool ColourOnPaper(TPenMode Mode, TColor Color, QColor& Out) {
  if (Mode == pmNop) return false;
  const QRgb pen = ColorToQRgb(Color);
  // The mode is tried on white and on black. A black pen in pmMerge gives white on paper but black
  // on black, so it is dropped. pmWhite gives white on both and so draws white, and pmNot gives
  // black on paper.
  const QRgb onPaper = MixPixel(Mode, pen, Paper) | 0xFF000000u;
  const QRgb onBlack = MixPixel(Mode, pen, 0xFF000000u) | 0xFF000000u;
  // A mode that follows the page and keeps white paper white would only cover what lies
  // below: it draws nothing.
  if (onPaper == Paper && onPaper != onBlack) return false;
  Out = QColor::fromRgb(onPaper);
  return true;
}

// PageBrush calls this only after bsClear and bsSolid are handled; any other style that is not a
// hatch paints solid.
Qt::BrushStyle HatchOf(TBrushStyle Style) {
  switch (Style) {
    case bsHorizontal:
      return Qt::HorPattern;
    case bsVertical:
      return Qt::VerPattern;
    case bsFDiagonal:
      return Qt::FDiagPattern;
    case bsBDiagonal:
      return Qt::BDiagPattern;
    case bsCross:
      return Qt::CrossPattern;
    case bsDiagCross:
      return Qt::DiagCrossPattern;
    default:
      return Qt::SolidPattern;
  }
}

// The brush of the canvas as the page paints it; false when it paints nothing. A hatch on
// an opaque background comes with the background colour in Back.
bool PageBrush(const TCanvas& Canvas, QBrush& Out, QColor& Back, bool& HasBack) {
  const TBrush* brush = Canvas.Brush();
  HasBack = false;
  // A non-empty pattern bitmap wins over the brush style and never needs a background.
  if (TBitmap* pattern = brush->Bitmap(); pattern != nullptr && !pattern->Empty()) {
    QImage image = pattern->Image()->Image.convertToFormat(QImage::Format_RGB32);
    if (pattern->Monochrome()) {
      // A monochrome pattern paints the text colour for black and the background for white.
      const QRgb text = ColorToQRgb(Canvas.TextColor());
      const QRgb back = ColorToQRgb(Canvas.BkColor());
      for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Only pure black (RGB 0) takes the text colour; every other pixel takes the background
        // colour.
        for (int x = 0; x < image.width(); ++x) row[x] = (row[x] & 0xFFFFFF) == 0 ? text : back;
      }
    }
    Out = QBrush(image);
    return true;
  }
  switch (brush->Style()) {
    case bsClear:
      return false;
    case bsSolid:
      Out = QBrush(ColorToQColor(brush->Color()));
      return true;
    default:
      Out = QBrush(ColorToQColor(brush->Color()), HatchOf(brush->Style()));
      // HasBack holds only in opaque background mode; callers then fill Back first, so the hatch
      // lines lie over it.
      HasBack = Canvas.BkMode() == OPAQUE;
      Back = ColorToQColor(Canvas.BkColor());
      return true;
  }
}

// The outline pen: wide pens draw solid with round ends, one-pixel pens keep their dashes.
bool PagePen(const TCanvas& Canvas, QPen& Out, QPen& Gaps, bool& HasGaps) {
  const TPen* pen = Canvas.Pen();
  HasGaps = false;
  QColor colour;
  if (pen->Style() == psClear || !ColourOnPaper(pen->Mode(), pen->Color(), colour)) return false;
  // A width of zero counts as one pixel.
  const int width = std::max(1, pen->Width());
  Out = QPen(colour, width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::FlatCap,
             width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
  // Wide styled pens draw solid and only one-pixel pens get dashes. Qt counts dash lengths in pen
  // widths, so at width 1 they are pixels.
  const TDashPattern* dashes = width == 1 ? DashPatternOf(pen->Style()) : nullptr;
  if (dashes != nullptr) {
    QList<qreal> lengths;
    for (int i = 0; i < dashes->Count; ++i) lengths.append(dashes->Lengths[i]);
    Out.setDashPattern(lengths);
    // Between the dashes an opaque background shows.
    if (Canvas.BkMode() == OPAQUE) {
      Gaps = QPen(ColorToQColor(Canvas.BkColor()), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
      HasGaps = true;
    }
  }
  return true;
}

// The path of a box figure: through the centres of its edge pixels; an inside-frame pen
// keeps all its width inside the box.
QRectF OutlineRect(const TRect& Box, const TPen* Pen) {
  // For a box 10 pixels wide with an inside-frame pen of width 4, the path starts 2 in and is 6
  // wide, so the stroke's outer edge meets the box. Other pens run through the centres of the edge
  // pixels. A box too narrow for the inset gets zero size.
  const double inset = Pen->Style() == psInsideFrame ? std::max(1, Pen->Width()) / 2.0 : 0.5;
  return QRectF(Box.Left + inset, Box.Top + inset, std::max(0.0, Box.Width() - 2 * inset),
                std::max(0.0, Box.Height() - 2 * inset));
}

// The area a box figure fills: without a pen the right and bottom edge pixels stay out.
QRectF FillArea(const TRect& Box, const TPen* Pen) {
  // A box 10 wide with no pen fills 9 pixels from its corner.
  if (Pen->Style() == psClear) return QRectF(Box.Left, Box.Top, Box.Width() - 1, Box.Height() - 1);
  return OutlineRect(Box, Pen);
}

// The angle (degrees, counter-clockwise, as the ellipse's parameter) where the ray from the
// box's centre through P meets the ellipse.
double RayAngle(const QRectF& Ellipse, const TPoint& P) {
  const QPointF centre = Ellipse.center();
  // The offset is divided by the radii so the angle is the ellipse's parameter, and y is negated
  // because device y grows downward while arc angles turn counter-clockwise. The floor keeps a
  // flat box from dividing by zero. A point level with the centre on its right gives 0, and one
  // straight above gives 90.
  const double rx = std::max(Ellipse.width() / 2, 1e-9);
  const double ry = std::max(Ellipse.height() / 2, 1e-9);
  return std::atan2(-(P.Y + 0.5 - centre.y()) / ry, (P.X + 0.5 - centre.x()) / rx) * 180.0 / std::numbers::pi;
}

QImage MirroredPart(const QImage& Source, const TRect& SourceRect, const TRect& DestRect) {
  // The part is copied from the normalised rectangle. It is flipped on an axis only when exactly
  // one of source and destination is reversed there, so two reversals cancel.
  const TRect part{std::min(SourceRect.Left, SourceRect.Right), std::min(SourceRect.Top, SourceRect.Bottom),
                   std::max(SourceRect.Left, SourceRect.Right), std::max(SourceRect.Top, SourceRect.Bottom)};
  QImage image = Source.copy(part.Left, part.Top, part.Width(), part.Height());
  const bool flipX = (SourceRect.Right < SourceRect.Left) != (DestRect.Right < DestRect.Left);
  const bool flipY = (SourceRect.Bottom < SourceRect.Top) != (DestRect.Bottom < DestRect.Top);
  if (flipX || flipY) image = image.mirrored(flipX, flipY);
  return image;
}

// The pixels a stretch covers: a reversed rectangle covers Right + 1 .. Left, as on the
// raster canvas.
QRectF CoveredRect(const TRect& R) {
  // Left 10 and Right 4 give left 5 and width 6, covering pixels 5 to 10.
  const int left = R.Right >= R.Left ? R.Left : R.Right + 1;
  const int top = R.Bottom >= R.Top ? R.Top : R.Bottom + 1;
  return QRectF(left, top, std::abs(R.Right - R.Left), std::abs(R.Bottom - R.Top));
}

QPainter::CompositionMode CompositionOf(TCopyMode Mode) {
  switch (Mode) {
    case cmSrcAnd:
      return QPainter::CompositionMode_Multiply;  // AND on black and white, darker elsewhere
    case cmSrcPaint:
      // Maximum per channel: OR on black and white.
      return QPainter::CompositionMode_Lighten;
    case cmSrcInvert:
      // XOR on black and white.
      return QPainter::CompositionMode_Difference;
    default:
      // cmSrcCopy and any other mode paint over the page; pixels made fully transparent leave it
      // showing.
      return QPainter::CompositionMode_SourceOver;
  }
}

// Saves the painter's state for one operation and puts it back afterwards.
class TPaintScope {
public:
  explicit TPaintScope(QPainter* Painter) : FPainter(Painter) {
    // A null painter saves and restores nothing.
    if (FPainter != nullptr) FPainter->save();
  }
  ~TPaintScope() {
    if (FPainter != nullptr) FPainter->restore();
  }
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;

private:
  QPainter* FPainter;
};

}  // namespace

TPrinterCanvas::TPrinterCanvas() {
  EnsureGuiApplication();
  // Font sizes turn into device pixels at the vertical resolution.
  Font()->SetPixelsPerInch(FYDPI);
}

TPrinterCanvas::~TPrinterCanvas() = default;

void TPrinterCanvas::SetDevice(int XDPI, int YDPI, const TSize& Printable) {
  // A resolution of zero or below falls back to 300 dpi.
  FXDPI = XDPI > 0 ? XDPI : 300;
  FYDPI = YDPI > 0 ? YDPI : 300;
  FPrintable = Printable;
  Font()->SetPixelsPerInch(FYDPI);
}

void TPrinterCanvas::SetPainter(QPainter* Painter) {
  // With nullptr, every drawing method draws nothing until a painter is set again.
  FPainter = Painter;
}

QPainter* TPrinterCanvas::Begin() {
  if (FPainter == nullptr) return nullptr;
  // Each call counts, even one that then draws nothing, such as an empty polyline; TPrintDocument
  // uses the sum to tell a drawn page from a blank one.
  ++FDrawCount;
  // Clipping is set on each call so the canvas's current clip rectangle applies.
  if (HasClipRect()) {
    FPainter->setClipRect(CornerRect(ClipRect()));
  } else {
    FPainter->setClipping(false);
  }
  FPainter->setRenderHint(QPainter::Antialiasing, true);
  // Pixmaps are not smoothed when stretched, so bitmap pixels keep hard edges.
  FPainter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  return FPainter;
}

void TPrinterCanvas::Stroke(const QPainterPath& Path) {
  QPen pen;
  QPen gaps;
  bool hasGaps = false;
  if (!PagePen(*this, pen, gaps, hasGaps)) return;
  FPainter->setBrush(Qt::NoBrush);
  // The solid background line goes down first, so it shows only in the gaps between the dashes.
  if (hasGaps) FPainter->strokePath(Path, gaps);
  FPainter->strokePath(Path, pen);
}

void TPrinterCanvas::FillAndStroke(const QPainterPath& Fill, const QPainterPath& Outline) {
  QBrush brush;
  QColor back;
  bool hasBack = false;
  if (PageBrush(*this, brush, back, hasBack)) {
    if (hasBack) FPainter->fillPath(Fill, back);
    FPainter->fillPath(Fill, brush);
  }
  // The outline comes last, over the fill.
  Stroke(Outline);
}

// ===== Lines and shapes =====

void TPrinterCanvas::DoLine(const TPoint& From, const TPoint& To) {
  DoPolyline({From, To});
}

void TPrinterCanvas::DoPolyline(const std::vector<TPoint>& Points) {
  QPainter* painter = Begin();
  if (painter == nullptr || Points.empty()) return;
  TPaintScope scope(painter);
  QPainterPath path(Centre(Points.front()));
  for (size_t i = 1; i < Points.size(); ++i) path.lineTo(Centre(Points[i]));
  Stroke(path);
}

void TPrinterCanvas::DoPolygon(const std::vector<TPoint>& Points) {
  QPainter* painter = Begin();
  if (painter == nullptr || Points.empty()) return;
  TPaintScope scope(painter);
  QPolygonF polygon;
  for (const TPoint& p : Points) polygon << Centre(p);
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);  // the alternate rule
  path.addPolygon(polygon);
  path.closeSubpath();
  // Fill and outline share the one closed path.
  FillAndStroke(path, path);
}

void TPrinterCanvas::DoRectangle(const TRect& Box) {
  // Zero corners are not round, so this draws a plain rectangle.
  DoRoundRect(Box, 0, 0);
}

void TPrinterCanvas::DoEllipse(const TRect& Box) {
  QPainter* painter = Begin();
  if (painter == nullptr || Box.IsEmpty()) return;
  TPaintScope scope(painter);
  QPainterPath fill;
  fill.addEllipse(FillArea(Box, Pen()));
  QPainterPath outline;
  outline.addEllipse(OutlineRect(Box, Pen()));
  FillAndStroke(fill, outline);
}

void TPrinterCanvas::DoRoundRect(const TRect& Box, int CornerWidth, int CornerHeight) {
  QPainter* painter = Begin();
  if (painter == nullptr || Box.IsEmpty()) return;
  TPaintScope scope(painter);
  // Both corner sizes must exceed 1. The radii are half the corner sizes, so 20 by 10 gives radii
  // 10 and 5.
  const bool round = CornerWidth > 1 && CornerHeight > 1;
  auto shape = [&](const QRectF& R) {
    QPainterPath path;
    if (round) {
      path.addRoundedRect(R, CornerWidth / 2.0, CornerHeight / 2.0);
    } else {
      path.addRect(R);
    }
    return path;
  };
  FillAndStroke(shape(FillArea(Box, Pen())), shape(OutlineRect(Box, Pen())));
}

void TPrinterCanvas::DoArc(TArcKind Kind, const TRect& Box, const TPoint& Start, const TPoint& End) {
  QPainter* painter = Begin();
  if (painter == nullptr || Box.IsEmpty()) return;
  TPaintScope scope(painter);
  // Start and End give only directions from the centre; they need not lie on the ellipse.
  const QRectF ellipse = OutlineRect(Box, Pen());
  const double from = RayAngle(ellipse, Start);
  // From 30 to 10 degrees gives -20, which the loop turns into 340.
  double sweep = RayAngle(ellipse, End) - from;
  while (sweep <= 0) sweep += 360.0;  // counter-clockwise; equal rays give the whole ellipse
  QPainterPath path;
  // A pie runs from the centre, along the arc and back. A chord joins the arc's two ends, and a
  // plain arc is only stroked.
  if (Kind == akPie) {
    path.moveTo(ellipse.center());
    path.arcTo(ellipse, from, sweep);
    path.closeSubpath();
  } else {
    path.arcMoveTo(ellipse, from);
    path.arcTo(ellipse, from, sweep);
    if (Kind == akChord) path.closeSubpath();
  }
  if (Kind == akArc) {
    Stroke(path);
  } else {
    FillAndStroke(path, path);
  }
}

void TPrinterCanvas::DoFillRect(const TRect& Rect, bool UseBrush, TColor Color) {
  QPainter* painter = Begin();
  if (painter == nullptr || Rect.IsEmpty()) return;
  TPaintScope scope(painter);
  // Without antialiasing, the fill's edges land on pixel boundaries.
  painter->setRenderHint(QPainter::Antialiasing, false);
  const QRectF area = CornerRect(Rect);
  if (!UseBrush) {
    // With UseBrush false, Color alone fills the area and the brush and background are ignored.
    painter->fillRect(area, ColorToQColor(Color));
    return;
  }
  QBrush brush;
  QColor back;
  bool hasBack = false;
  if (!PageBrush(*this, brush, back, hasBack)) return;
  if (hasBack) painter->fillRect(area, back);
  painter->fillRect(area, brush);
}

void TPrinterCanvas::DoInvertFrame(const TRect& Rect) {
  QPainter* painter = Begin();
  if (painter == nullptr) return;
  TPaintScope scope(painter);
  // Inverting white paper gives black: a dotted one-pixel frame.
  QPen dots(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  dots.setDashPattern({1, 1});
  painter->setPen(dots);
  painter->setBrush(Qt::NoBrush);
  // The frame runs through the centres of its edge pixels.
  painter->drawRect(QRectF(Rect.Left + 0.5, Rect.Top + 0.5, Rect.Width() - 1, Rect.Height() - 1));
}

void TPrinterCanvas::DoFloodFill(int /*X*/, int /*Y*/, TColor /*Color*/, TFillStyle /*FillStyle*/) {
  // A printed page cannot be read back, so there is no region to fill.
}

TColor TPrinterCanvas::DoGetPixel(int /*X*/, int /*Y*/) const {
  return -1;
}

void TPrinterCanvas::DoSetPixel(int X, int Y, TColor Color) {
  QPainter* painter = Begin();
  if (painter == nullptr) return;
  TPaintScope scope(painter);
  painter->setRenderHint(QPainter::Antialiasing, false);
  // A 1 by 1 fill from the corner covers exactly that pixel.
  painter->fillRect(QRectF(X, Y, 1, 1), ColorToQColor(Color));
}

// ===== Pictures =====

void TPrinterCanvas::DoStretchBitmap(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect,
                                     TCopyMode Mode, TColor TransparentColor) {
  // This check comes before Begin, so an empty bitmap does not count as drawing.
  if (Bitmap == nullptr || Bitmap->Empty()) return;
  QPainter* painter = Begin();
  if (painter == nullptr) return;
  TPaintScope scope(painter);
  QImage image = MirroredPart(Bitmap->Image()->Image, SourceRect, DestRect);
  if (TransparentColor != clNone) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Only the RGB part is compared. Matching pixels become fully transparent, and the page shows
    // through them.
    const QRgb skip = ColorToQRgb(TransparentColor) & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if ((row[x] & 0xFFFFFF) == skip) row[x] = 0;
    }
  }
  const QRectF target = CoveredRect(DestRect);
  if (Mode == cmBlackness || Mode == cmWhiteness) {
    // These modes ignore the image and fill the covered area.
    painter->fillRect(target, Mode == cmBlackness ? Qt::black : Qt::white);
    return;
  }
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setCompositionMode(CompositionOf(Mode));
  painter->drawImage(target, image);
}

void TPrinterCanvas::DoCopyRect(const TRect& DestRect, TCanvas* Source, const TRect& SourceRect,
                                TCopyMode Mode) {
  TPoint origin;
  // origin is subtracted from SourceRect so that it indexes the returned image: origin (100, 50)
  // turns a left edge of 120 into 20. A null image draws nothing.
  const QImage pixels = CanvasImage(Source, SourceRect, origin);
  if (pixels.isNull()) return;
  TBitmap bitmap;
  bitmap.Image()->Image = pixels.convertToFormat(QImage::Format_RGB32);
  const TRect source{SourceRect.Left - origin.X, SourceRect.Top - origin.Y, SourceRect.Right - origin.X,
                     SourceRect.Bottom - origin.Y};
  DoStretchBitmap(DestRect, &bitmap, source, Mode, clNone);
}

void TPrinterCanvas::DoBrushCopy(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect,
                                 TColor Color) {
  if (Bitmap == nullptr || Bitmap->Empty()) return;
  // The replaced colour takes the brush: the bitmap goes down with those pixels left out,
  // the brush fills below them.
  QBrush brush;
  QColor back;
  bool hasBack = false;
  // Without a painter or a brush the fill is skipped, but the bitmap still goes down with its
  // Color pixels left open.
  if (QPainter* painter = Begin(); painter != nullptr && PageBrush(*this, brush, back, hasBack)) {
    TPaintScope scope(painter);
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (hasBack) painter->fillRect(CoveredRect(DestRect), back);
    painter->fillRect(CoveredRect(DestRect), brush);
  }
  DoStretchBitmap(DestRect, Bitmap, SourceRect, cmSrcCopy, Color);
}

// ===== Text =====

void TPrinterCanvas::DoTextOut(int X, int Y, unsigned Options, const TRect* Clip, const std::string& Text) {
  QPainter* painter = Begin();
  if (painter == nullptr) return;
  TPaintScope scope(painter);
  painter->setRenderHint(QPainter::Antialiasing, false);
  // The opaque clip box is filled even when Text is empty.
  if (Clip != nullptr && (Options & ETO_OPAQUE) != 0)
    painter->fillRect(CornerRect(*Clip), ColorToQColor(BkColor()));
  if (Clip != nullptr && (Options & ETO_CLIPPED) != 0)
    painter->setClipRect(CornerRect(*Clip), Qt::IntersectClip);
  if (Text.empty()) return;

  const std::shared_ptr<TLogicalFont> font = SelectedFont();
  const TTextMetric& metrics = font->TextMetrics();
  const TLogFont& logFont = font->LogFont();
  const int width = font->TextExtent(Text).cx;
  const int descent = metrics.tmHeight - metrics.tmAscent;
  const TTextFrame frame =
      PlaceText(X, Y, TextAlign(), width, metrics.tmAscent, descent, logFont.lfEscapement);

  // From here on the painter works along the baseline: x along it, y below it.
  painter->translate(frame.Origin.X, frame.Origin.Y);
  // The rotation turns the painter's x axis onto frame.Along. Along (0, -1) gives -90 degrees, so
  // x points up the page.
  painter->rotate(std::atan2(frame.Along.Y, frame.Along.X) * 180.0 / std::numbers::pi);
  if (BkMode() == OPAQUE)
    painter->fillRect(QRectF(0, -metrics.tmAscent, width, metrics.tmHeight), ColorToQColor(BkColor()));

  const QColor ink = ColorToQColor(TextColor());
  const TFontFile* file = font->File();
  // Without a font file, the background is drawn but no glyphs.
  if (file == nullptr) return;
  // A weight of 600 or more on a face not designed bold is thickened by a second pass.
  const bool embolden = logFont.lfWeight >= 600 && !file->Typeface().Bold();
  // A face without an italic design leans by about 12 degrees, as on the raster canvas.
  const double slant = logFont.lfItalic && !file->Typeface().Italic() ? 0.21 : 0;
  const double scaleX = file->HorizontalScale();
  QList<quint32> glyphs;
  QList<QPointF> positions;
  double along = 0;
  for (const char c : Text) {
    const auto code = static_cast<uint8_t>(c);
    glyphs.append(file->GlyphIndex(code));
    // Positions are divided by scaleX because the painter is scaled afterwards. With scaleX 2, an
    // advance of 10 is stored as 5 and lands at 10.
    positions.append(QPointF(along / scaleX, 0));
    along += font->CharWidth(code);
  }
  QGlyphRun run;
  run.setRawFont(file->InstalledRawFont());
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  painter->save();
  // A negative shear moves points above the baseline (negative y) to the right, which leans the
  // glyphs forward.
  painter->shear(-slant, 0);
  painter->scale(scaleX, 1);
  painter->setPen(ink);
  painter->drawGlyphRun(QPointF(0, 0), run);
  // Once scaled, the second pass sits one device pixel to the right.
  if (embolden) painter->drawGlyphRun(QPointF(1.0 / scaleX, 0), run);
  // Restoring drops the shear and scale, so the lines below span the measured width without
  // scaling.
  painter->restore();
  if (logFont.lfUnderline)
    painter->fillRect(QRectF(0, file->UnderlineOffset(), width, file->UnderlineSize()), ink);
  if (logFont.lfStrikeOut)
    painter->fillRect(QRectF(0, -file->StrikeOutOffset(), width, file->StrikeOutSize()), ink);
}

}  // namespace pagepress
