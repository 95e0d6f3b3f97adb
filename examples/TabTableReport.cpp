// Example "table": a price list in boxed tab cells, a shaded header row and a total.
#include "Examples.h"
#include "engine/VXBase.h"
#include "platform/Format.h"

using namespace pagepress;

namespace {

constexpr int Own = -32768;  // a tab argument that keeps the cell's own setting

struct TItem {
  const char* Name;
  int Quantity;
  double Price;
};

const TItem Items[] = {
    {"Paper, A4, 500 sheets", 10, 4.95}, {"Stapler", 2, 12.50},    {"Staples, box of 1000", 5, 1.80},
    {"Ballpoint pens, blue", 20, 0.45},  {"Ring binder", 8, 2.75}, {"Desk lamp", 1, 29.90},
};

// Four cells, each boxed on all sides (blAll); only the first gets an explicit position, 1.0, and
// the others pass Own for theirs. The widths add up to 3.0 + 1.0 + 1.25 + 1.25 = 6.5.
void SetTableTabs(TBaseReport& R) {
  R.ClearTabs();
  R.SetTab(1.0, pjLeft, 3.0, 5, blAll, 0);
  R.SetTab(Own, pjRight, 1.0, 5, blAll, 0);
  R.SetTab(Own, pjRight, 1.25, 5, blAll, 0);
  R.SetTab(Own, pjRight, 1.25, 5, blAll, 0);
}

std::string Money(double Value) {
  return Format("%.2f", {Value});
}

// The heading row is printed with shading 15, and shading goes back to 0 before the data rows, so
// only the heading row is shaded.
void PrintBody(TBaseReport& R) {
  R.SetFontName("Arial");
  R.SetFontSize(14);
  R.SetBold(true);
  R.PrintLn("Office supplies");
  R.SetFontSize(10);
  // The empty line is printed after the size drops to 10.
  R.PrintLn("");
  SetTableTabs(R);
  R.SetTabShade(15);
  R.Print("\tItem\tQuantity\tPrice\tAmount");
  R.NewLine();
  R.SetBold(false);
  R.SetTabShade(0);
  double total = 0;
  for (const TItem& item : Items) {
    // The amount is worked out here, not stored in TItem. For example, paper is 10 × 4.95 = 49.50.
    // The total adds up doubles and is rounded only by Money's "%.2f".
    const double amount = item.Quantity * item.Price;
    total += amount;
    R.Print("\t" + std::string(item.Name) + "\t" + Format("%d", {item.Quantity}) + "\t" + Money(item.Price) +
            "\t" + Money(amount));
    R.NewLine();
  }
  R.SetBold(true);
  // The three tabs after "Total" leave the Quantity and Price cells empty, so the sum lands in the
  // Amount cell.
  R.Print("\tTotal\t\t\t" + Money(total));
  R.NewLine();
  // Clears the boxed columns so that later printing on this engine does not inherit them.
  R.ClearTabs();
}

}  // namespace

void PrepareTabTableReport(TBaseReport& Report) {
  Report.SetTitle("Tab table");
  Report.SetMarginLeft(1);
  Report.SetMarginRight(1);
  Report.SetMarginTop(1);
  Report.SetMarginBottom(1);
  // The Sender is ignored and PrintBody draws on the captured Report, so Report must outlive its
  // handler.
  Report.OnPrint = [&Report](TObject*) { PrintBody(Report); };
}
