#pragma once
// TReportSystem: runs a code-based report end to end from one Execute. The application writes
// the report in the system's events; Execute asks where the output goes (the setup step),
// generates the report through the file engine into a page stream while the status step
// shows progress, and delivers the stream: to the preview step, to the printer through the
// replay engine, to a snapshot file, or through a render into another format. Without a
// stream the report runs straight onto the printer.
//
// Each window step (setup, status, preview) runs through a handler called with the steps
// create, show, wait and free. The Override* events replace the built-in handlers; the
// built-in ones reach their windows through hooks the widgets library installs. Without the
// widgets library setup keeps DefaultDest, the status step shows nothing, and a preview ends
// Execute with an error.
//
// Every engine and window a run creates is gone when Execute returns, also when report code
// raises; so are the system's own memory stream and a temporary stream file of the run. A
// file the caller named is never deleted.
#include <functional>
#include <memory>
#include <string>

#include "engine/VXDefine.h"
#include "reportsystem/VXSystemOptions.h"

namespace pagepress {

class TBaseReport;
class TFilePreview;
class TFilePrinter;
class TMemoryStream;
class TReportFiler;
class TStream;
class TStrings;
class TStringList;
class TVXRender;
class TVXStatusLabel;

class TReportSystem;

// The four steps of a window handler.
enum TOverrideMode { omCreate, omShow, omWait, omFree };

// A window handler: creates its window into OverrideForm in step omCreate and gets it back
// in the later steps.
using TReportSystemEvent =
    std::function<void(TReportSystem* ReportSystem, TOverrideMode OverrideMode, TObject*& OverrideForm)>;

class TReportSystem : public TVXBaseComponent {
public:
  explicit TReportSystem(TComponent* AOwner = nullptr);
  ~TReportSystem() override;
  std::string ClassName() const override { return "TReportSystem"; }

  // ===== Published settings =====
  // Window captions; empty for a system made in code.
  const std::string& TitleSetup() const { return FTitleSetup; }
  void SetTitleSetup(const std::string& Value) { FTitleSetup = Value; }
  const std::string& TitleStatus() const { return FTitleStatus; }
  void SetTitleStatus(const std::string& Value) { FTitleStatus = Value; }
  const std::string& TitlePreview() const { return FTitlePreview; }
  void SetTitlePreview(const std::string& Value) { FTitlePreview = Value; }
  TSystemSetups SystemSetups() const { return FSystemSetups; }
  void SetSystemSetups(TSystemSetups Value) { FSystemSetups = Value; }
  TSystemOptions SystemOptions() const { return FSystemOptions; }
  void SetSystemOptions(TSystemOptions Value) { FSystemOptions = Value; }
  TReportDest DefaultDest() const { return FDefaultDest; }
  void SetDefaultDest(TReportDest Value) { FDefaultDest = Value; }
  TSystemFiler* SystemFiler() const { return FSystemFiler.get(); }
  TSystemPreview* SystemPreview() const { return FSystemPreview.get(); }
  TSystemPrinter* SystemPrinter() const { return FSystemPrinter.get(); }

  // ===== Events handed to every engine the system creates =====
  TNotifyEvent OnPrint;
  TPrintPageEvent OnPrintPage;
  TNotifyEvent OnBeforePrint;
  TNotifyEvent OnAfterPrint;
  TNotifyEvent OnNewPage;
  TNotifyEvent OnNewColumn;
  TNotifyEvent OnPrintHeader;
  TNotifyEvent OnPrintFooter;
  TNotifyEvent OnEndOfSection;
  TDecodeImageEvent OnDecodeImage;
  // Fired with the preview engine as Sender: after it has been configured, and after it has
  // shown its first page.
  TNotifyEvent OnPreviewSetup;
  TNotifyEvent OnPreviewShow;
  // Replace the built-in window handlers; an unassigned one receives the built-in handler at
  // its first use.
  TReportSystemEvent OverrideSetup;
  TReportSystemEvent OverrideStatus;
  TReportSystemEvent OverridePreview;

