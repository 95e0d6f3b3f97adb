#pragma once
// TLxRenderRTF: a report as one RTF document. Text runs become paragraphs in frames
// anchored to the page; lines, rectangles and ellipses become drawing objects; pictures,
// arcs, chords, pies and rotated text become embedded pictures (JPEG, or a Windows metafile
// wrapping the bitmap). Each report page is one group ended by a page break. The header
// (font and colour tables, information group, page setup) is known only at the end, so the
// file is written in one go when the document ends.
#include <memory>
#include <string>

#include "render/LxRender_Document.h"
#include "writers/LxRtfBody.h"
#include "writers/LxRtfDrawing.h"
#include "writers/LxRtfSyntax.h"

namespace pagepress {

class TLxRenderRTF : public TLxRenderDocument {
public:
  explicit TLxRenderRTF(TComponent* AOwner = nullptr);
  ~TLxRenderRTF() override;
  std::string ClassName() const override { return "TLxRenderRTF"; }

  // ===== Published properties (Author, Keywords, Creator, BackgroundImage, the Include
  // switches and JPEGQuality are inherited) =====
  // JPEG pictures as raw binary bytes (the RTF "bin" control word) instead of hexadecimal text.
  bool GraphicDataInBinary() const { return FGraphicDataInBinary; }
  void SetGraphicDataInBinary(bool Value) { FGraphicDataInBinary = Value; }
  // ifJPG or ifBMP; ifGIF is refused through ShowError.
  void SetExportImageFormat(TLxImageFormat Value) override;
  // dtTile is refused through ShowError.
  void SetBackgroundImageDisplayType(TLxBackgroundDisplayType Value) override;

  // ===== Render operations =====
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
  void TextRect(const TRect& Rect, double X, double Y, const std::string& Text) override;
  void RoundRect(double X1, double Y1, double X2, double Y2, double X3, double Y3) override;
  void DocBegin() override;
  void DocEnd() override;
  void PageBegin() override;
  void PageEnd() override;
  // The file is written only when the document ends.
  void PrintRender(TStream* Stream, const std::string& OutputFileName) override;
  // Backslashes doubled, braces escaped.
  std::string EncodeText(const std::string& Text) override;
  void FlushText() override;

private:
  // Page in range: pending text is written first so that the body keeps the recorded order.
  bool StartDrawing();
  TLxRtfStroke Stroke() const;
  TLxRtfPictureFormat PictureFormat() const;
  void WriteRun(const TLxTextDetails& Run);
  // Embeds Bitmap at (X, Y) twips (nothing for an empty one).
  void WritePicture(TBitmap* Bitmap, int X, int Y);
  void WritePicture(const TLxPicturePlacement& Picture);
  void WriteShapePicture(std::unique_ptr<TBitmap> Bitmap, double X1, double Y1, double X2, double Y2);
  std::string HeaderText();
  std::string BackgroundText() const;
  void WriteDocument();

  bool FGraphicDataInBinary = true;
  // One generation.
  std::unique_ptr<TLxRtfBody> FBody;
  TLxRtfFonts FFonts;
  TLxRtfColors FColors;
};

}  // namespace pagepress
