#pragma once
// TTableColumn: one column of a table printer. Its cell text lives in its own memo buffer,
// which the row setup events read and write; the column can keep page, sub and grand totals
// of the numbers in its cells, and every step of laying out and printing its cell in a heading
// row, a data row or a totals row fires an event the application may handle.
#include <functional>
#include <memory>
#include <string>

#include "tables/VXMemoBuf.h"
#include "tables/VXTableItem.h"

namespace pagepress {

class TTableColumn;

using TTableColumnEvent = std::function<void(TTableColumn* TableColumn)>;
// Height: the cell's height still to print; MinHeight: what must fit before any of it prints.
using TTableColumnHeightEvent =
    std::function<void(TTableColumn* TableColumn, double& Height, double& MinHeight)>;

class TTableColumn : public TTableItem {
public:
  explicit TTableColumn(TComponent* AOwner = nullptr);
  ~TTableColumn() override;
  std::string ClassName() const override { return "TTableColumn"; }

  // ===== Properties =====
  // Report text of the column's cell in a heading row.
  const std::string& Heading() const { return FHeading; }
  void SetHeading(const std::string& Value) { FHeading = Value; }
  // The column adds the numbers of its data cells to its totals and prints in totals rows.
  bool Totals() const { return FTotals; }
  void SetTotals(bool Value) { FTotals = Value; }
  // The cell may be split across pages line by line; otherwise the row moves to a new page
  // unless the whole cell fits.
  bool SplitRow() const { return FSplitRow; }
  void SetSplitRow(bool Value) { FSplitRow = Value; }
  // The number pattern of the totals ("#,##0.00"); empty: the general format.
  const std::string& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const std::string& Value) { FDisplayFormat = Value; }

  // ===== Events =====
  // Heading-row cycle.
  TTableColumnEvent OnHeaderBefore;
  TTableColumnEvent OnHeaderSetup;
  TTableColumnHeightEvent OnHeaderHeight;
  TTableColumnHeightEvent OnHeaderPrint;
  TTableColumnEvent OnHeaderAfter;
  // Data-row cycle: OnRowSetup fills MemoBuf with the cell's text.
  TTableColumnEvent OnRowBefore;
  TTableColumnEvent OnRowSetup;
  TTableColumnHeightEvent OnRowHeight;
  TTableColumnHeightEvent OnRowPrint;
  TTableColumnEvent OnRowAfter;
  // Totals-row cycle (page, sub and grand totals alike).
  TTableColumnEvent OnFooterBefore;
  TTableColumnEvent OnFooterSetup;
  TTableColumnHeightEvent OnFooterHeight;
  TTableColumnHeightEvent OnFooterPrint;
  TTableColumnEvent OnFooterAfter;
  // Each replaces a built-in step: adding a row's value to the totals, resetting the page
  // total at a page start, resetting the sub total when a new master row starts.
  TTableColumnEvent OnAddTotal;
  TTableColumnEvent OnInitPage;
  TTableColumnEvent OnInitMaster;
  // Called before the lines are taken when OverflowMethod is omUser.
  TTableColumnEvent OnOverflow;

  // ===== State =====
  // The text of the cell being laid out.
  TMemoBuf* MemoBuf() const { return FMemoBuf.get(); }
  double SubTotal() const { return FSubTotal; }
  double PageTotal() const { return FPageTotal; }
  double GrandTotal() const { return FGrandTotal; }
  void SetSubTotal(double Value) { FSubTotal = Value; }
  void SetPageTotal(double Value) { FPageTotal = Value; }
  void SetGrandTotal(double Value) { FGrandTotal = Value; }
  // Which kind of row the column is laying out or printing (otText: a data row).
  TOutputType OutputKind() const { return FOutputKind; }
  void SetOutputKind(TOutputType Value) { FOutputKind = Value; }
  // The item whose formatting applies to the cell: the column for data rows, the printing
  // section for heading and totals rows.
  TTableItem* FormatItem() const { return FFormatItem; }
  void SetFormatItem(TTableItem* Value) { FFormatItem = Value; }

  // Unless OnAddTotal is assigned, and only when Totals is set: the number in MemoBuf
  // (digits, "-" and the decimal separator; 0 when there is none) goes to the three totals.
  // Then OnAddTotal fires.
  void AddTotal();
  // The amount of the data row being printed that the page total has not taken yet: a row
  // counts on the page where it starts printing.
  void TakePendingPageTotal();

  // ===== Virtual operations, in slot order =====
  void SetParent(TTablePrinter* Printer) override;
  virtual void DoHeaderBefore();
  virtual void DoHeaderSetup();
  virtual void DoHeaderHeight(double& Height, double& MinHeight);
  virtual void DoHeaderPrint(double& Height, double& MinHeight);
  virtual void DoHeaderAfter();
  virtual void DoRowBefore();
  virtual void DoRowSetup();
  virtual void DoRowHeight(double& Height, double& MinHeight);
  virtual void DoRowPrint(double& Height, double& MinHeight);
  virtual void DoRowAfter();
  virtual void DoFooterBefore();
  virtual void DoFooterSetup();
  virtual void DoFooterHeight(double& Height, double& MinHeight);
  virtual void DoFooterPrint(double& Height, double& MinHeight);
  virtual void DoFooterAfter();
  virtual void DoAddTotal();
  virtual void DoInitPage();
  virtual void DoInitMaster();
  virtual void DoOverflow();
  // Fills MemoBuf for the current OutputKind: empty for a data row, Heading for a heading
  // row, the total formatted with DisplayFormat for a totals row.
  virtual void LoadCellText();
  // The three totals := 0.
  virtual void ResetTotals();

private:
  std::string FHeading;
  bool FTotals = false;
  bool FSplitRow = true;
  std::string FDisplayFormat;
  std::unique_ptr<TMemoBuf> FMemoBuf;
  double FSubTotal = 0;
  double FPageTotal = 0;
  double FGrandTotal = 0;
  double FPendingPageTotal = 0;
  TOutputType FOutputKind = otText;
  TTableItem* FFormatItem = nullptr;
};

}  // namespace pagepress
