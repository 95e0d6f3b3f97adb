#pragma once
// The text forms of an RTF document: twips, escaped texts, the font and colour tables and
// the information group's creation time.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/DateTime.h"

namespace pagepress {

// round(Inches × 1440), halves to even.
int RtfTwips(double Inches);
// round(Pixels ÷ 96 × 1440) for 96-dpi pixels.
int RtfTwipsFromPixels(double Pixels);
// Every backslash doubled, then "{" and "}" escaped: a report text, title, author or keyword.
std::string RtfEscapeText(const std::string& Text);
// A font-table name: escaped as a text, and ";" (which ends an entry) as \'3b.
std::string RtfEscapeFontName(const std::string& Name);
// "\yr<year>\mo<month>\dy<day>\hr<hour>\min<minute>" without leading zeros.
std::string RtfCreationTime(TDateTime Time);

// The font table: font names in the order first used; the position is the font number.
class TLxRtfFonts {
public:
  // The number of Name (compared without regard to letter case), which is added when new.
  int Number(const std::string& Name);
  int Count() const { return static_cast<int>(FNames.size()); }
  // "{\fonttbl{\f0 Arial;}...}".
  std::string Table() const;

private:
  std::vector<std::string> FNames;
};

// The colour table: colours in the order first used; colour 0 is the automatic colour, so
// a colour's number is its position + 1.
class TLxRtfColors {
public:
  int Number(TColor Color);
  int Count() const { return static_cast<int>(FKeys.size()); }
  // "{\colortbl;\red0\green0\blue0;...}".
  std::string Table() const;

private:
  std::vector<TColor> FKeys;  // RGB values
};

}  // namespace pagepress
