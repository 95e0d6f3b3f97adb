// The bitmap file codec: hand-made files of every header version, depth and compression
// decode to the pixels they describe; broken files raise EInvalidGraphic; our files are
// read by ImageMagick and ImageMagick's files are read by us.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "PictureTestTools.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

using namespace pagepress;

using namespace picturetest;

namespace {

// Values of the header's compression field, used both to build files and to damage them.
constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3;

// BGR(A) colour-table entries.
std::vector<uint8_t> Quad(uint8_t r, uint8_t g, uint8_t b) {
  // Colour-table entries are stored blue first; the 4-byte form ends in a zero byte, and Triple is
  // the 3-byte form used with the 12-byte core header.
  return {b, g, r, 0};
}
std::vector<uint8_t> Triple(uint8_t r, uint8_t g, uint8_t b) {
  return {b, g, r};
}

// BITMAPINFOHEADER (or a longer version: its extra fields follow in Extra).
TBytes InfoHeader(uint32_t size, int32_t width, int32_t height, int bitCount, uint32_t compression,
                  uint32_t clrUsed = 0) {
  // Writes 40 bytes: size, width, height, one plane, bit count, compression, a zero image size,
  // two equal resolutions, colours used and a zero important-colour count. A larger size only sets
  // the size field; the caller appends the rest.
  TBytes h;
  h.U32(size).I32(width).I32(height).U16(1).U16(bitCount).U32(compression).U32(0).I32(2835).I32(2835);
  h.U32(clrUsed).U32(0);
  return h;
}

// Masks (and, for V4 and V5, zeroed colour-space fields) up to the header size.
TBytes WithMasks(TBytes header, uint32_t size, std::vector<uint32_t> masks) {
  // Masks follow the first 40 bytes directly, and PadTo fills zeros up to the announced size, so a
  // 108-byte header given no masks is all zeros after byte 40.
  for (uint32_t m : masks) header.U32(m);
  header.PadTo(size);
  return header;
}

// A file: header, the parts given in order, the bits; bfOffBits points at the bits unless given.
std::vector<uint8_t> BmpFile(const std::vector<std::vector<uint8_t>>& parts, const std::vector<uint8_t>& bits,
                             int64_t bitsOffset = -1) {
  TBytes file;
  // The 14-byte file header: magic, then placeholders for the file size, the reserved word and the
  // bits offset, filled in once the length is known.
  file.Raw({'B', 'M'}).U32(0).U32(0).U32(0);
  for (const auto& part : parts) file.Append(part);
  const uint32_t offset =
      bitsOffset >= 0 ? static_cast<uint32_t>(bitsOffset) : static_cast<uint32_t>(file.Size());
  file.Append(bits);
  // Patches the file size at byte 2 and the bits offset at byte 10.
  file.Put32(2, static_cast<uint32_t>(file.Size()));
  file.Put32(10, offset);
  return file.Data();
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<uint8_t> Palette16() {
  std::vector<uint8_t> p;
  for (int i = 0; i < 16; ++i) {
    // Entry i is RGB(16 i, 10 i, i), repeated by Palette16Color so fixtures can name colours by
    // index; entry 15 is RGB(240, 150, 15).
    auto e = Quad(static_cast<uint8_t>(i * 16), static_cast<uint8_t>(i * 10), static_cast<uint8_t>(i));
    p.insert(p.end(), e.begin(), e.end());
  }
  return p;
}
TColor Palette16Color(int i) {
  return RGB(i * 16, i * 10, i);
}

const TColor Red = RGB(255, 0, 0), Green = RGB(0, 255, 0), Blue = RGB(0, 0, 255), White = RGB(255, 255, 255),
             Black = RGB(0, 0, 0), Yellow = RGB(255, 255, 0);

// One hand-made file and what decoding it must give: size, pixels, the reported pixel format and
// the monochrome flag.
struct TBmpFixture {
  std::string Name;
  std::vector<uint8_t> File;
  int Width;
  int Height;
  std::vector<TColor> Pixels;  // top row first
  TPixelFormat Format;
  bool Monochrome;
};

// Test names show the fixture's name rather than its bytes.
void PrintTo(const TBmpFixture& fixture, std::ostream* os) {
  *os << fixture.Name;
}

// Builds the fixtures afresh on every call; tests index into the result, so order matters: entry 2
// is the 8-bit file with three colours.
std::vector<TBmpFixture> Fixtures() {
  std::vector<TBmpFixture> f;
  {
    TBytes core;
    // A 12-byte core header with 16-bit width and height, here 3x2 at 1 bit per pixel; its table
    // uses 3-byte entries.
    core.U32(12).U16(3).U16(2).U16(1).U16(1);
    f.push_back(
        {"Core1Bit",
         BmpFile({core.Data(), Triple(0, 0, 255), Triple(255, 255, 0)}, {0x20, 0, 0, 0, 0xA0, 0, 0, 0}),
         3,
         2,
         {Yellow, Blue, Yellow, Blue, Blue, Yellow},
         pf1bit,
         false});
  }
  // A 3-pixel row at 4 bits takes 12 bits, two bytes, padded to four, so the eight bytes of bits
  // hold two rows, bottom row first.
  f.push_back(
      {"Info4BitFullPalette",
       BmpFile({InfoHeader(40, 3, 2, 4, BI_RGB).Data(), Palette16()}, {0x20, 0xE0, 0, 0, 0xF1, 0x80, 0, 0}),
       3,
       2,
       {Palette16Color(15), Palette16Color(1), Palette16Color(8), Palette16Color(2), Palette16Color(0),
        Palette16Color(14)},
       pf4bit,
       false});
  // clrUsed 3 limits the table to three entries, 12 bytes instead of the 1024 of a full 8-bit
  // table.
  f.push_back(
      {"Info8BitClrUsed3",
       BmpFile({InfoHeader(40, 3, 2, 8, BI_RGB, 3).Data(), Quad(255, 0, 0), Quad(0, 255, 0), Quad(0, 0, 255)},
               {0, 1, 2, 0, 2, 1, 0, 0}),
       3,
       2,
       {Blue, Green, Red, Red, Green, Blue},
       pf8bit,
       false});
  // A full table announced, but the bits start after two entries.
  f.push_back({"Info8BitShortPaletteByOffset",
               BmpFile({InfoHeader(40, 3, 2, 8, BI_RGB).Data(), Quad(255, 255, 255), Quad(255, 0, 0)},
                       {0, 1, 1, 0, 1, 0, 1, 0}),
               3,
               2,
               {Red, White, Red, White, Red, Red},
               pf8bit,
               false});
  // BI_RGB at 16 bits reads 5 bits per channel and reports pf15bit. Fields are scaled, not
  // shifted: the grey 132 is a field of 16 times 255 / 31 = 131.6, rounded, where shifting would
  // give 128.
  f.push_back({"Info16Bit555",
               BmpFile({InfoHeader(40, 3, 2, 16, BI_RGB).Data()},
                       {0xFF, 0x7F, 0x00, 0x00, 0x10, 0x42, 0, 0, 0x00, 0xFC, 0xE0, 0x03, 0x1F, 0x00, 0, 0}),
               3,
               2,
               {Red, Green, Blue, White, Black, RGB(132, 132, 132)},
               pf15bit,
               false});
  // With bit fields the 5-6-5 masks are honoured. The 6-bit green field of 32 scales to 32 x 255 /
  // 63 = 129.5, rounded to 130, against 132 for the 5-bit fields.
  f.push_back({"Info16Bit565Bitfields",
               BmpFile({InfoHeader(40, 3, 2, 16, BI_BITFIELDS).Data(),
                        TBytes().U32(0xF800).U32(0x07E0).U32(0x001F).Data()},
                       {0xFF, 0xFF, 0x00, 0x00, 0x10, 0x84, 0, 0, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0}),
               3,
               2,
               {Red, Green, Blue, White, Black, RGB(132, 130, 132)},
               pf16bit,
               false});
  // A negative height stores the top row first; each 9-byte row is padded to 12.
  f.push_back(
      {"Info24BitTopDown",
       BmpFile({InfoHeader(40, 3, -2, 24, BI_RGB).Data()},
               {30, 20, 10, 60, 50, 40, 90, 80, 70, 0, 0, 0, 255, 255, 255, 0, 0, 0, 3, 2, 1, 0, 0, 0}),
       3,
       2,
       {RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90), White, Black, RGB(1, 2, 3)},
       pf24bit,
       false});
  // The fourth byte of each pixel differs from pixel to pixel, yet the colours must come out the
  // same.
  f.push_back({"Info32BitAlphaIgnored",
               BmpFile({InfoHeader(40, 2, 2, 32, BI_RGB).Data()},
                       {0, 0, 0, 0x11, 255, 255, 255, 0x80, 0, 0, 255, 0, 255, 0, 0, 0xFF}),
               2,
               2,
               {Red, Blue, Black, White},
               pf32bit,
               false});
  // V3 header with the channels in an unusual order and an alpha mask.
  f.push_back({"V3Header32BitBitfields",
               BmpFile({WithMasks(InfoHeader(56, 2, 1, 32, BI_BITFIELDS), 56,
                                  {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF})
                            .Data()},
                       {0x80, 0xFF, 0x00, 0x00, 0x80, 0x10, 0x20, 0x30}),
               2,
               1,
               {Red, RGB(0x10, 0x20, 0x30)},
               pf32bit,
               false});
  // A 52-byte header carries three masks; 4-bit fields scale by 255 / 15, so a field of 8 gives
  // 136.
  f.push_back(
      {"V2Header16Bit444",
       BmpFile({WithMasks(InfoHeader(52, 2, 1, 16, BI_BITFIELDS), 52, {0x0F00, 0x00F0, 0x000F}).Data()},
               {0x00, 0x0F, 0x80, 0x00}),
       2,
       1,
       {Red, RGB(0, 136, 0)},
       pf15bit,
       false});
  // A 108-byte header with zero colour-space fields; each one-pixel row is 3 bytes padded to 4.
  f.push_back(
      {"V4Header24Bit",
       BmpFile({WithMasks(InfoHeader(108, 1, 2, 24, BI_RGB), 108, {}).Data()}, {0, 0, 255, 0, 0, 255, 0, 0}),
       1,
       2,
       {Green, Red},
       pf24bit,
       false});
  // Unlike Core1Bit, whose entries are blue and yellow, this table is black then white, and
  // Monochrome is expected. Nine pixels need two bytes, padded to four.
  f.push_back({"V5Header1BitBlackWhite",
               BmpFile({WithMasks(InfoHeader(124, 9, 1, 1, BI_RGB, 2), 124, {}).Data(), Quad(0, 0, 0),
                        Quad(255, 255, 255)},
                       {0xAA, 0x80, 0, 0}),
               9,
               1,
               {White, Black, White, Black, White, Black, White, Black, White},
               pf1bit,
               true});
  {
    TBytes os2;
    // A 64-byte OS/2 2.x header with two colours used, followed by 4-byte table entries.
    os2.U32(64).I32(2).I32(1).U16(1).U16(8).U32(BI_RGB).U32(0).I32(0).I32(0).U32(2).PadTo(64);
    f.push_back({"Os2Header8Bit",
                 BmpFile({os2.Data(), Quad(0, 0, 0), Quad(255, 255, 0)}, {1, 0, 0, 0}),
                 2,
                 1,
                 {Yellow, Black},
                 pf8bit,
                 false});
  }
  // Indices 0 to 3 name white, red, green and blue; entry 0, white, is what skipped pixels show.
  const std::vector<uint8_t> rlePalette =
      Concat({Quad(255, 255, 255), Quad(255, 0, 0), Quad(0, 255, 0), Quad(0, 0, 255)});
  // Runs, an end of line, literal pixels, a jump, a run and the end: skipped pixels take entry 0.
  f.push_back(
      {"Rle8",
       BmpFile({InfoHeader(40, 5, 3, 8, BI_RLE8, 4).Data(), rlePalette},
               {3, 1, 2, 2, 0, 0, 0, 3, 3, 2, 1, 0, 0, 2, 1, 1, 1, 3, 0, 1}),
       5,
       3,
       {White, White, White, White, Blue, Blue, Green, Red, White, White, Red, Red, Red, Green, Green},
       pf8bit,
       false});
  // The same picture as Rle8 except the bottom row: each byte holds two 4-bit indices, and a run
  // alternates between them.
  f.push_back(
      {"Rle4",
       BmpFile({InfoHeader(40, 5, 3, 4, BI_RLE4, 4).Data(), rlePalette},
               {5, 0x12, 0, 0, 0, 3, 0x32, 0x10, 0, 2, 1, 1, 1, 0x30, 0, 1}),
       5,
       3,
       {White, White, White, White, Blue, Blue, Green, Red, White, White, Red, Green, Red, Green, Red},
       pf4bit,
       false});
  return f;
}

// Returns exactly the bytes SaveToStream wrote, from the start of the memory to the stream's size.
std::vector<uint8_t> SaveBitmap(TBitmap& bitmap) {
  TMemoryStream stream;
  bitmap.SaveToStream(&stream);
  return std::vector<uint8_t>(stream.Memory(), stream.Memory() + stream.Size());
}

void LoadBitmap(TBitmap& bitmap, const std::vector<uint8_t>& bytes) {
  TMemoryStream stream;
  // An empty vector writes nothing, leaving an empty stream that is still loaded from position 0.
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  bitmap.LoadFromStream(&stream);
}

// A bitmap whose pixels all differ, of a width that needs row padding.
std::unique_ptr<TBitmap> ColourfulBitmap(int width, int height) {
  auto bitmap = std::make_unique<TBitmap>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap->SetPixel(x, y, RGB(x * 37 % 256, y * 53 % 256, (x * y * 11 + 7) % 256));
  return bitmap;
}

uint32_t Field32(const std::vector<uint8_t>& d, size_t at) {
  // Reads a little-endian 32-bit field. The top byte is widened to uint32_t first, so values of
  // 0x80 and up aren't shifted into the sign bit of an int.
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

// ASSERT returns from this helper, so it stops at the first mismatch; what names the file in the
// message.
void ExpectSamePixels(const TBitmap& bitmap, const TRgbRaster& raster, const std::string& what) {
  ASSERT_EQ(raster.Width, bitmap.Width()) << what;
  ASSERT_EQ(raster.Height, bitmap.Height()) << what;
  for (int y = 0; y < raster.Height; ++y)
    for (int x = 0; x < raster.Width; ++x)
      ASSERT_EQ(raster.At(x, y), bitmap.Pixel(x, y)) << what << " at " << x << "," << y;
}

class BmpFixtureDecode : public testing::TestWithParam<TBmpFixture> {};

}  // namespace

TEST_P(BmpFixtureDecode, GivesTheDescribedPixels) {
  const TBmpFixture& fixture = GetParam();
  TBitmap bitmap;
  // Loads from position 0 and compares every pixel with the list, which is top row first whatever
  // order the file stores.
  LoadBitmap(bitmap, fixture.File);
  ASSERT_EQ(fixture.Width, bitmap.Width());
  ASSERT_EQ(fixture.Height, bitmap.Height());
  for (int y = 0; y < fixture.Height; ++y)
    for (int x = 0; x < fixture.Width; ++x)
      EXPECT_EQ(fixture.Pixels[y * fixture.Width + x], bitmap.Pixel(x, y)) << "pixel " << x << "," << y;
  EXPECT_EQ(fixture.Format, bitmap.PixelFormat());
  EXPECT_EQ(fixture.Monochrome, bitmap.Monochrome());
}

// Each test is named by the fixture's Name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(BmpCodec, BmpFixtureDecode, testing::ValuesIn(Fixtures()),
                         [](const testing::TestParamInfo<TBmpFixture>& info) { return info.param.Name; });

