// TVXPrinterDevice: printer list and selection, the settings record, metrics, and the
// document and page protocol over the platform's print documents.
#include "engine/VXPrinterDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/VXDefine.h"
#include "platform/Canvas.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/PrinterCanvas.h"
#include "platform/StringList.h"
#include "platform/StringUtils.h"

namespace pagepress {

namespace {

// Resolution a printer is taken to have when it tells none.
constexpr int UnknownResolution = 100;
// Paper extents when the printer tells none (tenths of a millimetre).
constexpr int SmallestPaper = 1;
// 32767 is the largest value of int16_t, the type the settings record's paper width and length are
// cast to when stored.
constexpr int LargestPaper = 32767;

// Whether Entry contains Name, in any letter case.
bool ContainsText(const std::string& Entry, const std::string& Name) {
  // Both sides are upper-cased before the search; an empty Name matches every entry, since finding
  // an empty string succeeds at position 0.
  return AnsiUpperCase(Entry).find(AnsiUpperCase(Name)) != std::string::npos;
}

// Exact comparison keeps letter case; only the substring search ignores it.
bool Matches(const std::string& Entry, const std::string& Name, bool Exact) {
  return Exact ? Entry == Name : ContainsText(Entry, Name);
}

// There are 254 tenths of a millimetre in an inch: 2100 tenths at 600 dpi give 2100 / 254 * 600 =
// 4960.6, rounded to 4961 pixels.
int Pixels(int Tenths, int Dpi) {
  return static_cast<int>(std::lround(Tenths / 254.0 * Dpi));
}

}  // namespace

// Yields 0 when the entry's object is not a TVXDeviceCode, a null object included.
int DeviceListCode(TStrings* List, int Index) {
  const auto* code = dynamic_cast<const TVXDeviceCode*>(List->Objects(Index));
  return code != nullptr ? code->Code : 0;
}

// All three lists start empty; Printers, Bins and Papers fill them on first request.
TVXPrinterDevice::TVXPrinterDevice()
    : FPrinters(std::make_unique<TStringList>(true)),
      FBins(std::make_unique<TStringList>(true)),
      FPapers(std::make_unique<TStringList>(true)) {}

TVXPrinterDevice::~TVXPrinterDevice() {
  // A document left open is dropped: nothing half-printed reaches a printer.
  if (FDocument) FDocument->Abort();
}

// ===== State checks =====

void TVXPrinterDevice::CheckPrinting() const {
  if (!Printing()) RaiseError(Trans("Invalid method call.  Device is not printing."));
}

void TVXPrinterDevice::CheckNotPrinting() const {
  if (Printing()) RaiseError(Trans("Invalid method call.  Device already printing."));
}

// ===== Printers and selection =====

TStrings* TVXPrinterDevice::Printers() {
  // A list that came back empty is asked for again next time.
  if (FPrinters->Count() > 0) return FPrinters.get();
  // One entry per print queue, keyed by the queue name; each TVXDeviceItem is released into the
  // Objects slot, which the selection methods read back with static_cast.
  for (const TPrinterQueue& queue : PrinterQueues()) {
    auto item = std::make_unique<TVXDeviceItem>();
    item->DeviceName = queue.Name;
    item->DriverName = queue.MakeAndModel;
    item->OutputName = queue.DeviceUri;
    FPrinters->AddObject(queue.Name, item.release());
  }
  return FPrinters.get();
}

// Returns to the never-selected state (-2) and drops everything cached for the previous printer,
// so capabilities, settings record and bin and paper lists are rebuilt for the next one; the
// no-printer flags are left to the caller.
void TVXPrinterDevice::ClearSelection() {
  FIndex = -2;
  FDeviceName.clear();
  FDriverName.clear();
  FPortName.clear();
  FHasCapabilities = false;
  FCapabilities = TPrinterCapabilities();
  FHasDevMode = false;
  FDevMode = TDevMode();
  FDevModeChanged = false;
  FBins->Clear();
  FPapers->Clear();
}

void TVXPrinterDevice::SelectPrinterIndex(int Index) {
  CheckNotPrinting();
  TStrings* printers = Printers();
  // -1 resolves to the entry whose name equals the default queue in any letter case, else the last
  // entry; with an empty list that is -1 again, which the range check below rejects.
  if (Index == -1) {
    const std::string preferred = DefaultPrinterQueue();
    Index = printers->Count() - 1;
    for (int i = 0; i < printers->Count(); ++i) {
      if (AnsiSameText(printers->Strings(i), preferred)) {
        Index = i;
        break;
      }
    }
  }
  ClearSelection();
  // Both flags are set before the range check, so an index out of range leaves the device known to
  // have no printer and NoPrinters does not try the default again.
  FNoPrintersKnown = true;
  FNoPrinters = true;
  if (Index < 0 || Index >= printers->Count()) return;
  const auto* item = static_cast<const TVXDeviceItem*>(printers->Objects(Index));
  FIndex = Index;
  FDeviceName = item->DeviceName;
  FDriverName = item->DriverName;
  FPortName = item->OutputName;
  // FIndex must be set first: Capabilities loads nothing while the index is negative.
  LoadDefaultDevMode();
  // A printer whose capabilities cannot be read counts as no printer at all.
  FNoPrinters = !FCapabilities.Valid;
}

bool TVXPrinterDevice::SelectPrinterByName(const std::string& Name, bool Exact) {
  CheckNotPrinting();
  TStrings* printers = Printers();
  for (int i = 0; i < printers->Count(); ++i) {
    const auto* item = static_cast<const TVXDeviceItem*>(printers->Objects(i));
    // A device "Laser" with port "usb" has the long name "Laser on usb"; exactly, "Laser" matches
    // through the device name and "Laser on usb" through the long name.
    const std::string longName = item->DeviceName + " on " + item->OutputName;
    bool found = false;
    if (!Exact) {
      found = ContainsText(longName, Name);
    } else if (Name.find(" on ") != std::string::npos) {
      found = longName == Name;
    } else {
      found = item->DeviceName == Name;
    }
    if (found) {
      SelectPrinterIndex(i);
      return true;
    }
  }
  return false;
}

bool TVXPrinterDevice::NoPrinters() {
  // Answers lazily: the first question selects the default printer when none was chosen yet; -2
  // tells "never selected" apart from a selection that failed.
  if (!FNoPrintersKnown) {
    if (Printers()->Count() == 0) {
      FNoPrinters = true;
      FNoPrintersKnown = true;
    } else if (FIndex == -2) {
      SelectPrinterIndex(-1);
    }
  }
  return FNoPrinters;
}

bool TVXPrinterDevice::Usable() {
  return !NoPrinters();
}

TVXBaseDevice* TVXPrinterDevice::Fallback() {
  // The render device is created only when something is first asked of a device without a usable
  // printer.
  if (!FFallback) FFallback = std::make_unique<TVXRenderDevice>();
  return FFallback.get();
}

const TPrinterCapabilities& TVXPrinterDevice::Capabilities() {
  // Loaded once per selection; with no printer selected the record stays as ClearSelection or
  // construction left it.
  if (!FHasCapabilities && FIndex >= 0) {
    FCapabilities = PrinterQueueCapabilities(FDeviceName);
    FHasCapabilities = true;
  }
  return FCapabilities;
}

void TVXPrinterDevice::LoadDefaultDevMode() {
  const TPrinterCapabilities& caps = Capabilities();
  FDevMode = TDevMode();
  // The flags set here are what the Supports methods later test, so a capability the printer lacks
  // stays unsupported until a setter adds its flag.
  FDevMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
  if (caps.MaxCopies > 1) FDevMode.dmFields |= DM_COPIES;
  if (!caps.Bins.empty()) FDevMode.dmFields |= DM_DEFAULTSOURCE;
  if (caps.Duplex) FDevMode.dmFields |= DM_DUPLEX;
  if (caps.Collate) FDevMode.dmFields |= DM_COLLATE;
  // DefaultPaper indexes Papers; a negative value means the printer names no default paper.
  if (caps.DefaultPaper >= 0)
    FDevMode.dmPaperSize = static_cast<int16_t>(caps.Papers[caps.DefaultPaper].Code);
  if (!caps.Bins.empty()) FDevMode.dmDefaultSource = static_cast<int16_t>(caps.Bins.front().Code);
  // Without valid capabilities there is no settings record, and DevMode and the getters answer
  // with their defaults.
  FHasDevMode = caps.Valid;
  FDevModeChanged = false;
}

TDevMode* TVXPrinterDevice::DevMode() {
  // Null without a usable printer or before a record was loaded.
  return Usable() && FHasDevMode ? &FDevMode : nullptr;
}

void TVXPrinterDevice::UseContext(TVXDeviceContext Kind) {
  // dcInformation only checks that the printer can be reached; dcDevice also starts a document
  // when none is running.
  if (Kind == dcNone || NoPrinters()) return;
  if (!Capabilities().Valid) {
    RaiseError(Format(Trans("Invalid Printer - %0:s on %1:s (%2:s)"), {FDeviceName, FPortName, FDriverName}));
  }
  if (Kind == dcDevice && !Printing()) BeginDoc();
}

bool TVXPrinterDevice::PrinterSetupDialog() {
  TPrinterSetup setup;
  setup.Queue = FDeviceName;
  if (Usable()) {
    setup.Orientation = GetOrientation();
    if (const TPrinterPaper* paper = CurrentPaper()) setup.PaperKey = paper->Key;
    // Width and length go to the dialog only for a user-defined size; 0 means a named paper.
    setup.PaperWidth = FDevMode.dmPaperSize == DMPAPER_USER ? FDevMode.dmPaperWidth : 0;
    setup.PaperLength = FDevMode.dmPaperSize == DMPAPER_USER ? FDevMode.dmPaperLength : 0;
    setup.Copies = GetCopies();
    setup.Collate = GetCollate();
    setup.Duplex = GetDuplex();
  }
  if (!ShowPrinterSetupDialog(setup)) return false;
  // Choosing another queue reselects it, which resets its settings record to defaults before the
  // dialog's settings are applied to it.
  if (setup.Queue != FDeviceName || FIndex < 0) SelectPrinterByName(setup.Queue, true);
  if (!Usable()) return true;
  SetOrientation(setup.Orientation);
  // A custom size wins over the paper key.
  if (setup.PaperWidth > 0 && setup.PaperLength > 0) {
    SetPaperSize(DMPAPER_USER, setup.PaperWidth, setup.PaperLength);
  } else {
    for (const TPrinterPaper& paper : Capabilities().Papers) {
      // Several papers sharing a key are harmless: a repeat of the code just set is refused by
      // SetPaperSize.
      if (paper.Key == setup.PaperKey) SetPaperSize(paper.Code, 0, 0);
    }
  }
  SetCopies(setup.Copies);
  SetCollate(setup.Collate);
  SetDuplex(static_cast<uint8_t>(setup.Duplex));
  return true;
}

void TVXPrinterDevice::SetOutputFileName(const std::string& Name) {
  CheckNotPrinting();
  FOutputFileName = Name;
}

// ===== Lists =====

void TVXPrinterDevice::FillCodeList(TStringList& List,
                                    const std::vector<std::pair<std::string, int>>& Entries) {
  // Filled only while empty, so each list is built once per selection; ClearSelection empties it
  // for the next printer.
  if (List.Count() > 0) return;
  for (const auto& [name, code] : Entries) List.AddObject(name, new TVXDeviceCode(code));
}

TStrings* TVXPrinterDevice::Bins() {
  if (!Usable()) return nullptr;
  std::vector<std::pair<std::string, int>> entries;
  // Bin names are cut to 24 characters, paper names below to 64.
  for (const TPrinterBin& bin : Capabilities().Bins) entries.emplace_back(bin.Name.substr(0, 24), bin.Code);
  FillCodeList(*FBins, entries);
  return FBins.get();
}

TStrings* TVXPrinterDevice::Papers() {
  if (!Usable()) return nullptr;
  std::vector<std::pair<std::string, int>> entries;
  for (const TPrinterPaper& paper : Capabilities().Papers)
    entries.emplace_back(paper.Name.substr(0, 64), paper.Code);
  FillCodeList(*FPapers, entries);
  return FPapers.get();
}

TStrings* TVXPrinterDevice::Fonts() {
  // The printer embeds the installed fonts: its faces are the screen's.
  return Screen->Fonts();
}

// ===== Metrics =====

TCanvas* TVXPrinterDevice::Canvas() {
  if (!Usable()) return Fallback()->Canvas();
  if (!FCanvas) {
    FCanvas = std::make_unique<TPrinterCanvas>();
    // The canvas is sized from the settings at its first use.
    FCanvas->SetDevice(XDPI(), YDPI(), TSize{PageWidth(), PageHeight()});
  }
  return FCanvas.get();
}

int TVXPrinterDevice::XDPI() {
  if (!Usable()) return Fallback()->XDPI();
  const int dpi = Capabilities().XDPI;
  // A printer reporting no resolution is taken as 100 dpi on that axis.
  return dpi > 0 ? dpi : UnknownResolution;
}

int TVXPrinterDevice::YDPI() {
  if (!Usable()) return Fallback()->YDPI();
  const int dpi = Capabilities().YDPI;
  return dpi > 0 ? dpi : UnknownResolution;
}

const TPrinterPaper* TVXPrinterDevice::CurrentPaper() {
  const TPrinterCapabilities& caps = Capabilities();
  for (const TPrinterPaper& paper : caps.Papers) {
    // Looked up by code; a code the printer does not list falls back to its default paper, or null
    // when it names none.
    if (paper.Code == FDevMode.dmPaperSize) return &paper;
  }
  return caps.DefaultPaper >= 0 ? &caps.Papers[caps.DefaultPaper] : nullptr;
}

TPrintPageFormat TVXPrinterDevice::CurrentFormat() {
  TPrintPageFormat format;
  format.XDPI = XDPI();
  format.YDPI = YDPI();
  // A record orientation of 2 is landscape, which GetOrientation reports as 1.
  format.Landscape = FDevMode.dmOrientation == 2;
  const TPrinterPaper* paper = CurrentPaper();
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  if (paper != nullptr) {
    format.Width = paper->Width;
    format.Length = paper->Length;
    left = paper->MarginLeft;
    top = paper->MarginTop;
    right = paper->MarginRight;
    bottom = paper->MarginBottom;
  }
  // A custom size replaces the paper's extents, while the margins stay those of the paper found
  // above.
  if (FDevMode.dmPaperSize == DMPAPER_USER && FDevMode.dmPaperWidth > 0 && FDevMode.dmPaperLength > 0) {
    format.Width = FDevMode.dmPaperWidth;
    format.Length = FDevMode.dmPaperLength;
  }
  // Turned a quarter counter-clockwise, the upright top edge becomes the left one.
  if (format.Landscape) {
    // Portrait margins left 50, top 60, right 70, bottom 80 become left 60, top 70, right 80,
    // bottom 50.
    format.MarginLeft = top;
    format.MarginTop = right;
    format.MarginRight = bottom;
    format.MarginBottom = left;
  } else {
    format.MarginLeft = left;
    format.MarginTop = top;
    format.MarginRight = right;
    format.MarginBottom = bottom;
  }
  return format;
}

void TVXPrinterDevice::GetUnprintableMargins(TRect& Rect) {
  if (!Usable()) {
    Fallback()->GetUnprintableMargins(Rect);
    return;
  }
  const TPrintPageFormat format = CurrentFormat();
  // Left and right margins scale by the horizontal resolution, top and bottom by the vertical one.
  Rect = TRect{Pixels(format.MarginLeft, format.XDPI), Pixels(format.MarginTop, format.YDPI),
               Pixels(format.MarginRight, format.XDPI), Pixels(format.MarginBottom, format.YDPI)};
}

int TVXPrinterDevice::PageWidth() {
  if (!Usable()) return Fallback()->PageWidth();
  // Measuring the page takes up any pending settings change.
  FDevModeChanged = false;
  const TPrintPageFormat format = CurrentFormat();
  // Landscape swaps the axes: 2100 by 2970 tenths at 600 dpi with no margins gives a width of 2970
  // / 254 * 600 = 7015.7, rounded to 7016 pixels.
  const int width = format.Landscape ? format.Length : format.Width;
  return Pixels(width, format.XDPI) - Pixels(format.MarginLeft, format.XDPI) -
         Pixels(format.MarginRight, format.XDPI);
}

int TVXPrinterDevice::PageHeight() {
  if (!Usable()) return Fallback()->PageHeight();
  FDevModeChanged = false;
  const TPrintPageFormat format = CurrentFormat();
  const int length = format.Landscape ? format.Width : format.Length;
  return Pixels(length, format.YDPI) - Pixels(format.MarginTop, format.YDPI) -
         Pixels(format.MarginBottom, format.YDPI);
}

int TVXPrinterDevice::TextWidth(const std::string& Text) {
  if (!Usable()) return Fallback()->TextWidth(Text);
  // Never less than 1, an empty text included.
  if (Text.empty()) return 1;
  return std::max(1, Canvas()->TextExtent(Text).cx);
}

// ===== Settings =====

int TVXPrinterDevice::GetOrientation() {
  // Record values 1 and 2 become 0 and 1; 0 without a record.
  return Usable() && FHasDevMode ? FDevMode.dmOrientation - 1 : 0;
}

void TVXPrinterDevice::SetOrientation(int Value) {
  // poDefault leaves the record as it is.
  if (Value == poDefault || !Usable()) return;
  FDevMode.dmOrientation = static_cast<int16_t>(Value + 1);
  FDevMode.dmFields |= DM_ORIENTATION;
  FDevModeChanged = true;
}

int TVXPrinterDevice::MaxCopies() {
  return Usable() ? std::max(1, Capabilities().MaxCopies) : 1;
}

void TVXPrinterDevice::SetCopies(int Value) {
  CheckNotPrinting();
  // Every count the printer can make is accepted, its maximum included.
  if (!Usable() || Value < 1 || Value > MaxCopies()) return;
  FDevMode.dmCopies = static_cast<int16_t>(Value);
  FDevMode.dmFields |= DM_COPIES;
  FDevModeChanged = true;
}

int TVXPrinterDevice::GetCopies() {
  // A count of 0 in the record reads as one copy.
  if (!Usable() || !FHasDevMode || FDevMode.dmCopies == 0) return 1;
  return FDevMode.dmCopies;
}

void TVXPrinterDevice::SetDuplex(uint8_t Value) {
  CheckNotPrinting();
  if (!Usable() || !SupportsDuplex()) return;
  // Stored one higher than given: 0, 1 and 2 become record values 1, 2 and 3.
  FDevMode.dmDuplex = static_cast<int16_t>(Value + 1);
  FDevModeChanged = true;
}

uint8_t TVXPrinterDevice::GetDuplex() {
  if (!Usable() || !FHasDevMode) return 0;
  const int duplex = FDevMode.dmDuplex;
  // Record values 1 to 3 map back to 0 to 2; any other value reads as 0.
  return duplex >= 1 && duplex <= 3 ? static_cast<uint8_t>(duplex - 1) : 0;
}

void TVXPrinterDevice::SetCollate(bool Value) {
  CheckNotPrinting();
  if (!Usable() || !SupportsCollate()) return;
  FDevMode.dmCollate = Value ? 1 : 0;
  FDevModeChanged = true;
}

bool TVXPrinterDevice::GetCollate() {
  return Usable() && FHasDevMode && FDevMode.dmCollate == 1;
}

bool TVXPrinterDevice::SupportsOrientation() {
  return Usable() && (FDevMode.dmFields & DM_ORIENTATION) != 0;
}

bool TVXPrinterDevice::SupportsDuplex() {
  return Usable() && (FDevMode.dmFields & DM_DUPLEX) != 0;
}

bool TVXPrinterDevice::SupportsCollate() {
  return Usable() && (FDevMode.dmFields & DM_COLLATE) != 0;
}

bool TVXPrinterDevice::SupportsBin(int Code) {
  // Needs both the bin flag in the record and the code among the printer's bins.
  if (!Usable() || (FDevMode.dmFields & DM_DEFAULTSOURCE) == 0) return false;
  const auto& bins = Capabilities().Bins;
  return std::any_of(bins.begin(), bins.end(), [Code](const TPrinterBin& Bin) { return Bin.Code == Code; });
}

bool TVXPrinterDevice::SupportsPaper(int Code) {
  if (!Usable() || (FDevMode.dmFields & DM_PAPERSIZE) == 0) return false;
  // The user-defined code is not looked up among the papers; it is allowed when the printer takes
  // custom sizes.
  if (Code == DMPAPER_USER) return Capabilities().UserPaper;
  const auto& papers = Capabilities().Papers;
  return std::any_of(papers.begin(), papers.end(),
                     [Code](const TPrinterPaper& Paper) { return Paper.Code == Code; });
}

bool TVXPrinterDevice::SelectBin(const std::string& Name, bool Exact) {
  if (!Usable()) return false;
  for (const TPrinterBin& bin : Capabilities().Bins) {
    // The first bin that matches is taken.
    if (!Matches(bin.Name, Name, Exact)) continue;
    FDevMode.dmDefaultSource = static_cast<int16_t>(bin.Code);
    FDevMode.dmFields |= DM_DEFAULTSOURCE;
    FDevModeChanged = true;
    return true;
  }
  return false;
}

bool TVXPrinterDevice::SelectPaper(const std::string& Name, bool Exact) {
  CheckNotPrinting();
  if (!Usable()) return false;
  for (const TPrinterPaper& paper : Capabilities().Papers) {
    if (!Matches(paper.Name, Name, Exact)) continue;
    FDevMode.dmPaperSize = static_cast<int16_t>(paper.Code);
    // Clearing the custom extents lets the named paper's own size apply in CurrentFormat and
    // JobOptions.
    FDevMode.dmPaperWidth = 0;
    FDevMode.dmPaperLength = 0;
    FDevMode.dmFields |= DM_PAPERSIZE;
    FDevModeChanged = true;
    return true;
  }
  return false;
}

void TVXPrinterDevice::GetPaperExtents(TPoint& Min, TPoint& Max) {
  const TPrinterCapabilities& caps = Capabilities();
  // Without custom sizes the whole range from 1 to 32767 is reported.
  if (!Usable() || !caps.UserPaper) {
    Min = TPoint{SmallestPaper, SmallestPaper};
    Max = TPoint{LargestPaper, LargestPaper};
    return;
  }
  // A missing length takes the width.
  Min = TPoint{caps.MinWidth, caps.MinLength > 0 ? caps.MinLength : caps.MinWidth};
  Max = TPoint{caps.MaxWidth, caps.MaxLength > 0 ? caps.MaxLength : caps.MaxWidth};
}

bool TVXPrinterDevice::SetPaperSize(int Code, int Width, int Height) {
  CheckNotPrinting();
  if (!Usable()) return false;
  TDevMode& dm = FDevMode;
  // Custom extents present before the change, whatever the paper code says.
  const bool userSize = dm.dmPaperWidth != 0 || dm.dmPaperLength != 0;
  // Width and Height both nonzero ask for a custom size and Code is ignored; otherwise Code names
  // a paper.
  if (Width != 0 && Height != 0) {
    TPoint smallest;
    TPoint largest;
    GetPaperExtents(smallest, largest);
    const bool same =
        dm.dmPaperSize == DMPAPER_USER && dm.dmPaperWidth == Width && dm.dmPaperLength == Height;
    const bool fits =
        Width >= smallest.X && Width <= largest.X && Height >= smallest.Y && Height <= largest.Y;
    // False for a printer without custom sizes, an unchanged size, or one outside the paper
    // extents.
    if (!SupportsPaper(DMPAPER_USER) || same || !fits) return false;
    dm.dmPaperSize = DMPAPER_USER;
    dm.dmPaperWidth = static_cast<int16_t>(Width);
    dm.dmPaperLength = static_cast<int16_t>(Height);
  } else {
    // Choosing the code already held is refused unless custom extents are present, in which case
    // they are cleared and true returned.
    if (!SupportsPaper(Code) || (Code == dm.dmPaperSize && !userSize)) return false;
    dm.dmPaperSize = static_cast<int16_t>(Code);
    dm.dmPaperWidth = 0;
    dm.dmPaperLength = 0;
  }
  // All three flags are set whichever branch ran, so a later read finds both size and extents
  // marked.
  dm.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
  FDevModeChanged = true;
  return true;
}

// ===== Documents and pages =====

TPrintJobOptions TVXPrinterDevice::JobOptions() {
  TPrintJobOptions options;
  options.Queue = FDeviceName;
  options.Title = Title();
  options.Copies = GetCopies();
  options.Collate = GetCollate();
  options.Duplex = GetDuplex();
  // A complete custom size is sent as width and length; otherwise the current paper's key.
  if (FDevMode.dmPaperSize == DMPAPER_USER && FDevMode.dmPaperWidth > 0 && FDevMode.dmPaperLength > 0) {
    options.PaperWidth = FDevMode.dmPaperWidth;
    options.PaperLength = FDevMode.dmPaperLength;
  } else if (const TPrinterPaper* paper = CurrentPaper()) {
    options.PaperKey = paper->Key;
  }
  for (const TPrinterBin& bin : Capabilities().Bins) {
    // The bin whose code equals the record's source gives the key; with several, the last one
    // wins.
    if (bin.Code == FDevMode.dmDefaultSource) options.BinKey = bin.Key;
  }
  return options;
}

void TVXPrinterDevice::BeginDoc() {
  CheckNotPrinting();
  if (!Usable()) return;
  // Raises when the printer cannot be reached, before any document exists.
  UseContext(dcInformation);
  // Creates the canvas now, because the document below keeps FCanvas's raw pointer.
  Canvas();
  FDocument = std::make_unique<TPrintDocument>(FCanvas.get(), JobOptions(), FOutputFileName);
  FDevModeChanged = false;
  FAborted = false;
  FPageOpen = false;
  SetPrinting(true);
}

void TVXPrinterDevice::StartDocumentPage() {
  // The settings record as it stands now lays out this page: an orientation or paper
  // change in the middle of a job turns the next page.
  const TPrintPageFormat format = CurrentFormat();
  FDocument->StartPage(format);
  FDevModeChanged = false;
  FPageOpen = true;
  // Lets the application handle pending events between pages.
  Application->ProcessMessages();
}

void TVXPrinterDevice::BeginDocPage() {
  BeginDoc();
  // BeginDoc makes no document without a usable printer, so no page is started then.
  if (FDocument) StartDocumentPage();
}

void TVXPrinterDevice::NewPage() {
  CheckPrinting();
  if (!FDocument) return;
  FDocument->EndPage();
  StartDocumentPage();
}

void TVXPrinterDevice::NewPageOutput(bool Print) {
  CheckPrinting();
  if (!FDocument) return;
  // Only an open page is ended; with Print false no page is left open until the next call.
  if (FPageOpen) FDocument->EndPage();
  FPageOpen = false;
  if (Print) StartDocumentPage();
}

void TVXPrinterDevice::PrintData(const void* Buffer, int Length) {
  // Silently ignored outside a document or with an empty buffer.
  if (!Printing() || !FDocument || Buffer == nullptr || Length <= 0) return;
  FDocument->AddRawData(Buffer, static_cast<size_t>(Length));
}

void TVXPrinterDevice::EndDoc() {
  CheckPrinting();
  // The document is taken out and printing switched off first, so the device is no longer printing
  // even if Finish or Abort raises.
  std::unique_ptr<TPrintDocument> document = std::move(FDocument);
  FPageOpen = false;
  SetPrinting(false);
  if (!document) return;
  if (FAborted) {
    document->Abort();
  } else {
    document->Finish();
  }
}

void TVXPrinterDevice::AbortDoc() {
  CheckPrinting();
  // Set before EndDoc so that it takes the abort branch instead of finishing the job.
  FAborted = true;
  if (FDocument) FDocument->Abort();
  EndDoc();
}

}  // namespace pagepress
