/*
 * Checks the numeric helpers against fixed cases. Round rounds halves to even and returns int64_t,
 * while MulDiv rounds halves away from zero. RoundToInt clamps to the int range and turns NaN into
 * 0. MulDiv returns -1 when the divisor is zero or the result falls outside int. Trunc, Ceil,
 * Floor and Frac are checked on both signs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/MathUtils.h"

using namespace pagepress;

namespace {

TEST(MathUtilsTest, RoundIsHalfToEven) {
  struct Case {
    double value;
    int64_t rounded;
  };
  // The last case is 2^52 + 1, which a double holds exactly, so Round must return it without
  // losing the low bit.
  const Case cases[] = {{0.5, 0},
                        {1.5, 2},
                        {2.5, 2},
                        {3.5, 4},
                        {-0.5, 0},
                        {-1.5, -2},
                        {-2.5, -2},
                        {2.4999, 2},
                        {2.5001, 3},
                        {-2.6, -3},
                        {1e12 + 0.5, 1000000000000},
                        {4503599627370497.0, 4503599627370497}};
  for (const Case& c : cases) EXPECT_EQ(Round(c.value), c.rounded) << c.value;
}

TEST(MathUtilsTest, RoundToIntSaturatesAndTakesNaNAsZero) {
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(-3.5), -4);
  // 2147483646.6 rounds to 2147483647, which is exactly INT_MAX. The following cases go far beyond
  // it and must clamp.
  EXPECT_EQ(RoundToInt(2147483646.6), INT_MAX);
  EXPECT_EQ(RoundToInt(1e20), INT_MAX);
  EXPECT_EQ(RoundToInt(-1e300), INT_MIN);
  EXPECT_EQ(RoundToInt(HUGE_VAL), INT_MAX);
  EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

TEST(MathUtilsTest, TruncCeilFloorFrac) {
  EXPECT_EQ(Trunc(2.9), 2);
  EXPECT_EQ(Trunc(-2.9), -2);
  EXPECT_EQ(Ceil(2.1), 3);
  EXPECT_EQ(Ceil(-2.1), -2);
  EXPECT_EQ(Floor(-2.1), -3);
  EXPECT_EQ(Floor(2.9), 2);
  EXPECT_DOUBLE_EQ(Frac(-2.25), -0.25);
}

TEST(MathUtilsTest, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    int a, b, c, result;
  };
  const Case cases[] = {
      {5, 1, 2, 3},      // 2.5
      {-5, 1, 2, -3},    // -2.5
      {5, -1, 2, -3},    // -2.5
      {5, 1, -2, -3},    // -2.5
      {-5, -1, -2, -3},  // -2.5
      {7, 1, 3, 2},      // 2.33
      {8, 1, 3, 3},      // 2.67
      {-8, 1, 3, -3},
      {72, 96, 72, 96},
      {100000, 100000, 100000, 100000},  // needs 64 bits in between
      {INT_MAX, 2, 2, INT_MAX},
      {1, 1, 0, -1},        // division by zero
      {INT_MAX, 2, 1, -1},  // overflow
      {INT_MIN, 1, 1, -1},  // below -INT_MAX
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

}  // namespace
