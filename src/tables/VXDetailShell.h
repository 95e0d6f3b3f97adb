#pragma once
// TDetailShell: a shell that repeats a row section for as long as the application's events say
// there are rows, with a body header and a body footer around them. A typical application
// moves to its first record in OnBodyBefore, prints the record in OnRowPrint, and in
// OnRowAfter moves to the next record and sets Valid to whether one remains.
#include <functional>

#include "tables/VXBaseShell.h"
#include "tables/VXReportSection.h"

namespace pagepress {

class TDetailShell;

// Every event receives the engine the shell prints with and the shell.
using TReportEvent = std::function<void(TBaseReport* PagePress, TDetailShell* ReportShell)>;
using TReportValidEvent = std::function<void(TBaseReport* PagePress, TDetailShell* ReportShell, bool& Valid)>;

class TDetailShell : public TBaseShell {
public:
  explicit TDetailShell(TComponent* AOwner = nullptr);
  std::string ClassName() const override { return "TDetailShell"; }

  // ===== Properties =====
  // The regions of the body header, of each row and of the body footer; assigning copies.
  TReportSection* SectionBodyHeader() { return &FSectionBodyHeader; }
  void SetSectionBodyHeader(TReportSection* Value) { FSectionBodyHeader.Assign(Value); }
  TReportSection* SectionRow() { return &FSectionRow; }
  void SetSectionRow(TReportSection* Value) { FSectionRow.Assign(Value); }
  TReportSection* SectionBodyFooter() { return &FSectionBodyFooter; }
  void SetSectionBodyFooter(TReportSection* Value) { FSectionBodyFooter.Assign(Value); }
  // Every row after the first starts on a new page.
  bool StartNewPage() const { return FStartNewPage; }
  void SetStartNewPage(bool Value) { FStartNewPage = Value; }

  // ===== Events =====
  TReportEvent OnBodyBefore;
  TReportEvent OnBodyHeader;
  TReportEvent OnBodyFooter;
  TReportEvent OnBodyAfter;
  TReportValidEvent OnRowBefore;
  TReportValidEvent OnRowPrint;
  TReportValidEvent OnRowAfter;

  // ===== Run state =====
  bool NewPagePending() const { return FNewPagePending; }
  // The row's validity after OnRowBefore.
  bool RowValid() const { return FRowValid; }

  // ===== Virtual operations, in slot order =====
  void Execute(TBaseReport* Report) override;
  virtual void DoBodyBefore();
  virtual void DoBodyHeader();
  virtual void AfterBodyHeader();
  virtual void BeginRow(bool& Valid);
  virtual void RowHeader();
  virtual void DoRowBefore(bool& Valid);
  virtual void DoRowPrint(bool& Valid);
  virtual void AfterRowPrint();
  virtual void AfterRowDetail();
  virtual void DoRowAfter(bool& Valid);
  virtual void RowFooter();
  virtual void EndRow(bool& Valid);
  virtual void AfterRows();
  virtual void DoBodyFooter();
  virtual void DoBodyAfter();

private:
  void PrintBody();
  // One row; returns whether another row follows.
  bool RowCycle();

  TReportSection FSectionBodyHeader;
  TReportSection FSectionRow;
  TReportSection FSectionBodyFooter;
  bool FStartNewPage = false;
  bool FNewPagePending = false;
  bool FRowValid = false;
};

}  // namespace pagepress
