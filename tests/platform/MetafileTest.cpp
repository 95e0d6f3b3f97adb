// TMetafile and TMetafileCanvas: recording, playing onto a raster canvas, both file formats,
// conversion, the picture registry, and damaged input.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MetafileScene.h"
#include "PictureTestTools.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Metafile.h"
#include "platform/Picture.h"
#include "platform/RasterCanvas.h"
#include "platform/Stream.h"

using namespace pagepress;
using namespace picturetest;
using namespace metafiletest;

namespace {

// The scene recorded into a metafile of the scene's size, in the given format.
std::unique_ptr<TMetafile> RecordScene(bool Enhanced) {
  // Format and size are set before the canvas opens. The braces end the canvas before the metafile
  // is returned.
  auto metafile = std::make_unique<TMetafile>();
  metafile->SetEnhanced(Enhanced);
  metafile->SetWidth(SceneWidth);
  metafile->SetHeight(SceneHeight);
  {
    TMetafileCanvas canvas(metafile.get(), "PagePress", "scene");
    DrawScene(&canvas);
  }
  return metafile;
}

// The same scene drawn straight onto a raster bitmap, used as the reference.
std::unique_ptr<TBitmap> DirectScene() {
  auto bitmap = std::make_unique<TBitmap>(SceneWidth, SceneHeight);
  DrawScene(bitmap->Canvas());
  return bitmap;
}

std::unique_ptr<TBitmap> Played(TMetafile& Metafile) {
  auto bitmap = std::make_unique<TBitmap>(SceneWidth, SceneHeight);
  // The full scene-sized rectangle maps the metafile frame one-to-one onto the bitmap.
  bitmap->Canvas()->StretchDraw(TRect{0, 0, SceneWidth, SceneHeight}, &Metafile);
  return bitmap;
}

std::vector<uint8_t> SavedBytes(TGraphic& Graphic) {
  TMemoryStream stream;
  Graphic.SaveToStream(&stream);
  const auto* bytes = static_cast<const uint8_t*>(stream.Memory());
  return std::vector<uint8_t>(bytes, bytes + stream.Size());
}

void LoadBytes(TGraphic& Graphic, const std::vector<uint8_t>& Bytes) {
  TMemoryStream stream;
  // Empty input leaves the stream empty, and the rewind makes the load start at byte 0.
  if (!Bytes.empty()) stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  stream.SetPosition(0);
  Graphic.LoadFromStream(&stream);
}

// The parameter is true for the enhanced format and false for the Windows format. FormatName turns
// it into the test's name suffix.
class MetafileFormats : public ::testing::TestWithParam<bool> {};

std::string FormatName(const ::testing::TestParamInfo<bool>& Info) {
  return Info.param ? "Enhanced" : "Windows";
}

}  // namespace

TEST_P(MetafileFormats, PlayedRecordingMatchesDirectDrawingWithinTwoPixels) {
  const auto metafile = RecordScene(GetParam());
  ASSERT_FALSE(metafile->Empty());
  const auto direct = DirectScene();
  const auto played = Played(*metafile);
  const int ink = InkPixels(*direct);
  // More than 5000 ink pixels shows that the scene really drew.
  ASSERT_GT(ink, 5000);
  // Every coloured pixel finds its colour within two pixels in the other picture.
  EXPECT_LE(UnmatchedPixels(*direct, *played, 2), ink / 200);
  EXPECT_LE(UnmatchedPixels(*played, *direct, 2), ink / 200);
  // Spot checks: the red rectangle, the bitmap's two halves, the grey fill.
  EXPECT_EQ(played->Pixel(60, 110), clRed);
  // The 24 x 16 bitmap is stretched over x 100..148, so its purple half covers 100..124 and its
  // teal half covers 124..148.
  EXPECT_EQ(played->Pixel(110, 165), clPurple);
  EXPECT_EQ(played->Pixel(140, 165), clTeal);
  EXPECT_EQ(played->Pixel(180, 165), clGray);
}

TEST_P(MetafileFormats, SavedBytesLoadBackUnchanged) {
  const auto metafile = RecordScene(GetParam());
  const std::vector<uint8_t> bytes = SavedBytes(*metafile);
  TMetafile loaded;
  LoadBytes(loaded, bytes);
  EXPECT_EQ(loaded.Enhanced(), GetParam());
  EXPECT_EQ(loaded.Width(), SceneWidth);
  EXPECT_EQ(loaded.Height(), SceneHeight);
  // The bytes must come back unchanged.
  EXPECT_EQ(SavedBytes(loaded), bytes);
  if (GetParam()) {
    // Creator and description come from the canvas constructor in RecordScene.
    EXPECT_EQ(loaded.CreatedBy(), "PagePress");
    EXPECT_EQ(loaded.Description(), "scene");
  } else {
    EXPECT_EQ(loaded.Inch(), 96);
  }
}

