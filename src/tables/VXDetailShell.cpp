/*
 * Runs the shell's print cycle. Execute binds the engine, prints the body and then always unbinds
 * it. The body runs the before and header steps, then row cycles until one reports that no row
 * follows, then the footer and after steps. WithFinally makes DoRowAfter, EndRow, AfterRows and
 * DoBodyAfter run even when an earlier step throws. The empty virtual slots do nothing here;
 * derived classes can override them.
 */
#include "tables/VXDetailShell.h"

#include "engine/VXBase.h"
#include "tables/VXFinally.h"

namespace pagepress {

TDetailShell::TDetailShell(TComponent* AOwner) : TBaseShell(AOwner) {}

void TDetailShell::Execute(TBaseReport* Report) {
  // When the engine cannot be bound, nothing prints and no event runs.
  if (!BindEngine(Report)) return;
  WithFinally([this] { PrintBody(); }, [this] { SetReport(nullptr); });
}

void TDetailShell::PrintBody() {
  FNewPagePending = false;
  DoBodyBefore();
  WithFinally(
      [this] {
        DoBodyHeader();
        AfterBodyHeader();
        WithFinally(
            [this] {
              while (RowCycle()) {
                // A page break is queued only after a row that OnRowBefore accepted, so the first
                // row never starts a page.
                if (FStartNewPage && FRowValid) FNewPagePending = true;
              }
            },
            [this] { AfterRows(); });
        // Skipped when a row throws, while AfterRows and DoBodyAfter still run.
        DoBodyFooter();
      },
      [this] { DoBodyAfter(); });
}

bool TDetailShell::RowCycle() {
  bool valid = true;
  BeginRow(valid);
  // BeginRow can end the loop before any event runs; EndRow still follows it.
  if (!valid) {
    EndRow(valid);
    return valid;
  }
  WithFinally(
      [this, &valid] {
        RowHeader();
        DoRowBefore(valid);
        FRowValid = valid;
        WithFinally(
            [this, &valid] {
              // A row rejected by OnRowBefore is not printed, but OnRowAfter still runs with Valid
              // false and may set it true to continue.
              if (!valid) return;
              if (FNewPagePending) {
                FNewPagePending = false;
                // The queued break is taken only by a row that actually prints.
                Report()->NewPage();
              }
              DoRowPrint(valid);
            },
            [this, &valid] { DoRowAfter(valid); });
        if (valid) {
          AfterRowPrint();
          AfterRowDetail();
        }
        RowFooter();
      },
      [this, &valid] { EndRow(valid); });
  return valid;
}

void TDetailShell::DoBodyBefore() {
  if (OnBodyBefore) OnBodyBefore(Report(), this);
}

void TDetailShell::DoBodyHeader() {
  if (!OnBodyHeader) return;
  FSectionBodyHeader.Apply(Report());
  OnBodyHeader(Report(), this);
}

void TDetailShell::AfterBodyHeader() {}

void TDetailShell::BeginRow(bool& /*Valid*/) {}

void TDetailShell::RowHeader() {}

void TDetailShell::DoRowBefore(bool& Valid) {
  if (OnRowBefore) OnRowBefore(Report(), this, Valid);
}

void TDetailShell::DoRowPrint(bool& Valid) {
  if (!OnRowPrint) return;
  FSectionRow.Apply(Report());
  OnRowPrint(Report(), this, Valid);
}

void TDetailShell::AfterRowPrint() {}

void TDetailShell::AfterRowDetail() {}

void TDetailShell::DoRowAfter(bool& Valid) {
  if (OnRowAfter) OnRowAfter(Report(), this, Valid);
}

void TDetailShell::RowFooter() {}

void TDetailShell::EndRow(bool& /*Valid*/) {}

void TDetailShell::AfterRows() {}

void TDetailShell::DoBodyFooter() {
  if (!OnBodyFooter) return;
  FSectionBodyFooter.Apply(Report());
  OnBodyFooter(Report(), this);
}

void TDetailShell::DoBodyAfter() {
  if (OnBodyAfter) OnBodyAfter(Report(), this);
}

}  // namespace pagepress
