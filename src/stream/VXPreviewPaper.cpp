// The preview's sheet: shadow, rulers, paper and grid, painted in that order.
#include "stream/VXPreviewPaper.h"

#include <cmath>
#include <string>

#include "platform/Canvas.h"
#include "platform/Pen.h"

namespace pagepress {

namespace {

// How a ruler is divided: the pixels between two ticks and the ticks per labelled unit.
struct TRulerScale {
  // Pixels between adjacent ticks. The ruler painters draw no ticks when this is zero, negative or
  // NaN.
  double Step = 0;
  // Ticks per labelled unit. TickLength and TickLabel divide by it, so it must never be zero.
  int Major = 1;
  bool Metric = false;
};

TRulerScale ScaleOf(const TPreviewPaperLayout& Layout) {
  const bool metric =
      Layout.RulerType == rtHorizCm || Layout.RulerType == rtVertCm || Layout.RulerType == rtBothCm;
  // Any type without Cm, rtNone included, takes the inch scale. At 96 pixels per inch a millimetre
  // tick falls every 96 / 25.4 ≈ 3.78 px with 10 per centimetre, and an eighth-inch tick every 12
  // px with 8 per inch.
  if (metric) return TRulerScale{Layout.PixelsPerInch / 25.4, 10, true};
  return TRulerScale{Layout.PixelsPerInch / 8.0, 8, false};
}

// Millimetres: long at each centimetre, middle at the half, short between. Eighths: long at
// each inch, middle at the half inch, shorter at the quarters, short between.
int TickLength(int K, const TRulerScale& Scale) {
  // For example, on the inch scale k = 12 gives 4 and a 15 px half-inch tick, and k = 10 gives 2
  // and a 10 px quarter tick. On the metric scale k = 15 gives 5 and a 15 px half-centimetre tick.
  const int within = K % Scale.Major;
  if (within == 0) return 18;
  if (Scale.Metric) return within == 5 ? 15 : 5;
  if (within == 4) return 15;
  return within == 2 || within == 6 ? 10 : 5;
}

std::string TickLabel(int K, const TRulerScale& Scale) {
  // The label is the whole unit count, so k = 24 on the inch scale is "3". At most three digits
  // are kept.
  return std::to_string(K / Scale.Major).substr(0, 3);
}

// Restores the canvas's drawing objects and text settings when the painting is done.
class TCanvasStateScope {
public:
  // Copies of the current settings are saved so that the destructor can put them back whichever
  // way the painting ends.
  explicit TCanvasStateScope(TCanvas* Canvas) : FCanvas(Canvas) {
    FPen.Assign(Canvas->Pen());
    FBrush.Assign(Canvas->Brush());
    FFont.Assign(Canvas->Font());
    FAlign = Canvas->TextAlign();
    FBkMode = Canvas->BkMode();
  }
  ~TCanvasStateScope() {
    FCanvas->SetPen(&FPen);
    FCanvas->SetBrush(&FBrush);
    FCanvas->SetFont(&FFont);
    FCanvas->SetTextAlign(FAlign);
    FCanvas->SetBkMode(FBkMode);
  }
  TCanvasStateScope(const TCanvasStateScope&) = delete;
  TCanvasStateScope& operator=(const TCanvasStateScope&) = delete;

private:
  TCanvas* FCanvas;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  unsigned FAlign = 0;
  int FBkMode = 0;
};

void Fill(TCanvas* Canvas, const TRect& Rect, TColor Color) {
  if (Rect.IsEmpty()) return;
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color);
  Canvas->FillRect(Rect);
}

void PaintShadow(TCanvas* Canvas, const TPreviewPaperLayout& L) {
  const int w = L.Width;
  const int h = L.Height;
  const int d = L.ShadowDepth;
  // The two corners beside the offset shadow show the scroll box's colour. The black strips start
  // d pixels past the ruler. With h = 700, d = 5 and RulerLeft = 20, the bottom-left corner spans
  // x 0–25 and y 695–700, and the black strip runs from x = 25.
  Fill(Canvas, TRect{0, h - d, d + L.RulerLeft, h}, L.BackColor);
  Fill(Canvas, TRect{w - d, 0, w, d + L.RulerTop}, L.BackColor);
  Fill(Canvas, TRect{w - d, d + L.RulerTop, w, h}, clBlack);
  Fill(Canvas, TRect{d + L.RulerLeft, h - d, w, h}, clBlack);
  if (L.RulerLeft > 0 && L.RulerTop > 0) Fill(Canvas, TRect{0, 0, L.RulerLeft, L.RulerTop}, RulerCornerColor);
}

void PrepareRulerDrawing(TCanvas* Canvas) {
  Canvas->Pen()->SetColor(clBlack);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetMode(pmCopy);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(RulerColor);
  Canvas->Font()->SetName("Arial");
  Canvas->Font()->SetSize(7);
  Canvas->Font()->SetStyle(TFontStyles{});
  Canvas->Font()->SetColor(clBlack);
}

// Labels are clipped to their strip, so the label at the paper's edge stays inside it. A
// clear brush keeps the strip (and its ticks) from being filled again behind the text.
void DrawLabel(TCanvas* Canvas, const TRect& Strip, int X, int Y, unsigned Align, const std::string& Text) {
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->SetTextAlign(Align);
  Canvas->SetBkMode(TRANSPARENT);
  Canvas->TextRect(Strip, X, Y, Text);
}

void PaintHorizontalRuler(TCanvas* Canvas, const TPreviewPaperLayout& L, const TRulerScale& Scale) {
  const int paperRight = L.Width - L.ShadowDepth;
  // The strip reaches one pixel past the ruler, so its edge lies on the paper's outline, which is
  // drawn over it later.
  const TRect strip{L.RulerLeft, 0, paperRight, L.RulerTop + 1};
  Canvas->Rectangle(strip);
  if (L.ShadowDepth > 0) {
    Fill(Canvas, TRect{paperRight, L.ShadowDepth, L.Width, L.RulerTop + L.ShadowDepth}, clBlack);
    // Fill left the brush black, so the ruler colour is put back.
    Canvas->Brush()->SetColor(RulerColor);
  }
  if (!(Scale.Step > 0)) return;
  for (int k = 0;; ++k) {
    // Each position is rounded from k * Step and not accumulated, so rounding errors never add up.
    // For example, 3 * 3.78 = 11.34 gives x = RulerLeft + 11.
    const int x = L.RulerLeft + static_cast<int>(std::nearbyint(k * Scale.Step));
    if (x >= paperRight) break;
    Canvas->MoveTo(x, L.RulerTop);
    Canvas->LineTo(x, L.RulerTop - TickLength(k, Scale));
    // A label ends one pixel left of its major tick, with its top at the strip's top.
    if (k % Scale.Major == 0) DrawLabel(Canvas, strip, x - 1, 1, TA_RIGHT | TA_TOP, TickLabel(k, Scale));
  }
}

void PaintVerticalRuler(TCanvas* Canvas, const TPreviewPaperLayout& L, const TRulerScale& Scale) {
  const int paperBottom = L.Height - L.ShadowDepth;
  const TRect strip{0, L.RulerTop, L.RulerLeft + 1, paperBottom};
  Canvas->Rectangle(strip);
  if (L.ShadowDepth > 0) {
    Fill(Canvas, TRect{L.ShadowDepth, paperBottom, L.RulerLeft + L.ShadowDepth, L.Height}, clBlack);
    Canvas->Brush()->SetColor(RulerColor);
  }
  if (!(Scale.Step > 0)) return;
  for (int k = 0;; ++k) {
    const int y = L.RulerTop + static_cast<int>(std::nearbyint(k * Scale.Step));
    if (y >= paperBottom) break;
    Canvas->MoveTo(L.RulerLeft, y);
    Canvas->LineTo(L.RulerLeft - TickLength(k, Scale), y);
    // A label starts two pixels into the strip, with its bottom on its major tick.
    if (k % Scale.Major == 0) DrawLabel(Canvas, strip, 2, y, TA_LEFT | TA_BOTTOM, TickLabel(k, Scale));
  }
}

void PaintPaper(TCanvas* Canvas, const TPreviewPaperLayout& L) {
  Canvas->Pen()->SetColor(clBlack);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetMode(pmCopy);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clWhite);
  Canvas->Rectangle(L.RulerLeft, L.RulerTop, L.Width - L.ShadowDepth, L.Height - L.ShadowDepth);
}