  // ===== The run =====
  void Execute();
  // Copies the ten report events into Engine.
  void CopyEvents(TBaseReport* Engine) const;
  // For a preview window's engines: the stream settings to both, the preview settings, the
  // macro texts and OnDecodeImage to both; then OnPreviewSetup.
  void PreparePreview(TFilePrinter* Replay, TFilePreview* Preview);
  // Starts the preview (its first page is shown), then OnPreviewShow.
  void StartPreview(TFilePreview* Preview);

  // ===== State of the current or last run =====
  TReportDest ReportDest() const { return FReportDest; }
  void SetReportDest(TReportDest Value) { FReportDest = Value; }
  // The file rdFile writes; empty for the other destinations.
  const std::string& OutputFileName() const { return FOutputFileName; }
  void SetOutputFileName(const std::string& Value) { FOutputFileName = Value; }
  // With rdFile: the printer driver's output goes to OutputFileName.
  bool PrinterFile() const { return FPrinterFile; }
  void SetPrinterFile(bool Value) { FPrinterFile = Value; }
  // With rdFile: the render that writes OutputFileName (not owned; forgotten when destroyed).
  TVXRender* RenderObject() const { return FRenderObject; }
  void SetRenderObject(TVXRender* Value);
  bool Aborted() const { return FAborted; }
  // The setup step sets it when the user cancels.
  void SetAborted(bool Value) { FAborted = Value; }
  // The printer cannot make the copies itself: the system prints the stream once per copy.
  bool SystemCopies() const { return FSystemCopies; }
  // The generating engine's macro texts, handed to the engines that read its stream.
  TStrings* MacroStrings() const;
  // The engine of the current step, or nullptr (a status window's Cancel aborts it).
  TBaseReport* BaseReport() const { return FBaseReport; }
  // The status label kept from the generating engine for the printing step.
  TVXStatusLabel* StatusLabel() const { return FStatusLabel; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool StreamNeeded() const;
  void Generate();
  void FinishGeneration(TReportFiler& Filer, const std::string& GivenFileName);
  void Deliver();
  void Print();
  std::unique_ptr<TBaseReport> CreatePrintEngine();
  void PrintCopies(TBaseReport& Engine);
  void Render();
  void Preview();
  // The status handler's steps; CloseStatus runs omFree when omCreate ran and omFree did not.
  void StatusStep(TOverrideMode Mode);
  void CloseStatus();
  // Runs all four steps of Handler, omFree also when an earlier step fails.
  void RunWindowSteps(const TReportSystemEvent& Handler);
  // What every run leaves behind, also when it fails: no status window, the caller's stream
  // back in SystemFiler, no memory stream, no temporary stream file.
  void FinishRun(TStream* CallerStream);
  void SetStatusLabel(TVXStatusLabel* Value);

  std::string FTitleSetup;
  std::string FTitleStatus;
  std::string FTitlePreview;
  TSystemSetups FSystemSetups{ssAllowSetup,    ssAllowCopies,       ssAllowCollate,
                              ssAllowDuplex,   ssAllowDestPreview,  ssAllowDestPrinter,
                              ssAllowDestFile, ssAllowPrinterSetup, ssAllowPreviewSetup};
  TSystemOptions FSystemOptions{soShowStatus, soAllowPrintFromPreview, soPreviewModal};
  TReportDest FDefaultDest = rdPreview;
  std::unique_ptr<TSystemFiler> FSystemFiler;
  std::unique_ptr<TSystemPreview> FSystemPreview;
  std::unique_ptr<TSystemPrinter> FSystemPrinter;

  TReportDest FReportDest = rdPreview;
  std::string FOutputFileName;
  bool FPrinterFile = true;
  TVXRender* FRenderObject = nullptr;
  bool FAborted = false;
  bool FSystemCopies = false;
  std::unique_ptr<TStringList> FMacroStrings;
  TBaseReport* FBaseReport = nullptr;
  TVXStatusLabel* FStatusLabel = nullptr;

  // The run's own memory stream (smMemory) and the temporary stream file its filer created.
  std::unique_ptr<TMemoryStream> FMemoryStream;
  std::string FTemporaryFile;
  TObject* FStatusForm = nullptr;
  bool FStatusOpen = false;
};

}  // namespace pagepress
