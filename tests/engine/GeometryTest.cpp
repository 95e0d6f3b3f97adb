// Units, device conversions, margins and section, cursor, lines and columns.
#include <gtest/gtest.h>

#include <functional>

#include "engine/RecordingReport.h"

using namespace pagepress;

namespace {

// Tolerance for values that pass through division by a units factor, DPI or scale.
constexpr double Tolerance = 1e-9;

// Runs Body inside a job of a fresh engine (the engine stays alive for the checks).
void InJob(TRecordingReport& report, const std::function<void()>& Body) {
  // Body is captured by reference, which holds because Execute calls OnPrint before InJob returns.
  report.OnPrint = [&Body](TObject*) { Body(); };
  report.Execute();
}

// Each named unit sets its own factor. unUser keeps whatever factor was there before, so after
// unCM it stays 2.54.
TEST(UnitsTest, SettingUnitsSetsTheFactor) {
  TRecordingReport report;
  const std::vector<std::pair<TPrintUnits, double>> table{
      {unMM, 25.4}, {unCM, 2.54}, {unPoint, 72.0}, {unInch, 1.0}};
  for (const auto& [units, factor] : table) {
    report.SetUnits(units);
    EXPECT_EQ(report.Units(), units);
    EXPECT_EQ(report.UnitsFactor(), factor);
  }
  report.SetUnits(unCM);
  report.SetUnits(unUser);
  EXPECT_EQ(report.Units(), unUser);
  EXPECT_EQ(report.UnitsFactor(), 2.54);
}

// A factor selects a named unit only when it matches exactly. 25.40001 and 10 both fall to unUser,
// but the factor itself is kept.
TEST(UnitsTest, SettingTheFactorPicksTheUnitByExactEquality) {
  TRecordingReport report;
  const std::vector<std::pair<double, TPrintUnits>> table{
      {25.4, unMM}, {25.40001, unUser}, {2.54, unCM}, {72.0, unPoint}, {1.0, unInch}, {10.0, unUser}};
  for (const auto& [factor, units] : table) {
    report.SetUnitsFactor(factor);
    EXPECT_EQ(report.Units(), units) << factor;
    EXPECT_EQ(report.UnitsFactor(), factor);
  }
}

// Factors of zero or below leave both the units and the factor as they were.
TEST(UnitsTest, FactorOfZeroOrLessIsIgnored) {
  TRecordingReport report;
  report.SetUnits(unMM);
  for (double bad : {0.0, -3.0}) {
    report.SetUnitsFactor(bad);
    EXPECT_EQ(report.Units(), unMM);
    EXPECT_EQ(report.UnitsFactor(), 25.4);
  }
}

TEST(UnitsTest, ConversionsUseTheFactorOnBothAxes) {
  TRecordingReport report;
  report.SetUnits(unMM);
  EXPECT_NEAR(report.XUnitsToInch(50.8), 2.0, Tolerance);
  EXPECT_NEAR(report.YUnitsToInch(25.4), 1.0, Tolerance);
  EXPECT_NEAR(report.XInchToUnits(2.0), 50.8, Tolerance);
  EXPECT_NEAR(report.YInchToUnits(0.5), 12.7, Tolerance);
}

// Pixel values are rounded half to even: 1.5 and 2.5 both give 2, -1.5 gives -2 and -0.5 gives 0.
TEST(DeviceConversionTest, RoundsHalvesToEven) {
  TRecordingReport report;
  report.SetDeviceXDPI(1);
  report.SetDeviceYDPI(1);
  // At one pixel per inch every half inch lands exactly on a half pixel.
  const std::vector<std::pair<double, int>> table{{0.5, 0}, {1.5, 2},  {2.5, 2},
                                                  {3.5, 4}, {-0.5, 0}, {-1.5, -2}};
  for (const auto& [inches, pixels] : table) {
    EXPECT_EQ(report.XInchToDevice(inches), pixels) << inches;
    EXPECT_EQ(report.YInchToDevice(inches), pixels) << inches;
  }
}

// The origin is added before scaling and the pixel offset after. At 300 dpi: X is (1 + 1) × 1 ×
// 300 + 7 = 607, and Y is (1 + 0.5) × 2 × 300 = 900. So the rect from 0,0 to 1,1 becomes 307,300
// to 607,900. ScaleX 50 halves 2 inches to 300 pixels, and zoom 200 doubles 1 inch to 600.
TEST(DeviceConversionTest, ScaleOriginOffsetsAndZoomTakePart) {
  TRecordingReport report;
  report.SetDeviceXDPI(300);
  report.SetDeviceYDPI(300);
  report.SetScaleX(50);
  EXPECT_EQ(report.XInchToDevice(2), 300);
  report.SetScaleX(100);
  report.SetZoomPercent(200);
  EXPECT_EQ(report.XInchToDevice(1), 600);
  report.SetZoomPercent(100);
  report.SetOriginX(1);
  report.SetDevicePixelOffsetX(7);
  EXPECT_EQ(report.XInchToDevice(1), 607);
  EXPECT_NEAR(report.XDeviceToInch(607), 1.0, Tolerance);
  report.SetOriginY(0.5);
  report.SetScaleY(200);
  EXPECT_EQ(report.YInchToDevice(1), 900);
  EXPECT_NEAR(report.YDeviceToInch(900), 1.0, Tolerance);
  const TRect rect = report.CreateRect(0, 0, 1, 1);
  EXPECT_EQ(rect, (TRect{307, 300, 607, 900}));
}

// Scales of zero or below are dropped, so 80 and 120 remain. The round trip only comes back within
// a hundredth because device values are whole pixels.
TEST(DeviceConversionTest, ScaleOfZeroOrLessIsIgnored) {
  TRecordingReport report;
  report.SetScaleX(80);
  report.SetScaleY(120);
  for (double bad : {0.0, -50.0}) {
    report.SetScaleX(bad);
    report.SetScaleY(bad);
  }
  EXPECT_EQ(report.ScaleX(), 80);
  EXPECT_EQ(report.ScaleY(), 120);
  EXPECT_NEAR(report.XDeviceToInch(report.XInchToDevice(2)), 2.0, 0.01);
}

// With no printer, the render device is 600 dpi with a portrait page of 8.5 by 11 inches.
TEST(PageTest, RenderDeviceResolutionAndPaperWithoutPrinter) {
  TRecordingReport report;
  EXPECT_TRUE(report.NoPrinters());
  EXPECT_EQ(report.DeviceXDPI(), 600);
  EXPECT_EQ(report.DeviceYDPI(), 600);
  EXPECT_DOUBLE_EQ(report.PageWidth(), 8.5);
  EXPECT_DOUBLE_EQ(report.PageHeight(), 11.0);
  EXPECT_EQ(report.Orientation(), poPortrait);
}

// SetPaperSize takes sizes in the current units and keeps them in inches. 210 mm reads as 210 in
// millimetres and 210/25.4 in inches. A zero size leaves the paper unchanged, yet the call still
// returns true.
TEST(PageTest, RenderPaperSizeIsKeptInInches) {
  TRecordingReport report;
  report.SetUnits(unMM);
  EXPECT_TRUE(report.SetPaperSize(0, 210, 297));
  EXPECT_NEAR(report.PageWidth(), 210, 1e-9);
  report.SetUnits(unInch);
  EXPECT_NEAR(report.PageWidth(), 210 / 25.4, 1e-9);
  EXPECT_NEAR(report.PageHeight(), 297 / 25.4, 1e-9);
  EXPECT_TRUE(report.SetPaperSize(0, 0, 5));  // one size zero: unchanged
  EXPECT_NEAR(report.PageHeight(), 297 / 25.4, 1e-9);
}

// The right edge is the page width minus the right margin (8.5 - 1 = 7.5), and the bottom is the
// page height minus the bottom margin (11 - 2 = 9). After a 10 by 12 paper and ResetPageMetrics,
// these become 9 and 10.
TEST(MarginTest, MarginsWithoutPrinterFollowTheRenderPage) {
  TRecordingReport report;
  report.SetMarginLeft(0.75);
  report.SetMarginRight(1);
  report.SetMarginTop(0.5);
  report.SetMarginBottom(2);
  EXPECT_DOUBLE_EQ(report.SectionLeft(), 0.75);
  EXPECT_DOUBLE_EQ(report.SectionRight(), 7.5);
  EXPECT_DOUBLE_EQ(report.SectionTop(), 0.5);
  EXPECT_DOUBLE_EQ(report.SectionBottom(), 9.0);
  EXPECT_DOUBLE_EQ(report.MarginRight(), 1);  // the value given, not the position
  // A new paper size moves right and bottom when the page metrics are reset.
  report.SetPaperSize(0, 10, 12);
  report.ResetPageMetrics();
  EXPECT_DOUBLE_EQ(report.SectionRight(), 9.0);
  EXPECT_DOUBLE_EQ(report.SectionBottom(), 10.0);
}

// The margin is stored as a position, so 25.4 given in millimetres reads back as 1 after switching
// to inches.
TEST(MarginTest, MillimetreMarginPutsTheSectionAtOneInch) {
  TRecordingReport report;
  report.SetUnits(unMM);
  report.SetMarginLeft(25.4);
  EXPECT_DOUBLE_EQ(report.SectionLeft(), 25.4);
  report.SetUnits(unInch);
  EXPECT_DOUBLE_EQ(report.SectionLeft(), 1.0);
}

// Moving any section edge past the cursor pulls the cursor onto that edge. ResetSection puts the
// edges back to the page (0 and 8.5) but leaves the cursor where it was.
TEST(MarginTest, SectionEdgesPushTheCursorInside) {
  TRecordingReport report;
  report.SetXPos(0.5);
  report.SetSectionLeft(1);
  EXPECT_DOUBLE_EQ(report.XPos(), 1);
  report.SetXPos(7);
  report.SetSectionRight(6);
  EXPECT_DOUBLE_EQ(report.XPos(), 6);
  report.SetYPos(0.2);
  report.SetSectionTop(1);
  EXPECT_DOUBLE_EQ(report.YPos(), 1);
  report.SetYPos(10);
  report.SetSectionBottom(9);
  EXPECT_DOUBLE_EQ(report.YPos(), 9);
  report.ResetSection();
  EXPECT_DOUBLE_EQ(report.SectionLeft(), 0);
  EXPECT_DOUBLE_EQ(report.SectionRight(), 8.5);
  EXPECT_DOUBLE_EQ(report.YPos(), 9);  // the cursor is left alone
}

TEST(LineTest, LinePositionsFollowTheMetrics) {
  TRecordingReport report;
  InJob(report, [&] {
    // The line takes the descent measured for the current font (Arial 10 points).
    report.UpdateLineMetrics();
    const double descent = report.FontRecord().Descent;
    const double ascent = report.FontRecord().Ascent;
    EXPECT_GT(descent, 0);
    EXPECT_NE(descent, 10.0 / 144.0);
    report.SetLineTop(1.0);
    EXPECT_NEAR(report.FontBaseline(), 1.0 + 1.0 / 6.0 - descent, Tolerance);
    EXPECT_NEAR(report.LineTop(), 1.0, Tolerance);
    EXPECT_NEAR(report.LineBottom(), 1.0 + 1.0 / 6.0, Tolerance);
    EXPECT_NEAR(report.FontTop(), report.FontBaseline() - ascent, Tolerance);
    report.SetLineMiddle(2.0);
    EXPECT_NEAR(report.FontBaseline(), 2.0 + 1.0 / 12.0 - descent, Tolerance);
    report.SetLineBottom(3.0);
    EXPECT_NEAR(report.LineBottom(), 3.0, Tolerance);
    report.SetLineNum(3);
    EXPECT_NEAR(report.LineBottom(), 0.5, Tolerance);
    report.GotoFooter();
    EXPECT_NEAR(report.LineBottom(), 11.0, Tolerance);
  });
}

// 4 lines per inch gives 0.25 inch, and zero or negative values are ignored. lhmFont uses 1.2 ×
// the 10/72 font height. SetLineHeight switches to lhmUser, after which a new lines-per-inch
// leaves the height alone. Heights of zero or below are ignored.
TEST(LineTest, LineHeightMethods) {
  TRecordingReport report;
  InJob(report, [&] {
    report.SetLinesPerInch(4);
    EXPECT_NEAR(report.LineHeight(), 0.25, Tolerance);
    report.SetLinesPerInch(0);  // ignored
    report.SetLinesPerInch(-2);
    EXPECT_EQ(report.LinesPerInch(), 4);
    report.SetLineHeightMethod(lhmFont);
    report.UpdateLineMetrics();
    EXPECT_NEAR(report.LineHeight(), 1.2 * 10 / 72, Tolerance);
    report.SetLineHeight(0.3);
    EXPECT_EQ(report.LineHeightMethod(), lhmUser);
    report.SetLinesPerInch(8);  // the user height stays
    EXPECT_NEAR(report.LineHeight(), 0.3, Tolerance);
    report.SetLineHeight(0);
    report.SetLineHeight(-1);
    EXPECT_NEAR(report.LineHeight(), 0.3, Tolerance);
  });
}

TEST(LineTest, AdjustLineKeepsTheLineTop) {
  TRecordingReport report;
  InJob(report, [&] {
    report.SetLinesPerInch(4);
    report.SetLineTop(2.0);
    // 2 + 1/4 at 4 lines per inch.
    EXPECT_NEAR(report.LineBottom(), 2.25, Tolerance);
    // The new method takes effect with the next metrics update: AdjustLine re-seats the
    // baseline under the same line top.
    report.SetLineHeightMethod(lhmFont);
    report.AdjustLine();
    EXPECT_NEAR(report.LineTop(), 2.0, Tolerance);
    EXPECT_NEAR(report.LineBottom(), 2.0 + 1.2 * 10 / 72, Tolerance);
  });
}

// The section is 8.5 - 0.5 - 0.5 = 7.5. Each column gets (7.5 + 0.25) / 3 less one gap, and column
// 2 starts one share to the right. SetColumns raises OnNewColumn once. Zero columns count as one
// full-width column. ClearColumns returns to one column and puts X back on the section left.
TEST(ColumnTest, ColumnWidthsAndPositions) {
  TRecordingReport report;
  report.SetMarginLeft(0.5);
  report.SetMarginRight(0.5);
  int newColumns = 0;
  report.OnNewColumn = [&](TObject*) { ++newColumns; };
  InJob(report, [&] {
    report.SetColumns(3, 0.25);
    EXPECT_EQ(newColumns, 1);
    EXPECT_NEAR(report.ColumnWidth(), 7.75 / 3 - 0.25, Tolerance);
    report.SetColumnNum(2);
    EXPECT_NEAR(report.ColumnLeftInch(), 0.5 + 7.75 / 3, Tolerance);
    EXPECT_NEAR(report.XPos(), 0.5 + 7.75 / 3, Tolerance);
    report.SetColumns(0, 0);  // taken as one column
    EXPECT_EQ(report.Columns(), 1);
    EXPECT_NEAR(report.ColumnWidth(), 7.5, Tolerance);
    report.SetColumns(2, 1);
    report.ClearColumns();
    EXPECT_EQ(report.Columns(), 1);
    EXPECT_NEAR(report.ColumnWidth(), 7.5, Tolerance);
    EXPECT_NEAR(report.XPos(), 0.5, Tolerance);
  });
}

TEST(ColumnTest, LinesLeftCountsTheCurrentLine) {
  TRecordingReport report;
  report.SetMarginTop(0.5);
  report.SetMarginBottom(0.5);  // a 10-inch section
  InJob(report, [&] {
    report.SetLinesPerInch(4);
    report.Home();
    EXPECT_EQ(report.LinesLeft(), 40);
    EXPECT_EQ(report.PageLinesLeft(), 40);
    report.SetColumns(2, 0);
    report.Home();
    EXPECT_EQ(report.PageLinesLeft(), 80);
    report.SetLineNum(40);
    EXPECT_EQ(report.LinesLeft(), 1);
    report.SetLineNum(41);
    EXPECT_EQ(report.LinesLeft(), 0);
    EXPECT_EQ(report.PageLinesLeft(), 40);
    report.SetColumnNum(2);
    EXPECT_EQ(report.PageLinesLeft(), 0);
  });
}

TEST(ColumnTest, NewLineMovesIntoTheNextColumnAndPastTheSection) {
  TRecordingReport report;
  report.SetMarginTop(0.5);
  report.SetMarginBottom(0.5);
  std::vector<std::string> events;
  InJob(report, [&] {
    report.SetLinesPerInch(4);
    report.SetColumns(2, 0.5);
    report.OnNewColumn = [&](TObject*) { events.push_back("column"); };
    report.OnEndOfSection = [&](TObject*) { events.push_back("end"); };
    report.SetLineNum(38);
    report.NewLine();  // line 39 of column 1: still room
    EXPECT_EQ(report.LineNum(), 39);
    EXPECT_EQ(report.ColumnNum(), 1);
    EXPECT_TRUE(events.empty());
    report.SetLineNum(40);
    report.NewLine();  // the last line: on to line 1 of column 2
    EXPECT_EQ(report.ColumnNum(), 2);
    EXPECT_EQ(report.LineNum(), 1);
    EXPECT_NEAR(report.XPos(), (8.5 + 0.5) / 2, Tolerance);
    EXPECT_EQ(events, (std::vector<std::string>{"column"}));
    events.clear();
    report.SetLineNum(40);
    report.SetXPos(6);
    report.NewLine();  // last line of the last column: below the section
    EXPECT_EQ(report.ColumnNum(), 2);
    EXPECT_EQ(report.LineNum(), 41);
    EXPECT_NEAR(report.XPos(), (8.5 + 0.5) / 2, Tolerance);
    EXPECT_GT(report.LineBottom(), report.SectionBottom());
    EXPECT_EQ(events, (std::vector<std::string>{"end"}));
  });
}

// PushPos/PopPos use a stack, and PopPos fails when it is empty. SavePos/RestorePos use numbered
// slots that take 1 and 10 but refuse 0 and 11. A slot never saved restores 0,0.
TEST(CursorTest, PositionStackAndSlots) {
  TRecordingReport report;
  EXPECT_FALSE(report.PopPos());
  report.SetXPos(1);
  report.SetYPos(2);
  EXPECT_TRUE(report.PushPos());
  report.SetXPos(3);
  report.SetYPos(4);
  EXPECT_TRUE(report.SavePos(10));
  EXPECT_FALSE(report.SavePos(11));
  EXPECT_FALSE(report.SavePos(0));
  EXPECT_TRUE(report.PopPos());
  EXPECT_DOUBLE_EQ(report.XPos(), 1);
  EXPECT_DOUBLE_EQ(report.YPos(), 2);
  EXPECT_FALSE(report.PopPos());
  EXPECT_TRUE(report.RestorePos(10));
  EXPECT_DOUBLE_EQ(report.XPos(), 3);
  EXPECT_DOUBLE_EQ(report.YPos(), 4);
  EXPECT_FALSE(report.RestorePos(11));
  EXPECT_TRUE(report.RestorePos(1));  // never saved: 0,0
  EXPECT_DOUBLE_EQ(report.XPos(), 0);
  EXPECT_DOUBLE_EQ(report.YPos(), 0);
}

// The advance is divided by the horizontal scale, so at ScaleX 50 an advance of 1 moves X by 2.
TEST(CursorTest, AdvanceCursorFollowsTheRotationAndScale) {
  TRecordingReport report;
  report.SetXPos(1);
  report.AdvanceCursor(2);
  EXPECT_NEAR(report.XPos(), 3, Tolerance);
  report.SetScaleX(50);
  report.AdvanceCursor(1);
  EXPECT_NEAR(report.XPos(), 5, Tolerance);
}

TEST(PageTest, EveryPageResetsOriginSectionAndCursor) {
  TRecordingReport report;
  report.SetMarginLeft(1);
  report.SetMarginTop(1);
  InJob(report, [&] {
    report.SetOriginX(2);
    report.SetSectionLeft(3);
    report.SetXPos(5);
    report.NewPage();
    EXPECT_DOUBLE_EQ(report.OriginX(), 0);
    EXPECT_DOUBLE_EQ(report.SectionLeft(), 1);
    EXPECT_DOUBLE_EQ(report.XPos(), 1);
    EXPECT_EQ(report.LineNum(), 1);
    EXPECT_NEAR(report.LineBottom(), 1 + 1.0 / 6.0, Tolerance);
  });
}

TEST(AssignTest, CopiesTheSettingsButNotEverything) {
  TRecordingReport source;
  source.SetUnits(unMM);
  source.SetMarginLeft(20);
  source.SetMarginRight(10);
  source.SetFirstPage(3);
  source.SetLastPage(7);
  source.SetPageSelection("odd");
  source.SetTitle("Copied");
  source.SetScaleX(90);
  source.SetLinesPerInch(8);
  source.SetTabShade(30);
  source.SetStatusFormat("Page %p");
  source.StatusText()->Add("line 0");
  source.MacroStrings()->Add("macro 0");
  int printed = 0;
  source.OnPrint = [&](TObject*) { ++printed; };
  source.OnEndOfSection = [](TObject*) {};

  TRecordingReport target;
  target.Assign(&source);
  EXPECT_EQ(target.Units(), unMM);
  EXPECT_DOUBLE_EQ(target.MarginLeft(), 20);
  EXPECT_NEAR(target.SectionLeft(), 20, 1e-9);
  EXPECT_NEAR(target.SectionRight(), 8.5 * 25.4 - 10, 1e-9);
  EXPECT_EQ(target.FirstPage(), 3);
  EXPECT_EQ(target.LastPage(), 7);
  EXPECT_EQ(target.PageSelection(), "odd");
  EXPECT_EQ(target.Title(), "Copied");
  EXPECT_EQ(target.ScaleX(), 90);
  EXPECT_EQ(target.LinesPerInch(), 8);
  EXPECT_EQ(target.TabShade(), 30);
  EXPECT_EQ(target.StatusFormat(), "Page %p");
  ASSERT_EQ(target.StatusText()->Count(), 1);
  EXPECT_EQ(target.MacroValue(16), "macro 0");
  EXPECT_FALSE(target.OnEndOfSection);
  target.Execute();
  EXPECT_EQ(printed, 1);
}

}  // namespace
