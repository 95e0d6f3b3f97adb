#pragma once
// TLxRenderGraphic: the base of the picture renders (BMP, JPEG, GIF, EMF, WMF). Every page
// that passes the page filter is drawn onto a raster of 96 pixels per inch with the
// platform's raster canvas, kept until the page ends, scaled by ScaleX and ScaleY and handed
// to the subclass, which encodes it into the page's file: report.bmp for the first rendered
// page, then report0002.bmp, report0003.bmp...
//
// Positions in inches become round(inches x 96) pixels, rectangles in points round(points /
// 72 x 96) per edge (halves to even). Text is drawn with its baseline on the given Y, as
// the PDF writer and the printer place it; turned text goes through a rotated bitmap.
#include <memory>
#include <string>

#include "render/LxRender_Main.h"

namespace pagepress {

class TBitmap;
class TCanvas;
class TStream;

class TLxRenderGraphic : public TLxRender {
public:
  explicit TLxRenderGraphic(TComponent* AOwner = nullptr);
  ~TLxRenderGraphic() override;
  std::string ClassName() const override { return "TLxRenderGraphic"; }

  // ===== Published properties =====
  // (BackgroundColor, BackgroundImage and BackgroundImageDisplayType are the render base's.)
  // Factors applied to the page raster when a page is saved: greater than 0 and at most 16.
  // Other values are refused through ShowError and the factor keeps its value.
  double ScaleX() const { return FScaleX; }
  void SetScaleX(double Value);
  // True for a factor SetScaleX and SetScaleY accept.
  static bool ValidScale(double Value);
  double ScaleY() const { return FScaleY; }
  void SetScaleY(double Value);

  // The raster of the current page (nullptr outside a page).
  TBitmap* PageBitmap() const { return FPageBitmap.get(); }

  // ===== Drawing operations =====
  void Arc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) override;
  void Chord(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) override;
  void CenterText(const std::string& Text, double X, double Y) override;
  void Ellipse(double X1, double Y1, double X2, double Y2) override;
  void LeftText(const std::string& Text, double X, double Y) override;
  void LineTo(double X, double Y) override;
  void Pie(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) override;
  void RightText(const std::string& Text, double X, double Y) override;
  void PrintBitmapRect(TBitmap* Bitmap, double X1, double Y1, double X2, double Y2) override;
  void PrintBitmap(TBitmap* Bitmap, double X, double Y, double ScaleX, double ScaleY) override;
  void StretchDraw(const TRect& Rect, TGraphic* Graphic) override;
  void Draw(TGraphic* Graphic, double X, double Y) override;
  void PrintSpaces(const std::string& Text, double X, double Y, double Width) override;
  void Rectangle(double X1, double Y1, double X2, double Y2) override;
  void FillRect(const TRect& Rect) override;
  void TextRect(const TRect& Rect, double X, double Y, const std::string& Text) override;
  void RoundRect(double X1, double Y1, double X2, double Y2, double X3, double Y3) override;
  void PageBegin() override;
  void PageEnd() override;
  // The render base's steps, then the first output file and the converter.
  void PrintRender(TStream* Stream, const std::string& OutputFileName) override;

  // round(Inches x 96) and round(Points / 72 x 96).
  static int InchesToPixels(double Inches);
  static int PointsToPixels(int Points);

protected:
  // Encodes the finished page (already scaled) into Stream.
  virtual void SavePage(TBitmap* Page, TStream* Stream) = 0;
  void CloseFiles() override;

private:
  // The page canvas, or nullptr when nothing is to be drawn (page outside the filter).
  TCanvas* PageCanvas() const;
  void UsePen();
  void UseBrush();
  void UseFont();
  // Text whose left edge is at X (pixels) on the baseline Y (pixels).
  void DrawText(const std::string& Text, int X, int Y, int Alignment, int Width);
  void PlaceText(const std::string& Text, double X, double Y, int Alignment);
  // Graphic stretched into a transparent bitmap of Width x Height, drawn at (X, Y).
  void DrawTransparent(TGraphic* Graphic, int X, int Y, int Width, int Height);
  void DrawBackground();
  // The page raster stretched by the factors.
  std::unique_ptr<TBitmap> ScaledPage() const;

  double FScaleX = 1.0;
  double FScaleY = 1.0;
  std::unique_ptr<TBitmap> FPageBitmap;
  std::unique_ptr<TStream> FPageFile;
};

}  // namespace pagepress