TEST(BmpCodec, ColourIndexBeyondTheTableIsBlack) {
  TBitmap bitmap;
  // Only two colours are used, so index 1 is green, while 2 and 255 lie past the table and must
  // read as black.
  LoadBitmap(bitmap, BmpFile({InfoHeader(40, 3, 1, 8, BI_RGB, 2).Data(), Quad(255, 0, 0), Quad(0, 255, 0)},
                             {1, 2, 255, 0}));
  EXPECT_EQ(Green, bitmap.Pixel(0, 0));
  EXPECT_EQ(Black, bitmap.Pixel(1, 0));
  EXPECT_EQ(Black, bitmap.Pixel(2, 0));
}

TEST(BmpCodec, BareDibDecodesLikeTheFile) {
  for (const TBmpFixture& fixture : Fixtures()) {
    // Short colour tables: only a file says where its bits start.
    if (fixture.Name == "Info8BitShortPaletteByOffset") continue;
    TBitmap fromFile, fromDib;
    LoadBitmap(fromFile, fixture.File);
    // A bare DIB starts after the 14-byte file header, so the bytes from offset 14 must decode to
    // the same pixels.
    ASSERT_NO_THROW(fromDib.LoadFromDIB(fixture.File.data() + 14, fixture.File.size() - 14)) << fixture.Name;
    ASSERT_EQ(fromFile.Width(), fromDib.Width()) << fixture.Name;
    for (int y = 0; y < fromFile.Height(); ++y)
      for (int x = 0; x < fromFile.Width(); ++x)
        EXPECT_EQ(fromFile.Pixel(x, y), fromDib.Pixel(x, y)) << fixture.Name << " " << x << "," << y;
  }
}

