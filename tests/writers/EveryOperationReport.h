/*
 * Builds a fixed two-page report by driving a TReportFiler through font settings, shapes and
 * pictures, so that writer tests can look for each item at a known place in inches. Checkerboard
 * makes the bitmap that the picture calls draw. DeviceRect turns inch boxes into device pixels for
 * the calls that take a TRect. TextLine sets the vertical position before it prints. Order matters
 * in EveryOperation because each font, pen and brush setting stays in force until it is changed,
 * so each one is reset after the items that use it.
 */
#pragma once
// The report every writer test renders: every text alignment, decoration and rotation, and
// every drawing operation, on two pages. Its places (in inches) are named here, so that a
// test can look for each thing where the report put it.
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Pen.h"
#include "platform/RasterCanvas.h"
#include "stream/VXFiler.h"

namespace everyop {

using namespace pagepress;

// Cells start at multiples of Cell from the top left. A cell whose column index plus row index is
// even takes A, and an odd one takes B. With Width 96, Height 48 and Cell 8 that gives 12 by 6
// cells, and cell (1,0) is B.
inline std::unique_ptr<TBitmap> Checkerboard(int Width, int Height, TColor A, TColor B, int Cell) {
  auto bitmap = std::make_unique<TBitmap>(Width, Height);
  for (int y = 0; y < Height; y += Cell)
    for (int x = 0; x < Width; x += Cell) {
      bitmap->Canvas()->Brush()->SetColor(((x / Cell + y / Cell) % 2) ? B : A);
      bitmap->Canvas()->FillRect(TRect{x, y, x + Cell, y + Cell});
    }
  return bitmap;
}

// A rectangle in the report's device pixels, from inches.
inline TRect DeviceRect(TReportFiler& R, double X1, double Y1, double X2, double Y2) {
  return TRect{R.XUnitsToDevice(X1), R.YUnitsToDevice(Y1), R.XUnitsToDevice(X2), R.YUnitsToDevice(Y2)};
}

inline void TextLine(TReportFiler& R, double Y, const std::string& Text, double X = 1.0) {
  R.SetYPos(Y);
  R.PrintLeft(Text, X);
}

// Every text alignment, decoration and rotation, and every drawing operation.
inline void EveryOperation(TReportFiler& R) {
  R.SetFontName("Arial");
  R.SetFontSize(14);
  R.SetBold(true);
  R.SetYPos(1.0);
  R.PrintLeft("Left aligned", 1.0);
  R.PrintCenter("Centred", 4.25);
  R.PrintRight("Right aligned", 7.5);
  R.SetBold(false);
  R.SetFontSize(11);
  R.SetYPos(1.4);
  R.PrintBlock("Block justified words spread over six inches", 1.0, 6.0);
  R.SetFontName("Times New Roman");
  R.SetUnderline(true);
  TextLine(R, 1.8, "Underlined Times New Roman");
  R.SetUnderline(false);
  R.SetStrikeout(true);
  R.SetFontName("Courier New");
  TextLine(R, 2.1, "Struck out Courier New");
  R.SetUnderline(true);
  R.SetFontColor(clRed);
  TextLine(R, 2.4, "Underlined and struck out in red");
  R.SetUnderline(false);
  R.SetStrikeout(false);
  R.SetFontColor(clBlack);
  R.SetFontName("Arial");
  R.SetFontRotation(90);
  TextLine(R, 4.5, "Turned 90 degrees", 7.0);
  R.SetFontRotation(30);
  TextLine(R, 4.5, "Turned 30 degrees", 5.5);
  R.SetFontRotation(0);

  R.SetPen(clBlack, psSolid, 1, pmCopy);
  R.SetBrush(clRed, bsSolid, nullptr);
  R.Rectangle(1.0, 3.0, 2.0, 3.5);
  R.SetBrush(clBlue, bsSolid, nullptr);
  R.Ellipse(2.5, 3.0, 4.0, 3.5);
  R.SetBrush(clLime, bsSolid, nullptr);
  R.RoundRect(1.0, 3.8, 2.5, 4.4, 0.3, 0.3);
  R.SetBrush(clYellow, bsSolid, nullptr);
  R.Pie(3.0, 3.8, 4.0, 4.8, 4.0, 4.3, 3.5, 3.8);
  R.SetBrush(clFuchsia, bsSolid, nullptr);
  R.Chord(1.0, 4.8, 2.0, 5.8, 2.0, 5.3, 1.0, 5.3);
  R.SetBrush(clWhite, bsClear, nullptr);
  R.Arc(2.5, 4.8, 3.5, 5.8, 3.5, 5.3, 2.5, 5.3);
  R.SetPen(clNavy, psDash, 1, pmCopy);
  R.MoveTo(1.0, 6.1);
  R.LineTo(4.0, 6.1);
  R.SetPen(clBlack, psSolid, 1, pmCopy);
  R.SetBrush(clAqua, bsSolid, nullptr);
  // FillRect and TextRect take device pixels, not inches, so their boxes go through DeviceRect
  // first.
  R.FillRect(DeviceRect(R, 1.0, 6.5, 2.0, 7.0));
  R.SetBrush(clWhite, bsClear, nullptr);
  // The text starts at 3.0 inches and runs far past the one-inch box, so part of it falls outside
  // the clip rectangle.
  R.TextRect(DeviceRect(R, 3.0, 6.5, 4.0, 7.0), 3.0, 6.9, "Clipped text runs past its box");

  // picture owns the bitmap and must outlive the four drawing calls that receive its raw pointer.
  const auto picture = Checkerboard(96, 48, clBlack, clYellow, 8);
  R.PrintBitmap(1.0, 7.3, 1.0, 1.0, picture.get());
  R.PrintBitmapRect(2.5, 7.3, 3.5, 7.8, picture.get());
  R.StretchDraw(DeviceRect(R, 4.0, 7.3, 5.0, 7.8), picture.get());
  R.Draw(5.5, 7.3, picture.get());
  R.SetFontName("Arial");
  R.SetFontSize(11);
  TextLine(R, 9.0, "After the pictures");
  R.NewPage();
  TextLine(R, 1.0, "Second page");
}

}  // namespace everyop
