/*
 * Implements Format with a TFormatter that walks the format string once. Plain characters are
 * copied and "%%" becomes one percent sign. Each other specifier is parsed into a TFormatSpec,
 * converted from the next argument by its type letter, and padded with blanks to its width. The
 * formatter shares three pieces of state across its methods: FPos (the read position), FArgIndex
 * (the argument cursor, which an index specifier can move) and FOut (the output). Every overload
 * ends in the pointer-and-count version.
 */
#include "platform/Format.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "platform/Exceptions.h"

namespace pagepress {

namespace {

// One "%[index:][-][width][.precision]type" specifier.
struct TFormatSpec {
  // -1 in Width or Precision means the specifier gave none.
  bool LeftJustify = false;
  int Width = -1;
  int Precision = -1;
  char Type = 0;  // upper case
};

// Holds references to the format, arguments and settings, so it lives only for the single
// expression in Format that builds and runs it.
class TFormatter {
public:
  TFormatter(const std::string& fmt, const TVarRec* args, size_t count, const TFormatSettings& settings)
      : FFmt(fmt), FArgs(args), FCount(count), FSettings(settings) {}

  std::string Run() {
    while (FPos < FFmt.size()) {
      char c = FFmt[FPos++];
      if (c != '%') {
        FOut += c;
        continue;
      }
      // This test must come before ParseSpec, so that "%%" consumes no argument.
      if (FPos < FFmt.size() && FFmt[FPos] == '%') {
        FOut += '%';
        ++FPos;
        continue;
      }
      // ParseSpec runs before NextArg, so '*' arguments come ahead of the value: "%*d" with {5,
      // 42} takes width 5, then 42, giving "   42".
      TFormatSpec field = ParseSpec();
      FOut += Pad(Convert(field, NextArg()), field);
    }
    return FOut;
  }

private:
  [[noreturn]] void Invalid() const {
    throw EConvertError("Format '" + FFmt + "' invalid or incompatible with argument");
  }

  const TVarRec& NextArg() {
    if (FArgIndex >= FCount) throw EConvertError("No argument for format '" + FFmt + "'");
    return FArgs[FArgIndex++];
  }

  // Digits or '*' (taken from the arguments); -1 when neither is there.
  int ParseNumber() {
    if (FPos < FFmt.size() && FFmt[FPos] == '*') {
      ++FPos;
      const TVarRec& arg = NextArg();
      if (arg.VType != TVarRec::vtInteger) Invalid();
      return static_cast<int>(arg.VInteger);
    }
    if (FPos >= FFmt.size() || !std::isdigit(static_cast<unsigned char>(FFmt[FPos]))) return -1;
    int64_t value = 0;
    while (FPos < FFmt.size() && std::isdigit(static_cast<unsigned char>(FFmt[FPos]))) {
      value = value * 10 + (FFmt[FPos++] - '0');
      // The cap keeps the int64 accumulator and the later cast to int from overflowing;
      // "%1000001d" raises.
      if (value > 1'000'000) Invalid();
    }
    return static_cast<int>(value);
  }

  TFormatSpec ParseSpec() {
    TFormatSpec field;
    int number = ParseNumber();
    // A number followed by ':' is an argument index, and later specifiers continue from index + 1.
    // "%1:s %0:s" with {"a", "b"} gives "b a".
    if (number >= 0 && FPos < FFmt.size() && FFmt[FPos] == ':') {
      FArgIndex = static_cast<size_t>(number);  // an argument index
      ++FPos;
      number = -1;
    }
    // '-' is accepted only before a width. "%5-d" reads width 5, then takes '-' as the type and
    // raises.
    if (number < 0) {
      if (FPos < FFmt.size() && FFmt[FPos] == '-') {
        field.LeftJustify = true;
        ++FPos;
      }
      number = ParseNumber();
    }
    field.Width = number;
    if (FPos < FFmt.size() && FFmt[FPos] == '.') {
      ++FPos;
      field.Precision = ParseNumber();
      // A '.' with no digits after it means precision 0.
      if (field.Precision < 0) field.Precision = 0;
    }
    // A format that ends inside a specifier, such as "abc%-5", raises here.
    if (FPos >= FFmt.size()) Invalid();
    field.Type = static_cast<char>(std::toupper(static_cast<unsigned char>(FFmt[FPos++])));
    return field;
  }

  std::string Pad(std::string text, const TFormatSpec& field) const {
    // Width only pads; text longer than the width is left whole.
    if (field.Width > static_cast<int>(text.size())) {
      size_t fill = static_cast<size_t>(field.Width) - text.size();
      if (field.LeftJustify)
        text.append(fill, ' ');
      else
        text.insert(0, fill, ' ');
    }
    return text;
  }

  std::string Convert(const TFormatSpec& field, const TVarRec& arg) {
    switch (field.Type) {
      case 'D':
        return Decimal(field, arg);
      case 'U':
        return Unsigned(field, arg);
      case 'X':
        return Hexadecimal(field, arg);
      case 'E':
      case 'F':
      case 'G':
      case 'N':
      case 'M':
        return Float(field, arg);
      case 'P':
        return Pointer(arg);
      case 'S':
        return Text(field, arg);
      default:
        // Invalid never returns, so no value is missing after the switch.
        Invalid();
    }
  }

