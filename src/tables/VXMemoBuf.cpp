/*
 * Holds memo text as plain bytes together with format codes kept in a list sorted by the byte
 * position they stand before, and lays the text out in lines for the print engine. Every way of
 * loading (SetText, SetData, LoadFromStream, and rich text through the importer) leads to
 * AssignEngineText, which takes codes out of the text when ParseCodes is on. A read position with
 * paragraph and line-start flags then moves through the text: NextWord yields blanks plus a word
 * or a line break, BuildLine gathers words until the measured pixel width reaches the limit, and
 * InsertCodes puts the codes back into each line. GetLine, LineCount and PrintLines run BuildLine
 * while the engine's font is selected, and PrintLines also moves the engine's lines and justifies
 * the text.
 */
#include "tables/VXMemoBuf.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/VXBase.h"
#include "engine/VXImportRTF.h"
#include "platform/AnsiCodePage.h"
#include "platform/Stream.h"

namespace pagepress {

namespace {

// InsertCodes stores at most this many bytes of a line's rightmost code in FLastCode.
constexpr size_t MaxLastCode = 60;
// PrintLines puts at most this many tabs before a line, and stops earlier at the first tab the
// engine lacks.
constexpr int MaxTabPrefix = 60;
// Implicit tab stops lie every half unit.
constexpr double DefaultTabWidth = 0.5;

bool IsBlank(char C) {
  return C == ' ' || C == '\t';
}

bool IsLeadingBlank(char C) {
  return C == ' ' || C == '\t' || C == '\n' || C == '\r';
}

bool EndsWord(char C) {
  return C == ' ' || C == '\t' || C == '\n' || C == '\r';
}

// Counts blanks and line-break bytes alike; InsertCodes uses the count to move code positions past
// a piece's leading blanks.
int LeadingBlanks(const std::string& Text) {
  int count = 0;
  while (count < static_cast<int>(Text.size()) && IsLeadingBlank(Text[count])) ++count;
  return count;
}

// Keeps the engine's current device font selected for a scope.
class TSelectedFont {
public:
  // Selected on construction and deselected in the destructor, so every exit from the scope, a
  // throw included, gives the font back.
  explicit TSelectedFont(TBaseReport* Report) : FReport(Report) { Report->SelectCurrentFont(); }
  ~TSelectedFont() {
    try {
      FReport->DeselectCurrentFont();
    } catch (...) {
      // Deselecting fails only when the canvas went away; nothing is left to restore.
    }
  }
  TSelectedFont(const TSelectedFont&) = delete;
  TSelectedFont& operator=(const TSelectedFont&) = delete;

private:
  TBaseReport* FReport;
};

}  // namespace

// ===== Text =====

std::string TMemoBuf::Text() const {
  return FText.substr(0, MaxRun);
}

void TMemoBuf::SetText(const std::string& Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  // SetData takes an int length, so longer text is cut to INT_MAX bytes.
  SetData(Value.data(), static_cast<int>(std::min<size_t>(Value.size(), INT_MAX)));
}

void TMemoBuf::SetData(const char* Data, int Length) {
  // RichTextNext holds for one load only and is cleared before the conversion, so even empty data
  // goes to the importer as empty rich text.
  if (RichTextNext) {
    RichTextNext = false;
    LoadRichText(Data, Length);
    return;
  }
  if (Data == nullptr || Length <= 0) {
    Clear();
    return;
  }
  AssignEngineText(ReportText(std::string(Data, static_cast<size_t>(Length))));
}

void TMemoBuf::SetEngineText(const std::string& Value) {
  AssignEngineText(Value);
}

void TMemoBuf::LoadFromStream(TStream* Stream, int64_t Length) {
  Length = std::max<int64_t>(Length, 0);
  // A memory stream is read from its start, whatever its Position is, and its Position does not
  // move.
  if (auto* memory = dynamic_cast<TMemoryStream*>(Stream)) {
    // Never past the end of the stream's memory, whatever Length says.
    const int64_t count = std::min({Length, memory->Size(), static_cast<int64_t>(INT_MAX)});
    SetData(reinterpret_cast<const char*>(memory->Memory()), static_cast<int>(count));
    return;
  }
  // Other streams are read from the current position: with Size 100 and Position 30, a Length of 0
  // or of 200 both read 70 bytes.
  const int64_t available = std::max<int64_t>(Stream->Size() - Stream->Position(), 0);
  const int64_t count =
      std::min({Length == 0 ? available : Length, available, static_cast<int64_t>(INT_MAX)});
  std::string bytes(static_cast<size_t>(count), '\0');
  if (count > 0) Stream->ReadBuffer(bytes.data(), count);
  SetData(bytes.data(), static_cast<int>(count));
}

void TMemoBuf::LoadRichText(const char* Data, int Length) {
  const std::string richText = Data == nullptr || Length <= 0
                                   ? std::string()
                                   : ReportText(std::string(Data, static_cast<size_t>(Length)));
  TMemoryStream converted;
  ImportRTF(richText, static_cast<int>(richText.size()), &converted);
  // The importer's output is engine text already.
  AssignEngineText(
      std::string(reinterpret_cast<const char*>(converted.Memory()), static_cast<size_t>(converted.Size())));
}

void TMemoBuf::AssignEngineText(const std::string& Text) {
  Clear();
  // With ParseCodes off, or when the visible length equals the byte count, the text is stored
  // whole and any codes stay in it as bytes.
  const int visible = ParseCodes ? VisibleLength(Text) : static_cast<int>(Text.size());
  if (visible == static_cast<int>(Text.size())) {
    FText = Text;
    return;
  }
  FText.reserve(static_cast<size_t>(visible));
  size_t i = 0;
  while (i < Text.size()) {
    if (Text[i] != FormatCodeStart) {
      FText += Text[i++];
      continue;
    }
    // A run of consecutive codes becomes one code before the next plain byte.
    const size_t start = i;
    // Consecutive codes become one entry at the position of the next plain byte; a code with no
    // end marker takes the rest of the text.
    while (i < Text.size() && Text[i] == FormatCodeStart) {
      const size_t end = Text.find(FormatCodeEnd, i);
      i = end == std::string::npos ? Text.size() : end + 1;
    }
    AddCode(Text.substr(start, i - start), static_cast<int>(FText.size()));
  }
}

void TMemoBuf::Clear() {
  FText.clear();
  FText.shrink_to_fit();
  FCodes.clear();
  FStateCodes = 0;
  FStatePosition = -1;
  // Loading new text also puts reading back at a new paragraph at position 0.
  Reset();
  FLastCode.clear();
}

void TMemoBuf::Reset() {
  FPosition = 0;
  NewParagraph = true;
  AtLineStart = true;
}

void TMemoBuf::SetPosition(int Value) {
  // Out-of-range values are clamped to 0 and TextLength(); SetReadState does no such check.
  FPosition = std::clamp(Value, 0, TextLength());
}

TMemoBuf::TReadState TMemoBuf::ReadState() const {
  return TReadState{FPosition, NewParagraph, AtLineStart};
}

void TMemoBuf::SetReadState(const TReadState& State) {
  FPosition = State.Position;
  NewParagraph = State.NewParagraph;
  AtLineStart = State.AtLineStart;
}

void TMemoBuf::SaveState() {
  FSaved = ReadState();
}

void TMemoBuf::RestoreState() {
  SetReadState(FSaved);
}

// ===== Codes =====

void TMemoBuf::AddCode(const std::string& Code, int Pos) {
  // ReplaceCodes holds for one call only and is used up even when Code is empty.
  const bool replace = ReplaceCodes;
  ReplaceCodes = false;
  if (Code.empty()) return;
  // Makes the next StateAt rebuild the state from the defaults, so the new code is included.
  FStatePosition = -1;  // the remembered paragraph state may be stale now
  auto at = std::lower_bound(FCodes.begin(), FCodes.end(), Pos,
                             [](const TMemoCode& Entry, int Value) { return Entry.Position < Value; });
  // One entry per position: a code at a taken position replaces the old code or merges with it.
  // Writing S, E and P for the start, end and separator markers, S A E merged with S B E gives S A
  // P B E.
  if (at != FCodes.end() && at->Position == Pos) {
    if (replace) {
      at->Code = Code;
    } else {
      // One code: the old items, then the new ones.
      std::string merged = at->Code;
      if (!merged.empty() && merged.back() == FormatCodeEnd) merged.pop_back();
      merged += Code.front() == FormatCodeStart ? FormatCodeSeparator + Code.substr(1) : Code;
      at->Code = merged;
    }
    return;
  }
  FCodes.insert(at, TMemoCode{Code, Pos});
}

TFormatState TMemoBuf::StateAt(int Pos) {
  // The state is cached: moving forward applies only the codes between the last position and Pos,
  // while moving backward starts again from the default state.
  if (FStatePosition < 0 || Pos < FStatePosition) {
    FState = DefaultFormatState();
    FStateCodes = 0;
  }
  while (FStateCodes < FCodes.size() && FCodes[FStateCodes].Position <= Pos) {
    ApplyStateCodes(FState, FCodes[FStateCodes].Code);
    ++FStateCodes;
  }
  FStatePosition = Pos;
  return FState;
}

// F is the text position of Text's first non-blank byte. Inserting from right to left keeps the
// earlier indexes valid. Example: Text "  ab" with F 10 has 2 blanks and last 11; a code at 11
// goes in at index 3, between "a" and "b", and a code at 10 goes at index 0, ending the walk, so
// codes before it are left out.
std::string TMemoBuf::InsertCodes(const std::string& Text, int F) {
  if (FCodes.empty()) return Text;
  const int blanks = LeadingBlanks(Text);
  const int last = F + static_cast<int>(Text.size()) - blanks - 1;
  // The codes positioned at or before the text's last byte, from the right.
  auto it = std::upper_bound(FCodes.begin(), FCodes.end(), last,
                             [](int Value, const TMemoCode& Entry) { return Value < Entry.Position; });
  std::string result = Text;
  bool rightmost = true;
  while (it != FCodes.begin()) {
    --it;
    const bool atStart = it->Position <= F;
    const size_t index = atStart ? 0 : static_cast<size_t>(it->Position - F + blanks);
    result.insert(std::min(index, result.size()), it->Code);
    if (rightmost) {
      FLastCode = it->Code.substr(0, MaxLastCode);
      rightmost = false;
    }
    if (atStart) break;
  }
  return result;
}

// ===== Words and lines =====

std::string TMemoBuf::NextWord() {
  // Returns the blank run (cut to MaxRun) followed by either the next word or "\r" for a line
  // break, and an empty string at the end of the text.
  const int length = TextLength();
  if (FPosition >= length) return std::string();
  const int blankStart = FPosition;
  while (FPosition < length && IsBlank(FText[FPosition]) && FPosition - blankStart < MaxRun) ++FPosition;
  FFirstNonBlank = FPosition;
  std::string word = FText.substr(blankStart, FPosition - blankStart);
  if (AtLineStart) {
    // A wrapped line drops the blanks it starts with; a paragraph keeps its indentation.
    if (!NewParagraph && !KeepLeadingBlanks) word.clear();
    NewParagraph = false;
    AtLineStart = false;
  }
  if (FPosition < length && (FText[FPosition] == '\r' || FText[FPosition] == '\n')) {
    // "\r\n" counts as one break, and a lone "\r" or "\n" counts as one too.
    if (FText[FPosition] == '\r' && FPosition + 1 < length && FText[FPosition + 1] == '\n') ++FPosition;
    ++FPosition;
    NewParagraph = true;
    return "\r";
  }
  const int wordStart = FPosition;
  while (FPosition < length && !EndsWord(FText[FPosition]) && FPosition - wordStart < MaxRun) ++FPosition;
  word.append(FText, wordStart, FPosition - wordStart);
  return word;
}

int TMemoBuf::EnginePixels(const std::string& Text) {
  // The engine measures in units; its pixels come back exactly (they are whole numbers).
  const double inches = BaseReport->XUnitsToInch(BaseReport->EngineTextWidth(Text));
  // Text width in engine units is turned into inches and then into device pixels at ScaleX
  // percent: 2 inches at 300 dpi and ScaleX 100 gives 600.
  return static_cast<int>(std::lround(inches * BaseReport->DeviceXDPI() * 100.0 / BaseReport->ScaleX()));
}

int TMemoBuf::LinePixels(const std::string& Text) {
  const bool coded = !BaseReport->IgnoreFormatCodes() && HasFormatCodes(Text);
  // Text whose codes the engine reads, or text without a tab, is measured whole.
  if (coded || Text.find('\t') == std::string::npos) return EnginePixels(Text);
  // Plain text: each tab moves to the next implicit tab stop, as the engine prints it.
  const int tabPixels = std::max(
      1,
      static_cast<int>(std::nearbyint(BaseReport->XUnitsToInch(DefaultTabWidth) * BaseReport->DeviceXDPI())));
  int width = 0;
  size_t start = 0;
  for (;;) {
    const size_t tab = Text.find('\t', start);
    const size_t end = tab == std::string::npos ? Text.size() : tab;
    if (end > start) width += EnginePixels(Text.substr(start, end - start));
    if (tab == std::string::npos) break;
    // Rounds up to the next tab stop: with 150-pixel stops, 130 becomes 150, 150 stays 150, and a
    // leading tab (width 0) becomes 150.
    width = ((width - 1) / tabPixels + 1) * tabPixels;
    start = tab + 1;
  }
  // Empty text still counts one pixel wide.
  return width == 0 ? 1 : width;
}

std::string TMemoBuf::CodedPiece(int Start, int End, const std::string& Prefix) {
  const std::string piece = FText.substr(Start, End - Start);
  // The piece's codes are placed relative to its first non-blank byte.
  return Prefix + InsertCodes(piece, Start + LeadingBlanks(piece));
}

// Splits a word too wide for any line, byte by byte, until the measured width reaches Limit.
std::string TMemoBuf::BreakWord(int WordEnd, bool ParagraphStart, const std::string& Prefix, int Limit) {
  const int length = TextLength();
  // The blanks a wrapped line starts with are dropped here too.
  if (!ParagraphStart && !KeepLeadingBlanks) {
    while (FPosition < WordEnd && IsBlank(FText[FPosition])) ++FPosition;
  }
  const int start = FPosition;
  std::string line;
  while (FPosition < WordEnd) {
    // The next byte; a code kept in the text (ParseCodes off) comes whole with the byte after it.
    int next = FPosition;
    // A code left in the text is never split from the byte that follows it.
    while (next < length && FText[next] == FormatCodeStart) {
      const size_t end = FText.find(FormatCodeEnd, next);
      next = end == std::string::npos ? length : static_cast<int>(end) + 1;
    }
    next = std::min(next + 1, length);
    const std::string candidate = CodedPiece(start, next, Prefix);
    const int pixels = LinePixels(candidate);
    // A line narrower than one character still takes one, so that the text is used up.
    if (pixels > Limit && VisibleLength(line) > 0) break;
    line = candidate;
    FPosition = next;
    // A line that fills the limit exactly keeps its last byte and ends there.
    if (pixels >= Limit) break;
  }
  if (line.empty()) line = Prefix;
  return line;
}

std::string TMemoBuf::BuildLine(int Width, bool& EndOfParagraph) {
  EndOfParagraph = false;
  AtLineStart = true;
  std::string line;
  std::string prefix;
  std::string collected;
  int limit = Width;
  const bool paragraphStart = NewParagraph;
  int first = 0;
  bool firstWord = true;
  for (;;) {
    const int remembered = FPosition;
    const std::string word = NextWord();
    const int wordEnd = FPosition;
    if (firstWord) {
      firstWord = false;
      first = FFirstNonBlank;
      if (HasCodes()) {
        const TFormatState state = StateAt(remembered);
        prefix = FullStateCode(state);
        // The first indent counts only on a paragraph's first line; indents are in inches, since
        // they are multiplied by the dpi.
        FLineLeftIndent = state.LeftIndent + (paragraphStart ? state.FirstIndent : 0);
        FLineRightIndent = state.RightIndent;
        const int dpi = BaseReport->DeviceXDPI();
        const int indents = static_cast<int>(std::nearbyint((FLineLeftIndent + FLineRightIndent) * dpi));
        // Indents never squeeze a line below one inch, nor widen a narrower one.
        limit = std::max(Width - indents, std::min(Width, dpi));
      }
    }
    // The end of the text or a line break ends the paragraph; an empty line still carries the
    // state prefix.
    if (word.empty() || word == "\r") {
      EndOfParagraph = true;
      if (line.empty()) line = prefix;
      break;
    }
    collected += word;
    const std::string candidate = prefix + InsertCodes(collected, first);
    const int pixels = LinePixels(candidate);
    // A word that overflows is given back and starts the next line; a line that reaches the limit,
    // whether or not it overflows, ends here.
    if (pixels > limit) {
      FPosition = remembered;  // the word waits for the next line
    } else {
      line = candidate;
    }
    if (pixels < limit) continue;
    // The first word alone was too wide, so it is split with BreakWord.
    if (VisibleLength(line) == 0) {
      FPosition = remembered;
      line = BreakWord(wordEnd, paragraphStart, prefix, limit);
    }
    break;
  }
  return line;
}

void TMemoBuf::CheckEngine() const {
  if (BaseReport == nullptr) RaiseError(Trans("TMemoBuf.BaseReport not assigned."));
}

int TMemoBuf::LineWidthPixels() const {
  // The +1 counts both end pixels.
  return BaseReport->XUnitsToDevice(PrintEnd) - BaseReport->XUnitsToDevice(PrintStart) + 1;
}

std::string TMemoBuf::GetLine(bool& EndOfParagraph) {
  CheckEngine();
  const int width = LineWidthPixels();
  TSelectedFont selected(BaseReport);
  return BuildLine(width, EndOfParagraph);
}

int TMemoBuf::LineCount() {
  CheckEngine();
  const int width = LineWidthPixels();
  // The caller's saved state stays untouched: the read state is kept here.
  const TReadState start = ReadState();
  int count = 0;
  try {
    TSelectedFont selected(BaseReport);
    bool endOfParagraph = false;
    while (FPosition < TextLength()) {
      BuildLine(width, endOfParagraph);
      ++count;
    }
  } catch (...) {
    SetReadState(start);
    throw;
  }
  SetReadState(start);
  return count;
}

// Walks the line's segments, applying their font codes; an empty segment counts only when it is
// the first one. Returns engine units, or the current FontHeight when the line has no segment.
double TMemoBuf::TallestFont(const std::string& Line) const {
  TFontRecord font = BaseReport->FontRecord();
  const double heightScale = BaseReport->ScaleY() / 100.0;
  double tallest = 0;
  bool any = false;
  size_t pos = 0;
  std::string codes;
  std::string plain;
  while (SplitFormatSegment(Line, pos, codes, plain)) {
    if (!codes.empty()) ApplyFontCodes(font, codes, heightScale);
    if (plain.empty() && any) continue;
    tallest = std::max(tallest, BaseReport->YInchToUnits(font.Height));
    any = true;
  }
  return any ? tallest : BaseReport->FontHeight();
}

double TMemoBuf::PrintLines(int Lines, bool PrintTabs) {
  // A negative count prints nothing and leaves the position as it was.
  if (Lines < 0) return 0;
  CheckEngine();
  TBaseReport& report = *BaseReport;
  std::string tabPrefix;
  if (PrintTabs) {
    for (int i = 1; i <= MaxTabPrefix && report.GetTab(i) != nullptr; ++i) tabPrefix += '\t';
  }
  if (!(PrintEnd > PrintStart))
    RaiseError(Trans("TMemoBuf.PrintEnd must be greater than TMemoBuf.PrintStart"));
  const int width = LineWidthPixels();
  // HeightLimit is used up as lines print. Example: from 0.5, lines with a tallest font of 0.2
  // leave 0.26, then 0.02, and the third line would take it to -0.22, so that line is given back
  // and printing stops. The limit applies only to coded text in lhmFont mode.
  const bool limited = HeightLimit > 0;
  double height = 0;
  auto advance = [&] {
    // Before each line after the first, a new paragraph or EveryLineNewLine calls NewLine and any
    // other line calls NextLineOrColumn; the first line prints on the engine's current line.
    if (NewParagraph || EveryLineNewLine) {
      report.NewLine();
    } else {
      report.NextLineOrColumn();
    }
  };
  // A count of 0 prints until the text ends; a positive count prints that many lines, empty ones
  // once the text is used up.
  for (int i = 0; (Lines > 0 && i < Lines) || (Lines == 0 && FPosition < TextLength()); ++i) {
    const TReadState before = ReadState();
    bool endOfParagraph = false;
    std::string line;
    {
      TSelectedFont selected(BaseReport);
      line = BuildLine(width, endOfParagraph);
    }
    if (HasCodes() && report.LineHeightMethod() == lhmFont) {
      const double tallest = TallestFont(line);
      if (limited) {
        HeightLimit -= tallest * 1.2;
        if (HeightLimit < -0.001) {
          SetReadState(before);  // the line stays for later
          break;
        }
      }
      if (i > 0) advance();
      report.SetFontHeight(tallest);
      report.AdjustLine();
      // The line takes the height the font gives it (1.2 times the font's).
      height += report.LineHeight();
    } else {
      if (i > 0) advance();
      height += report.LineHeight();
    }
    if (!tabPrefix.empty()) report.PrintEngineText(tabPrefix);
    if (HasCodes()) {
      // Codes in the line can change Justify, and the change stays for later lines and later
      // calls.
      Justify = CodeJustify(line, Justify);
      // Runs in several fonts cannot share their gaps.
      if (Justify == pjBlock) Justify = pjLeft;
    }
    // The last line of a block paragraph is left-aligned.
    const TPrintJustify justify = endOfParagraph && Justify == pjBlock ? pjLeft : Justify;
    // x and w are in inches: the column's left edge less the section's left edge, plus PrintStart
    // and the line's left indent.
    const double x = report.ColumnLeftInch() - report.XUnitsToInch(report.SectionLeft()) +
                     report.XUnitsToInch(PrintStart) + FLineLeftIndent;
    const double w = report.XUnitsToInch(PrintEnd - PrintStart) - (FLineLeftIndent + FLineRightIndent);
    report.JustifyEngineText(line, justify, x, 0, w);
  }
  // Unless StayOnLastLine is set, the engine leaves the last line the same way advance does, and
  // also with NewLine when the text is used up.
  if (!StayOnLastLine) {
    if (NewParagraph || EveryLineNewLine || FPosition >= TextLength()) {
      report.NewLine();
    } else {
      report.NextLineOrColumn();
    }
  }
  return height;
}

}  // namespace pagepress
