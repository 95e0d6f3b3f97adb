/*
 * Checks the platform layer's number-to-text conversions against fixed expected strings. It covers
 * FloatToStr's general form, FloatToStrF's formats, FormatFloat's pattern language with its
 * sections and literals, and integer to decimal or hex text. Each test takes its TFormatSettings
 * from TFormatSettings::Create. The default settings give '.' for decimals and ',' for grouping,
 * and DecimalComma swaps the two, so the same values are checked under both separator choices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/SysUtils.h"

using namespace pagepress;

namespace {

TFormatSettings Invariant() {
  return TFormatSettings::Create();
}

TFormatSettings DecimalComma() {
  TFormatSettings settings = TFormatSettings::Create();
  settings.DecimalSeparator = ',';
  settings.ThousandSeparator = '.';
  return settings;
}

TEST(FloatFormatTest, FloatToStrUsesFifteenDigitsAndExponentOnlyWhenNeeded) {
  const TFormatSettings fs = Invariant();
  struct Case {
    double value;
    const char* text;
  };
  // Values are cut to 15 significant digits, so 0.1 + 0.2 (0.30000000000000004) prints 0.3 and
  // 123456789012345678 rounds to 1.23456789012346E17. Fixed notation holds from 1E-4 up to 15
  // integer digits: 0.0001 stays fixed, while 0.00001 and 1e15 switch to an exponent with no plus
  // sign and no leading zeros. Negative zero prints without its sign.
  const Case cases[] = {
      {0.1 + 0.2, "0.3"},
      {1e15, "1E15"},
      {999999999999999.0, "999999999999999"},
      {123456789012345678.0, "1.23456789012346E17"},
      {0.00001, "1E-5"},
      {0.0001, "0.0001"},
      {0.000123, "0.000123"},
      {0.0000123, "1.23E-5"},
      {-0.5, "-0.5"},
      {0.0, "0"},
      {-0.0, "0"},
      {100.0, "100"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {-1234.5e-30, "-1.2345E-27"},
      {1e300, "1E300"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value, fs), c.text) << c.value;
  // Non-finite values print as words, and infinity keeps its sign.
  EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN(), fs), "NAN");
  EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity(), fs), "-INF");
}

TEST(FloatFormatTest, FloatToStrUsesTheDecimalSeparator) {
  EXPECT_EQ(FloatToStr(-1234.5, DecimalComma()), "-1234,5");
  EXPECT_EQ(FloatToStr(1.5e-7, DecimalComma()), "1,5E-7");
}

TEST(FloatFormatTest, FloatToStrFFormats) {
  const TFormatSettings fs = Invariant();
  EXPECT_EQ(FloatToStrF(1234.5678, ffGeneral, 6, 0, fs), "1234.57");
  // Seven integer digits exceed the precision of 4, so ffGeneral falls back to exponent form, and
  // the digits argument pads the exponent to two places with no plus sign.
  EXPECT_EQ(FloatToStrF(1234567.0, ffGeneral, 4, 2, fs), "1.235E06");
  // ffExponent writes a signed exponent: precision 4 gives the mantissa 1.235 and digits 2 pads
  // the exponent to 03.
  EXPECT_EQ(FloatToStrF(1234.5678, ffExponent, 4, 2, fs), "1.235E+03");
  EXPECT_EQ(FloatToStrF(0.0, ffExponent, 3, 0, fs), "0.00E+0");
  EXPECT_EQ(FloatToStrF(-1234.5678, ffFixed, 15, 2, fs), "-1234.57");
  // With no decimals, 0.5 rounds up to 1.
  EXPECT_EQ(FloatToStrF(0.5, ffFixed, 15, 0, fs), "1");
  EXPECT_EQ(FloatToStrF(345.6789, ffFixed, 5, 3, fs), "345.680");  // precision first, then zeros
  // Precision 4 first rounds 345.6789 to 345.7, then the two decimals pad it to 345.70; ffNumber
  // also groups thousands, as the next case shows.
  EXPECT_EQ(FloatToStrF(345.6789, ffNumber, 4, 2, fs), "345.70");
  EXPECT_EQ(FloatToStrF(1234567.891, ffNumber, 15, 1, fs), "1,234,567.9");
  // With the default settings, a negative currency value is wrapped in parentheses and gets a '$'
  // prefix.
  EXPECT_EQ(FloatToStrF(-5.0, ffCurrency, 15, 2, fs), "($5.00)");
  EXPECT_EQ(FloatToStrF(1e20, ffFixed, 15, 2, fs), "1E20");  // more digits than the precision
  EXPECT_EQ(FloatToStrF(123.456, ffNumber, 15, 2, DecimalComma()), "123,46");
}

TEST(FloatFormatTest, FormatFloatPatterns) {
  const TFormatSettings fs = Invariant();
  struct Case {
    const char* pattern;
    double value;
    const char* text;
  };
  // The table of the platform's documentation, and more.
  const Case cases[] = {
      {"", 1234, "1234"},
      {"0", 1234, "1234"},
      {"0", -1234, "-1234"},
      {"0", 0.5, "1"},
      {"0", 0, "0"},
      {"0.00", 1234, "1234.00"},
      {"0.00", 0.5, "0.50"},
      {"0.00", 2.675, "2.68"},
      {"0.00", -0.001, "0.00"},
      {"#.##", 1234, "1234"},
      {"#.##", -1234, "-1234"},
      {"#.##", 0.5, ".5"},
      {"#.##", 0, ""},
      {"#,##0.00", 1234, "1,234.00"},
      {"#,##0.00", -1234, "-1,234.00"},
      {"#,##0.00", 0.5, "0.50"},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0", 999999.5, "1,000,000"},
      {"#,##0.00;(#,##0.00)", 1234, "1,234.00"},
      {"#,##0.00;(#,##0.00)", -1234, "(1,234.00)"},
      {"#,##0.00;;Zero", 0, "Zero"},
      {"#,##0.00;;Zero", -1234, "-1,234.00"},
      {"#,##0.00;;Zero", 0.001, "Zero"},
      {"0.000E+00", 1234, "1.234E+03"},
      {"0.000E+00", -1234, "-1.234E+03"},
      {"0.000E+00", 0.5, "5.000E-01"},
      {"0.000E+00", 0, "0.000E+00"},
      {"#.###E-0", 1234, "1.234E3"},
      {"#.###E-0", 0.5, "5E-1"},
      {"#.###E-0", 0, "0E0"},
      {"0.###E+00", 12345, "1.235E+04"},
      {"00.00E+00", 1234, "12.34E+02"},
      {"000-000", 123456, "123-456"},
      {"\"Total: \"0.0' EUR'", 12.34, "Total: 12.3 EUR"},
      {"00000", 42, "00042"},
      {"0.0#", 1.5, "1.5"},
      {"0.0#", 1.257, "1.26"},
      {"0;-0;zero;ignored", 0, "zero"},
      {".00", 12.5, "12.50"},
  };
  // Notable cases in the table: binary 2.675 lies just below 2.675 yet rounds to 2.68. A value
  // that rounds to zero drops its minus sign, and '#' digits print nothing for zero. Sections read
  // positive;negative;zero: an empty negative section reuses the positive one with a minus sign, a
  // value that rounds to zero under the pattern takes the zero section, and a fourth section is
  // ignored. Text in either quote kind and an unquoted '-' pass through literally.
  for (const Case& c : cases)
    EXPECT_EQ(FormatFloat(c.pattern, c.value, fs), c.text) << c.pattern << " " << c.value;
}

TEST(FloatFormatTest, FormatFloatUsesTheSeparators) {
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891, DecimalComma()), "1.234.567,89");
  TFormatSettings noGrouping = Invariant();
  // A NUL thousand separator turns grouping off even though the pattern asks for it.
  noGrouping.ThousandSeparator = '\0';
  EXPECT_EQ(FormatFloat("#,##0", 1234567, noGrouping), "1234567");
}

TEST(FloatFormatTest, IntToStrAndIntToHex) {
  EXPECT_EQ(IntToStr(-42), "-42");
  // The overloads accept 64-bit and unsigned values beyond the 32-bit signed range.
  EXPECT_EQ(IntToStr(int64_t{9'000'000'000}), "9000000000");
  EXPECT_EQ(IntToStr(4'000'000'000u), "4000000000");
  // The digit count is only a minimum width. Negative values print in two's complement at their
  // type's full width, 8 digits for int and 16 for int64_t, and 0xAB still takes 2 digits when
  // asked for 1.
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
  EXPECT_EQ(IntToHex(int64_t{-2}, 0), "FFFFFFFFFFFFFFFE");
  EXPECT_EQ(IntToHex(uint8_t{0xAB}, 1), "AB");
}

}  // namespace
