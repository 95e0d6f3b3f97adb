/*
 * Reads and writes the formatting codes carried inside report strings. ReadCodeItem is the one
 * scanner; ForEachItem drives it over a string, and ApplyFontCodes and ApplyStateCodes map each
 * letter onto a font record or a format state. StateDifferenceCode and FullStateCode go the other
 * way, building codes from states. The rest measure, split or trim texts that mix codes and plain
 * runs. Numbers are read and written with one shared settings object, so a code written on one
 * machine reads back the same on another.
 */
#include "engine/VXFormatCodes.h"

#include <cmath>

#include "platform/Conversions.h"
#include "platform/FloatFormat.h"

namespace pagepress {

namespace {

// Longer N values are cut to these lengths, not rejected.
constexpr size_t MaxFontNameLength = 60;
constexpr size_t MaxStateNameLength = 40;
// The largest font size a code may set (points); larger values are ignored.
constexpr double MaxCodeSize = 16384;

// Codes are written with a point, whatever the machine's locale says.
const TFormatSettings& CodeSettings() {
  // Built once on first use; C++ makes that initialisation thread-safe.
  static const TFormatSettings settings;
  return settings;
}

// Any other value, including "0", an empty one or "yes", switches the flag off, so "B" with no
// value clears bold.
bool IsFlagOn(const std::string& Value) {
  return Value == "1";
}

bool ReadNumber(const std::string& Value, double& Number) {
  if (!TryStrToFloat(Value, Number, CodeSettings())) return false;
  // Infinity and NaN are refused even when the parse accepts them, so no non-finite indent or size
  // reaches a state.
  return std::isfinite(Number);
}

bool ReadSize(const std::string& Value, double& Size) {
  double number = 0;
  // "0", "-3" and "20000" all fail; on failure Size keeps its old value.
  if (!ReadNumber(Value, number) || number <= 0 || number > MaxCodeSize) return false;
  Size = number;
  return true;
}

// The pitch an H value names, or -1 when it names none.
int PitchOf(const std::string& Value) {
  // Only the first character counts, so "Fixed" names pitch 2; an unknown or empty value leaves
  // the pitch unchanged.
  if (Value.empty()) return -1;
  switch (Value[0]) {
    case 'D':
      return 0;
    case 'V':
      return 1;
    case 'F':
      return 2;
    default:
      return -1;
  }
}

// The justification a J value names, or -1 when it names none.
int JustifyOf(const std::string& Value) {
  if (Value.empty()) return -1;
  switch (Value[0]) {
    case 'C':
      return pjCenter;
    case 'L':
      return pjLeft;
    case 'R':
      return pjRight;
    case 'B':
      return pjBlock;
    default:
      return -1;
  }
}

// The inverse of JustifyOf; the final return covers a value outside the four enumerators and
// matches the pjLeft default.
char JustifyLetter(TPrintJustify Justify) {
  switch (Justify) {
    case pjCenter:
      return 'C';
    case pjLeft:
      return 'L';
    case pjRight:
      return 'R';
    case pjBlock:
      return 'B';
  }
  return 'L';
}

// Keeps Name, Size, Height, Ascent, Descent and Handle; the R item sets name and size itself
// before calling this.
void PlainFont(TFontRecord& Font) {
  Font.Bold = Font.Italic = Font.Underline = Font.Strikeout = false;
  Font.Subscript = Font.Superscript = false;
  Font.Color = clBlack;
  Font.Pitch = 0;
  Font.Charset = 1;
  Font.Rotation = 0;
  Font.Width = 0;
  Font.Align = 0;
}

// Unlike PlainFont, leaves name, size, justification and indents as they were.
void PlainState(TFormatState& State) {
  State.Bold = State.Italic = State.Underline = State.Strikeout = false;
  State.Subscript = State.Superscript = false;
  State.Pitch = 0;
  State.Color = clBlack;
}

// Calls Item (Letter, Value) for every item of Code.
template <typename TItem>
void ForEachItem(const std::string& Code, TItem Item) {
  // Pos carries over between calls; each item moves it forward, and on a whole text ForEachItem
  // visits the items of every code in it, skipping the plain runs between codes.
  size_t pos = 0;
  char letter = ' ';
  std::string value;
  for (;;) {
    ReadCodeItem(Code, pos, letter, value);
    if (letter == ' ') return;
    Item(letter, value);
  }
}

}  // namespace

bool operator==(const TFormatState& A, const TFormatState& B) {
  return A.Name == B.Name && A.Size == B.Size && A.Bold == B.Bold && A.Italic == B.Italic &&
         A.Underline == B.Underline && A.Strikeout == B.Strikeout && A.Subscript == B.Subscript &&
         A.Superscript == B.Superscript && A.Pitch == B.Pitch && A.Color == B.Color &&
         A.Justify == B.Justify && A.FirstIndent == B.FirstIndent && A.LeftIndent == B.LeftIndent &&
         A.RightIndent == B.RightIndent;
}

bool HasFormatCodes(const std::string& Text) {
  return Text.find(FormatCodeStart) != std::string::npos;
}

// Trace for "\x01B1\x02I0\x04": the first call reads B "1" and stops on the 2 at position 3; the
// second reads I "0" and stops on the 4 at 6; the third passes over the 4, reaches the end and
// returns a space.
void ReadCodeItem(const std::string& Text, size_t& Pos, char& Letter, std::string& Value) {
  Letter = ' ';
  Value.clear();
  const size_t n = Text.size();
  while (Pos < n) {
    while (Pos < n && Text[Pos] != FormatCodeStart && Text[Pos] != FormatCodeSeparator) ++Pos;
    if (Pos >= n) return;
    ++Pos;
    while (Pos < n && Text[Pos] == FormatCodeIgnored) ++Pos;
    if (Pos >= n) return;
    const char c = Text[Pos];
    // An empty item: look on from the character that ended it.
    if (c == FormatCodeStart || c == FormatCodeSeparator || c == FormatCodeEnd) continue;
    Letter = c;
    ++Pos;
    // A code that lacks its end stops at the start of the next one.
    while (Pos < n && Text[Pos] != FormatCodeSeparator && Text[Pos] != FormatCodeEnd &&
           Text[Pos] != FormatCodeStart) {
      if (Text[Pos] != FormatCodeIgnored) Value += Text[Pos];
      ++Pos;
    }
    return;
  }
}

// HeightScale enters only the height: Z14 with scale 2 gives Size 14 and Height 14 ÷ 72 × 2 ≈
// 0.389 inches. Ascent and Descent are not touched.
void ApplyFontCodes(TFontRecord& Font, const std::string& Code, double HeightScale) {
  auto setSize = [&](double Size) {
    Font.Size = Size;
    Font.Height = Size / 72.0 * HeightScale;
  };
  ForEachItem(Code, [&](char Letter, const std::string& Value) {
    double number = 0;
    int integer = 0;
    switch (Letter) {
      case 'R':
        Font.Name = "Arial";
        // R sets 12 points, not the record's own 10-point default.
        setSize(12);
        PlainFont(Font);
        break;
      case 'r':
        PlainFont(Font);
        break;
      case 'N':
        Font.Name = Value.substr(0, MaxFontNameLength);
        break;
      case 'Z':
        if (ReadSize(Value, number)) setSize(number);
        break;
      case 'C':
        // Colour changes only when the value parses as an integer.
        if (TryStrToInt(Value, integer)) Font.Color = integer;
        break;
      case 'H':
        if (PitchOf(Value) >= 0) Font.Pitch = static_cast<uint8_t>(PitchOf(Value));
        break;
      case 'B':
        Font.Bold = IsFlagOn(Value);
        break;
      case 'I':
        Font.Italic = IsFlagOn(Value);
        break;
      case 'U':
        Font.Underline = IsFlagOn(Value);
        break;
      case 'K':
        Font.Strikeout = IsFlagOn(Value);
        break;
      // A font is never both: switching one on switches the other off.
      case 'S':
        Font.Subscript = IsFlagOn(Value);
        if (Font.Subscript) Font.Superscript = false;
        break;
      case 'P':
        Font.Superscript = IsFlagOn(Value);
        if (Font.Superscript) Font.Subscript = false;
        break;
      default:
        break;  // J, F, L, G and unknown letters
    }
  });
}

// For "\x01B1\x04\x01I1\x04ab\x01…" one call gathers both codes into Codes, sets Plain to "ab" and
// leaves Pos on the third code. A code without its 4 takes the rest of the text and leaves Plain
// empty, still returning true.
bool SplitFormatSegment(const std::string& Text, size_t& Pos, std::string& Codes, std::string& Plain) {
  Codes.clear();
  Plain.clear();
  if (Pos >= Text.size()) return false;
  while (Pos < Text.size() && Text[Pos] == FormatCodeStart) {
    const size_t end = Text.find(FormatCodeEnd, Pos);
    // Concatenated codes still read as one, since ReadCodeItem skips over each 4.
    const size_t next = end == std::string::npos ? Text.size() : end + 1;
    Codes.append(Text, Pos, next - Pos);
    Pos = next;
  }
  const size_t start = Pos;
  while (Pos < Text.size() && Text[Pos] != FormatCodeStart) ++Pos;
  Plain.assign(Text, start, Pos - start);
  return true;
}

void ApplyStateCodes(TFormatState& State, const std::string& Code) {
  ForEachItem(Code, [&](char Letter, const std::string& Value) {
    double number = 0;
    int integer = 0;
    switch (Letter) {
      case 'R':
        // Unlike the font R, this also resets justification and indents.
        State = DefaultFormatState();
        break;
      case 'r':
        PlainState(State);
        break;
      case 'N':
        State.Name = Value.substr(0, MaxStateNameLength);
        break;
      case 'Z':
        if (ReadSize(Value, number)) State.Size = number;
        break;
      case 'B':
        State.Bold = IsFlagOn(Value);
        break;
      case 'I':
        State.Italic = IsFlagOn(Value);
        break;
      case 'U':
        State.Underline = IsFlagOn(Value);
        break;
      case 'K':
        State.Strikeout = IsFlagOn(Value);
        break;
      case 'S':
        // Here S and P do not clear each other, so a state may hold both.
        State.Subscript = IsFlagOn(Value);
        break;
      case 'P':
        State.Superscript = IsFlagOn(Value);
        break;
      case 'C':
        if (TryStrToInt(Value, integer)) State.Color = integer;
        break;
      case 'H':
        if (PitchOf(Value) >= 0) State.Pitch = static_cast<uint8_t>(PitchOf(Value));
        break;
      case 'J':
        if (JustifyOf(Value) >= 0) State.Justify = static_cast<TPrintJustify>(JustifyOf(Value));
        break;
      case 'F':
        if (ReadNumber(Value, number)) State.FirstIndent = number;
        break;
      case 'L':
        if (ReadNumber(Value, number)) State.LeftIndent = number;
        break;
      case 'G':
        if (ReadNumber(Value, number)) State.RightIndent = number;
        break;
      default:
        break;
    }
  });
}

TFormatState DefaultFormatState() {
  return TFormatState{};
}

// For New = default with Bold on and Size 14, an empty Code becomes "\x01Z14\x02B1". Pitch has no
// item, so states differing only in pitch give no item at all.
void StateDifferenceCode(std::string& Code, const TFormatState& Old, const TFormatState& New) {
  auto add = [&Code](char Letter, const std::string& Value) {
    Code += Code.empty() ? FormatCodeStart : FormatCodeSeparator;
    Code += Letter;
    Code += Value;
  };
  auto flag = [&add](char Letter, bool OldValue, bool NewValue) {
    // Flags are written as "1" or "0", the values IsFlagOn reads back.
    if (OldValue != NewValue) add(Letter, NewValue ? "1" : "0");
  };
  if (New.FirstIndent != Old.FirstIndent) add('F', CodeNumber(New.FirstIndent));
  if (New.LeftIndent != Old.LeftIndent) add('L', CodeNumber(New.LeftIndent));
  if (New.RightIndent != Old.RightIndent) add('G', CodeNumber(New.RightIndent));
  if (New.Name != Old.Name) add('N', New.Name);
  if (New.Size != Old.Size) add('Z', CodeNumber(New.Size));
  flag('B', Old.Bold, New.Bold);
  flag('I', Old.Italic, New.Italic);
  flag('U', Old.Underline, New.Underline);
  flag('K', Old.Strikeout, New.Strikeout);
  flag('S', Old.Subscript, New.Subscript);
  flag('P', Old.Superscript, New.Superscript);
  if (New.Color != Old.Color) add('C', IntToStr(New.Color));
  if (New.Justify != Old.Justify) add('J', std::string(1, JustifyLetter(New.Justify)));
}

std::string FullStateCode(const TFormatState& State) {
  // The leading R makes a reader reset first, so the result does not depend on the state before
  // it; the default state gives "\x01R\x04".
  std::string code{FormatCodeStart, 'R'};
  StateDifferenceCode(code, DefaultFormatState(), State);
  code += FormatCodeEnd;
  return code;
}

TPrintJustify CodeJustify(const std::string& Code, TPrintJustify Default) {
  TPrintJustify result = Default;
  bool decided = false;
  // For "\x01JR\x02JC" the result is pjRight; an unknown value such as "JX" decides nothing, and
  // with "\x01R\x02Z9" alone a Default of pjCenter becomes pjLeft.
  ForEachItem(Code, [&](char Letter, const std::string& Value) {
    if (decided) return;
    if (Letter == 'R') result = pjLeft;
    if (Letter == 'J' && JustifyOf(Value) >= 0) {
      result = static_cast<TPrintJustify>(JustifyOf(Value));
      decided = true;
    }
  });
  return result;
}

// "ab\x01B1\x04c" counts 3; a 1 with no 4 hides the rest of the text, and a 4 outside a code
// counts as visible.
int VisibleLength(const std::string& Text) {
  int count = 0;
  bool inCode = false;
  for (const char c : Text) {
    if (c == FormatCodeStart) {
      inCode = true;
    } else if (inCode) {
      if (c == FormatCodeEnd) inCode = false;
    } else {
      ++count;
    }
  }
  return count;
}

// "x\x01B1\x04\x01I0\x04" becomes "x", one code per pass.
std::string RemoveTrailingCodes(const std::string& Text) {
  std::string text = Text;
  while (!text.empty() && text.back() == FormatCodeEnd) {
    const size_t start = text.rfind(FormatCodeStart);
    // Only a code that the final 4 closes: a stray 4 after plain text is text.
    if (start == std::string::npos || text.find(FormatCodeEnd, start) != text.size() - 1) break;
    text.erase(start);
  }
  return text;
}

// Written with CodeSettings, so ReadNumber parses the text back whatever the locale.
std::string CodeNumber(double Value) {
  return FloatToStr(Value, CodeSettings());
}

}  // namespace pagepress
