// Report variables: placeholders printed before their values are known, values patched into
// earlier pages, and the values every page restates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilerRun.h"
#include "engine/VXDefine.h"

using namespace pagepress;

namespace {

// What a reader shows for Name after reading page Page from its header on.
std::string ValueOnPage(TMemoryStream& Stream, int Page, const std::string& Name) {
  // Reading the header and then the chosen page's records applies that page's variable records to
  // the reader. Only then does VariableValue report what that page would show.
  TPageStreamReader reader(&Stream);
  reader.ReadHeader();
  reader.GotoPage(Page);
  ReadPageRecords(reader);
  return reader.VariableValue(Name);
}

// The placeholder printed on page 1 stays unchanged in its text record. The value set on page 3 is
// read back on pages 1 to 3. Asking for "total" shows that names are matched regardless of case.
TEST(FilerVariablesTest, AValueSetOnPageThreeIsReadOnPageOne) {
  TFilerRun run;
  std::string placeholder;
  run.Run([&placeholder](TReportFiler& F) {
    placeholder = F.VariableCode("Total");
    F.PrintXY(1, 1, "Total: " + placeholder);
    F.NewPage();
    F.NewPage();
    F.SetVariable("Total", "42");
  });
  EXPECT_EQ(placeholder, "\xFD$VXCV\xFCTotal\xFB");
  for (int page = 1; page <= 3; ++page) EXPECT_EQ(ValueOnPage(run.Stream, page, "total"), "42") << page;
  const auto pages = ReadAllPages(&run.Stream);
  EXPECT_EQ(TextsOf(pages[0]), (std::vector<std::string>{"Total: " + placeholder}));
}

TEST(FilerVariablesTest, AValueNeverGivenReadsAsEmpty) {
  TFilerRun run;
  run.Run([](TReportFiler& F) {
    F.PrintXY(1, 1, F.VariableCode("Missing"));
    F.NewPage();
  });
  EXPECT_EQ(ValueOnPage(run.Stream, 1, "Missing"), "");
  EXPECT_EQ(ValueOnPage(run.Stream, 2, "Missing"), "");
}

// The second VariableCode on page 2 starts a new placeholder. Page 1 keeps "first", while page 2
// and every later page get "second".
TEST(FilerVariablesTest, ASecondPlaceholderShowsTheEarlierValueUntilItGetsItsOwn) {
  TFilerRun run;
  run.Run([](TReportFiler& F) {
    F.VariableCode("Sum");
    F.SetVariable("Sum", "first");
    F.NewPage();
    F.VariableCode("Sum");
    F.NewPage();
    F.NewPage();
    F.SetVariable("Sum", "second");
  });
  EXPECT_EQ(ValueOnPage(run.Stream, 1, "Sum"), "first");
  EXPECT_EQ(ValueOnPage(run.Stream, 2, "Sum"), "second");
  EXPECT_EQ(ValueOnPage(run.Stream, 4, "Sum"), "second");
}

// SetVariable with no placeholder pending writes a new variable record at the point of the call,
// between the texts. The differently cased "name" adds a second record instead of rewriting the
// first. Values are cut to 253 bytes, so the 300-byte value is stored as 253.
TEST(FilerVariablesTest, ImmediateValuesAreReplacedByNewRecordsNotOverwritten) {
  TFilerRun run;
  const std::string longValue(300, 'L');
  const auto pages = run.Run([&longValue](TReportFiler& F) {
    F.PrintXY(1, 0.5, "before");
    F.SetVariable("Name", "short");
    F.PrintXY(1, 1, "after the first value");
    F.SetVariable("name", longValue);
    F.PrintXY(1, 2, "after the second value");
    F.NewPage();
  });
  const auto body = AfterStateBlock(pages[0]);
  std::vector<std::string> values;
  for (const TStreamRecord& r : body) {
    if (r.Code == pcVariable) values.push_back(r.Value.Value);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"short", std::string(253, 'L')}))
      << "values stop at 253 bytes, before the indirect markers";
  EXPECT_EQ(TextsOf(body),
            (std::vector<std::string>{"before", "after the first value", "after the second value"}));
  EXPECT_EQ(ValueOnPage(run.Stream, 2, "NAME"), std::string(253, 'L'));
}

// The record reserved by VariableCode holds at most 128 bytes, so the later 200-byte value reads
// back as 128.
TEST(FilerVariablesTest, AReservedRecordKeeps128Bytes) {
  TFilerRun run;
  run.Run([](TReportFiler& F) {
    F.VariableCode("Long");
    F.SetVariable("Long", std::string(200, 'x'));
  });
  EXPECT_EQ(ValueOnPage(run.Stream, 1, "Long"), std::string(128, 'x'));
}

// The body's second page is left out, yet its value reaches the third page, which is the second
// page written. Page 1 still reads empty.
TEST(FilerVariablesTest, AValueGivenOnAPageLeftOutReachesTheNextPage) {
  TFilerRun run;
  run.Filer.SetPageSelection("1,3");
  run.Run([](TReportFiler& F) {
    F.NewPage();
    F.SetVariable("Late", "from page 2");
    F.NewPage();
  });
  EXPECT_EQ(ValueOnPage(run.Stream, 1, "Late"), "");
  EXPECT_EQ(ValueOnPage(run.Stream, 2, "Late"), "from page 2");
}

// The page-2 SetVariable of "Kept", made before AbortPage, still patches page 1. The 300-byte text
// then occupies the bytes where the aborted page's records stood. Setting "Dropped" must patch
// neither those bytes nor the text, which the last check reads back intact.
TEST(FilerVariablesTest, VariablesOfAnAbortedPageDoNotPointIntoLaterPages) {
  TFilerRun run;
  run.Run([](TReportFiler& F) {
    F.VariableCode("Kept");
    F.NewPage();
    F.VariableCode("Dropped");
    F.SetVariable("Kept", "kept value");
    F.AbortPage();
    F.NewPage();
    F.PrintXY(1, 1, std::string(300, 'p'));  // bytes where the aborted page's records were
    F.SetVariable("Dropped", "new value");
  });
  EXPECT_EQ(ValueOnPage(run.Stream, 1, "Kept"), "kept value");
  EXPECT_EQ(ValueOnPage(run.Stream, 2, "Dropped"), "new value");
  const auto pages = ReadAllPages(&run.Stream);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(TextsOf(pages[1]), (std::vector<std::string>{std::string(300, 'p')}));
}

}  // namespace
