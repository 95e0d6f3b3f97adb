// Text placed on a raster canvas by the canvas engines' rules: the vertical reference from
// the cursor and the font (baseline, top, bottom, superscript, subscript), the horizontal
// alignment, the text background, block text, turned text and text with codes.
//
// The expected pictures are drawn straight on a second bitmap with the platform's text output
// at the reference points the rules give, so a test fails when the engine or the text helper
// puts text anywhere else.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/BitmapReport.h"
#include "platform/FontMetrics.h"

using namespace pagepress;

namespace {

// Matches TBitmapReport's default resolution, so inches convert to pixels by multiplying by 100;
// for example, a cursor at 2 in is device row 200.
constexpr int Dpi = 100;

// Body runs inside OnPrint during Execute, so every report call happens inside a started job and
// page. Capturing Body by reference is valid because Execute returns before RunJob does.
void RunJob(TBitmapReport& report, const std::function<void()>& Body) {
  report.OnPrint = [&Body](TObject*) { Body(); };
  report.Execute();
}

// Pixels that are not Background, as a rectangle with inclusive edges; Empty when none.
struct TInk {
  bool Empty = true;
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// Scans Area with its right and bottom edges excluded. The first inked pixel seeds the box, and
// each later one only widens it.
TInk InkBox(const TBitmap& Bitmap, const TRect& Area, TColor Background = clWhite) {
  TInk ink;
  for (int y = Area.Top; y < Area.Bottom; ++y) {
    for (int x = Area.Left; x < Area.Right; ++x) {
      if (Bitmap.Pixel(x, y) == Background) continue;
      if (ink.Empty) {
        ink = TInk{false, x, y, x, y};
      } else {
        ink.Left = std::min(ink.Left, x);
        ink.Right = std::max(ink.Right, x);
        ink.Top = std::min(ink.Top, y);
        ink.Bottom = std::max(ink.Bottom, y);
      }
    }
  }
  return ink;
}

TInk InkBox(const TBitmap& Bitmap) {
  return InkBox(Bitmap, TRect{0, 0, Bitmap.Width(), Bitmap.Height()});
}

int CountPixels(const TBitmap& Bitmap, TColor Color) {
  int count = 0;
  for (int y = 0; y < Bitmap.Height(); ++y) {
    for (int x = 0; x < Bitmap.Width(); ++x) count += Bitmap.Pixel(x, y) == Color ? 1 : 0;
  }
  return count;
}

// Compares pixel by pixel over A's size, so B must be at least as large as A.
int Differences(const TBitmap& A, const TBitmap& B) {
  int count = 0;
  for (int y = 0; y < A.Height(); ++y) {
    for (int x = 0; x < A.Width(); ++x) count += A.Pixel(x, y) != B.Pixel(x, y) ? 1 : 0;
  }
  return count;
}

// A white page like the report's, on which the expected text is drawn directly.
class TExpected {
public:
  // Uses the same page size (850 by 1100 pixels at 100 per inch) and pixels per inch as
  // TBitmapDevice, so Differences lines up pixel for pixel.
  TExpected() : FBitmap(static_cast<int>(8.5 * Dpi), 11 * Dpi) { FBitmap.Canvas()->SetPixelsPerInch(Dpi); }
  TBitmap& Bitmap() { return FBitmap; }
  // Draws with a transparent background so that texts drawn near each other do not overwrite one
  // another. Align chooses which point of the text lands on (X, Y).
  void Text(const TLogFont& Font, const std::string& Text, int X, int Y, unsigned Align,
            TColor Color = clBlack) {
    TCanvas* canvas = FBitmap.Canvas();
    canvas->SelectFont(CreateFontIndirect(Font));
    canvas->SetTextColor(Color);
    canvas->SetBkMode(TRANSPARENT);
    canvas->SetTextAlign(Align);
    canvas->ExtTextOut(X, Y, 0, nullptr, Text);
  }

private:
  TBitmap FBitmap;
};

// Selecting the current font shows the log font the engine actually uses on the device.
// Deselecting it afterwards leaves the canvas as the engine expects.
TLogFont DeviceLogFont(TBaseReport& report) {
  report.SelectCurrentFont();
  const TLogFont font = report.FontRecord().Handle->LogFont();
  report.DeselectCurrentFont();
  return font;
}

// ===== Vertical placement =====

struct TVerticalCase {
  const char* Name;
  std::function<void(TBaseReport&)> Setup;
  // The reference Y and the alignment the rules give, from the engine's line metrics.
  std::function<int(TBaseReport&)> ReferenceY;
  unsigned Align;
};

class VerticalPlacementTest : public testing::TestWithParam<TVerticalCase> {};

TEST_P(VerticalPlacementTest, TextLandsOnItsReference) {
  const TVerticalCase& c = GetParam();
  TBitmapReport report;
  TExpected expected;
  RunJob(report, [&] {
    report.SetFont("Arial", 24);
    c.Setup(report);
    // With a half-inch line, the line top and the font top are different, so the superscript
    // case's midpoint is a real test.
    report.SetLineHeight(0.5);
    report.SetYPos(2);
    report.PrintLeft("Hxg", 1);
    // ReferenceY is evaluated after PrintLeft, inside the job, so it sees the same font and line
    // state the text was printed with.
    expected.Text(DeviceLogFont(report), "Hxg", report.XInchToDevice(1), c.ReferenceY(report), c.Align);
  });
  // Without this check, two blank pages would also give zero differences.
  EXPECT_FALSE(InkBox(report.Bitmap()).Empty);
  EXPECT_EQ(Differences(report.Bitmap(), expected.Bitmap()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, VerticalPlacementTest,
    testing::Values(
        TVerticalCase{"Baseline", [](TBaseReport&) {},
                      [](TBaseReport& r) { return r.YUnitsToDevice(r.YPos()) + 1; }, TA_LEFT | TA_BASELINE},
        TVerticalCase{
            "Top", [](TBaseReport& r) { r.SetFontAlign(1); },
            [](TBaseReport& r) { return r.YInchToDevice(r.FontTop() - r.FontRecord().InternalLeading); },
            TA_LEFT | TA_TOP},
        TVerticalCase{"Bottom", [](TBaseReport& r) { r.SetFontAlign(2); },
                      [](TBaseReport& r) { return r.YUnitsToDevice(r.FontBottom()) + 1; },
                      TA_LEFT | TA_BOTTOM},
        TVerticalCase{"Superscript", [](TBaseReport& r) { r.SetSuperscript(true); },
                      [](TBaseReport& r) { return r.YUnitsToDevice((r.LineTop() + r.FontTop()) / 2); },
                      TA_LEFT | TA_TOP},
        TVerticalCase{"Subscript", [](TBaseReport& r) { r.SetSubscript(true); },
                      [](TBaseReport& r) { return r.YUnitsToDevice(r.FontBottom()) + 1; },
                      TA_LEFT | TA_BOTTOM},
        // Superscript wins over the alignment.
        TVerticalCase{"SuperscriptAlignedBottom",
                      [](TBaseReport& r) {
                        // The bottom alignment is set first, and the superscript must still win
                        // over it.
                        r.SetFontAlign(2);
                        r.SetSuperscript(true);
                      },
                      [](TBaseReport& r) { return r.YUnitsToDevice((r.LineTop() + r.FontTop()) / 2); },
                      TA_LEFT | TA_TOP}),
    [](const testing::TestParamInfo<TVerticalCase>& Info) { return std::string(Info.param.Name); });

TEST(CanvasTextTest, BaselineTextSitsOnTheCursorRow) {
  TBitmapReport report;
  RunJob(report, [&] {
    report.SetFont("Arial", 24);
    report.SetYPos(2);
    report.PrintLeft("H", 1);
  });
  const TInk ink = InkBox(report.Bitmap());
  ASSERT_FALSE(ink.Empty);
  // The letter's foot is on row 200, the device row of the cursor.
  EXPECT_EQ(ink.Bottom, 2 * Dpi);
  // The left ink may sit a few pixels from column 100 because of the letter's side bearing.
  EXPECT_NEAR(ink.Left, Dpi, 4);
  // A capital of 24 points is about two thirds of a third of an inch tall.
  EXPECT_NEAR(ink.Bottom - ink.Top + 1, 24.0 / 72 * Dpi * 0.716, 2);
}

TEST(CanvasTextTest, ScriptsSitAboveAndBelowTheLine) {
  // Each case builds its own report, so the three texts never share a bitmap.
  auto inkOf = [](const std::function<void(TBaseReport&)>& Setup) {
    TBitmapReport report;
    RunJob(report, [&] {
      // The line is set up for the main font; the script comes within the line.
      report.SetFont("Arial", 24);
      report.SetLineHeight(0.5);
      report.SetYPos(2);
      Setup(report);
      report.PrintLeft("x", 1);
    });
    return InkBox(report.Bitmap());
  };
  const TInk normal = inkOf([](TBaseReport&) {});
  const TInk super = inkOf([](TBaseReport& r) { r.SetSuperscript(true); });
  const TInk sub = inkOf([](TBaseReport& r) { r.SetSubscript(true); });
  // Smaller, above the baseline for superscript and reaching below it for subscript.
  EXPECT_LT(super.Bottom - super.Top, normal.Bottom - normal.Top);
  // The superscript's foot must be at least 4 pixels above the normal baseline.
  EXPECT_LT(super.Bottom, normal.Bottom - 3);
  EXPECT_GT(sub.Bottom, normal.Bottom);
}

// ===== Horizontal placement and the cursor =====

TEST(CanvasTextTest, CentreAndRightLeaveTheCursorWhereTheRulesSay) {
  TBitmapReport report;
  TExpected expected;
  RunJob(report, [&] {
    report.SetFont("Arial", 12);
    report.SetYPos(1);
    // Measured before printing, so the expected cursor positions do not depend on the print calls.
    const double width = report.TextWidth("Total");
    report.PrintCenter("Total", 4.25);
    // Centred text leaves the cursor at its right edge, X plus half the width.
    EXPECT_NEAR(report.XPos(), 4.25 + width / 2, 1e-9);
    report.SetYPos(2);
    report.PrintRight("Total", 6);
    EXPECT_NEAR(report.XPos(), 6, 1e-9);
    report.SetYPos(3);
    report.PrintLeft("Total", 1);
    EXPECT_NEAR(report.XPos(), 1 + width, 1e-9);
    report.PrintLeft("", 2);
    EXPECT_NEAR(report.XPos(), 2 + 1.0 / Dpi, 1e-9);  // empty text is one pixel wide
    const TLogFont font = DeviceLogFont(report);
    // The centre at 4.25 in is column 425. The cursor at 1 in gives baseline row 101 by the +1
    // rule.
    expected.Text(font, "Total", 425, 101, TA_CENTER | TA_BASELINE);
    expected.Text(font, "Total", 600, 201, TA_RIGHT | TA_BASELINE);
    expected.Text(font, "Total", 100, 301, TA_LEFT | TA_BASELINE);
  });
  EXPECT_EQ(Differences(report.Bitmap(), expected.Bitmap()), 0);
}

TEST(CanvasTextTest, TurnedTextMovesTheCursorAlongItsDirection) {
  TBitmapReport report;
  RunJob(report, [&] {
    report.SetFont("Arial", 20);
    report.SetFontRotation(90);
    report.SetYPos(5);
    const double width = report.TextWidth("UPWARD");
    report.PrintLeft("UPWARD", 2);
    EXPECT_NEAR(report.XPos(), 2, 1e-9);
    // Text turned 90 degrees runs upward, so the cursor's Y falls by the text width while X stays
    // the same.
    EXPECT_NEAR(report.YPos(), 5 - width, 1e-9);
  });
  const TInk ink = InkBox(report.Bitmap());
  ASSERT_FALSE(ink.Empty);
  // Ink more than three times as tall as it is wide shows the text really runs vertically.
  EXPECT_GT(ink.Bottom - ink.Top, 3 * (ink.Right - ink.Left));
  // It rises from the cursor, the letters' feet on the cursor column.
  EXPECT_LE(ink.Bottom, 5 * Dpi + 1);
  EXPECT_GE(ink.Bottom, 5 * Dpi - 3);
  EXPECT_NEAR(ink.Right, 2 * Dpi, 1);
}

// ===== Background =====

TEST(CanvasTextTest, OpaqueTextFillsItsCell) {
  TBitmapReport report;
  int cellLeft = 0;
  int cellTop = 0;
  TSize extent;
  int cellHeight = 0;
  RunJob(report, [&] {
    report.SetFont("Arial", 20);
    report.SetYPos(2);
    // Transparent first: no background at all.
    report.SetBKColor(clYellow);
    report.PrintLeft("Hi", 1);
    EXPECT_EQ(CountPixels(report.Bitmap(), clYellow), 0);
    report.SetTextBKMode(bkOpaque);
    report.SetYPos(4);
    // Opaque printing must give the canvas back with the background mode it had before.
    const int modeBefore = report.Canvas()->BkMode();
    report.PrintLeft("Hi", 1);
    EXPECT_EQ(report.Canvas()->BkMode(), modeBefore);
    report.TextExtent("Hi", extent);
    report.SelectCurrentFont();
    const TTextMetric metrics = report.Canvas()->GetTextMetrics();
    report.DeselectCurrentFont();
    cellLeft = report.XInchToDevice(1);
    // The cell starts at the ascent above the baseline row; at 4 in that row is 401.
    cellTop = report.YInchToDevice(4) + 1 - metrics.tmAscent;
    cellHeight = metrics.tmHeight;
  });
  TInk cell;
  for (int y = 0; y < report.Bitmap().Height(); ++y) {
    for (int x = 0; x < report.Bitmap().Width(); ++x) {
      if (report.Bitmap().Pixel(x, y) != clYellow) continue;
      cell = cell.Empty ? TInk{false, x, y, x, y}
                        : TInk{false, std::min(cell.Left, x), std::min(cell.Top, y), std::max(cell.Right, x),
                               std::max(cell.Bottom, y)};
    }
  }
  ASSERT_FALSE(cell.Empty);
  EXPECT_EQ(cell.Left, cellLeft);
  // The yellow cell is exactly as wide as the text extent and as tall as tmHeight.
  EXPECT_EQ(cell.Right, cellLeft + extent.cx - 1);
  EXPECT_EQ(cell.Top, cellTop);
  EXPECT_EQ(cell.Bottom, cellTop + cellHeight - 1);
}

// ===== Block text =====

TEST(CanvasTextTest, BlockTextWithoutSpacesSpreadsOverTwoGaps) {
  TBitmapReport report;
  TExpected expected;
  RunJob(report, [&] {
    report.SetFont("Arial", 20);
    report.SetYPos(2);
    report.PrintBlock("ABC", 1, 3);
    // Block text leaves the cursor at X plus Width, here 1 + 3 = 4 in.
    EXPECT_NEAR(report.XPos(), 4, 1e-9);
    // The rule by hand: spaces between the letters, the extra width shared by two gaps.
    TSize spaced;
    TSize a;
    TSize space;
    TSize b;
    report.TextExtent("A B C", spaced);
    report.TextExtent("A", a);
    report.TextExtent(" ", space);
    report.TextExtent("B", b);
    // The 300-pixel width minus the width of "A B C", split over the two gaps.
    const double extra = (3.0 * Dpi - spaced.cx) / 2;
    // A sizeable extra width means a spread text cannot pass for text with its natural spacing.
    EXPECT_GT(extra, 50);
    const TLogFont font = DeviceLogFont(report);
    expected.Text(font, "A", 100, 201, TA_LEFT | TA_BASELINE);
    // B ends at the end of its slot: the widths of A, one space, the extra and B, counted from
    // column 100.
    expected.Text(font, "B", static_cast<int>(std::lround(a.cx + space.cx + extra + b.cx)) + 100, 201,
                  TA_RIGHT | TA_BASELINE);
    // C ends right at X plus Width, 400 pixels.
    expected.Text(font, "C", 400, 201, TA_RIGHT | TA_BASELINE);
  });
  // Letter by letter, the same columns within a pixel.
  const TRect band{0, 0, report.Bitmap().Width(), report.Bitmap().Height()};
  const TInk all = InkBox(report.Bitmap(), band);
  const TInk want = InkBox(expected.Bitmap(), band);
  EXPECT_NEAR(all.Left, want.Left, 1);
  EXPECT_NEAR(all.Right, want.Right, 1);
  EXPECT_LE(Differences(report.Bitmap(), expected.Bitmap()), 0);
}

TEST(CanvasTextTest, BlockTextEndsAtTheGivenWidth) {
  for (const double width : {2.5, 3.17, 4.0}) {
    TBitmapReport report;
    TExpected expected;
    RunJob(report, [&] {
      report.SetFont("Times New Roman", 14);
      report.SetYPos(2);
      // Has repeated, leading and trailing spaces. Only the first word's start and the last word's
      // end are checked, against X and X plus width.
      report.PrintBlock("Justified text spreads   evenly ", 1, width);
      const TLogFont font = DeviceLogFont(report);
      expected.Text(font, "Justified", 100, 201, TA_LEFT | TA_BASELINE);
      expected.Text(font, "evenly", report.XInchToDevice(1 + width), 201, TA_RIGHT | TA_BASELINE);
    });
    const TInk got = InkBox(report.Bitmap());
    // The last word is looked for from 60 pixels left of the block's right edge to the page edge;
    // the first word in columns 0 to 150.
    const TInk last = InkBox(expected.Bitmap(), TRect{report.XInchToDevice(1 + width) - 60, 0, 850, 1100});
    const TInk first = InkBox(expected.Bitmap(), TRect{0, 0, 150, 1100});
    ASSERT_FALSE(got.Empty || last.Empty || first.Empty);
    EXPECT_NEAR(got.Right, last.Right, 1) << width;
    EXPECT_EQ(got.Left, first.Left) << width;
  }
}

TEST(CanvasTextTest, OpaqueBlockTextFillsItsGaps) {
  TBitmapReport report;
  int top = 0;
  int height = 0;
  RunJob(report, [&] {
    report.SetFont("Arial", 16);
    report.SetYPos(2);
    report.SetTextBKMode(bkOpaque);
    report.SetBKColor(clAqua);
    report.PrintBlock("a b c", 1, 5);
    report.SelectCurrentFont();
    const TTextMetric metrics = report.Canvas()->GetTextMetrics();
    report.DeselectCurrentFont();
    // The baseline at 2 in is row 201, so the opaque band starts an ascent above it.
    top = 201 - metrics.tmAscent;
    height = metrics.tmHeight;
  });
  // Every pixel of the band from X to X + Width is background or ink: no white hole.
  int white = 0;
  // Columns 100 to 600 are X = 1 in through X + Width = 6 in.
  for (int y = top; y < top + height; ++y) {
    for (int x = 100; x < 600; ++x) white += report.Bitmap().Pixel(x, y) == clWhite ? 1 : 0;
  }
  EXPECT_EQ(white, 0);
  // Just outside the block, on both sides, the page stays white, so the fill does not run past the
  // block.
  EXPECT_EQ(report.Bitmap().Pixel(99, top + height / 2), clWhite);
  EXPECT_EQ(report.Bitmap().Pixel(601, top + height / 2), clWhite);
}

// ===== Colour =====

// A printer canvas that shows two colours.
class TTwoColourCanvas : public TRasterCanvas {
public:
  using TRasterCanvas::TRasterCanvas;
  // Reporting two colours makes the engine treat this canvas as a two-colour printer.
  int NumColors() const override { return 2; }
};

TEST(CanvasTextTest, ATwoColourPrinterPrintsColouredTextBlack) {
  // Kind 0 answers as a printer and kind 1 as a preview; only the printer turns coloured text
  // black.
  for (const int kind : {0, 1}) {
    TBitmapReport report;
    report.Kind = kind;
    // The canvas draws on the report bitmap's own image, so what it draws shows up in
    // report.Bitmap().
    TTwoColourCanvas canvas(report.Bitmap().Image());
    canvas.SetPixelsPerInch(Dpi);
    report.Page().UseCanvas(&canvas);
    RunJob(report, [&] {
      report.SetFont("Arial", 30);
      report.SetFontColor(clRed);
      report.SetYPos(2);
      report.PrintLeft("Red", 1);
      report.SetFontColor(clWhite);
      report.SetTextBKMode(bkOpaque);
      report.SetBKColor(clBlue);
      report.SetYPos(4);
      report.PrintLeft("White", 1);
    });
    const int red = CountPixels(report.Bitmap(), clRed);
    const int black = CountPixels(report.Bitmap(), clBlack);
    if (kind == 0) {
      EXPECT_EQ(red, 0);
      EXPECT_GT(black, 0);
    } else {
      EXPECT_GT(red, 0);  // the preview shows colours
      EXPECT_EQ(black, 0);
    }
    // White text stays white, inside its blue cell.
    int whiteInsideBlue = 0;
    // Starting at row 300 leaves out the first line, so the box found is the blue cell of the
    // second line.
    const TInk blue = InkBox(report.Bitmap(), TRect{0, 300, 850, 1100});
    ASSERT_FALSE(blue.Empty);
    for (int y = blue.Top; y <= blue.Bottom; ++y) {
      for (int x = blue.Left; x <= blue.Right; ++x)
        whiteInsideBlue += report.Bitmap().Pixel(x, y) == clWhite ? 1 : 0;
    }
    EXPECT_GT(whiteInsideBlue, 0) << kind;
    EXPECT_GT(CountPixels(report.Bitmap(), clBlue), 0);
  }
}

// ===== Codes =====

TEST(CanvasTextTest, CodedTextPrintsRunByRun) {
  TBitmapReport report;
  TExpected expected;
  RunJob(report, [&] {
    report.SetFont("Arial", 20);
    report.SetYPos(2);
    // PushFont and PopFont let the test measure the bold width and then go back to the plain font
    // before printing.
    report.PushFont();
    report.SetBold(true);
    const TLogFont bold = DeviceLogFont(report);
    const double boldWidth = report.TextWidth("Bold");
    report.PopFont();
    const TLogFont plain = DeviceLogFont(report);
    const double plainWidth = report.TextWidth(" plain");
    report.PrintLeft(
        "\x01"
        "B1\x04"
        "Bold\x01"
        "B0\x04"
        " plain",
        1);
    // The cursor moves by the bold run's width plus the plain run's width.
    EXPECT_NEAR(report.XPos(), 1 + boldWidth + plainWidth, 1e-9);
    // The codes after "Bold" switch bold off again, so the font is plain once the text is printed.
    EXPECT_FALSE(report.FontRecord().Bold);
    expected.Text(bold, "Bold", 100, 201, TA_LEFT | TA_BASELINE);
    expected.Text(plain, " plain", 100 + static_cast<int>(std::lround(boldWidth * Dpi)), 201,
                  TA_LEFT | TA_BASELINE);
    // Right-aligned coded text ends at X.
    report.SetYPos(4);
    report.PrintRight(
        "\x01"
        "B1\x04"
        "Bold\x01"
        "B0\x04"
        " plain",
        6);
    EXPECT_NEAR(report.XPos(), 6, 1e-9);
    // Right-aligned coded text starts at 600 pixels minus the rounded total width of both runs.
    const int start = 600 - static_cast<int>(std::lround((boldWidth + plainWidth) * Dpi));
    expected.Text(bold, "Bold", start, 401, TA_LEFT | TA_BASELINE);
    expected.Text(plain, " plain", start + static_cast<int>(std::lround(boldWidth * Dpi)), 401,
                  TA_LEFT | TA_BASELINE);
  });
  EXPECT_EQ(Differences(report.Bitmap(), expected.Bitmap()), 0);
}

TEST(CanvasTextTest, IgnoredCodesPrintLiterally) {
  TBitmapReport report;
  RunJob(report, [&] {
    report.SetIgnoreFormatCodes(true);
    report.SetYPos(2);
    report.PrintLeft(
        "\x01"
        "B1\x04"
        "x",
        1);
    // With the codes ignored, none of them change the font, so bold stays off.
    EXPECT_FALSE(report.FontRecord().Bold);
  });
}

TEST(CanvasTextTest, SuppressedPagesDrawNothing) {
  TBitmapReport report;
  // The job's page comes before the first page to print, so it is suppressed and nothing may reach
  // the bitmap, block text included.
  report.SetFirstPage(2);
  RunJob(report, [&] {
    report.SetYPos(2);
    report.PrintLeft("Hidden", 1);
    report.PrintBlock("Hidden too", 1, 3);
  });
  EXPECT_TRUE(InkBox(report.Bitmap()).Empty);
}

}  // namespace
