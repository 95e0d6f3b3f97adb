#pragma once
// TFilePreview: shows one page of a page stream on screen. It is the replay engine pointed
// at an off-screen page bitmap instead of the printer: for each page it paints the sheet
// (paper, margin, drop shadow, rulers, grid), replays the page's records over it at the
// current zoom and shows the bitmap in an image inside the host's scroll box.
//
// Only one page bitmap exists at a time and the stream is read page by page as pages are
// shown, so a long report takes no more memory than a short one. Scrolling moves the
// picture; only a change of page or zoom replays.
#include <memory>
#include <string>

#include "stream/VXFPrint.h"

namespace pagepress {

class TBitmap;
class TPen;
class TVXRenderDevice;
class TVXScrollBox;

// Monochrome pages and drop shadows exclude each other. Each shows why a change is refused
// and answers whether it may go ahead.
bool MonochromeAllowed(int ShadowDepth);
bool ShadowAllowed(bool Monochrome, int ShadowDepth);

class TFilePreview : public TFilePrinter {
public:
  explicit TFilePreview(TComponent* AOwner = nullptr);
  ~TFilePreview() override;
  std::string ClassName() const override { return "TFilePreview"; }

  // ===== Properties =====
  // The scrolling area that receives the page image (not owned; forgotten when destroyed).
  TVXScrollBox* ScrollBox() const { return FScrollBox; }
  void SetScrollBox(TVXScrollBox* Value);
  int ZoomInc() const { return FZoomInc; }
  void SetZoomInc(int Value) { FZoomInc = Value; }
  // Zoom in percent. -1.9 and below fit the page width, values between -1.9 and 0 the whole
  // page; others are kept within 10..200. OnZoomChange fires; without a handler a started
  // preview draws the page again.
  double ZoomFactor() const { return ZoomPercent(); }
  void SetZoomFactor(double Value);
  bool Monochrome() const { return FMonochrome; }
  // Refused (with a message) while a shadow is set.
  void SetMonochrome(bool Value);
  TMarginMethod MarginMethod() const { return FMarginMethod; }
  void SetMarginMethod(TMarginMethod Value) { FMarginMethod = Value; }
  // Margin around the paper in percent of the page width.
  double MarginPercent() const { return FMarginPercent; }
  void SetMarginPercent(double Value) { FMarginPercent = Value; }
  TRulerType RulerType() const { return FRulerType; }
  void SetRulerType(TRulerType Value) { FRulerType = Value; }
  TPen* GridPen() const { return FGridPen.get(); }
  // Copies Value.
  void SetGridPen(TPen* Value);
  // Spacing of grid lines in inches; 0 for none.
  double GridHoriz() const { return FGridHoriz; }
  void SetGridHoriz(double Value) { FGridHoriz = Value; }
  double GridVert() const { return FGridVert; }
  void SetGridVert(double Value) { FGridVert = Value; }
  int ShadowDepth() const { return FShadowDepth; }
  // Refused (with a message) while the preview is monochrome.
  void SetShadowDepth(int Value);
  int PageInc() const { return FPageInc; }
  void SetPageInc(int Value) { FPageInc = Value; }
  // Stored forms may carry these; they are read and ignored.
  void SetPagesHigh(int /*Value*/) {}
  void SetPagesWide(int /*Value*/) {}

  TNotifyEvent OnZoomChange;
  TNotifyEvent OnPageChange;

  // ===== The preview =====
  // Both start the preview and show page 1; nothing when it runs already.
  void Execute() override;
  void BeginJob() override;
  // Frees the page bitmap, the measuring device and a stream the engine opened.
  void EndJob() override;
  // Shows page N.
  void DrawPage(int N);
  void RedrawPage();
  void NextPage();
  void PrevPage();
  void ZoomIn();
  void ZoomOut();
  // The zoom at which the page width or the whole page fills the scroll box; never below 10.
  double ZoomPageWidthFactor();
  double ZoomPageFactor();
  int OutputKind() override { return 1; }

  bool Started() const { return FStarted; }
  bool HasNextPage();
  bool HasPrevPage();
  // The pixels reserved for the vertical and the horizontal ruler (0 or 20).
  int RulerLeft() const { return FRulerLeft; }
  int RulerTop() const { return FRulerTop; }
  // The page bitmap of the page shown (nullptr while the preview is not started).
  TBitmap* PageBitmap() const { return FBitmap.get(); }
  // The margin around the paper in pixels for the page shown.
  int PageMargin() const { return FPageMargin; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // The space the scroll box's bars and borders take.
  struct TScrollBoxFrame {
    int VertBarWidth = 0;
    int HorzBarHeight = 0;
    int BorderWidth = 0;
    int BorderHeight = 0;
  };

  void CheckStarted() const;
  void MeasureScrollBox();
  void CreatePageBitmap();
  void ReleasePreview();
  void PaintPage(int N);
  // The page size of the page read last, in pixels at 100 %.
  double PagePixelsWide() const;
  double PagePixelsHigh() const;
  double MarginFraction() const { return FMarginPercent / 100.0; }
  int FixedMargin() const;
  double FitWidth(int Available) const;

  TVXScrollBox* FScrollBox = nullptr;
  int FZoomInc = 10;
  bool FMonochrome = false;
  TMarginMethod FMarginMethod = mmFixed;
  double FMarginPercent = 0;
  TRulerType FRulerType = rtNone;
  std::unique_ptr<TPen> FGridPen;
  double FGridHoriz = 0;
  double FGridVert = 0;
  int FShadowDepth = 0;
  int FPageInc = 1;

  bool FStarted = false;
  int FRulerLeft = 0;
  int FRulerTop = 0;
  int FPageMargin = 0;
  TScrollBoxFrame FFrame;
  std::unique_ptr<TBitmap> FBitmap;
  std::unique_ptr<TVXRenderDevice> FMeasuringDevice;
};

}  // namespace pagepress
