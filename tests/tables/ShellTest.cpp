// Sections and shells: where a section puts the engine's section, the minimum height that
// starts a new page, binding a shell to an engine, and the detail shell's cycle of events.
#include <gtest/gtest.h>

#include <filesystem>

#include "TableTestSupport.h"
#include "reportsystem/VXSystem.h"
#include "tables/VXDetailShell.h"
#include "tables/VXReportSection.h"

using namespace pagepress;
using namespace tabletest;

namespace {

// The four edges of the engine's current section, in inches, so one test can compare all of them
// after each ApplyEdges call.
struct TEdges {
  double Left, Right, Top, Bottom;
};

// Reads the edges that the last ApplyEdges or Apply left in the engine.
TEdges SectionEdges(TBaseReport& R) {
  return TEdges{R.SectionLeft(), R.SectionRight(), R.SectionTop(), R.SectionBottom()};
}

// These margins are what the section tests measure against. From the expected edges the page is
// 8.5 by 11 inches, which leaves a section 9.25 inches tall between the top and bottom margins.
void PrepareMargins(TReportFiler& R) {
  R.SetMarginLeft(1);
  R.SetMarginRight(0.5);
  R.SetMarginTop(1);
  R.SetMarginBottom(0.75);
}

}  // namespace

// The left edge is not set, and it lands on the 1 inch margin, so distances are measured from the
// margin unless a method says otherwise. The top is measured from the current line: 1.5 + 0.5 =
// 2.0. With dmSpecial, the bottom and right become a height and a width: bottom = top + 1 and
// right = left + 2 = 3.
TEST(ReportSection, PlacesItsEdgesFromPageMarginOrLine) {
  TMemoryStream stream;
  RecordReport(
      stream,
      [](TReportFiler& R) {
        R.SetLineNum(4);  // line 4: its top lies 0.5 in below the section top (1 in)
        const double lineTop = R.LineTop();
        EXPECT_NEAR(lineTop, 1.5, 1e-9);
        TReportSection relative;
        relative.SetTop(0.5);
        relative.SetBottomMethod(dmSpecial);
        relative.SetBottom(1);
        relative.SetRightMethod(dmSpecial);
        relative.SetRight(2);
        relative.ApplyEdges(&R);
        TEdges e = SectionEdges(R);
        EXPECT_NEAR(e.Left, 1, 1e-9);
        EXPECT_NEAR(e.Right, 3, 1e-9);
        EXPECT_NEAR(e.Top, lineTop + 0.5, 1e-9);
        EXPECT_NEAR(e.Bottom, lineTop + 1.5, 1e-9);

        // dmPage measures from the paper's edges. The right edge is 8.5 − 0.25 = 8.25 and the
        // bottom is 11 − 0.5 = 10.5.
        TReportSection page;
        page.SetLeftMethod(dmPage);
        page.SetLeft(0.25);
        page.SetRightMethod(dmPage);
        page.SetRight(0.25);
        page.SetTopMethod(dmPage);
        page.SetTop(0.5);
        page.SetBottomMethod(dmPage);
        page.SetBottom(0.5);
        page.ApplyEdges(&R);
        e = SectionEdges(R);
        EXPECT_NEAR(e.Left, 0.25, 1e-9);
        EXPECT_NEAR(e.Right, 8.25, 1e-9);
        EXPECT_NEAR(e.Top, 0.5, 1e-9);
        EXPECT_NEAR(e.Bottom, 10.5, 1e-9);

        // Margin-relative edges move inward from each margin. Left is 1 + 0.5 = 1.5, right is 8.5
        // − 0.5 − 0.5 = 7.5, top is 1 + 0.25, and bottom is 11 − 0.75 − 0.25 = 10.0.
        TReportSection margin;
        margin.SetLeft(0.5);
        margin.SetRight(0.5);
        margin.SetTopMethod(dmMargin);
        margin.SetTop(0.25);
        margin.SetBottom(0.25);
        margin.ApplyEdges(&R);
        e = SectionEdges(R);
        EXPECT_NEAR(e.Left, 1.5, 1e-9);
        EXPECT_NEAR(e.Right, 7.5, 1e-9);
        EXPECT_NEAR(e.Top, 1.25, 1e-9);
        EXPECT_NEAR(e.Bottom, 10.0, 1e-9);
      },
      PrepareMargins);
}

