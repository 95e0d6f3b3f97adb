#pragma once
// A drawing that exercises what metafiles record (lines, shapes with pens and brushes, text,
// a bitmap), drawn the same way onto any canvas, and a pixel comparison that allows small
// displacements.
#include <cstdlib>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/RasterCanvas.h"

using namespace pagepress;

namespace metafiletest {

constexpr int SceneWidth = 320;
constexpr int SceneHeight = 200;

inline void DrawScene(TCanvas* Canvas) {
  Canvas->Pen()->SetColor(clBlack);
  Canvas->Pen()->SetWidth(1);
  Canvas->MoveTo(10, 10);
  Canvas->LineTo(300, 10);
  Canvas->Pen()->SetWidth(3);
  Canvas->Pen()->SetColor(clBlue);
  Canvas->MoveTo(10, 20);
  Canvas->LineTo(150, 60);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetColor(clBlack);
  Canvas->Brush()->SetColor(clRed);
  Canvas->Rectangle(20, 80, 100, 140);
  Canvas->Brush()->SetColor(clLime);
  Canvas->Ellipse(120, 80, 200, 140);
  Canvas->Brush()->SetStyle(bsCross);
  Canvas->Brush()->SetColor(clNavy);
  Canvas->RoundRect(210, 80, 300, 140, 20, 20);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clYellow);
  Canvas->Pie(20, 150, 80, 195, 80, 170, 50, 150);
  Canvas->Pen()->SetStyle(psDash);
  Canvas->MoveTo(90, 190);
  Canvas->LineTo(300, 190);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Font()->SetName("Arial");
  Canvas->Font()->SetSize(14);
  Canvas->Font()->SetColor(clMaroon);
  Canvas->TextOut(160, 20, "Metafile Text");
  TBitmap bitmap(24, 16);
  bitmap.Canvas()->Brush()->SetColor(clPurple);
  bitmap.Canvas()->FillRect(TRect{0, 0, 12, 16});
  bitmap.Canvas()->Brush()->SetColor(clTeal);
  bitmap.Canvas()->FillRect(TRect{12, 0, 24, 16});
  Canvas->StretchDraw(TRect{100, 150, 148, 182}, &bitmap);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clGray);
  Canvas->FillRect(TRect{160, 150, 200, 180});
}

// Pixels of A that differ from white and have no pixel of the same colour in B within
// Reach pixels (both directions checked by the caller).
inline int UnmatchedPixels(TBitmap& A, TBitmap& B, int Reach) {
  int unmatched = 0;
  for (int y = 0; y < A.Height(); ++y) {
    for (int x = 0; x < A.Width(); ++x) {
      const TColor c = A.Pixel(x, y);
      if (c == clWhite) continue;
      bool found = false;
      for (int dy = -Reach; dy <= Reach && !found; ++dy)
        for (int dx = -Reach; dx <= Reach && !found; ++dx) found = B.Pixel(x + dx, y + dy) == c;
      if (!found) ++unmatched;
    }
  }
  return unmatched;
}

inline int InkPixels(TBitmap& A) {
  int count = 0;
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x) count += A.Pixel(x, y) != clWhite;
  return count;
}

}  // namespace metafiletest
