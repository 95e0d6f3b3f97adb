// Example "invoice": an invoice printed by a detail shell. The shell repeats its row section
// for every line item; the body header prints the letterhead, the addresses and the column
// headings, the body footer the totals. Cells are tab stops with boxes and shading, saved in
// tab slots that the row section restores. On a new page the report's own page header
// repeats the headings, and every page ends with "Page x of y".
#include <vector>

#include "Examples.h"
#include "engine/VXBase.h"
#include "platform/FloatFormat.h"
#include "tables/VXDetailShell.h"

using namespace pagepress;

namespace {

// SaveTabs keeps a set of tabs under one of these numbers, and RestoreTabs brings that set back.
// DefineTabs saves all three sets once, and everything else restores them by number, so the three
// values must stay distinct.
constexpr int RowTabs = 1;      // tab slot of the line items
constexpr int HeadingTabs = 2;  // tab slot of the column headings
constexpr int TotalTabs = 3;    // tab slot of the totals
// PrintTotals applies this rate, but the label it prints is the literal text "VAT 19 %", so the
// two must be changed together. A net of 1,000.00 gives 190.00 VAT and a total due of 1,190.00.
constexpr double TaxRate = 0.19;

// One invoice item. Its amount is not stored; OnRowPrint computes it as Quantity × Price. A
// negative Price, as in the discount item, therefore lowers the net sum.
struct TInvoiceLine {
  const char* Description;
  double Quantity;
  const char* Unit;
  double Price;
};

// The list is a function-local static, built on the first call and shared after that. PrintInvoice
// holds a reference to it while the shell runs, and the row callbacks read it by position.
const std::vector<TInvoiceLine>& InvoiceLines() {
  static const std::vector<TInvoiceLine> lines = {
      {"Project kick-off workshop, on site", 1, "day", 1450.00},
      {"Requirements analysis", 3.5, "days", 1100.00},
      {"Report layout design: invoices and delivery notes", 2, "days", 1100.00},
      {"Report layout design: statements", 1.5, "days", 1100.00},
      {"Database views for the reports", 12, "hours", 135.00},
      {"Stored procedures for month-end figures", 8, "hours", 135.00},
      {"PDF export set-up and font embedding", 6, "hours", 135.00},
      {"Printer profiles for the warehouse", 4, "hours", 135.00},
      {"Label printer driver installation", 2, "hours", 135.00},
      {"Thermal labels 100 x 150 mm, roll of 500", 24, "rolls", 18.90},
      {"Barcode scanner, USB, with stand", 6, "pcs", 189.00},
      {"Scanner stand, desk mount", 6, "pcs", 24.50},
      {"Laser printer, duplex, network", 2, "pcs", 649.00},
      {"Toner cartridge, high yield", 8, "pcs", 119.00},
      {"Paper, A4, 80 g, box of 2500 sheets", 10, "boxes", 27.80},
      {"Envelopes C5 with window, box of 500", 6, "boxes", 31.20},
      {"Training: report designer basics", 2, "days", 980.00},
      {"Training: advanced table printers", 1, "day", 980.00},
      {"Training material, printed and bound", 14, "pcs", 22.00},
      {"Remote support package, 10 hours", 2, "pcs", 1150.00},
      {"Travel expenses, flat rate", 4, "trips", 210.00},
      {"Hotel, two nights", 2, "stays", 236.00},
      {"Data migration of customer master data", 16, "hours", 135.00},
      {"Data migration of open orders", 10, "hours", 135.00},
      {"Test runs with the month-end close", 6, "hours", 135.00},
      {"Backup of the reporting database", 1, "job", 240.00},
      {"Go-live support, on site", 2, "days", 1250.00},
      {"Documentation for administrators", 1, "pc", 680.00},
      {"Documentation for end users", 1, "pc", 540.00},
      {"Licence: report server, 5 users", 1, "pc", 2400.00},
      {"Licence: report designer", 3, "pcs", 420.00},
      {"Annual maintenance, first year", 1, "pc", 960.00},
      {"USB sticks, 32 GB, for the backups", 10, "pcs", 8.90},
      {"Network cable Cat 6, 5 m", 12, "pcs", 6.40},
      {"Cable ducts and fixing material", 1, "set", 87.30},
      {"Uninterruptible power supply, 1500 VA", 1, "pc", 389.00},
      {"Rack shelf for the report server", 1, "pc", 74.00},
      {"Installation of the report server", 5, "hours", 135.00},
      {"Security review of the installation", 3, "hours", 155.00},
      {"Follow-up meeting", 1, "day", 1100.00},
      {"Discount on training, as agreed", 1, "pc", -300.00},
      {"Small parts and consumables", 1, "set", 42.60},
  };
  return lines;
}

std::string Money(double Value) {
  // Used for unit prices, line amounts and all three totals, so every money cell shares one
  // pattern.
  return FormatFloat("#,##0.00", Value);
}

std::string Quantity(double Value) {
  // Quantities use their own pattern rather than Money's, because values such as 3.5 days sit next
  // to whole counts in the same column.
  return FormatFloat("#,##0.##", Value);
}

// The cells of the item table, left to right: position, description, quantity, unit, unit
// price, amount. Boxes on every side of the headings; the rows are ruled at the sides and
// below, and shaded in bands.
void DefineTabs(TBaseReport& R) {
  // Each set begins with ClearTabs so that it holds only its own cells. The final ClearTabs leaves
  // no tabs current until a slot is restored.
  const double left = R.MarginLeft();
  R.ClearTabs();
  // The first four widths are 0.45 + 3.1 + 0.75 + 0.6 = 4.9, the offset the totals cells start at.
  // The last two widths, 1.0 and 1.1, equal the widths of the totals cells. Subtotal, VAT and
  // Total therefore line up under Unit price and Amount.
  R.SetTab(left, pjCenter, 0.45, 4, blAll, 0);
  R.SetTab(-32768, pjLeft, 3.1, 6, blAll, 0);
  R.SetTab(-32768, pjRight, 0.75, 6, blAll, 0);
  R.SetTab(-32768, pjLeft, 0.6, 6, blAll, 0);
  R.SetTab(-32768, pjRight, 1.0, 6, blAll, 0);
  R.SetTab(-32768, pjRight, 1.1, 6, blAll, 0);
  R.SaveTabs(HeadingTabs);
  R.ClearTabs();
  // The row cells repeat the heading widths and justifications but use blNoTop. Each row is ruled
  // at its sides and below, and its top edge is the rule under the line above. A width change must
  // be made here, in the heading set and in the totals set.
  R.SetTab(left, pjCenter, 0.45, 4, blNoTop, 0);
  R.SetTab(-32768, pjLeft, 3.1, 6, blNoTop, 0);
  R.SetTab(-32768, pjRight, 0.75, 6, blNoTop, 0);
  R.SetTab(-32768, pjLeft, 0.6, 6, blNoTop, 0);
  R.SetTab(-32768, pjRight, 1.0, 6, blNoTop, 0);
  R.SetTab(-32768, pjRight, 1.1, 6, blNoTop, 0);
  R.SaveTabs(RowTabs);
  R.ClearTabs();
  // These cells have no box. PrintTotals later replaces them with boxed copies at the same offset
  // and widths for the amount due.
  R.SetTab(left + 4.9, pjLeft, 1.0, 6, blNone, 0);
  R.SetTab(-32768, pjRight, 1.1, 6, blNone, 0);
  R.SaveTabs(TotalTabs);
  R.ClearTabs();
}

// The heading row; the row tabs are current afterwards.
void PrintColumnHeadings(TBaseReport& R) {
  R.RestoreTabs(HeadingTabs);
  // The heading boxes use a pen width of 3. OnRowPrint sets its own thinner grey pen for the rows.
  R.SetPen(clBlack, psSolid, 3, pmCopy);
  R.SetFont("Arial", 9);
  R.SetBold(true);
  R.SetTabShade(18);
  // The string has one tab per heading, so the six headings fill the six cells in order.
  R.Print("\tPos\tDescription\tQty\tUnit\tUnit price\tAmount");
  R.SetTabShade(0);
  R.SetBold(false);
  // The line ends before the row tabs are restored, so the first item starts on its own line below
  // the boxed headings.
  R.NewLine();
  R.RestoreTabs(RowTabs);
}

void PrintLetterhead(TBaseReport& R) {
  // Every element is placed with SetYPos at a fixed offset below the top margin. The layout
  // therefore never depends on what printed before. The function ends by printing the column
  // headings at top + 2.65.
  const double right = R.PageWidth() - R.MarginRight();
  R.SetFont("Arial", 20);
  R.SetBold(true);
  R.SetFontColor(0x703010);  // dark blue
  R.SetYPos(R.MarginTop() + 0.3);
  R.PrintLeft("Northwind Reporting GmbH", R.MarginLeft());
  // The colour is reset to black after each coloured text, so later text does not take over the
  // colour.
  R.SetFontColor(clBlack);
  R.SetFont("Arial", 26);
  R.SetBold(true);
  R.SetFontColor(0x808080);
  R.PrintRight("INVOICE", right);
  R.SetFontColor(clBlack);
  R.SetFont("Arial", 8.5);
  R.SetYPos(R.MarginTop() + 0.55);
  R.PrintLeft(
      "Hafenstra\xC3\x9F"
      "e 12  \xC2\xB7  20457 Hamburg  \xC2\xB7  Germany  \xC2\xB7  +49 40 555 0100",
      R.MarginLeft());
  // A rule under the letterhead.
  R.SetPen(0x703010, psSolid, -2, pmCopy);
  R.MoveTo(R.MarginLeft(), R.MarginTop() + 0.7);
  R.LineTo(right, R.MarginTop() + 0.7);
  R.SetPen(clBlack, psSolid, 1, pmCopy);

  // Bill-to address at the left, invoice details at the right.
  R.SetFont("Arial", 8);
  R.SetFontColor(0x606060);
  R.SetYPos(R.MarginTop() + 1.05);
  R.PrintLeft("BILL TO", R.MarginLeft());
  R.SetFontColor(clBlack);
  R.SetFont("Arial", 10);
  const char* const address[] = {"Contoso Logistics Ltd.", "Attn. Accounts Payable", "1 Harbour Road",
                                 "Southampton SO14 3AB", "United Kingdom"};
  // The address lines step 0.18 from top + 1.25, so the fifth line sits at top + 1.97, above the
  // greeting at top + 2.45.
  double y = R.MarginTop() + 1.25;
  for (const char* line : address) {
    R.SetYPos(y);
    R.PrintLeft(line, R.MarginLeft());
    y += 0.18;
  }
  const char* const labels[] = {"Invoice no.", "Invoice date", "Customer no.", "Order ref.", "Due date"};
  const char* const values[] = {"2024-0117", "March 28, 2024", "C-10442", "PO 88-2231", "April 27, 2024"};
  y = R.MarginTop() + 1.05;
  R.ClearTabs();
  // The two detail cells are 1.2 and 1.4 wide, together 2.6. Starting them at right - 2.6 puts the
  // value cell's right edge on the right margin.
  R.SetTab(right - 2.6, pjLeft, 1.2, 6, blNone, 12);
  R.SetTab(-32768, pjRight, 1.4, 6, blNone, 0);
  for (int i = 0; i < 5; ++i) {
    R.SetFont("Arial", 9);
    R.SetYPos(y + 0.05);
    // Only the first detail row, the invoice number, is bold.
    R.SetBold(i == 0);
    R.ResetTabs();  // a new line of cells: the walk starts at the first cell again
    R.Print("\t" + std::string(labels[i]) + "\t" + values[i]);
    // The rows step 1/6 (about 0.167) from top + 1.05 + 0.05, so the fifth row sits at about top +
    // 1.77.
    y += 1.0 / 6;
  }
  R.SetBold(false);
  // The detail cells are cleared so that they are not current when the greeting and the headings
  // print.
  R.ClearTabs();
  R.SetFont("Arial", 9);
  R.SetYPos(R.MarginTop() + 2.45);
  R.PrintLeft("Dear customer, for the services and goods delivered we invoice you as follows:",
              R.MarginLeft());
  R.SetYPos(R.MarginTop() + 2.65);
  PrintColumnHeadings(R);
}

void PrintTotals(TBaseReport& R, double Net) {
  const double tax = Net * TaxRate;
  // The totals slot holds unboxed label and value cells, so Subtotal and VAT print without
  // borders.
  R.RestoreTabs(TotalTabs);
  R.SetFont("Arial", 9);
  R.Print("\tSubtotal\t" + Money(Net));
  R.NewLine();
  R.Print("\tVAT 19 %\t" + Money(tax));
  R.NewLine();
  // The amount due stands out: shaded, boxed, bold.
  R.ClearTabs();
  // Same offset 4.9 and widths 1.0 and 1.1 as the totals slot, now boxed, so the amount due sits
  // directly under the subtotal and the VAT.
  R.SetTab(R.MarginLeft() + 4.9, pjLeft, 1.0, 6, blAll, 25);
  R.SetTab(-32768, pjRight, 1.1, 6, blAll, 25);
  R.SetBold(true);
  R.Print("\tTotal EUR\t" + Money(Net + tax));
  R.SetBold(false);
  R.NewLine();
  // The first NewLine ends the total line; this second one leaves a blank line before the closing
  // text.
  R.NewLine();
  R.ClearTabs();
  R.SetFont("Arial", 9);
  R.PrintLn("Please transfer the amount due by April 27, 2024, quoting the invoice number.");
  R.PrintLn("Thank you for your business.");
}

void PrintPageFooter(TBaseReport& R) {
  // The rule at PageHeight - 0.85 and the two text lines at - 0.7 and - 0.55 all lie within the
  // 1.0 bottom margin set in PrepareInvoiceReport.
  const double center = R.PageWidth() / 2;
  R.SetPen(0x909090, psSolid, 1, pmCopy);
  R.MoveTo(R.MarginLeft(), R.PageHeight() - 0.85);
  R.LineTo(R.PageWidth() - R.MarginRight(), R.PageHeight() - 0.85);
  R.SetPen(clBlack, psSolid, 1, pmCopy);
  R.SetFont("Arial", 7.5);
  R.SetFontColor(0x606060);
  R.SetYPos(R.PageHeight() - 0.7);
  R.PrintCenter(
      "Northwind Reporting GmbH  \xC2\xB7  IBAN DE89 3704 0044 0532 0130 00  \xC2\xB7  VAT ID DE 123 456 789",
      center);
  R.SetYPos(R.PageHeight() - 0.55);
  R.PrintCenter("Page " + R.Macro(mcCurrentPage) + " of " + R.Macro(mcPageCount), center);
  R.SetFontColor(clBlack);
}

void PrintContinuationHeader(TBaseReport& R) {
  // This header ends with PrintColumnHeadings at top + 0.45, which leaves the row tabs current.
  // The remaining items therefore continue in the same cells.
  R.SetFont("Arial", 9);
  R.SetBold(true);
  R.SetYPos(R.MarginTop() + 0.1);
  R.PrintLeft("Invoice 2024-0117 (continued)", R.MarginLeft());
  R.SetBold(false);
  R.PrintRight("Contoso Logistics Ltd.", R.PageWidth() - R.MarginRight());
  R.SetYPos(R.MarginTop() + 0.45);
  PrintColumnHeadings(R);
}

void PrintInvoice(TBaseReport& R) {
  const std::vector<TInvoiceLine>& lines = InvoiceLines();
  // The callbacks share index and net. OnRowPrint reads lines[index] and adds to net, OnRowAfter
  // advances index, and the body footer prints net. The lambdas capture these locals by reference,
  // so they can run only inside the Execute call below.
  size_t index = 0;
  double net = 0;
  DefineTabs(R);
  TDetailShell shell;
  // Each item needs one line; the totals keep their six lines together.
  shell.SectionRow()->SetMinHeight(1);
  shell.SectionRow()->SetTabIndex(RowTabs);
  shell.SectionBodyFooter()->SetMinHeight(7);
  shell.OnBodyHeader = [](TBaseReport* E, TDetailShell*) { PrintLetterhead(*E); };
  shell.OnRowPrint = [&](TBaseReport* E, TDetailShell*, bool&) {
    const TInvoiceLine& line = lines[index];
    // For example, the second item adds 3.5 × 1,100.00 = 3,850.00 to net.
    const double amount = line.Quantity * line.Price;
    net += amount;
    E->SetFont("Arial", 9);
    E->SetPen(0xA0A0A0, psSolid, 2, pmCopy);
    // Every other row in a light band.
    E->SetTabShade(index % 2 == 1 ? 6 : 0);
    E->Print("\t" + std::to_string(index + 1) + "\t" + line.Description + "\t" + Quantity(line.Quantity) +
             "\t" + line.Unit + "\t" + Money(line.Price) + "\t" + Money(amount));
    E->SetTabShade(0);
    E->NewLine();
  };
  // Valid turns false once index reaches the list size. With 42 items, the row for index 41 is
  // followed by ++index = 42, which ends the repetition.
  shell.OnRowAfter = [&](TBaseReport*, TDetailShell*, bool& Valid) { Valid = ++index < lines.size(); };
  shell.OnBodyFooter = [&](TBaseReport* E, TDetailShell*) {
    // The grey row pen is replaced before the totals are drawn.
    E->SetPen(clBlack, psSolid, 1, pmCopy);
    E->NewLine();
    PrintTotals(*E, net);
  };
  shell.Execute(&R);
}

}  // namespace

void PrepareInvoiceReport(TBaseReport& Report) {
  // The drawing functions read these margins through MarginLeft, MarginTop and the like. The
  // events capture Report by reference, so Report must outlive the printing.
  Report.SetTitle("Invoice 2024-0117");
  Report.SetMarginLeft(0.75);
  Report.SetMarginRight(0.75);
  Report.SetMarginTop(0.6);
  Report.SetMarginBottom(1.0);
  Report.OnPrintHeader = [&Report](TObject*) {
    // Page 1 gets its letterhead and headings from the body header. The continuation header
    // therefore prints only from page 2 onwards.
    if (Report.CurrentPage() > 1) PrintContinuationHeader(Report);
  };
  Report.OnPrintFooter = [&Report](TObject*) { PrintPageFooter(Report); };
  Report.OnPrint = [&Report](TObject*) { PrintInvoice(Report); };
}
