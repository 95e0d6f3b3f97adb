// TPicture: the picture class chosen by file extension, the format registry, copies and
// change notification.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PictureTestTools.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Icon.h"
#include "platform/JPEGImage.h"
#include "platform/Picture.h"
#include "platform/Stream.h"

using namespace pagepress;

using namespace picturetest;

namespace {

// Writes a small bitmap, JPEG image and icon into Dir under the given base names.
void WriteSamples(const TScratchDir& dir, const std::vector<std::string>& bmpNames,
                  const std::vector<std::string>& jpegNames, const std::vector<std::string>& iconNames) {
  // The bitmap is 5 pixels wide and the JPEG is built from it by Assign, so both load with width
  // 5; the hand-built icon is 2 wide, as LoadFromFileChoosesTheClassByExtension expects.
  TBitmap bitmap(5, 4);
  bitmap.SetPixel(1, 1, clRed);
  for (const auto& name : bmpNames) bitmap.SaveToFile(dir.File(name));
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  for (const auto& name : jpegNames) jpeg.SaveToFile(dir.File(name));
  // A 2 x 2 one-bit icon.
  TBytes ico;
  ico.U16(0).U16(1).U16(1).U8(2).U8(2).U8(0).U8(0).U16(1).U16(1).U32(40 + 8 + 8 + 8).U32(22);
  ico.U32(40).I32(2).I32(4).U16(1).U16(1).U32(0).U32(0).I32(0).I32(0).U32(0).U32(0);
  ico.U32(0).U32(0x00FFFFFF).Raw({0x40, 0, 0, 0, 0x80, 0, 0, 0}).Raw({0, 0, 0, 0, 0, 0, 0, 0});
  for (const auto& name : iconNames) WriteFileBytes(dir.File(name), ico.Data());
}

// A picture class of the test's own, registered for ".tst": its file holds its size.
class TTestGraphic : public TGraphic {
public:
  std::string ClassName() const override { return "TTestGraphic"; }
  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  void SetWidth(int v) override { FWidth = v; }
  void SetHeight(int v) override { FHeight = v; }
  // A width of 0 counts as empty whatever the height.
  bool Empty() const override { return FWidth == 0; }
  // Reads exactly two bytes, width then height, so a file holding {7, 3} loads as 7 x 3.
  void LoadFromStream(TStream* stream) override {
    uint8_t size[2] = {0, 0};
    stream->ReadBuffer(size, 2);
    FWidth = size[0];
    FHeight = size[1];
  }
  void SaveToStream(TStream* stream) override {
    // Each size is written as a single byte, so only sizes from 0 to 255 come back unchanged after
    // a save and load.
    uint8_t size[2] = {static_cast<uint8_t>(FWidth), static_cast<uint8_t>(FHeight)};
    stream->WriteBuffer(size, 2);
  }
  void Draw(TCanvas*, const TRect&) override {}
  std::unique_ptr<TGraphic> Clone() const override {
    auto copy = std::make_unique<TTestGraphic>();
    copy->FWidth = FWidth;
    copy->FHeight = FHeight;
    return copy;
  }

private:
  int FWidth = 0, FHeight = 0;
};

// Returns the message of an Exception thrown by action, or an empty string when nothing is thrown;
// exceptions of other types pass through.
std::string ExceptionMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

}  // namespace

TEST(Picture, LoadFromFileChoosesTheClassByExtension) {
  TScratchDir dir;
  WriteSamples(dir, {"a.bmp", "b.dib", "C.BMP"}, {"d.jpg", "e.jpeg", "f.jpe", "G.JPG"}, {"h.ico", "I.Ico"});
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.bmp", "TBitmap"},    {"b.dib", "TBitmap"},     {"C.BMP", "TBitmap"},
      {"d.jpg", "TJPEGImage"}, {"e.jpeg", "TJPEGImage"}, {"f.jpe", "TJPEGImage"},
      {"G.JPG", "TJPEGImage"}, {"h.ico", "TIcon"},       {"I.Ico", "TIcon"},
  };
  // Each file is loaded into a fresh picture, so no graphic left from an earlier case can satisfy
  // the checks; the streamed name tags any failure.
  for (const auto& [name, className] : cases) {
    TPicture picture;
    picture.LoadFromFile(dir.File(name));
    ASSERT_NE(nullptr, picture.Graphic()) << name;
    EXPECT_EQ(className, picture.Graphic()->ClassName()) << name;
    // Icons are 2 pixels wide, the bitmaps and JPEGs 5, as WriteSamples wrote them.
    const int expectedWidth = className == "TIcon" ? 2 : 5;
    EXPECT_EQ(expectedWidth, picture.Width()) << name;
  }
}

