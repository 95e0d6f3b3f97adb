/*
 * Encodes a bitmap as an in-memory GIF. Its pixels are read as 24-bit RGB and mapped to palette
 * indices: black and white for a monochrome bitmap, otherwise at most 256 quantized colours.
 * giflib then writes them through WriteToVector into a byte vector. TGifEncoder owns the giflib
 * handle, so a thrown error still closes it, and Close must come last so that a failure while
 * closing is raised.
 */
#include "platform/GifWriter.h"

#include <gif_lib.h>

#include <string>

#include "platform/Bitmap.h"
#include "platform/BitmapImage.h"
#include "platform/BmpCodec.h"
#include "platform/ColorQuantizer.h"
#include "platform/Stream.h"

namespace pagepress {

namespace {

constexpr int MaxGifSide = 65535;

// giflib's write callback: UserData is the vector handed to EGifOpen, and returning Length reports
// every byte as written.
int WriteToVector(GifFileType* File, const GifByteType* Data, int Length) {
  auto* out = static_cast<std::vector<uint8_t>*>(File->UserData);
  out->insert(out->end(), Data, Data + Length);
  return Length;
}

[[noreturn]] void RaiseGifError(int Error) {
  const char* text = GifErrorString(Error);
  throw EInvalidGraphic(std::string("GIF image could not be written: ") + (text ? text : "unknown error"));
}

// Owns an open giflib encoder and closes it on every path.
class TGifEncoder {
public:
  explicit TGifEncoder(std::vector<uint8_t>* Out) {
    int error = 0;
    FFile = EGifOpen(Out, WriteToVector, &error);
    if (!FFile) RaiseGifError(error);
  }
  ~TGifEncoder() {
    if (FFile) EGifCloseFile(FFile, nullptr);
  }
  GifFileType* File() const { return FFile; }
  void Check(int Result) const {
    if (Result != GIF_OK) RaiseGifError(FFile->Error);
  }
  // FFile is cleared before closing so the destructor cannot close the handle a second time when
  // RaiseGifError throws.
  void Close() {
    int error = 0;
    GifFileType* file = FFile;
    FFile = nullptr;
    if (EGifCloseFile(file, &error) != GIF_OK) RaiseGifError(error);
  }

private:
  GifFileType* FFile = nullptr;
};

// A giflib colour map holding Palette, padded to a power of two (at least 2 entries).
ColorMapObject* MakeColorMap(const std::vector<uint32_t>& Palette) {
  // giflib colour maps need a power-of-two size: 5 palette colours give 2, 4, 8, and entries 5 to
  // 7 stay black.
  int size = 2;
  while (size < static_cast<int>(Palette.size())) size *= 2;
  std::vector<GifColorType> colors(static_cast<size_t>(size), GifColorType{0, 0, 0});
  for (size_t i = 0; i < Palette.size(); ++i)
    colors[i] = GifColorType{static_cast<GifByteType>(Palette[i] >> 16),
                             static_cast<GifByteType>(Palette[i] >> 8), static_cast<GifByteType>(Palette[i])};
  ColorMapObject* map = GifMakeMapObject(size, colors.data());
  if (!map) throw EOutOfMemory("Out of system resources");
  return map;
}

}  // namespace

std::vector<uint8_t> EncodeGIF(TBitmap* Bitmap) {
  if (!Bitmap || Bitmap->Empty())
    throw EInvalidGraphic("GIF image could not be written: the bitmap is empty");
  const int width = Bitmap->Width();
  const int height = Bitmap->Height();
  if (width > MaxGifSide || height > MaxGifSide)
    throw EInvalidGraphic("GIF image could not be written: larger than 65535 pixels a side");
  const QImage image = Bitmap->Image()->Image.convertToFormat(QImage::Format_RGB32);
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // The mask drops the alpha byte, leaving 0xRRGGBB for the quantizer.
    for (int x = 0; x < width; ++x) pixels.push_back(row[x] & 0xFFFFFF);
  }
  TQuantizedColors quantized;
  if (Bitmap->Monochrome()) {
    quantized.Palette = {0x000000, 0xFFFFFF};
    quantized.Indices.reserve(pixels.size());
    // Index 1 is white and 0 is black, matching the palette order on the line above.
    for (uint32_t p : pixels) quantized.Indices.push_back(IsWhiteInMonochrome(p) ? 1 : 0);
  } else {
    quantized = QuantizeColors(pixels, 256);
  }

  std::vector<uint8_t> out;
  TGifEncoder encoder(&out);
  EGifSetGifVersion(encoder.File(), true);
  ColorMapObject* map = MakeColorMap(quantized.Palette);
  // The map is freed before Check so that it is not leaked when Check throws.
  const int screen = EGifPutScreenDesc(encoder.File(), width, height, 8, 0, map);
  GifFreeMapObject(map);
  encoder.Check(screen);
  // Not interlaced and without a local map, so the global palette applies.
  encoder.Check(EGifPutImageDesc(encoder.File(), 0, 0, width, height, false, nullptr));
  // Each row holds width indices, and row y starts at y * width.
  for (int y = 0; y < height; ++y)
    encoder.Check(
        EGifPutLine(encoder.File(), quantized.Indices.data() + static_cast<size_t>(y) * width, width));
  encoder.Close();
  return out;
}

void SaveBitmapAsGIF(TBitmap* Bitmap, TStream* Stream) {
  const std::vector<uint8_t> bytes = EncodeGIF(Bitmap);
  Stream->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

}  // namespace pagepress
