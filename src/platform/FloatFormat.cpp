/*
 * Turns doubles into text in two ways: FloatToStrF picks the general, exponent or
 * fixed/number/currency layout, and FormatFloat follows a pattern of up to three ';'-separated
 * sections for positive, negative and zero values. Both take their rounded digits from
 * FloatToDecimal and then place them with the separators and currency settings of a
 * TFormatSettings. Non-finite values are checked first and become "NAN", "INF" or "-INF".
 * FormatFloat analyses the chosen section into placeholder counts, rounds the value to what the
 * section asks for, and then renders the section by walking it once more, character by character.
 */
#include "platform/FloatFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/FloatDecimal.h"

namespace pagepress {

namespace {

std::string PadLeft(std::string text, size_t width, char fill) {
  // Only pads and never truncates a longer text.
  if (text.size() < width) text.insert(0, width - text.size(), fill);
  return text;
}

// "E+003" style exponent: sign always (ffExponent) or only when negative (ffGeneral).
std::string ExponentText(int exponent, int minDigits, bool alwaysSign) {
  // minDigits is clamped to 0..4: an exponent of -5 with 3 digits gives "E-005", and 12 with 0
  // digits and no forced sign gives "E12".
  std::string text = "E";
  if (exponent < 0)
    text += '-';
  else if (alwaysSign)
    text += '+';
  return text +
         PadLeft(std::to_string(std::abs(exponent)), static_cast<size_t>(std::clamp(minDigits, 0, 4)), '0');
}

std::string GroupThousands(const std::string& digits, char separator) {
  // '\0' turns grouping off.
  if (separator == '\0') return digits;
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each group of three, counted from the right: "1234567" gives
    // "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string FormatGeneral(double value, int precision, int digits, const TFormatSettings& settings) {
  // A decimals limit of 9999 leaves precision as the only limit on rounding.
  TFloatDecimal rec = FloatToDecimal(value, precision, 9999);
  if (rec.Digits.empty()) return "0";
  std::string sign = rec.Negative ? "-" : "";
  // Scientific layout is used beyond the precision or below 0.0001: 0.0001 (Exponent -3) stays
  // "0.0001", while 0.00001 (Exponent -4) becomes "1E-5".
  if (rec.Exponent > std::min(precision, 18) || rec.Exponent < -3) {
    std::string mantissa(1, rec.Digits[0]);
    if (rec.Digits.size() > 1) mantissa += settings.DecimalSeparator + rec.Digits.substr(1);
    return sign + mantissa + ExponentText(rec.Exponent - 1, digits, false);
  }
  std::string text = sign + rec.IntegerDigits();
  // The digits past the integer part: 12.5 has Digits "125" and Exponent 2, so one fraction digit
  // is shown.
  int fractionCount = static_cast<int>(rec.Digits.size()) - rec.Exponent;
  if (fractionCount > 0) text += settings.DecimalSeparator + rec.FractionDigits(fractionCount);
  return text;
}

std::string FormatExponent(double value, int precision, int digits, const TFormatSettings& settings) {
  // The mantissa is always padded to exactly precision digits: 1234.5 with precision 3 and digits
  // 2 gives "1.23E+03", and zero gives "0.00E+00".
  precision = std::clamp(precision, 1, 18);
  TFloatDecimal rec = FloatToDecimal(value, precision, 9999);
  std::string mantissa = rec.Digits;
  mantissa.resize(static_cast<size_t>(precision), '0');
  std::string text = rec.Negative ? "-" : "";
  text += mantissa[0];
  if (precision > 1) text += settings.DecimalSeparator + mantissa.substr(1);
  int exponent = rec.Digits.empty() ? 0 : rec.Exponent - 1;
  return text + ExponentText(exponent, digits, true);
}

// ffFixed, ffNumber and the number inside ffCurrency (without sign).
std::string FixedDigits(const TFloatDecimal& rec, int decimals, bool thousands,
                        const TFormatSettings& settings) {
  // Values below one give "0" here, and with decimals of 0 no decimal separator is written.
  std::string integer = rec.IntegerDigits();
  if (thousands) integer = GroupThousands(integer, settings.ThousandSeparator);
  if (decimals > 0) integer += settings.DecimalSeparator + rec.FractionDigits(decimals);
  return integer;
}

// The platform's positive (0..3) and negative (0..15) currency layouts: '$' stands for the
// currency string and '1' for the number.
constexpr const char* kCurrencyFormats[] = {"$1", "1$", "$ 1", "1 $"};
// The negative layouts carry the sign or the parentheses themselves, so the number is passed to
// them without a sign.
constexpr const char* kNegCurrFormats[] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
                                           "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};

std::string ApplyCurrencyLayout(const char* layout, const std::string& number,
                                const TFormatSettings& settings) {
  std::string out;
  // Only '$' and '1' are substituted; every other character of the layout is copied as it stands.
  for (const char* p = layout; *p != '\0'; ++p) {
    if (*p == '$')
      out += settings.CurrencyString;
    else if (*p == '1')
      out += number;
    else
      out += *p;
  }
  return out;
}

std::string FormatFixedKind(double value, TFloatFormat format, int precision, int digits,
                            const TFormatSettings& settings) {
  // Rounded to Precision significant digits first, then padded with zeros to Digits
  // decimals (precision 5, digits 3: 345.6789 gives 345.680).
  digits = std::clamp(digits, 0, 18);
  precision = std::clamp(precision, 1, 18);
  TFloatDecimal rec = FloatToDecimal(value, precision, digits);
  // When the integer part has more digits than the precision allows, the general layout is used
  // instead: 12345 with precision 3 gives "1.23E4".
  if (rec.Exponent > precision) return FormatGeneral(value, precision, 0, settings);
  // Grouping applies to ffNumber and ffCurrency; only ffFixed leaves the integer digits ungrouped.
  std::string number = FixedDigits(rec, digits, format != ffFixed, settings);
  if (format != ffCurrency) return (rec.Negative ? "-" : "") + number;
  // Only the upper end of each index is clamped, to the last layout.
  const char* layout = rec.Negative ? kNegCurrFormats[std::min<int>(settings.NegCurrFormat, 15)]
                                    : kCurrencyFormats[std::min<int>(settings.CurrencyFormat, 3)];
  return ApplyCurrencyLayout(layout, number, settings);
}

}  // namespace

std::string FloatToStr(double Value) {
  return FloatToStr(Value, FormatSettings);
}

std::string FloatToStr(double Value, const TFormatSettings& Settings) {
  // 15 significant digits, general layout and no minimum exponent digits.
  return FloatToStrF(Value, ffGeneral, 15, 0, Settings);
}

std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits) {
  // This overload and the other single-setting overloads use the global FormatSettings.
  return FloatToStrF(Value, Format, Precision, Digits, FormatSettings);
}