TEST(BmpCodec, EveryTruncationRaisesInvalidGraphic) {
  for (const TBmpFixture& fixture : Fixtures()) {
    // RLE data may end early without its end marker: the remaining pixels keep entry 0. Only a
    // command cut in half is damage there, so those files are cut inside the header only.
    const bool rle = fixture.Name.rfind("Rle", 0) == 0;
    // Byte 10 holds the bits offset, which bounds the cuts for RLE files.
    const size_t bitsOffset = Field32(fixture.File, 10);
    const size_t limit = rle ? bitsOffset : fixture.File.size();
    // Length 0 is left out, since no bytes load as an empty bitmap; every other cut up to one byte
    // short must raise.
    for (size_t length = 1; length < limit; ++length) {
      std::vector<uint8_t> cut(fixture.File.begin(), fixture.File.begin() + length);
      TBitmap bitmap;
      EXPECT_THROW(LoadBitmap(bitmap, cut), EInvalidGraphic) << fixture.Name << " cut to " << length;
    }
  }
}

TEST(BmpCodec, MalformedHeadersRaiseInvalidGraphic) {
  // A 74-byte file: 14 bytes of file header, 40 of info header, a 12-byte table and two 3-pixel
  // rows of 4 bytes.
  const std::vector<uint8_t> valid = Fixtures()[2].File;  // 8 bits, three colours
  struct TDamage {
    const char* Name;
    std::function<void(std::vector<uint8_t>&)> Apply;
  };
  // Each damage overwrites a field at its standard offset: 10 bits offset, 14 header size, 18
  // width, 22 height, 28 bit count and 30 compression. The valid width and height fit in one byte,
  // so one write replaces them.
  const std::vector<TDamage> damages = {
      {"magic", [](auto& d) { d[0] = 'X'; }},
      {"header size 20", [](auto& d) { d[14] = 20; }},
      {"width 0", [](auto& d) { d[18] = 0; }},
      {"height 0", [](auto& d) { d[22] = 0; }},
      {"bit count 7", [](auto& d) { d[28] = 7; }},
      {"RLE4 at 8 bits", [](auto& d) { d[30] = BI_RLE4; }},
      {"bit fields at 8 bits", [](auto& d) { d[30] = BI_BITFIELDS; }},
      {"JPEG compression", [](auto& d) { d[30] = 4; }},
      {"bits offset past the end", [](auto& d) { d[10] = 0xF0; }},
      {"bits offset inside the header", [](auto& d) { d[10] = 20; }},
      {"width beyond 32768",
       [](auto& d) {
         // The width becomes 0x8001, which is 32769.
         d[18] = 0x01;
         d[19] = 0x80;
         d[20] = 0;
       }},
      {"height -40000 (top-down)",
       [](auto& d) {
         // 0xFFFF63C0 read as signed is -40000, a top-down height of 40000 rows.
         d[22] = 0xC0;
         d[23] = 0x63;
         d[24] = 0xFF;
         d[25] = 0xFF;
       }},
      {"8000 x 8000 pixels, few bytes",
       [](auto& d) {
         // 0x1F40 is 8000 for both sides: 64 million pixels announced against 8 bytes of bits.
         d[18] = 0x40;
         d[19] = 0x1F;
         d[22] = 0x40;
         d[23] = 0x1F;
       }},
  };
  // Each damage starts from a fresh copy, so only one field is wrong at a time.
  for (const TDamage& damage : damages) {
    std::vector<uint8_t> bytes = valid;
    damage.Apply(bytes);
    TBitmap bitmap;
    EXPECT_THROW(LoadBitmap(bitmap, bytes), EInvalidGraphic) << damage.Name;
  }
}

