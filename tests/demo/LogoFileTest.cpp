// The logo file: made beside the program when missing, reused on the next start, kept in the
// user's folder when the program's folder is read-only, and never a reason not to start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LogoFile.h"
#include "platform/Bitmap.h"
#include "platform/Picture.h"
#include "render/RenderTestSupport.h"

using namespace pagepress;

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor LogoGrey = 0xE5E5E5;

// The pixels of a picture that are neither white nor the logo's grey would show that the
// text was drawn in some other colour; the grey ones show it was drawn at all.
struct TInk {
  int Grey = 0;
  int Other = 0;
  int Left = 1 << 30;
  int Top = 1 << 30;
  int Right = -1;
};

TInk InkOf(TPicture& Picture) {
  TBitmap* bitmap = Picture.Bitmap();
  TInk ink;
  for (int y = 0; y < bitmap->Height(); ++y)
    for (int x = 0; x < bitmap->Width(); ++x) {
      const TColor pixel = bitmap->Pixel(x, y);
      if (pixel == White) continue;
      ink.Left = std::min(ink.Left, x);
      ink.Right = std::max(ink.Right, x);
      ink.Top = std::min(ink.Top, y);
      // Anti-aliased edges lie between white and the grey.
      if (pixel == LogoGrey)
        ++ink.Grey;
      else if (GetRValue(pixel) < GetRValue(LogoGrey) || GetGValue(pixel) < GetGValue(LogoGrey) ||
               GetBValue(pixel) < GetBValue(LogoGrey))
        ++ink.Other;
    }
  return ink;
}

// A folder nobody may write into while the object lives.
class TReadOnlyFolder {
public:
  explicit TReadOnlyFolder(const std::string& Path) : FPath(Path) { chmod(FPath.c_str(), 0555); }
  ~TReadOnlyFolder() { chmod(FPath.c_str(), 0755); }
  TReadOnlyFolder(const TReadOnlyFolder&) = delete;
  TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

private:
  std::string FPath;
};

class LogoFileTest : public testing::Test {
protected:
  std::string ProgramFolder() const { return FProgram.Path(); }
  std::string UserFolder() const { return FUser.File("data/pagepress-demo"); }

  TTempFolder FProgram;
  TTempFolder FUser;
  TBitmap FImage1;
};

TEST_F(LogoFileTest, IsDrawnInLightGreyOnA200By73Picture) {
  DrawLogo(FImage1);
  EXPECT_EQ(FImage1.Width(), 200);
  EXPECT_EQ(FImage1.Height(), 73);
  TPicture picture;
  picture.SetBitmap(&FImage1);
  const TInk ink = InkOf(picture);
  EXPECT_GT(ink.Grey, 300) << "the text is drawn in $E5E5E5";
  EXPECT_EQ(ink.Other, 0) << "nothing darker than the logo's grey";
  // The text starts at (5, 5): its first ink is close to that corner, never before it.
  EXPECT_GE(ink.Left, 5);
  EXPECT_LE(ink.Left, 12);
  EXPECT_GE(ink.Top, 5);
  EXPECT_LE(ink.Top, 25);
  // The whole word is on the picture, whatever face stands in for Impact: its last letter
  // ends before the right edge instead of being cut by it.
  EXPECT_LE(ink.Right, 196);
  EXPECT_GE(ink.Right, 150) << "the word spans the picture";
}

TEST_F(LogoFileTest, MissingItIsMadeBesideTheProgram) {
  const TLogo logo = LoadOrMakeLogo(FImage1, ProgramFolder(), UserFolder());
  EXPECT_EQ(logo.Place, lpProgramFolder);
  EXPECT_EQ(logo.FileName, FProgram.File("Lumenary.bmp"));
  ASSERT_TRUE(FileExists(logo.FileName));
  // The file is a BMP picture of the logo's size that a picture reader opens.
  TPicture saved;
  saved.LoadFromFile(logo.FileName);
  EXPECT_EQ(saved.Width(), 200);
  EXPECT_EQ(saved.Height(), 73);
  EXPECT_GT(InkOf(saved).Grey, 300);
  ASSERT_NE(logo.Picture, nullptr);
  EXPECT_EQ(logo.Picture->Width(), 200);
  // Nothing else is left in the folder (no temporary file) and the user's folder is untouched.
  EXPECT_EQ(FProgram.Files(), std::vector<std::string>{"Lumenary.bmp"});
  EXPECT_FALSE(DirectoryExists(UserFolder()));
}

