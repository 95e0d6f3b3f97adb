/*
 * Converts text between single-byte Windows-1252 and UTF-8. Each byte maps to one code point:
 * bytes 0x80..0x9F go through kHighControls, and every other byte equals its code point.
 * AnsiToUtf8 maps bytes forward. Utf8ToAnsi and Utf8SequencesToAnsi decode UTF-8 with DecodeUtf8
 * and map back, writing '?' where no byte exists. ReportText applies Utf8SequencesToAnsi only
 * while the process-wide atomic switch is on.
 */
#include "platform/AnsiCodePage.h"

#include <array>
#include <atomic>

namespace pagepress {

namespace {

// Unicode code points of the bytes 0x80..0x9F; the unassigned ones keep their C1 control.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Picks the shortest form for the code point; e.g. U+00E9 takes the two-byte branch:
// 0xC0|(0xE9>>6)=0xC3, then 0x80|(0xE9&0x3F)=0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[pos]; returns false (consuming one byte) when it is
// malformed, overlong, a surrogate or beyond U+10FFFF.
bool DecodeUtf8(const std::string& text, size_t& pos, char32_t& cp) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byte(pos);
  // The lead byte's high bits give the sequence length; a stray continuation byte (10xxxxxx) or
  // 0xF8 and above gives 0, which counts as malformed.
  int length = lead < 0x80             ? 1
               : (lead & 0xE0) == 0xC0 ? 2
               : (lead & 0xF0) == 0xE0 ? 3
               : (lead & 0xF8) == 0xF0 ? 4
                                       : 0;
  // A sequence cut off by the end of the text fails the same way, so the caller moves on one byte
  // at a time.
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return false;
  }
  // Keeps only the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    uint8_t next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return false;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // Indexed by length; e.g. C0 80 decodes to 0, below the two-byte minimum 0x80, so that overlong
  // form is rejected.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kMinimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++pos;
    return false;
  }
  pos += length;
  cp = value;
  return true;
}

}  // namespace

uint32_t GetACP() {
  return 1252;
}

char32_t AnsiCharToUnicode(uint8_t Code) {
  if (Code >= 0x80 && Code <= 0x9F) return kHighControls[Code - 0x80];
  return Code;  // ASCII and Latin-1 coincide with Unicode
}

int UnicodeToAnsiChar(char32_t CodePoint) {
  // Only 0x80..0x9F differ between the code page and Unicode, so everything else outside that
  // range maps back to itself.
  if (CodePoint < 0x80 || (CodePoint >= 0xA0 && CodePoint <= 0xFF)) return static_cast<int>(CodePoint);
  // Linear search of the 32 entries also finds the five C1 controls, which the table keeps
  // unchanged.
  for (size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == CodePoint) return static_cast<int>(0x80 + i);
  return -1;
}

std::string AnsiToUtf8(const std::string& Text) {
  std::string out;
  out.reserve(Text.size() + Text.size() / 4);
  for (char c : Text) AppendUtf8(out, AnsiCharToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string Utf8ToAnsi(const std::string& Text) {
  std::string out;
  out.reserve(Text.size());
  size_t pos = 0;
  while (pos < Text.size()) {
    char32_t cp = 0;
    // A failed decode has consumed one byte, so each malformed byte becomes one '?'.
    int code = DecodeUtf8(Text, pos, cp) ? UnicodeToAnsiChar(cp) : -1;
    out += code < 0 ? '?' : static_cast<char>(code);
  }
  return out;
}

namespace {
// Atomic so the switch can be read and flipped from any thread; on by default.
std::atomic<bool> GUtf8ReportText{true};
}  // namespace

std::string Utf8SequencesToAnsi(const std::string& Text) {
  std::string out;
  out.reserve(Text.size());
  size_t pos = 0;
  while (pos < Text.size()) {
    const uint8_t lead = static_cast<uint8_t>(Text[pos]);
    // ASCII is copied without decoding.
    if (lead < 0x80) {
      out += Text[pos++];
      continue;
    }
    const size_t start = pos;
    char32_t cp = 0;
    if (DecodeUtf8(Text, pos, cp)) {
      const int code = UnicodeToAnsiChar(cp);
      out += code < 0 ? '?' : static_cast<char>(code);
    } else {
      // Not a sequence: the byte is a code-page character (or a marker) and stays.
      pos = start + 1;
      out += Text[start];
    }
  }
  return out;
}

void SetUtf8ReportText(bool Value) {
  GUtf8ReportText = Value;
}

bool Utf8ReportText() {
  return GUtf8ReportText;
}

std::string ReportText(const std::string& Text) {
  if (!GUtf8ReportText) return Text;
  // Text without any byte of 0x80 or more holds no multi-byte sequence and is returned as it is.
  for (char c : Text)
    if (static_cast<uint8_t>(c) >= 0x80) return Utf8SequencesToAnsi(Text);
  return Text;
}

}  // namespace pagepress
