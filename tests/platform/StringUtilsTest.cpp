/*
 * Tests the string helpers of SysUtils. It covers trimming, case conversion and comparison in
 * plain and code-page-aware forms, replacement, quoting and dequoting, and 1-based searching and
 * copying. The plain forms change only ASCII letters, while the Ansi forms also map single-byte
 * letters above 127.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/SysUtils.h"

using namespace pagepress;

namespace {

TEST(StringUtilsTest, TrimRemovesBlanksAndControls) {
  // Trim drops every character up to and including space from both ends, controls included.
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a \x01"), "  a");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");  // the no-break space is a character
}

TEST(StringUtilsTest, CaseConversionAndComparison) {
  EXPECT_EQ(UpperCase("abc\xE9"), "ABC\xE9");  // plain form: ASCII only
  EXPECT_EQ(AnsiUpperCase("abc\xE9\x9A\xFF"), "ABC\xC9\x8A\x9F");
  EXPECT_EQ(AnsiLowerCase("\xC9\x8C\xD7"), "\xE9\x9C\xD7");  // × stays
  EXPECT_EQ(LowerCase("ABC"), "abc");
  EXPECT_TRUE(SameText("Hello", "hELLO"));
  EXPECT_FALSE(SameText("Hello", "Hello!"));
  EXPECT_FALSE(SameText("\xE9", "\xC9"));
  EXPECT_TRUE(AnsiSameText("\xE9t\xE9", "\xC9T\xC9"));
  EXPECT_LT(CompareText("apple", "Banana"), 0);
  // CompareStr compares bytes, and 'a' (0x61) is above 'B' (0x42), so the order is the reverse of
  // CompareText's.
  EXPECT_GT(CompareStr("apple", "Banana"), 0);
  EXPECT_LT(CompareText("ab", "abc"), 0);
  EXPECT_EQ(CompareText("ABC", "abc"), 0);
}

TEST(StringUtilsTest, StringReplace) {
  // Without rfReplaceAll only the first match is replaced.
  EXPECT_EQ(StringReplace("a-b-c", "-", "+", {}), "a+b-c");
  EXPECT_EQ(StringReplace("a-b-c", "-", "+", {rfReplaceAll}), "a+b+c");
  EXPECT_EQ(StringReplace("Cat cAT dog", "cat", "cow", {rfReplaceAll, rfIgnoreCase}), "cow cow dog");
  // Matches do not overlap: the first "aa" is replaced and the last "a" is left.
  EXPECT_EQ(StringReplace("aaa", "aa", "b", {rfReplaceAll}), "ba");
  // An empty pattern replaces nothing.
  EXPECT_EQ(StringReplace("abc", "", "x", {rfReplaceAll}), "abc");
}

TEST(StringUtilsTest, Quoting) {
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_EQ(AnsiQuotedStr("a\"b", '"'), "\"a\"\"b\"");
  size_t pos = 2;
  EXPECT_EQ(AnsiExtractQuotedStr("x \"a\"\"b\" rest", pos, '"'), "a\"b");
  // pos starts at the opening quote, index 2, and ends just past the closing quote, at 8. The
  // doubled quote inside reads as one quote.
  EXPECT_EQ(pos, 8u);
  EXPECT_EQ(AnsiDequotedStr("'x''y'", '\''), "x'y");
  // Text after the closing quote, or, on the next line, a missing closing quote, returns the input
  // unchanged.
  EXPECT_EQ(AnsiDequotedStr("'x' y", '\''), "'x' y");
  EXPECT_EQ(AnsiDequotedStr("'ab''", '\''), "'ab''");
}

TEST(StringUtilsTest, PosCopyStringOfChar) {
  // Pos counts from 1 and returns 0 when the text is not found.
  EXPECT_EQ(Pos("lo", "hello"), 4);
  EXPECT_EQ(Pos("z", "hello"), 0);
  EXPECT_EQ(Copy("hello", 2, 3), "ell");
  // Copy is 1-based and clamps a count that runs past the end. A start past the end gives an empty
  // string.
  EXPECT_EQ(Copy("hello", 4, 10), "lo");
  EXPECT_EQ(Copy("hello", 9, 1), "");
  EXPECT_EQ(StringOfChar('-', 3), "---");
}

}  // namespace