TEST(Picture, UnknownExtensionsAreRefused) {
  TScratchDir dir;
  // The folder name dir.d has a dot but the file inside has none, so the extension must come from
  // the file name alone: both it and noextension report the extension as just a dot.
  std::filesystem::create_directory(dir.File("dir.d"));
  WriteSamples(dir, {"x.xyz", "m.emf", "w.wmf", "noextension", "dir.d/noext"}, {}, {});
  TPicture picture;
  EXPECT_EQ("Unknown picture file extension (.xyz)",
            ExceptionMessage([&] { picture.LoadFromFile(dir.File("x.xyz")); }));
  // Metafiles are known: a bitmap named like one is refused by the metafile class.
  EXPECT_EQ(0u, ExceptionMessage([&] {
                  // rfind with start position 0 returns 0 only when the message begins with the
                  // text, so the metafile error may carry more detail after it.
                  picture.LoadFromFile(dir.File("m.emf"));
                }).rfind("Metafile is not valid", 0));
  EXPECT_EQ(0u, ExceptionMessage([&] {
                  picture.LoadFromFile(dir.File("w.wmf"));
                }).rfind("Metafile is not valid", 0));
  EXPECT_EQ("Unknown picture file extension (.)",
            ExceptionMessage([&] { picture.LoadFromFile(dir.File("noextension")); }));
  EXPECT_EQ("Unknown picture file extension (.)",
            ExceptionMessage([&] { picture.LoadFromFile(dir.File("dir.d/noext")); }));
  // The failed loads leave the picture without a graphic, as it had none to begin with.
  EXPECT_THROW(picture.LoadFromFile(dir.File("x.xyz")), EInvalidGraphic);
  EXPECT_EQ(nullptr, picture.Graphic());
}

TEST(Picture, RegisteredFormatsPlugIn) {
  TScratchDir dir;
  WriteFileBytes(dir.File("s.tst"), {7, 3});
  TPicture picture;
  EXPECT_THROW(picture.LoadFromFile(dir.File("s.tst")), EInvalidGraphic);
  // Before this call .tst is unknown; registered as ".TST", it is then found for s.tst and listed
  // as plain "tst", so the leading dot and letter case do not matter.
  TPicture::RegisterFileFormat(".TST", "Test pictures", [] { return std::make_unique<TTestGraphic>(); });
  picture.LoadFromFile(dir.File("s.tst"));
  EXPECT_EQ("TTestGraphic", picture.Graphic()->ClassName());
  EXPECT_EQ(7, picture.Width());
  EXPECT_EQ(3, picture.Height());
  bool listed = false;
  for (const TPictureFileFormat& format : TPicture::FileFormats())
    listed = listed || (format.Extension == "tst" && format.Description == "Test pictures");
  EXPECT_TRUE(listed);
  // A later registration of an extension replaces the earlier one (here: bmp files as test
  // pictures), and unregistering removes it.
  WriteFileBytes(dir.File("fake.bmp"), {9, 9});
  TPicture::RegisterFileFormat("bmp", "Bitmaps", [] { return std::make_unique<TTestGraphic>(); });
  picture.LoadFromFile(dir.File("fake.bmp"));
  EXPECT_EQ("TTestGraphic", picture.Graphic()->ClassName());
  // Registrations are made on the class rather than on one picture, so bmp goes back to TBitmap
  // and tst is removed, leaving the later tests as they found it.
  TPicture::RegisterFileFormat("bmp", "Bitmaps", [] { return std::make_unique<TBitmap>(); });
  TPicture::UnregisterFileFormat("tst");
  EXPECT_THROW(picture.LoadFromFile(dir.File("s.tst")), EInvalidGraphic);
}

TEST(Picture, FailedLoadKeepsThePicture) {
  TScratchDir dir;
  WriteSamples(dir, {"good.bmp"}, {}, {});
  // Starts like a bitmap but is cut short, so decoding fails with EInvalidGraphic, unlike the
  // file-open error of the missing file below.
  WriteFileBytes(dir.File("bad.bmp"), {'B', 'M', 1, 2, 3});
  TPicture picture;
  picture.LoadFromFile(dir.File("good.bmp"));
  TGraphic* before = picture.Graphic();
  EXPECT_THROW(picture.LoadFromFile(dir.File("bad.bmp")), EInvalidGraphic);
  EXPECT_THROW(picture.LoadFromFile(dir.File("missing.bmp")), EFOpenError);
  // Neither failure replaces the graphic loaded from good.bmp: the same pointer and width remain.
  EXPECT_EQ(before, picture.Graphic());
  EXPECT_EQ(5, picture.Width());
}

