/*
 * Tests the raster canvas through a TCanvasSurface: each test builds a small white surface, works
 * on its canvas, and checks either the state the canvas reports or the pixels it leaves. The tests
 * cover setters that return the previous value and the coupling of brush and font to the
 * background and text colour. They also cover a selected font that overrides the canvas font until
 * that font changes, text measured as a sum of character widths, resolution handed on to the font,
 * and the pen position kept by MoveTo and LineTo.
 */
#include <gtest/gtest.h>

#include "platform/CanvasSurface.h"
#include "platform/FontMetrics.h"

using namespace pagepress;

namespace {

TEST(Canvas, DeviceStateSettersReturnThePreviousValue) {
  TCanvasSurface s(8, 8);
  TCanvas& c = s.Canvas();
  // The default alignment is TA_LEFT | TA_TOP. Each call returns what the call before it set, so
  // each pair checks both the default and the round trip.
  EXPECT_EQ(c.SetTextAlign(TA_BASELINE | TA_RIGHT), TA_LEFT | TA_TOP);
  EXPECT_EQ(c.SetTextAlign(TA_TOP), TA_BASELINE | TA_RIGHT);
  // The default text colour comes back as the resolved RGB of clWindowText, not as the
  // system-colour constant.
  EXPECT_EQ(c.SetTextColor(clRed), ColorToRGB(clWindowText));
  EXPECT_EQ(c.SetTextColor(clBlue), clRed);
  // The default background is clWhite in OPAQUE mode.
  EXPECT_EQ(c.SetBkColor(clYellow), clWhite);
  EXPECT_EQ(c.SetBkColor(clAqua), clYellow);
  EXPECT_EQ(c.SetBkMode(TRANSPARENT), OPAQUE);
  EXPECT_EQ(c.SetBkMode(OPAQUE), TRANSPARENT);
  // System colours arrive resolved.
  c.SetBkColor(clBtnFace);
  // A system colour is stored already resolved, so BkColor is compared with ColorToRGB(clBtnFace)
  // rather than with the constant.
  EXPECT_EQ(c.BkColor(), ColorToRGB(clBtnFace));
}

TEST(Canvas, BrushChangesSetTheBackgroundAsTheVclDoes) {
  TCanvasSurface s(8, 8);
  TCanvas& c = s.Canvas();
  c.SetBkMode(TRANSPARENT);
  // Setting a solid brush colour turns the mode back to OPAQUE, with that colour as the
  // background, even after TRANSPARENT was set by hand.
  c.Brush()->SetColor(clLime);
  EXPECT_EQ(c.BkMode(), OPAQUE);
  EXPECT_EQ(c.BkColor(), clLime);
  c.Brush()->SetStyle(bsClear);
  EXPECT_EQ(c.BkMode(), TRANSPARENT);
  // A hatched style keeps the mode TRANSPARENT.
  c.Brush()->SetStyle(bsCross);
  EXPECT_EQ(c.BkMode(), TRANSPARENT);
  EXPECT_NE(c.BkColor(), clLime);  // a hatch drawn opaque later still shows its lines
}

TEST(Canvas, FontChangesSetTheTextColourAndSelectTheFontAgain) {
  TCanvasSurface s(8, 8);
  TCanvas& c = s.Canvas();
  c.Font()->SetName("Arial");
  c.Font()->SetSize(10);
  const std::shared_ptr<TLogicalFont> first = c.SelectedFont();
  // The selected logical font is built from the canvas font, so its lfHeight equals that font's
  // Height.
  EXPECT_EQ(first->LogFont().lfHeight, c.Font()->Height());
  c.SetTextColor(clBlue);
  // The font colour replaces a text colour that was set directly on the canvas.
  c.Font()->SetColor(clRed);
  EXPECT_EQ(c.TextColor(), clRed);
  c.Font()->SetSize(20);
  // Changing the size builds a new logical font, which is detected here by comparing pointers.
  EXPECT_NE(c.SelectedFont(), first);
  EXPECT_EQ(c.SelectedFont()->LogFont().lfHeight, c.Font()->Height());
}

TEST(Canvas, SelectFontOverridesUntilTheCanvasFontChanges) {
  TCanvasSurface s(8, 8);
  TCanvas& c = s.Canvas();
  c.Font()->SetName("Arial");
  c.Font()->SetSize(10);
  const std::shared_ptr<TLogicalFont> own = c.SelectedFont();
  TLogFont lf = own->LogFont();
  lf.lfHeight = -40;
  const std::shared_ptr<TLogicalFont> big = CreateFontIndirect(lf);
  // SelectFont returns the font it replaces, and from then on metrics and extents come from the
  // selected font, not the canvas font.
  EXPECT_EQ(c.SelectFont(big), own);
  EXPECT_EQ(c.SelectedFont(), big);
  EXPECT_EQ(c.GetTextMetrics().tmHeight, big->TextMetrics().tmHeight);
  EXPECT_EQ(c.TextExtent("Wide"), big->TextExtent("Wide"));
  EXPECT_EQ(c.SelectFont(own), big);
  c.SelectFont(big);
  // Any change to the canvas font drops the override and selects a font rebuilt from the canvas
  // font, here with bold weight.
  c.Font()->SetStyle({fsBold});
  EXPECT_NE(c.SelectedFont(), big);
  EXPECT_TRUE(c.SelectedFont()->LogFont().lfWeight >= FW_BOLD);
}

TEST(Canvas, SelectingNoFontGoesBackToTheCanvasFont) {
  TCanvasSurface s(8, 8);
  TCanvas& c = s.Canvas();
  c.Font()->SetName("Arial");
  c.Font()->SetSize(10);
  TLogFont lf = c.SelectedFont()->LogFont();
  lf.lfHeight = -33;
  const std::shared_ptr<TLogicalFont> big = CreateFontIndirect(lf);
  c.SelectFont(big);
  // Selecting nullptr returns the override and falls back to the canvas font's own handle rather
  // than leaving no font selected.
  EXPECT_EQ(c.SelectFont(nullptr), big);
  ASSERT_NE(c.SelectedFont(), nullptr);
  EXPECT_EQ(c.SelectedFont()->LogFont().lfHeight, c.Font()->Height());
  EXPECT_EQ(c.GetTextMetrics().tmHeight, c.Font()->Handle()->TextMetrics().tmHeight);
}

TEST(Canvas, TextExtentIsTheSumOfCharacterWidths) {
  TCanvasSurface s(8, 8);
  TCanvas& c = s.Canvas();
  c.Font()->SetName("Times New Roman");
  c.Font()->SetSize(12);
  const std::shared_ptr<TLogicalFont> font = c.SelectedFont();
  int sum = 0;
  // The cast to uint8_t passes bytes above 127 as 128..255 rather than as negative values.
  for (char ch : std::string("Quick fox")) sum += font->CharWidth(static_cast<uint8_t>(ch));
  EXPECT_EQ(c.TextWidth("Quick fox"), sum);
  EXPECT_EQ(c.TextHeight("Quick fox"), c.GetTextMetrics().tmHeight);
  // Empty text measures 0 by 0, not the font height.
  EXPECT_EQ(c.TextExtent(""), (TSize{0, 0}));
}

TEST(Canvas, ResolutionReachesTheFont) {
  TCanvasSurface s(8, 8);
  TRasterCanvas& c = s.Canvas();
  EXPECT_EQ(c.PixelsPerInchX(), 96);
  EXPECT_EQ(c.Font()->PixelsPerInch(), 96);
  c.SetPixelsPerInch(300);
  EXPECT_EQ(c.PixelsPerInchY(), 300);
  EXPECT_EQ(c.Font()->PixelsPerInch(), 300);
  c.Font()->SetSize(12);
  // At 300 ppi a 12-point font is 12 × 300 / 72 = 50 pixels, given as a negative height.
  EXPECT_EQ(c.Font()->Height(), -50);
}

TEST(Canvas, MoveToAndLineToKeepThePenPosition) {
  TCanvasSurface s(16, 16);
  TCanvas& c = s.Canvas();
  c.MoveTo(3, 4);
  EXPECT_EQ(c.PenPos(), Point(3, 4));
  c.LineTo(9, 4);
  c.LineTo(9, 12);
  EXPECT_EQ(c.PenPos(), Point(9, 12));
  // LineTo draws up to but not including its end point, so (9,4) is inked only by the second line,
  // which starts there.
  EXPECT_EQ(s.At(9, 4), clBlack);   // the corner is drawn by the second line
  EXPECT_EQ(s.At(9, 12), clWhite);  // the end is not
  // SetPenPos moves the pen without drawing, and the next line includes its start at (1,1).
  c.SetPenPos(Point(1, 1));
  c.LineTo(1, 3);
  EXPECT_EQ(s.At(1, 1), clBlack);
}

}  // namespace
