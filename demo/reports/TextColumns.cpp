#include "reports/TextColumns.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "engine/VXBase.h"

namespace pagepress {

namespace {

// The underlined title, and the body starting 1 in from the top with 0.75 in kept free at
// the bottom for the footer.
void PrintListingTitle(TBaseReport& Report) {
  Report.SetFont("Times New Roman", 20);
  Report.SetBold(true);
  Report.SetUnderline(true);
  Report.Home();
  Report.PrintCenter("CUSTOMER LISTING", Report.PageWidth() / 2);
  Report.SetSectionTop(1);
  Report.SetMarginBottom(0.75);
  Report.Home();
}

std::string CompanyName(TDataSet& Master) {
  return Master.FieldByName("CO_NAME")->AsString();
}

// Two columns half an inch apart. A new page keeps the columns and starts the first one,
// heading included: setting them again there would print a second heading below it.
void UseTwoColumns(TBaseReport& Report) {
  if (Report.Columns() != 2) Report.SetColumns(2, 0.5);
}

}  // namespace

void PrintCompanyNameHeading(TBaseReport& Report) {
  Report.SetFont("Times New Roman", 14);
  Report.SetBold(true);
  Report.SetUnderline(true);
  Report.AdjustLine();
  Report.PrintLn("COMPANY NAME");
  Report.SetFont("Arial", 12);
  Report.AdjustLine();
}

void PrintPageOfFooter(TBaseReport& Report) {
  Report.SetMarginBottom(0.5);
  Report.PrintFooter("Page " + Report.Macro(mcCurrentPage) + " of " + Report.Macro(mcPageCount), pjCenter);
  Report.SetMarginBottom(0.75);
}

void PrintTextColumns(TBaseReport& Report, TDataSet& Master) {
  PrintListingTitle(Report);
  while (!Master.Eof()) {
    UseTwoColumns(Report);
    while (Report.PageLinesLeft() >= 1 && !Master.Eof()) {
      const std::string name = CompanyName(Master);
      if (!name.empty()) Report.PrintLn(name);
      Master.Next();
    }
    if (!Master.Eof()) Report.NewPage();
  }
}

void PrintTextColumnsAsTables(TBaseReport& Report, TDataSet& Master) {
  PrintListingTitle(Report);
  while (!Master.Eof()) {
    UseTwoColumns(Report);
    // Two boxed cells of half a column each, with a margin of 0.02 in.
    Report.ClearTabs();
    Report.SetTab(Report.MarginLeft(), pjLeft, Report.ColumnWidth() / 2, 2, blAll, 0);
    Report.SetTab(-32768, pjRight, Report.ColumnWidth() / 2, 2, blAll, 0);
    while (Report.PageLinesLeft() > 0 && !Master.Eof()) {
      const std::string name = CompanyName(Master);
      if (!name.empty()) {
        Report.PrintTab(name);
        Report.PrintTab(Master.FieldByName("CUR_PRICE")->DisplayText());
        Report.NextLine();
      }
      Master.Next();
    }
    if (!Master.Eof()) Report.NewPage();
  }
}

}  // namespace pagepress
