// The job and page cycle: event order, page counts, failures, aborting.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/RecordingReport.h"

using namespace pagepress;

namespace {

using TLog = std::vector<std::string>;

// The owner passed at registration comes back as a TObject*, so it must be a TRecordingReport for
// this cast to hold.
void LogPageStart(TObject* Owner, TBaseReport*) {
  static_cast<TRecordingReport*>(Owner)->Log.push_back("PageStart");
}
void LogPageEnd(TObject* Owner, TBaseReport*) {
  static_cast<TRecordingReport*>(Owner)->Log.push_back("PageEnd");
}

// Every event and listener writes into the engine's log.
void NoteEverything(TRecordingReport& report) {
  report.OnBeforePrint = report.Note("OnBeforePrint");
  report.OnAfterPrint = report.Note("OnAfterPrint");
  report.OnNewPage = report.Note("OnNewPage");
  report.OnNewColumn = report.Note("OnNewColumn");
  report.OnPrintHeader = report.Note("OnPrintHeader");
  report.OnPrintFooter = report.Note("OnPrintFooter");
  // Kind 0 hooks run just after StartPage and kind 1 hooks just before EndPage, as the order test
  // below shows.
  report.AddPageHook(0, &LogPageStart, &report);
  report.AddPageHook(1, &LogPageEnd, &report);
}

TEST(JobTest, EventsFireInPageOrderAcrossPages) {
  TRecordingReport report;
  report.SetTitle("Order");
  NoteEverything(report);
  report.OnPrintPage = [&report](TObject* Sender, int& PageNum) {
    EXPECT_EQ(Sender, &report);
    report.Log.push_back("Body:" + IntToStr(PageNum));
    // Returning true asks for another page, so PageNum values 1 and 2 are printed.
    return PageNum < 2;
  };
  report.Execute();
  // The last page gets no EndPage of its own; EndDoc closes it. Hooks run around OnNewPage/header
  // and footer inside each page.
  const TLog expected{"OnBeforePrint", "BeginDoc:Order", "StartPage:1",   "PageStart",     "OnNewPage",
                      "OnPrintHeader", "Body:1",         "OnPrintFooter", "PageEnd",       "EndPage",
                      "StartPage:2",   "PageStart",      "OnNewPage",     "OnPrintHeader", "Body:2",
                      "OnPrintFooter", "PageEnd",        "EndDoc",        "OnAfterPrint"};
  EXPECT_EQ(report.Log, expected);
  EXPECT_FALSE(report.Printing());
}

TEST(JobTest, NewColumnFollowsNewPageWhenColumnsAreSet) {
  TRecordingReport report;
  NoteEverything(report);
  report.OnPrint = [&report](TObject*) {
    // Columns are set inside the job, and the log is cleared, so only the NewPage transition and
    // the job's end are checked; OnNewColumn follows OnNewPage on the new page.
    report.SetColumns(2, 0.25);
    report.Log.clear();
    report.NewPage();
  };
  report.Execute();
  const TLog expected{"OnPrintFooter", "PageEnd",   "EndPage",     "StartPage:2",
                      "PageStart",     "OnNewPage", "OnNewColumn", "OnPrintHeader",
                      "OnPrintFooter", "PageEnd",   "EndDoc",      "OnAfterPrint"};
  EXPECT_EQ(report.Log, expected);
}

TEST(JobTest, PrintPageReturningTrueThreeTimesGivesFourPages) {
  TRecordingReport report;
  int calls = 0;
  // Three true returns add three pages after the first: four calls in all, with only three EndPage
  // entries because EndDoc closes page 4.
  report.OnPrintPage = [&](TObject*, int&) { return ++calls <= 3; };
  report.Execute();
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(report.CurrentPage(), 4);
  EXPECT_EQ(std::count(report.Log.begin(), report.Log.end(), "EndPage"), 3);
  EXPECT_EQ(report.Log.back(), "EndDoc");
}

TEST(JobTest, PrintPageMayRenumberThePage) {
  TRecordingReport report;
  report.OnPrintPage = [](TObject*, int& PageNum) {
    // The page counter carries on from the renumbered value: page 10 returns true, the next call
    // gets 11 and returns false.
    if (PageNum == 1) PageNum = 10;
    return PageNum == 10;
  };
  report.Execute();
  EXPECT_EQ(report.CurrentPage(), 11);
}

TEST(JobTest, OnPrintWinsOverOnPrintPage) {
  TRecordingReport report;
  int printCalls = 0;
  int pageCalls = 0;
  // With both handlers set, only OnPrint runs.
  report.OnPrint = [&](TObject*) { ++printCalls; };
  report.OnPrintPage = [&](TObject*, int&) {
    ++pageCalls;
    return false;
  };
  report.Execute();
  EXPECT_EQ(printCalls, 1);
  EXPECT_EQ(pageCalls, 0);
}

TEST(JobTest, ExecuteWithoutHandlersProducesOnePage) {
  TRecordingReport report;
  report.Execute();
  // With no title set, BeginDoc logs the default title.
  const TLog expected{"BeginDoc:PagePress Report", "StartPage:1", "EndDoc"};
  EXPECT_EQ(report.Log, expected);
}

TEST(JobTest, ReportExceptionLeavesExecuteAfterEndJobAndAfterPrint) {
  TRecordingReport report;
  // Printing is already false inside OnAfterPrint when the job fails.
  report.OnAfterPrint = [&report](TObject*) {
    EXPECT_FALSE(report.Printing());
    report.Log.push_back("OnAfterPrint");
  };
  report.OnPrint = [](TObject*) { throw std::runtime_error("report failed"); };
  EXPECT_THROW(report.Execute(), std::runtime_error);
  EXPECT_FALSE(report.Printing());
  ASSERT_GE(report.Log.size(), 2u);
  // EndDoc and OnAfterPrint both run before the exception leaves Execute.
  EXPECT_EQ(report.Log[report.Log.size() - 2], "EndDoc");
  EXPECT_EQ(report.Log.back(), "OnAfterPrint");
  // The engine is idle again and can run the next job.
  report.OnPrint = nullptr;
  report.Log.clear();
  // The engine runs a normal job after the failed one.
  report.Execute();
  EXPECT_EQ(report.Log.back(), "OnAfterPrint");
}

TEST(JobTest, FailingFooterStillEndsTheJob) {
  TRecordingReport report;
  report.OnAfterPrint = report.Note("OnAfterPrint");
  report.OnPrintFooter = [](TObject*) { throw EPagePress("footer"); };
  EXPECT_THROW(report.Execute(), EPagePress);
  EXPECT_FALSE(report.Printing());
  const TLog tail(report.Log.end() - 2, report.Log.end());
  EXPECT_EQ(tail, (TLog{"EndDoc", "OnAfterPrint"}));
}

TEST(JobTest, AbortReportUnwindsSilentlyAndAbortsTheDocument) {
  TRecordingReport report;
  report.OnAfterPrint = report.Note("OnAfterPrint");
  report.OnPrintFooter = report.Note("OnPrintFooter");
  bool reachedAfterAbort = false;
  report.OnPrint = [&](TObject*) {
    report.PrintLeft("before", 1);
    // AbortReport itself does not throw.
    report.AbortReport();
    report.PrintLeft("after", 1);  // the next checked call unwinds
    reachedAfterAbort = true;
  };
  EXPECT_THROW(report.Execute(), EAbort);
  EXPECT_FALSE(reachedAfterAbort);
  EXPECT_FALSE(report.Printing());
  EXPECT_TRUE(report.Aborted());
  // AbortDoc replaces EndDoc, the "after" output and the footer never appear, yet OnAfterPrint
  // still runs and EAbort escapes Execute.
  const TLog expected{"BeginDoc:PagePress Report", "StartPage:1", "PrintLeft(before,1)", "AbortDoc",
                      "OnAfterPrint"};
  EXPECT_EQ(report.Log, expected);
}

TEST(JobTest, AbortReportStopsThePrintPageLoop) {
  TRecordingReport report;
  int calls = 0;
  report.OnPrintPage = [&](TObject*, int&) {
    if (++calls == 2) report.AbortReport();
    return true;
  };
  // Here Execute returns normally because no checked call follows the abort.
  report.Execute();  // the loop ends without any checked call after the abort
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(report.Log.back(), "AbortDoc");
}

TEST(JobTest, AbortPageReusesThePageNumber) {
  TRecordingReport report;
  std::vector<int> pages;
  report.OnPrintPage = [&](TObject*, int& PageNum) {
    pages.push_back(PageNum);
    // The fourth call aborts page 4, so the next call gets 4 again. Six calls in all print pages
    // 1, 2, 3, 4, 4, 5.
    if (pages.size() == 4) report.AbortPage();
    report.PrintLeft("body", 0);
    return pages.size() < 6;
  };
  report.Execute();
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 4, 5}));
  // The aborted page's output is dropped.
  EXPECT_EQ(std::count(report.Log.begin(), report.Log.end(), "PrintLeft(body,0)"), 5);
}

