/*
 * Carries out the device-level drawing of TBaseReport on the engine's canvas. Every operation
 * first calls Drawing, which runs CheckPrinting and then returns false while output is suppressed,
 * so nothing reaches the canvas off the selected pages. Coordinates in report units are turned
 * into pixels with XUnitsToDevice and YUnitsToDevice, while TRect and TPoint arguments are passed
 * on unchanged as device coordinates. Line pieces may be held back by CollectLine rather than
 * drawn at once, and raw data goes to the device in fixed-size blocks.
 */
#include "stream/VXCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/VXDevice.h"
#include "engine/VXFontSelection.h"
#include "platform/AnsiCodePage.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"
#include "platform/FrameBox.h"
#include "platform/Stream.h"

namespace pagepress {

namespace {

int RoundPixels(double Value) {
  // nearbyint uses the current rounding mode; in the default mode halves go to the even neighbour,
  // so 2.5 becomes 2 and 3.5 becomes 4.
  return static_cast<int>(std::nearbyint(Value));
}

}  // namespace

TCanvasReport::TCanvasReport(TComponent* AOwner) : TBaseReport(AOwner) {}

TCanvasReport::~TCanvasReport() = default;

bool TCanvasReport::Drawing() {
  // CheckPrinting runs even when output is suppressed, so calls made outside a job are still
  // caught.
  CheckPrinting();
  return !OutputSuppressed();
}

bool TCanvasReport::PrinterMissing() const {
  // Only the shared global device counts, so an engine drawing on any other device is never
  // stopped for lack of printers.
  return Device() == GlobalDevice() && NoPrinters();
}

void TCanvasReport::ReportNoPrinters() {
  ShowError(Trans("No printers are defined, aborting print job."));
}

// ===== Text =====

void TCanvasReport::DevicePrintCenter(const std::string& Text, double X) {
  // Text placement is left to the shared canvas helpers, which every canvas engine uses, so all of
  // them place text alike.
  CanvasPrintCenter(Text, X);
}

void TCanvasReport::DevicePrintLeft(const std::string& Text, double X) {
  CanvasPrintLeft(Text, X);
}

void TCanvasReport::DevicePrintRight(const std::string& Text, double X) {
  CanvasPrintRight(Text, X);
}

void TCanvasReport::DevicePrintBlock(const std::string& Text, double X, double Width) {
  CanvasPrintBlock(Text, X, Width);
}

void TCanvasReport::TextRect(const TRect& Rect, double X, double Y, const std::string& Text) {
  // ReportText converts the caller's text to engine text first; DrawTextRect takes text that is
  // already in engine form.
  DrawTextRect(Rect, X, Y, ReportText(Text));
}

void TCanvasReport::DrawTextRect(const TRect& Rect, double X, double Y, const std::string& Text) {
  // Drawing is tested before the emptiness check so that CheckPrinting also runs for empty text.
  if (!Drawing() || Text.empty()) return;
  TFontSelection selection(this);
  TCanvas* canvas = Canvas();
  // With baseline alignment Y marks the baseline; the alignment returned here is restored
  // afterwards so that later text output keeps its own alignment.
  const unsigned align = canvas->SetTextAlign(TA_BASELINE | TA_LEFT);
  canvas->TextRect(Rect, XUnitsToDevice(X), YUnitsToDevice(Y), Text);
  canvas->SetTextAlign(align);
}

// ===== Shapes =====

void TCanvasReport::Arc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                        double Y4) {
  if (!Drawing()) return;
  Canvas()->Arc(XUnitsToDevice(X1), YUnitsToDevice(Y1), XUnitsToDevice(X2), YUnitsToDevice(Y2),
                XUnitsToDevice(X3), YUnitsToDevice(Y3), XUnitsToDevice(X4), YUnitsToDevice(Y4));
}

void TCanvasReport::Chord(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                          double Y4) {
  if (!Drawing()) return;
  Canvas()->Chord(XUnitsToDevice(X1), YUnitsToDevice(Y1), XUnitsToDevice(X2), YUnitsToDevice(Y2),
                  XUnitsToDevice(X3), YUnitsToDevice(Y3), XUnitsToDevice(X4), YUnitsToDevice(Y4));
}

