/*
 * Implements TBitmap on a TBitmapImage whose QImage holds 32-bit RGB pixels. The canvas created by
 * Canvas() points at that same store, so FImage is never replaced; only its Image member changes.
 * While the image is null, the size comes from FWidth/FHeight, otherwise from the image itself.
 * Monochrome is a flag over full-colour pixels: pixels are thresholded when the flag is set, again
 * before saving or drawing, and on each Pixel/SetPixel. Decoded files pass through AdoptDecoded,
 * and every change ends with Changed().
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/BitmapImage.h"
#include "platform/BmpCodec.h"
#include "platform/Canvas.h"
#include "platform/JPEGImage.h"
#include "platform/QtBridge.h"
#include "platform/RasterCanvas.h"
#include "platform/Stream.h"

namespace pagepress {

namespace {

// The largest raster a bitmap may hold: 32768 pixels a side and 512 MiB.
constexpr int64_t MaxSide = 32768;
// 512 MiB at 4 bytes per pixel is 134,217,728 pixels; a 32768 x 32768 raster (1,073,741,824
// pixels) stays within the side limit but is refused.
constexpr int64_t MaxPixels = (int64_t{512} << 20) / 4;
// A bitmap file larger than this cannot hold a raster within those bounds.
constexpr int64_t MaxFileBytes = int64_t{1} << 30;

constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Black = 0xFF000000u;

QImage WhiteImage(int Width, int Height) {
  // Checked before allocating; the 64-bit product cannot overflow for any pair of int sides.
  if (Width > MaxSide || Height > MaxSide || int64_t{Width} * Height > MaxPixels)
    throw EOutOfMemory("Out of system resources");
  EnsureGuiApplication();
  QImage image(Width, Height, QImage::Format_RGB32);
  // Qt gives a null image when it cannot allocate the pixels, so that case raises the same error.
  if (image.isNull()) throw EOutOfMemory("Out of system resources");
  image.fill(White);
  return image;
}

QRgb MonochromePixel(QRgb Pixel) {
  return IsWhiteInMonochrome(Pixel) ? White : Black;
}

std::vector<uint8_t> ReadRest(TStream* Stream) {
  // Reads from the current position to the end, so data in front of the position is skipped.
  const int64_t count = Stream->Size() - Stream->Position();
  if (count <= 0) return {};
  // Refused before any buffer is allocated.
  if (count > MaxFileBytes) throw EInvalidGraphic("Bitmap image is not valid");
  std::vector<uint8_t> data(static_cast<size_t>(count));
  Stream->ReadBuffer(data.data(), count);
  return data;
}

}  // namespace

TBitmap::TBitmap() : FImage(std::make_unique<TBitmapImage>()) {}

// Resize clamps negative sizes to 0 and fills a non-empty raster with white.
TBitmap::TBitmap(int AWidth, int AHeight) : TBitmap() {
  Resize(AWidth, AHeight);
}

// Out of line: the canvas type is complete only here.
TBitmap::~TBitmap() = default;

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
  copy->AssignBitmap(*this);
  // The copy starts out unmodified even though AssignBitmap ends with Changed().
  copy->SetModified(false);
  return copy;
}

void TBitmap::Assign(TPersistent* Source) {
  if (!Source) {
    Resize(0, 0);
    return;
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
    // Assigning a bitmap to itself changes nothing and raises no Changed().
    if (bitmap != this) AssignBitmap(*bitmap);
    return;
  }
  if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
    AssignGraphic(graphic);
    return;
  }
  TGraphic::Assign(Source);
}

void TBitmap::AssignBitmap(const TBitmap& Source) {
  // QImage shares pixels until either side writes: a deep copy in effect.
  FImage->Image = Source.FImage->Image;
  FImage->XPelsPerMeter = Source.FImage->XPelsPerMeter;
  FImage->YPelsPerMeter = Source.FImage->YPelsPerMeter;
  FWidth = Source.FWidth;
  FHeight = Source.FHeight;
  FTransparentMode = Source.FTransparentMode;
  FTransparentColor = Source.FTransparentColor;
  FMonochrome = Source.FMonochrome;
  FPixelFormat = Source.FPixelFormat;
  if (Transparent() != Source.Transparent()) TGraphic::SetTransparent(Source.Transparent());
  Changed();
}

void TBitmap::AssignGraphic(TGraphic* Source) {
  // A JPEG image already is a raster: take its pixels rather than drawing them.
  if (auto* jpeg = dynamic_cast<TJPEGImage*>(Source)) {
    // A JPEG with no decoded bitmap falls through to the drawing path below.
    if (TBitmap* decoded = jpeg->Bitmap()) {
      AssignBitmap(*decoded);
      return;
    }
  }
  // Clearing the raster and the stored size first makes Resize always build a fresh white image;
  // at an equal size it would otherwise return early, and at any size it would keep old pixels.
  FImage->Image = QImage();
  FImage->XPelsPerMeter = DefaultPelsPerMeter;
  FImage->YPelsPerMeter = DefaultPelsPerMeter;
  FWidth = FHeight = 0;
  FMonochrome = false;
  FPixelFormat = pfDevice;
  Resize(Source->Width(), Source->Height());
  // A source with width or height 0 leaves an empty bitmap, and nothing is drawn.
  if (Empty()) {
    Changed();
    return;
  }
  // The picture drawn on white at its own size, whatever copy mode the canvas was left in.
  TCanvas* canvas = Canvas();
  // The caller's copy mode is restored after drawing.
  TCopyMode mode = canvas->CopyMode();
  canvas->SetCopyMode(cmSrcCopy);
  Source->Draw(canvas, Rect(0, 0, Width(), Height()));
  canvas->SetCopyMode(mode);
  Changed();
}

int TBitmap::Width() const {
  // With a null raster the requested size stands, e.g. Width() is 0 and Height() is 10 after
  // SetSize(0, 10).
  return FImage->Image.isNull() ? FWidth : FImage->Image.width();
}

int TBitmap::Height() const {
  return FImage->Image.isNull() ? FHeight : FImage->Image.height();
}

void TBitmap::SetWidth(int Value) {
  Resize(Value, Height());
}

void TBitmap::SetHeight(int Value) {
  Resize(Width(), Value);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
  Resize(AWidth, AHeight);
}

bool TBitmap::Empty() const {
  return Width() == 0 || Height() == 0;
}

void TBitmap::Resize(int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  // An unchanged size keeps the pixels and raises no Changed().
  if (AWidth == Width() && AHeight == Height()) return;
  // A zero side drops the raster but keeps the other side, so a later resize can restore it.
  if (AWidth == 0 || AHeight == 0) {
    FImage->Image = QImage();
    FWidth = AWidth;
    FHeight = AHeight;
    Changed();
    return;
  }
  QImage image = WhiteImage(AWidth, AHeight);  // may raise: nothing changed yet
  FWidth = AWidth;
  FHeight = AHeight;
  const QImage& old = FImage->Image;
  if (!old.isNull()) {
    // Only the overlap is copied; e.g. 100 x 50 resized to 60 x 80 copies 50 rows of 240 bytes,
    // rows 50..79 stay white and columns 60..99 are dropped.
    const int rows = std::min(old.height(), AHeight);
    const size_t bytes = sizeof(QRgb) * std::min(old.width(), AWidth);
    for (int y = 0; y < rows; ++y) std::memcpy(image.scanLine(y), old.constScanLine(y), bytes);
  }
  FImage->Image = std::move(image);
  Changed();
}

TRasterCanvas* TBitmap::Canvas() {
  // Created once and bound to FImage, which is why the canvas survives resizes and assignments.
  if (!FCanvas) FCanvas = std::make_unique<TRasterCanvas>(FImage.get());
  return FCanvas.get();
}

TColor TBitmap::TransparentColor() const {
  // Colours carrying the clSystemColor bit are resolved to RGB.
  if (FTransparentMode == tmFixed)
    return (FTransparentColor & clSystemColor) ? ColorToRGB(FTransparentColor) : FTransparentColor;
  // The bottom-left pixel; on an empty bitmap Y is -1, so this gives -1.
  return Pixel(0, Height() - 1);
}

void TBitmap::SetTransparentColor(TColor Value) {
  FTransparentColor = Value;
  // Setting clDefault returns to automatic mode.
  FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == FTransparentMode) return;
  // Fixing the mode fixes the colour seen at that moment.
  SetTransparentColor(Value == tmAuto ? clDefault : TransparentColor());
}

void TBitmap::SetMonochrome(bool Value) {
  if (Value == FMonochrome) return;
  FMonochrome = Value;
  // Turning monochrome off leaves the pixels black and white; only turning it on converts them.
  if (Value) MakeMonochromePixels();
  Changed();
}

void TBitmap::MakeMonochromePixels() {
  QImage& image = FImage->Image;
  for (int y = 0; y < image.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] = MonochromePixel(line[x]);
  }
}

TPixelFormat TBitmap::PixelFormat() const {
  return FMonochrome ? pf1bit : FPixelFormat;
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  FPixelFormat = Value;
  // SetMonochrome raises Changed() itself, so Changed() is called directly only when the
  // monochrome state stays the same.
  if ((Value == pf1bit) != FMonochrome)
    SetMonochrome(Value == pf1bit);
  else
    Changed();
}

void TBitmap::LoadFromStream(TStream* Stream) {
  std::vector<uint8_t> data = ReadRest(Stream);
  // A stream with no bytes left gives an empty bitmap instead of a decode error.
  if (data.empty()) {
    Resize(0, 0);
    return;
  }
  TDibFormat format;
  AdoptDecoded(DecodeBmpFile(data.data(), data.size(), &format), format);
}

void TBitmap::SaveToStream(TStream* Stream) {
  if (Empty()) return;
  // Thresholds whatever was drawn since the last conversion, so the saved bits agree with Pixel().
  if (FMonochrome) MakeMonochromePixels();
  std::vector<uint8_t> data =
      EncodeBmpFile(FImage->Image, FMonochrome, FImage->XPelsPerMeter, FImage->YPelsPerMeter);
  Stream->WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
}

void TBitmap::LoadFromDIB(const uint8_t* Data, size_t Size) {
  TDibFormat format;
  AdoptDecoded(DecodeDib(Data, Size, &format), format);
}

void TBitmap::AdoptDecoded(QImage Image, const TDibFormat& Format) {
  FImage->Image = std::move(Image);
  // A file giving 0 or a negative resolution gets the default instead.
  FImage->XPelsPerMeter = Format.XPelsPerMeter > 0 ? Format.XPelsPerMeter : DefaultPelsPerMeter;
  FImage->YPelsPerMeter = Format.YPelsPerMeter > 0 ? Format.YPelsPerMeter : DefaultPelsPerMeter;
  FWidth = FImage->Image.width();
  FHeight = FImage->Image.height();
  FMonochrome = Format.Monochrome;
  FPixelFormat = Format.PixelFormat;
  Changed();
}

std::vector<uint8_t> TBitmap::SaveToDIB() {
  if (Empty()) return {};
  if (FMonochrome) MakeMonochromePixels();
  return EncodeDib(FImage->Image, FMonochrome, FImage->XPelsPerMeter, FImage->YPelsPerMeter);
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (Empty() || !ACanvas) return;
  if (FMonochrome) MakeMonochromePixels();
  // The whole bitmap is the source; clNone means no colour is left out.
  ACanvas->StretchBitmap(Rect, this, pagepress::Rect(0, 0, Width(), Height()), ACanvas->CopyMode(),
                         Transparent() ? TransparentColor() : clNone);
}

TColor TBitmap::Pixel(int X, int Y) const {
  const QImage& image = FImage->Image;
  // A null raster has width 0, so any position reads as -1.
  if (X < 0 || Y < 0 || X >= image.width() || Y >= image.height()) return static_cast<TColor>(-1);
  QRgb pixel = reinterpret_cast<const QRgb*>(image.constScanLine(Y))[X];
  return QRgbToColor(FMonochrome ? MonochromePixel(pixel) : pixel);
}

void TBitmap::SetPixel(int X, int Y, TColor Color) {
  QImage& image = FImage->Image;
  if (X < 0 || Y < 0 || X >= image.width() || Y >= image.height()) return;
  QRgb pixel = ColorToQRgb(Color);
  // A monochrome bitmap stores the thresholded colour, so reading it back gives black or white.
  reinterpret_cast<QRgb*>(image.scanLine(Y))[X] = FMonochrome ? MonochromePixel(pixel) : pixel;
  Changed();
}

}  // namespace pagepress
