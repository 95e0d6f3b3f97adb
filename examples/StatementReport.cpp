// Example "statement": an account statement written for the report system. The report lives
// in event handlers that draw on whichever engine runs them (the Sender): the same handlers
// record the report into a page stream, print it, or preview it. A header and a footer frame
// every page; the body starts a new page when the next line would not fit.
#include "Examples.h"
#include "engine/VXBase.h"
#include "platform/Format.h"
#include "reportsystem/VXSystem.h"

using namespace pagepress;

namespace {

constexpr int EntryCount = 120;
const char* const Payees[] = {"Paper mill", "Ink supplies", "Bindery", "Post office", "Print shop"};

TBaseReport& EngineOf(TObject* Sender) {
  return *static_cast<TBaseReport*>(Sender);
}

void SetColumns(TBaseReport& R) {
  R.ClearTabs();
  R.SetTab(1.0, pjLeft, 0.9, 5, blNone, 0);
  R.SetTab(-1, pjLeft, 3.6, 5, blNone, 0);
  R.SetTab(-1, pjRight, 1.5, 5, blNone, 0);
}

void PrintHeader(TObject* Sender) {
  TBaseReport& R = EngineOf(Sender);
  R.Home();
  R.SetFontName("Arial");
  R.SetFontSize(16);
  R.SetBold(true);
  R.PrintCenter("Account statement", R.PageWidth() / 2);
  R.NewLine();
  R.SetFontSize(10);
  R.SetBold(false);
  R.PrintCenter("Entries in the order they were booked", R.PageWidth() / 2);
  R.NewLine();
  R.NewLine();
  SetColumns(R);
  R.SetBold(true);
  R.Print("\tNo.\tPayee\tAmount");
  R.SetBold(false);
  R.NewLine();
  R.MoveTo(R.MarginLeft(), R.LineTop());
  R.LineTo(R.PageWidth() - R.MarginRight(), R.LineTop());
}

void PrintFooter(TObject* Sender) {
  TBaseReport& R = EngineOf(Sender);
  R.SetFontName("Arial");
  R.SetFontSize(9);
  R.SetYPos(R.PageHeight() - 0.6);
  R.PrintCenter("Page " + R.Macro(mcCurrentPage) + " of " + R.Macro(mcPageCount), R.PageWidth() / 2);
}

void PrintBody(TObject* Sender) {
  TBaseReport& R = EngineOf(Sender);
  R.SetFontName("Times New Roman");
  R.SetFontSize(11);
  int cents = 0;
  for (int entry = 1; entry <= EntryCount; ++entry) {
    if (R.LinesLeft() < 2) R.NewPage();
    const int amount = (entry * 3719) % 50000 + 100;
    cents += amount;
    R.Print(Format("\t%d\t%s\t%d.%.2d", {entry, Payees[entry % 5], amount / 100, amount % 100}));
    R.NewLine();
  }
  R.NewLine();
  R.SetBold(true);
  R.Print(Format("\t\tTotal\t%d.%.2d", {cents / 100, cents % 100}));
  R.SetBold(false);
  R.NewLine();
}

void PrepareEngine(TBaseReport& Report) {
  Report.SetTitle("Account statement");
  Report.SetMarginLeft(1);
  Report.SetMarginRight(1);
  Report.SetMarginTop(0.8);
  Report.SetMarginBottom(1);
}

}  // namespace

void PrepareStatementReport(TBaseReport& Report) {
  PrepareEngine(Report);
  Report.OnPrintHeader = PrintHeader;
  Report.OnPrintFooter = PrintFooter;
  Report.OnPrint = PrintBody;
}

void PrepareStatementSystem(TReportSystem& System) {
  TSystemPrinter& printer = *System.SystemPrinter();
  printer.SetTitle("Account statement");
  printer.SetMarginLeft(1);
  printer.SetMarginRight(1);
  printer.SetMarginTop(0.8);
  printer.SetMarginBottom(1);
  System.OnPrintHeader = PrintHeader;
  System.OnPrintFooter = PrintFooter;
  System.OnPrint = PrintBody;
}
