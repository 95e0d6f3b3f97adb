// The render device, the base device and the font metrics manager against the font files.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "engine/VXDefine.h"
#include "engine/VXDevice.h"
#include "engine/VXFontManager.h"
#include "platform/Canvas.h"
#include "platform/Font.h"
#include "platform/FontMetrics.h"

using namespace pagepress;

namespace {

// Fonts are set to 600 pixels per inch, the render device's resolution, so their widths compare
// directly with device widths.
std::unique_ptr<TFont> MakeFont(const std::string& Name, int Size, TFontStyles Style = {},
                                TFontPitch Pitch = fpDefault) {
  auto font = std::make_unique<TFont>();
  font->SetPixelsPerInch(600);
  font->SetName(Name);
  font->SetSize(Size);
  font->SetStyle(Style);
  font->SetPitch(Pitch);
  return font;
}

// At 600 dpi the 8.5 by 11 inch page is 5100 by 6600 pixels. Paper sizes are given in tenths of a
// millimetre: 2100 is 210 mm, and 210 / 25.4 × 600 ≈ 4960.6 rounds to 4961. Likewise 2970 gives
// 7016.
TEST(RenderDeviceTest, ResolutionPageAndPaperSize) {
  TVXRenderDevice device;
  EXPECT_EQ(device.XDPI(), 600);
  EXPECT_EQ(device.YDPI(), 600);
  EXPECT_EQ(device.PageWidth(), 5100);
  EXPECT_EQ(device.PageHeight(), 6600);
  EXPECT_EQ(device.GetOrientation(), 0);  // portrait, as the 8.5 by 11 inch page is
  EXPECT_TRUE(device.Printing());
  EXPECT_TRUE(device.SetPaperSize(0, 2100, 2970));
  EXPECT_EQ(device.PageWidth(), 4961);
  EXPECT_EQ(device.PageHeight(), 7016);
  EXPECT_TRUE(device.SetPaperSize(9, 0, 2970));  // a size missing: back to 8.5 by 11
  EXPECT_EQ(device.PageWidth(), 5100);
  EXPECT_EQ(device.PageHeight(), 6600);
  EXPECT_FALSE(device.HasPrinters());
  EXPECT_NE(device.Canvas(), nullptr);
}

TEST(RenderDeviceTest, GivenCanvasReplacesTheOwnBitmap) {
  TVXRenderDevice device;
  TVXRenderDevice other;
  TCanvas* given = other.Canvas();
  // A given canvas takes the place of the device's own bitmap canvas. Passing nullptr returns to a
  // canvas of the device's own, which differs from the given one.
  device.SetCanvas(given);
  EXPECT_EQ(device.Canvas(), given);
  device.SetCanvas(nullptr);
  EXPECT_NE(device.Canvas(), nullptr);
  EXPECT_NE(device.Canvas(), given);
}

// The base device assumes 96 dpi, so its 8.5 by 11 inch page is 816 by 1056 pixels. It accepts any
// bin name and keeps it, measures all text as 0 and does not report itself as printing.
TEST(RenderDeviceTest, BaseDeviceDefaults) {
  class TPlainDevice : public TVXBaseDevice {
  public:
    TCanvas* Canvas() override { return nullptr; }
  } device;
  EXPECT_EQ(device.XDPI(), 96);
  EXPECT_EQ(device.PageWidth(), 816);
  EXPECT_EQ(device.PageHeight(), 1056);
  EXPECT_EQ(device.GetOrientation(), 0);
  EXPECT_EQ(device.MaxCopies(), 1);
  EXPECT_TRUE(device.SelectBin("Tray 2", false));
  EXPECT_EQ(device.BinName(), "Tray 2");
  EXPECT_EQ(device.TextWidth("abc"), 0);
  EXPECT_FALSE(device.Printing());
}

// GlobalDevice creates a printer device on first use and returns the same one afterwards.
// SetGlobalDevice takes ownership of a replacement. After a reset to nullptr, the next call
// creates a new device.
TEST(RenderDeviceTest, GlobalDeviceIsCreatedOnFirstUseAndReplaceable) {
  TVXBaseDevice* first = GlobalDevice();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GlobalDevice(), first);
  EXPECT_EQ(first->ClassName(), "TVXPrinterDevice");
  auto replacement = std::make_unique<TVXRenderDevice>();
  TVXBaseDevice* raw = replacement.get();
  SetGlobalDevice(std::move(replacement));
  EXPECT_EQ(GlobalDevice(), raw);
  SetGlobalDevice(nullptr);
  EXPECT_NE(GlobalDevice(), nullptr);
}

