// The form reuses fonts and tab layouts through the engine's slots:
//   fonts: 1 white italic headings, 2 the body, 3 small white italic headings, 5 the
//          letterhead's second line and the check box labels, 6 the box labels;
//   tabs:  1, 2 table headings; 3, 4 material rows and description; 5, 6 other charges;
//          7, 8 labour; 9, 10 totals.
#include "reports/Invoice.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "data/Field.h"
#include "data/Table.h"
#include "engine/VXBase.h"
#include "tables/VXMemoBuf.h"

namespace pagepress {

namespace {

constexpr double CellMargin = 2;  // hundredths of an inch
constexpr int Black = 100;        // shade of a black cell
// The right-hand boxes run from 4.6 to 7.6 in, 3 in wide. Every tab set anchored at BoxLeft adds
// up to 3 in, e.g. 2.2 + 0.5 + 0.3 for the totals.
constexpr double BoxLeft = 4.6;
constexpr double BoxRight = 7.6;

// Shade and Margin default to 0 and CellMargin, so most cells name only width, justification and
// lines.
struct TCell {
  double Width;
  TPrintJustify Justify;
  TBoxLines Lines;
  int Shade = 0;
  double Margin = CellMargin;
};

// Defines the cells from X on, side by side, and keeps them in tab slot Slot (0: none).
void DefineTabs(TBaseReport& Report, int Slot, double X, std::initializer_list<TCell> Cells) {
  // The report's tabs are cleared first, so afterwards they are exactly these cells; only the
  // first cell receives X as its position.
  Report.ClearTabs();
  bool first = true;
  for (const TCell& cell : Cells) {
    Report.SetTab(first ? X : -32768, cell.Justify, cell.Width, cell.Margin, cell.Lines,
                  static_cast<uint8_t>(cell.Shade));
    first = false;
  }
  // Slot 0 defines the tabs for immediate use without keeping them.
  if (Slot > 0) Report.SaveTabs(Slot);
}

void Line(TBaseReport& Report, double X1, double Y1, double X2, double Y2) {
  Report.MoveTo(X1, Y1);
  Report.LineTo(X2, Y2);
}

void HorizontalRules(TBaseReport& Report, std::initializer_list<double> Ys) {
  // Each rule spans the box column, from BoxLeft to BoxRight.
  for (double y : Ys) Line(Report, BoxLeft, y, BoxRight, y);
}

void PrintHeading(TBaseReport& Report) {
  Report.SetFont("Arial Black", 14);
  Report.SetItalic(true);
  Report.Home();
  Report.Print("ABC Company");
  // Right-aligned at 7.6 in, the same right edge as BoxRight.
  Report.PrintRight("JOB INVOICE", 7.6);
  Report.NewLine();
  Report.SetFont("Arial Black", 9);
  Report.SetItalic(true);
  // The 9-point italic Arial Black is kept in slot 5 before switching to Courier for the number.
  // It is restored for the city line here and for the check box labels later.
  Report.SaveFont(5);
  Report.AdjustLine();
  Report.Print("123 Street, Suite ABC");
  Report.SetFont("Courier New", 10);
  Report.PrintRight("No: 003735", 7.6);
  Report.NewLine();
  Report.RestoreFont(5);
  Report.AdjustLine();
  Report.PrintLn("AnyCity, U.S.A.");
}

// Three ruled lines after "TO:".
void PrintAddressBlock(TBaseReport& Report) {
  // Lines are 0.3 in apart, starting at 1.6 in. The single cell from 0.75 in is 3.5 in wide with
  // only a bottom line, so each of the three lines is ruled beneath.
  Report.SetLineHeight(0.3);
  Report.ClearTabs();
  Report.SetTab(0.75, pjLeft, 3.5, 0, blBottom, 0);
  Report.SetYPos(1.6);
  Report.PrintLn("\tTO:");
  Report.PrintLn("\t");
  Report.PrintLn("\t");
}

void PrintOrderBox(TBaseReport& Report) {
  // Three rules make two rows from 1.0 to 1.6 in, and the vertical rule at 6.1 in splits them.
  // Each label sits 0.1 in right of its left edge and 0.08 in below its rule.
  HorizontalRules(Report, {1.0, 1.3, 1.6});
  Line(Report, 6.1, 1.0, 6.1, 1.6);
  Report.SetLineHeightMethod(lhmFont);
  Report.SetFont("Arial", 5);
  // This 5-point font is kept in slot 6 for the job box labels.
  Report.SaveFont(6);
  Report.PrintXY(4.7, 1.08, "CUSTOMER ORDER NUMBER");
  Report.PrintXY(6.2, 1.08, "DATE OF ORDER");
  Report.PrintXY(4.7, 1.38, "PHONE");
  Report.PrintXY(6.2, 1.38, "FAX");
}

void PrintTermsBox(TBaseReport& Report) {
  auto point = [&Report](double X, double Y) {
    // Polyline takes device points, so the inch positions are converted first.
    return TPoint{Report.XUnitsToDevice(X), Report.YUnitsToDevice(Y)};
  };
  // Three segments draw the top, the right side and the bottom; the left side stays open.
  Report.Polyline({point(0.5, 2.4), point(4.5, 2.4), point(4.5, 2.75), point(0.5, 2.75)});
  Report.PrintXY(0.6, 2.5, "TERMS:");
}

// A white square with a black one behind it, offset down and to the right: a check box
// with a shadow.
void PrintCheckBox(TBaseReport& Report, double X, double Y) {
  constexpr double Side = 0.18;
  constexpr double Offset = 0.022;
  // The black square is drawn first and the white one over it, so only strips 0.022 in wide along
  // the black square's right and bottom edges stay visible.
  Report.SetBrush(clBlack, bsSolid, nullptr);
  Report.Rectangle(X + Offset, Y + Offset, X + Offset + Side, Y + Offset + Side);
  Report.SetBrush(clWhite, bsSolid, nullptr);
  Report.Rectangle(X, Y, X + Side, Y + Side);
}

void PrintCheckBoxes(TBaseReport& Report) {
  Report.RestoreFont(5);
  // Each label starts 0.22 in right of its box, e.g. 4.6 + 0.22 = 4.82, clear of the 0.18 in box
  // and its 0.022 in shadow.
  for (double x : {4.6, 5.75, 6.9}) PrintCheckBox(Report, x, 1.7);
  Report.PrintXY(4.82, 1.83, "DAY WORK");
  Report.PrintXY(5.97, 1.83, "CONTRACT");
  Report.PrintXY(7.12, 1.83, "EXTRA");
}

void PrintJobBox(TBaseReport& Report) {
  // Needs slot 6 to have been saved by PrintOrderBox.
  Report.RestoreFont(6);
  HorizontalRules(Report, {2.0, 2.3, 2.6, 2.9});
  Line(Report, 6.1, 2.6, 6.1, 2.9);
  Report.PrintXY(4.7, 2.08, "JOB NAME / NUMBER");
  Report.PrintXY(4.7, 2.38, "JOB LOCATION");
  Report.PrintXY(4.7, 2.68, "ORDER TAKEN BY");
  Report.PrintXY(6.2, 2.68, "STARTING DATE");
}

void PrintTableHeadings(TBaseReport& Report) {
  Report.SetFont("Arial", 8);
  Report.SetFontColor(clWhite);
  Report.SetItalic(true);
  Report.SaveFont(1);
  // Placing the line after the font is chosen measures the line for it, so the black cells
  // are as tall as their text.
  Report.SetYPos(3);
  // Heading cells from 0.5 in: 0.35 + 2.2 + 0.7 + 0.75 = 4 in, ending at 4.5 in, just left of the
  // box column at 4.6 in.
  DefineTabs(Report, 1, 0.5,
             {{0.35, pjCenter, blAll, Black},
              {2.2, pjCenter, blAll, Black},
              {0.7, pjCenter, blAll, Black},
              {0.75, pjCenter, blAll, Black}});
  for (const char* text : {"\tQTY.", "\tMATERIAL", "\tPRICE", "\tAMOUNT"}) Report.Print(text);
  DefineTabs(Report, 2, BoxLeft, {{3, pjCenter, blAll, Black}});
  Report.Print("\tDESCRIPTION OF WORK");
  // Rows below the headings are 0.235 in apart. SavePos(1) keeps the heading line so the
  // description column can return to it after the material table.
  Report.SetLineHeight(0.235);
  Report.UpdateLineMetrics();
  Report.SavePos(1);
  Report.NewLine();
}

// 24 numbered rows with a part's description each; price and amount are split into whole
// and cents cells.
void PrintMaterialRows(TBaseReport& Report, TTable& Parts) {
  Report.SetItalic(false);
  Report.SetFontColor(clBlack);
  Report.SetFont("Arial", 10);
  Report.SaveFont(2);
  // The row cells fill the same 4 in as the headings: price 0.7 is split into 0.4 + 0.3 and amount
  // 0.75 into 0.5 + 0.25, for whole and cents.
  DefineTabs(Report, 3, 0.5,
             {{0.35, pjCenter, blTopBottom},
              {2.2, pjLeft, blAll},
              {0.4, pjRight, blAll},
              {0.3, pjLeft, blAll},
              {0.5, pjRight, blAll},
              {0.25, pjLeft, blAll}});
  // Slot 4, the description column, is defined now but used only by PrintDescription; slot 3 is
  // restored for the rows.
  DefineTabs(Report, 4, BoxLeft, {{3, pjLeft, blLeft}});
  Report.RestoreTabs(3);
  Parts.Open();
  Parts.First();
  constexpr int Rows = 24;
  for (int row = 1; row <= Rows; ++row) {
    Report.Print("\t" + std::to_string(row));
    // Once the parts run out, the remaining rows print with an empty description, so a short table
    // still gives 24 rows; a longer one is cut at 24.
    Report.PrintTab(Parts.Eof() ? std::string() : Parts.FieldByName("Description")->AsString());
    // The last row ends without a new line, so SavePos(3) keeps its line for the total row that
    // follows.
    if (row < Rows) {
      Report.PrintLn("\t000\t00\t999\t99");
    } else {
      Report.Print("\t000\t00\t999\t99");
    }
    if (!Parts.Eof()) Parts.Next();
  }
  Report.SavePos(3);
  Parts.Close();
}

void PrintMaterialTotal(TBaseReport& Report) {
  // DATE COMPLETED is placed by absolute position first; then the position of the last material
  // row is restored for the total.
  Report.SetFont("Arial", 5);
  Report.PrintXY(0.6, 8.77, "DATE COMPLETED");
  Report.RestorePos(3);
  Report.RestoreFont(2);
  Report.UpdateLineMetrics();
  Report.NewLine();
  // Not saved (slot 0). The first two cells, 1.9 + 1.35 = 3.25 in, span the quantity, material and
  // price columns (0.35 + 2.2 + 0.7), and the amount keeps its 0.5 + 0.25 split.
  DefineTabs(Report, 0, 0.5,
             {{1.9, pjLeft, blTopBottom},
              {1.35, pjCenter, blAll, Black},
              {0.5, pjRight, blAll},
              {0.25, pjLeft, blAll}});
  // The first cell stays empty. The label uses the white heading font in its black cell, and the
  // body font returns for the amount.
  Report.Print("\t");
  Report.RestoreFont(1);
  Report.Print("\tTOTAL MATERIALS");
  Report.RestoreFont(2);
  Report.PrintLn("\t999\t99");
}

// A line to the right of the text just printed, as far as 4.25 in: where a name is signed.
void SignatureLine(TBaseReport& Report) {
  // The line starts 0.05 in right of the current X and runs 0.05 in below the current Y.
  Line(Report, Report.XPos() + 0.05, Report.YPos() + 0.05, 4.25, Report.YPos() + 0.05);
}

void PrintSignatures(TBaseReport& Report) {
  Report.SetLineHeightMethod(lhmFont);
  Report.NewLine();
  Report.SetFont("Arial", 5);
  Report.Print("SIGNATURE");
  SignatureLine(Report);
  // The second label goes 0.3 in below the first one, at x 0.5 in.
  Report.PrintXY(0.5, Report.YPos() + 0.3, "WORK ORDERED BY");
  SignatureLine(Report);
}

void PrintDescription(TBaseReport& Report) {
  // Returns to the heading line saved by PrintTableHeadings and moves down one 0.235 in line, to
  // the top of the description column.
  Report.RestorePos(1);
  Report.SetLineHeight(0.235);
  Report.NewLine();
  Report.RestoreFont(2);
  Report.AdjustLine();
  Report.RestoreTabs(4);
  Report.SavePos(4);
  // Seven empty, ruled lines fill the description cell. SavePos(5) marks the point below them,
  // where PrintOtherCharges starts.
  for (int line = 0; line < 7; ++line) {
    Report.PrintLn("\t");
    Report.RuleTabs(1);
  }
  Report.SavePos(5);
  // Back at the top of the ruled area, the memo text is printed between the first tab cell's start
  // and end.
  Report.RestorePos(4);
  TMemoBuf memo;
  memo.SetText(
      "This is where the description of the work performed will be inserted. This info could be from a "
      "database or a string variable");
  memo.PrintStart = Report.TabStart(1);
  memo.PrintEnd = Report.TabEnd(1);
  Report.PrintMemo(&memo, 0, false);
}

void PrintOtherCharges(TBaseReport& Report) {
  Report.SetLineHeightMethod(lhmFont);
  Report.RestorePos(5);
  DefineTabs(Report, 5, BoxLeft, {{2.2, pjCenter, blAll, Black}, {0.8, pjCenter, blAll, Black}});
  Report.RestoreFont(1);
  Report.UpdateLineMetrics();
  Report.NewLine();
  Report.Print("\tOTHER CHARGES");
  Report.Print("\tAMOUNT");
  // The row cells split the amount into whole (0.5 in) and cents (0.3 in), under the two heading
  // cells of 2.2 and 0.8 in.
  DefineTabs(Report, 6, BoxLeft, {{2.2, pjCenter, blAll}, {0.5, pjCenter, blAll}, {0.3, pjCenter, blBottom}});
  Report.RestoreFont(2);
  // The new height is set before the first row's line is reached, so all six rows are equal.
  Report.SetLineHeight(0.235);
  for (int line = 0; line < 6; ++line) {
    Report.NewLine();
    // Three tabs and no text print each row's three empty cells.
    Report.Print("\t\t\t");
  }
  Report.NewLine();
}

void PrintLabor(TBaseReport& Report) {
  Report.SetLineHeightMethod(lhmFont);
  Report.SetFont("Arial", 6);
  Report.SetItalic(true);
  Report.SetFontColor(clWhite);
  // Slot 3 holds the 6-point white italic font for the narrower HRS. and RATE headings.
  Report.SaveFont(3);
  DefineTabs(Report, 7, BoxLeft,
             {{1.6, pjCenter, blAll, Black},
              {0.3, pjCenter, blAll, Black},
              {0.3, pjCenter, blAll, Black},
              {0.8, pjCenter, blAll, Black}});
  Report.RestoreFont(1);
  Report.Print("\tLABOR");
  Report.RestoreFont(3);
  Report.Print("\tHRS.\tRATE");
  Report.RestoreFont(1);
  Report.PrintLn("\tAMOUNT");
  DefineTabs(Report, 8, BoxLeft,
             {{1.6, pjCenter, blAll},
              {0.3, pjCenter, blAll},
              {0.3, pjCenter, blAll},
              {0.5, pjRight, blAll},
              {0.3, pjLeft, blBottom}});
  Report.RestoreFont(2);
  // Each of the eight rows leaves the first cell empty and fills hours, rate and an amount split
  // into whole and cents.
  for (int line = 0; line < 8; ++line) Report.PrintLn("\t\t8\t6\t99\t99");
}

// Puts the font's bottom where the font sits centred in the current line.
void CentreFontInLine(TBaseReport& Report) {
  // The bottom goes half a font height below the line's middle. For a line from 3.0 to 3.3 in and
  // a font 0.2 in tall: (3.0 + 3.3 + 0.2) / 2 = 3.25, so the text spans 3.05 to 3.25.
  Report.SetFontBottom((Report.LineTop() + Report.LineBottom() + Report.FontHeight()) / 2);
}

void PrintTotals(TBaseReport& Report) {
  // Labels stay 0.15 in from the edge of their right-aligned cells, against 0.02 in for ordinary
  // cells.
  constexpr double LabelMargin = 15;  // hundredths of an inch
  DefineTabs(Report, 9, BoxLeft,
             {{2.2, pjRight, blAll, 0, LabelMargin}, {0.5, pjRight, blAll}, {0.3, pjLeft, blBottom}});
  Report.SetFont("Arial", 10);
  Report.SetItalic(true);
  Report.PrintLn("\tTOTAL LABOR\t999\t11");
  Report.PrintLn("\tTOTAL MATERIALS\t333\t65");
  Report.PrintLn("\tTOTAL OTHER\t000\t00");
  Report.Print("\tTAX\t111\t22");
  DefineTabs(Report, 10, BoxLeft, {{2.2, pjRight, blAll, Black, LabelMargin}, {0.8, pjCenter, blAll, Black}});
  Report.RestoreFont(1);
  Report.SetLineHeight(0.3);
  Report.NewLine();
  // The TOTAL line's start is saved so the amount can go on the same line after the font changes.
  // Each part is right-aligned at its own cell's end.
  Report.SavePos(2);
  Report.Tab();
  CentreFontInLine(Report);
  Report.PrintRight("TOTAL", Report.TabEnd(1));
  Report.RestorePos(2);
  Report.SetFont("Arial", 14);
  Report.SetItalic(true);
  Report.SetFontColor(clWhite);
  Report.Tab();
  CentreFontInLine(Report);
  Report.PrintRight("9999.99", Report.TabEnd(2));
}

}  // namespace

// The order matters: later steps restore fonts, tab sets and positions saved by earlier ones, such
// as font 5 from the heading, position 1 from the table headings and position 5 from the
// description.
void PrintInvoice(TBaseReport& Report, TTable& Parts) {
  PrintHeading(Report);
  PrintAddressBlock(Report);
  PrintOrderBox(Report);
  PrintTermsBox(Report);
  PrintCheckBoxes(Report);
  PrintJobBox(Report);
  PrintTableHeadings(Report);
  PrintMaterialRows(Report, Parts);
  PrintMaterialTotal(Report);
  PrintSignatures(Report);
  PrintDescription(Report);
  PrintOtherCharges(Report);
  PrintLabor(Report);
  PrintTotals(Report);
}

}  // namespace pagepress