TEST(BmpCodec, RleEdgeCasesAreBoundedAndChecked) {
  const std::vector<uint8_t> palette = Concat({Quad(255, 255, 255), Quad(255, 0, 0)});
  // Top-down RLE does not exist.
  TBitmap bitmap;
  EXPECT_THROW(LoadBitmap(bitmap, BmpFile({InfoHeader(40, 2, -2, 8, BI_RLE8, 2).Data(), palette}, {0, 1})),
               EInvalidGraphic);
  // A literal run that promises more bytes than there are.
  EXPECT_THROW(
      LoadBitmap(bitmap, BmpFile({InfoHeader(40, 8, 1, 8, BI_RLE8, 2).Data(), palette}, {0, 6, 1, 1})),
      EInvalidGraphic);
  // 10000 x 10000 pixels from a handful of bytes is not a real picture.
  EXPECT_THROW(
      LoadBitmap(bitmap, BmpFile({InfoHeader(40, 10000, 10000, 8, BI_RLE8, 2).Data(), palette}, {0, 1})),
      EInvalidGraphic);
  // Runs past the right edge and jumps past the top are clipped, not written out of bounds.
  LoadBitmap(bitmap,
             BmpFile({InfoHeader(40, 2, 2, 8, BI_RLE8, 2).Data(), palette}, {255, 1, 0, 2, 200, 200, 9, 1}));
  // The 255-pixel run fills only the two pixels of the bottom row. The 200-row jump leaves no row,
  // so the last run writes nothing and the top row keeps entry 0, white.
  EXPECT_EQ(RGB(255, 0, 0), bitmap.Pixel(0, 1));
  EXPECT_EQ(RGB(255, 0, 0), bitmap.Pixel(1, 1));
  EXPECT_EQ(RGB(255, 255, 255), bitmap.Pixel(0, 0));
}

