#pragma once
// TPrinterCanvas: the canvas of a printed page. It draws vectors, not pixels: lines stay
// lines and text stays text (the font travels with the page), so a printer prints at its own
// resolution. Where a figure lies follows the raster canvas's rules (the path of a box runs
// through the centres of its edge pixels, text is placed by the shared text placement), so a
// printed page and a raster page of the same resolution agree in position.
//
// What a page cannot do: read its pixels back (Pixels answers -1, FloodFill does nothing),
// and mix modes only act on white paper (each pen is drawn in the colour its mode gives on
// white; modes that leave white paper white draw nothing).
//
// The canvas draws while a print document has given it a page (platform/PrintDocument);
// otherwise it only measures text.
#include <string>

#include "platform/Canvas.h"

class QPainter;
class QPainterPath;

namespace pagepress {

class TPrinterCanvas : public TCanvas {
public:
  TPrinterCanvas();
  ~TPrinterCanvas() override;
  std::string ClassName() const override { return "TPrinterCanvas"; }

  // The device's resolution and printable area (pixels); the canvas Font follows YDPI.
  void SetDevice(int XDPI, int YDPI, const TSize& Printable);
  int PixelsPerInchX() const override { return FXDPI; }
  int PixelsPerInchY() const override { return FYDPI; }
  TSize DeviceSize() const override { return FPrintable; }

  // The page being drawn: a painter whose unit is one pixel in X (the document scales Y
  // when the two resolutions differ), or nullptr between pages.
  void SetPainter(QPainter* Painter);
  // How many drawing operations reached a page since the count was last reset.
  int DrawCount() const { return FDrawCount; }
  void ResetDrawCount() { FDrawCount = 0; }

protected:
  void DoLine(const TPoint& From, const TPoint& To) override;
  void DoPolyline(const std::vector<TPoint>& Points) override;
  void DoPolygon(const std::vector<TPoint>& Points) override;
  void DoRectangle(const TRect& Box) override;
  void DoEllipse(const TRect& Box) override;
  void DoRoundRect(const TRect& Box, int CornerWidth, int CornerHeight) override;
  void DoArc(TArcKind Kind, const TRect& Box, const TPoint& Start, const TPoint& End) override;
  void DoFillRect(const TRect& Rect, bool UseBrush, TColor Color) override;
  void DoInvertFrame(const TRect& Rect) override;
  void DoFloodFill(int X, int Y, TColor Color, TFillStyle FillStyle) override;
  TColor DoGetPixel(int X, int Y) const override;
  void DoSetPixel(int X, int Y, TColor Color) override;
  void DoStretchBitmap(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect, TCopyMode Mode,
                       TColor TransparentColor) override;
  void DoCopyRect(const TRect& DestRect, TCanvas* Source, const TRect& SourceRect, TCopyMode Mode) override;
  void DoBrushCopy(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect, TColor Color) override;
  void DoTextOut(int X, int Y, unsigned Options, const TRect* Clip, const std::string& Text) override;

private:
  // A painter with the canvas clip set, or nullptr when there is no page; counts the draw.
  QPainter* Begin();
  void Stroke(const QPainterPath& Path);
  void FillAndStroke(const QPainterPath& Fill, const QPainterPath& Outline);

  QPainter* FPainter = nullptr;
  int FXDPI = 300;
  int FYDPI = 300;
  TSize FPrintable;
  int FDrawCount = 0;
};

}  // namespace pagepress
