// Example "masterdetail": customers and their orders, printed by a master table printer and a
// detail table printer that the master runs for each of its rows. Both get their rows from
// events. Each has its own heading row; on a new page the master's headings come first, then
// the detail's, and the customer's orders go on below them. Each customer's orders end with
// their sub total.
#include <vector>

#include "Examples.h"
#include "engine/VXBase.h"
#include "platform/FloatFormat.h"
#include "tables/VXTablePrinter.h"

using namespace pagepress;

namespace {

struct TOrder {
  int Number;
  std::string Date;
  std::string ShipVia;
  int Items;
  double Amount;
};

struct TCustomer {
  std::string Number;
  std::string Company;
  std::string City;
  std::string Country;
  std::vector<TOrder> Orders;
};

// Built fresh on each call from fixed lists and a fixed seed, so the data is the same on every
// run.
std::vector<TCustomer> MakeCustomers() {
  const char* const companies[][3] = {{"Alfreds Futterkiste", "Berlin", "Germany"},
                                      {"Ana Trujillo Emparedados", "M\xC3\xA9xico D.F.", "Mexico"},
                                      {"Around the Horn", "London", "UK"},
                                      {"Berglunds snabbk\xC3\xB6p", "Lule\xC3\xA5", "Sweden"},
                                      {"Blondel p\xC3\xA8re et fils", "Strasbourg", "France"},
                                      {"B\xC3\xB3lido Comidas preparadas", "Madrid", "Spain"},
                                      {"Bottom-Dollar Markets", "Tsawassen", "Canada"},
                                      {"Chop-suey Chinese", "Bern", "Switzerland"},
                                      {"Com\xC3\xA9rcio Mineiro", "S\xC3\xA3o Paulo", "Brazil"},
                                      {"Drachenblut Delikatessen", "Aachen", "Germany"},
                                      {"Du monde entier", "Nantes", "France"},
                                      {"Eastern Connection", "London", "UK"},
                                      {"Ernst Handel", "Graz", "Austria"},
                                      {"Folk och f\xC3\xA4 HB",
                                       "Br\xC3\xA4"
                                       "cke",
                                       "Sweden"},
                                      {"Frankenversand", "M\xC3\xBCnchen", "Germany"},
                                      {"Galer\xC3\xAD"
                                       "a del gastr\xC3\xB3nomo",
                                       "Barcelona", "Spain"}};
  const char* const shippers[] = {"Speedy Express", "United Package", "Federal Shipping"};
  std::vector<TCustomer> customers;
  unsigned seed = 11;
  // The same generator as in the catalogue example, here seeded with 11. Each call advances the
  // seed, so the order of the draws below fixes every value.
  auto next = [&seed](unsigned Range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % Range;
  };
  // Order numbers count up across all customers from 10248, so they are unique and rise in print
  // order.
  int orderNumber = 10248;
  for (size_t c = 0; c < std::size(companies); ++c) {
    // Customer numbers step by 13: the first customer is C-1001, the second C-1014.
    TCustomer customer{"C-" + FormatFloat("0000", static_cast<double>(1001 + c * 13)),
                       companies[c][0],
                       companies[c][1],
                       companies[c][2],
                       {}};
    // Each customer gets 1 to 7 orders, so the detail table is never empty for this data.
    const unsigned count = 1 + next(7);
    for (unsigned o = 0; o < count; ++o) {
      const unsigned month = 1 + next(12);
      // The day is limited to 1..28, so every generated date exists in every month.
      const unsigned day = 1 + next(28);
      // A braced initializer evaluates its elements left to right. Ship via, items (1 to 9) and
      // amount (25.00 to 2524.99) are therefore drawn in that order, after month and day.
      customer.Orders.push_back(
          TOrder{orderNumber++, FormatFloat("00", day) + "." + FormatFloat("00", month) + ".2023",
                 shippers[next(3)], 1 + static_cast<int>(next(9)), (2500 + next(250000)) / 100.0});
    }
    customers.push_back(customer);
  }
  return customers;
}

void SetFont(TFont* Font, int Size, bool Bold, TColor Color = clBlack) {
  Font->SetName("Arial");
  Font->SetSize(Size);
  Font->SetStyle(Bold ? TFontStyles{fsBold} : TFontStyles{});
  Font->SetColor(Color);
}

TTableColumn* AddColumn(TTablePrinter& Table, const std::string& Heading, double Width,
                        TPrintJustify Justify) {
  TTableColumn* column = Table.CreateColumn(Heading);
  column->SetHeading(Heading);
  column->SetWidth(Width);
  column->SetJustify(Justify);
  // The columns themselves have no box lines. The rules come from the heading and sub total
  // sections.
  column->SetBoxLines(blNone);
  return column;
}

// A heading row: bold on a shaded band, ruled above and below.
TTableSection* AddHeadings(TTablePrinter& Table, int Shade) {
  // Both printers use this section, with shading 20 for the master and 8 for the detail.
  TTableSection* section = Table.CreateSection("Headings", stBodyHeader);
  section->SetOutputType(otHeadings);
  section->SetOverflowMethod(omWrap);  // each heading takes its column's justification
  section->SetBoxLines(blTopBottom);
  section->SetShadePercent(static_cast<uint8_t>(Shade));
  SetFont(section->Font(), 8, true);
  return section;
}

void PrintCustomers(TBaseReport& R) {
  // customer and order are the cursors shared by all callbacks, and current() returns the order
  // they point at. Everything is captured by reference and lives until Execute returns.
  const std::vector<TCustomer> customers = MakeCustomers();
  size_t customer = 0;
  size_t order = 0;
  auto current = [&]() -> const TOrder& { return customers[customer].Orders[order]; };

  TTablePrinter master;
  TTablePrinter detail;
  SetFont(master.Font(), 10, true, 0x602000);
  SetFont(detail.Font(), 9, false);
  master.SetStartPos(R.MarginLeft());
  // The master widths are 0.9 + 3.1 + 1.6 + 1.4 = 7.0 from the margin. The detail widths are 0.8 +
  // 1.0 + 1.6 + 0.8 + 1.3 = 5.5 from margin + 0.5, so the detail ends at margin + 6.0, inside the
  // master's width.
  detail.SetStartPos(R.MarginLeft() + 0.5);  // the orders indented under their customer
  master.SetDetailTablePrinter(&detail);

  master.OnInitTable = [&](TTablePrinter*, bool& Valid) {
    customer = 0;
    // An empty customer list gives Valid false, and the master prints no rows.
    Valid = !customers.empty();
  };
  master.OnGetNextRow = [&](TTablePrinter*, bool& Valid) { Valid = ++customer < customers.size(); };
  TTableColumn* number = AddColumn(master, "Customer", 0.9, pjLeft);
  number->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(customers[customer].Number); };
  // A customer starts on a new page unless its headings and first orders fit below it.
  number->OnRowHeight = [&R](TTableColumn*, double& Height, double& MinHeight) {
    // For example, a row height of 0.2 with a line height of 0.17 gives a MinHeight of 0.2 + 0.68
    // = 0.88.
    MinHeight = Height + 4 * R.LineHeight();
  };
  TTableColumn* company = AddColumn(master, "Company", 3.1, pjLeft);
  company->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(customers[customer].Company); };
  // Names wider than 3.1 are cut character by character, and the text below marks the cut.
  company->SetOverflowMethod(omTruncateChar);
  company->SetOverflowAppend("\xE2\x80\xA6");  // an ellipsis where a name is cut
  AddColumn(master, "City", 1.6, pjLeft)->OnRowSetup = [&](TTableColumn* C) {
    C->MemoBuf()->SetText(customers[customer].City);
  };
  AddColumn(master, "Country", 1.4, pjLeft)->OnRowSetup = [&](TTableColumn* C) {
    C->MemoBuf()->SetText(customers[customer].Country);
  };
  AddHeadings(master, 20);
  TTableSection* title = master.CreateSection("Title", stReportHeader);
  title->SetText("Customers and their orders, 2023");
  title->SetBoxLines(blNone);
  SetFont(title->Font(), 15, true, 0x602000);
  title->Section()->SetMinHeight(2);
  title->SetJustifyVert(pjMiddle);
  TTableSection* footer = master.CreateSection("Footer", stPageFooter);
  footer->SetBoxLines(blNone);
  footer->Section()->SetTopMethod(dmPage);
  // The footer is placed by page position at 10.4, like the title's minimum height independent of
  // the data.
  footer->Section()->SetTop(10.4);
  SetFont(footer->Font(), 8, false, 0x606060);
  footer->OnPrint = [&R](TTableSection*) {
    R.PrintCenter("Page " + R.Macro(mcCurrentPage) + " of " + R.Macro(mcPageCount), R.PageWidth() / 2);
  };
  // Some room after each customer's orders.
  TTableSection* gap = master.CreateSection("Gap", stGroupFooter);
  gap->SetBoxLines(blNone);

  detail.OnInitTable = [&](TTablePrinter*, bool& Valid) {
    order = 0;
    // order restarts at 0 for each customer, so each customer's orders begin with the first. A
    // customer without orders gives Valid false.
    Valid = !customers[customer].Orders.empty();
  };
  detail.OnGetNextRow = [&](TTablePrinter*, bool& Valid) {
    Valid = ++order < customers[customer].Orders.size();
  };
  AddColumn(detail, "Order", 0.8, pjLeft)->OnRowSetup = [&](TTableColumn* C) {
    C->MemoBuf()->SetText(FormatFloat("0", current().Number));
  };
  AddColumn(detail, "Date", 1.0, pjLeft)->OnRowSetup = [&](TTableColumn* C) {
    C->MemoBuf()->SetText(current().Date);
  };
  TTableColumn* ship = AddColumn(detail, "Ship via", 1.6, pjLeft);
  ship->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(current().ShipVia); };
  ship->SetTotals(true);  // it carries the label of the totals row
  // The empty OnAddTotal means nothing is summed here. The footer text is a count instead: a
  // customer with 3 orders shows "3 orders".
  ship->OnAddTotal = [](TTableColumn*) {};
  ship->OnFooterSetup = [&](TTableColumn* C) {
    C->MemoBuf()->SetText(FormatFloat("0", static_cast<double>(customers[customer].Orders.size())) +
                          " orders");
  };
  TTableColumn* items = AddColumn(detail, "Items", 0.8, pjRight);
  items->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(FormatFloat("0", current().Items)); };
  // Item counts are summed into the sub total row.
  items->SetTotals(true);
  TTableColumn* amount = AddColumn(detail, "Amount", 1.3, pjRight);
  amount->OnRowSetup = [&](TTableColumn* C) {
    C->MemoBuf()->SetText(FormatFloat("#,##0.00", current().Amount));
  };
  amount->SetTotals(true);
  // The sub total uses the same pattern as the row text, so the sum reads like the amounts above
  // it.
  amount->SetDisplayFormat("#,##0.00");
  AddHeadings(detail, 8);
  TTableSection* subTotal = detail.CreateSection("Sub total", stBodyFooter);
  subTotal->SetOutputType(otSubTotals);
  subTotal->SetOverflowMethod(omWrap);
  // The sub total is ruled only above, which separates it from the last order.
  subTotal->SetBoxLines(blTop);
  SetFont(subTotal->Font(), 9, true);

  // Executing the master runs the detail for each customer row, so all setup above must come
  // first.
  master.Execute(&R);
}

}  // namespace

void PrepareMasterDetailReport(TBaseReport& Report) {
  Report.SetTitle("Customers and orders");
  Report.SetMarginLeft(0.75);
  Report.SetMarginRight(0.75);
  Report.SetMarginTop(0.75);
  Report.SetMarginBottom(0.9);
  // The event captures Report by reference, so Report must outlive the printing.
  Report.OnPrint = [&Report](TObject*) { PrintCustomers(Report); };
}
