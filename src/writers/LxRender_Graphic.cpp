// TLxRenderGraphic: the page raster, the drawing operations on it, and the page files.
#include "writers/LxRender_Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/MathUtils.h"
#include "platform/Pen.h"
#include "platform/Picture.h"
#include "platform/RasterCanvas.h"
#include "platform/Stream.h"
#include "render/LxPictureBudget.h"
#include "render/LxRender_Document.h"
#include "render/LxRender_Utils.h"
#include "stream/VXRender.h"

namespace pagepress {

namespace {

// Positions arrive in inches (rectangles in points); a pixel on the page raster is the inch value
// times 96, so an 8.5-inch page is 816 pixels wide before scaling.
constexpr double PixelsPerInch = 96.0;
// Upper bound for ScaleX and ScaleY; at 16 an 8.5-inch page is saved 8.5 * 16 * 96 = 13056 pixels
// wide.
constexpr double MaxScale = 16.0;

// Text alignment kinds of rotated text (as the document runs number them).
constexpr int AlignLeft = 0;
constexpr int AlignRight = 1;
constexpr int AlignCenter = 2;
// The alignment kind is passed on to MakeRotatedTextBitmap; PlaceText also uses it to shift the
// start of centred and right-aligned text.
constexpr int AlignJustified = 3;

// NaN and infinities give 0, and other values are clamped to plus or minus 1e9 before Round, so
// the int conversion cannot overflow: 2.5e12 becomes 1000000000.
int ToPixels(double Value) {
  if (!std::isfinite(Value)) return 0;
  return static_cast<int>(Round(std::clamp(Value, -1e9, 1e9)));
}

}  // namespace

// Accepts (0, 16] only: zero, negatives, NaN, infinities and 16.5 are refused, while 16 itself
// passes.
bool TLxRenderGraphic::ValidScale(double Value) {
  return std::isfinite(Value) && Value > 0 && Value <= MaxScale;
}

TLxRenderGraphic::TLxRenderGraphic(TComponent* AOwner) : TLxRender(AOwner) {}

TLxRenderGraphic::~TLxRenderGraphic() = default;

int TLxRenderGraphic::InchesToPixels(double Inches) {
  return ToPixels(Inches * PixelsPerInch);
}

// Points are 1/72 inch: 12 points give 12 / 72 * 96 = 16 pixels. Used for the clip and fill
// rectangles, which come in points.
int TLxRenderGraphic::PointsToPixels(int Points) {
  return ToPixels(Points / 72.0 * PixelsPerInch);
}

// ===== Properties =====

void TLxRenderGraphic::SetScaleX(double Value) {
  // An invalid factor is reported and ignored, so the previous scale stays in effect.
  if (!ValidScale(Value)) {
    ShowError(Trans("The scale factor must be greater than 0 and at most 16."));
    return;
  }
  FScaleX = Value;
}

// Same rule as SetScaleX.
void TLxRenderGraphic::SetScaleY(double Value) {
  if (!ValidScale(Value)) {
    ShowError(Trans("The scale factor must be greater than 0 and at most 16."));
    return;
  }
  FScaleY = Value;
}

// ===== Generation and pages =====

void TLxRenderGraphic::PrintRender(TStream* Stream, const std::string& OutputFileName) {
  TLxRender::PrintRender(Stream, OutputFileName);
  if (Cancelled()) return;
  // The stream opened from the first output name receives the first rendered page in PageEnd, so
  // the converter runs only once that file is open.
  if (!OpenOutputFile(OutputFiles()->Strings(0))) return;
  RunConverter(Stream);
}

void TLxRenderGraphic::PageBegin() {
  // The previous raster is dropped first, so a page outside the range leaves FPageBitmap null and
  // every drawing call returns early through PageCanvas.
  FPageBitmap.reset();
  if (!CurrentPageInRange()) return;
  TLxRender::PageBegin();
  // An OnPageBegin handler may have cancelled the generation.
  if (!CurrentPageInRange()) return;
  // The raster is made at 96 pixels per inch of the unscaled page; ScaleX and ScaleY are applied
  // only when the page is saved.
  FPageBitmap = std::make_unique<TBitmap>(InchesToPixels(PageWidth()), InchesToPixels(PageHeight()));
  TCanvas* canvas = FPageBitmap->Canvas();
  canvas->Brush()->SetColor(BackgroundColor());
  canvas->Brush()->SetStyle(bsSolid);
  // The colour fill comes before the background image, so transparent parts of the image show the
  // background colour.
  canvas->FillRect(TRect{0, 0, FPageBitmap->Width(), FPageBitmap->Height()});
  DrawBackground();
}

void TLxRenderGraphic::DrawBackground() {
  TGraphic* picture = BackgroundImage() ? BackgroundImage()->Graphic() : nullptr;
  if (!picture || picture->Empty()) return;
  TBitmap copy;
  // The image is drawn from a separate bitmap copy, and transparency is set on that copy rather
  // than on the picture.
  copy.Assign(picture);
  copy.SetTransparent(true);
  TCanvas* canvas = FPageBitmap->Canvas();
  const int pageWidth = FPageBitmap->Width();
  const int pageHeight = FPageBitmap->Height();
  const int width = copy.Width();
  const int height = copy.Height();
  const TLxBackgroundDisplayType type = BackgroundImageDisplayType();
  if (type == dtTile) {
    // Tiles step by the image size from the top-left corner; the last row and column may run past
    // the page edge.
    for (int top = 0; top < pageHeight; top += height)
      for (int left = 0; left < pageWidth; left += width) canvas->Draw(left, top, &copy);
    return;
  }
  int top = 0;
  // Centring uses integer halves: a 300-pixel-high image on a 1056-pixel page gets top 528 - 150 =
  // 378. An image larger than the page gets a negative offset and extends past both edges.
  if (type == dtCenterLeft || type == dtCenter || type == dtCenterRight) top = pageHeight / 2 - height / 2;
  // Bottom and right placements put the image's far edge on the page edge.
  if (type == dtBottomLeft || type == dtBottomCenter || type == dtBottomRight) top = pageHeight - height;
  int left = 0;
  if (type == dtTopCenter || type == dtCenter || type == dtBottomCenter) left = pageWidth / 2 - width / 2;
  if (type == dtTopRight || type == dtCenterRight || type == dtBottomRight) left = pageWidth - width;
  canvas->Draw(left, top, &copy);
}

// When the scaled size rounds to the raster's own size the raster is copied as it is; otherwise it
// is stretched, so an 816-pixel-wide page at ScaleX 0.5 becomes 408 pixels.
std::unique_ptr<TBitmap> TLxRenderGraphic::ScaledPage() const {
  const int width = ToPixels(PageWidth() * FScaleX * PixelsPerInch);
  const int height = ToPixels(PageHeight() * FScaleY * PixelsPerInch);
  auto page = std::make_unique<TBitmap>();
  if (width == FPageBitmap->Width() && height == FPageBitmap->Height()) {
    page->Assign(FPageBitmap.get());
    return page;
  }
  page->SetSize(width, height);
  page->Canvas()->StretchDraw(TRect{0, 0, width, height}, FPageBitmap.get());
  return page;
}

void TLxRenderGraphic::PageEnd() {
  if (CurrentPageInRange() && FPageBitmap) {
    // The first rendered page goes into the file PrintRender opened, every further page
    // into a file of its own.
    TStream* target = OutputStream();
    if (RenderedPageNo() > 1) {
      // The extra page's stream is held in FPageFile until the end of PageEnd, so it is closed
      // before the next page begins.
      FPageFile = CreateOutputFile(AddPageFileName());
      target = FPageFile.get();
    }
    // A null target means no stream to write to, and the page is not saved.
    if (target) {
      // A failure while scaling or saving aborts the whole generation and shows the message; the
      // base PageEnd below still runs.
      try {
        const std::unique_ptr<TBitmap> page = ScaledPage();
        SavePage(page.get(), target);
      } catch (const Exception& e) {
        AbortRender();
        ShowError(Trans("The picture of the page could not be made: ") + e.Message());
      }
    }
  }
  // The base PageEnd runs while the raster still exists; the raster and page file are released on
  // every path, pages out of range included.
  TLxRender::PageEnd();
  FPageBitmap.reset();
  FPageFile.reset();
}

void TLxRenderGraphic::CloseFiles() {
  // Any page file still held is released before the base class closes its own files.
  FPageFile.reset();
  TLxRender::CloseFiles();
}

// ===== Drawing state =====

TCanvas* TLxRenderGraphic::PageCanvas() const {
  // Null when there is no raster or the page is out of range. Every drawing method returns on
  // null, and UsePen, UseBrush, UseFont and DrawText rely on that check having been made.
  if (!FPageBitmap || !CurrentPageInRange()) return nullptr;
  return FPageBitmap->Canvas();
}

void TLxRenderGraphic::UsePen() {
  TPen* pen = FPageBitmap->Canvas()->Pen();
  // Each drawing call copies the converter's current pen, brush or font onto the canvas. For the
  // width, a pen 0.02 inch wide gives 1.92, rounded to 2 pixels, while 0.001 inch rounds to 0 and
  // is raised to 1.
  pen->Assign(Converter()->Pen());
  // The stream carries the pen's width in inches; the converter's pen keeps one pixel.
  if (PenWidth() > 0) pen->SetWidth(std::max(1, InchesToPixels(PenWidth())));
}

void TLxRenderGraphic::UseBrush() {
  FPageBitmap->Canvas()->Brush()->Assign(Converter()->Brush());
}

void TLxRenderGraphic::UseFont() {
  FPageBitmap->Canvas()->Font()->Assign(Converter()->Font());
}

// ===== Text =====

void TLxRenderGraphic::DrawText(const std::string& Text, int X, int Y, int Alignment, int Width) {
  TCanvas* canvas = FPageBitmap->Canvas();
  UseFont();
  // The baseline lies on Y, as on paper and in every other format: a turned text is placed
  // by its ascent, the distance from its top to its baseline.
  const int ascent = canvas->GetTextMetrics().tmAscent;
  // The rotation is brought into 0..359: -90 becomes 270 and 450 becomes 90.
  const int angle = ((Converter()->FontRotation() % 360) + 360) % 360;
  if (angle != 0) {
    // x and y start at the baseline point and are where the turned raster is drawn after
    // MakeRotatedTextBitmap, which also receives Width and the ascent.
    int x = X;
    int y = Y;
    const std::unique_ptr<TBitmap> turned = MakeRotatedTextBitmap(
        Text, angle, FontAttributes(Converter()->Font()), Alignment, ascent, Width, x, y);
    canvas->Draw(x, y, turned.get());
    return;
  }
  // Unturned text uses a clear brush so only the glyphs mark the page, and baseline alignment so
  // that Y is the baseline.
  canvas->Brush()->SetStyle(bsClear);
  canvas->SetTextAlign(TA_LEFT | TA_BASELINE);
  canvas->TextOut(X, Y, Text);
}

void TLxRenderGraphic::PlaceText(const std::string& Text, double X, double Y, int Alignment) {
  if (!PageCanvas()) return;
  UsePen();
  // The width is measured with the converter's font, the same font DrawText then selects.
  const int width = TextExtent(Converter()->Font(), Text).cx;
  int left = InchesToPixels(X);
  // Centred text starts half its width left of X, and right-aligned text ends on X: a 100-pixel
  // text at X = 400 starts at 301 and covers pixels 301..400.
  if (Alignment == AlignCenter) left -= width / 2;
  if (Alignment == AlignRight) left -= width - 1;
  DrawText(Text, left, InchesToPixels(Y), Alignment, width);
}

// LeftText, CenterText and RightText differ only in the alignment kind handed to PlaceText.
void TLxRenderGraphic::LeftText(const std::string& Text, double X, double Y) {
  PlaceText(Text, X, Y, AlignLeft);
}

void TLxRenderGraphic::CenterText(const std::string& Text, double X, double Y) {
  PlaceText(Text, X, Y, AlignCenter);
}

void TLxRenderGraphic::RightText(const std::string& Text, double X, double Y) {
  PlaceText(Text, X, Y, AlignRight);
}

void TLxRenderGraphic::PrintSpaces(const std::string& Text, double X, double Y, double Width) {
  if (!PageCanvas()) return;
  UsePen();
  // JustifyText spreads the text over the target width in pixels; the width passed on is measured
  // from the justified text, and DrawText uses it only for turned text.
  const std::string justified = JustifyText(Text, InchesToPixels(Width), Converter()->Font());
  DrawText(justified, InchesToPixels(X), InchesToPixels(Y), AlignJustified,
           TextExtent(Converter()->Font(), justified).cx);
}

void TLxRenderGraphic::TextRect(const TRect& Rect, double X, double Y, const std::string& Text) {
  TCanvas* canvas = PageCanvas();
  if (!canvas) return;
  UsePen();
  // Turned text ignores the clip rectangle and goes through DrawText with left alignment.
  if (Converter()->FontRotation() % 360 != 0) {
    DrawText(Text, InchesToPixels(X), InchesToPixels(Y), AlignLeft, TextExtent(Converter()->Font(), Text).cx);
    return;
  }
  UseBrush();
  UseFont();
  canvas->SetTextAlign(TA_LEFT | TA_BASELINE);
  // The clip rectangle comes in points, while the text position comes in inches.
  const TRect clip{PointsToPixels(Rect.Left), PointsToPixels(Rect.Top), PointsToPixels(Rect.Right),
                   PointsToPixels(Rect.Bottom)};
  canvas->TextRect(clip, InchesToPixels(X), InchesToPixels(Y), Text);
}

// ===== Lines and shapes =====

void TLxRenderGraphic::LineTo(double X, double Y) {
  TCanvas* canvas = PageCanvas();
  if (!canvas) return;
  UsePen();
  // The bridge sends MoveTo with the start point just before.
  canvas->MoveTo(InchesToPixels(LastX()), InchesToPixels(LastY()));
  // LastX and LastY hold the segment's start, so each line is drawn from an explicit MoveTo to the
  // end point.
  canvas->LineTo(InchesToPixels(X), InchesToPixels(Y));
}

void TLxRenderGraphic::Rectangle(double X1, double Y1, double X2, double Y2) {
  TCanvas* canvas = PageCanvas();
  if (!canvas) return;
  // Closed shapes take both pen and brush: the pen draws the outline and the brush fills it.
  UsePen();
  UseBrush();
  canvas->Rectangle(InchesToPixels(X1), InchesToPixels(Y1), InchesToPixels(X2), InchesToPixels(Y2));
}

void TLxRenderGraphic::Ellipse(double X1, double Y1, double X2, double Y2) {
  TCanvas* canvas = PageCanvas();
  if (!canvas) return;
  UsePen();
  UseBrush();
  canvas->Ellipse(InchesToPixels(X1), InchesToPixels(Y1), InchesToPixels(X2), InchesToPixels(Y2));
}

// X3 and Y3 are the corner ellipse's width and height, converted from inches like the positions.
void TLxRenderGraphic::RoundRect(double X1, double Y1, double X2, double Y2, double X3, double Y3) {
  TCanvas* canvas = PageCanvas();
  if (!canvas) return;
  UsePen();
  UseBrush();
  canvas->RoundRect(InchesToPixels(X1), InchesToPixels(Y1), InchesToPixels(X2), InchesToPixels(Y2),
                    InchesToPixels(X3), InchesToPixels(Y3));
}

void TLxRenderGraphic::Arc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                           double Y4) {
  TCanvas* canvas = PageCanvas();
  if (!canvas) return;
  // Arc uses only the pen; Chord and Pie below also fill with the brush.
  UsePen();
  canvas->Arc(InchesToPixels(X1), InchesToPixels(Y1), InchesToPixels(X2), InchesToPixels(Y2),
              InchesToPixels(X3), InchesToPixels(Y3), InchesToPixels(X4), InchesToPixels(Y4));
}

