#pragma once
// TLxRenderPDF: a report as one PDF 1.3 file. Text is placed as positioned runs in TrueType
// fonts that are named and measured but not embedded; lines and shapes become path
// operators; every picture becomes a JPEG image object; each page can carry a background
// colour and a background picture. Content streams are compressed with Flate when
// UseCompression is set (zlib level 1, 6 or 9 by CompressionMethod), else written as plain
// text.
//
// The document's objects, their numbering and order are kept by TLxPdfDocument; this class
// maps the render operations and the render's properties onto it.
#include <memory>
#include <string>

#include "render/LxRender_Document.h"
#include "writers/PDFFontEncoding.h"

namespace pagepress {

class TMemoryStream;
class TLxPdfDocument;
struct TLxPdfBackgroundBox;
struct TLxPdfPen;
struct TLxPdfBrush;
struct TLxPdfTextRun;

enum TPDFCompressionMethod { cmFastest, cmNormal, cmMaxCompress };
// zlib's level for Method: 1, 6 and 9.
int PdfCompressionLevel(TPDFCompressionMethod Method);

class TLxRenderPDF : public TLxRenderDocument {
public:
  explicit TLxRenderPDF(TComponent* AOwner = nullptr);
  ~TLxRenderPDF() override;
  std::string ClassName() const override { return "TLxRenderPDF"; }

  // ===== Published properties (Author, Keywords, Creator, BackgroundColor, BackgroundImage,
  // BackgroundImageDisplayType, IncludeLines, IncludeNonRectShapes, IncludeImages,
  // ExportImageFormat and JPEGQuality are inherited) =====
  // Shown as "Compress Document": content streams are Flate-compressed.
  bool UseCompression() const { return FUseCompression; }
  void SetUseCompression(bool Value) { FUseCompression = Value; }
  // Shown as "Compression Level": how hard Flate works when UseCompression is set.
  TPDFCompressionMethod CompressionMethod() const { return FCompressionMethod; }
  void SetCompressionMethod(TPDFCompressionMethod Value) { FCompressionMethod = Value; }
  // The encoding named in every font object.
  TPDFFontEncoding Encoding() const { return FEncoding; }
  void SetEncoding(TPDFFontEncoding Value) { FEncoding = Value; }
  // Only ifJPG is accepted; any other value is refused through ShowError.
  void SetExportImageFormat(TLxImageFormat Value) override;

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
  // Writes into a file under the first output name, or, when the caller gave an output
  // stream (OutputToStream) before, into memory that is copied to that stream at the end.
  void PrintRender(TStream* Stream, const std::string& OutputFileName) override;

  // ===== Document model hooks =====
  // Escaped for a PDF string: backslash and parentheses (and control bytes).
  std::string EncodeText(const std::string& Text) override;
  // Four decimals with a full stop.
  std::string FormatNumber(double Value) override;
  // Writes every pending run into the page content.
  void FlushText() override;

  // Where the background picture goes on a page of the current size (points from the
  // top-left corner).
  TLxPdfBackgroundBox BackgroundBox() const;

protected:
  void CloseFiles() override;

private:
  // True when a drawing operation may write: page in range and a document open; pending
  // text is written first so that text and graphics keep the recorded order.
  bool StartDrawing();
  TLxPdfPen CurrentPen() const;
  TLxPdfBrush CurrentBrush() const;
  // The font list position of a run's font (measured when first used).
  int FontIndexOf(const TLxFontAttrib& Font);
  // The run as the page content takes it; its text is moved there.
  TLxPdfTextRun PdfRun(TLxTextDetails& Run, int FontIndex) const;
  // The picture drawn as Picture places it; one that cannot be drawn is left out with a
  // warning.
  void PlacePicture(const TLxPicturePlacement& Picture);

  bool FUseCompression = true;
  TPDFCompressionMethod FCompressionMethod = cmMaxCompress;
  TPDFFontEncoding FEncoding = feWinAnsiEncoding;

  std::unique_ptr<TLxPdfDocument> FDocument;
  // The font of the last run and its position in the font list (-1: none yet).
  std::string FLastFontName;
  TFontStyles FLastFontStyle;
  int FLastFontIndex = -1;
  // The caller's stream, and the memory the document goes to until it is copied there.
  TStream* FCallerStream = nullptr;
  std::unique_ptr<TMemoryStream> FMemoryOutput;
};

}  // namespace pagepress
