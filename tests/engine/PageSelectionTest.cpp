// The page-selection text and the first/last page range.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "engine/RecordingReport.h"
#include "support/TestNames.h"

using namespace pagepress;

namespace {

// Selected lists the pages that the selection should accept when pages 1 to 12 are checked.
struct TSelectionCase {
  std::string Selection;
  std::set<int> Selected;  // among pages 1..12
};

// Shows the selection text in test names and messages.
std::ostream& operator<<(std::ostream& Stream, const TSelectionCase& Case) {
  // GoogleTest uses this to print the parameter in failure messages.
  return Stream << '"' << Case.Selection << '"';
}

class PageSelectionTest : public ::testing::TestWithParam<TSelectionCase> {};

// Each page from 1 to 12 is checked both ways: listed pages must be accepted and all others
// refused.
TEST_P(PageSelectionTest, SelectsExactlyTheListedPages) {
  TRecordingReport report;
  report.SetPageSelection(GetParam().Selection);
  for (int page = 1; page <= 12; ++page) {
    EXPECT_EQ(report.PageInRange(page), GetParam().Selected.count(page) == 1)
        << "selection \"" << GetParam().Selection << "\", page " << page;
  }
}

// "5-" runs to the end and "-3" starts at 1. A reversed range such as "7-5" selects nothing.
// Keywords match in any case and may be shortened to their first letter. "R" selects nothing
// without raising, yet "R,ALL" selects every page.
INSTANTIATE_TEST_SUITE_P(
    Table, PageSelectionTest,
    ::testing::Values(TSelectionCase{"1,3,5-7", {1, 3, 5, 6, 7}},
                      TSelectionCase{"5-", {5, 6, 7, 8, 9, 10, 11, 12}}, TSelectionCase{"-3", {1, 2, 3}},
                      TSelectionCase{"7-5", {}}, TSelectionCase{"even", {2, 4, 6, 8, 10, 12}},
                      TSelectionCase{"E", {2, 4, 6, 8, 10, 12}}, TSelectionCase{"o", {1, 3, 5, 7, 9, 11}},
                      TSelectionCase{"Odd", {1, 3, 5, 7, 9, 11}},
                      TSelectionCase{"a", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                      TSelectionCase{"all", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, TSelectionCase{"R", {}},
                      TSelectionCase{"R,ALL", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                      TSelectionCase{"2,10-11,even", {2, 4, 6, 8, 10, 11, 12}}, TSelectionCase{"12", {12}}),
    [](const ::testing::TestParamInfo<TSelectionCase>& Info) {
      // "1,3,5-7" gives "1_3_5To7": commas and dashes keep cases such as "5-" and "-3" apart.
      std::string name;
      for (char c : Info.param.Selection)
        name += c == ',' ? std::string("_") : c == '-' ? "To" : std::string(1, c);
      return name;
    });

// Tokens are parsed only as the scan reaches them. For "3,x", page 3 matches before "x" is read,
// but page 4 reaches "x" and raises. A bad start of a range raises even for page 1.
TEST(PageSelectionErrorTest, BadTokenRaisesOnlyWhenTheScanReachesIt) {
  TRecordingReport report;
  report.SetPageSelection("3,x");
  EXPECT_TRUE(report.PageInRange(3));
  EXPECT_THROW(report.PageInRange(4), EConvertError);
  report.SetPageSelection("x-5");
  EXPECT_THROW(report.PageInRange(1), EConvertError);
}

// " even" keeps its leading space, so it is not read as a keyword. Page 2 matches first, while
// page 4 reaches that token and raises.
TEST(PageSelectionErrorTest, TokensAreNotTrimmed) {
  TRecordingReport report;
  report.SetPageSelection("2, even");
  EXPECT_TRUE(report.PageInRange(2));
  EXPECT_THROW(report.PageInRange(4), EConvertError);
}

TEST(PageSelectionErrorTest, EmptySelectionUsesFirstAndLastPage) {
  TRecordingReport report;
  EXPECT_TRUE(report.PageInRange(1));
  EXPECT_TRUE(report.PageInRange(9999));
  // LastPage left at its default does not cut a long report at 9999.
  EXPECT_TRUE(report.PageInRange(10000));
  // Setting LastPage explicitly, even to 9999, makes it a real limit. So the engine tells an
  // explicit LastPage apart from the default one.
  report.SetLastPage(9999);
  EXPECT_FALSE(report.PageInRange(10000));
  report.SetFirstPage(2);
  report.SetLastPage(3);
  EXPECT_FALSE(report.PageInRange(1));
  EXPECT_TRUE(report.PageInRange(2));
  EXPECT_TRUE(report.PageInRange(3));
  EXPECT_FALSE(report.PageInRange(4));
}

// Page 1 prints, then NewPage checks page 2, reaches "x" and raises out of Execute. The job is
// still closed: printing has stopped and OnAfterPrint is the last entry in the log.
TEST(PageSelectionErrorTest, ConversionErrorAtAPageStartReachesTheCaller) {
  TRecordingReport report;
  report.SetPageSelection("1,x");
  report.OnAfterPrint = report.Note("OnAfterPrint");
  report.OnPrint = [&](TObject*) { report.NewPage(); };
  EXPECT_THROW(report.Execute(), EConvertError);
  EXPECT_FALSE(report.Printing());
  EXPECT_EQ(report.Log.back(), "OnAfterPrint");
}

}  // namespace