void TCanvasReport::Pie(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                        double Y4) {
  if (!Drawing()) return;
  Canvas()->Pie(XUnitsToDevice(X1), YUnitsToDevice(Y1), XUnitsToDevice(X2), YUnitsToDevice(Y2),
                XUnitsToDevice(X3), YUnitsToDevice(Y3), XUnitsToDevice(X4), YUnitsToDevice(Y4));
}

void TCanvasReport::Ellipse(double X1, double Y1, double X2, double Y2) {
  if (!Drawing()) return;
  // The shared frame-box helper applies the engine's FrameMode, so preview and printer frame the
  // box the same way.
  DrawFrameBox(Canvas(), ffEllipse, XUnitsToDevice(X1), YUnitsToDevice(Y1), XUnitsToDevice(X2),
               YUnitsToDevice(Y2), FrameMode());
}

void TCanvasReport::Rectangle(double X1, double Y1, double X2, double Y2) {
  if (!Drawing()) return;
  DrawFrameBox(Canvas(), ffRectangle, XUnitsToDevice(X1), YUnitsToDevice(Y1), XUnitsToDevice(X2),
               YUnitsToDevice(Y2), FrameMode());
}

void TCanvasReport::TabRectangle(double X1, double Y1, double X2, double Y2) {
  if (!Drawing()) return;
  DrawTabRectangle(Canvas(), XUnitsToDevice(X1), YUnitsToDevice(Y1), XUnitsToDevice(X2), YUnitsToDevice(Y2));
}

void TCanvasReport::RoundRect(double X1, double Y1, double X2, double Y2, double X3, double Y3) {
  if (!Drawing()) return;
  // The corner is a size: scaled, but not moved by the origin.
  const int width = RoundPixels(XUnitsToInch(X3) * ScaleX() * ZoomPercent() / 10000.0 * DeviceXDPI());
  const int height = RoundPixels(YUnitsToInch(Y3) * ScaleY() * ZoomPercent() / 10000.0 * DeviceYDPI());
  Canvas()->RoundRect(XUnitsToDevice(X1), YUnitsToDevice(Y1), XUnitsToDevice(X2), YUnitsToDevice(Y2), width,
                      height);
}

void TCanvasReport::FloodFill(double X, double Y, TColor Color, TFillStyle FillStyle) {
  if (!Drawing()) return;
  Canvas()->FloodFill(XUnitsToDevice(X), YUnitsToDevice(Y), Color, FillStyle);
}

void TCanvasReport::DrawFocusRect(const TRect& Rect) {
  if (Drawing()) Canvas()->DrawFocusRect(Rect);
}

void TCanvasReport::FillRect(const TRect& Rect) {
  if (Drawing()) Canvas()->FillRect(Rect);
}

void TCanvasReport::FrameRect(const TRect& Rect) {
  if (Drawing()) Canvas()->FrameRect(Rect);
}

void TCanvasReport::Polygon(const std::vector<TPoint>& Points) {
  if (Drawing()) Canvas()->Polygon(Points);
}

void TCanvasReport::Polyline(const std::vector<TPoint>& Points) {
  if (Drawing()) Canvas()->Polyline(Points);
}

// ===== Lines =====

void TCanvasReport::MoveTo(double X, double Y) {
  if (!Drawing()) return;
  // The point is recorded even when not drawing directly, because LineTo reads it back as the
  // start of the next piece.
  if (DirectLines()) Canvas()->MoveTo(XUnitsToDevice(X), YUnitsToDevice(Y));
  SetLastLinePoint(X, Y);
}

void TCanvasReport::LineTo(double X, double Y) {
  if (!Drawing()) return;
  TCanvas* canvas = Canvas();
  if (DirectLines()) {
    // In direct mode the canvas pen already stands at the last point, so only the new end needs
    // recording.
    SetLastLinePoint(X, Y);
  } else {
    // In collected mode the canvas pen may have moved since MoveTo, so the start is rebuilt from
    // the stored last point less the origin, and the pen is moved there before drawing.
    const double fromX = LastLineX() - OriginX();
    const double fromY = LastLineY() - OriginY();
    // Level and upright pieces wait for the page end, merged with their neighbours.
    if (CollectLine(X, Y)) return;
    canvas->MoveTo(XUnitsToDevice(fromX), YUnitsToDevice(fromY));
  }
  canvas->LineTo(XUnitsToDevice(X), YUnitsToDevice(Y));
}

