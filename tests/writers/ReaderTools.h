#pragma once
// Real readers of the HTML and RTF writers' files, driven headless with a time limit each:
// Chromium (screenshots, printing to PDF, the parsed DOM), LibreOffice (RTF to PDF), tidy,
// and the pixels of a page image to compare where things landed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PdfTestTools.h"
#include "platform/FileUtils.h"

namespace readers {

using pdftest::HaveTool;
using pdftest::Quote;
using pdftest::RunCommand;

// The browser command: no sandbox (tests may run as root), no network use of its own, and a
// profile of its own under Folder so that runs side by side do not meet.
inline std::string Chromium(const std::string& Folder) {
  return "timeout 90 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
         "--disable-background-networking --disable-component-update --disable-sync --user-data-dir=" +
         Quote(Folder + "/chromium-profile") + " ";
}

inline std::string FileUrl(const std::string& FileName) {
  return "file://" + FileName;
}

// A screenshot of Page in a window of a letter page at 96 pixels per inch (816 by 1056).
inline bool Screenshot(const std::string& Folder, const std::string& Page, const std::string& Png,
                       int Height = 1056) {
  RunCommand(Chromium(Folder) + "--hide-scrollbars --window-size=816," + std::to_string(Height) +
             " --screenshot=" + Quote(Png) + " " + Quote(FileUrl(Page)));
  return FileExists(Png);
}

inline bool PrintToPdf(const std::string& Folder, const std::string& Page, const std::string& Pdf) {
  RunCommand(Chromium(Folder) + "--no-pdf-header-footer --print-to-pdf=" + Quote(Pdf) + " " +
             Quote(FileUrl(Page)));
  return FileExists(Pdf);
}

// The document as the browser parsed it.
inline std::string BrowserDom(const std::string& Folder, const std::string& Page) {
  return RunCommand(Chromium(Folder) + "--dump-dom " + Quote(FileUrl(Page)) + " 2>/dev/null").Output;
}

// Every RTF file converted to PDF by LibreOffice in one run, into OutFolder.
inline bool LibreOfficeToPdf(const std::string& Folder, const std::vector<std::string>& Files,
                             const std::string& OutFolder) {
  std::string command = "timeout 300 soffice --headless --norestore -env:UserInstallation=" +
                        Quote(FileUrl(Folder + "/lo-profile")) + " --convert-to pdf --outdir " +
                        Quote(OutFolder);
  for (const std::string& file : Files) command += " " + Quote(file);
  RunCommand(command);
  for (const std::string& file : Files) {
    if (!FileExists(OutFolder + "/" + ChangeFileExt(ExtractFileName(file), ".pdf"))) return false;
  }
  return true;
}

// A page image as RGB pixels.
struct TImage {
  int Width = 0;
  int Height = 0;
  std::string Pixels;

  bool Valid() const { return Width > 0 && Pixels.size() >= static_cast<size_t>(Width) * Height * 3; }
  // The red, green and blue of a pixel.
  int Channel(int X, int Y, int C) const {
    return static_cast<unsigned char>(Pixels[(static_cast<size_t>(Y) * Width + X) * 3 + C]);
  }
  bool Ink(int X, int Y) const {
    // Anything clearly darker or more coloured than paper.
    const int r = Channel(X, Y, 0), g = Channel(X, Y, 1), b = Channel(X, Y, 2);
    return std::min({r, g, b}) < 200;
  }
  int RGBAt(double XInches, double YInches, int Dpi = 96) const {
    const int x = static_cast<int>(XInches * Dpi), y = static_cast<int>(YInches * Dpi);
    return Channel(x, y, 0) | Channel(x, y, 1) << 8 | Channel(x, y, 2) << 16;
  }
};

// Reads a binary PPM (P6).
inline TImage ReadPpm(const std::string& FileName) {
  const std::string ppm = pdftest::ReadFileBytes(FileName);
  TImage image;
  int maxValue = 0, consumed = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &image.Width, &image.Height, &maxValue, &consumed) == 3)
    image.Pixels = ppm.substr(static_cast<size_t>(consumed) + 1);
  return image;
}

// Any picture file as RGB pixels (through ImageMagick).
inline TImage ReadImage(const std::string& FileName) {
  const std::string ppm = FileName + ".ppm";
  RunCommand("convert " + Quote(FileName) + " -alpha remove -background white " + Quote(ppm));
  return ReadPpm(ppm);
}

