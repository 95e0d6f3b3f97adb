#pragma once
// The sheet a preview page is drawn on: the paper (white with a black outline), a drop shadow
// with the scroll box's colour in the two corners beside it, optional rulers in centimetres
// or inches along the top and left edges, and optional grid lines. The preview engine paints
// it on the page bitmap before it replays the page's records over it.
#include "engine/VXDefine.h"
#include "platform/Color.h"

namespace pagepress {

class TCanvas;
class TPen;

// The colours of the rulers and of the square where both meet.
constexpr TColor RulerColor = RGB(255, 255, 128);
constexpr TColor RulerCornerColor = RGB(192, 192, 192);
// The pixels a ruler takes beside the paper.
constexpr int RulerSize = 20;

struct TPreviewPaperLayout {
  int Width = 0;  // of the whole bitmap: paper, shadow and rulers
  int Height = 0;
  int ShadowDepth = 0;
  int RulerLeft = 0;  // 0 or RulerSize
  int RulerTop = 0;
  TRulerType RulerType = rtNone;
  // Pixels per inch of the paper at the zoom it is shown at.
  double PixelsPerInch = 96;
  // The scroll box's background, shown in the corners beside the shadow.
  TColor BackColor = clWhite;
  // Grid spacing in inches (0: none) and the pen of the grid lines.
  double GridHoriz = 0;
  double GridVert = 0;
  TPen* GridPen = nullptr;
};

// Which rulers a ruler type shows.
bool ShowsVerticalRuler(TRulerType Type);
bool ShowsHorizontalRuler(TRulerType Type);

// Paints the sheet. The canvas's pen, brush and font are left as they were found.
void PaintPreviewPaper(TCanvas* Canvas, const TPreviewPaperLayout& Layout);

}  // namespace pagepress
