#include "writers/LxPdfSyntax.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/Format.h"

namespace pagepress {

namespace {

// The invariant settings: a full stop as decimal separator on every machine.
const TFormatSettings& InvariantSettings() {
  static const TFormatSettings settings = TFormatSettings::Create();
  return settings;
}

bool IsNameDelimiter(unsigned char c) {
  switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
    case '#':
      return true;
    default:
      return false;
  }
}

void AppendHexByte(std::string& out, unsigned char c) {
  static const char digits[] = "0123456789ABCDEF";
  out += digits[c >> 4];
  out += digits[c & 0x0F];
}

void AppendOctalEscape(std::string& out, unsigned char c) {
  out += '\\';
  out += static_cast<char>('0' + ((c >> 6) & 7));
  out += static_cast<char>('0' + ((c >> 3) & 7));
  out += static_cast<char>('0' + (c & 7));
}

uint64_t PowerOfTen(int Exponent) {
  uint64_t power = 1;
  while (Exponent-- > 0) power *= 10;
  return power;
}

// Magnitude (0..PdfNumberLimit) in ten-thousandths, rounded the platform's way: first to 15
// significant decimal digits, then half away from zero at the fourth decimal. Taken from the
// exact decimal expansion; used where the two roundings could disagree.
uint64_t TenThousandthsBySignificantDigits(double Magnitude) {
  Magnitude = std::min(Magnitude, PdfNumberLimit);
  // "d.dddddddddddddde+XX": the 15 significant digits, correctly rounded.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, Magnitude, std::chars_format::scientific, 14);
  if (result.ec != std::errc() || result.ptr - text < 19 || text[1] != '.' || text[16] != 'e') return 0;
  uint64_t digits = static_cast<uint64_t>(text[0] - '0');
  for (int i = 2; i < 16; ++i) digits = digits * 10 + static_cast<uint64_t>(text[i] - '0');
  // The exponent's sign, then its digits up to the end of the text (which is not terminated).
  int exponent = 0;
  std::from_chars(text + 18, result.ptr, exponent);
  if (text[17] == '-') exponent = -exponent;
  // Magnitude = digits x 10^(exponent - 14), that is digits x 10^(exponent - 10) ten-thousandths;
  // below the limit the exponent is at most 9, so at least one digit is dropped.
  const int drop = 10 - exponent;
  if (drop > 15) return 0;  // below 0.00001: not even a half unit
  const uint64_t unit = PowerOfTen(drop);
  return digits / unit + (digits % unit * 2 >= unit ? 1 : 0);
}

// The same, the quick way: scaled to ten-thousandths and rounded half up. The rounding to 15
// significant digits moves a value by at most 5e-15 of itself, so it can only decide where
// the scaled value lies that close to a half; there the exact way answers.
uint64_t TenThousandths(double Magnitude) {
  const double scaled = Magnitude * 10000.0;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::abs(fraction - 0.5) <= scaled * 1e-14 + 1e-12) return TenThousandthsBySignificantDigits(Magnitude);
  return static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

// "0.0000" ... "1.0000" for each colour channel value 0..255, made once: every text run and
// shape writes its colours, mostly the same few.
const std::array<std::string, 256>& ChannelTexts() {
  static const std::array<std::string, 256> texts = [] {
    std::array<std::string, 256> t;
    for (size_t c = 0; c < t.size(); ++c) t[c] = PdfNumber(static_cast<double>(c) / 255.0);
    return t;
  }();
  return texts;
}

}  // namespace

char* WritePdfNumber(char* Buffer, double Value) {
  const double magnitude = std::isnan(Value) ? 0.0 : std::min(std::abs(Value), PdfNumberLimit);
  const uint64_t units = TenThousandths(magnitude);
  char* out = Buffer;
  // A value that rounds to zero has no sign.
  if (Value < 0 && units != 0) *out++ = '-';
  out = std::to_chars(out, Buffer + PdfNumberMaxLength, units / 10000).ptr;
  uint64_t fraction = units % 10000;
  out[0] = '.';
  for (int i = 4; i >= 1; --i) {
    out[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  return out + 5;
}

void AppendPdfNumber(std::string& Out, double Value) {
  char text[PdfNumberMaxLength];
  Out.append(text, WritePdfNumber(text, Value));
}

std::string PdfNumber(double Value) {
  char text[PdfNumberMaxLength];
  return std::string(text, WritePdfNumber(text, Value));
}

void AppendPdfColor(std::string& Out, TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  const auto& channels = ChannelTexts();
  Out += channels[GetRValue(rgb)];
  Out += ' ';
  Out += channels[GetGValue(rgb)];
  Out += ' ';
  Out += channels[GetBValue(rgb)];
}

std::string PdfColor(TColor Color) {
  std::string text;
  text.reserve(20);
  AppendPdfColor(text, Color);
  return text;
}

std::string PdfReference(int ObjectNumber) {
  return std::to_string(ObjectNumber) + " 0 R";
}

std::string PdfEscapeText(const std::string& Text) {
  std::string out;
  out.reserve(Text.size() + Text.size() / 8);
  AppendPdfEscapedText(out, Text);
  return out;
}

void AppendPdfEscapedText(std::string& Out, const std::string& Text) {
  for (char ch : Text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\\':
      case '(':
      case ')':
        Out += '\\';
        Out += ch;
        break;
      case '\r':
        Out += "\\r";
        break;
      case '\n':
        Out += "\\n";
        break;
      default:
        if (c < 32 || c == 127)
          AppendOctalEscape(Out, c);
        else
          Out += ch;
    }
  }
}

std::string PdfEscapeName(const std::string& Name) {
  std::string out;
  out.reserve(Name.size());
  for (char ch : Name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) continue;
    if (c < 33 || c > 126 || IsNameDelimiter(c)) {
      out += '#';
      AppendHexByte(out, c);
    } else {
      out += ch;
    }
  }
  return out;
}

std::string PdfTimeZoneSuffix(int Bias) {
  // The sign comes from the hours text: a zone west of UTC already shows "-"; any other
  // gets "+" and the bias is turned round so that the minutes come out positive.
  std::string hours = Format("%.2d", {Bias / -60});
  if (hours.empty() || hours[0] != '-') {
    hours = "+" + hours;
    Bias = -Bias;
  }
  const std::string minutes = Format("%.2d", {Bias % 60});
  return hours + "'" + minutes + "'";
}

std::string PdfDate(TDateTime DateTime, int Bias) {
  return "D:" + FormatDateTime("yyyymmddhhnnss", DateTime, InvariantSettings()) + PdfTimeZoneSuffix(Bias);
}

}  // namespace pagepress
