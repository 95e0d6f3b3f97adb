#include "LogoFile.h"

#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Exceptions.h"
#include "platform/FileUtils.h"
#include "platform/Font.h"
#include "platform/PendingFile.h"
#include "platform/Picture.h"
#include "platform/RasterCanvas.h"
#include "platform/Stream.h"

namespace pagepress {

namespace {

constexpr TColor LogoTextColor = 0xE5E5E5;

std::string LogoPath(const std::string& Folder) {
  return Folder.empty() ? std::string() : IncludeTrailingPathDelimiter(Folder) + LogoFileName;
}

// The picture of FileName, or nullptr when there is no such file or it cannot be read.
std::unique_ptr<TPicture> ReadLogo(const std::string& FileName) {
  if (FileName.empty() || !FileExists(FileName)) return nullptr;
  try {
    auto picture = std::make_unique<TPicture>();
    picture->LoadFromFile(FileName);
    if (picture->Width() > 0 && picture->Height() > 0) return picture;
  } catch (const Exception&) {
    // A damaged logo is made again.
  }
  return nullptr;
}

// Saves Image as FileName through a temporary file, so a failed write leaves no half
// picture; false when the folder cannot take it.
bool SaveLogo(TBitmap& Image, const std::string& FileName) {
  if (FileName.empty()) return false;
  try {
    if (!ForceDirectories(ExtractFileDir(FileName))) return false;
    TPendingFile pending(FileName);
    {
      const std::unique_ptr<TFileStream> stream = pending.CreateStream();
      Image.SaveToStream(stream.get());
    }
    pending.Commit();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

TLogo Found(std::unique_ptr<TPicture> Picture, TLogoPlace Place, const std::string& FileName) {
  TLogo logo;
  logo.Picture = std::move(Picture);
  logo.Place = Place;
  logo.FileName = FileName;
  return logo;
}

}  // namespace

void DrawLogo(TBitmap& Image) {
  Image.SetSize(LogoWidth, LogoHeight);
  TCanvas* canvas = Image.Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clWhite);
  canvas->FillRect(TRect{0, 0, LogoWidth, LogoHeight});
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->SetName("Impact");
  canvas->Font()->SetSize(36);
  canvas->Font()->SetColor(LogoTextColor);
  canvas->TextOut(5, 5, "Lumenary");
}

TLogo LoadOrMakeLogo(TBitmap& Image, const std::string& ProgramFolder, const std::string& UserFolder) {
  const std::string besideProgram = LogoPath(ProgramFolder);
  const std::string inUserFolder = LogoPath(UserFolder);
  if (auto picture = ReadLogo(besideProgram))
    return Found(std::move(picture), lpProgramFolder, besideProgram);
  if (auto picture = ReadLogo(inUserFolder)) return Found(std::move(picture), lpUserFolder, inUserFolder);

  DrawLogo(Image);
  auto picture = std::make_unique<TPicture>();
  picture->SetBitmap(&Image);
  if (SaveLogo(Image, besideProgram)) return Found(std::move(picture), lpProgramFolder, besideProgram);
  if (SaveLogo(Image, inUserFolder)) return Found(std::move(picture), lpUserFolder, inUserFolder);
  return Found(std::move(picture), lpMemory, "");
}

}  // namespace pagepress
