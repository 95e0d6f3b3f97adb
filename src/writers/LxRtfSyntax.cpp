/*
 * Converts inches and 96-per-inch pixels to whole twips held within the int32 range. It escapes
 * text and font names and formats the creation time as RTF control words. Fonts and colours get
 * numbers in order of first use, so their tables can be written once every run has been seen.
 */
#include "writers/LxRtfSyntax.h"

#include <cmath>
#include <limits>

#include "platform/MathUtils.h"
#include "platform/StringUtils.h"

namespace pagepress {

namespace {

// Damaged streams may place things anywhere: twips stay within what an RTF number holds.
int ClampedRound(double Value) {
  if (!std::isfinite(Value)) return 0;
  // Values are limited before Round so the cast never sees anything beyond int32. NaN and
  // infinities give 0, and 1e12 gives 2147483647.
  constexpr double limit = std::numeric_limits<int32_t>::max();
  if (Value > limit) return static_cast<int>(limit);
  if (Value < -limit) return static_cast<int>(-limit);
  return static_cast<int>(Round(Value));
}

}  // namespace

int RtfTwips(double Inches) {
  // 1 inch gives 1440 twips; 0.5 gives 720.
  return ClampedRound(Inches * 72 * 20);
}

int RtfTwipsFromPixels(double Pixels) {
  // 96 pixels give 1440 twips; 1 pixel gives 15.
  return ClampedRound(Pixels / 96 * 72 * 20);
}

std::string RtfEscapeText(const std::string& Text) {
  std::string result;
  result.reserve(Text.size());
  for (char c : Text) {
    if (c == '\\' || c == '{' || c == '}') result += '\\';
    result += c;
  }
  return result;
}

std::string RtfEscapeFontName(const std::string& Name) {
  // Escaping runs first so that the backslash of "\'3b" is not doubled. The semicolon is replaced
  // because one ends each entry of the font table.
  return StringReplace(RtfEscapeText(Name), ";", "\\'3b", {rfReplaceAll});
}

std::string RtfCreationTime(TDateTime Time) {
  uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  DecodeDateTime(Time, year, month, day, hour, minute, second, msec);
  // The seconds and milliseconds are decoded but not written.
  return "\\yr" + std::to_string(year) + "\\mo" + std::to_string(month) + "\\dy" + std::to_string(day) +
         "\\hr" + std::to_string(hour) + "\\min" + std::to_string(minute);
}

int TLxRtfFonts::Number(const std::string& Name) {
  for (size_t i = 0; i < FNames.size(); ++i) {
    // The match ignores case, so "Arial" and "ARIAL" share one number. Fonts are numbered from 0.
    if (SameText(FNames[i], Name)) return static_cast<int>(i);
  }
  FNames.push_back(Name);
  return Count() - 1;
}

std::string TLxRtfFonts::Table() const {
  std::string table = "{\\fonttbl";
  for (size_t i = 0; i < FNames.size(); ++i)
    table += "{\\f" + std::to_string(i) + " " + RtfEscapeFontName(FNames[i]) + ";}";
  return table + "}";
}

int TLxRtfColors::Number(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  for (size_t i = 0; i < FKeys.size(); ++i) {
    // Colours are numbered from 1 because the table begins with an empty entry. They are keyed by
    // RGB value, so two colours that resolve to the same RGB share one number.
    if (FKeys[i] == rgb) return static_cast<int>(i) + 1;
  }
  FKeys.push_back(rgb);
  return Count();
}

std::string TLxRtfColors::Table() const {
  std::string table = "{\\colortbl;";
  for (TColor rgb : FKeys) {
    table += "\\red" + std::to_string(GetRValue(rgb)) + "\\green" + std::to_string(GetGValue(rgb)) +
             "\\blue" + std::to_string(GetBValue(rgb)) + ";";
  }
  return table + "}";
}

}  // namespace pagepress
