#pragma once
// TCanvasReport: the report engine that draws on a device canvas. It implements every
// device-level operation TBaseReport leaves open by converting the engine's coordinates into
// device pixels and calling the canvas, through the shared drawing helpers (the frame-mode
// box, tab shading, text placement) that every canvas engine uses, so that the printer, the
// preview and a bitmap show the same page. Its descendants supply the job: TPagePress runs a
// report straight onto the printer, TFilePrinter replays a recorded page stream.
//
// Every operation checks that a job runs and draws nothing while output is suppressed (a page
// outside the selection, an aborted job, output routed elsewhere).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/VXBase.h"

namespace pagepress {

class TCanvasReport : public TBaseReport {
public:
  // The size of the blocks PrintDataStream hands to the device.
  static constexpr int64_t DataBlockSize = 4096;

  explicit TCanvasReport(TComponent* AOwner = nullptr);
  ~TCanvasReport() override;
  std::string ClassName() const override { return "TCanvasReport"; }

  void DevicePrintCenter(const std::string& Text, double X) override;
  void DevicePrintLeft(const std::string& Text, double X) override;
  void DevicePrintRight(const std::string& Text, double X) override;
  void DevicePrintBlock(const std::string& Text, double X, double Width) override;
  void TabRectangle(double X1, double Y1, double X2, double Y2) override;
  void Arc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) override;
  void BrushCopy(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect, TColor Color) override;
  void Chord(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) override;
  void CopyRect(const TRect& DestRect, TCanvas* SourceCanvas, const TRect& SourceRect) override;
  void Draw(double X, double Y, TGraphic* Graphic) override;
  void DrawFocusRect(const TRect& Rect) override;
  void Ellipse(double X1, double Y1, double X2, double Y2) override;
  void FillRect(const TRect& Rect) override;
  void FloodFill(double X, double Y, TColor Color, TFillStyle FillStyle) override;
  void FrameRect(const TRect& Rect) override;
  void LineTo(double X, double Y) override;
  void MoveTo(double X, double Y) override;
  void Pie(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) override;
  void Polygon(const std::vector<TPoint>& Points) override;
  void Polyline(const std::vector<TPoint>& Points) override;
  void PrintBitmap(double X, double Y, double ScaleX, double ScaleY, TBitmap* Bitmap) override;
  void PrintBitmapRect(double X1, double Y1, double X2, double Y2, TBitmap* Bitmap) override;
  // Only with an OnDecodeImage handler, which fills a fresh bitmap from the image.
  void PrintImageRect(double X1, double Y1, double X2, double Y2, TStream* ImageStream,
                      const std::string& ImageType) override;
  void Rectangle(double X1, double Y1, double X2, double Y2) override;
  void RoundRect(double X1, double Y1, double X2, double Y2, double X3, double Y3) override;
  void StretchDraw(const TRect& Rect, TGraphic* Graphic) override;
  // Report text (UTF-8 accepted) with its baseline at (X, Y), clipped to Rect.
  void TextRect(const TRect& Rect, double X, double Y, const std::string& Text) override;
  // The bytes go to the device's raw output as they are.
  void PrintData(const std::string& Value) override;
  // Length 0: from the stream's position to its end. The bytes go to the device's raw
  // output in blocks of DataBlockSize, nothing added.
  void PrintDataStream(TStream* Stream, int64_t Length) override;

  // How PrintBitmap and PrintBitmapRect combine a bitmap with the page: 0 copies it, any
  // other value ANDs it with what is there (set by recorded streams).
  uint8_t BitmapRasterMode() const { return FBitmapRasterMode; }
  void SetBitmapRasterMode(uint8_t Value) { FBitmapRasterMode = Value; }

protected:
  // CheckPrinting, then whether drawing happens now.
  bool Drawing();
  // TextRect with engine text (Windows-1252) as it is: recorded text needs no conversion.
  void DrawTextRect(const TRect& Rect, double X, double Y, const std::string& Text);
  // True when this engine prints to the system's printers and none is usable: the jobs of
  // the printing engines then stop with "No printers are defined, aborting print job.".
  bool PrinterMissing() const;
  // Shows that message as an error.
  void ReportNoPrinters();

private:
  uint8_t FBitmapRasterMode = 0;
};

}  // namespace pagepress