TEST(Picture, SaveToFileWritesTheGraphicsOwnFormat) {
  TScratchDir dir;
  WriteSamples(dir, {}, {"in.jpg"}, {"in.ico"});
  for (const std::string name : {"in.jpg", "in.ico"}) {
    TPicture picture;
    picture.LoadFromFile(dir.File(name));
    picture.SaveToFile(dir.File("out-" + name));
    // Saving reproduces the loaded JPEG and icon files byte for byte.
    EXPECT_EQ(ReadFileBytes(dir.File(name)), ReadFileBytes(dir.File("out-" + name))) << name;
  }
  TPicture empty;
  // A picture with no graphic writes nothing, not even an empty file.
  empty.SaveToFile(dir.File("nothing.bmp"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("nothing.bmp")));
}

TEST(Picture, BitmapAndIconReplaceOtherKinds) {
  TScratchDir dir;
  WriteSamples(dir, {}, {}, {"i.ico"});
  TPicture picture;
  EXPECT_EQ(0, picture.Width());
  // Bitmap() on an empty picture creates an empty bitmap graphic and returns it.
  TBitmap* bitmap = picture.Bitmap();
  ASSERT_NE(nullptr, bitmap);
  EXPECT_TRUE(bitmap->Empty());
  EXPECT_EQ(bitmap, picture.Bitmap());  // already a bitmap: kept
  bitmap->SetSize(3, 2);
  EXPECT_EQ(3, picture.Width());
  EXPECT_EQ(2, picture.Height());
  picture.LoadFromFile(dir.File("i.ico"));
  EXPECT_NE(nullptr, dynamic_cast<TIcon*>(picture.Graphic()));
  EXPECT_TRUE(picture.Bitmap()->Empty());  // the icon gave way to an empty bitmap
  // Icon() then swaps the empty bitmap for an empty icon in the same way.
  EXPECT_TRUE(picture.Icon()->Empty());
}

TEST(Picture, AssignAndSetGraphicKeepCopies) {
  TBitmap bitmap(4, 4);
  bitmap.SetPixel(0, 0, clRed);
  TPicture picture;
  // SetGraphic stores a copy: the later change to bitmap at (0, 0) leaves the picture's pixel red.
  picture.SetGraphic(&bitmap);
  ASSERT_NE(nullptr, picture.Graphic());
  EXPECT_NE(&bitmap, picture.Graphic());
  bitmap.SetPixel(0, 0, clBlue);
  EXPECT_EQ(clRed, picture.Bitmap()->Pixel(0, 0));

  TPicture other;
  // Assign from another picture copies its graphic, so the lime pixel set on picture afterwards
  // stays out of other.
  other.Assign(&picture);
  picture.Bitmap()->SetPixel(0, 0, clLime);
  EXPECT_EQ(clRed, other.Bitmap()->Pixel(0, 0));

  // Assign also takes a bare graphic, copying the bitmap as it is now, blue at (0, 0).
  other.Assign(&bitmap);
  EXPECT_EQ(clBlue, other.Bitmap()->Pixel(0, 0));

  // A bitmap takes the picture's graphic.
  TBitmap target;
  target.Assign(&picture);
  EXPECT_EQ(clLime, target.Pixel(0, 0));

  // Assigning null empties the picture; an object that is neither a picture nor a graphic raises
  // EConvertError.
  other.Assign(nullptr);
  EXPECT_EQ(nullptr, other.Graphic());
  TPersistent unrelated;
  EXPECT_THROW(other.Assign(&unrelated), EConvertError);
}

TEST(Picture, OnChangeFollowsThePictureAndItsGraphic) {
  TScratchDir dir;
  WriteSamples(dir, {"a.bmp"}, {}, {});
  TPicture picture;
  int changes = 0;
  // The handler also checks that the picture, not its graphic, is reported as the sender.
  picture.OnChange = [&](TObject* sender) {
    EXPECT_EQ(&picture, sender);
    ++changes;
  };
  picture.LoadFromFile(dir.File("a.bmp"));
  EXPECT_EQ(1, changes);
  picture.Bitmap()->SetPixel(0, 0, clRed);  // a change inside the graphic
  EXPECT_EQ(2, changes);
  TBitmap replacement(2, 2);
  // Replacing the graphic counts as one change.
  picture.SetGraphic(&replacement);
  EXPECT_EQ(3, changes);
  replacement.SetPixel(0, 0, clRed);  // the original is not the picture's
  EXPECT_EQ(3, changes);
  picture.Icon();
  // Swapping the bitmap for an empty icon through Icon() is a change too, the fourth.
  EXPECT_EQ(4, changes);
}