TEST(BmpCodec, DamagedBytesNeverCrash) {
  // Deterministic byte damage over every fixture: each result is a picture or EInvalidGraphic.
  uint32_t seed = 12345;
  // A fixed seed damages the same bytes on every run, so a failure can be reproduced.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (const TBmpFixture& fixture : Fixtures()) {
    for (int round = 0; round < 300; ++round) {
      std::vector<uint8_t> bytes = fixture.File;
      // One to four bytes per round are overwritten at positions from the generator, with values
      // from its higher bits.
      const int changes = 1 + next() % 4;
      for (int i = 0; i < changes; ++i) bytes[next() % bytes.size()] = static_cast<uint8_t>(next() >> 16);
      TBitmap bitmap;
      try {
        LoadBitmap(bitmap, bytes);
        // A successful load must give a non-empty picture. Only EInvalidGraphic is caught; any
        // other exception escapes and fails the test.
        EXPECT_FALSE(bitmap.Empty());
      } catch (const EInvalidGraphic&) {
      }
    }
  }
}

TEST(BmpCodec, ColourFileLayout) {
  auto owner = ColourfulBitmap(5, 3);
  TBitmap& bitmap = *owner;
  const std::vector<uint8_t> bytes = SaveBitmap(bitmap);
  const size_t stride = 16;  // 5 x 3 bytes padded to 4
  // 5 pixels of 3 bytes make 15, padded to 16, so 14 + 40 + 48 = 102 bytes.
  ASSERT_EQ(14 + 40 + stride * 3, bytes.size());
  EXPECT_EQ('B', bytes[0]);
  EXPECT_EQ('M', bytes[1]);
  EXPECT_EQ(bytes.size(), Field32(bytes, 2));
  EXPECT_EQ(0u, Field32(bytes, 6));
  // The bits begin right after the two headers at 54, so no colour table is written at 24 bits.
  EXPECT_EQ(54u, Field32(bytes, 10));
  EXPECT_EQ(40u, Field32(bytes, 14));
  EXPECT_EQ(5u, Field32(bytes, 18));
  EXPECT_EQ(3u, Field32(bytes, 22));  // positive: bottom-up
  // The word at 26 holds the plane count in its low half and the bit count in its high half.
  EXPECT_EQ(1u, Field32(bytes, 26) & 0xFFFF);
  EXPECT_EQ(24u, Field32(bytes, 26) >> 16);
  EXPECT_EQ(BI_RGB, Field32(bytes, 30));
  EXPECT_EQ(stride * 3, Field32(bytes, 34));
  EXPECT_EQ(3780u, Field32(bytes, 38));
  EXPECT_EQ(3780u, Field32(bytes, 42));
  EXPECT_EQ(0u, Field32(bytes, 46));
  EXPECT_EQ(0u, Field32(bytes, 50));
  // The first stored row is the bottom one, blue-green-red, then zero padding.
  const TColor bottomLeft = bitmap.Pixel(0, 2);
  EXPECT_EQ(GetBValue(bottomLeft), bytes[54]);
  EXPECT_EQ(GetGValue(bottomLeft), bytes[55]);
  EXPECT_EQ(GetRValue(bottomLeft), bytes[56]);
  // Byte 69 is the 16th byte of the first stored row, its one padding byte.
  EXPECT_EQ(0, bytes[54 + 15]);
}