// The key holds the face name, the bold and italic flags and the pitch. Size and underline do not
// appear, so "Courier New" with underline gives the same key as without.
TEST(FontManagerTest, FontKeys) {
  EXPECT_EQ(TVXFontManager::FontKey(MakeFont("Arial", 10).get()), "Arial|1");
  EXPECT_EQ(TVXFontManager::FontKey(MakeFont("Arial", 10, {fsBold, fsItalic}, fpVariable).get()),
            "Arial|1|B|I|V");
  EXPECT_EQ(TVXFontManager::FontKey(MakeFont("Courier New", 10, {fsUnderline}, fpFixed).get()),
            "Courier New|1|F");
}

TEST(FontManagerTest, LetterAInLiberationSansIsTheFontsOwnAdvance) {
  auto font = MakeFont("Liberation Sans", 72);
  auto* handler = dynamic_cast<TVXTrueTypeFontHandler*>(FontManager()->GetHandler(font.get()));
  ASSERT_NE(handler, nullptr);
  // Liberation Sans: "A" advances 1366 of 2048 units; at 600 pixels that is 400.
  EXPECT_EQ(handler->Width('A'), 400);
  // At 72 points and 600 pixels per inch the reference size itself comes back.
  EXPECT_EQ(FontManager()->MeasureText(font.get(), "A"), 400);
  // Two advances of 400 sum to 800 at the reference size. The result is scaled by size × pixels /
  // 43200, and 800 × 72 × 300 / 43200 = 400.
  EXPECT_EQ(handler->TextWidth("AA", 300, 72), 400);
  EXPECT_EQ(FontManager()->MeasureText(font.get(), ""), 0);
}

// The advances are summed first and scaled once, then rounded with nearbyint. Under the default
// rounding mode that rounds halves to the even neighbour. Rounding each letter separately would
// give a different total.
TEST(FontManagerTest, SumOfAdvancesIsScaledOnceAndRoundedHalfToEven) {
  auto font = MakeFont("Liberation Sans", 10);
  auto* handler = dynamic_cast<TVXTrueTypeFontHandler*>(FontManager()->GetHandler(font.get()));
  ASSERT_NE(handler, nullptr);
  const std::string text = "Hello, World";
  double sum = 0;
  for (char c : text) sum += handler->Width(static_cast<uint8_t>(c));
  EXPECT_EQ(handler->TextWidth(text, 600, 10.0), static_cast<int>(std::nearbyint(sum * 10.0 * 600 / 43200)));
  // The table agrees with the platform's own advances at the reference height.
  TLogFont lf;
  // The platform font is created at 600 pixels high, the reference height that the width table
  // uses. Its A + B + C widths per character must equal the table entries.
  lf.lfHeight = -600;
  lf.lfFaceName = "Liberation Sans";
  auto reference = CreateFontIndirect(lf);
  for (int code : {32, 65, 87, 105, 233}) {
    const TABC abc = reference->CharABCWidths(static_cast<uint8_t>(code));
    EXPECT_EQ(handler->Width(static_cast<uint8_t>(code)), abc.abcA + static_cast<int>(abc.abcB) + abc.abcC)
        << code;
  }
}

// Fonts that differ only in size, underline or strike-out share one handler because their keys
// match. Bold gets its own handler, and at least one of codes 32 to 255 must measure differently.
TEST(FontManagerTest, SizeAndUnderlineShareAHandlerBoldDoesNot) {
  auto small = MakeFont("Liberation Serif", 8);
  auto large = MakeFont("Liberation Serif", 30, {fsUnderline, fsStrikeOut});
  auto bold = MakeFont("Liberation Serif", 8, {fsBold});
  TVXBaseFontHandler* handler = FontManager()->GetHandler(small.get());
  EXPECT_EQ(FontManager()->GetHandler(large.get()), handler);
  TVXBaseFontHandler* boldHandler = FontManager()->GetHandler(bold.get());
  EXPECT_NE(boldHandler, handler);
  auto* regular = dynamic_cast<TVXTrueTypeFontHandler*>(handler);
  auto* heavy = dynamic_cast<TVXTrueTypeFontHandler*>(boldHandler);
  ASSERT_NE(regular, nullptr);
  ASSERT_NE(heavy, nullptr);
  int differences = 0;
  for (int code = 32; code < 256; ++code) differences += regular->Width(code) != heavy->Width(code);
  EXPECT_GT(differences, 0);
}

// A fixed-pitch handler gives every character the same advance of 360. Ten characters at 12 points
// give 10 × 360 × 12 × 600 / 43200 = 600, whatever the letters are, and one "A" gives 60.
TEST(FontManagerTest, FixedPitchFacesMeasureByTheLetterA) {
  auto font = MakeFont("Liberation Mono", 12);
  auto* handler = dynamic_cast<TVXNonProportionalFontHandler*>(FontManager()->GetHandler(font.get()));
  ASSERT_NE(handler, nullptr);
  // Liberation Mono advances 1229 of 2048 units: 360 pixels at 600.
  EXPECT_EQ(handler->Width(), 360);
  const int a = FontManager()->MeasureText(font.get(), "A");
  EXPECT_EQ(FontManager()->MeasureText(font.get(), "iiiiiWWWWW"),
            static_cast<int>(std::nearbyint(10.0 * 360 * 12 * 600 / 43200)));
  EXPECT_EQ(FontManager()->MeasureText(font.get(), "AAAAAAAAAA"),
            FontManager()->MeasureText(font.get(), "iiiiiWWWWW"));
  EXPECT_EQ(a, 60);
  EXPECT_EQ(handler->TextWidth("", 600, 12), 0);
}