TEST(JobTest, AbortPageTwiceOnOnePageCountsOnce) {
  TRecordingReport report;
  report.OnPrint = [&](TObject*) {
    report.NewPage();
    // NewPage moves to page 2. The first abort takes the count back to 1, and the second abort on
    // the same page does not take it to 0.
    report.AbortPage();
    report.AbortPage();
    EXPECT_EQ(report.CurrentPage(), 1);
  };
  report.Execute();
}

TEST(JobTest, PagesOutsideTheSelectionFireEventsButDropOutput) {
  TRecordingReport report;
  // Pages 1 and 4 lie outside the selection. Their headers still fire, but they get no StartPage
  // and their PrintLeft output is dropped. Page 1 still logs an EndPage, and page 4, being last,
  // closes with EndDoc.
  report.SetFirstPage(2);
  report.SetLastPage(3);
  report.OnPrintHeader = report.Note("OnPrintHeader");
  report.OnPrintPage = [&](TObject*, int& PageNum) {
    report.PrintLeft("page" + IntToStr(PageNum), 0);
    return PageNum < 4;
  };
  report.Execute();
  const TLog expected{"BeginDoc:PagePress Report",
                      "OnPrintHeader",
                      "EndPage",
                      "StartPage:2",
                      "OnPrintHeader",
                      "PrintLeft(page2,0)",
                      "EndPage",
                      "StartPage:3",
                      "OnPrintHeader",
                      "PrintLeft(page3,0)",
                      "EndPage",
                      "OnPrintHeader",
                      "EndDoc"};
  EXPECT_EQ(report.Log, expected);
}

