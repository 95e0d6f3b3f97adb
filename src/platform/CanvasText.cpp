/*
 * Draws text through the canvas's aligned text output. Each draw turns a vertical and horizontal
 * choice into alignment flags and calls ExtTextOut at a device point, while a scoped keeper puts
 * the alignment and background mode back afterwards. Block text is first spread by BlockText and
 * cut into words with the spaces before them. Each word is then placed along a baseline that may
 * be turned, using unrounded running positions, so every word ends exactly where the layout says.
 */
#include "platform/CanvasText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Canvas.h"

namespace pagepress {

namespace {

// Spaces painted into one gap at most: enough for any page, bounded for absurd widths.
constexpr int MaxGapSpaces = 4096;

// Horizontal picks exactly one of the left, centre and right flags and Vertical adds one more; a
// value outside the enum returns without a vertical flag.
unsigned AlignFlags(TTextVertical Vertical, TTextHorizontal Horizontal) {
  unsigned flags = TA_LEFT;
  if (Horizontal == thCenter) flags = TA_CENTER;
  if (Horizontal == thRight) flags = TA_RIGHT;
  switch (Vertical) {
    case tvTop:
      return flags | TA_TOP;
    case tvBaseline:
      return flags | TA_BASELINE;
    case tvBottom:
      return flags | TA_BOTTOM;
  }
  return flags;
}

// Puts the canvas's alignment and background mode back when the drawing is done, also when
// it fails.
class TTextModeKeeper {
public:
  // Members start in declaration order, so the alignment is read before SetBkMode changes
  // anything; the value SetBkMode returns is what the destructor puts back.
  TTextModeKeeper(TCanvas* Canvas, bool Opaque)
      : FCanvas(Canvas),
        FAlign(Canvas->TextAlign()),
        FMode(Canvas->SetBkMode(Opaque ? OPAQUE : TRANSPARENT)) {}
  ~TTextModeKeeper() {
    FCanvas->SetTextAlign(FAlign);
    FCanvas->SetBkMode(FMode);
  }
  TTextModeKeeper(const TTextModeKeeper&) = delete;
  TTextModeKeeper& operator=(const TTextModeKeeper&) = delete;

private:
  TCanvas* FCanvas;
  unsigned FAlign;
  int FMode;
};

void DrawOne(TCanvas* Canvas, const std::string& Text, const TPoint& At, TTextVertical Vertical,
             TTextHorizontal Horizontal) {
  Canvas->SetTextAlign(AlignFlags(Vertical, Horizontal));
  Canvas->ExtTextOut(At.X, At.Y, 0, nullptr, Text);
}

// Device points along the baseline of the selected font, which may be turned.
class TBaseline {
public:
  TBaseline(TCanvas* Canvas, int X, int Y) : FX(X), FY(Y) {
    // lfEscapement is in tenths of a degree, and % 3600 keeps one turn. For example, 900 gives
    // 90°, cos 0 and sin 1, so At(10) is (X, Y - 10) and the text runs upward.
    const int tenths = Canvas->SelectedFont()->LogFont().lfEscapement % 3600;
    if (tenths == 0) return;
    const double angle = tenths / 10.0 * std::numbers::pi / 180.0;
    FCos = std::cos(angle);
    FSin = std::sin(angle);
  }
  // The point Along pixels from the start; counter-clockwise on a y-down device.
  TPoint At(double Along) const {
    // Y is subtracted because device y grows downward; each point is rounded separately from the
    // unrounded distance.
    return TPoint{FX + static_cast<int>(std::lround(Along * FCos)),
                  FY - static_cast<int>(std::lround(Along * FSin))};
  }

private:
  int FX;
  int FY;
  double FCos = 1;
  double FSin = 0;
};

bool IsSpace(char C) {
  return C == ' ';
}

// A word of block text with the spaces before it (the first word keeps leading spaces in
// its word).
struct TBlockPiece {
  std::string Spaces;
  std::string Word;
};

std::string WithoutTrailingSpaces(const std::string& Text) {
  size_t end = Text.size();
  while (end > 0 && IsSpace(Text[end - 1])) --end;
  return Text.substr(0, end);
}

// The trailing spaces are dropped first, and the first piece takes the leading spaces into its
// word: "  ab  cd " gives {"", "  ab"} and {"  ", "cd"}.
std::vector<TBlockPiece> SplitBlock(const std::string& Text) {
  const std::string body = WithoutTrailingSpaces(Text);
  std::vector<TBlockPiece> pieces;
  size_t i = 0;
  while (i < body.size()) {
    TBlockPiece piece;
    if (!pieces.empty()) {
      while (i < body.size() && IsSpace(body[i])) piece.Spaces += body[i++];
    } else {
      while (i < body.size() && IsSpace(body[i])) piece.Word += body[i++];
    }
    while (i < body.size() && !IsSpace(body[i])) piece.Word += body[i++];
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

// Gaps as they stand in Text, without spreading.
int CountGaps(const std::string& Text) {
  const std::string body = WithoutTrailingSpaces(Text);
  int gaps = 0;
  // Starting at 1 keeps leading spaces from counting, and trailing spaces were removed: "a b  c "
  // counts 2.
  for (size_t i = 1; i < body.size(); ++i) {
    if (IsSpace(body[i]) && !IsSpace(body[i - 1])) ++gaps;
  }
  return gaps;
}

int Width(TCanvas* Canvas, const std::string& Text) {
  return Text.empty() ? 0 : Canvas->GetTextExtentPoint(Text).cx;
}

}  // namespace

void DrawAlignedText(TCanvas* Canvas, const std::string& Text, int X, int Y, TTextVertical Vertical,
                     TTextHorizontal Horizontal, bool Opaque) {
  if (Text.empty()) return;
  TTextModeKeeper keeper(Canvas, Opaque);
  DrawOne(Canvas, Text, TPoint{X, Y}, Vertical, Horizontal);
}

std::string BlockText(const std::string& Text) {
  // Only text without gaps is spread: "abc" becomes "a b c", while "a  " has no gap but only
  // spaces after the letter, so it comes back unchanged.
  if (CountGaps(Text) > 0) return Text;
  std::string spread;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (i > 0 && !IsSpace(Text[i]) && !IsSpace(Text[i - 1])) spread += ' ';
    spread += Text[i];
  }
  return spread;
}

int BlockGaps(const std::string& Text) {
  // Never 0, even for a single word or an empty text.
  return std::max(1, CountGaps(BlockText(Text)));
}

int BlockTextWidth(TCanvas* Canvas, const std::string& Text) {
  return Width(Canvas, WithoutTrailingSpaces(BlockText(Text)));
}

void DrawBlockText(TCanvas* Canvas, const std::string& Text, int X, int Y, TTextVertical Vertical,
                   bool Opaque, double ExtraPerGap) {
  const std::vector<TBlockPiece> pieces = SplitBlock(BlockText(Text));
  if (pieces.empty()) return;
  // A NaN or infinite extra is treated as 0, so every position stays finite.
  if (!std::isfinite(ExtraPerGap)) ExtraPerGap = 0;
  TTextModeKeeper keeper(Canvas, Opaque);
  const TBaseline baseline(Canvas, X, Y);
  const int spaceWidth = Width(Canvas, " ");
  // The first word, with its leading spaces, starts exactly at the reference point.
  DrawOne(Canvas, pieces.front().Word, baseline.At(0), Vertical, thLeft);
  // Positions are kept unrounded, so rounding never adds up along the line.
  double previousEnd = Width(Canvas, pieces.front().Word);
  for (size_t k = 1; k < pieces.size(); ++k) {
    const TBlockPiece& piece = pieces[k];
    const double wordWidth = Width(Canvas, piece.Word);
    // Example: previousEnd 30, spaces 5 wide, extra 2.5 and a word 20 wide give wordEnd 57.5 and
    // wordStart 37.5.
    const double wordEnd = previousEnd + Width(Canvas, piece.Spaces) + ExtraPerGap + wordWidth;
    const double wordStart = wordEnd - wordWidth;
    // A font whose space has no width skips the gap painting, which also avoids dividing by zero.
    if (spaceWidth > 0) {
      // As many whole spaces as fit are drawn from previousEnd, and one more space is
      // right-aligned at wordStart to cover the leftover sliver. With a gap of 7.5 and spaces 5
      // wide, one space covers 30 to 35 and another covers 32.5 to 37.5.
      const double fit = std::floor((wordStart - previousEnd) / spaceWidth);
      const int count = static_cast<int>(std::clamp(fit, 0.0, static_cast<double>(MaxGapSpaces)));
      if (count > 0) DrawOne(Canvas, std::string(count, ' '), baseline.At(previousEnd), Vertical, thLeft);
      DrawOne(Canvas, " ", baseline.At(wordStart), Vertical, thRight);
    }
    // The word is right-aligned at its unrounded end, so rounding of its start never moves where
    // the line ends.
    DrawOne(Canvas, piece.Word, baseline.At(wordEnd), Vertical, thRight);
    previousEnd = wordEnd;
  }
}

}  // namespace pagepress
