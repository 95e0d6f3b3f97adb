/*
 * Connects the demonstration's report engine events to the catalogue's report printers, choosing
 * by ItemIndex. The constructor names the table printers and shells and configures them against
 * the data module; FSimpleTable wraps TablePrinter1. Each handler takes the running engine from
 * Sender, and a Sender that is not a TBaseReport raises. BeforePrint sets the paper and rewinds
 * the tables that the column and BioLife reports walk. Print, NewColumn, PrintFooter and PrintPage
 * then act only for the entries they cover. ApplyDemoReportSettings gives engines outside a report
 * system the same settings.
 */
#include "CatalogueReports.h"

#include "reports/BioLifePage.h"
#include "reports/BoxesWithText.h"
#include "reports/ColoredTextLines.h"
#include "reports/DatabaseTables.h"
#include "reports/Envelopes.h"
#include "reports/Invoice.h"
#include "reports/TextColumns.h"

namespace pagepress {

namespace {

constexpr int PaperLetter = 1;
constexpr int PaperEnvelope10 = 20;

TBaseReport& EngineOf(TObject* Sender) {
  // The cast fails for a null Sender as well as for any other object type; both raise.
  auto* engine = dynamic_cast<TBaseReport*>(Sender);
  if (engine == nullptr)
    throw EPagePress("The demonstration's report handlers need the running report engine.");
  return *engine;
}

bool IsColumnReport(int Index) {
  return Index == ceTextColumns || Index == ceTextColumnsAsTables;
}

}  // namespace

TCatalogueReports::TCatalogueReports(TdmMain& DataModule) : FData(DataModule) {
  DBTablePrinter1.SetName("DBTablePrinter1");
  DBTablePrinter2.SetName("DBTablePrinter2");
  DBTablePrinter3.SetName("DBTablePrinter3");
  DetailShell1.SetName("DetailShell1");
  DetailShell2.SetName("DetailShell2");
  TablePrinter1.SetName("TablePrinter1");
  ConfigureDBTablePrinter1(DBTablePrinter1, FData);
  ConfigureDBTablePrinter2(DBTablePrinter2, DBTablePrinter3, FData);
  ConfigureDetailShell2(DetailShell2, FData);
  // Built after TablePrinter1 is named, so the simple table refers to the named printer.
  FSimpleTable = std::make_unique<TSimpleTable>(TablePrinter1);
}

void TCatalogueReports::ReportSystemPrint(TObject* Sender) {
  TBaseReport& report = EngineOf(Sender);
  // Entries not listed here, such as BioLife, print nothing from this handler.
  switch (ItemIndex) {
    case ceColoredTextLines:
      PrintColoredTextLines(report);
      break;
    case ceTextColumns:
      PrintTextColumns(report, FData.tblMaster);
      break;
    case ceTextColumnsAsTables:
      PrintTextColumnsAsTables(report, FData.tblMaster);
      break;
    case ceBoxesWithText:
      PrintBoxesWithText(report);
      break;
    case ceInvoice:
      PrintInvoice(report, FData.tblParts);
      break;
    case ceSimpleTable:
      TablePrinter1.Execute(&report);
      break;
    default:
      break;
  }
}

void TCatalogueReports::ReportSystemBeforePrint(TObject* Sender) {
  TBaseReport& report = EngineOf(Sender);
  // Letter is always set first and only replaced for the envelopes, so each run resets any paper
  // the previous entry chose.
  report.SetPaperSize(PaperLetter, 0, 0);
  // The tables are rewound so that a second run of the same entry starts again at the first
  // record.
  if (IsColumnReport(ItemIndex)) FData.tblMaster.First();
  if (ItemIndex == ceBioLife) FData.tblBiolife.First();
  if (ItemIndex == ceEnvelopes) report.SetPaperSize(PaperEnvelope10, 0, 0);
}

void TCatalogueReports::ReportSystemNewColumn(TObject* Sender) {
  if (IsColumnReport(ItemIndex)) PrintCompanyNameHeading(EngineOf(Sender));
}

void TCatalogueReports::ReportSystemPrintFooter(TObject* Sender) {
  if (IsColumnReport(ItemIndex)) PrintPageOfFooter(EngineOf(Sender));
}

bool TCatalogueReports::ReportSystemPrintPage(TObject* Sender, int& /*PageNum*/) {
  // Only BioLife prints through this event; every other entry returns false here.
  if (ItemIndex != ceBioLife) return false;
  return PrintBioLifePage(EngineOf(Sender), FData.tblBiolife);
}

// An empty handler for the second engine.
void TCatalogueReports::ReportSystem1Print(TObject* /*Sender*/) {}

void ApplyDemoReportSettings(TBaseReport& Engine, double Margin) {
  // What a report system's printer settings hand to every engine it runs, with the
  // demonstration's values where it sets its own.
  Engine.SetLineHeightMethod(lhmFont);
  // 6 lines per inch, 100% scale in both directions, and inches as units with factor 1. The
  // margins are applied on all four sides, for example 0.5 in for the catalogue entries and 1 in
  // for the chart.
  Engine.SetLinesPerInch(6);
  Engine.SetScaleX(100);
  Engine.SetScaleY(100);
  Engine.SetTabShade(0);
  Engine.SetTextBKMode(bkTransparent);
  Engine.SetUnits(unInch);
  Engine.SetUnitsFactor(1);
  Engine.SetMarginLeft(Margin);
  Engine.SetMarginRight(Margin);
  Engine.SetMarginTop(Margin);
  Engine.SetMarginBottom(Margin);
  Engine.SetTitle("PagePress Report");
  Engine.SetStatusFormat("Generating page %p");
}

}  // namespace pagepress
