#pragma once
// The layout of one row of a table printer while it is laid out and printed: every column's
// cell with its lines, and the heights the row needs. One layout is reused row after row, so
// a table of any length needs the memory of its tallest row only.
#include <string>
#include <vector>

#include "engine/VXDefine.h"

namespace pagepress {

struct TTableLine {
  TPrintJustify Justify = pjLeft;
  double Height = 0;  // units: the engine's line height when the line was taken
  std::string Text;   // engine text
};

struct TTableCell {
  double ShrunkSize = 0;  // points; 0: not shrunk
  double Height = 0;      // units: the lines still to print
  double MinHeight = 0;   // units: what must fit before any of the cell prints
  int FirstLine = 1;      // 1-based: the first line still to print
  std::vector<TTableLine> Lines;

  void Reset() {
    ShrunkSize = 0;
    Height = 0;
    MinHeight = 0;
    FirstLine = 1;
    Lines.clear();
  }
  // Adds a line; the cell grows by its height.
  void AddLine(TPrintJustify Justify, double LineHeight, const std::string& Text) {
    Lines.push_back(TTableLine{Justify, LineHeight, Text});
    Height += LineHeight;
  }
};

struct TTableRowLayout {
  double Height = 0;     // the largest cell height
  double MinHeight = 0;  // the largest cell minimum
  int CellCount = 0;
  std::vector<TTableCell> Cells;

  // Empties the layout for a row of Columns cells, keeping the memory for the next row.
  void Rewind(int Columns) {
    Height = 0;
    MinHeight = 0;
    CellCount = 0;
    if (static_cast<int>(Cells.size()) < Columns) Cells.resize(static_cast<size_t>(Columns));
    for (TTableCell& cell : Cells) cell.Reset();
  }
};

}  // namespace pagepress