void PaintGrid(TCanvas* Canvas, const TPreviewPaperLayout& L) {
  // The grid pen stays on the canvas after this call, until the state scope restores the pen.
  if (L.GridPen != nullptr) Canvas->SetPen(L.GridPen);
  const int paperRight = L.Width - L.ShadowDepth;
  const int paperBottom = L.Height - L.ShadowDepth;
  if (L.GridHoriz > 0) {
    // Grid spacing is the number of inches times pixels per inch, so 0.5 in at 96 ppi is 48 px.
    // Counting starts at k = 1, so no line falls on the paper's top edge.
    const double spacing = L.PixelsPerInch * L.GridHoriz;
    for (int k = 1;; ++k) {
      const double y = L.RulerTop + k * spacing;
      if (!(y < paperBottom)) break;
      const int row = static_cast<int>(std::nearbyint(y));
      // The ends are pulled in by one pixel so that grid lines do not cover the paper's outline.
      Canvas->MoveTo(L.RulerLeft + 1, row);
      Canvas->LineTo(paperRight - 1, row);
    }
  }
  if (L.GridVert > 0) {
    const double spacing = L.PixelsPerInch * L.GridVert;
    for (int k = 1;; ++k) {
      const double x = L.RulerLeft + k * spacing;
      if (!(x < paperRight)) break;
      const int column = static_cast<int>(std::nearbyint(x));
      Canvas->MoveTo(column, L.RulerTop + 1);
      Canvas->LineTo(column, paperBottom - 1);
    }
  }
}

}  // namespace

bool ShowsVerticalRuler(TRulerType Type) {
  return Type == rtVertCm || Type == rtBothCm || Type == rtVertIn || Type == rtBothIn;
}

bool ShowsHorizontalRuler(TRulerType Type) {
  return Type == rtHorizCm || Type == rtBothCm || Type == rtHorizIn || Type == rtBothIn;
}

void PaintPreviewPaper(TCanvas* Canvas, const TPreviewPaperLayout& Layout) {
  TCanvasStateScope state(Canvas);
  PaintShadow(Canvas, Layout);
  const TRulerScale scale = ScaleOf(Layout);
  // The ruler settings are set again before each ruler, because the vertical ruler's labels leave
  // the brush clear and change the text alignment.
  PrepareRulerDrawing(Canvas);
  if (Layout.RulerLeft > 0) PaintVerticalRuler(Canvas, Layout, scale);
  PrepareRulerDrawing(Canvas);
  if (Layout.RulerTop > 0) PaintHorizontalRuler(Canvas, Layout, scale);
  // The paper is painted after the rulers, so its outline covers the extra pixel of each ruler
  // strip. The grid comes last, on top of the paper.
  PaintPaper(Canvas, Layout);
  PaintGrid(Canvas, Layout);
}

}  // namespace pagepress