TEST(BmpCodec, MonochromeFileLayout) {
  TBitmap bitmap(10, 2);
  bitmap.SetPixel(0, 1, clBlack);
  bitmap.SetPixel(9, 1, clBlack);
  bitmap.SetMonochrome(true);
  const std::vector<uint8_t> bytes = SaveBitmap(bitmap);
  // Ten 1-bit pixels take two bytes, padded to 4 per row, after an 8-byte two-entry table: 14 + 40
  // + 8 + 8 = 70 bytes, with bits at 62.
  ASSERT_EQ(14 + 40 + 8 + 4 * 2, bytes.size());
  EXPECT_EQ(62u, Field32(bytes, 10));
  EXPECT_EQ(1u, Field32(bytes, 26) >> 16);
  EXPECT_EQ(8u, Field32(bytes, 34));
  EXPECT_EQ(0u, Field32(bytes, 46));
  EXPECT_EQ(0x00000000u, Field32(bytes, 54));  // entry 0 black
  EXPECT_EQ(0x00FFFFFFu, Field32(bytes, 58));  // entry 1 white
  // Bottom row: black, eight whites, black; padding bits zero.
  EXPECT_EQ(0x7F, bytes[62]);
  EXPECT_EQ(0x80, bytes[63]);
  EXPECT_EQ(0, bytes[64]);
  EXPECT_EQ(0xFF, bytes[66]);
  EXPECT_EQ(0xC0, bytes[67]);
}

