/*
 * Checks ColorToRGB and the RGB component helpers. System colours resolve through a fixed table,
 * with an index past the table giving black. Plain colours pass through with their top byte
 * cleared.
 */
#include <gtest/gtest.h>

#include "platform/Color.h"
#include "support/TestNames.h"

using namespace pagepress;

namespace {

struct TSystemColorCase {
  const char* Name;
  TColor System;
  TColor Expected;
};

class ColorToRGBSystem : public testing::TestWithParam<TSystemColorCase> {};

TEST_P(ColorToRGBSystem, ResolvesThroughTheClassicTable) {
  EXPECT_EQ(ColorToRGB(GetParam().System), GetParam().Expected);
}

// Each case's Name becomes the test name through testnames::TNamedCase, and the expected values
// make up a fixed classic scheme.
INSTANTIATE_TEST_SUITE_P(ClassicScheme, ColorToRGBSystem,
                         testing::Values(TSystemColorCase{"BtnFace", clBtnFace, RGB(212, 208, 200)},
                                         TSystemColorCase{"Window", clWindow, RGB(255, 255, 255)},
                                         TSystemColorCase{"WindowText", clWindowText, RGB(0, 0, 0)},
                                         TSystemColorCase{"Highlight", clHighlight, RGB(10, 36, 106)},
                                         TSystemColorCase{"HighlightText", clHighlightText,
                                                          RGB(255, 255, 255)},
                                         TSystemColorCase{"BtnShadow", clBtnShadow, RGB(128, 128, 128)},
                                         TSystemColorCase{"DkShadow3D", cl3DDkShadow, RGB(64, 64, 64)},
                                         TSystemColorCase{"InfoBk", clInfoBk, RGB(255, 255, 225)},
                                         TSystemColorCase{"ActiveCaption", clActiveCaption, RGB(10, 36, 106)},
                                         TSystemColorCase{"Background", clBackground, RGB(58, 110, 165)}),
                         testnames::TNamedCase());

TEST(ColorToRGB, PlainColoursPassUnchanged) {
  for (TColor c : {clBlack, clRed, clLime, clBlue, clWhite, RGB(1, 2, 3), RGB(250, 128, 7)})
    EXPECT_EQ(ColorToRGB(c), c);
}

TEST(ColorToRGB, ClearsTheTopByteOfPlainValues) {
  // A top byte of 0x02 is not the system flag, so only the low three bytes remain. clNone likewise
  // comes out as 0x00FFFFFF.
  EXPECT_EQ(ColorToRGB(0x02123456), 0x00123456);
  EXPECT_EQ(ColorToRGB(clNone), 0x00FFFFFF);
}

TEST(ColorToRGB, SystemIndexPastTheTableIsBlack) {
  // The system index 200 lies past the table and resolves to black.
  EXPECT_EQ(ColorToRGB(clSystemColor | 200), clBlack);
}

TEST(ColorToRGB, OnlyTheLowByteSelectsTheSystemColour) {
  // Only the low byte picks the entry: 0x8000FF0F carries the system flag, its middle bytes are
  // ignored, and 0x0F selects the same entry as clBtnFace.
  EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x8000FF0F)), ColorToRGB(clBtnFace));
}

TEST(Color, ComponentsRoundTrip) {
  const TColor c = RGB(12, 200, 99);
  // RGB puts red in the low byte: 12 = 0x0C, 200 = 0xC8 and 99 = 0x63 give 0x63C80C.
  EXPECT_EQ(c, 0x63C80C);
  EXPECT_EQ(GetRValue(c), 12);
  EXPECT_EQ(GetGValue(c), 200);
  EXPECT_EQ(GetBValue(c), 99);
}

}  // namespace