// Each setter given a value it does not accept leaves the field at 0 or at its default. A font
// index of 10 is kept, but −1 is not; dmSpecial is not kept as a left method.
TEST(ReportSection, RefusesValuesItCannotHold) {
  TReportSection section;
  section.SetLeftMethod(dmSpecial);
  EXPECT_EQ(section.LeftMethod(), dmMargin);
  section.SetTabIndex(11);
  EXPECT_EQ(section.TabIndex(), 0);
  section.SetFontIndex(-1);
  EXPECT_EQ(section.FontIndex(), 0);
  section.SetFontIndex(10);
  EXPECT_EQ(section.FontIndex(), 10);
  section.SetMinHeight(-2);
  EXPECT_EQ(section.MinHeight(), 0);
  // Negative distances are kept from the margin and from the line, not from the page edge.
  section.SetTop(-0.5);
  EXPECT_EQ(section.Top(), -0.5);
  // Switching the top to dmPage turns the −0.5 already held into 0, so a negative distance never
  // measures from the paper edge.
  section.SetTopMethod(dmPage);
  EXPECT_EQ(section.Top(), 0);
  section.SetRight(-1);
  EXPECT_EQ(section.Right(), -1);
  // Switching to dmSpecial likewise zeroes the negative right edge, since a width cannot be
  // negative.
  section.SetRightMethod(dmSpecial);
  EXPECT_EQ(section.Right(), 0);
  // Assign copies the methods and the font index along with the distances.
  TReportSection copy;
  section.SetHeightMethod(hmUnits);
  copy.Assign(&section);
  EXPECT_EQ(copy.TopMethod(), dmPage);
  EXPECT_EQ(copy.HeightMethod(), hmUnits);
  EXPECT_EQ(copy.FontIndex(), 10);
}

TEST(ReportSection, StartsANewPageWhenTheMinimumHeightIsNotLeft) {
  TMemoryStream stream;
  RecordReport(
      stream,
      [](TReportFiler& R) {
        // 9.25 in of section at 6 lines an inch: 55 lines. Two lines left on line 54.
        R.SetLineNum(54);
        EXPECT_EQ(R.LinesLeft(), 2);
        TReportSection section;
        section.SetMinHeight(3);
        // A disabled section breaks no page even though its 3 lines do not fit, and the position
        // stays where it was.
        section.SetEnabled(false);
        EXPECT_FALSE(section.Apply(&R));
        EXPECT_EQ(R.CurrentPage(), 1);
        EXPECT_EQ(R.LineNum(), 54);
        section.SetEnabled(true);
        // A minimum of exactly the two lines left still fits, so Apply returns false.
        section.SetMinHeight(2);
        EXPECT_FALSE(section.Apply(&R));
        R.ResetSection();
        R.SetLineNum(54);
        section.SetMinHeight(3);
        // Three lines needed but only two left, so Apply starts page 2, returns true and puts the
        // position on its first line, whose top is the 1 inch margin.
        EXPECT_TRUE(section.Apply(&R));
        EXPECT_EQ(R.CurrentPage(), 2);
        EXPECT_NEAR(R.LineTop(), 1, 1e-9);  // on the first line of the new page
        R.PrintLn("after the break");
      },
      PrepareMargins);
  const auto pages = TextPages(stream);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[1].find("after the break"), std::string::npos);
}

TEST(DetailShell, RaisesWithoutAnEngine) {
  TDetailShell shell;
  try {
    // With no engine set on the shell, a null argument leaves nothing to print into and raises.
    shell.Execute(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EPagePress& e) {
    EXPECT_EQ(e.Message(), "No reporting engine provided for report shell.");
  }
}

// Header and footer run once, around the row loop. Each row runs Before, Print and After, and the
// loop repeats while OnRowAfter leaves Valid true.
TEST(DetailShell, RunsTheEventsInTheirOrderAndLoopsUntilARowIsInvalid) {
  std::vector<std::string> log;
  int row = 0;
  TDetailShell shell;
  shell.OnBodyBefore = [&](TBaseReport*, TDetailShell*) { log.push_back("BodyBefore"); };
  shell.OnBodyHeader = [&](TBaseReport* R, TDetailShell*) {
    log.push_back("BodyHeader");
    R->PrintLn("Header");
  };
  shell.OnRowBefore = [&](TBaseReport*, TDetailShell*, bool&) { log.push_back("RowBefore"); };
  shell.OnRowPrint = [&](TBaseReport* R, TDetailShell*, bool&) {
    log.push_back("RowPrint");
    R->PrintLn("Row " + std::to_string(row + 1));
  };
  shell.OnRowAfter = [&](TBaseReport*, TDetailShell*, bool& Valid) {
    log.push_back("RowAfter");
    // Row becomes 1, 2 and 3 in turn; on the third pass 3 < 3 is false and the loop ends after
    // three rows.
    Valid = ++row < 3;
  };
  shell.OnBodyFooter = [&](TBaseReport* R, TDetailShell*) {
    log.push_back("BodyFooter");
    R->PrintLn("Footer");
  };
  shell.OnBodyAfter = [&](TBaseReport*, TDetailShell*) { log.push_back("BodyAfter"); };
  TMemoryStream stream;
  RecordReport(stream, [&](TReportFiler& R) {
    shell.Execute(&R);
    // Execute unbinds the engine it was given once it returns.
    EXPECT_EQ(shell.Report(), nullptr);
  });
  const std::vector<std::string> expected = {"BodyBefore", "BodyHeader", "RowBefore", "RowPrint",  "RowAfter",
                                             "RowBefore",  "RowPrint",   "RowAfter",  "RowBefore", "RowPrint",
                                             "RowAfter",   "BodyFooter", "BodyAfter"};
  EXPECT_EQ(log, expected);
  const auto pages = TextPages(stream);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], "Header\nRow 1\nRow 2\nRow 3\nFooter\n");
}