TEST(BmpCodec, SaveLoadSaveIsByteIdentical) {
  for (bool monochrome : {false, true}) {
    // 1, 5 and 33 pixels need row padding at both depths (33 pixels: 99 bytes to 100, or 5 bytes
    // to 8); 64 needs none, 192 bytes or 8.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{33, 7}, std::pair{64, 2}}) {
      auto owner = ColourfulBitmap(w, h);
      TBitmap& original = *owner;
      original.SetMonochrome(monochrome);
      const std::vector<uint8_t> first = SaveBitmap(original);
      TBitmap loaded;
      LoadBitmap(loaded, first);
      EXPECT_EQ(monochrome, loaded.Monochrome());
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(original.Pixel(x, y), loaded.Pixel(x, y));
      // The second save must match the first byte for byte.
      EXPECT_EQ(first, SaveBitmap(loaded)) << w << "x" << h << " monochrome " << monochrome;
    }
  }
}

TEST(BmpCodec, KeepsTheResolutionOfALoadedFile) {
  TBytes header;
  // The image size is 4, one 3-byte pixel padded to 4; the two resolutions are arbitrary values
  // that must survive.
  header.U32(40).I32(1).I32(1).U16(1).U16(24).U32(BI_RGB).U32(4).I32(1234).I32(5678).U32(0).U32(0);
  TBitmap bitmap;
  LoadBitmap(bitmap, BmpFile({header.Data()}, {1, 2, 3, 0}));
  const std::vector<uint8_t> saved = SaveBitmap(bitmap);
  EXPECT_EQ(1234u, Field32(saved, 38));
  EXPECT_EQ(5678u, Field32(saved, 42));
}

TEST(BmpCodec, EmptyBitmapSavesNothingAndNothingLoadsEmpty) {
  TBitmap bitmap;
  // An empty bitmap writes no bytes, not even a header, and loading no bytes empties a bitmap that
  // had pixels.
  EXPECT_TRUE(SaveBitmap(bitmap).empty());
  TBitmap loaded(4, 4);
  LoadBitmap(loaded, {});
  EXPECT_TRUE(loaded.Empty());
}

