// TLxRenderDocument: text runs, blocks and sorting, and the shape and image helpers.
#include "render/LxRender_Document.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/FloatFormat.h"
#include "platform/MathUtils.h"
#include "platform/Pen.h"
#include "platform/Picture.h"
#include "platform/RasterCanvas.h"
#include "platform/Stream.h"
#include "render/LxPictureBudget.h"
#include "render/LxRender_Utils.h"

namespace pagepress {

namespace {

// Run coordinates, run widths and shape rasters all use this density, and inches from the bridge
// are multiplied by it.
constexpr double PixelsPerInch = 96.0;

// Saturating: a hostile size gives the largest int, not undefined behaviour.
int Pixels(double Inches) {
  return RoundToInt(Inches * PixelsPerInch);
}

}  // namespace

void AssignFontAttrib(TFont* Font, const TLxFontAttrib& Attrib) {
  Font->SetName(Attrib.Name);
  Font->SetCharset(Attrib.Charset);
  Font->SetPitch(static_cast<TFontPitch>(Attrib.Pitch));
  Font->SetSize(Attrib.Size);
  Font->SetColor(Attrib.Color);
  Font->SetStyle(Attrib.Style);
}

TLxRenderDocument::TLxRenderDocument(TComponent* AOwner) : TLxRender(AOwner) {}

TLxRenderDocument::~TLxRenderDocument() = default;

void TLxRenderDocument::SetJPEGQuality(TJPEGQualityRange Value) {
  // Out-of-range values are pinned rather than refused: 0 gives 1 and 150 gives 100.
  FJPEGQuality = std::clamp(Value, 1, 100);
}

// ===== Text runs =====

std::unique_ptr<TLxTextDetails> TLxRenderDocument::MakeRun(const std::string& Text, uint8_t Alignment,
                                                           double Width) {
  auto run = std::make_unique<TLxTextDetails>();
  run->Text = Text;
  run->Width = Width;
  // FontHeight is in inches like the anchors, so it is scaled to pixels: a font a sixth of an inch
  // high gives 16.
  run->Height = Converter()->FontHeight() * PixelsPerInch;
  run->Alignment = Alignment;
  FillFontAttributes(*run);
  return run;
}

void TLxRenderDocument::AddMeasuredRun(const std::string& Text, double X, double Y, uint8_t Alignment) {
  // Text on a page outside the rendered range is dropped before it is measured.
  if (!CurrentPageInRange()) return;
  const double width = TextExtent(Converter()->Font(), Text).cx;
  auto run = MakeRun(Text, Alignment, width);
  run->X = X * PixelsPerInch;
  // Codes 2 and 1 move the left edge back from the anchor. With an anchor at 1 inch and a width of
  // 40 pixels, centred text starts at 76 and right-aligned text at 56.
  if (Alignment == 2) run->X -= width / 2;
  if (Alignment == 1) run->X -= width;
  run->Y = Y * PixelsPerInch;
  AddTextRun(std::move(run), X, Y);
}

void TLxRenderDocument::LeftText(const std::string& Text, double X, double Y) {
  AddMeasuredRun(Text, X, Y, 0);
}

void TLxRenderDocument::CenterText(const std::string& Text, double X, double Y) {
  AddMeasuredRun(Text, X, Y, 2);
}

void TLxRenderDocument::RightText(const std::string& Text, double X, double Y) {
  AddMeasuredRun(Text, X, Y, 1);
}

void TLxRenderDocument::PrintSpaces(const std::string& Text, double X, double Y, double Width) {
  if (!CurrentPageInRange()) return;
  // Code 3 takes the width the caller gives instead of measuring the text, and the anchor stays
  // the left edge.
  auto run = MakeRun(Text, 3, Width * PixelsPerInch);
  run->X = X * PixelsPerInch;
  run->Y = Y * PixelsPerInch;
  AddTextRun(std::move(run), X, Y);
}

TLxFontAttrib FontAttributes(TFont* Font) {
  TLxFontAttrib attributes;
  attributes.Charset = Font->Charset();
  attributes.Name = Font->Name();
  attributes.Pitch = static_cast<uint8_t>(Font->Pitch());
  attributes.Size = std::abs(Font->Size());
  attributes.Color = Font->Color();
  attributes.Style = Font->Style();
  return attributes;
}

void TLxRenderDocument::FillFontAttributes(TLxTextDetails& Run) {
  Run.Font = FontAttributes(Converter()->Font());
  // The rotation is folded into 0..359 even when negative: -90 gives 270 and 450 gives 90.
  Run.Angle = ((Converter()->FontRotation() % 360) + 360) % 360;
}

void TLxRenderDocument::AddTextRun(std::unique_ptr<TLxTextDetails> Run, double X, double Y) {
  // The first run, or a run after a flush, is simply appended. Example: if the last run has Y 100
  // and height 16, a run at Y 120 joins the block and one at Y 130 ends it.
  if (!FTextRuns.empty() && TextPending()) {
    const TLxTextDetails& last = *FTextRuns.back();
    const bool otherAlignment = Run->Alignment != last.Alignment;
    const bool farBelow = Run->Y > last.Y + 1.5 * last.Height;
    // The anchor is compared in inches as the bridge gave it, not as the shifted left edge.
    const bool otherAnchor = X != LastX();
    if (otherAlignment || farBelow || otherAnchor) FlushText();
  }
  // Recorded after any flush, so the next run is compared with this one.
  SetLastX(X);
  SetLastY(Y);
  SetTextPending(true);
  FTextRuns.push_back(std::move(Run));
}

void TLxRenderDocument::InsertSorted(const TLxTextDetails& Run, TLxTextRuns& List) {
  InsertSorted(std::make_unique<TLxTextDetails>(Run), List);
}

void TLxRenderDocument::InsertSorted(std::unique_ptr<TLxTextDetails> Run, TLxTextRuns& List) {
  // Scans back from the end, so runs arriving in reading order are placed after at most one
  // comparison. Example: Y 20 and X 5 inserted into runs at Y 10, Y 20 with X 5, and Y 30 goes
  // before the Y 30 run.
  size_t at = List.size();
  while (at > 0) {
    const TLxTextDetails& e = *List[at - 1];
    if (Run->Y > e.Y || (Run->Y == e.Y && Run->X >= e.X)) break;
    --at;
  }
  List.insert(List.begin() + static_cast<std::ptrdiff_t>(at), std::move(Run));
}

void TLxRenderDocument::ClearTextRuns() {
  for (size_t i = 0; i < FTextRuns.size(); ++i) ProcessMessages();
  FTextRuns.clear();
}

void TLxRenderDocument::FontChanged() {
  // A change of font, brush or pen ends the pending block, so a block never mixes them; nothing
  // happens outside the page range or with no text pending.
  if (CurrentPageInRange() && TextPending()) FlushText();
}

void TLxRenderDocument::BrushChanged() {
  if (CurrentPageInRange() && TextPending()) FlushText();
}

void TLxRenderDocument::PenChanged() {
  if (CurrentPageInRange() && TextPending()) FlushText();
}

void TLxRenderDocument::DocBegin() {
  // A cancelled render skips both the base's DocBegin and the clearing below.
  if (Cancelled()) return;
  TLxRender::DocBegin();
  // Drops runs left over from an earlier document.
  FTextRuns.clear();
}

void TLxRenderDocument::DocEnd() {
  ClearTextRuns();
  TLxRender::DocEnd();
}

std::string TLxRenderDocument::EncodeText(const std::string& Text) {
  return Text;
}

std::string TLxRenderDocument::FormatNumber(double Value) {
  return CeilingText(Value);
}

void TLxRenderDocument::FlushText() {}

// ===== Shapes as bitmaps =====

TSize TLxRenderDocument::ShapeSize(double X1, double Y1, double X2, double Y2) {
  // The absolute differences accept the corners in either order: (2, 1) and (1, 3) give 96 by 192.
  return TSize{Pixels(std::abs(X2 - X1)), Pixels(std::abs(Y2 - Y1))};
}

int TLxRenderDocument::TShapeRaster::X(double Inches) const {
  // Example: 1 inch on a raster scaled by 0.5 gives pixel 48.
  return RoundToInt(Inches * PixelsPerInch * ScaleX);
}

int TLxRenderDocument::TShapeRaster::Y(double Inches) const {
  return RoundToInt(Inches * PixelsPerInch * ScaleY);
}

TLxRenderDocument::TShapeRaster TLxRenderDocument::ShapeBitmap(double X1, double Y1, double X2, double Y2,
                                                               bool Filled) {
  const TSize size = ShapeSize(X1, Y1, X2, Y2);
  TShapeRaster shape;
  TSize raster = size;
  // An empty box keeps its zero size and scales of 1, and PictureRaster is not asked.
  if (size.cx > 0 && size.cy > 0) {
    raster = PictureRaster(size.cx, size.cy);
    // Example: a 4000 by 2000 box given a 2000 by 1000 raster has scales of 0.5.
    shape.ScaleX = static_cast<double>(raster.cx) / size.cx;
    shape.ScaleY = static_cast<double>(raster.cy) / size.cy;
  }
  shape.Bitmap = std::make_unique<TBitmap>(raster.cx, raster.cy);
  TCanvas* canvas = shape.Bitmap->Canvas();
  // The pen is copied from the converter, then its width is replaced. Four pen pixels at scale 0.5
  // draw 2 pixels wide, never less than 1.
  canvas->SetPen(Converter()->Pen());
  // The report's own line weight, not the converter's device pixel.
  canvas->Pen()->SetWidth(
      std::max(1, static_cast<int>(Round(PenPixels() * std::min(shape.ScaleX, shape.ScaleY)))));
  // Arcs and lines pass false, so the converter's brush is not applied to them.
  if (Filled) canvas->SetBrush(Converter()->Brush());
  shape.Bitmap->SetTransparent(true);
  return shape;
}

std::unique_ptr<TBitmap> TLxRenderDocument::ArcBitmap(double X1, double Y1, double X2, double Y2, double X3,
                                                      double Y3, double X4, double Y4) {
  TShapeRaster shape = ShapeBitmap(X1, Y1, X2, Y2, false);
  TBitmap* bitmap = shape.Bitmap.get();
  // The arc's start and end points are made relative to the first corner, then scaled onto the
  // raster. Chord and pie below do the same.
  bitmap->Canvas()->Arc(0, 0, bitmap->Width(), bitmap->Height(), shape.X(X3 - X1), shape.Y(Y3 - Y1),
                        shape.X(X4 - X1), shape.Y(Y4 - Y1));
  return std::move(shape.Bitmap);
}

std::unique_ptr<TBitmap> TLxRenderDocument::ChordBitmap(double X1, double Y1, double X2, double Y2, double X3,
                                                        double Y3, double X4, double Y4) {
  TShapeRaster shape = ShapeBitmap(X1, Y1, X2, Y2, true);
  TBitmap* bitmap = shape.Bitmap.get();
  bitmap->Canvas()->Chord(0, 0, bitmap->Width(), bitmap->Height(), shape.X(X3 - X1), shape.Y(Y3 - Y1),
                          shape.X(X4 - X1), shape.Y(Y4 - Y1));
  return std::move(shape.Bitmap);
}

std::unique_ptr<TBitmap> TLxRenderDocument::PieBitmap(double X1, double Y1, double X2, double Y2, double X3,
                                                      double Y3, double X4, double Y4) {
  TShapeRaster shape = ShapeBitmap(X1, Y1, X2, Y2, true);
  TBitmap* bitmap = shape.Bitmap.get();
  bitmap->Canvas()->Pie(0, 0, bitmap->Width(), bitmap->Height(), shape.X(X3 - X1), shape.Y(Y3 - Y1),
                        shape.X(X4 - X1), shape.Y(Y4 - Y1));
  return std::move(shape.Bitmap);
}

std::unique_ptr<TBitmap> TLxRenderDocument::EllipseBitmap(double X1, double Y1, double X2, double Y2) {
  TShapeRaster shape = ShapeBitmap(X1, Y1, X2, Y2, true);
  TBitmap* bitmap = shape.Bitmap.get();
  bitmap->Canvas()->Ellipse(0, 0, bitmap->Width(), bitmap->Height());
  return std::move(shape.Bitmap);
}

std::unique_ptr<TBitmap> TLxRenderDocument::RoundRectBitmap(double X1, double Y1, double X2, double Y2,
                                                            double X3, double Y3) {
  TShapeRaster shape = ShapeBitmap(X1, Y1, X2, Y2, true);
  TBitmap* bitmap = shape.Bitmap.get();
  // X3 and Y3 are the size of the corner rounding, so they are scaled but not shifted by the first
  // corner.
  bitmap->Canvas()->RoundRect(0, 0, bitmap->Width(), bitmap->Height(), shape.X(X3), shape.Y(Y3));
  return std::move(shape.Bitmap);
}

std::unique_ptr<TBitmap> TLxRenderDocument::LineBitmap(double X0, double Y0, double X, double Y) {
  TShapeRaster shape = ShapeBitmap(X0, Y0, X, Y, false);
  TBitmap* bitmap = shape.Bitmap.get();
  const int width = bitmap->Width();
  const int height = bitmap->Height();
  // From the corner nearest (X0, Y0) to the opposite one.
  const int startX = X >= X0 ? 0 : width;
  const int startY = Y >= Y0 ? 0 : height;
  // Example: a line from (2, 1) to (1, 2) inches starts at (width, 0) and ends at (0, height).
  bitmap->Canvas()->MoveTo(startX, startY);
  bitmap->Canvas()->LineTo(width - startX, height - startY);
  return std::move(shape.Bitmap);
}

// ===== Images =====

std::unique_ptr<TMemoryStream> TLxRenderDocument::EncodeJPEGStream(TBitmap* Bitmap,
                                                                   TJPEGQualityRange Quality) {
  TJPEGImage jpeg;
  // The quality is pinned to 1..100 again here because this helper is static and is also called
  // directly.
  jpeg.SetCompressionQuality(std::clamp(Quality, 1, 100));
  jpeg.SetProgressiveEncoding(false);
  jpeg.Assign(Bitmap);
  auto stream = std::make_unique<TMemoryStream>();
  jpeg.SaveToStream(stream.get());
  // Rewound so that a reader of the returned stream starts at its first byte.
  stream->SetPosition(0);
  return stream;
}

std::string TLxRenderDocument::ImageFileExtension(TLxImageFormat Format) {
  // GIF files are written as JPEG files as well.
  return Format == ifBMP ? ".bmp" : ".jpg";
}

void TLxRenderDocument::WriteImage(TBitmap* Bitmap, TLxImageFormat Format, TJPEGQualityRange Quality,
                                   TStream* Stream) {
  if (Format == ifBMP) {
    Bitmap->SaveToStream(Stream);
    return;
  }
  // GIF requests ignore Quality and use 90.
  EncodeJPEGStream(Bitmap, Format == ifGIF ? 90 : Quality)->SaveToStream(Stream);
}

std::string TLxRenderDocument::SaveImageFile(TBitmap* Bitmap, TLxImageFormat Format,
                                             const std::string& BaseName, TJPEGQualityRange Quality) {
  const std::string name = BaseName + ImageFileExtension(Format);
  // fmCreate creates the file or empties an existing one. The file is closed when the stream
  // leaves scope after writing.
  TFileStream file(name, fmCreate);
  WriteImage(Bitmap, Format, Quality, &file);
  return name;
}

// ===== Pictures =====

TLxPicturePlacement TLxRenderDocument::DrawPlacement(TGraphic* Graphic, double X, double Y) {
  // A null graphic gives a width and height of 0, which BudgetedPictureBitmap turns into nullptr.
  return TLxPicturePlacement{
      Graphic, Graphic ? Graphic->Width() : 0, Graphic ? Graphic->Height() : 0, X, Y, PixelsPerInch};
}

TLxPicturePlacement TLxRenderDocument::PrintBitmapPlacement(TBitmap* Bitmap, double X, double Y,
                                                            double ScaleX, double ScaleY) {
  // A null bitmap gives the default placement, with no graphic and a size of 0.
  if (!Bitmap) return TLxPicturePlacement{};
  // Example: a bitmap 200 pixels wide at ScaleX 1.5 is placed 300 pixels wide.
  return TLxPicturePlacement{
      Bitmap,       RoundToInt(Bitmap->Width() * ScaleX), RoundToInt(Bitmap->Height() * ScaleY), X, Y,
      PixelsPerInch};
}

TLxPicturePlacement TLxRenderDocument::PrintBitmapRectPlacement(TBitmap* Bitmap, double X1, double Y1,
                                                                double X2, double Y2) {
  // Sizes use absolute differences, while the first corner (X1, Y1) is the position.
  return TLxPicturePlacement{Bitmap,       Pixels(std::abs(X2 - X1)), Pixels(std::abs(Y2 - Y1)), X1, Y1,
                             PixelsPerInch};
}

TLxPicturePlacement TLxRenderDocument::StretchDrawPlacement(const TRect& Rect, TGraphic* Graphic,
                                                            double Resolution) {
  // The corners are whole points: their difference is taken in doubles, where it cannot overflow.
  const auto pixels = [Resolution](int From, int To) {
    return RoundToInt(std::abs(static_cast<double>(To) - From) / 72.0 * Resolution);
  };
  // Example: Left 0 and Right 144 points at Resolution 96 give 192 pixels, with X at 0 inches.
  return TLxPicturePlacement{Graphic,
                             pixels(Rect.Left, Rect.Right),
                             pixels(Rect.Top, Rect.Bottom),
                             Rect.Left / 72.0,
                             Rect.Top / 72.0,
                             Resolution};
}

std::unique_ptr<TBitmap> TLxRenderDocument::PictureBitmap(TGraphic* Graphic, int Width, int Height) {
  auto bitmap = std::make_unique<TBitmap>(Width, Height);
  // Nothing to draw still yields a blank bitmap of the requested size.
  if (!Graphic || Graphic->Empty()) return bitmap;
  // At the graphic's own size it is drawn directly, with no stretching.
  if (Width == Graphic->Width() && Height == Graphic->Height()) {
    bitmap->Canvas()->Draw(0, 0, Graphic);
    return bitmap;
  }
  StretchGraphic(Graphic, bitmap.get());
  return bitmap;
}

std::unique_ptr<TBitmap> TLxRenderDocument::BudgetedPictureBitmap(const TLxPicturePlacement& Picture) {
  // Pictures without a graphic or with an empty size are skipped before any budget is spent.
  if (!Picture.Graphic || Picture.Width <= 0 || Picture.Height <= 0) return nullptr;
  std::unique_ptr<TBitmap> bitmap;
  // If DrawPictureOrLeaveOut does not run the drawing through, the bitmap stays null.
  DrawPictureOrLeaveOut([&] {
    const TSize raster = PictureRaster(Picture.Width, Picture.Height);
    bitmap = PictureBitmap(Picture.Graphic, raster.cx, raster.cy);
  });
  return bitmap;
}

std::unique_ptr<TBitmap> TLxRenderDocument::BackgroundBitmap() const {
  const TPicture* picture = BackgroundImage();
  if (!picture || !picture->Graphic() || picture->Graphic()->Empty()) return nullptr;
  return PictureBitmap(picture->Graphic(), picture->Width(), picture->Height());
}

std::unique_ptr<TBitmap> TLxRenderDocument::RotatedRunBitmap(const TLxTextDetails& Run, int& X, int& Y) {
  // The run's pixel height and width, alignment and font go to MakeRotatedTextBitmap, which sets X
  // and Y.
  return MakeRotatedTextBitmap(Run.Text, Run.Angle, Run.Font, Run.Alignment, Run.Height, Run.Width, X, Y);
}

double TLxRenderDocument::PenPixels() const {
  // A line weight of 0.02 inch gives 1.92 pixels. Without a line weight the converter pen's width
  // is used, or 1 without a converter.
  if (PenWidth() > 0) return PenWidth() * PixelsPerInch;
  return Converter() ? Converter()->Pen()->Width() : 1;
}

}  // namespace pagepress
