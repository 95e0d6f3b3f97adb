// The text helper the canvas engines draw with: reference point and alignment, background
// mode, and block text spread over a width.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Bitmap.h"
#include "platform/CanvasText.h"
#include "platform/FontMetrics.h"
#include "platform/RasterCanvas.h"

using namespace pagepress;

namespace {

// The height is set as a negative lfHeight, meaning character height in pixels. Escapement is in
// tenths of a degree, so 900 turns the text upward.
std::shared_ptr<TLogicalFont> Arial(int Pixels, int Escapement = 0) {
  TLogFont lf;
  lf.lfHeight = -Pixels;
  lf.lfEscapement = Escapement;
  lf.lfFaceName = "Arial";
  return CreateFontIndirect(lf);
}

// Leftmost and rightmost ink columns in rows Top..Bottom - 1; -1, -1 when there is none.
std::pair<int, int> InkColumns(TBitmap& Bitmap, int Top = 0, int Bottom = -1) {
  // A negative Bottom stands for the bitmap's full height.
  if (Bottom < 0) Bottom = Bitmap.Height();
  int left = -1;
  int right = -1;
  for (int y = Top; y < Bottom; ++y) {
    for (int x = 0; x < Bitmap.Width(); ++x) {
      // Any pixel that is not white counts as ink, including a coloured background.
      if (Bitmap.Pixel(x, y) == clWhite) continue;
      if (left < 0 || x < left) left = x;
      right = std::max(right, x);
    }
  }
  return {left, right};
}

int Differences(TBitmap& A, TBitmap& B) {
  int count = 0;
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x) count += A.Pixel(x, y) != B.Pixel(x, y) ? 1 : 0;
  return count;
}

TEST(CanvasTextHelperTest, DrawsAtTheReferenceAndRestoresTheCanvas) {
  struct TCase {
    TTextVertical Vertical;
    TTextHorizontal Horizontal;
    unsigned Align;
  };
  // Each case pairs the helper's vertical and horizontal choice with the TA_ flags a direct
  // ExtTextOut needs for the same placement.
  const std::vector<TCase> table{{tvTop, thLeft, TA_TOP | TA_LEFT},
                                 {tvBaseline, thCenter, TA_BASELINE | TA_CENTER},
                                 {tvBottom, thRight, TA_BOTTOM | TA_RIGHT},
                                 {tvBaseline, thLeft, TA_BASELINE | TA_LEFT}};
  for (const TCase& c : table) {
    TBitmap got(200, 100);
    TBitmap want(200, 100);
    const auto font = Arial(30);
    for (TBitmap* bitmap : {&got, &want}) bitmap->Canvas()->SelectFont(font);
    TCanvas* canvas = got.Canvas();
    // The canvas starts with TA_UPDATECP and an opaque yellow background. This shows that the
    // helper draws with its own alignment and transparency, then restores both settings.
    canvas->SetTextAlign(TA_UPDATECP);
    canvas->SetBkMode(OPAQUE);
    canvas->SetBkColor(clYellow);
    DrawAlignedText(canvas, "Hg", 100, 50, c.Vertical, c.Horizontal, false);
    EXPECT_EQ(canvas->TextAlign(), TA_UPDATECP);
    EXPECT_EQ(canvas->BkMode(), OPAQUE);
    // The reference is drawn transparent, so the helper, called with Opaque false, must leave no
    // yellow behind.
    want.Canvas()->SetBkMode(TRANSPARENT);
    want.Canvas()->SetTextAlign(c.Align);
    want.Canvas()->ExtTextOut(100, 50, 0, nullptr, "Hg");
    EXPECT_EQ(Differences(got, want), 0) << c.Align;
    // This check guards against both bitmaps being blank, which would also give zero differences.
    EXPECT_GE(InkColumns(got).first, 0);
  }
}

TEST(CanvasTextHelperTest, OpaqueFillsTheCellWithTheBackground) {
  TBitmap bitmap(200, 100);
  TCanvas* canvas = bitmap.Canvas();
  canvas->SelectFont(Arial(30));
  canvas->SetBkColor(clAqua);
  // With Opaque true, exactly the text extent at the reference point is filled: the inner corners
  // are aqua and the pixels just outside are white.
  DrawAlignedText(canvas, "ab", 20, 10, tvTop, thLeft, true);
  const TSize extent = canvas->GetTextExtentPoint("ab");
  EXPECT_EQ(bitmap.Pixel(20, 10), clAqua);
  EXPECT_EQ(bitmap.Pixel(20 + extent.cx - 1, 10 + extent.cy - 1), clAqua);
  EXPECT_EQ(bitmap.Pixel(20 + extent.cx, 10), clWhite);
  EXPECT_EQ(bitmap.Pixel(19, 10), clWhite);
  EXPECT_EQ(bitmap.Pixel(20, 10 + extent.cy), clWhite);
}

