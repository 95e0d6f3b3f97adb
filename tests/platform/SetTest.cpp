/*
 * Tests TSet over a four-member enum: membership, chained Include and Exclude, the set operators
 * and the bit mask. The operators +, - and * build new sets, while += and -= change the left set
 * in place.
 */
#include <gtest/gtest.h>

#include "platform/Classes.h"

using namespace pagepress;

namespace {

enum TFruit { frApple, frBanana, frCherry, frDate };
using TFruits = TSet<TFruit>;

TEST(SetTest, MembershipFollowsIncludeAndExclude) {
  TFruits fruits{frApple, frCherry};
  EXPECT_TRUE(fruits.Contains(frApple));
  EXPECT_FALSE(fruits.Contains(frBanana));
  EXPECT_TRUE(fruits.Contains(frCherry));
  fruits.Include(frBanana).Exclude(frApple);
  EXPECT_FALSE(fruits.Contains(frApple));
  EXPECT_TRUE(fruits.Contains(frBanana));
  EXPECT_EQ(fruits, (TFruits{frBanana, frCherry}));
}

TEST(SetTest, UnionDifferenceAndIntersection) {
  const TFruits a{frApple, frBanana};
  const TFruits b{frBanana, frDate};
  EXPECT_EQ(a + b, (TFruits{frApple, frBanana, frDate}));
  EXPECT_EQ(a - b, (TFruits{frApple}));
  EXPECT_EQ(a * b, (TFruits{frBanana}));
  EXPECT_NE(a, b);
  EXPECT_TRUE((a - a).Empty());
  TFruits c = a;
  c += b;
  c -= TFruits{frApple};
  EXPECT_EQ(c, (TFruits{frBanana, frDate}));
}

TEST(SetTest, BitsFollowOrdinals) {
  // frApple has ordinal 0 and frDate has 3, so bits 0 and 3 give 0b1001. FromBits reverses this,
  // and bits 1 and 2 give banana and cherry.
  EXPECT_EQ((TFruits{frApple, frDate}).Bits(), 0b1001u);
  EXPECT_EQ(TFruits::FromBits(0b0110), (TFruits{frBanana, frCherry}));
}

}  // namespace
