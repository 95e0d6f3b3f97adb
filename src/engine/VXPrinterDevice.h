#pragma once
// TVXPrinterDevice: the device bound to the system's printers (the queues of the print
// service). It lists the printers, selects one, keeps its settings record (orientation,
// paper, copies, bin, duplex, collation), measures text on the printer's canvas and runs the
// document and page protocol of a print job: the pages are drawn as vectors and sent to the
// queue as one job when the document ends; raw data goes as a raw job of its own.
//
// Without a usable printer the device answers as the printer-less render device does
// (600 pixels per inch, a memory canvas, text measured by the font metrics manager), reports
// that no printers exist, and its printer operations do nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/VXDevice.h"
#include "platform/Object.h"
#include "platform/PrintDocument.h"
#include "platform/Printers.h"

namespace pagepress {

class TPrinterCanvas;
class TStringList;

// One printer entry: the queue name, its driver (make and model) and where it prints (the
// queue's device address, the port).
class TVXDeviceItem : public TObject {
public:
  std::string ClassName() const override { return "TVXDeviceItem"; }
  std::string DeviceName;
  std::string DriverName;
  std::string OutputName;
};

// The code that travels with a name of the bin and paper lists (in Objects).
class TVXDeviceCode : public TObject {
public:
  explicit TVXDeviceCode(int Value) : Code(Value) {}
  std::string ClassName() const override { return "TVXDeviceCode"; }
  int Code;
};
// The code of entry Index of a bin or paper list.
int DeviceListCode(TStrings* List, int Index);

enum TVXDeviceContext { dcNone, dcInformation, dcDevice };

class TVXPrinterDevice : public TVXBaseDevice {
public:
  TVXPrinterDevice();
  ~TVXPrinterDevice() override;
  std::string ClassName() const override { return "TVXPrinterDevice"; }

  // ===== The device interface =====
  TCanvas* Canvas() override;
  int XDPI() override;
  int YDPI() override;
  void GetUnprintableMargins(TRect& Rect) override;
  TStrings* Bins() override;
  TStrings* Papers() override;
  TStrings* Fonts() override;
  TStrings* Printers() override;
  int GetOrientation() override;
  void SetOrientation(int Value) override;
  int MaxCopies() override;
  // 1 <= Value <= MaxCopies; refused while printing.
  void SetCopies(int Value) override;
  int GetCopies() override;
  void SetDuplex(uint8_t Value) override;
  uint8_t GetDuplex() override;
  void SetCollate(bool Value) override;
  bool GetCollate() override;
  int PageHeight() override;
  int PageWidth() override;
  int TextWidth(const std::string& Text) override;
  // The bytes go to the printer as they are, as a raw job of the current document.
  void PrintData(const void* Buffer, int Length) override;
  void BeginDocPage() override;
  void BeginDoc() override;
  void EndDoc() override;
  void AbortDoc() override;
  void NewPage() override;
  void NewPageOutput(bool Print) override;
  bool SelectBin(const std::string& Name, bool Exact) override;
  bool SelectPaper(const std::string& Name, bool Exact) override;
  // Tenths of a millimetre: X the width, Y the length.
  void GetPaperExtents(TPoint& Min, TPoint& Max) override;
  bool SetPaperSize(int Code, int Width, int Height) override;
  bool SupportsBin(int Code) override;
  bool SupportsPaper(int Code) override;
  bool SupportsOrientation() override;
  bool SupportsDuplex() override;
  bool SupportsCollate() override;
  bool HasPrinters() override { return !NoPrinters(); }
  std::string DeviceName() override { return FDeviceName; }
  std::string DriverName() override { return FDriverName; }
  std::string PortName() override { return FPortName; }
  // Refused while printing; an empty name prints to the printer again.
  void SetOutputFileName(const std::string& Name) override;
  TDevMode* DevMode() override;
  void DevModeChanged() override { FDevModeChanged = true; }

  // ===== Printer selection =====
  // -1: the print service's default destination (the last entry when it names none of
  // them); otherwise that entry of Printers. Refused while printing.
  void SelectPrinterIndex(int Index);
  // Not Exact: the first entry whose long name (device, " on ", port) contains Name in any
  // letter case. Exact: Name with " on " must equal the long name, otherwise the device
  // name. Refused while printing.
  bool SelectPrinterByName(const std::string& Name, bool Exact);
  // -2 until a printer was chosen.
  int PrinterIndex() const { return FIndex; }
  // The printer-setup dialog for the selected printer; on OK its printer and settings are
  // taken. False when cancelled or without a dialog (headless).
  bool PrinterSetupDialog();
  // True when there is no printer or none could be selected; remembered until a printer is
  // selected again.
  bool NoPrinters();
  const std::string& OutputFileName() const { return FOutputFileName; }
  bool PageOpen() const { return FPageOpen; }
  bool Aborted() const { return FAborted; }
  // Switches between no context, the information context (the printer's capabilities) and
  // the device context (a document); raises "Invalid Printer - ..." when the selected
  // printer cannot be reached.
  void UseContext(TVXDeviceContext Kind);

private:
  void CheckPrinting() const;
  void CheckNotPrinting() const;
  // The selected printer's capabilities, loaded on first use.
  const TPrinterCapabilities& Capabilities();
  void ClearSelection();
  void LoadDefaultDevMode();
  bool Usable();
  TVXBaseDevice* Fallback();
  // The selected paper (the default one when the record names none the printer has).
  const TPrinterPaper* CurrentPaper();
  // The page as the settings record lays it out, and what a job is sent with.
  TPrintPageFormat CurrentFormat();
  TPrintJobOptions JobOptions();
  void StartDocumentPage();
  void FillCodeList(TStringList& List, const std::vector<std::pair<std::string, int>>& Entries);

  std::unique_ptr<TStringList> FPrinters;
  int FIndex = -2;
  std::string FDeviceName;
  std::string FDriverName;
  std::string FPortName;
  bool FNoPrintersKnown = false;
  bool FNoPrinters = true;
  bool FHasCapabilities = false;
  TPrinterCapabilities FCapabilities;
  bool FHasDevMode = false;
  TDevMode FDevMode;
  bool FDevModeChanged = false;
  std::unique_ptr<TStringList> FBins;
  std::unique_ptr<TStringList> FPapers;
  std::string FOutputFileName;
  bool FPageOpen = false;
  bool FAborted = false;
  std::unique_ptr<TPrinterCanvas> FCanvas;
  std::unique_ptr<TPrintDocument> FDocument;
  std::unique_ptr<TVXRenderDevice> FFallback;
};

}  // namespace pagepress
