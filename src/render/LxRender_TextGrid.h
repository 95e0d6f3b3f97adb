#pragma once
// TLxRenderTextGrid: the base of the writers that lay text runs onto a grid of character
// cells and output no graphics (the plain-text and spreadsheet writers). It measures the
// cell once, the size of "W" in 10-point Courier New on the screen, and turns every drawing
// operation into the end of the pending text block, so text keeps its stream order.
#include "render/LxRender_Document.h"

namespace pagepress {

class TLxRenderTextGrid : public TLxRenderDocument {
public:
  explicit TLxRenderTextGrid(TComponent* AOwner = nullptr);
  ~TLxRenderTextGrid() override;
  std::string ClassName() const override { return "TLxRenderTextGrid"; }

  // The character cell in pixels (0 until measured).
  double CellWidth() const { return FCellWidth; }
  double CellHeight() const { return FCellHeight; }

  // ===== Graphics: not output, but they end a text block =====
  void Arc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) override;
  void Chord(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) override;
  void Ellipse(double X1, double Y1, double X2, double Y2) override;
  void LineTo(double X, double Y) override;
  void Pie(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) override;
  void PrintBitmapRect(TBitmap* Bitmap, double X1, double Y1, double X2, double Y2) override;
  void PrintBitmap(TBitmap* Bitmap, double X, double Y, double ScaleX, double ScaleY) override;
  void StretchDraw(const TRect& Rect, TGraphic* Graphic) override;
  void Draw(TGraphic* Graphic, double X, double Y) override;
  void Rectangle(double X1, double Y1, double X2, double Y2) override;
  void FillRect(const TRect& Rect) override;
  void RoundRect(double X1, double Y1, double X2, double Y2, double X3, double Y3) override;

protected:
  // Measures the cell unless it is measured; Charset and Pitch of the first run placed.
  void MeasureCell(TFontCharset Charset, TFontPitch Pitch);
  void MeasureCell();
  // The next measurement measures again.
  void ResetCell();
  // On a page inside the filter: flushes the pending block.
  void GraphicOperation();
  // The run of a clipped text (TextRect): left-aligned in the converter's font, as wide as
  // Rect (points) in pixels, its text cut to what fits; X and Y in pixels.
  TLxTextDetails ClippedRun(const TRect& Rect, double X, double Y, const std::string& Text);

private:
  double FCellWidth = 0;
  double FCellHeight = 0;
};

}  // namespace pagepress