std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits,
                        const TFormatSettings& Settings) {
  // Non-finite values skip every layout, including currency.
  if (!std::isfinite(Value)) return NonFiniteText(Value);
  switch (Format) {
    case ffGeneral:
      return FormatGeneral(Value, Precision, Digits, Settings);
    case ffExponent:
      return FormatExponent(Value, Precision, Digits, Settings);
    default:
      return FormatFixedKind(Value, Format, Precision, Digits, Settings);
  }
}

std::string IntToStr(int64_t Value) {
  return std::to_string(Value);
}

std::string UIntToStr(uint64_t Value) {
  return std::to_string(Value);
}

std::string IntToHex(uint64_t Value, int Digits) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, Value, 16);
  std::string text(buffer, result.ptr);
  // Only the letters a..f lie at or above 'a' here; subtracting 32 turns them into uppercase.
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'a' ? c - 32 : c; });
  // Digits pads and never truncates: 255 with 4 gives "00FF", and 255 with 1 gives "FF".
  return PadLeft(text, static_cast<size_t>(std::max(Digits, 0)), '0');
}

// ---- FormatFloat ------------------------------------------------------------------------

namespace {

// What a pattern section asks for, gathered before the number is rounded.
struct TPatternSection {
  // The raw section, quotes included, walked again by RenderSection.
  std::string Text;
  int IntegerPlaceholders = 0;  // 0 and # before the decimal point
  int MinIntegerDigits = 0;     // placeholders from the first 0 to the decimal point
  int FractionPlaceholders = 0;
  int MinFractionDigits = 0;  // up to the last 0 after the decimal point
  bool Thousands = false;
  bool Scientific = false;
};

bool IsQuote(char c) {
  return c == '"' || c == '\'';
}

// Splits at ';' outside quotes.
std::vector<std::string> SplitSections(const std::string& pattern) {
  // Starts with one empty section, so "" gives one section and "#;;0" gives three with an empty
  // middle one. Quote characters stay in the section text.
  std::vector<std::string> sections(1);
  char quote = 0;
  for (char c : pattern) {
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (IsQuote(c)) {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

// Length of the scientific marker at text[i] ("E+" plus up to four zeros), or 0.
size_t ScientificMarkerLength(const std::string& text, size_t i) {
  if ((text[i] != 'E' && text[i] != 'e') || i + 1 >= text.size() ||
      (text[i + 1] != '+' && text[i + 1] != '-'))
    return 0;
  // Counts the letter and the sign, then at most four zeros, so "E+00" gives 4 and "E-000000"
  // gives 6.
  size_t n = 2;
  while (i + n < text.size() && text[i + n] == '0' && n < 6) ++n;
  return n;
}

TPatternSection AnalyseSection(const std::string& text) {
  TPatternSection section;
  section.Text = text;
  bool afterPoint = false;
  int firstZero = -1;
  char quote = 0;
  // Example "#,##0.0#": 4 integer placeholders with the first 0 at index 3, so MinIntegerDigits is
  // 1; 2 fraction placeholders with MinFractionDigits 1; Thousands is set.
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    if (IsQuote(c)) {
      quote = c;
    } else if (size_t marker = section.Scientific ? 0 : ScientificMarkerLength(text, i); marker > 0) {
      section.Scientific = true;
      i += marker - 1;
    } else if (section.Scientific) {
      // Only the first marker counts; later characters, including other 0s, are not placeholders.
      continue;  // what follows the exponent is literal text
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      section.Thousands = true;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        ++section.FractionPlaceholders;
        if (c == '0') section.MinFractionDigits = section.FractionPlaceholders;
      } else {
        if (c == '0' && firstZero < 0) firstZero = section.IntegerPlaceholders;
        ++section.IntegerPlaceholders;
      }
    }
  }
  if (firstZero >= 0) section.MinIntegerDigits = section.IntegerPlaceholders - firstZero;
  return section;
}

// The digits that fill a section's placeholders.
struct TPatternDigits {
  std::string Integer;
  std::string Fraction;
  int Exponent = 0;
  bool Zero = true;
  bool Negative = false;
};

TPatternDigits RoundForSection(double value, const TPatternSection& section) {
  TPatternDigits digits;
  if (section.Scientific) {
    // A scientific section rounds to as many significant digits as it has placeholders, and at
    // least one: "0.00E+00" with 1234 keeps "123".
    int precision = std::max(1, section.IntegerPlaceholders + section.FractionPlaceholders);
    TFloatDecimal rec = FloatToDecimal(value, precision, 9999);
    std::string all = rec.Digits;
    all.resize(static_cast<size_t>(precision), '0');
    int integerCount = section.IntegerPlaceholders;
    digits.Integer = all.substr(0, static_cast<size_t>(std::min(integerCount, precision)));
    digits.Integer.resize(static_cast<size_t>(integerCount), '0');
    digits.Fraction =
        all.size() > static_cast<size_t>(integerCount) ? all.substr(static_cast<size_t>(integerCount)) : "";
    // The exponent is shifted so that the integer placeholders hold the leading digits: 1234 in
    // "0.00E+00" gives Integer "1", Fraction "23" and exponent 4-1 = 3.
    digits.Exponent = rec.Digits.empty() ? 0 : rec.Exponent - section.IntegerPlaceholders;
    digits.Zero = rec.Digits.empty();
    digits.Negative = rec.Negative;
  } else {
    // A precision of 18 goes through FloatToDecimal's clamp to 15 significant digits, and the
    // value is rounded at the section's last fraction placeholder.
    TFloatDecimal rec = FloatToDecimal(value, 18, section.FractionPlaceholders);
    // Values below one have no integer digits here; the padding below supplies zeros only where
    // the section has 0 placeholders.
    digits.Integer = rec.Exponent > 0 ? rec.IntegerDigits() : "";
    digits.Fraction = rec.FractionDigits(section.FractionPlaceholders);
    digits.Zero = rec.Digits.empty();
    digits.Negative = rec.Negative;
    if (digits.Integer.size() < static_cast<size_t>(section.MinIntegerDigits))
      digits.Integer.insert(0, static_cast<size_t>(section.MinIntegerDigits) - digits.Integer.size(), '0');
  }
  // Trailing zeros past the last 0 placeholder are dropped: 1.5 in "0.0#" gives Fraction "50",
  // which shrinks to "5".
  while (digits.Fraction.size() > static_cast<size_t>(section.MinFractionDigits) &&
         digits.Fraction.back() == '0')
    digits.Fraction.pop_back();
  return digits;
}

// Walks the section, putting digits into placeholders from the right for the integer part
// (the first placeholder takes any extra digits) and from the left for the fraction.
std::string RenderSection(const TPatternSection& section, const TPatternDigits& digits,
                          const TFormatSettings& settings) {
  std::string out;
  const std::string& integer = digits.Integer;
  const int integerLength = static_cast<int>(integer.size());
  const bool grouping = section.Thousands && settings.ThousandSeparator != '\0' && !section.Scientific;
  // A separator follows a digit when the number of digits still to come is a non-zero multiple of
  // three.
  auto emitIntegerDigit = [&](int index) {
    out += integer[index];
    int remaining = integerLength - 1 - index;
    if (grouping && remaining > 0 && remaining % 3 == 0) out += settings.ThousandSeparator;
  };
  const std::string& text = section.Text;
  int integerSeen = 0;
  int fractionSeen = 0;
  bool afterPoint = false;
  bool exponentDone = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (IsQuote(c)) {
      // The quoted text is copied without its quotes; an unclosed quote runs to the end of the
      // section.
      size_t close = text.find(c, i + 1);
      if (close == std::string::npos) close = text.size();
      out.append(text, i + 1, close - i - 1);
      i = close;
    } else if (size_t marker = exponentDone ? 0 : ScientificMarkerLength(text, i); marker > 0) {
      exponentDone = true;
      out += c;
      // A minus sign is written for a negative exponent, and a plus sign only when the pattern's
      // marker has '+'. The digits are padded to the number of zeros in the marker.
      if (digits.Exponent < 0)
        out += '-';
      else if (text[i + 1] == '+')
        out += '+';
      out += PadLeft(std::to_string(std::abs(digits.Exponent)), marker - 2, '0');
      i += marker - 1;
    } else if (exponentDone) {
      out += c;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        if (fractionSeen < static_cast<int>(digits.Fraction.size())) out += digits.Fraction[fractionSeen];
        ++fractionSeen;
      } else {
        // Maps this placeholder to an integer digit counted from the right. With "12345" and "#0",
        // the first placeholder has index 3, so digits 0..2 are written before it and then "4" and
        // "5" follow. A negative index writes nothing, which happens for '#' placeholders beyond
        // the digits.
        int index = integerLength - section.IntegerPlaceholders + integerSeen;
        if (integerSeen == 0)
          for (int extra = 0; extra < index; ++extra) emitIntegerDigit(extra);
        if (index >= 0) emitIntegerDigit(index);
        ++integerSeen;
      }
    } else if (c == '.') {
      if (!afterPoint) {
        // Without integer placeholders the integer digits still stand before the point.
        if (section.IntegerPlaceholders == 0)
          for (int index = 0; index < integerLength; ++index) emitIntegerDigit(index);
        // The decimal separator appears only when fraction digits are left: 2.0 in "0.##" gives
        // "2".
        if (!digits.Fraction.empty()) out += settings.DecimalSeparator;
      }
      afterPoint = true;
    } else if (c == ',') {
      // a grouping flag, not a character of the result
    } else {
      // Any other character, such as a letter or a space, is copied into the result as it stands.
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string FormatFloat(const std::string& Pattern, double Value) {
  return FormatFloat(Pattern, Value, FormatSettings);
}

std::string FormatFloat(const std::string& Pattern, double Value, const TFormatSettings& Settings) {
  if (!std::isfinite(Value)) return NonFiniteText(Value);
  std::vector<std::string> texts = SplitSections(Pattern);
  // Sections past the third are ignored.
  if (texts.size() > 3) texts.resize(3);
  // An empty pattern falls back to FloatToStr.
  if (texts[0].empty() && texts.size() == 1) return FloatToStr(Value, Settings);

  // Values too large for fixed digits fall back to the general format.
  if (FloatToDecimal(Value, 15, 0).Exponent > 18) return FloatToStr(Value, Settings);

  // The negative section is used only when it exists and is non-empty. The value is then negated,
  // so no '-' is added and the section writes its own sign; otherwise a negative value goes
  // through the first section and gets '-' in front.
  const bool useNegative = Value < 0 && texts.size() >= 2 && !texts[1].empty();
  TPatternSection section = AnalyseSection(useNegative ? texts[1] : texts[0]);
  TPatternDigits digits = RoundForSection(useNegative ? -Value : Value, section);
  // Used when the value rounds to zero in the chosen section: "0.0;(0.0);Zero" with 0.01 gives
  // "Zero".
  if (digits.Zero && texts.size() >= 3 && !texts[2].empty()) {
    section = AnalyseSection(texts[2]);
    digits = RoundForSection(0.0, section);
  } else if (digits.Zero && useNegative) {
    // Rounded to zero: the positive section shows it, without a sign.
    section = AnalyseSection(texts[0]);
    digits = RoundForSection(0.0, section);
  }
  // The sign comes from the value after rounding, so a value that rounds to zero never gets a '-'.
  std::string sign = digits.Negative ? "-" : "";
  return sign + RenderSection(section, digits, Settings);
}

}  // namespace pagepress