// Page Page of a PDF at 96 pixels per inch.
inline TImage PdfPage(const std::string& Pdf, int Page = 1) {
  const std::string prefix = Pdf + "-page" + std::to_string(Page);
  RunCommand("pdftoppm -r 96 -f " + std::to_string(Page) + " -l " + std::to_string(Page) + " -singlefile " +
             Quote(Pdf) + " " + Quote(prefix));
  return ReadPpm(prefix + ".ppm");
}

// The box (pixels) holding the ink inside a region given in inches; empty when there is none.
struct TInkBox {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
  bool Empty() const { return Right < Left; }
};

inline TInkBox InkBox(const TImage& Image, double X1, double Y1, double X2, double Y2) {
  TInkBox box{1 << 30, 1 << 30, -1, -1};
  const int left = std::max(0, static_cast<int>(X1 * 96)), top = std::max(0, static_cast<int>(Y1 * 96));
  const int right = std::min(Image.Width, static_cast<int>(X2 * 96));
  const int bottom = std::min(Image.Height, static_cast<int>(Y2 * 96));
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      if (!Image.Ink(x, y)) continue;
      box.Left = std::min(box.Left, x);
      box.Top = std::min(box.Top, y);
      box.Right = std::max(box.Right, x);
      box.Bottom = std::max(box.Bottom, y);
    }
  if (box.Right < 0) return TInkBox{};
  return box;
}

// Whether the ink of a region lies where the reference puts it, within Tolerance pixels on
// every side. Readers set text in their own font engines, whose widths differ from ours by
// a few percent: the left and right edges may also differ by 6% of the reference's width.
inline ::testing::AssertionResult SameInk(const TImage& Actual, const TImage& Reference, double X1, double Y1,
                                          double X2, double Y2, int Tolerance) {
  const TInkBox a = InkBox(Actual, X1, Y1, X2, Y2);
  const TInkBox r = InkBox(Reference, X1, Y1, X2, Y2);
  const int horizontal = Tolerance + (r.Right - r.Left) * 6 / 100;
  const auto text = [](const TInkBox& b) {
    return b.Empty() ? std::string("nothing")
                     : "(" + std::to_string(b.Left) + ", " + std::to_string(b.Top) + ")-(" +
                           std::to_string(b.Right) + ", " + std::to_string(b.Bottom) + ")";
  };
  if (r.Empty() || a.Empty() || std::abs(a.Left - r.Left) > horizontal ||
      std::abs(a.Top - r.Top) > Tolerance || std::abs(a.Right - r.Right) > horizontal ||
      std::abs(a.Bottom - r.Bottom) > Tolerance)
    return ::testing::AssertionFailure() << "ink at " << text(a) << ", the PDF render has it at " << text(r);
  return ::testing::AssertionSuccess();
}

// Text with every run of blanks (spaces, no-break spaces, line ends) made one space.
inline std::string Collapsed(const std::string& Text) {
  std::string result;
  for (size_t i = 0; i < Text.size(); ++i) {
    const bool noBreak = Text.compare(i, 2, "\xC2\xA0") == 0;
    const bool blank = noBreak || Text[i] == ' ' || Text[i] == '\n' || Text[i] == '\r' || Text[i] == '\f';
    if (noBreak) ++i;
    if (!blank) {
      result += Text[i];
    } else if (!result.empty() && result.back() != ' ') {
      result += ' ';
    }
  }
  return result;
}

// Whether every word of Reference occurs in Text as often at least.
inline ::testing::AssertionResult HasEveryWord(const std::string& Text, const std::string& Reference) {
  std::map<std::string, int> wanted;
  std::istringstream words(Reference);
  for (std::string word; words >> word;) ++wanted[word];
  std::map<std::string, int> found;
  std::istringstream text(Collapsed(Text));
  for (std::string word; text >> word;) ++found[word];
  for (const auto& [word, count] : wanted) {
    if (found[word] < count)
      return ::testing::AssertionFailure()
             << "'" << word << "' " << found[word] << " times instead of " << count << " in:\n"
             << Text;
  }
  return ::testing::AssertionSuccess();
}

// Whether every piece occurs in Text, in this order.
inline ::testing::AssertionResult InOrder(const std::string& Text, const std::vector<std::string>& Pieces) {
  size_t at = 0;
  for (const std::string& piece : Pieces) {
    const size_t found = Text.find(piece, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "'" << piece << "' is missing after offset " << at << " in:\n"
                                           << Text;
    at = found + piece.size();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace readers
