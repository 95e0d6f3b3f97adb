#pragma once
// TTablePrinter: a table laid out declaratively inside a running report. The application
// describes columns and up to eight sections (report, page, body and group headers and
// footers) and supplies the rows through events; the table printer prints every row as a
// band of cells, wraps or truncates each cell's text, splits tall rows across pages, repeats
// heading rows on every new page, keeps page, sub and grand totals per column, and prints a
// detail table printer for every row (master-detail).
//
// The rows come from four steps, InitTable, ValidateRow and GetNextRow (and InitMaster for a
// detail): each fires its event here; a dataset table printer overrides them.
//
// Columns and sections belong to the table printer: it deletes the ones attached to it when
// it is destroyed.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tables/VXBaseShell.h"
#include "tables/VXTableColumn.h"
#include "tables/VXTableRowLayout.h"
#include "tables/VXTableSection.h"

namespace pagepress {

class TTablePrinter;

// Valid: whether a row is there (or, for InitMaster, whether the detail prints).
using TTablePrinterEvent = std::function<void(TTablePrinter* TablePrinter, bool& Valid)>;

class TTablePrinter : public TBaseShell {
public:
  explicit TTablePrinter(TComponent* AOwner = nullptr);
  ~TTablePrinter() override;
  std::string ClassName() const override { return "TTablePrinter"; }

  // ===== Properties =====
  // The table printer run for every row (master-detail); it must be a TTablePrinter when
  // used. Not owned; cleared when it is destroyed.
  TBaseShell* DetailTablePrinter() const { return FDetailTablePrinter; }
  void SetDetailTablePrinter(TBaseShell* Value);
  // Left edge of the first column, in the engine's units.
  double StartPos() const { return FStartPos; }
  void SetStartPos(double Value) { FStartPos = Value; }
  // The table's font; assigning or changing it also changes every item that uses it.
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  // The table's pen for box lines.
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  // Repeat the heading sections on every new page.
  bool ReprintHeader() const { return FReprintHeader; }
  void SetReprintHeader(bool Value) { FReprintHeader = Value; }

  // ===== Row source events =====
  TTablePrinterEvent OnInitTable;
  TTablePrinterEvent OnInitMaster;
  TTablePrinterEvent OnValidateRow;
  TTablePrinterEvent OnGetNextRow;

  // ===== Columns and sections =====
  int ColumnCount() const { return static_cast<int>(FColumns.size()); }
  // 1-based; EListError when there is no such column.
  TTableColumn* Column(int Index) const;
  // The section in slot Type; nullptr for stNone or an empty slot.
  TTableSection* SectionOf(TSectionType Type) const;
  // The table printer whose row is being detailed (set by InitMaster).
  TTablePrinter* MasterPrinter() const { return FMasterPrinter; }

  // ===== Virtual operations, in slot order =====
  void Execute(TBaseReport* Report) override;
  virtual void DoInitTable(bool& Valid);
  virtual void DoInitMaster(bool& Valid);
  virtual void DoValidateRow(bool& Valid);
  virtual void DoGetNextRow(bool& Valid);
  // The row-source steps. InitMaster: MasterPrinter := Master (when given), OnInitMaster,
  // then every column's sub total starts again (unless the column handles OnInitMaster).
  virtual void InitMaster(bool& Valid, TTablePrinter* Master);
  virtual void InitTable(bool& Valid);
  virtual void ValidateRow(bool& Valid);
  virtual void GetNextRow(bool& Valid);
  // A new column or section owned by the printer's owner (or the printer), named after the
  // printer and Description, attached to this printer.
  virtual TTableColumn* CreateColumn(const std::string& Description);
  virtual TTableSection* CreateSection(const std::string& Description, TSectionType SectionType);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The owner new items get, and the name they get for Description.
  TComponent* ItemOwner();
  std::string ItemName(const std::string& Description) const;

  // ===== The table run =====
  // The data rows, each with its group sections and its detail.
  void PrintBody(TTableRowLayout& Scratch);
  void PrintSection(TSectionType Type);
  void PrintSectionRow(TTableSection* Section);
  // The heading sections again after a page break, the outermost master's first.
  void ReprintHeaders(bool IsHeading);
  // The frame and shade of Item's cell inside the engine's section rectangle.
  void DrawBox(TTableItem* Item);

  // ===== The row engine =====
  void LayoutRow(TTableRowLayout& Scratch, TTableSection* Section, TOutputType Kind);
  void PrintRow(TTableRowLayout& Scratch, TTableSection* Section, TOutputType Kind);

private:
  friend class TTableColumn;
  friend class TTableSection;
  friend class TTableItem;

  static void PageStartHook(TObject* Owner, TBaseReport* Report);
  static void PageEndHook(TObject* Owner, TBaseReport* Report);
  void PageStarted();
  void PageEnded();
  // This printer and every printer down the detail chain.
  std::vector<TTablePrinter*> PrinterChain();
  TTablePrinter* DetailPrinter() const;
  // Called by the items as they attach and detach.
  void AttachColumn(TTableColumn* Column);
  void DetachColumn(TTableColumn* Column);
  void AttachSection(TTableSection* Section);
  void DetachSection(TTableSection* Section);
  void FontChanged();
  // The kind's events and the cell's text.
  void PrepareCell(TTableColumn* Column, TTableSection* Section, TOutputType Kind);
  void LayoutCell(TTableColumn* Column, TTableCell& Cell);
  void TakeLines(TTableColumn* Column, TTableItem* Format, double TextWidth, TTableCell& Cell);
  void TakeTruncatedLine(TTableColumn* Column, TTableItem* Format, double TextWidth, TTableCell& Cell);
  void TakeShrunkLine(TTableColumn* Column, TTableItem* Format, double TextWidth, TTableCell& Cell);
  void TakeReplacedLine(TTableColumn* Column, TTableItem* Format, double TextWidth, TTableCell& Cell);
  void PrintCell(TTableColumn* Column, TTableCell& Cell, double Available);
  void PrintCellLines(TTableItem* Format, TTableCell& Cell, double Available);
  // The rest of the page below the current line.
  void SectionToPageBottom();

  TBaseShell* FDetailTablePrinter = nullptr;
  double FStartPos = 0;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPen> FPen;
  bool FReprintHeader = true;
  std::vector<TTableColumn*> FColumns;
  std::array<TTableSection*, stNone> FSections{};
  // Every attached section, with a place or not.
  std::vector<TTableSection*> FSectionItems;
  TTablePrinter* FMasterPrinter = nullptr;
  // Set while the body prints: a detail chain that leads back here is not followed.
  bool FPrintingBody = false;
};

}  // namespace pagepress
