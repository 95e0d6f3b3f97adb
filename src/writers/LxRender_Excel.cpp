// TLxRenderExcel: runs onto worksheet cells, page after page.
#include "writers/LxRender_Excel.h"

#include <algorithm>
#include <cmath>

#include "platform/FormatSettings.h"
#include "platform/MathUtils.h"
#include "platform/Stream.h"
#include "stream/VXRender.h"

namespace pagepress {

namespace {

constexpr double PixelsPerInch = 96.0;
// Average characters per standard column.
constexpr double CharactersPerColumn = 8.43;

// Round half to even of a grid position, kept within int (damaged streams place text
// anywhere).
int GridIndex(double Value) {
  if (!std::isfinite(Value)) return 0;
  return static_cast<int>(Round(std::clamp(Value, -1e9, 1e9)));
}

int BlankLines(TTextLineSpacing Spacing) {
  return Spacing == lsActual ? 0 : static_cast<int>(Spacing) - 1;
}

}  // namespace

TLxRenderExcel::TLxRenderExcel(TComponent* AOwner) : TLxRenderTextGrid(AOwner) {
  SetDisplayName("Excel Document (*.xls)");
  SetFileExtension("*.xls");
}

TLxRenderExcel::~TLxRenderExcel() = default;

void TLxRenderExcel::MeasureGrid() {
  if (CellWidth() > 0) return;
  MeasureCell();
  FRowsPerPage = GridIndex(PageHeight() * PixelsPerInch / CellHeight());
}

// ===== Document =====

void TLxRenderExcel::PrintRender(TStream* Stream, const std::string& OutputFileName) {
  TLxRenderTextGrid::PrintRender(Stream, OutputFileName);
  if (Cancelled()) return;
  if (!OpenOutputFile(OutputFiles()->Strings(0))) return;
  RunConverter(Stream);
}

void TLxRenderExcel::DocBegin() {
  if (Cancelled()) return;
  TLxRenderTextGrid::DocBegin();
  FPageRuns.clear();
  WriteString(BiffBeginFile());
  FCurrentRow = 0;
  FSheetFull = false;
  ResetCell();
}

void TLxRenderExcel::DocEnd() {
  if (!Cancelled()) WriteString(BiffEndFile());
  FPageRuns.clear();
  CloseFiles();
  TLxRenderTextGrid::DocEnd();
}

// ===== Text =====

void TLxRenderExcel::FlushText() {
  for (const auto& run : TextRuns()) InsertSorted(*run, FPageRuns);
  MeasureGrid();
  ClearTextRuns();
  SetTextPending(false);
}

void TLxRenderExcel::TextRect(const TRect& Rect, double X, double Y, const std::string& Text) {
  if (!CurrentPageInRange()) return;
  if (TextPending()) FlushText();
  InsertSorted(ClippedRun(Rect, X, Y, Text), FPageRuns);
}

// ===== Pages =====

void TLxRenderExcel::PageEnd() {
  if (!CurrentPageInRange()) return;
  if (TextPending()) FlushText();
  MeasureGrid();
  int lastRow = -1;
  for (const auto& run : FPageRuns) WriteRun(*run, lastRow);
  FPageRuns.clear();
  TLxRenderTextGrid::PageEnd();
}

void TLxRenderExcel::WriteRun(const TLxTextDetails& Run, int& LastRow) {
  const double row = Run.Y / RowHeight() + static_cast<double>(RenderedPageNo() - 1) * FRowsPerPage;
  if (FLineSpacing == lsActual) {
    FCurrentRow = GridIndex(row);
  } else if (GridIndex(row) != LastRow) {
    FCurrentRow += BlankLines(FLineSpacing) + 1;
    LastRow = GridIndex(row);
  }
  TLxCellAlignment alignment = caGeneral;
  if (FSetCellAttributes && Run.Alignment == 1) alignment = caRight;
  if (FSetCellAttributes && Run.Alignment == 2) alignment = caCenter;
  const double length = static_cast<double>(Run.Text.size());
  double column;
  switch (Run.Alignment) {
    case 1:  // right: the text ends where the run ends
      column = (Run.X + Run.Width) / ColumnWidth() - length / CharactersPerColumn;
      break;
    case 2:  // centred
      column = (Run.X + Run.Width / 2) / ColumnWidth() - (length / 2) / CharactersPerColumn;
      break;
    default:  // left and justified
      column = Run.X / ColumnWidth();
      break;
  }
  if (!Run.Text.empty()) WriteCell(FCurrentRow, column, alignment, Run.Text);
}

void TLxRenderExcel::WriteCell(int Row, double Column, TLxCellAlignment Alignment, const std::string& Text) {
  // A worksheet ends at its last row: the rows after it are left out, never written over the
  // first ones, and the user is told once.
  if (Row > BiffLastRow || FSheetFull) {
    if (!FSheetFull) {
      FSheetFull = true;
      ShowError(
          Trans("The report has more rows than a worksheet holds (65536); the rows after the last "
                "one were left out."));
    }
    return;
  }
  // Text wider than its position (right-aligned or centred near the left edge) starts in
  // the first column; text beyond the last column is placed in it.
  const int column = std::clamp(GridIndex(Column), 0, BiffLastColumn);
  WriteString(BiffCell(std::max(Row, 0), column, Alignment, Text, FormatSettings));
}

}  // namespace pagepress
