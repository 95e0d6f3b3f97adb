/*
 * Tests the font description object: its defaults, the conversion between point size and pixel
 * height at a given resolution, its change notification, copying between fonts, and the
 * logical-font record and cached handle built from it. ChangesDuring counts the OnChange calls
 * made during one action by installing a counting handler and clearing it afterwards. The pixel
 * height is what stays fixed when only the resolution changes, and the size is read from it.
 * Several tests therefore check which of the two values a setter keeps and whether setting an
 * equal value counts as a change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/Exceptions.h"
#include "platform/Font.h"
#include "platform/FontMetrics.h"
#include "platform/Pen.h"
#include "support/TestNames.h"

using namespace pagepress;

namespace {

// Any handler set before is overwritten and not restored. Clearing OnChange after Action keeps
// later setters from calling a handler that still refers to the local counter after this function
// has returned.
int ChangesDuring(TFont& Font, const std::function<void()>& Action) {
  int changes = 0;
  Font.OnChange = [&changes](TObject*) { ++changes; };
  Action();
  Font.OnChange = nullptr;
  return changes;
}

// At 96 pixels per inch, 8 points gives 8 * 96 / 72 = 10.67 pixels, rounded to 11 and made
// negative as a character height.
TEST(Font, DelphiDefaults) {
  TFont font;
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  EXPECT_EQ(font.PixelsPerInch(), 96);
  EXPECT_EQ(font.Color(), clWindowText);
  EXPECT_TRUE(font.Style().Empty());
  EXPECT_EQ(font.Pitch(), fpDefault);
  EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
}

// Each row is checked both ways, size to height and height back to size, so every listed pair must
// round-trip at its resolution, e.g. 10 points at 96 is 13.33, stored as -13.
struct TSizeCase {
  int PixelsPerInch;
  int Size;
  int Height;  // -MulDiv(Size, PixelsPerInch, 72), rounded half away from zero
};

class FontSizeHeight : public testing::TestWithParam<TSizeCase> {};

TEST_P(FontSizeHeight, SizeSetsHeightAndReadsBack) {
  TFont font;
  font.SetPixelsPerInch(GetParam().PixelsPerInch);
  font.SetSize(GetParam().Size);
  EXPECT_EQ(font.Height(), GetParam().Height);
  EXPECT_EQ(font.Size(), GetParam().Size);
}

// Reading back divides the other way, e.g. -58 at 600 gives 58 * 72 / 600 = 6.96, which rounds to
// 7.
TEST_P(FontSizeHeight, HeightReadsAsSize) {
  TFont font;
  font.SetPixelsPerInch(GetParam().PixelsPerInch);
  font.SetHeight(GetParam().Height);
  EXPECT_EQ(font.Size(), GetParam().Size);
}

// The 300 row is the exact half: 3 * 300 / 72 = 12.5, which rounds away from zero to 13. The name
// generator builds names such as "7PointsAt600Dpi", so no two rows may share both size and
// resolution.
INSTANTIATE_TEST_SUITE_P(Resolutions, FontSizeHeight,
                         testing::Values(TSizeCase{96, 7, -9}, TSizeCase{96, 8, -11}, TSizeCase{96, 10, -13},
                                         TSizeCase{96, 11, -15}, TSizeCase{96, 12, -16},
                                         TSizeCase{96, 72, -96}, TSizeCase{600, 7, -58},
                                         TSizeCase{600, 8, -67}, TSizeCase{600, 10, -83},
                                         TSizeCase{600, 12, -100}, TSizeCase{300, 3, -13}),
                         [](const testing::TestParamInfo<TSizeCase>& Info) {
                           return std::to_string(Info.param.Size) + "PointsAt" +
                                  std::to_string(Info.param.PixelsPerInch) + "Dpi";
                         });

// A positive height is a cell height, and the size then reads negative: 16 * 72 / 96 = 12 gives
// -12, and setting size -12 leads back to height +16.
TEST(Font, CellHeightReadsAsNegativeSizeAndBack) {
  TFont font;
  font.SetHeight(16);
  EXPECT_EQ(font.Size(), -12);
  font.SetSize(-12);
  EXPECT_EQ(font.Height(), 16);
}

// Changing the resolution fires no change and keeps -13, so the size is recomputed from it: 13 *
// 72 / 600 = 1.56, which rounds to 2.
TEST(Font, PixelsPerInchKeepsHeightAndSizeFollows) {
  TFont font;
  font.SetSize(10);  // -13 at 96
  EXPECT_EQ(ChangesDuring(font, [&] { font.SetPixelsPerInch(600); }), 0);
  EXPECT_EQ(font.Height(), -13);
  EXPECT_EQ(font.Size(), 2);  // 13 pixels at 600 per inch: 1.56 points
}

// Each setter runs twice: the first run must fire exactly one change and the repeat with an equal
// value must fire none.
TEST(Font, OnChangeFiresOncePerRealChange) {
  TFont font;
  const std::vector<std::pair<const char*, std::function<void()>>> setters = {
      {"Name", [&] { font.SetName("Arial"); }},
      {"Size", [&] { font.SetSize(14); }},
      {"Height", [&] { font.SetHeight(-30); }},
      {"Color", [&] { font.SetColor(clRed); }},
      {"Style",
       [&] {
         font.SetStyle(TFontStyles{fsBold, fsUnderline});
       }},
      {"Pitch", [&] { font.SetPitch(fpFixed); }},
      {"Charset", [&] { font.SetCharset(238); }},
  };
  for (const auto& [name, set] : setters) {
    EXPECT_EQ(ChangesDuring(font, set), 1) << name;
    EXPECT_EQ(ChangesDuring(font, set), 0) << name << " again";
  }
  // After this, SetSize(8) converts to -11 again, so equality is judged on the stored height
  // rather than on the size that was asked for.
  font.SetHeight(-11);
  EXPECT_EQ(ChangesDuring(font, [&] { font.SetSize(8); }), 0);  // the same height
}

// Assign copies name, height, colour, style, pitch and charset but reports them as a single
// change. Assigning the same source again fires none.
TEST(Font, AssignCopiesDescriptionWithOneChange) {
  TFont source;
  source.SetName("Times New Roman");
  source.SetHeight(-20);
  source.SetColor(clMaroon);
  source.SetStyle(TFontStyles{fsItalic, fsStrikeOut});
  source.SetPitch(fpVariable);
  source.SetCharset(ANSI_CHARSET);
  TFont dest;
  EXPECT_EQ(ChangesDuring(dest, [&] { dest.Assign(&source); }), 1);
  EXPECT_EQ(dest.Name(), "Times New Roman");
  EXPECT_EQ(dest.Height(), -20);
  EXPECT_EQ(dest.Color(), clMaroon);
  EXPECT_EQ(dest.Style(), (TFontStyles{fsItalic, fsStrikeOut}));
  EXPECT_EQ(dest.Pitch(), fpVariable);
  EXPECT_EQ(dest.Charset(), ANSI_CHARSET);
  EXPECT_EQ(ChangesDuring(dest, [&] { dest.Assign(&source); }), 0);
}

// The source is -13 at 96, which reads as 10 points. The destination keeps its own 600 and stores
// 10 * 600 / 72 = 83.33 as -83, so the point size is carried across resolutions, not the pixel
// height.
TEST(Font, AssignBetweenResolutionsKeepsThePointSize) {
  TFont screen;
  screen.SetSize(10);  // -13 at 96
  TFont printer;
  printer.SetPixelsPerInch(600);
  printer.Assign(&screen);
  EXPECT_EQ(printer.PixelsPerInch(), 600);
  EXPECT_EQ(printer.Size(), 10);
  EXPECT_EQ(printer.Height(), -83);
}

TEST(Font, AssignFromAnUnrelatedClassRaises) {
  TFont font;
  TPen pen;
  // Assign accepts only another font; a pen source throws EConvertError.
  EXPECT_THROW(font.Assign(&pen), EConvertError);
}

TEST(Font, LogFontDescribesTheFont) {
  TFont font;
  font.SetName("Courier New");
  font.SetHeight(-25);
  font.SetStyle(TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut});
  font.SetPitch(fpFixed);
  font.SetCharset(204);
  // The style set becomes separate fields: fsBold becomes the weight and the other three become
  // flags. The pitch becomes pitch bits, while the face name, height and charset are copied
  // unchanged.
  const TLogFont lf = font.LogFont();
  EXPECT_EQ(lf.lfFaceName, "Courier New");
  EXPECT_EQ(lf.lfHeight, -25);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_TRUE(lf.lfUnderline);
  EXPECT_TRUE(lf.lfStrikeOut);
  EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH);
  EXPECT_EQ(lf.lfCharSet, 204);
  // An empty style set gives the normal weight and clears the flags.
  font.SetStyle(TFontStyles{});
  font.SetPitch(fpVariable);
  EXPECT_EQ(font.LogFont().lfWeight, FW_NORMAL);
  EXPECT_FALSE(font.LogFont().lfItalic);
  EXPECT_EQ(font.LogFont().lfPitchAndFamily, VARIABLE_PITCH);
}

TEST(Font, HandleIsCachedUntilTheNextChange) {
  TFont font;
  font.SetName("Arial");
  font.SetHeight(-40);
  std::shared_ptr<TLogicalFont> regular = font.Handle();
  ASSERT_TRUE(regular);
  // Repeated calls with no change in between return the same shared object, not an equal copy.
  EXPECT_EQ(font.Handle(), regular);
  EXPECT_EQ(regular->LogFont().lfHeight, -40);
  EXPECT_EQ(regular->LogFont().lfFaceName, "Arial");
  // Any change drops the cached handle, so the next call builds a new one from the current
  // description.
  font.SetStyle(TFontStyles{fsBold});
  std::shared_ptr<TLogicalFont> bold = font.Handle();
  EXPECT_NE(bold, regular);
  EXPECT_EQ(bold->TextMetrics().tmWeight, FW_BOLD);
  // The bold run must measure wider, which depends on the installed face having a distinct bold
  // rendering.
  EXPECT_GT(bold->TextExtent("Hello").cx, regular->TextExtent("Hello").cx);
}

}  // namespace
