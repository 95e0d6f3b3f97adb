/*
 * Draws a 120-pixel square fish picture for a number and returns it as bitmap bytes.
 * DrawFishPicture paints three layers in order on one 24-bit canvas: water with sand and weeds,
 * then the fish, then bubbles on top. Each layer takes its colours and shapes from remainders of
 * the number, so equal numbers give identical pictures. Fill and Outline set the canvas's shared
 * brush and pen, so each shape is drawn with whatever those calls set last.
 */
#include "FishPicture.h"

#include <array>

#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Color.h"
#include "platform/Pen.h"
#include "platform/RasterCanvas.h"
#include "platform/Stream.h"

namespace pagepress {

namespace {

// The water, sand and weeds are laid out from this size; the fish and bubbles use fixed
// coordinates inside it.
constexpr int PictureSize = 120;

// Picked by the fish number modulo 8, the water by the number modulo 4, so fish 0 and 8 share a
// body colour.
constexpr std::array<TColor, 8> BodyColors = {RGB(250, 200, 40), RGB(230, 90, 40),  RGB(60, 120, 220),
                                              RGB(240, 240, 90), RGB(200, 60, 140), RGB(90, 190, 110),
                                              RGB(240, 150, 60), RGB(150, 110, 220)};
constexpr std::array<TColor, 4> WaterColors = {RGB(200, 230, 250), RGB(180, 220, 240), RGB(210, 240, 235),
                                               RGB(190, 215, 250)};

// Scales each channel to three fifths, e.g. (250, 200, 40) becomes (150, 120, 24). This colour is
// used for the fins, the outline and the markings.
TColor Darker(TColor Color) {
  return RGB(static_cast<uint8_t>(GetRValue(Color) * 3 / 5), static_cast<uint8_t>(GetGValue(Color) * 3 / 5),
             static_cast<uint8_t>(GetBValue(Color) * 3 / 5));
}

void Fill(TCanvas* Canvas, TColor Color) {
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color);
}

void Outline(TCanvas* Canvas, TColor Color, int Width) {
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetColor(Color);
  Canvas->Pen()->SetWidth(Width);
}

void DrawWater(TCanvas* Canvas, int Number) {
  Fill(Canvas, WaterColors[static_cast<size_t>(Number) % WaterColors.size()]);
  Canvas->FillRect(Rect(0, 0, PictureSize, PictureSize));
  // Sand and a few weeds.
  Fill(Canvas, RGB(235, 215, 160));
  Outline(Canvas, RGB(215, 190, 130), 1);
  // The ellipse reaches past the picture on three sides, so only its upper arc shows, as a sand
  // bank 18 pixels high.
  Canvas->Ellipse(-30, PictureSize - 18, PictureSize + 30, PictureSize + 30);
  Outline(Canvas, RGB(60, 150, 80), 2);
  for (int i = 0; i < 3; ++i) {
    // For a non-negative number, x lies between 12 and 107. E.g. number 1 puts the weeds at 29, 70
    // and 15, since (17 + 82) % 96 is 3. Each weed is a two-segment line rising 30 pixels.
    const int x = 12 + ((Number * 17 + i * 41) % (PictureSize - 24));
    Canvas->MoveTo(x, PictureSize - 8);
    Canvas->LineTo(x - 4, PictureSize - 24);
    Canvas->LineTo(x + 2, PictureSize - 38);
  }
}

void DrawBubbles(TCanvas* Canvas, int Number) {
  Canvas->Brush()->SetStyle(bsClear);
  Outline(Canvas, RGB(255, 255, 255), 1);
  // The bubble column moves left by 0, 6 or 12 pixels with the number. Each bubble sits 11 pixels
  // higher, 3 pixels further right and 1 pixel larger than the one below it, and with the clear
  // brush only its outline is drawn.
  const int x = 96 - (Number % 3) * 6;
  for (int i = 0; i < 3; ++i) Canvas->Ellipse(x + i * 3, 30 - i * 11, x + i * 3 + 5 + i, 35 - i * 11 + i);
}

void DrawFish(TCanvas* Canvas, int Number) {
  const TColor body = BodyColors[static_cast<size_t>(Number) % BodyColors.size()];
  const TColor edge = Darker(body);
  // Heights range from 26 to 55, always centred on y 58. E.g. number 5 gives 26 + 35 % 30 = 31, so
  // the body runs from top 43 to bottom 74.
  const int height = 26 + (Number * 7) % 30;  // slender to deep-bodied
  const int top = 58 - height / 2;
  const int bottom = top + height;
  const int left = 30;
  const int right = 98;

  // Tail, then dorsal and ventral fins, then the body over them.
  Fill(Canvas, edge);
  Outline(Canvas, edge, 1);
  // The tail spreads height / 2 + 4 above and below the centre line, so it grows with the body: 19
  // pixels for a height of 31.
  const int tailSpread = height / 2 + 4;
  Canvas->Polygon({Point(left + 6, 58), Point(8, 58 - tailSpread), Point(14, 58), Point(8, 58 + tailSpread)});
  Canvas->Polygon(
      {Point(left + 14, top + 4), Point(left + 24 + (Number % 4) * 4, top - 12), Point(right - 18, top + 4)});
  Canvas->Polygon({Point(left + 26, bottom - 3), Point(left + 32, bottom + 9), Point(left + 44, bottom - 3)});
  Fill(Canvas, body);
  Outline(Canvas, edge, 2);
  Canvas->Ellipse(left, top, right, bottom);

  // Stripes or spots.
  Outline(Canvas, edge, 3);
  // The number modulo 3 picks the markings: 0 gives two or three vertical stripes depending on
  // parity, 1 gives one stripe along the centre line, and 2 gives four spots alternating between
  // top + 8 and a third of the height lower.
  switch (Number % 3) {
    case 0:
      for (int i = 1; i <= 2 + Number % 2; ++i) {
        const int x = left + i * 14;
        Canvas->MoveTo(x, top + 5);
        Canvas->LineTo(x, bottom - 5);
      }
      break;
    case 1:
      Canvas->MoveTo(left + 8, 58);
      Canvas->LineTo(right - 16, 58);
      break;
    default:
      Fill(Canvas, edge);
      Outline(Canvas, edge, 1);
      for (int i = 0; i < 4; ++i) {
        const int x = left + 14 + i * 10;
        const int y = top + 8 + (i % 2) * (height / 3);
        Canvas->Ellipse(x, y, x + 5, y + 5);
      }
      break;
  }

  // Gill line, eye and mouth.
  Outline(Canvas, edge, 1);
  // The arc's start and end points lie straight above and below its ellipse's centre, so half of
  // that ellipse is drawn as the gill line.
  Canvas->Arc(right - 36, top + 4, right - 20, bottom - 4, right - 28, top, right - 28, bottom);
  Fill(Canvas, RGB(255, 255, 255));
  Outline(Canvas, RGB(0, 0, 0), 1);
  // The eye stays at a fixed height whatever the body's depth: a 10-pixel white disc with a
  // 4-pixel pupil set toward the front.
  Canvas->Ellipse(right - 17, 50, right - 7, 60);
  Fill(Canvas, RGB(0, 0, 0));
  Canvas->Ellipse(right - 13, 53, right - 9, 57);
  Canvas->MoveTo(right - 3, 62);
  Canvas->LineTo(right - 9, 64);
}

}  // namespace

// The pixel format is set before anything is drawn. The stream's bytes are copied whole into the
// returned string.
std::string DrawFishPicture(int FishNumber) {
  TBitmap bitmap(PictureSize, PictureSize);
  bitmap.SetPixelFormat(pf24bit);
  TCanvas* canvas = bitmap.Canvas();
  DrawWater(canvas, FishNumber);
  DrawFish(canvas, FishNumber);
  DrawBubbles(canvas, FishNumber);
  TMemoryStream stream;
  bitmap.SaveToStream(&stream);
  return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

}  // namespace pagepress
