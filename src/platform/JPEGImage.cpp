/*
 * Holds a JPEG as encoded bytes, a bitmap, or both. FDataIsSource records which of the two is
 * original and which is derived. DIBNeeded decodes the bytes when pixels are needed, and
 * JPEGNeeded compresses the bitmap when bytes are needed. A change to a setting discards only the
 * side derived from the other, so loaded bytes survive compression changes and an assigned bitmap
 * survives decoding changes.
 */
#include "platform/JPEGImage.h"

#include <algorithm>

#include "platform/Bitmap.h"
#include "platform/BitmapImage.h"
#include "platform/JpegCodec.h"
#include "platform/QtBridge.h"
#include "platform/Stream.h"

namespace pagepress {

namespace {

// A JPEG file larger than this cannot hold an image within the decoder's bounds.
constexpr int64_t MaxFileBytes = int64_t{1} << 30;

// libjpeg's output size at 1/Denominator: rounded up.
int ScaledSize(int Size, TJPEGScale Scale) {
  const int denominator = 1 << static_cast<int>(Scale);
  // Example: a width of 1001 at jsQuarter gives a denominator of 4 and (1001 + 3)/4 = 251.
  return (Size + denominator - 1) / denominator;
}

}  // namespace

TJPEGImage::TJPEGImage() = default;

TJPEGImage::~TJPEGImage() = default;

// Settings such as quality and scale are kept; only the image content is reset.
void TJPEGImage::Clear() {
  FData.clear();
  FBitmap.reset();
  FDataIsSource = false;
  FDataWidth = FDataHeight = 0;
}

void TJPEGImage::Assign(TPersistent* Source) {
  if (!Source) {
    Clear();
    Changed();
    return;
  }
  if (auto* jpeg = dynamic_cast<TJPEGImage*>(Source)) {
    if (jpeg == this) return;
    // The bitmap is deep-copied, so the two images never share pixels.
    FData = jpeg->FData;
    FBitmap.reset();
    if (jpeg->FBitmap) {
      FBitmap = std::make_unique<TBitmap>();
      FBitmap->Assign(jpeg->FBitmap.get());
    }
    FDataIsSource = jpeg->FDataIsSource;
    FDataWidth = jpeg->FDataWidth;
    FDataHeight = jpeg->FDataHeight;
    FCompressionQuality = jpeg->FCompressionQuality;
    FProgressiveEncoding = jpeg->FProgressiveEncoding;
    FGrayscale = jpeg->FGrayscale;
    FPerformance = jpeg->FPerformance;
    FScale = jpeg->FScale;
    Changed();
    return;
  }
  if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
    // A bitmap is copied; any other picture is drawn into one.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(graphic);
    // The bitmap is built before Clear, so an exception from the source leaves this image
    // untouched. After Clear, FDataIsSource is false, which makes the bitmap the source.
    Clear();
    if (!bitmap->Empty()) FBitmap = std::move(bitmap);
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
  auto copy = std::make_unique<TJPEGImage>();
  copy->Assign(const_cast<TJPEGImage*>(this));  // Assign only reads its source
  copy->SetModified(false);
  return copy;
}

int TJPEGImage::Width() const {
  // Loaded data reports its size from the header, so asking for Width does not force a decode.
  if (FDataIsSource) return ScaledSize(FDataWidth, FScale);
  return FBitmap ? FBitmap->Width() : 0;
}

int TJPEGImage::Height() const {
  if (FDataIsSource) return ScaledSize(FDataHeight, FScale);
  return FBitmap ? FBitmap->Height() : 0;
}

void TJPEGImage::SetWidth(int) {
  throw EInvalidGraphicOperation("Cannot change the size of a JPEG image");
}

void TJPEGImage::SetHeight(int) {
  throw EInvalidGraphicOperation("Cannot change the size of a JPEG image");
}

bool TJPEGImage::Empty() const {
  // An image holding only an empty bitmap also counts as empty.
  return FData.empty() && (!FBitmap || FBitmap->Empty());
}

// A compression setting changed: bytes compressed from our bitmap are out of date. Loaded
// bytes stay as they are until Compress is called.
void TJPEGImage::BitmapSettingChanged() {
  if (!FDataIsSource) FData.clear();
  Changed();
}

// A decoding setting changed: pixels decoded from loaded bytes are out of date.
void TJPEGImage::DecodingSettingChanged() {
  if (FDataIsSource) FBitmap.reset();
  Changed();
}

void TJPEGImage::SetCompressionQuality(TJPEGQualityRange Value) {
  // The value is clamped before the comparison. For example, 150 becomes 100 and is a no-op when
  // the quality is already 100.
  Value = std::clamp(Value, 1, 100);
  if (Value == FCompressionQuality) return;
  FCompressionQuality = Value;
  BitmapSettingChanged();
}

void TJPEGImage::SetProgressiveEncoding(bool Value) {
  if (Value == FProgressiveEncoding) return;
  FProgressiveEncoding = Value;
  BitmapSettingChanged();
}

void TJPEGImage::SetGrayscale(bool Value) {
  if (Value == FGrayscale) return;
  FGrayscale = Value;
  // Both: it decides how bytes are decoded and how a bitmap is compressed.
  if (FDataIsSource)
    DecodingSettingChanged();
  else
    BitmapSettingChanged();
}

void TJPEGImage::SetPerformance(TJPEGPerformance Value) {
  if (Value == FPerformance) return;
  FPerformance = Value;
  DecodingSettingChanged();
}

void TJPEGImage::SetScale(TJPEGScale Value) {
  if (Value == FScale) return;
  FScale = Value;
  DecodingSettingChanged();
}

void TJPEGImage::Compress() {
  if (Empty()) return;
  // Bytes that were loaded but not yet decoded are decoded first. Empty() being false guarantees
  // that FBitmap exists after this call.
  DIBNeeded();
  TJpegEncodeOptions options;
  options.Quality = FCompressionQuality;
  options.Grayscale = FGrayscale;
  options.Progressive = FProgressiveEncoding;
  options.Monochrome = FBitmap->Monochrome();
  FData = EncodeJpeg(FBitmap->Image()->Image, options);
  // From here on the bitmap is the source: a later change to a compression setting discards these
  // bytes.
  FDataIsSource = false;
  FDataWidth = FBitmap->Width();
  FDataHeight = FBitmap->Height();
}

void TJPEGImage::DIBNeeded() {
  // Nothing to decode when pixels already exist or there are no bytes. The current Grayscale,
  // Scale and Performance values shape the result.
  if (FBitmap || FData.empty()) return;
  TJpegDecodeOptions options;
  options.Grayscale = FGrayscale;
  options.Scale = FScale;
  options.Performance = FPerformance;
  EnsureGuiApplication();
  QImage image = DecodeJpeg(FData.data(), FData.size(), options);
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->Image()->Image = std::move(image);
  bitmap->SetPixelFormat(pf24bit);
  FBitmap = std::move(bitmap);
}

void TJPEGImage::JPEGNeeded() {
  if (FData.empty() && FBitmap && !FBitmap->Empty()) Compress();
}

TBitmap* TJPEGImage::Bitmap() {
  DIBNeeded();
  // An empty bitmap is reported as nullptr so that callers never draw an empty image.
  return FBitmap && !FBitmap->Empty() ? FBitmap.get() : nullptr;
}

void TJPEGImage::LoadFromStream(TStream* Stream) {
  const int64_t count = Stream->Size() - Stream->Position();
  if (count <= 0) {
    Clear();
    Changed();
    return;
  }
  // Checked before allocating, so that an oversized stream is rejected without reserving its size
  // in memory.
  if (count > MaxFileBytes) RaiseJpegTooBig();
  std::vector<uint8_t> data(static_cast<size_t>(count));
  Stream->ReadBuffer(data.data(), count);
  // The header is checked before Clear, so invalid data raises EJPEG and leaves the current image
  // unchanged.
  const TJpegHeader header = ReadJpegHeader(data.data(), data.size());
  Clear();
  FData = std::move(data);
  FDataIsSource = true;
  FDataWidth = header.Width;
  FDataHeight = header.Height;
  // These two are copied from the file directly, without the setting-changed handlers; the old
  // bitmap was already dropped by Clear. Quality, Performance and Scale keep their values.
  FGrayscale = header.Grayscale;
  FProgressiveEncoding = header.Progressive;
  Changed();
}

void TJPEGImage::SaveToStream(TStream* Stream) {
  // An assigned bitmap is compressed here with the current settings; loaded bytes are written back
  // unchanged.
  JPEGNeeded();
  if (!FData.empty()) Stream->WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

void TJPEGImage::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (Empty() || !ACanvas) return;
  // Bitmap() decodes lazily, so the first Draw of loaded data pays for decoding.
  if (TBitmap* bitmap = Bitmap()) bitmap->Draw(ACanvas, Rect);
}

}  // namespace pagepress
