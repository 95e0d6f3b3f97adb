#pragma once
// TMemoBuf: a block of text of any length, handed to an engine line by line. Each line is as
// long as fits between PrintStart and PrintEnd, measured with the engine's own font and
// device. Paragraph breaks (CR LF, CR or LF) are kept. Formatted-text codes in the text are
// taken out into a code list when the text is set; every line built afterwards starts with
// the full code of the format in force at its start (font, size, styles, justification,
// indents), so each line can be printed by itself.
//
// Report text given to the setters may be UTF-8 (it is converted once, with ReportText);
// everything the buffer keeps and hands out is engine text (Windows-1252).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/VXBaseMemoBuf.h"
#include "engine/VXFormatCodes.h"

namespace pagepress {

class TStream;

class TMemoBuf : public TBaseMemoBuf {
public:
  // Words and runs of blanks longer than this are cut; Text returns at most this many bytes.
  static constexpr int MaxRun = 65520;

  TMemoBuf() = default;
  std::string ClassName() const override { return "TMemoBuf"; }

  // ===== Text =====
  // The buffer (codes taken out), at most its first MaxRun bytes.
  std::string Text() const;
  // Report text; an empty text clears the buffer.
  void SetText(const std::string& Value);
  // Replaces the whole text with Length bytes of report text (rich text when RichTextNext).
  void SetData(const char* Data, int Length);
  // Engine text, taken as it is.
  void SetEngineText(const std::string& Value);
  // From an in-memory stream: Length bytes from the start of its memory (0 gives an empty
  // text); from any other stream: Length bytes from its position (0: up to its end). Never
  // more than the stream holds.
  void LoadFromStream(TStream* Stream, int64_t Length);
  // Rich text (RTF), converted into plain text with codes.
  void LoadRichText(const char* Data, int Length);
  void Clear();
  // Back to the start of the text.
  void Reset();
  int TextLength() const { return static_cast<int>(FText.size()); }
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  // One level of saved read state (Position, NewParagraph, AtLineStart).
  void SaveState();
  void RestoreState();
  bool HasCodes() const { return !FCodes.empty(); }
  // Adds Code at buffer offset Pos, keeping the list in position order; a code already at
  // Pos is merged with it, or replaced when ReplaceCodes is set (a one-shot flag).
  void AddCode(const std::string& Code, int Pos);
  // The next word with the blanks before it that are kept, or a carriage return alone for a
  // paragraph break, or an empty text at the end.
  std::string NextWord();

  // ===== Lines =====
  std::string GetLine(bool& EndOfParagraph) override;
  int LineCount() override;
  double PrintLines(int Lines, bool PrintTabs) override;

  // ===== Read state and options =====
  // The next line starts a paragraph / the next word is the first of a line.
  bool NewParagraph = true;
  bool AtLineStart = true;
  // Take codes out of the text when it is set.
  bool ParseCodes = true;
  // One-shot: the next code added at an occupied position replaces the old one.
  bool ReplaceCodes = false;
  // One-shot: the next SetData is rich text.
  bool RichTextNext = false;
  // Above 0: PrintLines stops before the lines it prints (coded lines with lhmFont) would
  // exceed it; it is used up as lines print.
  double HeightLimit = 0;
  // PrintLines does not advance after its last line.
  bool StayOnLastLine = false;

  // Offset of the first non-blank byte of the word read last.
  int FirstNonBlank() const { return FFirstNonBlank; }
  // Indents (inches) of the line built last, from the codes.
  double LineLeftIndent() const { return FLineLeftIndent; }
  double LineRightIndent() const { return FLineRightIndent; }
  // The last code placed into a built line (at most 60 characters).
  const std::string& LastCode() const { return FLastCode; }

protected:
  // The next line that fits Width device pixels.
  std::string BuildLine(int Width, bool& EndOfParagraph);
  // Text (buffer bytes whose first non-blank lies at offset F) with the codes of the list
  // that fall inside it put in place.
  std::string InsertCodes(const std::string& Text, int F);

private:
  struct TMemoCode {
    std::string Code;
    int Position;
  };
  struct TReadState {
    int Position = 0;
    bool NewParagraph = true;
    bool AtLineStart = true;
  };

  void AssignEngineText(const std::string& Text);
  TReadState ReadState() const;
  void SetReadState(const TReadState& State);
  // The paragraph state at buffer offset Pos: every code at or before it applied in order.
  TFormatState StateAt(int Pos);
  // The width of Text in device pixels as the engine measures it.
  int LinePixels(const std::string& Text);
  int EnginePixels(const std::string& Text);
  // The first word of a line is wider than the line: as much of it as fits, at least one
  // character, so that every line takes text.
  std::string BreakWord(int WordEnd, bool ParagraphStart, const std::string& Prefix, int Limit);
  // The line with its codes for the buffer bytes [Start, End).
  std::string CodedPiece(int Start, int End, const std::string& Prefix);
  int LineWidthPixels() const;
  void CheckEngine() const;
  // The tallest font (units) among the runs of a coded line.
  double TallestFont(const std::string& Line) const;

  std::string FText;
  std::vector<TMemoCode> FCodes;
  int FPosition = 0;
  int FFirstNonBlank = 0;
  double FLineLeftIndent = 0;
  double FLineRightIndent = 0;
  std::string FLastCode;
  TReadState FSaved;
  // StateAt walks forward from where it stopped last time.
  size_t FStateCodes = 0;
  int FStatePosition = -1;
  TFormatState FState;
};

}  // namespace pagepress
