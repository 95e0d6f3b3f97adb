#pragma once
// TLxRenderExcel: a report as a single-worksheet spreadsheet file (.xls, BIFF records). Every
// text run of every page becomes one cell on a grid whose column width and row height come
// from a fixed character cell (the size of "W" in 10-point Courier New, times 8.43 for a
// column), so the report's columns line up as worksheet columns. Texts that read as numbers
// become numeric cells. The pages follow one another in the one worksheet; graphics are
// not output.
#include <string>

#include "render/LxRender_TextGrid.h"
#include "writers/LxBiffRecords.h"
#include "writers/LxRender_Text.h"

namespace pagepress {

class TLxRenderExcel : public TLxRenderTextGrid {
public:
  explicit TLxRenderExcel(TComponent* AOwner = nullptr);
  ~TLxRenderExcel() override;
  std::string ClassName() const override { return "TLxRenderExcel"; }

  // ===== Published properties =====
  // lsActual: rows follow the real vertical positions; otherwise each new text row of the
  // report moves down by one row plus the spacing's blank lines.
  TTextLineSpacing LineSpacing() const { return FLineSpacing; }
  void SetLineSpacing(TTextLineSpacing Value) { FLineSpacing = Value; }
  // Write the horizontal alignment of right-aligned and centred runs into their cells.
  bool SetCellAttributes() const { return FSetCellAttributes; }
  void SetSetCellAttributes(bool Value) { FSetCellAttributes = Value; }

  // The worksheet's column width and row height in pixels (0 until measured).
  double ColumnWidth() const { return CellWidth() * 8.43; }
  double RowHeight() const { return CellHeight(); }

  // ===== Overrides =====
  void TextRect(const TRect& Rect, double X, double Y, const std::string& Text) override;
  void DocBegin() override;
  void DocEnd() override;
  void PageEnd() override;
  void PrintRender(TStream* Stream, const std::string& OutputFileName) override;
  void FlushText() override;

private:
  void MeasureGrid();
  void WriteRun(const TLxTextDetails& Run, int& LastRow);
  void WriteCell(int Row, double Column, TLxCellAlignment Alignment, const std::string& Text);

  TTextLineSpacing FLineSpacing = lsOneBlank;
  bool FSetCellAttributes = true;
  // The runs of the current page, ordered by Y then X; pixel positions.
  TLxTextRuns FPageRuns;
  int FCurrentRow = 0;
  int FRowsPerPage = 0;
  // The worksheet is full: later rows are left out (reported once).
  bool FSheetFull = false;
};

}  // namespace pagepress