TEST_P(MetafileFormats, ConvertedToTheOtherFormatDrawsTheSame) {
  const auto metafile = RecordScene(GetParam());
  // The format is switched after recording, so saving writes the other format.
  metafile->SetEnhanced(!GetParam());
  TMetafile converted;
  LoadBytes(converted, SavedBytes(*metafile));
  EXPECT_EQ(converted.Enhanced(), !GetParam());
  EXPECT_EQ(converted.Width(), SceneWidth);
  const auto direct = DirectScene();
  const auto played = Played(converted);
  // This allows 1% of the ink, twice the allowance for a direct recording.
  EXPECT_LE(UnmatchedPixels(*direct, *played, 2), InkPixels(*direct) / 100);
}

INSTANTIATE_TEST_SUITE_P(Metafile, MetafileFormats, ::testing::Bool(), FormatName);

// With no size set, the extents end at the drawing's right and bottom edges: 110 and 70.
TEST(Metafile, AnUnsizedRecordingTakesTheSizeOfItsDrawing) {
  TMetafile metafile;
  {
    TMetafileCanvas canvas(&metafile);
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect(TRect{10, 20, 110, 70});
  }
  EXPECT_EQ(metafile.Width(), 110);
  EXPECT_EQ(metafile.Height(), 70);
  TBitmap bitmap;
  bitmap.Assign(&metafile);
  EXPECT_EQ(bitmap.Width(), 110);
  EXPECT_EQ(bitmap.Pixel(50, 40), clRed);
  // Outside the recorded fill, the assigned bitmap is white.
  EXPECT_EQ(bitmap.Pixel(5, 5), clWhite);
}

TEST(Metafile, DrawingStretchesTheFrameOverTheRectangle) {
  TMetafile metafile;
  metafile.SetWidth(100);
  metafile.SetHeight(100);
  {
    TMetafileCanvas canvas(&metafile);
    canvas.Brush()->SetColor(clBlue);
    canvas.FillRect(TRect{0, 0, 50, 50});
  }
  TBitmap target(400, 200);
  // The 100 x 100 frame scales by 4 across and 2 down, so the blue 50 x 50 square covers x 0..200
  // and y 0..100.
  target.Canvas()->StretchDraw(TRect{0, 0, 400, 200}, &metafile);
  EXPECT_EQ(target.Pixel(190, 90), clBlue);
  EXPECT_EQ(target.Pixel(210, 90), clWhite);
  EXPECT_EQ(target.Pixel(190, 110), clWhite);
}

TEST(Metafile, TransparentBitmapsLeaveTheirTransparentColourOut) {
  TBitmap bitmap(20, 20);
  bitmap.Canvas()->Brush()->SetColor(clGreen);
  bitmap.Canvas()->FillRect(TRect{5, 5, 15, 15});
  bitmap.SetTransparent(true);  // white: the bottom-left pixel
  for (bool enhanced : {true, false}) {
    TMetafile metafile;
    metafile.SetEnhanced(enhanced);
    metafile.SetWidth(40);
    metafile.SetHeight(40);
    {
      TMetafileCanvas canvas(&metafile);
      canvas.Brush()->SetColor(clRed);
      canvas.FillRect(TRect{0, 0, 40, 40});
      canvas.Draw(10, 10, &bitmap);
    }
    TBitmap target(40, 40);
    target.Canvas()->Draw(0, 0, &metafile);
    // (12,12) is bitmap pixel (2,2), white and therefore transparent, so the red shows through.
    // (20,20) is bitmap pixel (10,10), inside the green square.
    EXPECT_EQ(target.Pixel(12, 12), clRed) << enhanced;
    EXPECT_EQ(target.Pixel(20, 20), clGreen) << enhanced;
  }
}

TEST(Metafile, PictureLoadsBothExtensionsAndCopiesKeepTheRecords) {
  TScratchDir dir;
  const auto emf = RecordScene(true);
  const auto wmf = RecordScene(false);
  emf->SaveToFile(dir.File("scene.EMF"));
  wmf->SaveToFile(dir.File("scene.wmf"));
  TPicture picture;
  // The upper-case extension must still select a metafile.
  picture.LoadFromFile(dir.File("scene.EMF"));
  ASSERT_NE(dynamic_cast<TMetafile*>(picture.Graphic()), nullptr);
  EXPECT_TRUE(static_cast<TMetafile*>(picture.Graphic())->Enhanced());
  picture.LoadFromFile(dir.File("scene.wmf"));
  auto* loaded = dynamic_cast<TMetafile*>(picture.Graphic());
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(loaded->Enhanced());
  // A clone keeps the class and saves the same bytes as the original.
  const std::unique_ptr<TGraphic> copy = loaded->Clone();
  EXPECT_EQ(copy->ClassName(), "TMetafile");
  EXPECT_EQ(SavedBytes(*copy), SavedBytes(*loaded));
}