// Without OnRowPrint the loop is still driven by OnRowBefore and OnRowAfter: both run five times,
// and the page gets no text.
TEST(DetailShell, RowsWithoutAPrintEventPrintNothingButStillLoop) {
  int before = 0;
  int after = 0;
  TDetailShell shell;
  shell.OnRowBefore = [&](TBaseReport*, TDetailShell*, bool&) { ++before; };
  shell.OnRowAfter = [&](TBaseReport*, TDetailShell*, bool& Valid) { Valid = ++after < 5; };
  const auto pages = RecordTextPages([&](TReportFiler& R) { shell.Execute(&R); });
  EXPECT_EQ(before, 5);
  EXPECT_EQ(after, 5);
  EXPECT_TRUE(pages.empty() || pages[0].empty());
}

TEST(DetailShell, StartsEveryRowAfterTheFirstOnANewPageWithoutATrailingEmptyPage) {
  int row = 0;
  TDetailShell shell;
  // A new page comes before each row except the first, and no page is added after the last row, so
  // three rows give exactly three pages.
  shell.SetStartNewPage(true);
  shell.OnRowPrint = [&](TBaseReport* R, TDetailShell*, bool&) {
    R->PrintLn("Row " + std::to_string(++row));
  };
  // Row is counted up in OnRowPrint, so Valid turns false after the third row is printed.
  shell.OnRowAfter = [&](TBaseReport*, TDetailShell*, bool& Valid) { Valid = row < 3; };
  TMemoryStream stream;
  int pagesWritten = 0;
  RecordReport(stream, [&](TReportFiler& R) {
    shell.Execute(&R);
    pagesWritten = R.CurrentPage();
  });
  EXPECT_EQ(pagesWritten, 3);
  const auto pages = TextPages(stream);
  ASSERT_EQ(pages.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pages[static_cast<size_t>(i)], "Row " + std::to_string(i + 1) + "\n");
}

TEST(DetailShell, RunsTheAfterEventsAndUnbindsWhenARowFails) {
  std::vector<std::string> log;
  TDetailShell shell;
  // The exception leaves the shell after OnRowAfter and OnBodyAfter have run. OnBodyFooter is
  // skipped, and the engine is unbound anyway.
  shell.OnRowPrint = [&](TBaseReport*, TDetailShell*, bool&) { throw EPagePress("row failed"); };
  shell.OnRowAfter = [&](TBaseReport*, TDetailShell*, bool&) { log.push_back("RowAfter"); };
  shell.OnBodyAfter = [&](TBaseReport*, TDetailShell*) { log.push_back("BodyAfter"); };
  shell.OnBodyFooter = [&](TBaseReport*, TDetailShell*) { log.push_back("BodyFooter"); };
  TMemoryStream stream;
  EXPECT_THROW(RecordReport(stream, [&](TReportFiler& R) { shell.Execute(&R); }), EPagePress);
  EXPECT_EQ(log, (std::vector<std::string>{"RowAfter", "BodyAfter"}));
  EXPECT_EQ(shell.Report(), nullptr);
}