  // Pads only the digits, so the sign stays in front: "%.3d" of -7 gives "-007".
  static std::string ZeroPad(std::string digits, int precision) {
    if (precision > static_cast<int>(digits.size()))
      digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
    return digits;
  }

  std::string Decimal(const TFormatSpec& field, const TVarRec& arg) {
    if (arg.VType == TVarRec::vtUInt64) return ZeroPad(UIntToStr(arg.VUInt64), field.Precision);
    if (arg.VType != TVarRec::vtInteger && arg.VType != TVarRec::vtInt64) Invalid();
    // Negating in uint64_t keeps the most negative int64 value well defined.
    uint64_t magnitude =
        arg.VInteger < 0 ? 0 - static_cast<uint64_t>(arg.VInteger) : static_cast<uint64_t>(arg.VInteger);
    return (arg.VInteger < 0 ? "-" : "") + ZeroPad(UIntToStr(magnitude), field.Precision);
  }

  // Integers show the bits of their own width (32 bits for an Integer argument).
  uint64_t UnsignedBits(const TVarRec& arg) {
    switch (arg.VType) {
      case TVarRec::vtInteger:
        // Only the low 32 bits are kept, so Integer -1 prints as 4294967295 with %u.
        return static_cast<uint32_t>(arg.VInteger);
      case TVarRec::vtInt64:
        return static_cast<uint64_t>(arg.VInteger);
      case TVarRec::vtUInt64:
        return arg.VUInt64;
      default:
        Invalid();
    }
  }

  std::string Unsigned(const TFormatSpec& field, const TVarRec& arg) {
    return ZeroPad(UIntToStr(UnsignedBits(arg)), field.Precision);
  }

  std::string Hexadecimal(const TFormatSpec& field, const TVarRec& arg) {
    // No precision (-1) is passed as 0.
    return IntToHex(UnsignedBits(arg), std::max(field.Precision, 0));
  }

  std::string Float(const TFormatSpec& field, const TVarRec& arg) {
    if (arg.VType != TVarRec::vtExtended) Invalid();
    const double value = arg.VExtended;
    const int precision = field.Precision;
    switch (field.Type) {
      case 'E':
        return FloatToStrF(value, ffExponent, precision < 0 ? 15 : precision, 3, FSettings);
      case 'G':
        return FloatToStrF(value, ffGeneral, precision < 0 ? 15 : precision, 3, FSettings);
      case 'F':
        return FloatToStrF(value, ffFixed, 18, precision < 0 ? 2 : precision, FSettings);
      case 'N':
        return FloatToStrF(value, ffNumber, 18, precision < 0 ? 2 : precision, FSettings);
      // Convert sends only 'M' here; with no precision, it uses the settings' CurrencyDecimals.
      default:
        return FloatToStrF(value, ffCurrency, 18, precision < 0 ? FSettings.CurrencyDecimals : precision,
                           FSettings);
    }
  }

  std::string Pointer(const TVarRec& arg) {
    if (arg.VType != TVarRec::vtPointer) Invalid();
    // Twice sizeof(void*) hex digits: 16 for 8-byte pointers.
    return IntToHex(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(arg.VPointer)), 2 * sizeof(void*));
  }

  std::string Text(const TFormatSpec& field, const TVarRec& arg) {
    std::string text;
    if (arg.VType == TVarRec::vtChar)
      text = std::string(1, arg.VChar);
    else if (arg.VType == TVarRec::vtAnsiString || arg.VType == TVarRec::vtPChar)
      text = std::string(arg.VString);
    else
      Invalid();
    // Precision cuts text before Pad runs: "%6.3s" of "pages" gives "   pag".
    if (field.Precision >= 0 && static_cast<size_t>(field.Precision) < text.size())
      text.resize(static_cast<size_t>(field.Precision));
    return text;
  }

  const std::string& FFmt;
  const TVarRec* FArgs;
  size_t FCount;
  const TFormatSettings& FSettings;
  size_t FPos = 0;
  size_t FArgIndex = 0;
  std::string FOut;
};

}  // namespace

std::string Format(const std::string& Fmt, const TVarRec* Args, size_t ArgCount,
                   const TFormatSettings& Settings) {
  return TFormatter(Fmt, Args, ArgCount, Settings).Run();
}

std::string Format(const std::string& Fmt, std::initializer_list<TVarRec> Args) {
  // The overloads without a Settings argument use the global FormatSettings.
  return Format(Fmt, Args.begin(), Args.size(), FormatSettings);
}

std::string Format(const std::string& Fmt, std::initializer_list<TVarRec> Args,
                   const TFormatSettings& Settings) {
  return Format(Fmt, Args.begin(), Args.size(), Settings);
}

std::string Format(const std::string& Fmt, const std::vector<TVarRec>& Args) {
  return Format(Fmt, Args.data(), Args.size(), FormatSettings);
}

std::string Format(const std::string& Fmt, const std::vector<TVarRec>& Args,
                   const TFormatSettings& Settings) {
  return Format(Fmt, Args.data(), Args.size(), Settings);
}

}  // namespace pagepress