// fontA and fontB differ only in size and underline, so both threads ask for the same key. They
// must get the same handler, and the manager must gain exactly one.
TEST(FontManagerTest, TwoThreadsMeasuringANewFontEndWithOneHandler) {
  // A face and style no other test measures, so that both threads find it missing.
  auto fontA = MakeFont("Liberation Mono", 11, {fsBold, fsItalic});
  auto fontB = MakeFont("Liberation Mono", 14, {fsBold, fsItalic, fsUnderline});
  const int before = FontManager()->HandlerCount();
  TVXBaseFontHandler* fromA = nullptr;
  TVXBaseFontHandler* fromB = nullptr;
  std::thread a([&] { fromA = FontManager()->GetHandler(fontA.get()); });
  std::thread b([&] { fromB = FontManager()->GetHandler(fontB.get()); });
  a.join();
  b.join();
  EXPECT_EQ(fromA, fromB);
  EXPECT_EQ(FontManager()->HandlerCount(), before + 1);
}

// The device measures text with its canvas font. A 72-point Liberation Sans "A" at 600 pixels per
// inch gives the same 400 as at 877.
TEST(RenderDeviceTest, TextWidthAsksTheFontManagerWithTheCanvasFont) {
  TVXRenderDevice device;
  TFont* font = device.Canvas()->Font();
  font->SetPixelsPerInch(600);
  font->SetName("Liberation Sans");
  font->SetSize(72);
  EXPECT_EQ(device.TextWidth("A"), 400);
  EXPECT_EQ(device.TextWidth(""), 0);
}

// Version always returns its built-in text of 15 characters. SetVersion does not change it.
TEST(DefineTest, VersionIgnoresStoredValues) {
  TVXComponent component;
  EXPECT_EQ(component.Version(), "4.05 (Linux Qt)");
  EXPECT_EQ(component.Version().size() - 4, 11u);
  component.SetVersion("9.99 stored");
  EXPECT_EQ(component.Version(), "4.05 (Linux Qt)");
}

// Each channel moves from 255 toward its own value in proportion to the shade, and fractions are
// dropped. A shade of 50 on a 0 channel gives 127, a shade of 20 on black gives 204, and shades
// above 100 give the colour itself.
TEST(DefineTest, ShadeToColorTintsTowardWhite) {
  EXPECT_EQ(ShadeToColor(clRed, 0), clWhite);
  EXPECT_EQ(ShadeToColor(clRed, 100), clRed);
  EXPECT_EQ(ShadeToColor(clRed, 200), clRed);
  EXPECT_EQ(ShadeToColor(clRed, 50), RGB(255, 127, 127));
  EXPECT_EQ(ShadeToColor(clBlack, 20), RGB(204, 204, 204));
  // System colours are resolved first.
  EXPECT_EQ(ShadeToColor(clWindowText, 100), ColorToRGB(clWindowText));
}

// Fixes the ordinal of one member of each enumeration, so that reordering the members fails here.
TEST(DefineTest, EnumerationOrdinalsAreBinding) {
  EXPECT_EQ(unUser, 4);
  EXPECT_EQ(poDefault, 2);
  EXPECT_EQ(pjBlock, 3);
  EXPECT_EQ(smTempFile, 3);
  EXPECT_EQ(rtBothIn, 6);
  EXPECT_EQ(ssAllowPreviewSetup, 8);
  EXPECT_EQ(soNoGenerate, 5);
  EXPECT_EQ(blLeftTop, 5);
  EXPECT_EQ(blNoBottom, 7);
  EXPECT_EQ(blAll, 15);
  EXPECT_EQ(blNoLeft, 14);
  TSystemOptions options{soUseFiler, soShowStatus};
  EXPECT_TRUE(options.Contains(soShowStatus));
  EXPECT_FALSE(options.Contains(soWaitForOK));
}

// FAIL runs only if RaiseError returns. The caught Exception must have the dynamic type EPagePress
// and keep its message unchanged.
TEST(DefineTest, RaiseErrorRaisesEPagePress) {
  try {
    RaiseError("message");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_NE(dynamic_cast<const EPagePress*>(&e), nullptr);
    EXPECT_EQ(e.Message(), "message");
  }
}

}  // namespace