TEST(JobTest, ExecuteStopsWhenBeginJobStartsNoJob) {
  TRecordingReport report;
  report.RefuseJob = true;
  NoteEverything(report);
  bool printed = false;
  report.OnPrint = [&](TObject*) { printed = true; };
  report.Execute();
  EXPECT_FALSE(printed);
  // A refused job stops before OnBeforePrint, so no handler or hook runs and only the engine's own
  // "NoPrinter" entry is logged.
  EXPECT_EQ(report.Log, TLog{"NoPrinter"});
}

TEST(JobTest, MisuseOfTheJobStateRaises) {
  TRecordingReport report;
  // Outside a job these calls raise EPagePress.
  EXPECT_THROW(report.NewPage(), EPagePress);
  EXPECT_THROW(report.AbortPage(), EPagePress);
  EXPECT_THROW(report.PrintLeft("x", 0), EPagePress);
  try {
    report.CheckPrinting();
    FAIL();
  } catch (const EPagePress& e) {
    EXPECT_EQ(e.Message(), "Invalid method call.  PagePress is not printing.");
  }
  report.OnPrint = [&](TObject*) {
    // Inside a job, setup calls such as these raise the "already printing" error.
    EXPECT_THROW(report.BeginJob(), EPagePress);
    EXPECT_THROW(report.ResetPageMetrics(), EPagePress);
    EXPECT_THROW(report.SetCopies(2), EPagePress);
    try {
      report.SetPaperSize(0, 8, 10);
      ADD_FAILURE();
    } catch (const EPagePress& e) {
      EXPECT_EQ(e.Message(), "Invalid method call.  PagePress already printing.");
    }
  };
  report.Execute();
}

TEST(JobTest, DestinationsRouteOutputByKind) {
  TRecordingReport report;  // kind 0: printer
  report.OnPrint = [&](TObject*) {
    report.PreviewOnly();
    EXPECT_TRUE(report.OutputSuppressed());
    // Suppressed for the printer kind, so it never reaches the log.
    report.PrintLeft("preview only", 0);
    report.AllDestinations();
    report.PrintLeft("all", 0);
    report.PrinterOnly();
    EXPECT_FALSE(report.OutputSuppressed());
    // Changing the kind to 1 is enough to flip OutputSuppressed, since that kind is outside the
    // current destinations.
    report.Kind = 1;
    EXPECT_TRUE(report.OutputSuppressed());
    report.Kind = 0;
  };
  report.Execute();
  EXPECT_EQ(std::count(report.Log.begin(), report.Log.end(), "PrintLeft(preview only,0)"), 0);
  EXPECT_EQ(std::count(report.Log.begin(), report.Log.end(), "PrintLeft(all,0)"), 1);
  // After PrinterOnly the destinations are every kind but 1.
  EXPECT_EQ(report.Destinations(), (TOutputKinds{0, 2, 3, 4}));
}

TEST(JobTest, PageHooksAreAddedAndRemovedByCallbackAndOwner) {
  TRecordingReport report;
  TRecordingReport other;
  // A kind with no hook list is ignored.
  report.AddPageHook(2, &LogPageStart, &report);  // no such kind
  report.AddPageHook(0, &LogPageStart, &report);
  report.AddPageHook(0, &LogPageStart, &other);
  // Removal matches both callback and owner, so this call and the one below remove only the hook
  // owned by other.
  report.RemovePageHook(0, &LogPageEnd, &report);  // never added
  report.RemovePageHook(0, &LogPageStart, &other);
  report.OnPrint = [&](TObject*) { report.NewPage(); };
  report.Execute();
  // Only report's own start hook is left, firing once on each of the two pages.
  EXPECT_EQ(std::count(report.Log.begin(), report.Log.end(), "PageStart"), 2);
  EXPECT_TRUE(other.Log.empty());
}

TEST(JobTest, ReportDateTimeIsTakenWhenTheJobBegins) {
  TRecordingReport report;
  const TDateTime before = Now();
  report.Execute();
  // The time is taken after "before" and no later than the check, which places it within the job.
  EXPECT_GE(report.ReportDateTime(), before);
  EXPECT_LE(report.ReportDateTime(), Now());
}

}  // namespace
