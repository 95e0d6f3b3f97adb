#pragma once
// TBaseMemoBuf: what the engine knows of a memo buffer. A memo buffer holds a block of text
// and hands it to an engine line by line, each line as long as fits between PrintStart and
// PrintEnd in the engine's current font. The engine's PrintMemo, MemoLines and GetMemoLine
// bind a buffer to themselves (BaseReport) and call the three operations below; the buffer
// itself (TMemoBuf) lives with the tables.
#include <string>

#include "engine/VXDefine.h"
#include "platform/Object.h"

namespace pagepress {

class TBaseReport;

class TBaseMemoBuf : public TObject {
public:
  std::string ClassName() const override { return "TBaseMemoBuf"; }

  // The engine the buffer measures and prints with (not owned).
  TBaseReport* BaseReport = nullptr;
  // Advance with NewLine after every printed line (otherwise only at paragraph ends).
  bool EveryLineNewLine = false;
  TPrintJustify Justify = pjLeft;
  // Keep the blanks at the start of a wrapped line.
  bool KeepLeadingBlanks = false;
  // Left and right edge of the text, in the engine's units, measured like its X positions.
  double PrintStart = 0;
  double PrintEnd = 0;

  // ===== Virtual operations, in slot order =====
  // The next line that fits (engine text, with the codes that re-establish its format);
  // EndOfParagraph tells whether it ends a paragraph.
  virtual std::string GetLine(bool& EndOfParagraph) = 0;
  // The number of lines the rest of the text needs; the read position stays.
  virtual int LineCount() = 0;
  // Prints up to Lines lines (0: all that remain) and returns the height used (units).
  virtual double PrintLines(int Lines, bool PrintTabs) = 0;
};

}  // namespace pagepress