TEST(BmpCodec, ImageMagickReadsOurFiles) {
  if (!HaveTool("convert") || !HaveTool("identify")) GTEST_SKIP() << "ImageMagick is not installed";
  TScratchDir dir;
  for (bool monochrome : {false, true}) {
    // 13 pixels need padding in both formats (39 bytes to 40, or 2 bytes to 4), so ImageMagick
    // must read our padding too.
    auto owner = ColourfulBitmap(13, 9);
    TBitmap& bitmap = *owner;
    bitmap.SetMonochrome(monochrome);
    const std::string file = dir.File(monochrome ? "mono.bmp" : "colour.bmp");
    bitmap.SaveToFile(file);
    ExpectSamePixels(bitmap, ReadWithImageMagick(file), file);
    if (monochrome) {
      TCommandResult info = RunCommand("identify '" + file + "'");
      EXPECT_NE(std::string::npos, info.Output.find("1-bit")) << info.Output;
    }
  }
  // One pixel checked the way a person would ask.
  TBitmap bitmap(6, 6);
  bitmap.SetPixel(3, 4, RGB(12, 200, 77));
  bitmap.SaveToFile(dir.File("one.bmp"));
  // fx reads pixel (3, 4) with channels from 0 to 1, so scaling by 255 and rounding recovers the
  // written bytes.
  TCommandResult pixel = RunCommand("convert '" + dir.File("one.bmp") +
                                    "' -format '%[fx:round(255*p{3,4}.r)],%[fx:round(255*p{3,4}.g)],"
                                    "%[fx:round(255*p{3,4}.b)]' info:");
  EXPECT_EQ("12,200,77", pixel.Output);
}

TEST(BmpCodec, ReadsImageMagickFiles) {
  if (!HaveTool("convert") || !HaveTool("identify")) GTEST_SKIP() << "ImageMagick is not installed";
  TScratchDir dir;
  struct TVariant {
    const char* Name;
    const char* Options;  // ImageMagick options, then the output format prefix
  };
  const std::vector<TVariant> variants = {
      {"bmp3-24bit", "BMP3:"},
      {"bmp2-core", "BMP2:"},
      {"v5-24bit", "BMP:"},
      {"palette-4bit", "-type palette BMP3:"},
      {"palette-rle8", "-type palette -compress RLE BMP3:"},
      {"v5-rle8", "-colors 8 -compress RLE BMP:"},
      {"bilevel", "-type bilevel BMP3:"},
      {"rgb565", "-define bmp:subtype=RGB565 BMP:"},
      {"rgb555", "-define bmp:subtype=RGB555 BMP:"},
      {"argb8888", "-alpha set -channel A -evaluate set 50% +channel BMP:"},
  };
  for (const TVariant& variant : variants) {
    const std::string name = variant.Name;
    const std::string file = dir.File(name + ".bmp");
    // Makes a 19x7 red-to-blue gradient in each variant, with options before the output format
    // prefix; a non-zero exit status stops the test.
    ASSERT_EQ(0, std::system(("convert -size 19x7 gradient:red-blue " + std::string(variant.Options) + "'" +
                              file + "'")
                                 .c_str()))
        << name;
    TBitmap bitmap;
    bitmap.LoadFromFile(file);
    // Our decoding must match ImageMagick's reading of the same file, pixel by pixel.
    ExpectSamePixels(bitmap, ReadWithImageMagick(file), name);
  }
}

TEST(BmpCodec, ImageMagickSeesTheFixturesAsDescribed) {
  if (!HaveTool("convert") || !HaveTool("identify")) GTEST_SKIP() << "ImageMagick is not installed";
  TScratchDir dir;
  for (const TBmpFixture& fixture : Fixtures()) {
    // ImageMagick reads the whole announced colour table, ignoring where the bits start; it
    // widens 4-bit fields by shifting (15 becomes 240) where we scale (15 becomes 255); and it
    // reads the OS/2 2.x colour table as 3-byte entries where OS/2 2.x stores 4 (RGB2).
    if (fixture.Name == "Info8BitShortPaletteByOffset" || fixture.Name == "V2Header16Bit444" ||
        fixture.Name == "Os2Header8Bit")
      continue;
    const std::string file = dir.File(fixture.Name + ".bmp");
    // Writes the fixture bytes unchanged, so this checks the fixtures themselves against an
    // independent reader.
    WriteFileBytes(file, fixture.File);
    const TRgbRaster raster = ReadWithImageMagick(file);
    ASSERT_EQ(fixture.Width, raster.Width) << fixture.Name;
    ASSERT_EQ(fixture.Height, raster.Height) << fixture.Name;
    for (int y = 0; y < fixture.Height; ++y)
      for (int x = 0; x < fixture.Width; ++x)
        EXPECT_EQ(fixture.Pixels[y * fixture.Width + x], raster.At(x, y))
            << fixture.Name << " " << x << "," << y;
  }
}
