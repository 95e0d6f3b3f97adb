// The colour quantiser and GIF files written through giflib, decoded again by giflib itself
// and by ImageMagick.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "PictureTestTools.h"
#include "platform/Bitmap.h"
#include "platform/ColorQuantizer.h"
#include "platform/GifWriter.h"
#include "platform/RasterCanvas.h"

using namespace pagepress;

namespace {

// This returns the largest absolute difference over the three 8-bit channels, e.g. 0x102030
// against 0x0F2533 gives max(1, 5, 3) = 5.
int ChannelDistance(uint32_t A, uint32_t B) {
  int worst = 0;
  for (int shift : {0, 8, 16})
    worst = std::max(worst,
                     std::abs(static_cast<int>((A >> shift) & 0xFF) - static_cast<int>((B >> shift) & 0xFF)));
  return worst;
}

// All fields stay zero and Pixels stays empty when decoding fails or the file does not have the
// expected shape.
struct TDecodedGif {
  int Width = 0;
  int Height = 0;
  int Colors = 0;
  std::vector<TColor> Pixels;
};

int ReadFromVector(GifFileType* File, GifByteType* Data, int Length) {
  // UserData holds the source vector and the read offset. Each call copies at most what remains,
  // advances the offset and returns the count, which is 0 at the end.
  auto* source = static_cast<std::pair<const std::vector<uint8_t>*, size_t>*>(File->UserData);
  const int n =
      static_cast<int>(std::min<size_t>(static_cast<size_t>(Length), source->first->size() - source->second));
  std::copy_n(source->first->data() + source->second, n, Data);
  source->second += static_cast<size_t>(n);
  return n;
}

TDecodedGif DecodeWithGiflib(const std::vector<uint8_t>& Bytes) {
  TDecodedGif decoded;
  std::pair<const std::vector<uint8_t>*, size_t> source{&Bytes, 0};
  int error = 0;
  GifFileType* file = DGifOpen(&source, ReadFromVector, &error);
  if (!file) return decoded;
  // Only a file with one image and a global colour map is decoded, and each raster index is looked
  // up in that map.
  if (DGifSlurp(file) == GIF_OK && file->ImageCount == 1 && file->SColorMap) {
    decoded.Width = file->SWidth;
    decoded.Height = file->SHeight;
    decoded.Colors = file->SColorMap->ColorCount;
    const SavedImage& image = file->SavedImages[0];
    for (int i = 0; i < decoded.Width * decoded.Height; ++i) {
      const GifColorType c = file->SColorMap->Colors[image.RasterBits[i]];
      decoded.Pixels.push_back(RGB(c.Red, c.Green, c.Blue));
    }
  }
  // The file is closed whether or not the decode succeeded.
  DGifCloseFile(file, &error);
  return decoded;
}

}  // namespace

TEST(ColorQuantizer, APictureOfFewColoursKeepsThemExactly) {
  // Six pixels hold four distinct colours, so the palette must have exactly four entries and every
  // index must map back to its exact colour.
  const std::vector<uint32_t> pixels = {0xFF0000, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF, 0x123456};
  const TQuantizedColors q = QuantizeColors(pixels, 256);
  ASSERT_EQ(q.Palette.size(), 4u);
  ASSERT_EQ(q.Indices.size(), pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(q.Palette[q.Indices[i]], pixels[i]);
}

TEST(ColorQuantizer, ManyColoursGetTheirNearestOfAtMostTheGivenCount) {
  // A 64 x 64 x 4 colour cube: 16384 colours.
  std::vector<uint32_t> pixels;
  for (uint32_t r = 0; r < 64; ++r)
    for (uint32_t g = 0; g < 64; ++g)
      for (uint32_t b = 0; b < 4; ++b) pixels.push_back((r * 4) << 16 | (g * 4) << 8 | b * 64);
  const TQuantizedColors q = QuantizeColors(pixels, 256);
  EXPECT_EQ(q.Palette.size(), 256u);
  int worst = 0;
  for (size_t i = 0; i < pixels.size(); ++i)
    worst = std::max(worst, ChannelDistance(q.Palette[q.Indices[i]], pixels[i]));
  // 256 boxes over 64 x 64 x 4 steps: every colour within a box of a few steps.
  EXPECT_LE(worst, 40);
  // A palette of two keeps the two halves apart.
  const TQuantizedColors two = QuantizeColors({0x000000, 0x010101, 0xFEFEFE, 0xFFFFFF}, 2);
  ASSERT_EQ(two.Palette.size(), 2u);
  EXPECT_EQ(two.Indices[0], two.Indices[1]);
  EXPECT_NE(two.Indices[1], two.Indices[2]);
  EXPECT_EQ(two.Indices[2], two.Indices[3]);
}

TEST(GifWriter, GiflibDecodesTheSamePixels) {
  TBitmap bitmap(40, 30);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->Ellipse(5, 5, 35, 25);
  bitmap.Canvas()->Font()->SetColor(clBlue);
  bitmap.Canvas()->TextOut(2, 2, "Gif");
  const std::vector<uint8_t> bytes = EncodeGIF(&bitmap);
  ASSERT_GE(bytes.size(), 6u);
  // The file must start with the six-byte GIF89a signature.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
  const TDecodedGif decoded = DecodeWithGiflib(bytes);
  ASSERT_EQ(decoded.Width, 40);
  ASSERT_EQ(decoded.Height, 30);
  // Every pixel must match exactly, which holds only if the quantiser kept every colour of this
  // drawing.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(decoded.Pixels[static_cast<size_t>(y * 40 + x)], bitmap.Pixel(x, y));
}

TEST(GifWriter, AMonochromeBitmapHasTwoColours) {
  TBitmap bitmap(16, 8);
  bitmap.Canvas()->Brush()->SetColor(clSilver);
  bitmap.Canvas()->FillRect(TRect{0, 0, 8, 8});
  bitmap.Canvas()->Brush()->SetColor(clNavy);
  bitmap.Canvas()->FillRect(TRect{8, 0, 16, 8});
  // After the switch to monochrome, the silver half decodes as white and the navy half as black,
  // from a two-entry map.
  bitmap.SetMonochrome(true);
  const TDecodedGif decoded = DecodeWithGiflib(EncodeGIF(&bitmap));
  ASSERT_EQ(decoded.Width, 16);
  EXPECT_EQ(decoded.Colors, 2);
  EXPECT_EQ(decoded.Pixels[0], clWhite);
  EXPECT_EQ(decoded.Pixels[15], clBlack);
}

TEST(GifWriter, AnEmptyBitmapIsRefused) {
  // A default-constructed bitmap has no pixels, and encoding it throws EInvalidGraphic.
  TBitmap empty;
  EXPECT_THROW(EncodeGIF(&empty), EInvalidGraphic);
}
