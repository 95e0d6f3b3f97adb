// TLxRenderPDF: the render operations mapped onto the PDF document.
#include "writers/LxRender_PDF.h"

#include <cmath>

#include "engine/VXDefine.h"
#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/Graphic.h"
#include "platform/Pen.h"
#include "platform/Picture.h"
#include "platform/Stream.h"
#include "render/LxPictureBudget.h"
#include "render/LxRender_Utils.h"
#include "stream/VXStreamBounds.h"
#include "writers/LxPdfContent.h"
#include "writers/LxPdfDocument.h"
#include "writers/LxPdfFonts.h"
#include "writers/LxPdfImages.h"
#include "writers/LxPdfSyntax.h"

namespace pagepress {

namespace {

// Pixels per inch of the screen unit used for text extents, run positions and background picture
// sizes; e.g. 192 pixels are 2 inches.
constexpr double ScreenPixelsPerInch = 96.0;
// StretchDraw renders its picture at this resolution.
constexpr double StretchPixelsPerInch = 400.0;
// A picture placed larger than this (inches) needs numbers beyond what PDF readers take
// (the positions of a page stream stay within the same bound).
constexpr double MaxPictureExtent = MaxStreamCoordinate;

}  // namespace

// Any value outside the enum reaches the default branch and gets level 9, the same as
// cmMaxCompress.
int PdfCompressionLevel(TPDFCompressionMethod Method) {
  switch (Method) {
    case cmFastest:
      return 1;
    case cmNormal:
      return 6;
    case cmMaxCompress:
    default:
      return 9;
  }
}

TLxRenderPDF::TLxRenderPDF(TComponent* AOwner) : TLxRenderDocument(AOwner) {
  SetDisplayName("Adobe Acrobat Document (*.pdf)");
  SetFileExtension("*.pdf");
}

// Defaulted here, where TLxPdfDocument and TMemoryStream are complete types for the unique_ptr
// deleters.
TLxRenderPDF::~TLxRenderPDF() = default;

// Every format but ifJPG is refused: the error is shown and the stored format is left unchanged.
void TLxRenderPDF::SetExportImageFormat(TLxImageFormat Value) {
  if (Value != ifJPG) {
    ShowError(Trans("The PDF export supports only the JPEG image format"));
    return;
  }
  TLxRenderDocument::SetExportImageFormat(Value);
}

std::string TLxRenderPDF::EncodeText(const std::string& Text) {
  return PdfEscapeText(Text);
}

std::string TLxRenderPDF::FormatNumber(double Value) {
  return PdfNumber(Value);
}

// ===== Generation =====

void TLxRenderPDF::PrintRender(TStream* Stream, const std::string& OutputFileName) {
  // The stream the caller set is read before the base PrintRender call.
  TStream* callerStream = OutputStream();
  TLxRenderDocument::PrintRender(Stream, OutputFileName);
  if (Cancelled()) return;
  if (callerStream) {
    FCallerStream = callerStream;
    // The document is built in memory; DocEnd copies the finished bytes to FCallerStream.
    FMemoryOutput = std::make_unique<TMemoryStream>();
    OutputToStream(FMemoryOutput.get());
  } else if (!OpenOutputFile(OutputFiles()->Strings(0))) {
    return;
  }
  RunConverter(Stream);
}

void TLxRenderPDF::DocBegin() {
  if (Cancelled()) return;
  TLxRenderDocument::DocBegin();
  if (Cancelled() || !OutputStream()) return;  // an OnDocBegin handler may have aborted
  // A fresh document is bound to the current output, the file or the memory stream. The font cache
  // is reset because its indexes refer to the previous document's font list.
  FDocument = std::make_unique<TLxPdfDocument>(OutputStream());
  FLastFontIndex = -1;
  FDocument->SetEncoding(FEncoding);
  FDocument->SetIncludeImages(IncludeImages());
  FDocument->SetJPEGQuality(JPEGQuality());
  FDocument->SetBackgroundColor(BackgroundColor());
  // Level 0 when compression is off, else 1, 6 or 9; e.g. UseCompression with cmNormal gives 6.
  FDocument->SetCompressionLevel(FUseCompression ? PdfCompressionLevel(FCompressionMethod) : 0);
  FDocument->SetBackgroundPicture(BackgroundImage() ? BackgroundImage()->Graphic() : nullptr);
  FDocument->BeginDocument();
}

void TLxRenderPDF::PageBegin() {
  // Pages outside the chosen range get no PDF page, and the base hook is not called for them.
  if (!CurrentPageInRange()) return;
  TLxRenderDocument::PageBegin();
  // An OnPageBegin handler may have cancelled the generation.
  if (!FDocument || !CurrentPageInRange()) return;
  // The background box is computed per page from the current page size.
  FDocument->BeginPage(PageWidth(), PageHeight(), BackgroundBox());
}

void TLxRenderPDF::PageEnd() {
  if (CurrentPageInRange() && FDocument) {
    // Pending runs are written before the page closes, so they land in this page's content.
    if (TextPending()) FlushText();
    FDocument->EndPage();
  }
  TLxRenderDocument::PageEnd();
}

void TLxRenderPDF::DocEnd() {
  // The document is finished only on a normal end. On cancellation it is dropped without
  // EndDocument, and nothing is copied to the caller's stream.
  if (!Cancelled() && FDocument) {
    TLxPdfInfo info;
    info.Author = Author();
    info.Keywords = Keywords();
    info.Creator = Creator();
    // The title comes from the converter when one is attached; otherwise it is empty.
    info.Title = Converter() ? Converter()->Title() : std::string();
    info.CreationDate = Now();
    info.TimeZoneBias = GetTimeZoneBias();
    FDocument->EndDocument(info, PageWidth(), PageHeight());
    // The memory is copied only now, once the document is complete.
    if (FCallerStream && FMemoryOutput) FMemoryOutput->SaveToStream(FCallerStream);
  }
  // Released before the base DocEnd, for the same reason as in CloseFiles.
  FDocument.reset();
  TLxRenderDocument::DocEnd();
  // Cleared so that a later run never copies into a stale caller stream.
  FCallerStream = nullptr;
  FMemoryOutput.reset();
}

void TLxRenderPDF::CloseFiles() {
  // The document writes to the output: it goes first, so that nothing reaches a closed file.
  FDocument.reset();
  TLxRenderDocument::CloseFiles();
}

TLxPdfBackgroundBox TLxRenderPDF::BackgroundBox() const {
  // Page size in points, 72 per unit.
  const double pageWidth = PageWidth() * 72.0;
  const double pageHeight = PageHeight() * 72.0;
  const TPicture* picture = BackgroundImage();
  // With no background picture, the box is the default (empty) one.
  if (!picture || !picture->Graphic()) return {};
  const TLxBackgroundDisplayType type = BackgroundImageDisplayType();
  // Tiling covers the whole page, so the box is the page itself.
  if (type == dtTile) return {0, 0, pageWidth, pageHeight};
  TLxPdfBackgroundBox box;
  // The picture's pixels taken at 96 per inch, in points: 288 pixels wide gives 288 / 96 * 72 =
  // 216 points.
  box.Width = picture->Width() / ScreenPixelsPerInch * 72.0;
  box.Height = picture->Height() / ScreenPixelsPerInch * 72.0;
  const TLxBackgroundPlacement placement = BackgroundPlacement(type);
  // Offsets within the page follow the placement derived from the display type.
  box.Left = PlacementOffset(placement.Horizontal, pageWidth, box.Width);
  box.Top = PlacementOffset(placement.Vertical, pageHeight, box.Height);
  return box;
}

// ===== Text =====

int TLxRenderPDF::FontIndexOf(const TLxFontAttrib& Font) {
  // Runs come in long stretches of one font: the last answer is kept.
  if (FLastFontIndex >= 0 && Font.Style == FLastFontStyle && Font.Name == FLastFontName)
    return FLastFontIndex;
  // The key is built from name and style. A font not yet in the list is built from the run's
  // attributes and handed to FontIndex, which returns its position.
  int index = FDocument->Fonts().IndexOf(PdfFontKey(Font.Name, Font.Style));
  if (index < 0) {
    TFont font;
    AssignFontAttrib(&font, Font);
    index = FDocument->FontIndex(font);
  }
  // The cache is refreshed whether the font was found or newly added.
  FLastFontName = Font.Name;
  FLastFontStyle = Font.Style;
  FLastFontIndex = index;
  return index;
}

TLxPdfTextRun TLxRenderPDF::PdfRun(TLxTextDetails& Run, int FontIndex) const {
  TLxPdfTextRun run;
  // The text is moved, leaving Run.Text empty; callers take the font index before this call.
  run.Text = std::move(Run.Text);
  run.FontIndex = FontIndex;
  run.FontSize = Run.Font.Size;
  run.Color = Run.Font.Color;
  // Only underline and strike-out travel as flags; bold and italic are part of the font key used
  // by FontIndexOf.
  run.Underline = Run.Font.Style.Contains(fsUnderline);
  run.StrikeOut = Run.Font.Style.Contains(fsStrikeOut);
  run.Alignment = Run.Alignment;
  run.X = Run.X;
  run.Y = Run.Y;
  run.Width = Run.Width;
  run.Angle = Run.Angle;
  return run;
}

void TLxRenderPDF::FlushText() {
  if (FDocument) {
    for (const auto& run : TextRuns()) {
      // The index is taken from the run's font before PdfRun moves its text out.
      const int index = FontIndexOf(run->Font);
      FDocument->Content().TextRun(PdfRun(*run, index), FDocument->FontInfo(index));
    }
  }
  // The queue is cleared even with no document open, so runs never carry over into another page or
  // document.
  ClearTextRuns();
  SetTextPending(false);
}

void TLxRenderPDF::TextRect(const TRect& Rect, double X, double Y, const std::string& Text) {
  if (!StartDrawing()) return;
  // The run carries the measured width of its text, so it keeps its natural spacing; the
  // rectangle only clips it.
  TLxTextDetails run;
  run.Text = Text;
  FillFontAttributes(run);
  run.Alignment = 0;
  // The converter font's width in screen pixels, the same unit as X and Y below.
  run.Width = TextExtent(Converter()->Font(), Text).cx;
  // FontHeight, X and Y are inches scaled by 96; e.g. X = 1.5 gives 144 pixels.
  run.Height = Converter()->FontHeight() * ScreenPixelsPerInch;
  run.X = X * ScreenPixelsPerInch;
  run.Y = Y * ScreenPixelsPerInch;
  const int index = FontIndexOf(run.Font);
  FDocument->Content().TextRect(Rect, IncludeLines(), CurrentPen(), CurrentBrush(), PdfRun(run, index),
                                FDocument->FontInfo(index));
}

// ===== Lines and shapes =====

bool TLxRenderPDF::StartDrawing() {
  // Every drawing call passes through here first: pages out of range and a closed document draw
  // nothing.
  if (!CurrentPageInRange() || !FDocument) return false;
  if (TextPending()) FlushText();
  return true;
}

TLxPdfPen TLxRenderPDF::CurrentPen() const {
  const TPen* pen = Converter()->Pen();
  // The width comes from PenPixels, the pen width in pixels.
  return TLxPdfPen{pen->Style(), PenPixels(), pen->Color()};
}

TLxPdfBrush TLxRenderPDF::CurrentBrush() const {
  const TBrush* brush = Converter()->Brush();
  // Only whether the brush is clear, and its colour, are passed on; other brush styles are not
  // told apart.
  return TLxPdfBrush{brush->Style() == bsClear, brush->Color()};
}

void TLxRenderPDF::LineTo(double X, double Y) {
  // Lines, rectangles and rounded rectangles follow IncludeLines; ellipses, arcs, chords and pies
  // follow IncludeNonRectShapes.
  if (!StartDrawing() || !IncludeLines()) return;
  // The bridge sends MoveTo with the start point just before.
  FDocument->Content().Line(CurrentPen(), CurrentBrush(), LastX(), LastY(), X, Y);
}

void TLxRenderPDF::Rectangle(double X1, double Y1, double X2, double Y2) {
  if (!StartDrawing() || !IncludeLines()) return;
  // The content takes origin plus size: corners (1,1) and (3,2) become x 1, y 1, width 2, height
  // 1.
  FDocument->Content().Rectangle(CurrentPen(), CurrentBrush(), X1, Y1, X2 - X1, Y2 - Y1);
}

void TLxRenderPDF::FillRect(const TRect& Rect) {
  if (!StartDrawing() || !IncludeLines()) return;
  // FillRect's rectangle is in points, so dividing by 72 gives Rectangle's unit; e.g. Left 144
  // gives 2. The casts do the subtraction in double, so Right - Left cannot overflow int.
  FDocument->Content().Rectangle(CurrentPen(), CurrentBrush(), Rect.Left / 72.0, Rect.Top / 72.0,
                                 (static_cast<double>(Rect.Right) - Rect.Left) / 72.0,
                                 (static_cast<double>(Rect.Bottom) - Rect.Top) / 72.0);
}

void TLxRenderPDF::RoundRect(double X1, double Y1, double X2, double Y2, double X3, double Y3) {
  if (!StartDrawing() || !IncludeLines()) return;
  FDocument->Content().RoundRect(CurrentPen(), CurrentBrush(), X1, Y1, X2, Y2, X3, Y3);
}

void TLxRenderPDF::Ellipse(double X1, double Y1, double X2, double Y2) {
  if (!StartDrawing() || !IncludeNonRectShapes()) return;
  FDocument->Content().Ellipse(CurrentPen(), CurrentBrush(), X1, Y1, X2, Y2);
}

void TLxRenderPDF::Arc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                       double Y4) {
  if (!StartDrawing() || !IncludeNonRectShapes()) return;
  // No brush is passed: an arc is stroked only.
  FDocument->Content().Arc(CurrentPen(), X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TLxRenderPDF::Chord(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                         double Y4) {
  if (!StartDrawing() || !IncludeNonRectShapes()) return;
  FDocument->Content().Chord(CurrentPen(), CurrentBrush(), X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TLxRenderPDF::Pie(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                       double Y4) {
  if (!StartDrawing() || !IncludeNonRectShapes()) return;
  FDocument->Content().Pie(CurrentPen(), CurrentBrush(), X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

// ===== Pictures =====

void TLxRenderPDF::PlacePicture(const TLxPicturePlacement& Picture) {
  // A missing graphic, or an empty or negative size, is skipped without a warning.
  if (!Picture.Graphic || Picture.Width <= 0 || Picture.Height <= 0) return;
  // Size in inches at the placement's own resolution: 800 pixels at 400 per inch is 2 inches.
  const double inchesWide = Picture.Width / Picture.PixelsPerInch;
  const double inchesHigh = Picture.Height / Picture.PixelsPerInch;
  // Placements too large for the coordinate bound, or with a non-finite X or Y, are reported
  // through PictureLeftOut instead of being written.
  if (inchesWide > MaxPictureExtent || inchesHigh > MaxPictureExtent || !std::isfinite(Picture.X) ||
      !std::isfinite(Picture.Y)) {
    PictureLeftOut(Trans("The picture is larger than a PDF page can show."));
    return;
  }
  // The pixel size to encode comes from PictureRaster. The placed size in inches is passed
  // separately, so the image keeps its shown size whatever its raster.
  const TSize raster = PictureRaster(Picture.Width, Picture.Height);
  DrawPictureOrLeaveOut([&] {
    FDocument->PlacePicture(Picture.Graphic, raster.cx, raster.cy, Picture.X, Picture.Y, inchesWide,
                            inchesHigh);
  });
}

void TLxRenderPDF::Draw(TGraphic* Graphic, double X, double Y) {
  if (!StartDrawing() || !IncludeImages()) return;
  // Draw, PrintBitmapRect and PrintBitmap take their resolution from the placement helpers; only
  // StretchDraw fixes it.
  PlacePicture(DrawPlacement(Graphic, X, Y));
}

void TLxRenderPDF::PrintBitmapRect(TBitmap* Bitmap, double X1, double Y1, double X2, double Y2) {
  if (!StartDrawing() || !IncludeImages()) return;
  PlacePicture(PrintBitmapRectPlacement(Bitmap, X1, Y1, X2, Y2));
}

void TLxRenderPDF::PrintBitmap(TBitmap* Bitmap, double X, double Y, double ScaleX, double ScaleY) {
  if (!StartDrawing() || !IncludeImages()) return;
  PlacePicture(PrintBitmapPlacement(Bitmap, X, Y, ScaleX, ScaleY));
}

void TLxRenderPDF::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (!StartDrawing() || !IncludeImages()) return;
  // Rendered at 400 pixels per inch, so a rectangle 2 inches wide becomes 800 pixels across.
  PlacePicture(StretchDrawPlacement(Rect, Graphic, StretchPixelsPerInch));
}

}  // namespace pagepress
