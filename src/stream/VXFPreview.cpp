// TFilePreview: the preview's lifecycle, zoom and paging, and one page drawn on the page
// bitmap.
#include "stream/VXFPreview.h"

#include <algorithm>
#include <cmath>

#include "engine/VXDevice.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Pen.h"
#include "platform/RasterCanvas.h"
#include "stream/VXPreviewPaper.h"
#include "stream/VXScrollBox.h"

namespace pagepress {

namespace {

// Fitted zooms can come out tiny or negative in a small scroll box; a page is never shown
// smaller than this.
constexpr double MinimumZoom = 10;
// Only an explicit zoom given to SetZoomFactor is held under this ceiling; the fitted zooms get
// only the lower bound, so a page fitted to a large scroll box can exceed 200 %.
constexpr double MaximumZoom = 200;
// The space ZoomPageFactor keeps free around the page.
constexpr int WholePageSlack = 4;

// The render device bound to the page bitmap's canvas: text is measured by the font metrics
// manager (as when the stream was generated without a printer), at the bitmap's resolution.
class TPreviewDevice : public TVXRenderDevice {
public:
  std::string ClassName() const override { return "TPreviewDevice"; }
  // The bitmap's canvas is set to the screen's resolution in CreatePageBitmap, so at 100 % one
  // inch of the page takes as many pixels as an inch on screen.
  int XDPI() override { return Canvas()->PixelsPerInchX(); }
  int YDPI() override { return Canvas()->PixelsPerInchY(); }
};

int RoundPixels(double Value) {
  return static_cast<int>(std::nearbyint(Value));
}

// The vertical ruler takes a strip on the left, the horizontal one a strip across the top.
int RulerLeftOf(TRulerType Type) {
  return ShowsVerticalRuler(Type) ? RulerSize : 0;
}

int RulerTopOf(TRulerType Type) {
  return ShowsHorizontalRuler(Type) ? RulerSize : 0;
}

}  // namespace

// A depth of 0 or less counts as no shadow; otherwise the message is shown and the change is
// refused.
bool MonochromeAllowed(int ShadowDepth) {
  if (ShadowDepth <= 0) return true;
  ShowMessage(Trans("Monochrome not allowed while shadows are in effect.") + "\n" +
              Trans("Change ShadowDepth to 0 first"));
  return false;
}

// A depth of 0 or less is let through even while monochrome; SetShadowDepth then stores it as 0.
bool ShadowAllowed(bool Monochrome, int ShadowDepth) {
  if (!Monochrome || ShadowDepth <= 0) return true;
  ShowMessage(Trans("Shadows not allowed while monochrome in effect.") + "\n" +
              Trans("Change Monochrome to false first"));
  return false;
}

// The grid pen exists from construction on, so GridPen() and the Assign in SetGridPen always have
// an object.
TFilePreview::TFilePreview(TComponent* AOwner) : TFilePrinter(AOwner), FGridPen(std::make_unique<TPen>()) {}

TFilePreview::~TFilePreview() {
  try {
    EndJob();
  } catch (...) {
    // Nothing may escape a destructor; the preview's resources are gone either way.
  }
  // Drops the free notification registered with the scroll box, so it holds none for this object
  // after destruction.
  SetScrollBox(nullptr);
}

// ===== Properties =====

void TFilePreview::SetScrollBox(TVXScrollBox* Value) {
  // Returning on the same box avoids removing and registering the same notification again.
  if (Value == FScrollBox) return;
  if (FScrollBox != nullptr) RemoveFreeNotification(FScrollBox);
  FScrollBox = Value;
  if (FScrollBox != nullptr) FreeNotification(FScrollBox);
}

void TFilePreview::Notification(TComponent* AComponent, TOperation Operation) {
  TFilePrinter::Notification(AComponent, Operation);
  // The box is going away: forgetting it makes a later BeginJob raise its error instead of using a
  // destroyed box.
  if (Operation == opRemove && AComponent == FScrollBox) FScrollBox = nullptr;
}

// Examples: -2 fits the page width, -1 fits the whole page, 0 becomes 10 and 350 becomes 200. Both
// fit modes call CheckStarted, so a negative value before BeginJob raises an error.
void TFilePreview::SetZoomFactor(double Value) {
  double zoom = Value;
  if (Value <= -1.9) {
    zoom = ZoomPageWidthFactor();
  } else if (Value < 0) {
    zoom = ZoomPageFactor();
  } else {
    zoom = std::clamp(Value, MinimumZoom, MaximumZoom);
  }
  SetZoomPercent(zoom);
  // With a handler assigned, only the handler runs; the page is not drawn again here.
  if (OnZoomChange) {
    OnZoomChange(this);
  } else if (FStarted) {
    RedrawPage();
  }
}

void TFilePreview::SetMonochrome(bool Value) {
  // Switching monochrome off is never checked; only switching it on is tested against the shadow.
  if (Value && !MonochromeAllowed(FShadowDepth)) return;
  FMonochrome = Value;
}

void TFilePreview::SetShadowDepth(int Value) {
  // The check runs on the raw value, so a negative depth passes and is stored as 0.
  if (!ShadowAllowed(FMonochrome, Value)) return;
  FShadowDepth = std::max(0, Value);
}

void TFilePreview::SetGridPen(TPen* Value) {
  FGridPen->Assign(Value);
}

// ===== The preview =====

void TFilePreview::Execute() {
  // Unlike TFilePrinter::Execute, this prints nothing: it only starts the preview.
  BeginJob();
}

void TFilePreview::BeginJob() {
  // A second call while started changes nothing.
  if (FStarted) return;
  if (FScrollBox == nullptr) RaiseError(Trans("ScrollBox must be assigned for FilePreview component"));
  CheckNotPrinting();
  // Created before CreatePageBitmap, which binds it to the bitmap's canvas and dereferences it.
  FMeasuringDevice = std::make_unique<TPreviewDevice>();
  try {
    SetReportDateTime(Now());
    // FStarted is still false here, so a handler that calls DrawPage or RedrawPage draws nothing
    // yet.
    if (OnZoomChange) OnZoomChange(this);
    // The frame sizes must be known before any fitted zoom is computed.
    MeasureScrollBox();
    CreatePageBitmap();
    // Zeroed until the first DrawPage sets the offsets to the ruler sizes.
    SetDevicePixelOffsetX(0);
    SetDevicePixelOffsetY(0);
    // Every preview reads its stream from the start.
    CloseInput();
    // OpenInput returns false only after it has shown its error; the preview is released and
    // BeginJob returns quietly with FStarted false.
    if (!OpenInput()) {
      ReleasePreview();
      return;
    }
    ReadHeader();
    ResetPageMetrics();
    SetCurrentPage(0);
    SetAborted(false);
    SetDestinations(TOutputKinds{0, 1, 2, 3, 4});
    AttachCanvasFont();
    SetPrinting(true);
    ResetState();
    // Set only now, just before the first page, because DrawPage returns at once while not
    // started.
    FStarted = true;
    DrawPage(1);
  } catch (...) {
    // Any failure frees the bitmap, the device and the input, leaves FStarted false and passes the
    // exception on.
    ReleasePreview();
    throw;
  }
}

void TFilePreview::EndJob() {
  ReleasePreview();
}

void TFilePreview::ReleasePreview() {
  // Cleared first so HasNextPage, HasPrevPage and DrawPage report and do nothing from here on.
  FStarted = false;
  // The canvas font was attached only by a BeginJob that reached SetPrinting(true).
  if (Printing()) {
    DetachCanvasFont();
    ClearFontCache();
    ClearPendingLines();
    SetPrinting(false);
  }
  // The image exists only once CreatePageBitmap has run, which the bitmap's presence shows.
  if (FScrollBox != nullptr && FBitmap) FScrollBox->FreeImage();
  // The engine lets go of the device before the device itself is destroyed on the next line.
  SetDevice(nullptr);
  FMeasuringDevice.reset();
  FBitmap.reset();
  CloseInput();
}

// With both ranges at 0 no bar shows, so size minus client size is the border. Forcing a range
// above twice the box size brings a bar, and the client size it costs is the bar's thickness.
// Example: width 400, client 396 gives a border of 4; with the horizontal range at 801 the client
// height drops from 296 to 279, a bar of 17. The old ranges are set back at the end.
void TFilePreview::MeasureScrollBox() {
  TVXScrollBox& box = *FScrollBox;
  const int horzRange = box.HorzRange();
  const int vertRange = box.VertRange();
  box.SetHorzRange(0);
  box.SetVertRange(0);
  const int clientWidth = box.ClientWidth();
  const int clientHeight = box.ClientHeight();
  FFrame.BorderWidth = box.Width() - clientWidth;
  FFrame.BorderHeight = box.Height() - clientHeight;
  box.SetHorzRange(2 * box.Width() + 1);
  FFrame.HorzBarHeight = clientHeight - box.ClientHeight();
  box.SetHorzRange(0);
  box.SetVertRange(2 * box.Height() + 1);
  FFrame.VertBarWidth = clientWidth - box.ClientWidth();
  box.SetVertRange(0);
  box.SetHorzRange(horzRange);
  box.SetVertRange(vertRange);
}

void TFilePreview::CreatePageBitmap() {
  FBitmap = std::make_unique<TBitmap>();
  // This is the resolution TPreviewDevice reports as its DPI.
  FBitmap->Canvas()->SetPixelsPerInch(Screen->PixelsPerInch());
  FBitmap->SetMonochrome(FMonochrome);
  FMeasuringDevice->SetCanvas(FBitmap->Canvas());
  SetDevice(FMeasuringDevice.get());
  FScrollBox->CreateImage();
  // Placeholder bounds; PaintPage sets the real ones for each page.
  FScrollBox->SetImageBounds(TRect{0, 0, 100, 100});
}

void TFilePreview::DrawPage(int N) {
  if (!FStarted) return;
  // Monochrome wins: the shadow is dropped directly, without SetShadowDepth's message.
  if (FMonochrome) FShadowDepth = 0;
  // Recomputed on each draw, so a changed RulerType shows on the next page drawn; the device
  // offsets move the page's drawing right and down past the rulers.
  FRulerLeft = RulerLeftOf(FRulerType);
  FRulerTop = RulerTopOf(FRulerType);
  SetDevicePixelOffsetX(FRulerLeft);
  SetDevicePixelOffsetY(FRulerTop);
  // The cursor is popped and the per-page font cache and pending lines are cleared on both the
  // normal and the failing path.
  Screen->PushCursor(crHourGlass);
  try {
    PaintPage(N);
  } catch (...) {
    Screen->PopCursor();
    ClearFontCache();
    ClearPendingLines();
    throw;
  }
  Screen->PopCursor();
  ClearFontCache();
  ClearPendingLines();
}

void TFilePreview::PaintPage(int N) {
  // Read first: a page may carry its own size, which PagePixelsWide and PagePixelsHigh use below.
  GotoPage(N);
  SetCurrentPage(N);
  if (OnPageChange) OnPageChange(this);
  int horzPosition = 0;
  int vertPosition = 0;
  // The view's place is saved and set to 0 while image and ranges change, then restored at the
  // end.
  if (FScrollBox != nullptr) {
    horzPosition = FScrollBox->HorzPosition();
    vertPosition = FScrollBox->VertPosition();
    FScrollBox->SetHorzPosition(0);
    FScrollBox->SetVertPosition(0);
  }
  const double zoom = ZoomPercent() / 100.0;
  // A fixed margin ignores the zoom, a proportional one follows it. Example: an 816-pixel-wide
  // page with a 5 % margin gets 41 pixels fixed, or round(816 × 0.05 × 0.5) = 20 at 50 %.
  FPageMargin =
      FMarginMethod == mmFixed ? FixedMargin() : RoundPixels(PagePixelsWide() * MarginFraction() * zoom);
  TPreviewPaperLayout layout;
  // Example: 816 pixels at 50 % is 408, plus a shadow of 4 and a 20-pixel ruler gives a bitmap 432
  // wide.
  layout.Width = RoundPixels(PagePixelsWide() * zoom) + FShadowDepth + FRulerLeft;
  layout.Height = RoundPixels(PagePixelsHigh() * zoom) + FShadowDepth + FRulerTop;
  layout.ShadowDepth = FShadowDepth;
  layout.RulerLeft = FRulerLeft;
  layout.RulerTop = FRulerTop;
  layout.RulerType = FRulerType;
  // The sheet's rulers and grid are spaced in inches, so they need the resolution at this zoom.
  layout.PixelsPerInch = DeviceXDPI() * zoom;
  layout.BackColor = FScrollBox != nullptr ? FScrollBox->Color() : clWhite;
  layout.GridHoriz = FGridHoriz;
  layout.GridVert = FGridVert;
  layout.GridPen = FGridPen.get();
  // Set again because Monochrome may have changed since CreatePageBitmap.
  FBitmap->SetMonochrome(FMonochrome);
  FBitmap->SetSize(layout.Width, layout.Height);
  // The sheet is no part of the report: the engine's font must not follow its labels.
  DetachCanvasFont();
  PaintPreviewPaper(FBitmap->Canvas(), layout);
  AttachCanvasFont();
  // The page's records are replayed over the freshly painted sheet.
  TFilePrinter::DrawPage(N);
  if (FScrollBox == nullptr) return;
  // The image sits one margin in from the top left, and the ranges add a margin on each side, so
  // the margin shows all round.
  FScrollBox->SetImageBounds(
      TRect{FPageMargin, FPageMargin, FPageMargin + layout.Width, FPageMargin + layout.Height});
  FScrollBox->ShowPicture(FBitmap.get());
  FScrollBox->SetHorzRange(layout.Width + 2 * FPageMargin);
  FScrollBox->SetVertRange(layout.Height + 2 * FPageMargin);
  FScrollBox->SetHorzPosition(horzPosition);
  FScrollBox->SetVertPosition(vertPosition);
}

// Draws the current page again, for example after a change of zoom, ruler, grid or shadow.
void TFilePreview::RedrawPage() {
  DrawPage(CurrentPage());
}

bool TFilePreview::HasNextPage() {
  return FStarted && CurrentPage() < PageCount();
}

bool TFilePreview::HasPrevPage() {
  return FStarted && CurrentPage() > 1;
}

// A step past either end stops at the last or the first page.
void TFilePreview::NextPage() {
  // Example: on page 8 of 10 with PageInc 5 the step stops at 10; a PageInc of 0 or less steps by
  // 1.
  if (HasNextPage()) DrawPage(std::min(CurrentPage() + std::max(1, FPageInc), PageCount()));
}

void TFilePreview::PrevPage() {
  // Example: on page 3 with PageInc 5 the step stops at 1.
  if (HasPrevPage()) DrawPage(std::max(CurrentPage() - std::max(1, FPageInc), 1));
}

void TFilePreview::ZoomIn() {
  // After a fitted zoom the step starts from the fitted percent; SetZoomFactor keeps the result at
  // most 200.
  SetZoomFactor(ZoomFactor() + FZoomInc);
}

void TFilePreview::ZoomOut() {
  // The result must stay above 0, which SetZoomFactor would read as a fit request. Example: at 15
  // with a step of 10 the 5 becomes 10; at 10 nothing changes.
  if (ZoomFactor() > FZoomInc) SetZoomFactor(ZoomFactor() - FZoomInc);
}

// ===== Fitting the page to the scroll box =====

void TFilePreview::CheckStarted() const {
  if (!FStarted) RaiseError(Trans("Invalid method call.  PagePress is not printing."));
}

double TFilePreview::PagePixelsWide() const {
  // Example: 96 dpi × 8.5 inches = 816 pixels.
  return DeviceXDPI() * StreamPageWidth();
}

double TFilePreview::PagePixelsHigh() const {
  return DeviceYDPI() * StreamPageHeight();
}

int TFilePreview::FixedMargin() const {
  // Taken at 100 %, so the fixed margin keeps its pixel size at every zoom.
  return RoundPixels(PagePixelsWide() * MarginFraction());
}

// The zoom (a fraction) at which the page and its margins fill Available pixels of width.
double TFilePreview::FitWidth(int Available) const {
  const double pageWidth = PagePixelsWide();
  // A page width of 0 or not a number would divide by zero; 1.0 means 100 %.
  if (!(pageWidth > 0)) return 1.0;
  // Example: 900 available, border 4, fixed margin 41, page 816 gives (900 − 4 − 82) / 816 ≈
  // 0.998.
  if (FMarginMethod == mmFixed) return (Available - (FFrame.BorderWidth + 2 * FixedMargin())) / pageWidth;
  return (Available - FFrame.BorderWidth) / (pageWidth * (1 + 2 * MarginFraction()));
}

double TFilePreview::ZoomPageWidthFactor() {
  CheckStarted();
  // Without a scroll box the current zoom is kept.
  if (FScrollBox == nullptr) return ZoomFactor();
  const int rulerLeft = RulerLeftOf(FRulerType);
  const int rulerTop = RulerTopOf(FRulerType);
  const int available = FScrollBox->Width() - FShadowDepth - rulerLeft;
  double zoom = FitWidth(available);
  const int margin =
      FMarginMethod == mmFixed ? FixedMargin() : RoundPixels(PagePixelsWide() * MarginFraction() * zoom);
  // A page taller than the box brings the vertical scroll bar, which takes width away.
  const int roomHigh = FScrollBox->Height() - FShadowDepth - rulerTop - FFrame.BorderHeight;
  // If the page at this zoom plus two margins is taller than the room, the fit is done again with
  // the vertical bar's width taken off.
  if (roomHigh < zoom * PagePixelsHigh() + 2 * margin) zoom = FitWidth(available - FFrame.VertBarWidth);
  // Turned into percent; only the lower bound applies.
  return std::max(MinimumZoom, zoom * 100);
}

double TFilePreview::ZoomPageFactor() {
  CheckStarted();
  if (FScrollBox == nullptr) return ZoomFactor();
  const double pageWidth = PagePixelsWide();
  const double pageHeight = PagePixelsHigh();
  // A zero or missing page size keeps the current zoom instead of dividing by it.
  if (!(pageWidth > 0) || !(pageHeight > 0)) return ZoomFactor();
  const int rulerLeft = RulerLeftOf(FRulerType);
  const int rulerTop = RulerTopOf(FRulerType);
  const double availableWide = FScrollBox->Width() - FShadowDepth - rulerLeft - WholePageSlack;
  const double availableHigh = FScrollBox->Height() - FShadowDepth - rulerTop - WholePageSlack;
  const double m = MarginFraction();
  double zoomX = 0;
  double zoomY = 0;
  // A fixed margin is a constant to subtract; a proportional one grows with the zoom, and since it
  // is a fraction of the page width on every side, the height fit adds 2m times the width.
  if (FMarginMethod == mmFixed) {
    const double margins = 2 * FixedMargin();
    zoomX = (availableWide - margins) / pageWidth;
    zoomY = (availableHigh - margins) / pageHeight;
  } else {
    zoomX = availableWide / (pageWidth * (1 + 2 * m));
    zoomY = availableHigh / (pageHeight + pageWidth * 2 * m);
  }
  // The smaller fit lets the whole page show. Example: 596 pixels of height for a 1056 × 816 page
  // with m = 0.05 gives 596 / 1137.6 ≈ 0.524.
  return std::max(MinimumZoom, std::min(zoomX, zoomY) * 100);
}

}  // namespace pagepress