// ===== Damaged input =====

namespace {

// A named way of damaging a saved recording. Make receives both an enhanced and a Windows
// recording, and Name becomes the test name.
struct TDamage {
  const char* Name;
  std::vector<uint8_t> (*Make)(const std::vector<uint8_t>& Emf, const std::vector<uint8_t>& Wmf);
};

std::vector<uint8_t> Truncated(const std::vector<uint8_t>& Bytes, size_t Keep) {
  return std::vector<uint8_t>(Bytes.begin(), Bytes.begin() + static_cast<std::ptrdiff_t>(Keep));
}

void Put32(std::vector<uint8_t>& Bytes, size_t At, uint32_t Value) {
  // Writes Value little-endian into four bytes starting at At.
  for (int i = 0; i < 4; ++i) Bytes[At + i] = static_cast<uint8_t>(Value >> (8 * i));
}

const TDamage Damages[] = {
    {"EmfCutInHalf", [](const auto& Emf, const auto&) { return Truncated(Emf, Emf.size() / 2); }},
    {"EmfWithoutEndRecord", [](const auto& Emf, const auto&) { return Truncated(Emf, Emf.size() - 20); }},
    {"EmfHeaderOnly", [](const auto& Emf, const auto&) { return Truncated(Emf, 40); }},
    {"EmfRecordSizeZero",
     [](const auto& Emf, const auto&) {
       std::vector<uint8_t> bytes = Emf;
       uint32_t header = 0;
       // An EMF record begins with its type and then its 32-bit size, so bytes 4..7 hold the
       // header record's size. header + 4 is therefore the size field of the record that follows
       // it.
       std::memcpy(&header, bytes.data() + 4, 4);
       Put32(bytes, header + 4, 0);
       return bytes;
     }},
    {"EmfRecordSizeHuge",
     [](const auto& Emf, const auto&) {
       std::vector<uint8_t> bytes = Emf;
       uint32_t header = 0;
       std::memcpy(&header, bytes.data() + 4, 4);
       Put32(bytes, header + 4, 0x7FFFFFF0);
       return bytes;
     }},
    {"WmfCutInHalf", [](const auto&, const auto& Wmf) { return Truncated(Wmf, Wmf.size() / 2); }},
    {"WmfWithoutEndRecord", [](const auto&, const auto& Wmf) { return Truncated(Wmf, Wmf.size() - 6); }},
    {"WmfPlaceableHeaderOnly", [](const auto&, const auto& Wmf) { return Truncated(Wmf, 22); }},
    {"WmfRecordSizeZero",
     [](const auto&, const auto& Wmf) {
       std::vector<uint8_t> bytes = Wmf;
       // After the 22-byte placeable header comes the 18-byte standard header. The 32-bit size
       // field of the first record starts at byte 40.
       Put32(bytes, 22 + 18, 0);
       return bytes;
     }},
    {"NotAMetafile",
     [](const auto&, const auto&) { return std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 2}; }},
};

class MetafileDamage : public ::testing::TestWithParam<TDamage> {};

}  // namespace

TEST_P(MetafileDamage, LoadingFailsWithAClearErrorAndKeepsThePicture) {
  const std::vector<uint8_t> damaged =
      GetParam().Make(SavedBytes(*RecordScene(true)), SavedBytes(*RecordScene(false)));
  TMetafile metafile;
  // The metafile holds a recording of its own before the damaged load, so the test can show that
  // it survives.
  metafile.SetWidth(7);
  {
    TMetafileCanvas canvas(&metafile);
    canvas.Rectangle(0, 0, 7, 7);
  }
  const std::vector<uint8_t> before = SavedBytes(metafile);
  try {
    LoadBytes(metafile, damaged);
    FAIL() << "no error";
  } catch (const EInvalidGraphic& e) {
    // rfind(..., 0) == 0 checks that the message starts with that text.
    EXPECT_EQ(std::string(e.Message()).rfind("Metafile is not valid", 0), 0u) << e.Message();
  }
  // A failed load leaves the earlier recording in place, byte for byte.
  EXPECT_EQ(SavedBytes(metafile), before);
}

INSTANTIATE_TEST_SUITE_P(Metafile, MetafileDamage, ::testing::ValuesIn(Damages),
                         [](const ::testing::TestParamInfo<TDamage>& Info) {
                           return std::string(Info.param.Name);
                         });
