/*
 * Tests text drawing on a raster canvas by rendering onto an offscreen surface and comparing sets
 * of non-white pixels between drawings that should match. Most tests loop over a small table of
 * fonts, configure each surface's canvas the same way, and compare the ink of two or three
 * surfaces. The checks cover advances, alignment, background fills, clipping, decorations,
 * escapement and the current position. Each test builds fresh surfaces, so no state carries
 * between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/CanvasSurface.h"
#include "platform/FontMetrics.h"

using namespace pagepress;

namespace {

using TPixels = std::set<std::pair<int, int>>;

// One font setup: a face name, a size and a style set, used both to configure a canvas and to
// label failures.
struct TFontCase {
  const char* Name;
  int Size;
  TFontStyles Style;
};

// Mixes faces, sizes and bold or italic styles so each property is checked across differing glyph
// metrics.
const std::vector<TFontCase> FontCases = {
    {"Arial", 10, {}},       {"Arial", 17, {fsBold}},   {"Times New Roman", 14, {}},
    {"Courier New", 12, {}}, {"Arial", 12, {fsItalic}},
};

// The brush is set to clear so text paints ink only and leaves the white background, which is what
// Ink relies on.
void UseFont(TCanvas& Canvas, const TFontCase& Font, TColor Color = clBlack) {
  Canvas.Font()->SetName(Font.Name);
  Canvas.Font()->SetSize(Font.Size);
  Canvas.Font()->SetStyle(Font.Style);
  Canvas.Font()->SetColor(Color);
  Canvas.Brush()->SetStyle(bsClear);
}

// Label for failure output, such as "Arial 17"; the style is not included.
std::string Describe(const TFontCase& Font) {
  return std::string(Font.Name) + " " + std::to_string(Font.Size);
}

// The ink of a text: pixels that are not the white background.
TPixels Ink(const TCanvasSurface& Surface) {
  return Surface.WhereNot(clWhite);
}

TEST(RasterCanvasText, DrawnAdvanceIsTheRunningSumOfCharacterWidths) {
  const std::string text = "Hello, Wave IIIIl1 fjord";
  for (const TFontCase& font : FontCases) {
    TCanvasSurface whole(400, 48);
    UseFont(whole.Canvas(), font);
    whole.Canvas().TextOut(4, 4, text);
    // The same characters one call each, placed by the measured widths.
    TCanvasSurface pieces(400, 48);
    UseFont(pieces.Canvas(), font);
    // The selected logical font gives the per-character widths used to place each single-character
    // piece.
    const std::shared_ptr<TLogicalFont> logical = pieces.Canvas().SelectedFont();
    int x = 4;
    int sum = 0;
    for (char c : text) {
      pieces.Canvas().TextOut(x, 4, std::string(1, c));
      // The cast to uint8_t keeps characters above 127 from becoming negative indices.
      x += logical->CharWidth(static_cast<uint8_t>(c));
      sum += logical->CharWidth(static_cast<uint8_t>(c));
    }
    // The whole string's width must equal the plain sum of its character widths, so no pair of
    // characters is measured differently together.
    EXPECT_EQ(whole.Canvas().TextWidth(text), sum) << Describe(font);
    // Guards against a vacuous pass where both surfaces are blank.
    EXPECT_FALSE(Ink(whole).empty()) << Describe(font);
    EXPECT_EQ(Ink(whole), Ink(pieces)) << Describe(font);
  }
}

TEST(RasterCanvasText, TextFollowingAtTheMeasuredWidthDoesNotOverlap) {
  for (const TFontCase& font : FontCases) {
    if (font.Style.Contains(fsItalic)) continue;  // italics lean over their neighbours by design
    for (const std::string& text : {std::string("Hello"), std::string("WAVE"), std::string("mm")}) {
      TCanvasSurface first(300, 48);
      UseFont(first.Canvas(), font);
      const int width = first.Canvas().TextWidth(text);
      first.Canvas().TextOut(10, 4, text);
      TCanvasSurface second(300, 48);
      UseFont(second.Canvas(), font);
      // The second copy starts exactly at the first copy's measured advance, so any shared pixel
      // means glyphs reach past their advance.
      second.Canvas().TextOut(10 + width, 4, text);
      const TPixels a = Ink(first);
      const TPixels b = Ink(second);
      ASSERT_FALSE(a.empty());
      for (const auto& p : a) {
        EXPECT_FALSE(b.count(p)) << Describe(font) << " " << text << " at " << p.first;
        // No ink beyond the advance, give or take a pixel of the last glyph's side bearing.
        EXPECT_LT(p.first, 10 + width + 1) << Describe(font) << " " << text;
        EXPECT_GE(p.first, 10 - 1) << Describe(font) << " " << text;
      }
    }
  }
}

TEST(RasterCanvasText, VerticalAlignmentIsRelativeToTheCell) {
  for (const TFontCase& font : FontCases) {
    TCanvasSurface top(200, 64);
    UseFont(top.Canvas(), font);
    const TTextMetric tm = top.Canvas().GetTextMetrics();
    // Because the cell height is ascent plus descent, adding tmAscent to the top gives the
    // baseline and adding tmHeight gives the bottom edge.
    ASSERT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    top.Canvas().SetTextAlign(TA_TOP);
    top.Canvas().TextOut(5, 10, "Hgy");
    TCanvasSurface baseline(200, 64);
    UseFont(baseline.Canvas(), font);
    baseline.Canvas().SetTextAlign(TA_BASELINE);
    baseline.Canvas().TextOut(5, 10 + tm.tmAscent, "Hgy");
    TCanvasSurface bottom(200, 64);
    UseFont(bottom.Canvas(), font);
    bottom.Canvas().SetTextAlign(TA_BOTTOM);
    bottom.Canvas().TextOut(5, 10 + tm.tmHeight, "Hgy");
    EXPECT_FALSE(Ink(top).empty());
    EXPECT_EQ(Ink(top), Ink(baseline)) << Describe(font);
    EXPECT_EQ(Ink(top), Ink(bottom)) << Describe(font);
    // The ink stays inside the cell.
    for (const auto& p : Ink(top)) {
      // Rows run from 10 up to, but not including, 10 + tmHeight. Descenders such as g and y must
      // still fit.
      EXPECT_GE(p.second, 10) << Describe(font);
      EXPECT_LT(p.second, 10 + tm.tmHeight) << Describe(font);
    }
  }
}

TEST(RasterCanvasText, CapitalsStandOnTheBaseline) {
  for (const TFontCase& font : FontCases) {
    TCanvasSurface s(100, 64);
    UseFont(s.Canvas(), font);
    s.Canvas().SetTextAlign(TA_BASELINE);
    s.Canvas().TextOut(5, 40, "HE");
    int lowest = -1;
    for (const auto& p : Ink(s)) lowest = std::max(lowest, p.second);
    // With the baseline at row 40, capitals without descenders must end exactly one row above it,
    // on row 39.
    EXPECT_EQ(lowest, 39) << Describe(font);
  }
}

TEST(RasterCanvasText, HorizontalAlignmentMovesTheStart) {
  const std::string text = "Centre 1x";
  TCanvasSurface left(300, 40);
  UseFont(left.Canvas(), FontCases[0]);
  const int width = left.Canvas().TextWidth(text);
  left.Canvas().TextOut(20, 5, text);
  TCanvasSurface right(300, 40);
  UseFont(right.Canvas(), FontCases[0]);
  right.Canvas().SetTextAlign(TA_RIGHT);
  right.Canvas().TextOut(20 + width, 5, text);
  TCanvasSurface centre(300, 40);
  UseFont(centre.Canvas(), FontCases[0]);
  centre.Canvas().SetTextAlign(TA_CENTER);
  // The reference point uses width / 2 with integer division. For a width of 51 the point is 45,
  // and centring must place the start back at 20.
  centre.Canvas().TextOut(20 + width / 2, 5, text);
  EXPECT_EQ(Ink(left), Ink(right));
  EXPECT_EQ(Ink(left), Ink(centre));
}

TEST(RasterCanvasText, OpaqueBackgroundCoversExtentTimesCellHeight) {
  for (const TFontCase& font : FontCases) {
    TCanvasSurface s(300, 64);
    UseFont(s.Canvas(), font, clRed);
    s.Canvas().SetBkMode(OPAQUE);
    s.Canvas().SetBkColor(clBlue);
    const std::string text = "Box gy";
    const TSize extent = s.Canvas().TextExtent(text);
    // Options of 0 and no rectangle, so only the opaque background mode paints behind the text.
    s.Canvas().ExtTextOut(7, 9, 0, nullptr, text);
    // The extent height matches the font's cell height, so the opaque box is the text width times
    // the cell height.
    EXPECT_EQ(extent.cy, s.Canvas().GetTextMetrics().tmHeight);
    // Every pixel of the cell is background or ink, and no background lies outside it.
    const TPixels cell = Block(7, 9, 7 + extent.cx - 1, 9 + extent.cy - 1);
    const TPixels background = s.WhereColor(clBlue);
    EXPECT_TRUE(std::ranges::includes(cell, background)) << Describe(font);
    TPixels painted = background;
    painted.merge(s.WhereColor(clRed));
    EXPECT_TRUE(std::ranges::includes(painted, cell)) << Describe(font);
    // Background must cover more than half of the cell, so the red ink cannot stand in for most of
    // it.
    EXPECT_GT(background.size(), cell.size() / 2) << Describe(font);
  }
}

TEST(RasterCanvasText, TextOutTakesFontColourAndBrushBackground) {
  TCanvasSurface s(200, 40, clGreen);
  TRasterCanvas& c = s.Canvas();
  c.Font()->SetName("Arial");
  c.Font()->SetSize(12);
  c.Font()->SetColor(clRed);
  c.Brush()->SetColor(clYellow);
  c.TextOut(2, 2, "Ab");
  const TSize extent = c.TextExtent("Ab");
  const TPixels cell = Block(2, 2, 2 + extent.cx - 1, 2 + extent.cy - 1);
  for (const auto& p : cell) {
    // Inside the cell only the red font colour or the yellow brush may appear, so the brush colour
    // serves as the text background.
    const TColor color = s.At(p.first, p.second);
    EXPECT_TRUE(color == clRed || color == clYellow) << p.first << "," << p.second;
  }
  // Every pixel outside the cell keeps its green, so the fill covers the cell exactly and nothing
  // more.
  EXPECT_EQ(s.WhereColor(clGreen).size(), static_cast<size_t>(200 * 40) - cell.size());
  EXPECT_FALSE(s.WhereColor(clRed).empty());
  // A clear brush leaves the background alone.
  c.Brush()->SetStyle(bsClear);
  c.TextOut(100, 2, "Ab");
  for (int y = 2; y < 2 + extent.cy; ++y) EXPECT_NE(s.At(100, y), clYellow);
  // Yellow comes only from the first call, and that cell also holds red ink, so the count falls
  // below the cell size.
  EXPECT_TRUE(s.WhereColor(clYellow).size() < cell.size());
  // After TextOut the pen sits at the end of the advance: a start of 100 plus the extent width, on
  // the same row.
  EXPECT_EQ(c.PenPos(), Point(100 + extent.cx, 2));
}

TEST(RasterCanvasText, TextRectClipsAndFillsTheRectangle) {
  TCanvasSurface s(200, 40, clGreen);
  TRasterCanvas& c = s.Canvas();
  c.Font()->SetName("Arial");
  c.Font()->SetSize(14);
  c.Brush()->SetColor(clYellow);
  const TRect box = Rect(10, 5, 40, 20);
  // The text starts inside the box but runs far past its right edge. The font colour is never set,
  // and the test expects black ink.
  c.TextRect(box, 12, 8, "Clipped text runs past the box");
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool inside = box.Contains(Point(x, y));
      const TColor color = s.At(x, y);
      if (inside)
        EXPECT_TRUE(color == clYellow || color == clBlack) << x << "," << y;
      else
        EXPECT_EQ(color, clGreen) << x << "," << y;
    }
  EXPECT_FALSE(s.WhereColor(clBlack).empty());
  // With a clear brush the rectangle keeps its pixels.
  TCanvasSurface t(200, 40, clGreen);
  t.Canvas().Font()->SetName("Arial");
  // The font size is left at its default here, but the same clipping box is used.
  t.Canvas().Brush()->SetStyle(bsClear);
  t.Canvas().TextRect(box, 12, 8, "Clipped text runs past the box");
  EXPECT_TRUE(t.WhereColor(clYellow).empty());
  EXPECT_FALSE(t.WhereColor(clBlack).empty());
}

TEST(RasterCanvasText, UnderlineAndStrikeOutSpanTheAdvance) {
  // A space in the middle has no ink of its own; only the lines cross it.
  for (TFontStyle style : {fsUnderline, fsStrikeOut}) {
    TCanvasSurface s(200, 48);
    UseFont(s.Canvas(), TFontCase{"Arial", 16, {style}});
    s.Canvas().SetTextAlign(TA_BASELINE);
    const int width = s.Canvas().TextWidth("a  a");
    s.Canvas().TextOut(10, 30, "a  a");
    std::vector<int> fullRows;
    for (int y = 0; y < 48; ++y) {
      bool full = true;
      // A row counts as full only if every pixel across the advance is black. The two spaces break
      // the glyph ink, so only an underline or strike-out line can fill a row.
      for (int x = 10; x < 10 + width && full; ++x) full = s.At(x, y) == clBlack;
      if (full) fullRows.push_back(y);
    }
    ASSERT_FALSE(fullRows.empty()) << style;
    for (int y : fullRows) {
      if (style == fsUnderline)
        EXPECT_GE(y, 30);
      else
        EXPECT_LT(y, 30);
      // The line stops exactly at the advance, with no pixel at the column after it or at column
      // 9.
      EXPECT_EQ(s.At(10 + width, y), clWhite);
      EXPECT_EQ(s.At(9, y), clWhite);
    }
  }
}

TEST(RasterCanvasText, EscapementTurnsTheTextAboutTheReferencePoint) {
  const int X = 50;
  const int Y = 90;
  TCanvasSurface flat(128, 128);
  UseFont(flat.Canvas(), TFontCase{"Arial", 24, {}});
  flat.Canvas().SetTextAlign(TA_BASELINE);
  flat.Canvas().TextOut(X, Y, "UH!");
  TCanvasSurface turned(128, 128);
  UseFont(turned.Canvas(), TFontCase{"Arial", 24, {}});
  TLogFont lf = turned.Canvas().SelectedFont()->LogFont();
  // Escapement is in tenths of a degree, so 900 is a quarter turn.
  lf.lfEscapement = 900;
  turned.Canvas().SelectFont(CreateFontIndirect(lf));
  turned.Canvas().SetTextAlign(TA_BASELINE);
  turned.Canvas().TextOut(X, Y, "UH!");
  // A quarter turn counter-clockwise about the corner point (X, Y) takes pixel (x, y) to
  // (X - Y + y, X + Y - 1 - x).
  TPixels expected;
  // For example, flat pixel (60, 85) maps to (50 - 90 + 85, 50 + 90 - 1 - 60) = (45, 79). The -1
  // keeps pixel cells, not their corners, on the grid.
  for (const auto& [x, y] : Ink(flat)) expected.insert({X - Y + y, X + Y - 1 - x});
  const TPixels ink = Ink(turned);
  ASSERT_FALSE(ink.empty());
  size_t differences = 0;
  for (const auto& p : ink) differences += expected.count(p) ? 0 : 1;
  for (const auto& p : expected) differences += ink.count(p) ? 0 : 1;
  // Only pixel centres lying exactly on an outline may fall the other way (the half-open
  // rule is not symmetric under a turn): at most a stem edge here and there.
  EXPECT_LE(differences, ink.size() / 10);
  for (const auto& p : ink) {
    // Flat ink lies above the baseline (y < Y), which maps to x < X. One extra pixel of slack is
    // allowed on each bound.
    EXPECT_LT(p.first, X + 1);  // above the baseline, which now runs upward through X
    EXPECT_LE(p.second, Y);
  }
}

TEST(RasterCanvasText, UpdateCurrentPositionContinuesTheLine) {
  TCanvasSurface once(300, 40);
  UseFont(once.Canvas(), FontCases[0]);
  once.Canvas().TextOut(5, 5, "Part one, part two");
  TCanvasSurface twice(300, 40);
  UseFont(twice.Canvas(), FontCases[0]);
  twice.Canvas().SetTextAlign(TA_UPDATECP);
  twice.Canvas().MoveTo(5, 5);
  // The coordinates passed are 0, 0, yet the text must appear at the MoveTo point. With
  // TA_UPDATECP the current position supplies the start.
  twice.Canvas().ExtTextOut(0, 0, 0, nullptr, "Part one,");
  EXPECT_EQ(twice.Canvas().PenPos(), Point(5 + twice.Canvas().TextWidth("Part one,"), 5));
  twice.Canvas().ExtTextOut(0, 0, 0, nullptr, " part two");
  // Two calls continuing from the pen must draw the same pixels as one call with the joined
  // string.
  EXPECT_EQ(Ink(once), Ink(twice));
  EXPECT_EQ(twice.Canvas().PenPos(), Point(5 + twice.Canvas().TextWidth("Part one, part two"), 5));
  // Right-aligned text runs back from the current position.
  twice.Canvas().SetTextAlign(TA_UPDATECP | TA_RIGHT);
  twice.Canvas().MoveTo(200, 5);
  twice.Canvas().ExtTextOut(0, 0, 0, nullptr, "back");
  // With TA_RIGHT the pen moves left by the width, to the text's start.
  EXPECT_EQ(twice.Canvas().PenPos(), Point(200 - twice.Canvas().TextWidth("back"), 5));
}

TEST(RasterCanvasText, OpaqueOptionFillsTheRectangleWithTheBackground) {
  TCanvasSurface s(100, 40, clGreen);
  s.Canvas().SetBkColor(clBlue);
  s.Canvas().SetBkMode(TRANSPARENT);
  const TRect box = Rect(3, 4, 50, 30);
  // The text is empty and the mode is TRANSPARENT, yet ETO_OPAQUE must still fill the rectangle
  // with the background colour.
  s.Canvas().ExtTextOut(5, 5, ETO_OPAQUE, &box, "");
  // The expected block ends at 49, 29, one short of the rectangle's right and bottom values of 50
  // and 30.
  EXPECT_EQ(s.WhereColor(clBlue), Block(3, 4, 49, 29));
}

}  // namespace