// ===== Pictures =====

void TCanvasReport::BrushCopy(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect, TColor Color) {
  if (Drawing()) Canvas()->BrushCopy(DestRect, Bitmap, SourceRect, Color);
}

void TCanvasReport::CopyRect(const TRect& DestRect, TCanvas* SourceCanvas, const TRect& SourceRect) {
  if (Drawing()) Canvas()->CopyRect(DestRect, SourceCanvas, SourceRect);
}

void TCanvasReport::Draw(double X, double Y, TGraphic* Graphic) {
  if (Drawing()) Canvas()->Draw(XUnitsToDevice(X), YUnitsToDevice(Y), Graphic);
}

void TCanvasReport::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (Drawing()) Canvas()->StretchDraw(Rect, Graphic);
}

void TCanvasReport::PrintBitmap(double X, double Y, double ScaleX, double ScaleY, TBitmap* Bitmap) {
  // A null or empty bitmap draws nothing.
  if (!Drawing() || Bitmap == nullptr || Bitmap->Empty()) return;
  const int x = XUnitsToDevice(X);
  const int y = YUnitsToDevice(Y);
  // The size is the bitmap's pixel size times the scales: a 200 by 100 bitmap with ScaleX 1.5 and
  // ScaleY 2 covers 300 by 200 pixels from (x, y).
  const TRect dest{x, y, x + RoundPixels(Bitmap->Width() * ScaleX),
                   y + RoundPixels(Bitmap->Height() * ScaleY)};
  Canvas()->StretchBitmap(dest, Bitmap, TRect{0, 0, Bitmap->Width(), Bitmap->Height()},
                          FBitmapRasterMode == 0 ? cmSrcCopy : cmSrcAnd);
}

void TCanvasReport::PrintBitmapRect(double X1, double Y1, double X2, double Y2, TBitmap* Bitmap) {
  if (!Drawing() || Bitmap == nullptr || Bitmap->Empty()) return;
  const TRect dest{XUnitsToDevice(X1), YUnitsToDevice(Y1), XUnitsToDevice(X2), YUnitsToDevice(Y2)};
  Canvas()->StretchBitmap(dest, Bitmap, TRect{0, 0, Bitmap->Width(), Bitmap->Height()},
                          FBitmapRasterMode == 0 ? cmSrcCopy : cmSrcAnd);
}

void TCanvasReport::PrintImageRect(double X1, double Y1, double X2, double Y2, TStream* ImageStream,
                                   const std::string& ImageType) {
  // Without a decoder the stream is not read at all.
  if (!Drawing() || !OnDecodeImage) return;
  TBitmap bitmap;
  OnDecodeImage(this, ImageStream, ImageType, &bitmap);
  // If the decoder leaves the bitmap empty, PrintBitmapRect draws nothing.
  PrintBitmapRect(X1, Y1, X2, Y2, &bitmap);
}

// ===== Raw data =====

void TCanvasReport::PrintData(const std::string& Value) {
  if (!Drawing() || Value.empty()) return;
  Device()->PrintData(Value.data(), static_cast<int>(Value.size()));
}

void TCanvasReport::PrintDataStream(TStream* Stream, int64_t Length) {
  if (!Drawing() || Stream == nullptr) return;
  // These are the bytes from the position to the end, never negative even if the position lies
  // past the end.
  const int64_t available = std::max<int64_t>(0, Stream->Size() - Stream->Position());
  // With 10000 bytes left, Length 0 or Length 20000 both send 10000 bytes, in blocks of 4096, 4096
  // and 1808.
  int64_t left = Length <= 0 ? available : std::min(Length, available);
  std::vector<char> block;
  while (left > 0) {
    block.resize(static_cast<size_t>(std::min(left, DataBlockSize)));
    Stream->ReadBuffer(block.data(), static_cast<int64_t>(block.size()));
    Device()->PrintData(block.data(), static_cast<int>(block.size()));
    left -= static_cast<int64_t>(block.size());
  }
}

}  // namespace pagepress