TEST(CanvasTextHelperTest, BlockTextLayout) {
  struct TCase {
    std::string Text;
    std::string Block;
    int Gaps;
  };
  // BlockText puts a space between neighbouring non-space characters and keeps the spaces already
  // there. BlockGaps counts the gaps between the spread characters and is never less than 1: "
  // lead" becomes "l e a d" with 3 gaps, while "x" and "" still give 1.
  const std::vector<TCase> table{
      {"ABC", "A B C", 2},
      {"a b", "a b", 1},
      {"a  b c", "a  b c", 2},
      {"  lead", "  l e a d", 3},
      {"trail  ", "t r a i l  ", 4},
      {"one ", "o n e ", 2},
      {"x", "x", 1},
      {"", "", 1},
      {"a b  ", "a b  ", 1},
  };
  for (const TCase& c : table) {
    EXPECT_EQ(BlockText(c.Text), c.Block) << c.Text;
    EXPECT_EQ(BlockGaps(c.Text), c.Gaps) << c.Text;
  }
  TBitmap bitmap(10, 10);
  bitmap.Canvas()->SelectFont(Arial(20));
  // Trailing spaces add no width: "a b  " measures as "a b", and "ABC" measures as its spread form
  // "A B C".
  EXPECT_EQ(BlockTextWidth(bitmap.Canvas(), "a b  "), bitmap.Canvas()->GetTextExtentPoint("a b").cx);
  EXPECT_EQ(BlockTextWidth(bitmap.Canvas(), "ABC"), bitmap.Canvas()->GetTextExtentPoint("A B C").cx);
}

TEST(CanvasTextHelperTest, BlockTextEndsWhereTheExtraWidthSays) {
  // Extra is added once per gap, and a negative value narrows the spacing.
  for (const double extra : {0.0, 7.5, 40.25, -2.0}) {
    TBitmap got(600, 100);
    TBitmap want(600, 100);
    const auto font = Arial(24);
    for (TBitmap* bitmap : {&got, &want}) bitmap->Canvas()->SelectFont(font);
    const std::string text = "left middle  right  ";
    DrawBlockText(got.Canvas(), text, 10, 60, tvBaseline, false, extra);
    // Words by hand: the last one ends at X + width without trailing spaces + 2 × extra.
    TCanvas* canvas = want.Canvas();
    canvas->SetBkMode(TRANSPARENT);
    // The text has two gaps, so with extra 7.5 the last word ends 15 pixels past the spread width;
    // lround turns that end into a pixel position.
    const double end = 10 + BlockTextWidth(canvas, text) + 2 * extra;
    canvas->SetTextAlign(TA_BASELINE | TA_LEFT);
    canvas->ExtTextOut(10, 60, 0, nullptr, "left");
    canvas->SetTextAlign(TA_BASELINE | TA_RIGHT);
    // The middle word ends one gap further than in plain text: at the extent of "left middle" plus
    // one extra. It is right-aligned at that computed end.
    const double middleEnd = 10 + canvas->GetTextExtentPoint("left middle").cx + extra;
    canvas->ExtTextOut(static_cast<int>(std::lround(middleEnd)), 60, 0, nullptr, "middle");
    canvas->ExtTextOut(static_cast<int>(std::lround(end)), 60, 0, nullptr, "right");
    EXPECT_EQ(Differences(got, want), 0) << extra;
  }
}

TEST(CanvasTextHelperTest, TurnedBlockTextFollowsItsBaseline) {
  TBitmap bitmap(100, 400);
  bitmap.Canvas()->SelectFont(Arial(20, 900));
  // The baseline runs upward from (50, 350), and the extra of 20 is added for each of the two
  // gaps.
  DrawBlockText(bitmap.Canvas(), "up we go", 50, 350, tvBaseline, false, 20);
  // Going up from (50, 350): everything lies above the start and close to the column.
  int top = bitmap.Height();
  int bottom = -1;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.Pixel(x, y) != clWhite) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  const int width = BlockTextWidth(bitmap.Canvas(), "up we go") + 2 * 20;
  EXPECT_LE(bottom, 350);
  // The ink should reach up the whole spread width from the start, within 3 pixels.
  EXPECT_NEAR(top, 350 - width, 3);
  const auto columns = InkColumns(bitmap);
  // The turned glyphs stay near the baseline column at x 50, between x 25 and x 60.
  EXPECT_GE(columns.first, 25);
  EXPECT_LE(columns.second, 60);
}

}  // namespace