void TLxRenderGraphic::Chord(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                             double Y4) {
  TCanvas* canvas = PageCanvas();
  if (!canvas) return;
  UsePen();
  UseBrush();
  canvas->Chord(InchesToPixels(X1), InchesToPixels(Y1), InchesToPixels(X2), InchesToPixels(Y2),
                InchesToPixels(X3), InchesToPixels(Y3), InchesToPixels(X4), InchesToPixels(Y4));
}

void TLxRenderGraphic::Pie(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                           double Y4) {
  TCanvas* canvas = PageCanvas();
  if (!canvas) return;
  UsePen();
  UseBrush();
  canvas->Pie(InchesToPixels(X1), InchesToPixels(Y1), InchesToPixels(X2), InchesToPixels(Y2),
              InchesToPixels(X3), InchesToPixels(Y3), InchesToPixels(X4), InchesToPixels(Y4));
}

void TLxRenderGraphic::FillRect(const TRect& Rect) {
  TCanvas* canvas = PageCanvas();
  if (!canvas) return;
  UsePen();
  UseBrush();
  // A brush colour of clNone gives a clear brush style instead of a colour.
  if (Converter()->Brush()->Color() == clNone) canvas->Brush()->SetStyle(bsClear);
  canvas->FillRect(TRect{PointsToPixels(Rect.Left), PointsToPixels(Rect.Top), PointsToPixels(Rect.Right),
                         PointsToPixels(Rect.Bottom)});
}

