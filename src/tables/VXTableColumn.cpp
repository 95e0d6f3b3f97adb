/*
 * Implements a column's link to its table printer, its running totals and the text its cell shows
 * in each kind of row. A data row's value is read back from the cell text and added straight to
 * the sub and grand totals, while the page total takes it through a pending amount that
 * TakePendingPageTotal hands over. Each Do method fires its event only when one is assigned.
 */
#include "tables/VXTableColumn.h"

#include "platform/Conversions.h"
#include "platform/FloatFormat.h"
#include "tables/VXTablePrinter.h"

namespace pagepress {

namespace {

// The number in a cell's text: "-", the digits and the decimal separator are kept (thousands
// separators and everything else dropped); 0 when no number is left.
double CellNumber(const std::string& Text) {
  const char separator = FormatSettings.DecimalSeparator;
  std::string number;
  for (const char c : Text) {
    if (c == '-' || (c >= '0' && c <= '9') || c == separator) number += c;
  }
  // Example with ',' as separator: "1.234,50 €" keeps "1234,50", the ',' becomes '.', and the
  // result is 1234.5; only the first separator is turned, and a text that does not parse gives 0.
  if (separator != '.') {
    const size_t at = number.find(separator);
    if (at != std::string::npos) number[at] = '.';
  }
  double value = 0;
  return TryStrToFloat(number, value, TFormatSettings::Create()) ? value : 0;
}

}  // namespace

TTableColumn::TTableColumn(TComponent* AOwner) : TTableItem(AOwner), FMemoBuf(std::make_unique<TMemoBuf>()) {}

TTableColumn::~TTableColumn() {
  // Detaching here, while the object is still a TTableColumn, removes it from the printer's column
  // list; the base destructor then finds no parent.
  SetParent(nullptr);
}

void TTableColumn::SetParent(TTablePrinter* Printer) {
  // Setting the same printer again does nothing, so the column is never attached to one printer
  // twice.
  if (Parent() == Printer) return;
  if (Parent() != nullptr) Parent()->DetachColumn(this);
  TTableItem::SetParent(Printer);
  if (Printer != nullptr) Printer->AttachColumn(this);
}

void TTableColumn::AddTotal() {
  // An assigned OnAddTotal takes over the adding; the page share waits in the pending amount so
  // that a row counts on the page where it starts printing.
  if (!OnAddTotal && FTotals) {
    const double value = CellNumber(FMemoBuf->Text());
    FSubTotal += value;
    FGrandTotal += value;
    FPendingPageTotal += value;
  }
  DoAddTotal();
}

void TTableColumn::TakePendingPageTotal() {
  // Zeroing the pending amount keeps the same row from reaching the page total twice.
  FPageTotal += FPendingPageTotal;
  FPendingPageTotal = 0;
}

// ===== Event dispatchers =====

void TTableColumn::DoHeaderBefore() {
  // Like every dispatcher below, an unassigned handler makes this a no-op.
  if (OnHeaderBefore) OnHeaderBefore(this);
}

void TTableColumn::DoHeaderSetup() {
  if (OnHeaderSetup) OnHeaderSetup(this);
}

void TTableColumn::DoHeaderHeight(double& Height, double& MinHeight) {
  if (OnHeaderHeight) OnHeaderHeight(this, Height, MinHeight);
}

void TTableColumn::DoHeaderPrint(double& Height, double& MinHeight) {
  if (OnHeaderPrint) OnHeaderPrint(this, Height, MinHeight);
}

void TTableColumn::DoHeaderAfter() {
  if (OnHeaderAfter) OnHeaderAfter(this);
}

void TTableColumn::DoRowBefore() {
  if (OnRowBefore) OnRowBefore(this);
}

void TTableColumn::DoRowSetup() {
  if (OnRowSetup) OnRowSetup(this);
}

void TTableColumn::DoRowHeight(double& Height, double& MinHeight) {
  if (OnRowHeight) OnRowHeight(this, Height, MinHeight);
}

void TTableColumn::DoRowPrint(double& Height, double& MinHeight) {
  if (OnRowPrint) OnRowPrint(this, Height, MinHeight);
}

void TTableColumn::DoRowAfter() {
  if (OnRowAfter) OnRowAfter(this);
}

void TTableColumn::DoFooterBefore() {
  if (OnFooterBefore) OnFooterBefore(this);
}

void TTableColumn::DoFooterSetup() {
  if (OnFooterSetup) OnFooterSetup(this);
}

void TTableColumn::DoFooterHeight(double& Height, double& MinHeight) {
  if (OnFooterHeight) OnFooterHeight(this, Height, MinHeight);
}

void TTableColumn::DoFooterPrint(double& Height, double& MinHeight) {
  if (OnFooterPrint) OnFooterPrint(this, Height, MinHeight);
}

void TTableColumn::DoFooterAfter() {
  if (OnFooterAfter) OnFooterAfter(this);
}

void TTableColumn::DoAddTotal() {
  if (OnAddTotal) OnAddTotal(this);
}

void TTableColumn::DoInitPage() {
  if (OnInitPage) OnInitPage(this);
}

void TTableColumn::DoInitMaster() {
  if (OnInitMaster) OnInitMaster(this);
}

void TTableColumn::DoOverflow() {
  if (OnOverflow) OnOverflow(this);
}

// ===== Cell text and totals =====

void TTableColumn::LoadCellText() {
  auto total = [this](double Value) {
    // Formatted numbers are engine text already (the locale's separators are code-page bytes).
    FMemoBuf->SetEngineText(FDisplayFormat.empty() ? FloatToStr(Value) : FormatFloat(FDisplayFormat, Value));
  };
  switch (FOutputKind) {
    case otText:
      // A data row starts empty; OnRowSetup then writes the cell's text.
      FMemoBuf->Clear();
      break;
    case otHeadings:
      // The heading is report text, so it goes through SetText's conversion, unlike the totals.
      FMemoBuf->SetText(FHeading);
      break;
    case otPageTotals:
      total(FPageTotal);
      break;
    case otSubTotals:
      total(FSubTotal);
      break;
    case otGrandTotals:
      total(FGrandTotal);
      break;
  }
}

void TTableColumn::ResetTotals() {
  FSubTotal = 0;
  FPageTotal = 0;
  FGrandTotal = 0;
  // The pending amount is cleared too, so a row added before the reset cannot reach the page total
  // afterwards.
  FPendingPageTotal = 0;
}

}  // namespace pagepress
