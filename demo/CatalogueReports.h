#pragma once
// The report side of the demonstration's main window: which catalogue entry is selected, the
// table printers and shells the entries use, and the handlers of the two report systems.
// The handlers take the running engine as Sender, so they serve a report system (whose events
// are copied onto the engine it runs) and a bare engine alike.
//
// Entries 10 and 11 (the chart and the ad hoc table report) have windows of their own and
// are not printed from here.
#include <memory>

#include "MainDataMod.h"
#include "ReportCatalogue.h"
#include "engine/VXBase.h"
#include "reports/SimpleTable.h"
#include "tables/VXDBTablePrinter.h"
#include "tables/VXDetailShell.h"
#include "tables/VXTablePrinter.h"

namespace pagepress {

class TCatalogueReports {
public:
  explicit TCatalogueReports(TdmMain& DataModule);
  // Its handlers refer to it: it stays where it was made.
  TCatalogueReports(const TCatalogueReports&) = delete;
  TCatalogueReports& operator=(const TCatalogueReports&) = delete;

  // The selected catalogue entry; -1 for none.
  int ItemIndex = -1;

  // ===== Handlers of ReportSystem =====
  void ReportSystemPrint(TObject* Sender);
  void ReportSystemBeforePrint(TObject* Sender);
  void ReportSystemNewColumn(TObject* Sender);
  void ReportSystemPrintFooter(TObject* Sender);
  bool ReportSystemPrintPage(TObject* Sender, int& PageNum);
  // ===== Handler of ReportSystem1, whose reports are driven by table printers =====
  void ReportSystem1Print(TObject* Sender);

  // Points System's events at the handlers above (a report system or an engine).
  template <class TSystem>
  void InstallHandlers(TSystem& System) {
    System.OnPrint = [this](TObject* Sender) { ReportSystemPrint(Sender); };
    System.OnBeforePrint = [this](TObject* Sender) { ReportSystemBeforePrint(Sender); };
    System.OnNewColumn = [this](TObject* Sender) { ReportSystemNewColumn(Sender); };
    System.OnPrintFooter = [this](TObject* Sender) { ReportSystemPrintFooter(Sender); };
    System.OnPrintPage = [this](TObject* Sender, int& PageNum) {
      return ReportSystemPrintPage(Sender, PageNum);
    };
  }
  template <class TSystem>
  void InstallHandlers1(TSystem& System1) {
    System1.OnPrint = [this](TObject* Sender) { ReportSystem1Print(Sender); };
  }

  // Prints the selected entry (0 to 9) the way the main window's Print button does, with
  // ReportSystem and ReportSystem1 as the two report systems (TReportSystem) or as bare
  // engines standing in for them (TBaseReport). InstallHandlers1 must have run on
  // ReportSystem1; ReportSystem gets its handlers here. Nothing happens for other indexes.
  template <class TSystem>
  void PrintSelected(TSystem& ReportSystem, TSystem& ReportSystem1) {
    InstallHandlers(ReportSystem);
    switch (ItemIndex) {
      case ceColoredTextLines:
      case ceTextColumns:
      case ceTextColumnsAsTables:
      case ceBoxesWithText:
      case ceInvoice:
      case ceSimpleTable:
        ReportSystem.Execute();
        break;
      case ceDatabaseTable:
        DBTablePrinter1.SetEngine(&ReportSystem1);
        DBTablePrinter1.Execute(nullptr);
        break;
      case ceMasterDetail:
        DBTablePrinter2.SetEngine(&ReportSystem1);
        DBTablePrinter2.Execute(nullptr);
        break;
      case ceBioLife:
        ReportSystem.OnPrint = nullptr;  // the pages come from the page event
        ReportSystem.Execute();
        break;
      case ceEnvelopes:
        DetailShell2.SetEngine(&ReportSystem);
        DetailShell2.Execute(nullptr);
        break;
      default:
        break;
    }
  }

  TDBTablePrinter DBTablePrinter1;
  TDBTablePrinter DBTablePrinter2;
  TDBTablePrinter DBTablePrinter3;
  TDetailShell DetailShell1;  // kept with the others; no entry uses it
  TDetailShell DetailShell2;
  TTablePrinter TablePrinter1;

private:
  TdmMain& FData;
  std::unique_ptr<TSimpleTable> FSimpleTable;
};

// The report systems' settings that matter to the pages, as a report system hands them to
// the engine it runs: line heights from the font, margins of Margin inches on every side,
// inches as the unit (units factor 1), the demonstration's title and status line.
void ApplyDemoReportSettings(TBaseReport& Engine, double Margin = 0.5);

}  // namespace pagepress