TEST_F(LogoFileTest, ASecondStartReusesTheFile) {
  // A logo of another size stands in the program's folder: it is used, not drawn again.
  TBitmap other(120, 40);
  TPicture picture;
  picture.SetBitmap(&other);
  picture.SaveToFile(FProgram.File("Lumenary.bmp"));
  const std::string before = ReadFileBytes(FProgram.File("Lumenary.bmp"));

  const TLogo logo = LoadOrMakeLogo(FImage1, ProgramFolder(), UserFolder());
  EXPECT_EQ(logo.Place, lpProgramFolder);
  ASSERT_NE(logo.Picture, nullptr);
  EXPECT_EQ(logo.Picture->Width(), 120);
  EXPECT_EQ(logo.Picture->Height(), 40);
  EXPECT_EQ(ReadFileBytes(FProgram.File("Lumenary.bmp")), before);
}

TEST_F(LogoFileTest, MadeOnceThenReadBack) {
  const TLogo first = LoadOrMakeLogo(FImage1, ProgramFolder(), UserFolder());
  const std::string bytes = ReadFileBytes(first.FileName);
  TBitmap freshImage;
  const TLogo second = LoadOrMakeLogo(freshImage, ProgramFolder(), UserFolder());
  EXPECT_EQ(second.Place, lpProgramFolder);
  EXPECT_EQ(second.FileName, first.FileName);
  EXPECT_TRUE(freshImage.Empty()) << "the second start draws nothing";
  EXPECT_EQ(ReadFileBytes(second.FileName), bytes);
}

TEST_F(LogoFileTest, AReadOnlyProgramFolderSendsItToTheUsersFolder) {
  if (geteuid() == 0)
    GTEST_SKIP() << "running as root: root writes into folders without write permission, so a read-only "
                    "program folder cannot be made";
  TLogo logo;
  {
    TReadOnlyFolder readOnly(ProgramFolder());
    logo = LoadOrMakeLogo(FImage1, ProgramFolder(), UserFolder());
    EXPECT_FALSE(FileExists(FProgram.File("Lumenary.bmp")));
  }
  EXPECT_EQ(logo.Place, lpUserFolder);
  EXPECT_EQ(logo.FileName, UserFolder() + "/Lumenary.bmp");
  EXPECT_TRUE(FileExists(logo.FileName));
  ASSERT_NE(logo.Picture, nullptr);
  EXPECT_EQ(logo.Picture->Width(), 200);
  EXPECT_TRUE(FProgram.Files().empty());

  // The next start finds it there.
  TBitmap freshImage;
  TReadOnlyFolder readOnly(ProgramFolder());
  const TLogo again = LoadOrMakeLogo(freshImage, ProgramFolder(), UserFolder());
  EXPECT_EQ(again.Place, lpUserFolder);
  EXPECT_TRUE(freshImage.Empty());
}

TEST_F(LogoFileTest, AProgramFolderThatCannotTakeFilesSendsItToTheUsersFolder) {
  // A folder below a regular file can never be made, whoever runs the test.
  WriteFileBytes(FProgram.File("blocker"), "not a folder");
  const TLogo logo = LoadOrMakeLogo(FImage1, FProgram.File("blocker/program"), UserFolder());
  EXPECT_EQ(logo.Place, lpUserFolder);
  EXPECT_EQ(logo.FileName, UserFolder() + "/Lumenary.bmp");
  EXPECT_TRUE(FileExists(logo.FileName));
}

TEST_F(LogoFileTest, WithNoFolderToWriteItIsKeptInMemory) {
  WriteFileBytes(FUser.File("blocker"), "not a folder");
  const TLogo logo = LoadOrMakeLogo(FImage1, FUser.File("blocker/program"), FUser.File("blocker/user"));
  EXPECT_EQ(logo.Place, lpMemory);
  EXPECT_TRUE(logo.FileName.empty());
  ASSERT_NE(logo.Picture, nullptr);
  EXPECT_EQ(logo.Picture->Width(), 200);
  EXPECT_GT(InkOf(*logo.Picture).Grey, 300);
}

TEST_F(LogoFileTest, ADamagedFileIsMadeAgain) {
  WriteFileBytes(FProgram.File("Lumenary.bmp"), "BM this is not a bitmap");
  const TLogo logo = LoadOrMakeLogo(FImage1, ProgramFolder(), UserFolder());
  EXPECT_EQ(logo.Place, lpProgramFolder);
  ASSERT_NE(logo.Picture, nullptr);
  EXPECT_EQ(logo.Picture->Width(), 200);
  TPicture saved;
  saved.LoadFromFile(FProgram.File("Lumenary.bmp"));
  EXPECT_EQ(saved.Height(), 73);
}

}  // namespace
