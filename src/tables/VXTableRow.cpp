// TTablePrinter: the row engine. LayoutRow lays out the cell of every column (its events, its
// text, what happens to text wider than the cell, the lines the memo buffer breaks it into);
// PrintRow prints the laid-out row from the current line downward, splitting it across pages
// where it does not fit.
#include <algorithm>
#include <cmath>

#include "engine/VXBase.h"
#include "platform/AnsiCodePage.h"
#include "stream/VXFiler.h"
#include "tables/VXTablePrinter.h"

namespace pagepress {

namespace {

// The engine only measures while a font shrinks step by step: a file engine records none of
// the steps.
class TMeasuringScope {
public:
  explicit TMeasuringScope(TBaseReport* Engine) : FFiler(dynamic_cast<TReportFiler*>(Engine)) {
    if (FFiler != nullptr) {
      FOld = FFiler->Measuring();
      FFiler->SetMeasuring(true);
    }
  }
  ~TMeasuringScope() {
    if (FFiler != nullptr) FFiler->SetMeasuring(FOld);
  }
  TMeasuringScope(const TMeasuringScope&) = delete;
  TMeasuringScope& operator=(const TMeasuringScope&) = delete;

private:
  TReportFiler* FFiler;
  bool FOld = false;
};

bool IsTotals(TOutputType Kind) {
  return Kind == otPageTotals || Kind == otSubTotals || Kind == otGrandTotals;
}

// The longest prefix of plain Text not wider than Width (units); widths only grow with length.
std::string LongestFittingPrefix(TBaseReport* Engine, const std::string& Text, double Width) {
  size_t low = 0;
  size_t high = Text.size();
  while (low < high) {
    const size_t middle = (low + high + 1) / 2;
    if (Engine->EngineTextWidth(Text.substr(0, middle)) <= Width) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return Text.substr(0, low);
}

// Text without its last visible character (and the codes that end it).
void DropLastCharacter(std::string& Text) {
  Text = RemoveTrailingCodes(Text);
  if (!Text.empty()) Text.pop_back();
}

}  // namespace

// ===== Laying out =====

void TTablePrinter::LayoutRow(TTableRowLayout& Scratch, TTableSection* Section, TOutputType Kind) {
  Scratch.Rewind(ColumnCount());
  for (int i = 0; i < ColumnCount(); ++i) {
    TTableColumn* column = FColumns[static_cast<size_t>(i)];
    TTableCell& cell = Scratch.Cells[static_cast<size_t>(i)];
    PrepareCell(column, Section, Kind);
    LayoutCell(column, cell);
    Scratch.Height = std::max(Scratch.Height, cell.Height);
    Scratch.MinHeight = std::max(Scratch.MinHeight, cell.MinHeight);
    ++Scratch.CellCount;
  }
}

void TTablePrinter::PrepareCell(TTableColumn* Column, TTableSection* Section, TOutputType Kind) {
  Column->SetOutputKind(Kind);
  if (Section != nullptr) {
    // The section formats every cell of its row, as wide as the column.
    Section->SetWidth(Column->Width());
    Column->SetFormatItem(Section);
  } else {
    Column->SetFormatItem(Column);
  }
}

void TTablePrinter::LayoutCell(TTableColumn* Column, TTableCell& Cell) {
  TBaseReport* engine = Report();
  TTableItem* format = Column->FormatItem();
  const TOutputType kind = Column->OutputKind();
  if (kind == otText) {
    Column->DoRowBefore();
  } else if (kind == otHeadings) {
    Column->DoHeaderBefore();
  } else {
    Column->DoFooterBefore();
  }
  engine->AssignFont(format->FontInUse());
  engine->AdjustLine();
  TMemoBuf* memo = Column->MemoBuf();
  const double textWidth = format->Width() - 2 * format->Margin();
  memo->PrintStart = 0;
  memo->PrintEnd = textWidth;
  Column->LoadCellText();
  if (kind == otText) {
    Column->DoRowSetup();
    Column->AddTotal();
  } else if (kind == otHeadings) {
    Column->DoHeaderSetup();
  } else {
    Column->DoFooterSetup();
  }
  TakeLines(Column, format, textWidth, Cell);
  if (kind == otText) {
    Column->DoRowHeight(Cell.Height, Cell.MinHeight);
  } else if (kind == otHeadings) {
    Column->DoHeaderHeight(Cell.Height, Cell.MinHeight);
  } else {
    Column->DoFooterHeight(Cell.Height, Cell.MinHeight);
  }
}

void TTablePrinter::TakeLines(TTableColumn* Column, TTableItem* Format, double TextWidth, TTableCell& Cell) {
  TBaseReport* engine = Report();
  TMemoBuf* memo = Column->MemoBuf();
  switch (Format->OverflowMethod()) {
    case omReplace:
      TakeReplacedLine(Column, Format, TextWidth, Cell);
      break;
    case omUser:
      Column->DoOverflow();
      [[fallthrough]];
    case omWrap:
      // The memo buffer takes at least one character a line, so this ends.
      while (memo->Position() < memo->TextLength()) {
        bool endOfParagraph = false;
        const std::string line = engine->GetMemoLine(memo, endOfParagraph);
        TPrintJustify justify = Column->Justify();
        // The last line of a block paragraph is not stretched.
        if (endOfParagraph && (memo->Justify == pjBlock || justify == pjBlock)) justify = pjLeft;
        Cell.AddLine(justify, engine->LineHeight(), line);
      }
      break;
    case omShrink:
      TakeShrunkLine(Column, Format, TextWidth, Cell);
      break;
    case omTruncateWord:
    case omTruncateChar:
      TakeTruncatedLine(Column, Format, TextWidth, Cell);
      break;
  }
  Cell.MinHeight = Column->SplitRow() ? engine->LineHeight() : Cell.Height;
}

void TTablePrinter::TakeReplacedLine(TTableColumn* Column, TTableItem* Format, double TextWidth,
                                     TTableCell& Cell) {
  TBaseReport* engine = Report();
  TMemoBuf* memo = Column->MemoBuf();
  bool endOfParagraph = false;
  std::string line = engine->GetMemoLine(memo, endOfParagraph);
  if (memo->Position() < memo->TextLength()) {
    const std::string replacement = ReportText(Format->OverflowReplace());
    if (replacement.size() == 1) {
      // As many as fit: repeated until the cell is full, then one less. A character that
      // measures nothing cannot fill the cell; the cell's pixels bound the repetitions.
      const size_t most =
          static_cast<size_t>(std::max(0, engine->XUnitsToDevice(TextWidth) - engine->XUnitsToDevice(0))) + 1;
      line = replacement;
      while (engine->EngineTextWidth(line) < TextWidth && line.size() <= most) line += replacement;
      line.pop_back();
    } else {
      line = replacement;
    }
  }
  Cell.AddLine(Format->Justify(), engine->LineHeight(), line);
}

void TTablePrinter::TakeShrunkLine(TTableColumn* Column, TTableItem* Format, double TextWidth,
                                   TTableCell& Cell) {
  TBaseReport* engine = Report();
  const std::string text = Column->MemoBuf()->Text();
  double size = engine->GetFontSize();
  {
    TMeasuringScope measuring(engine);
    while (engine->EngineTextWidth(text) > TextWidth && Format->MinFontSize() < size) {
      // Whole tenths, so that the steps end on the minimum itself.
      size = std::round(size * 10 - 1) / 10;
      engine->SetFontSize(size);
    }
  }
  Cell.ShrunkSize = engine->GetFontSize();
  Cell.AddLine(Format->Justify(), engine->LineHeight(), LongestFittingPrefix(engine, text, TextWidth));
}

void TTablePrinter::TakeTruncatedLine(TTableColumn* Column, TTableItem* Format, double TextWidth,
                                      TTableCell& Cell) {
  TBaseReport* engine = Report();
  TMemoBuf* memo = Column->MemoBuf();
  memo->SaveState();
  memo->PrintEnd = TextWidth;
  bool endOfParagraph = false;
  std::string line = engine->GetMemoLine(memo, endOfParagraph);
  if (memo->Position() < memo->TextLength()) {
    const std::string append = ReportText(Format->OverflowAppend());
    const double appendWidth = append.empty() ? 0 : engine->EngineTextWidth(append);
    const double room = TextWidth - appendWidth;
    memo->RestoreState();
    memo->PrintEnd = room;
    line = engine->GetMemoLine(memo, endOfParagraph);
    if (Format->OverflowMethod() == omTruncateChar && !endOfParagraph) {
      // As many characters of the next word as fit.
      const std::string word = memo->NextWord();
      if (word != "\r") line += word;
      DropLastCharacter(line);
      while (!line.empty() && engine->EngineTextWidth(line) > room) DropLastCharacter(line);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    line += append;
  }
  Cell.AddLine(Format->Justify(), engine->LineHeight(), line);
}

// ===== Printing =====

void TTablePrinter::PrintRow(TTableRowLayout& Scratch, TTableSection* Section, TOutputType Kind) {
  TBaseReport* engine = Report();
  double needed = Scratch.Height;
  double neededMin = Scratch.MinHeight;
  double previous = 999999.0;
  bool firstPass = true;
  do {
    double available = engine->SectionBottom() - engine->SectionTop();
    if (available < neededMin) {
      engine->NewPage();
      ReprintHeaders(Kind == otHeadings);
      // Whatever section the page's hooks left, the row goes on below the headings.
      SectionToPageBottom();
      available = engine->SectionBottom() - engine->SectionTop();
    }
    if (firstPass && Kind == otText) {
      // The row counts on the page where it starts.
      for (TTableColumn* column : FColumns) column->TakePendingPageTotal();
    }
    firstPass = false;
    if (available > needed) available = needed + 0.001;
    double x = FStartPos;
    const double top = engine->LineTop();
    const double bottom = top + available;
    double remaining = 0;
    double remainingMin = 0;
    for (int i = 0; i < ColumnCount(); ++i) {
      TTableColumn* column = FColumns[static_cast<size_t>(i)];
      TTableCell& cell = Scratch.Cells[static_cast<size_t>(i)];
      const double width = column->Width();
      engine->SetSectionLeft(x);
      engine->SetSectionRight(x + width);
      engine->SetSectionTop(top);
      engine->SetSectionBottom(bottom);
      if (!IsTotals(Kind) || column->Totals()) {
        PrepareCell(column, Section, Kind);
        PrintCell(column, cell, available);
        remaining = std::max(remaining, cell.Height);
        remainingMin = std::max(remainingMin, cell.MinHeight);
      }
      x += width;
    }
    // A pass that printed nothing more ends the row: the rest does not fit on any page.
    if (remaining == previous) break;
    previous = remaining;
    needed = remaining;
    neededMin = remainingMin;
    engine->SetSectionTop(bottom);
    engine->SetSectionBottom(engine->PageHeight() - engine->MarginBottom());
    engine->SetLineTop(engine->SectionTop());
  } while (needed != 0);
}

void TTablePrinter::PrintCell(TTableColumn* Column, TTableCell& Cell, double Available) {
  const TOutputType kind = Column->OutputKind();
  const bool own = kind == otText       ? static_cast<bool>(Column->OnRowPrint)
                   : kind == otHeadings ? static_cast<bool>(Column->OnHeaderPrint)
                                        : static_cast<bool>(Column->OnFooterPrint);
  if (own) {
    double height = Available;
    double minHeight = Cell.MinHeight;
    if (kind == otText) {
      Column->DoRowPrint(height, minHeight);
    } else if (kind == otHeadings) {
      Column->DoHeaderPrint(height, minHeight);
    } else {
      Column->DoFooterPrint(height, minHeight);
    }
    // What is left must shrink: a handler that leaves the height alone (it printed the cell
    // and ignored the parameter) has printed all there is, and the row does not print its
    // cell again and again.
    Cell.Height = height < Cell.Height ? std::max(height, 0.0) : 0.0;
    Cell.MinHeight = std::max(minHeight, 0.0);
  } else {
    TTableItem* format = Column->FormatItem();
    DrawBox(format);
    Report()->AssignFont(format->FontInUse());
    Report()->AdjustLine();
    PrintCellLines(format, Cell, Available);
  }
  if (kind == otText) {
    Column->DoRowAfter();
  } else if (kind == otHeadings) {
    Column->DoHeaderAfter();
  } else {
    Column->DoFooterAfter();
  }
}

void TTablePrinter::PrintCellLines(TTableItem* Format, TTableCell& Cell, double Available) {
  TBaseReport* engine = Report();
  const int count = static_cast<int>(Cell.Lines.size());
  const int first = Cell.FirstLine;
  // Fit pass: the lines that fit from the first one still to print.
  double fit = 0;
  int next = first;
  while (next <= count && Available + 0.00001 >= fit + Cell.Lines[static_cast<size_t>(next - 1)].Height) {
    fit += Cell.Lines[static_cast<size_t>(next - 1)].Height;
    ++next;
  }
  double rest = 0;
  for (int k = next; k <= count; ++k) rest += Cell.Lines[static_cast<size_t>(k - 1)].Height;
  Cell.FirstLine = next;
  Cell.MinHeight = next <= count ? Cell.Lines[static_cast<size_t>(next - 1)].Height : 0;
  Cell.Height = rest;

  const double top = engine->SectionTop();
  switch (Format->JustifyVert()) {
    case pjTop:
      engine->SetLineTop(top);
      break;
    case pjMiddle:
      engine->SetLineTop(top + (Available - fit) / 2);
      break;
    case pjBottom:
      engine->SetLineTop(top + Available - fit);
      break;
  }
  // Print pass: exactly the lines the fit pass took.
  const double x = engine->SectionLeft();
  const double width = Format->Width();
  const double margin = Format->Margin();
  for (int k = 1; k <= count && k < next; ++k) {
    engine->AfterNewLine();
    if (k < first) continue;
    const TTableLine& line = Cell.Lines[static_cast<size_t>(k - 1)];
    if (Cell.ShrunkSize > 0) engine->SetFontSize(Cell.ShrunkSize);
    if (engine->LineHeight() != line.Height) {
      engine->SetLineHeight(line.Height);
      engine->AdjustLine();
    }
    switch (line.Justify) {
      case pjCenter:
        engine->JustifyEngineText(line.Text, pjCenter, engine->XUnitsToInch(x + width / 2), 0, 0);
        break;
      case pjLeft:
        engine->JustifyEngineText(line.Text, pjLeft, engine->XUnitsToInch(x + margin), 0, 0);
        break;
      case pjRight:
        engine->JustifyEngineText(line.Text, pjRight, engine->XUnitsToInch(x + width - margin), 0, 0);
        break;
      case pjBlock:
        engine->JustifyEngineText(line.Text, pjBlock, engine->XUnitsToInch(x + margin), 0,
                                  engine->XUnitsToInch(width - 2 * margin));
        break;
    }
    engine->NextLineOrColumn();
  }
}

}  // namespace pagepress
