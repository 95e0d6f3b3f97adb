// The lexical pieces of the PDF writer: numbers, colours, escaped strings and names, dates.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <vector>

#include "platform/DateTime.h"
#include "platform/FloatFormat.h"
#include "platform/Format.h"
#include "platform/FormatSettings.h"
#include "writers/LxPdfSyntax.h"

using namespace pagepress;

namespace {

struct TNumberCase {
  double Value;
  const char* Text;
};

// Negative values that round to zero lose their sign, so -0.0 and -0.00001 both give "0.0000". A
// fifth decimal of 5 rounds the fourth up, so 0.00005 gives 0.0001 and 2/3 gives 0.6667.
TEST(PdfTestSyntax, NumbersHaveFourDecimalsAndAFullStop) {
  const TNumberCase cases[] = {
      {595.2756, "595.2756"},
      {-12.0, "-12.0000"},
      {0.0, "0.0000"},
      {-0.0, "0.0000"},
      {-0.00001, "0.0000"},
      {0.00005, "0.0001"},
      {1234567.5, "1234567.5000"},
      {792.0, "792.0000"},
      {0.125, "0.1250"},
      {2.0 / 3.0, "0.6667"},
  };
  // The value is streamed after the check, so a failure names the input that produced the wrong
  // text.
  for (const TNumberCase& c : cases) EXPECT_EQ(PdfNumber(c.Value), c.Text) << c.Value;
}

// NaN of either sign becomes zero. Infinities and every magnitude beyond the limit clamp to plus
// or minus 1000000000.0000. 999999999.99994 still rounds down below the limit.
TEST(PdfTestSyntax, NumbersAreAlwaysPlainDecimalsThatReadersAccept) {
  const double inf = std::numeric_limits<double>::infinity();
  // The halves 0.00015, 0.00025, 12.34565 and 595.27565 cannot be held exactly in binary, yet each
  // expects rounding away from zero. 99.99995 and 0.49995 carry into the integer part.
  const TNumberCase cases[] = {
      {std::numeric_limits<double>::quiet_NaN(), "0.0000"},
      {-std::numeric_limits<double>::quiet_NaN(), "0.0000"},
      {inf, "1000000000.0000"},
      {-inf, "-1000000000.0000"},
      {1e20, "1000000000.0000"},
      {-1e20, "-1000000000.0000"},
      {7.2e21, "1000000000.0000"},
      {std::numeric_limits<double>::max(), "1000000000.0000"},
      {-1e-20, "0.0000"},
      {std::numeric_limits<double>::denorm_min(), "0.0000"},
      {999999999.99994, "999999999.9999"},
      {1e9, "1000000000.0000"},
      {0.5, "0.5000"},
      {-0.5, "-0.5000"},
      {0.00005, "0.0001"},
      {-0.00005, "-0.0001"},
      {0.00015, "0.0002"},
      {0.00025, "0.0003"},
      {1.00005, "1.0001"},  // rounded to 15 digits first: 1.00005000000000, then half up
      {2.5, "2.5000"},
      {12.34565, "12.3457"},
      {-12.34565, "-12.3457"},
      {595.27565, "595.2757"},
      {0.49995, "0.5000"},
      {99.99995, "100.0000"},
  };
  // Besides the exact text, each result is checked to hold only a sign, digits and a full stop, so
  // no exponent, comma or word such as nan can appear.
  for (const TNumberCase& c : cases) {
    const std::string text = PdfNumber(c.Value);
    EXPECT_EQ(text, c.Text) << c.Value;
    EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
    EXPECT_LE(text.size(), static_cast<size_t>(PdfNumberMaxLength));
  }
}

// The number text as the platform's general formatting writes it, which the PDF writer used
// before it had its own: the reference for every value below the limit.
std::string PlatformFixed(double Value) {
  return FloatToStrF(Value, ffFixed, 18, 4, TFormatSettings::Create());
}

// Values of every kind a page holds, and the ones where rounding is decided: decimal halves
// at the fifth decimal (which binary cannot hold exactly, so they lie just above or below),
// their neighbours, conversions of pixels and inches to points, and random values over
// fifteen orders of magnitude.
std::vector<double> NumberSamples() {
  std::vector<double> values;
  const double offsets[] = {0, 1, 37, 595, 792, 12345, 999999, 123456789};
  for (int k = 0; k < 20000; ++k) {
    for (const double offset : offsets) {
      // Odd multiples of 0.00005 on top of each offset: k=0 gives offset+0.00005 and k=1 gives
      // offset+0.00015. Each one is taken with its neighbour one step below and one step above.
      const double half = offset + (2 * k + 1) / 20000.0;
      values.push_back(half);
      values.push_back(std::nextafter(half, 0.0));
      values.push_back(std::nextafter(half, 2e9));
    }
  }
  for (int k = 0; k < 100000; ++k) {
    // Pixels to points (k/96 inches times 72), points measured down from a 792-point page, and
    // channel fractions k/255.
    values.push_back(k / 96.0 * 72.0);
    values.push_back(792.0 - k / 1000.0 * 72.0);
    values.push_back(k / 255.0);
  }
  // The fixed seed gives the same samples on every run, so a mismatch can be reproduced.
  std::mt19937_64 random(20240917);
  std::uniform_real_distribution<double> exponent(-6, 9);
  std::uniform_real_distribution<double> unit(0, 1);
  // 10 raised to a power in [-6, 9), times a factor in [0.5, 1.5), gives magnitudes from 5e-7 up
  // to about 1.5e9. Those above the limit are skipped by the test.
  for (int k = 0; k < 400000; ++k) values.push_back(std::pow(10.0, exponent(random)) * (unit(random) + 0.5));
  const size_t count = values.size();
  for (size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

TEST(PdfTestSyntax, NumbersMatchThePlatformsFixedFormatBelowTheLimit) {
  const std::vector<double> values = NumberSamples();
  ASSERT_GT(values.size(), 2000000u);
  int mismatches = 0;
  for (const double value : values) {
    // Above the limit PdfNumber clamps while the platform text does not, so those values cannot be
    // compared.
    if (std::abs(value) > PdfNumberLimit) continue;
    const std::string expected = PlatformFixed(value);
    const std::string actual = PdfNumber(value);
    // Every mismatch is counted, but only the first ten are reported, to keep the output bounded.
    if (actual != expected && ++mismatches <= 10)
      ADD_FAILURE() << std::setprecision(17) << value << ": " << actual << " instead of " << expected;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(PdfTestSyntax, AppendedNumbersAreTheSameText) {
  std::string text = "x ";
  AppendPdfNumber(text, -12.5);
  text += ' ';
  AppendPdfNumber(text, 1e30);
  EXPECT_EQ(text, "x -12.5000 1000000000.0000");
  char buffer[PdfNumberMaxLength];
  // WritePdfNumber writes no terminator and returns the length used. -999999999.99996 rounds up to
  // the signed limit text, which has to fit the PdfNumberMaxLength buffer.
  EXPECT_EQ(std::string(buffer, WritePdfNumber(buffer, -999999999.99996)), "-1000000000.0000");
}

TEST(PdfTestSyntax, NumbersIgnoreTheMachinesDecimalComma) {
  // Both results are taken while the comma settings are active. The globals are restored before
  // any check, so later tests see the saved settings.
  const TFormatSettings saved = FormatSettings;
  FormatSettings = TFormatSettings::FromLocale("de_DE");
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  const std::string number = PdfNumber(1234.5);
  // TColor keeps red in the low byte: 0x0080FF is red 255, green 128 (128/255 = 0.50196, written
  // 0.5020) and blue 0.
  const std::string color = PdfColor(0x0080FF);
  FormatSettings = saved;
  EXPECT_EQ(number, "1234.5000");
  EXPECT_EQ(color, "1.0000 0.5020 0.0000");
}

TEST(PdfTestSyntax, ColoursAreRedGreenBlueFractions) {
  EXPECT_EQ(PdfColor(clWhite), "1.0000 1.0000 1.0000");
  EXPECT_EQ(PdfColor(clBlack), "0.0000 0.0000 0.0000");
  EXPECT_EQ(PdfColor(clRed), "1.0000 0.0000 0.0000");
  EXPECT_EQ(PdfColor(clBlue), "0.0000 0.0000 1.0000");
  EXPECT_EQ(PdfColor(RGB(51, 102, 153)), "0.2000 0.4000 0.6000");
  // A system colour is resolved first.
  EXPECT_EQ(PdfColor(clWindowText), PdfColor(ColorToRGB(clWindowText)));
  // An object reference always carries generation 0.
  EXPECT_EQ(PdfReference(12), "12 0 R");
}

TEST(PdfTestSyntax, EveryChannelValueIsWrittenAsThePlatformFormatsIt) {
  for (int c = 0; c < 256; ++c) {
    // Over the loop, red and green each take every value from 0 to 255, and blue takes c/3, from 0
    // to 85.
    const TColor color = RGB(c, 255 - c, c / 3);
    const std::string expected = Format("%1.4f %1.4f %1.4f", {c / 255.0, (255 - c) / 255.0, (c / 3) / 255.0},
                                        TFormatSettings::Create());
    EXPECT_EQ(PdfColor(color), expected) << c;
    // Starting from "/" shows that AppendPdfColor appends to the string rather than replacing it.
    std::string appended = "/";
    AppendPdfColor(appended, color);
    EXPECT_EQ(appended, "/" + expected);
  }
}

struct TTextCase {
  std::string In;
  std::string Out;
};

// Parentheses and backslash get a backslash. CR and LF become \r and \n. Other control bytes and
// 0x7F become three-digit octal (NUL is \000, tab is \011). Bytes from 0x80 up and % pass through
// unchanged.
TEST(PdfTestSyntax, TextEscapesEverythingThatCouldEndTheString) {
  const TTextCase cases[] = {
      {"plain", "plain"},
      {"a(b)c", "a\\(b\\)c"},
      {"back\\slash", "back\\\\slash"},
      {"\\(", "\\\\\\("},
      {"100%", "100%"},
      {"line\r\nend", "line\\r\\nend"},
      {std::string("nul\0tab\t", 8), "nul\\000tab\\011"},
      {"\x7F", "\\177"},
      {"caf\xE9 \x80 \xFF", "caf\xE9 \x80 \xFF"},
  };
  for (const TTextCase& c : cases) EXPECT_EQ(PdfEscapeText(c.In), c.Out) << c.In;
}

// Delimiters, #, and bytes outside 33 to 126 become # plus two uppercase hex digits. The comma
// passes through.
TEST(PdfTestSyntax, NamesEscapeDelimitersAndBytesOutside33To126) {
  const TTextCase cases[] = {
      {"Arial,BoldItalic", "Arial,BoldItalic"},
      {"Times New", "Times#20New"},
      {"A/B", "A#2FB"},
      {"A#B", "A#23B"},
      {"(x)", "#28x#29"},
      {"<[{}]>%", "#3C#5B#7B#7D#5D#3E#25"},
      {"Caf\xE9", "Caf#E9"},
      {"\x7F\x01", "#7F#01"},
  };
  for (const TTextCase& c : cases) EXPECT_EQ(PdfEscapeName(c.In), c.Out) << c.In;
  // Byte 0 may not stand in a name, not even as #00.
  EXPECT_EQ(PdfEscapeName(std::string("Ari\0al\0", 7)), "Arial");
}

// The bias is in minutes and has the opposite sign of the offset: -60 gives +01'00', and -765 (12
// hours 45 minutes) gives +12'45'. Zero is written with a plus sign.
TEST(PdfTestSyntax, TimeZoneSuffixFollowsTheStandardBias) {
  const struct {
    int Bias;
    const char* Suffix;
  } cases[] = {
      {-60, "+01'00'"}, {300, "-05'00'"}, {-330, "+05'30'"},
      {210, "-03'30'"}, {0, "+00'00'"},   {-765, "+12'45'"},
  };
  for (const auto& c : cases) EXPECT_EQ(PdfTimeZoneSuffix(c.Bias), c.Suffix) << c.Bias;
}

// Each field is two zero-padded digits after a four-digit year, so March becomes 03 and 4 seconds
// becomes 04. The milliseconds are not written.
TEST(PdfTestSyntax, DatesCarryDigitsAndTheSuffix) {
  const TDateTime when = EncodeDateTime(2024, 3, 9, 7, 5, 4, 0);
  EXPECT_EQ(PdfDate(when, -60), "D:20240309070504+01'00'");
  EXPECT_EQ(PdfDate(when, 300), "D:20240309070504-05'00'");
}

}  // namespace
