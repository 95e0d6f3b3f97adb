// TLxRenderRTF: text runs as positioned paragraphs, drawing objects, pictures, and the
// document written at its end.
#include "writers/LxRender_RTF.h"

#include <algorithm>

#include "platform/AnsiCodePage.h"
#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Exceptions.h"
#include "platform/MathUtils.h"
#include "platform/Pen.h"
#include "platform/Picture.h"
#include "platform/Stream.h"
#include "render/LxRender_Utils.h"

namespace pagepress {

namespace {

// Pixels per inch of the screen unit used for run positions, heights and picture sizes.
constexpr double PixelsPerInch = 96.0;
// Ends the header and every page group except the last.
const std::string CRLF = "\r\n";
// The page margins: half an inch on every side.
constexpr int MarginTwips = 720;

// Twips are twentieths of a point: 36 points give 720 twips, half an inch.
int PointsToTwips(int Points) {
  return Points * 20;
}

}  // namespace

TLxRenderRTF::TLxRenderRTF(TComponent* AOwner) : TLxRenderDocument(AOwner) {
  SetDisplayName("RTF Document (*.rtf)");
  SetFileExtension("*.rtf");
}

TLxRenderRTF::~TLxRenderRTF() = default;

// GIF is refused with an error and the format stays as it was; every other value reaches the base
// setter.
void TLxRenderRTF::SetExportImageFormat(TLxImageFormat Value) {
  if (Value == ifGIF) {
    ShowError(Trans("The RTF export supports only JPEG and BMP image formats"));
    return;
  }
  TLxRenderDocument::SetExportImageFormat(Value);
}

// Tile is refused because the background is written as a single picture in a header group (see
// BackgroundText); other display types reach the base.
void TLxRenderRTF::SetBackgroundImageDisplayType(TLxBackgroundDisplayType Value) {
  if (Value == dtTile) {
    ShowError(Trans("The RTF export does not support Tile display type"));
    return;
  }
  TLxRenderDocument::SetBackgroundImageDisplayType(Value);
}

std::string TLxRenderRTF::EncodeText(const std::string& Text) {
  // Used both for run text and for the info fields in the header.
  return RtfEscapeText(Text);
}

// ===== Generation =====

void TLxRenderRTF::PrintRender(TStream* Stream, const std::string& OutputFileName) {
  TLxRenderDocument::PrintRender(Stream, OutputFileName);
  if (Cancelled()) return;
  // Unlike the PDF render, no output is opened here: WriteDocument opens the file at DocEnd.
  RunConverter(Stream);
}

void TLxRenderRTF::DocBegin() {
  if (Cancelled()) return;
  TLxRenderDocument::DocBegin();
  // The body, font table and colour table start empty for each document. Runs take font and colour
  // numbers from the tables while the body is built, and the tables are written in the header only
  // at the end.
  FBody = std::make_unique<TLxRtfBody>();
  FFonts = TLxRtfFonts();
  FColors = TLxRtfColors();
}

void TLxRenderRTF::PageBegin() {
  if (!CurrentPageInRange()) return;
  TLxRenderDocument::PageBegin();
  if (!CurrentPageInRange() || !FBody) return;  // an OnPageBegin handler may have cancelled
  // Each page is its own group, closed in PageEnd.
  FBody->Append("{");
}

void TLxRenderRTF::PageEnd() {
  if (CurrentPageInRange() && FBody) {
    if (TextPending()) FlushText();
    // The page break goes into a plain paragraph: in the last run's paragraph it would
    // carry that frame, and what is anchored in it, onto the next page.
    FBody->Append(RenderedPageNo() == PagesInRange() ? "\\par}" : "\\par\\pard\\page}" + CRLF);
  }
  TLxRenderDocument::PageEnd();
}

void TLxRenderRTF::DocEnd() {
  // A cancelled document is dropped without a file ever being opened.
  if (!Cancelled() && FBody) WriteDocument();
  FBody.reset();
  TLxRenderDocument::DocEnd();
}

void TLxRenderRTF::WriteDocument() {
  // The header is built after all pages, once the font and colour tables hold every entry the runs
  // used.
  std::string header = HeaderText();
  // The header group of the background follows the pages.
  FBody->Append(BackgroundText());
  header += CRLF;
  // The output file is opened only here; if opening fails, nothing is written.
  if (!OpenOutputFile(OutputFiles()->Strings(0))) return;
  try {
    // Header, then the page groups and the background group, then the brace that closes the whole
    // document.
    WriteString(header);
    FBody->WriteTo(OutputStream());
    WriteString("}");
  } catch (const Exception& e) {
    // The file was created; writing it failed (a full disk): the message says so.
    AbortRender();
    ShowError(FileWriteErrorMessage(e.Message()));
  }
}

std::string TLxRenderRTF::HeaderText() {
  // ansicpg names the system ANSI code page from GetACP; \deff0 makes font 0 the default, and the
  // font and colour tables follow.
  std::string header = "{\\rtf1\\ansi\\ansicpg" + std::to_string(GetACP()) + "\\deff0\\deftab720" +
                       FFonts.Table() + FColors.Table();
  header += "{\\info{\\title " + RtfEscapeText(Converter() ? Converter()->Title() : std::string()) + "}";
  header += "{\\author " + RtfEscapeText(Author()) + "}";
  header += "{\\keywords " + RtfEscapeText(Keywords()) + "}";
  header += "{\\doccomm Produced by: " + RtfEscapeText(LxRenderProducer()) + "}";
  header += "{\\creatim" + RtfCreationTime(Now()) + "}}";
  // Paper size in twips from the page size; the margins equal MarginTwips, and the header and
  // footer distances are zero.
  header += "\\viewkind1\\paperw" + FormatNumber(RtfTwips(PageWidth())) + "\\paperh" +
            FormatNumber(RtfTwips(PageHeight())) +
            "\\margl720\\margr720\\margt720\\margb720\\headery0\\footery0";
  return header;
}

std::string TLxRenderRTF::BackgroundText() const {
  // With no background bitmap, no header group is written.
  const std::unique_ptr<TBitmap> bitmap = BackgroundBitmap();
  if (!bitmap) return std::string();
  const int pageWidth = RtfTwips(PageWidth());
  const int pageHeight = RtfTwips(PageHeight());
  // The picture is converted from pixels and the page from page units, so both offsets compare
  // twips with twips.
  const int width = RtfTwipsFromPixels(bitmap->Width());
  const int height = RtfTwipsFromPixels(bitmap->Height());
  const TLxBackgroundPlacement placement = BackgroundPlacement(BackgroundImageDisplayType());
  // Positions count from the margin.
  const int left = PlacementOffset(placement.Horizontal, pageWidth, width) - MarginTwips;
  const int top = PlacementOffset(placement.Vertical, pageHeight, height) - MarginTwips;
  // The picture sits in a \header group, so it shows on every page. The true flag is passed only
  // for this background picture.
  return "{\\header" + RtfPicture(bitmap.get(), left, top, true, PictureFormat()) +
         "\\par\\pard\\widctlpar\\par}";
}

// ===== Text =====

void TLxRenderRTF::FlushText() {
  if (FBody) {
    // Runs are written only while a body exists; the queue is cleared in either case.
    for (const auto& run : TextRuns()) WriteRun(*run);
  }
  ClearTextRuns();
  SetTextPending(false);
}

void TLxRenderRTF::WriteRun(const TLxTextDetails& Run) {
  // A rotated run cannot be a paragraph. It is drawn into a bitmap by RotatedRunBitmap and
  // embedded as a picture at x and y converted to twips.
  if (Run.Angle != 0) {
    int x = static_cast<int>(Round(Run.X));
    int y = static_cast<int>(Round(Run.Y));
    const std::unique_ptr<TBitmap> bitmap = RotatedRunBitmap(Run, x, y);
    WritePicture(bitmap.get(), RtfTwipsFromPixels(x), RtfTwipsFromPixels(y));
    return;
  }
  // An empty unrotated run writes nothing.
  if (Run.Text.empty()) return;
  // Indexed by Run.Alignment: 0 left, 1 right, 2 centre, 3 justified; larger values are capped at
  // 3 below.
  static const char* const Alignments[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
  const TFontStyles style = Run.Font.Style;
  // \fs counts half-points, so a 10-point run gives \fs20. Font and colour numbers come from the
  // document's tables.
  std::string format = "\\f" + FormatNumber(FFonts.Number(Run.Font.Name)) + "\\cf" +
                       FormatNumber(FColors.Number(Run.Font.Color)) + "\\fs" +
                       FormatNumber(Run.Font.Size * 2);
  // Each style switched on is switched off after the text, so the next run starts plain.
  std::string closing;
  if (style.Contains(fsBold)) format += " \\b", closing += " \\b0";
  if (style.Contains(fsItalic)) format += " \\i", closing += " \\i0";
  if (style.Contains(fsStrikeOut)) format += " \\strike", closing += " \\strike0";
  if (style.Contains(fsUnderline)) format += " \\ul", closing += " \\ul0";
  format += Alignments[std::min<int>(Run.Alignment, 3)];
  // Each run is a frame placed against the page. \posy takes the top, Y - Height: a run at Y 120
  // px with height 20 px starts at 100 px, 1500 twips.
  FBody->Append("\\par\\pard\\pvpg\\phpg\\posy" + FormatNumber(RtfTwipsFromPixels(Run.Y - Run.Height)) +
                "\\posx" + FormatNumber(RtfTwipsFromPixels(Run.X)) + format + " " + EncodeText(Run.Text) +
                " " + closing);
}

void TLxRenderRTF::TextRect(const TRect& Rect, double X, double Y, const std::string& Text) {
  if (!StartDrawing()) return;
  // The frame is drawn only when the pen is not clear; Rect is in points, so PointsToTwips
  // multiplies by 20.
  if (Converter()->Pen()->Style() != psClear) {
    FBody->Append(RtfRectObject("\\dprect", PointsToTwips(Rect.Left), PointsToTwips(Rect.Top),
                                PointsToTwips(Rect.Right), PointsToTwips(Rect.Bottom), Stroke()));
  }
  // RTF cannot clip: the text is written whole.
  TLxTextDetails run;
  run.Text = Text;
  FillFontAttributes(run);
  run.Alignment = 0;
  // The rectangle's width in points converted to pixels, e.g. 144 points give 192 pixels; X, Y and
  // the height are inches scaled to pixels.
  run.Width = (Rect.Right - Rect.Left) / 72.0 * PixelsPerInch;
  run.Height = Converter()->FontHeight() * PixelsPerInch;
  run.X = X * PixelsPerInch;
  run.Y = Y * PixelsPerInch;
  WriteRun(run);
}

// ===== Drawing objects =====

bool TLxRenderRTF::StartDrawing() {
  // Pending text goes first, so text and drawing objects keep the recorded order.
  if (!CurrentPageInRange() || !FBody) return false;
  if (TextPending()) FlushText();
  return true;
}

TLxRtfStroke TLxRenderRTF::Stroke() const {
  const TPen* pen = Converter()->Pen();
  const TBrush* brush = Converter()->Brush();
  TLxRtfStroke stroke;
  stroke.PenStyle = pen->Style();
  // Line widths are twips: the pen's screen pixels converted, never thinner than a pixel.
  stroke.PenTwips = std::max(RtfTwipsFromPixels(1), RtfTwipsFromPixels(PenPixels()));
  stroke.PenColor = pen->Color();
  // Whether lines are included travels with the stroke into each drawing object.
  stroke.WithLine = IncludeLines();
  stroke.BrushStyle = brush->Style();
  stroke.BrushColor = brush->Color();
  return stroke;
}

void TLxRenderRTF::Rectangle(double X1, double Y1, double X2, double Y2) {
  if (!StartDrawing() || !IncludeLines()) return;
  FBody->Append(RtfRectObject("\\dprect", RtfTwips(X1), RtfTwips(Y1), RtfTwips(X2), RtfTwips(Y2), Stroke()));
}

// The corner sizes X3 and Y3 are not used; \dproundr marks the rectangle as rounded.
void TLxRenderRTF::RoundRect(double X1, double Y1, double X2, double Y2, double /*X3*/, double /*Y3*/) {
  if (!StartDrawing() || !IncludeLines()) return;
  FBody->Append(
      RtfRectObject("\\dprect\\dproundr", RtfTwips(X1), RtfTwips(Y1), RtfTwips(X2), RtfTwips(Y2), Stroke()));
}

void TLxRenderRTF::FillRect(const TRect& Rect) {
  if (!StartDrawing() || !IncludeLines()) return;
  // FillRect's rectangle is in points; dividing by 72 gives the unit RtfTwips takes, e.g. Left 144
  // gives 2.
  FBody->Append(RtfRectObject("\\dprect", RtfTwips(Rect.Left / 72.0), RtfTwips(Rect.Top / 72.0),
                              RtfTwips(Rect.Right / 72.0), RtfTwips(Rect.Bottom / 72.0), Stroke()));
}

void TLxRenderRTF::Ellipse(double X1, double Y1, double X2, double Y2) {
  if (!StartDrawing() || !IncludeNonRectShapes()) return;
  FBody->Append(RtfEllipseObject(RtfTwips(X1), RtfTwips(Y1), RtfTwips(X2), RtfTwips(Y2), Stroke()));
}

void TLxRenderRTF::LineTo(double X, double Y) {
  if (!StartDrawing() || !IncludeLines()) return;
  // The bridge sends MoveTo with the start point just before.
  FBody->Append(RtfLineObject(RtfTwips(LastX()), RtfTwips(LastY()), RtfTwips(X), RtfTwips(Y), Stroke()));
}

// ===== Pictures =====

TLxRtfPictureFormat TLxRenderRTF::PictureFormat() const {
  TLxRtfPictureFormat format;
  // Anything but BMP is written as JPEG.
  format.Format = ExportImageFormat() == ifBMP ? ifBMP : ifJPG;
  format.Quality = JPEGQuality();
  format.Binary = FGraphicDataInBinary;
  return format;
}

void TLxRenderRTF::WritePicture(TBitmap* Bitmap, int X, int Y) {
  // A null or empty bitmap, such as one from a rotated run, writes nothing.
  if (!Bitmap || Bitmap->Empty()) return;
  FBody->Append(RtfPicture(Bitmap, X, Y, false, PictureFormat()));
}

void TLxRenderRTF::WritePicture(const TLxPicturePlacement& Picture) {
  const std::unique_ptr<TBitmap> bitmap = BudgetedPictureBitmap(Picture);
  if (!bitmap || bitmap->Empty()) return;
  // The embedded raster may be smaller than the picture: the document shows it at the
  // picture's size.
  const double scale = PixelsPerInch / Picture.PixelsPerInch;
  const TSize shown{RoundToInt(Picture.Width * scale), RoundToInt(Picture.Height * scale)};
  FBody->Append(
      RtfPicture(bitmap.get(), RtfTwips(Picture.X), RtfTwips(Picture.Y), false, PictureFormat(), shown));
}

void TLxRenderRTF::WriteShapePicture(std::unique_ptr<TBitmap> Bitmap, double X1, double Y1, double X2,
                                     double Y2) {
  // The picture is anchored at the top-left corner whatever order the corners come in: min(X1,
  // X2), min(Y1, Y2).
  if (!Bitmap || Bitmap->Empty()) return;
  // The raster may be smaller than the shape (the picture budget): shown at the shape's size.
  FBody->Append(RtfPicture(Bitmap.get(), RtfTwips(std::min(X1, X2)), RtfTwips(std::min(Y1, Y2)), false,
                           PictureFormat(), ShapeSize(X1, Y1, X2, Y2)));
}

void TLxRenderRTF::Draw(TGraphic* Graphic, double X, double Y) {
  if (!StartDrawing() || !IncludeImages()) return;
  WritePicture(DrawPlacement(Graphic, X, Y));
}

void TLxRenderRTF::PrintBitmapRect(TBitmap* Bitmap, double X1, double Y1, double X2, double Y2) {
  if (!StartDrawing() || !IncludeImages()) return;
  WritePicture(PrintBitmapRectPlacement(Bitmap, X1, Y1, X2, Y2));
}

void TLxRenderRTF::PrintBitmap(TBitmap* Bitmap, double X, double Y, double ScaleX, double ScaleY) {
  if (!StartDrawing() || !IncludeImages()) return;
  WritePicture(PrintBitmapPlacement(Bitmap, X, Y, ScaleX, ScaleY));
}

void TLxRenderRTF::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (!StartDrawing() || !IncludeImages()) return;
  // Placed at 96 pixels per inch here, where the PDF render uses 400.
  WritePicture(StretchDrawPlacement(Rect, Graphic, PixelsPerInch));
}

void TLxRenderRTF::Arc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                       double Y4) {
  if (!StartDrawing() || !IncludeNonRectShapes()) return;
  // Arcs, chords and pies become no drawing object: each is rasterized and embedded over the
  // rectangle X1, Y1 to X2, Y2.
  WriteShapePicture(ArcBitmap(X1, Y1, X2, Y2, X3, Y3, X4, Y4), X1, Y1, X2, Y2);
}

void TLxRenderRTF::Chord(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                         double Y4) {
  if (!StartDrawing() || !IncludeNonRectShapes()) return;
  WriteShapePicture(ChordBitmap(X1, Y1, X2, Y2, X3, Y3, X4, Y4), X1, Y1, X2, Y2);
}

void TLxRenderRTF::Pie(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                       double Y4) {
  if (!StartDrawing() || !IncludeNonRectShapes()) return;
  WriteShapePicture(PieBitmap(X1, Y1, X2, Y2, X3, Y3, X4, Y4), X1, Y1, X2, Y2);
}

}  // namespace pagepress
