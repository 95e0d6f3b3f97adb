#include "LogoFile.h"

#include <algorithm>

#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Exceptions.h"
#include "platform/FileUtils.h"
#include "platform/Font.h"
#include "platform/FontMetrics.h"
#include "platform/PendingFile.h"
#include "platform/Picture.h"
#include "platform/RasterCanvas.h"
#include "platform/Stream.h"

namespace pagepress {

namespace {

constexpr TColor LogoTextColor = 0xE5E5E5;
constexpr const char* LogoText = "Lumenary";
constexpr int LogoMargin = 5;

// Impact is a condensed design: where its stand-in is wider, the text is narrowed (its
// height kept) so that it fits Room pixels instead of being cut at the picture's edge.
void NarrowToFit(TCanvas& Canvas, const std::string& Text, int Room) {
  const int width = Canvas.TextWidth(Text);
  if (width <= Room) return;
  TLogFont narrowed = Canvas.Font()->LogFont();
  narrowed.lfWidth = std::max(1, Canvas.GetTextMetrics().tmAveCharWidth * Room / width);
  Canvas.SelectFont(CreateFontIndirect(narrowed));
}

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
  NarrowToFit(*canvas, LogoText, LogoWidth - 2 * LogoMargin);
  canvas->TextOut(LogoMargin, LogoMargin, LogoText);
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
