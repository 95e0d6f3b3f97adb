/*
 * Prints one envelope per customer record through a detail shell's events. The body step rewinds
 * the customer table, and each row prints the current record's envelope. The after-row step moves
 * to the next record and ends the rows at the table's end. The lambdas hold a reference into Data,
 * which must outlive the run.
 */
#include "reports/Envelopes.h"

#include "MainDataMod.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "engine/VXBase.h"
#include "platform/StringUtils.h"
#include "tables/VXDetailShell.h"

namespace pagepress {

namespace {

std::string FieldText(TDataSet& Customers, const char* Name) {
  return Customers.FieldByName(Name)->AsString();
}

void PrintReturnAddress(TBaseReport& Report) {
  Report.SetFont("Arial", 10);
  Report.Home();
  Report.PrintLn("ABC Incorporated");
  Report.PrintLn("123 N. Anywhere St #554");
  Report.PrintLn("Somewhere, US 12345");
}

}  // namespace

void PrintEnvelope(TBaseReport& Report, TDataSet& Customers) {
  // The return address prints at the home of the section as it stands. The section is then moved
  // to 4 in from the left and 1.5 in from the top, so the next Home starts the customer's address
  // there.
  PrintReturnAddress(Report);
  Report.SetSectionLeft(4);
  Report.SetSectionTop(1.5);
  Report.SetFont("Arial", 14);
  Report.Home();
  Report.PrintLn(FieldText(Customers, "COMPANY"));
  Report.PrintLn(FieldText(Customers, "CONTACT"));
  for (const char* line : {"ADDR1", "ADDR2"}) {
    const std::string text = FieldText(Customers, line);
    if (!text.empty()) Report.PrintLn(text);
  }
  // City, state and ZIP share one line, each later part added only if present: an empty STATE with
  // ZIP 12345 gives the city followed by two spaces and 12345.
  Report.Print(FieldText(Customers, "CITY"));
  const std::string state = FieldText(Customers, "STATE");
  if (!state.empty()) Report.Print(", " + state);
  const std::string zip = FieldText(Customers, "ZIP");
  if (!zip.empty()) Report.Print("  " + zip);
  Report.NewLine();
  const std::string country = FieldText(Customers, "COUNTRY");
  // In capitals, accented letters too (field text is in the ANSI code page).
  if (country != "US") Report.PrintLn(AnsiUpperCase(country));
}

void ConfigureDetailShell2(TDetailShell& DetailShell2, TdmMain& Data) {
  TDataSet& Customers = Data.tblCustomer;
  DetailShell2.SectionBodyHeader()->SetMinHeight(1.0);
  DetailShell2.SectionBodyHeader()->SetFontIndex(1);
  DetailShell2.SectionRow()->SetMinHeight(1.0);
  DetailShell2.SectionRow()->SetTabIndex(1);
  DetailShell2.SectionRow()->SetFontIndex(2);
  DetailShell2.SetStartNewPage(true);
  // DetailShell2BodyBefore, DetailShell2RowPrint, DetailShell2RowAfter
  DetailShell2.OnBodyBefore = [&Customers](TBaseReport*, TDetailShell*) { Customers.First(); };
  DetailShell2.OnRowPrint = [&Customers](TBaseReport* Report, TDetailShell*, bool&) {
    PrintEnvelope(*Report, Customers);
  };
  DetailShell2.OnRowAfter = [&Customers](TBaseReport*, TDetailShell*, bool& Valid) {
    Customers.Next();
    // Valid turns false once Next passes the last record, which ends the rows.
    Valid = !Customers.Eof();
  };
}

}  // namespace pagepress