TEST(DetailShell, RunsAWholeJobOnAnIdleEngineAndForgetsTheEngineItWasGiven) {
  TMemoryStream stream;
  TReportFiler filer;
  filer.SetStreamMode(smUser);
  filer.SetStream(&stream);
  {
    int row = 0;
    TDetailShell shell;
    shell.SetEngine(&filer);
    shell.OnRowPrint = [&](TBaseReport* R, TDetailShell*, bool&) {
      R->PrintLn("Row " + std::to_string(++row));
    };
    shell.OnRowAfter = [&](TBaseReport*, TDetailShell*, bool& Valid) { Valid = row < 2; };
    // Given no engine, the shell uses the one set with SetEngine. Since that filer is not
    // printing, the shell installs its OnPrint handler and runs the filer's whole job.
    shell.Execute(nullptr);  // the filer is idle: the shell runs its job
    EXPECT_FALSE(filer.Printing());
    EXPECT_EQ(shell.Engine(), &filer);
  }
  EXPECT_EQ(TextPages(stream), (std::vector<std::string>{"Row 1\nRow 2\n"}));
  // The print handler stays in the engine, and does nothing once the shell is gone.
  ASSERT_TRUE(static_cast<bool>(filer.OnPrint));
  // Once the shell is destroyed, the handler it left runs on the next Execute and prints nothing.
  stream.Clear();
  filer.Execute();
  EXPECT_TRUE(TextPages(stream).empty() || TextPages(stream)[0].empty());
}

TEST(DetailShell, ForgetsAnEngineThatIsDestroyed) {
  TDetailShell shell;
  {
    TReportFiler filer;
    // The shell is told when the filer is destroyed and clears its engine, so Engine() does not
    // return a dangling pointer.
    shell.SetEngine(&filer);
    EXPECT_EQ(shell.Engine(), &filer);
  }
  EXPECT_EQ(shell.Engine(), nullptr);
}

namespace {

// A report system that writes its report as a snapshot file without asking anybody.
void SnapshotWithoutSetup(TReportSystem& System, const std::string& FileName) {
  // Default-constructed setups and options, a file destination and PrinterFile off make Execute
  // write a snapshot to FileName.
  System.SetSystemSetups(TSystemSetups{});
  System.SetSystemOptions(TSystemOptions{});
  System.SetDefaultDest(rdFile);
  System.SetPrinterFile(false);
  System.SetOutputFileName(FileName);
}

// Reads the snapshot file back and lays out its pages as text.
std::vector<std::string> SnapshotPages(const std::string& FileName) {
  TMemoryStream stream;
  stream.LoadFromFile(FileName);
  return TextPages(stream);
}

// Prints two rows, "Row 1" and "Row 2".
void PrintTwoRows(TDetailShell& Shell, int& Row) {
  // Both handlers capture Row by reference, so a caller can reset it to 0 before running the shell
  // again.
  Shell.OnRowPrint = [&Row](TBaseReport* R, TDetailShell*, bool&) {
    R->PrintLn("Row " + std::to_string(++Row));
  };
  Shell.OnRowAfter = [&Row](TBaseReport*, TDetailShell*, bool& Valid) { Valid = Row < 2; };
}

}  // namespace

TEST(DetailShell, RunsAWholeReportSystemGivenAsItsEngine) {
  TTempFolder folder;
  TReportSystem system;
  SnapshotWithoutSetup(system, folder.File("report.vsn"));
  int row = 0;
  TDetailShell shell;
  PrintTwoRows(shell, row);
  // A report system given as the engine is not running, so Execute(nullptr) runs the whole system,
  // which writes the snapshot file.
  shell.SetEngine(&system);
  shell.Execute(nullptr);
  EXPECT_EQ(shell.Report(), nullptr);
  EXPECT_EQ(SnapshotPages(folder.File("report.vsn")), (std::vector<std::string>{"Row 1\nRow 2\n"}));
  EXPECT_TRUE(static_cast<bool>(system.OnPrint)) << "the print handler stays installed";
  // A second Execute runs the whole system again.
  row = 0;
  // Removing the file shows that the second Execute writes it again rather than leaving the first
  // run's output.
  std::filesystem::remove(folder.File("report.vsn"));
  shell.Execute(nullptr);
  EXPECT_EQ(SnapshotPages(folder.File("report.vsn")), (std::vector<std::string>{"Row 1\nRow 2\n"}));
}

TEST(DetailShell, PrintsIntoTheEngineOfAReportSystemThatIsRunning) {
  TTempFolder folder;
  TReportSystem system;
  SnapshotWithoutSetup(system, folder.File("report.vsn"));
  int row = 0;
  TDetailShell shell;
  PrintTwoRows(shell, row);
  shell.SetEngine(&system);
  // Here the system is already running when the shell executes. The shell prints into the running
  // engine instead of starting a job, so its rows land between "Before" and "After" on the same
  // page.
  system.OnPrint = [&shell](TObject* Sender) {
    static_cast<TBaseReport*>(Sender)->PrintLn("Before");
    shell.Execute(nullptr);
    static_cast<TBaseReport*>(Sender)->PrintLn("After");
  };
  system.Execute();
  EXPECT_EQ(SnapshotPages(folder.File("report.vsn")),
            (std::vector<std::string>{"Before\nRow 1\nRow 2\nAfter\n"}));
}