// ===== Pictures =====

void TLxRenderGraphic::DrawTransparent(TGraphic* Graphic, int X, int Y, int Width, int Height) {
  TCanvas* canvas = PageCanvas();
  // Nothing is drawn for a null or empty graphic or for a zero or negative size.
  if (!canvas || !Graphic || Graphic->Empty() || Width <= 0 || Height <= 0) return;
  DrawPictureOrLeaveOut([&] {
    // Within the picture budget: the canvas stretches a smaller raster over the picture's
    // place and draws only what falls on the page.
    const TSize raster = PictureRaster(Width, Height);
    TBitmap picture(raster.cx, raster.cy);
    StretchGraphic(Graphic, &picture);
    picture.SetTransparent(true);
    canvas->StretchDraw(TRect{X, Y, X + Width, Y + Height}, &picture);
  });
}

void TLxRenderGraphic::Draw(TGraphic* Graphic, double X, double Y) {
  if (!Graphic) return;
  // Drawn at the graphic's own pixel size, without scaling.
  DrawTransparent(Graphic, InchesToPixels(X), InchesToPixels(Y), Graphic->Width(), Graphic->Height());
}

void TLxRenderGraphic::PrintBitmapRect(TBitmap* Bitmap, double X1, double Y1, double X2, double Y2) {
  const int x1 = InchesToPixels(X1);
  const int y1 = InchesToPixels(Y1);
  // The size is the absolute difference of the corners in pixels, and the picture is placed at the
  // first corner.
  DrawTransparent(Bitmap, x1, y1, std::abs(InchesToPixels(X2) - x1), std::abs(InchesToPixels(Y2) - y1));
}

void TLxRenderGraphic::PrintBitmap(TBitmap* Bitmap, double X, double Y, double ScaleX, double ScaleY) {
  if (!Bitmap) return;
  // ScaleX and ScaleY multiply the bitmap's pixel size: 200 pixels at 1.5 give 300.
  DrawTransparent(Bitmap, InchesToPixels(X), InchesToPixels(Y), ToPixels(Bitmap->Width() * ScaleX),
                  ToPixels(Bitmap->Height() * ScaleY));
}

void TLxRenderGraphic::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  // The rectangle is in points: a width of 144 points gives 144 / 72 * 96 = 192 pixels.
  DrawTransparent(Graphic, PointsToPixels(Rect.Left), PointsToPixels(Rect.Top),
                  ToPixels(std::abs(Rect.Right - Rect.Left) / 72.0 * PixelsPerInch),
                  ToPixels(std::abs(Rect.Bottom - Rect.Top) / 72.0 * PixelsPerInch));
}

}  // namespace pagepress
