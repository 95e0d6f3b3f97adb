#pragma once
// The demonstration's logo: "Lumenary" in Impact, 36 points, light grey ($E5E5E5) at (5, 5)
// on a white 200 x 73 picture, kept as the file Lumenary.bmp beside the program so that a
// second start reuses it. The renders that draw a background show it on every page.
//
// The program's folder is often read-only (an installed program): the logo then lives in
// the user's data folder, and when neither folder takes the file the drawn picture is used
// from memory. Making the logo never stops the program from starting.
#include <memory>
#include <string>

namespace pagepress {

class TBitmap;
class TPicture;

constexpr const char* LogoFileName = "Lumenary.bmp";
constexpr int LogoWidth = 200;
constexpr int LogoHeight = 73;

// Where the logo in use came from.
enum TLogoPlace { lpProgramFolder, lpUserFolder, lpMemory };

struct TLogo {
  std::unique_ptr<TPicture> Picture;
  TLogoPlace Place = lpMemory;
  // The file it was read from or saved to; empty for lpMemory.
  std::string FileName;
};

// Sizes Image to the logo and draws it there.
void DrawLogo(TBitmap& Image);

// The logo file of ProgramFolder, else the one of UserFolder. When neither holds a picture
// that can be read, the logo is drawn on Image and saved beside the program, else in
// UserFolder (made when missing), else kept in memory. Never raises for a folder or file
// that cannot be read or written.
TLogo LoadOrMakeLogo(TBitmap& Image, const std::string& ProgramFolder, const std::string& UserFolder);

}  // namespace pagepress
