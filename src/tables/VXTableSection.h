#pragma once
// TTableSection: one of the eight sections of a table printer (report, page, body and group
// headers and footers). A section prints a line of text, or a row of column headings or
// totals, in its own region of the page.
#include <functional>
#include <string>

#include "tables/VXReportSection.h"
#include "tables/VXTableItem.h"

namespace pagepress {

class TTableSection;

using TTableSectionEvent = std::function<void(TTableSection* TableSection)>;

class TTableSection : public TTableItem {
public:
  explicit TTableSection(TComponent* AOwner = nullptr);
  ~TTableSection() override;
  std::string ClassName() const override { return "TTableSection"; }

  // ===== Properties =====
  // Which place the section fills. It can be set once (while it is stNone); setting it fills
  // that slot of the table printer the section belongs to.
  TSectionType SectionType() const { return FSectionType; }
  void SetSectionType(TSectionType Value);
  // Where on the page the section goes and its minimum height; assigning copies.
  TReportSection* Section() { return &FSection; }
  void SetSection(TReportSection* Value) { FSection.Assign(Value); }
  // Report text of the line an otText section prints.
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value) { FText = Value; }
  TOutputType OutputType() const { return FOutputType; }
  void SetOutputType(TOutputType Value) { FOutputType = Value; }

  // ===== Events =====
  TTableSectionEvent OnBefore;
  TTableSectionEvent OnSetup;
  // Replaces the built-in content when assigned.
  TTableSectionEvent OnPrint;
  TTableSectionEvent OnAfter;

  // ===== Virtual operations, in slot order =====
  void SetParent(TTablePrinter* Printer) override;
  virtual void DoBefore();
  virtual void DoSetup();
  virtual void DoPrint();
  virtual void DoAfter();

private:
  TSectionType FSectionType = stNone;
  TReportSection FSection;
  std::string FText;
  TOutputType FOutputType = otText;
};

}  // namespace pagepress
