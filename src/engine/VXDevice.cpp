/*
 * Gives every device a default answer to each query: 96 pixels per inch, no unprintable margins,
 * no bin, paper, font or printer lists, and one copy at most. Settings for copies, duplex,
 * collate, orientation, bin and paper are only stored. The page size follows the resolution, and
 * the document and page operations do nothing. The render device raises the resolution to 600 and
 * measures text with the font manager against whichever canvas it draws on: a given one or its own
 * bitmap. The global device lives in one function-local slot and is created on demand.
 */
#include "engine/VXDevice.h"

#include <cmath>

#include "engine/VXFontManager.h"
#include "engine/VXPrinterDevice.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/RasterCanvas.h"

namespace pagepress {

// --- TVXBaseDevice ---

TVXBaseDevice::TVXBaseDevice() {
  // During base construction, virtual calls resolve to this class, so the page starts at 96 DPI:
  // 816 by 1056 pixels.
  ResetPageSize();
}

TVXBaseDevice::~TVXBaseDevice() = default;

void TVXBaseDevice::ResetPageSize() {
  // At 600 DPI this gives 5100 by 6600 pixels.
  FPageWidth = static_cast<int>(std::nearbyint(XDPI() * 8.5));
  FPageHeight = static_cast<int>(std::nearbyint(YDPI() * 11.0));
}

int TVXBaseDevice::XDPI() {
  return 96;
}
int TVXBaseDevice::YDPI() {
  return 96;
}
void TVXBaseDevice::GetUnprintableMargins(TRect& Rect) {
  Rect = TRect{};
}
TStrings* TVXBaseDevice::Bins() {
  return nullptr;
}
TStrings* TVXBaseDevice::Papers() {
  return nullptr;
}
TStrings* TVXBaseDevice::Fonts() {
  return nullptr;
}
TStrings* TVXBaseDevice::Printers() {
  return nullptr;
}
int TVXBaseDevice::GetOrientation() {
  return FOrientation;
}
void TVXBaseDevice::SetOrientation(int Value) {
  FOrientation = Value;
}
int TVXBaseDevice::MaxCopies() {
  return 1;
}
void TVXBaseDevice::SetCopies(int Value) {
  FCopies = Value;
}
int TVXBaseDevice::GetCopies() {
  return FCopies;
}
void TVXBaseDevice::SetDuplex(uint8_t Value) {
  FDuplex = Value;
}
uint8_t TVXBaseDevice::GetDuplex() {
  return FDuplex;
}
void TVXBaseDevice::SetCollate(bool Value) {
  FCollate = Value;
}
bool TVXBaseDevice::GetCollate() {
  return FCollate;
}
int TVXBaseDevice::PageHeight() {
  return FPageHeight;
}
int TVXBaseDevice::PageWidth() {
  return FPageWidth;
}
int TVXBaseDevice::TextWidth(const std::string& /*Text*/) {
  // Every text measures 0 pixels unless a device overrides this.
  return 0;
}
void TVXBaseDevice::PrintData(const void* /*Buffer*/, int /*Length*/) {}
void TVXBaseDevice::BeginDocPage() {}
void TVXBaseDevice::BeginDoc() {}
void TVXBaseDevice::EndDoc() {}
void TVXBaseDevice::AbortDoc() {}
void TVXBaseDevice::NewPage() {}
void TVXBaseDevice::NewPageOutput(bool /*Print*/) {}

bool TVXBaseDevice::SelectBin(const std::string& Name, bool /*Exact*/) {
  // Any name is accepted without lookup; Exact is ignored and the result is always true.
  FBinName = Name;
  return true;
}

bool TVXBaseDevice::SelectPaper(const std::string& Name, bool /*Exact*/) {
  FPaperName = Name;
  return true;
}

void TVXBaseDevice::GetPaperExtents(TPoint& /*Min*/, TPoint& /*Max*/) {}

bool TVXBaseDevice::SetPaperSize(int /*Code*/, int Width, int Height) {
  if (Width != 0 && Height != 0) {
    // Tenths of a millimetre become pixels: 2159 by 2794 gives 96×2159/254 = 816 by 1056 at 96
    // DPI.
    FPageWidth = static_cast<int>(std::nearbyint(XDPI() * static_cast<double>(Width) / 254.0));
    FPageHeight = static_cast<int>(std::nearbyint(YDPI() * static_cast<double>(Height) / 254.0));
  } else {
    ResetPageSize();
  }
  return true;
}

bool TVXBaseDevice::SupportsBin(int /*Code*/) {
  return true;
}
bool TVXBaseDevice::SupportsPaper(int /*Code*/) {
  return true;
}
bool TVXBaseDevice::SupportsOrientation() {
  return true;
}
bool TVXBaseDevice::SupportsDuplex() {
  return true;
}
bool TVXBaseDevice::SupportsCollate() {
  return true;
}
bool TVXBaseDevice::HasPrinters() {
  return false;
}
std::string TVXBaseDevice::DeviceName() {
  return std::string();
}
std::string TVXBaseDevice::DriverName() {
  return std::string();
}
std::string TVXBaseDevice::PortName() {
  return std::string();
}
void TVXBaseDevice::SetOutputFileName(const std::string& /*Name*/) {}
TDevMode* TVXBaseDevice::DevMode() {
  return nullptr;
}
void TVXBaseDevice::DevModeChanged() {}

// --- TVXRenderDevice ---

TVXRenderDevice::TVXRenderDevice() : FBitmap(std::make_unique<TBitmap>()) {
  // The base constructor sized the page at its own resolution; this device has 600.
  ResetPageSize();
  SetPrinting(true);
}

TVXRenderDevice::~TVXRenderDevice() = default;

TCanvas* TVXRenderDevice::Canvas() {
  // A given canvas wins. Otherwise the own bitmap is used, which exists whenever no canvas is
  // given.
  if (FCanvas != nullptr) return FCanvas;
  return FBitmap->Canvas();
}

int TVXRenderDevice::XDPI() {
  return 600;
}
int TVXRenderDevice::YDPI() {
  return 600;
}

int TVXRenderDevice::TextWidth(const std::string& Text) {
  return FontManager()->MeasureText(Canvas()->Font(), Text);
}

void TVXRenderDevice::SetCanvas(TCanvas* Value) {
  FCanvas = Value;
  if (FCanvas != nullptr) {
    // The given canvas is not owned, so only the own bitmap is freed.
    FBitmap.reset();
  } else if (!FBitmap) {
    FBitmap = std::make_unique<TBitmap>();
  }
}

// --- The global device ---

namespace {
std::unique_ptr<TVXBaseDevice>& GlobalDeviceSlot() {
  static std::unique_ptr<TVXBaseDevice> device;
  return device;
}
}  // namespace

TVXBaseDevice* GlobalDevice() {
  auto& slot = GlobalDeviceSlot();
  // This also runs after SetGlobalDevice(nullptr) has emptied the slot.
  if (!slot) slot = std::make_unique<TVXPrinterDevice>();
  return slot.get();
}

void SetGlobalDevice(std::unique_ptr<TVXBaseDevice> Device) {
  // The previous device is destroyed here, so pointers taken from GlobalDevice before this call
  // refer to a freed object.
  GlobalDeviceSlot() = std::move(Device);
}

}  // namespace pagepress
