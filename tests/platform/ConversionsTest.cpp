/*
 * Checks the text-to-number conversions, each in three forms. The Try form reports failure and
 * leaves its output untouched. The Def form returns the given default. The plain form raises
 * EConvertError, quoting the text in its message. Integers take an optional sign, leading blanks
 * and hex with "$" or "0x"; floats use the decimal separator of the TFormatSettings passed in.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/SysUtils.h"

using namespace pagepress;

namespace {

TEST(ConversionsTest, StrToIntAcceptsTheIntegerSyntax) {
  struct Case {
    const char* text;
    int value;
  };
  // "$FFFFFFFF" fits in 32 bits and is read as that bit pattern of an int, giving -1, while
  // "$1FFFFFFFF" in the next test needs 33 bits and is rejected.
  const Case cases[] = {{"0", 0},
                        {"42", 42},
                        {"-42", -42},
                        {"+7", 7},
                        {"  12", 12},
                        {"$FF", 255},
                        {"0x1a", 26},
                        {"$FFFFFFFF", -1},
                        {"-$10", -16},
                        {"2147483647", 2147483647},
                        {"-2147483648", -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(ConversionsTest, StrToIntRejectsEverythingElse) {
  // Leading blanks pass but trailing ones do not, and decimal values outside int range fail
  // instead of wrapping.
  for (const char* text :
       {"", " ", "12 ", "1.5", "abc", "2147483648", "-2147483649", "$", "$1FFFFFFFF", "1e3", "--1"}) {
    int value = 99;
    EXPECT_FALSE(TryStrToInt(text, value)) << text;
    // A failed conversion leaves the output variable as it was.
    EXPECT_EQ(value, 99);
    EXPECT_EQ(StrToIntDef(text, -5), -5);
  }
  try {
    StrToInt("x1");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'x1' is not a valid integer value");
  }
}

TEST(ConversionsTest, Int64Range) {
  EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_EQ(StrToInt64Def("x", 3), 3);
}

TEST(ConversionsTest, StrToFloatUsesTheDecimalSeparator) {
  const TFormatSettings dot = TFormatSettings::Create();
  TFormatSettings comma = dot;
  comma.DecimalSeparator = ',';
  EXPECT_DOUBLE_EQ(StrToFloat("1.5", dot), 1.5);
  // Unlike integers, floats accept blanks on both sides, and the exponent may have a sign and an
  // upper-case E.
  EXPECT_DOUBLE_EQ(StrToFloat(" -1.25E+2 ", dot), -125.0);
  EXPECT_DOUBLE_EQ(StrToFloat(".5", dot), 0.5);
  EXPECT_DOUBLE_EQ(StrToFloat("5.", dot), 5.0);
  EXPECT_DOUBLE_EQ(StrToFloat("1,5", comma), 1.5);
  // Underflow gives 0 and succeeds, while "1e999" below overflows and fails.
  EXPECT_DOUBLE_EQ(StrToFloat("1e-400", dot), 0.0);
  double value = 7;
  for (const char* text : {"", "1,5", "1.2.3", "e5", "1e", "1e+", "abc", "1 000", "1e999", "."}) {
    EXPECT_FALSE(TryStrToFloat(text, value, dot)) << text;
    EXPECT_EQ(value, 7);
  }
  // With the comma settings a dot is no separator, so "1.5" fails.
  EXPECT_FALSE(TryStrToFloat("1.5", value, comma));
  EXPECT_DOUBLE_EQ(StrToFloatDef("bad", 2.5, dot), 2.5);
  try {
    StrToFloat("1;2", dot);
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'1;2' is not a valid floating point value");
  }
}

TEST(ConversionsTest, FloatTextRoundTrips) {
  const TFormatSettings fs = TFormatSettings::Create();
  for (double value : {0.1, -123.456, 1e-10, 6.02214076e23, 1.0 / 7.0}) {
    double back = StrToFloat(FloatToStr(value, fs), fs);
    // The tolerance is relative, 1e-14 of the value, so 1e-10 must come back within 1e-24.
    EXPECT_NEAR(back, value, std::abs(value) * 1e-14) << value;
  }
}

TEST(ConversionsTest, BoolToStr) {
  // Without the second argument true maps to "-1"; passing true asks for the word form.
  EXPECT_EQ(BoolToStr(true), "-1");
  EXPECT_EQ(BoolToStr(false, true), "False");
}

}  // namespace
