// A table of up to a million SQLite rows printed by a dataset table printer: recorded with the
// report filer into a snapshot file, then rendered to PDF. Rows per second for each step and
// the memory each step needs above what was in use before it: rows are read one at a time and
// pages leave memory as they are written, so the memory must stay flat whatever the row count.
//
// Measured (RelWithDebInfo, a 2-core machine shared with other builds, one run each):
//
//   rows       pages   wall    CPU     record growth  render growth  PDF      process peak
//   100,000    1,725   4.0 s   1.6 s   5.9 MB         0.3 MB         4.3 MB
//   1,000,000  17,242  40.6 s  16.0 s  2.9 MB         2.6 MB         43.8 MB  39.6 MB
//
// About 50,000 rows a second for each step. The record step's growth is the first run's
// fonts and caches, not rows. What the render keeps grows with the pages, not the rows, and
// only by what a PDF needs at its end: one cross-reference entry per object and one page
// reference per page (about 140 bytes a page).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchDatabase.h"
#include "PeakMemory.h"
#include "data/Table.h"
#include "platform/FileUtils.h"
#include "platform/Stream.h"
#include "stream/VXFiler.h"
#include "tables/VXDBTablePrinter.h"
#include "writers/LxRender_PDF.h"

using namespace pagepress;
using namespace benchsupport;

namespace {

// Prints the ledger of Database into FileName; returns the pages written.
int RecordLedger(const std::string& Database, const std::string& FileName) {
  TReportFiler filer;
  filer.SetStreamMode(smFile);
  filer.SetFileName(FileName);
  filer.SetTitle("Ledger");
  filer.SetMarginLeft(0.75);
  filer.SetMarginRight(0.75);
  filer.SetMarginTop(0.5);
  filer.SetMarginBottom(0.5);
  TTable ledger;
  ledger.SetDatabaseName(Database);
  ledger.SetTableName("ledger");
  filer.OnPrint = [&filer, &ledger](TObject*) {
    TDBTablePrinter table;
    table.Font()->SetName("Arial");
    table.Font()->SetSize(8);
    table.SetStartPos(0.75);
    table.SetDataSet(&ledger);
    auto column = [&table](const std::string& Field, double Width, TPrintJustify Justify,
                           const std::string& Format) {
      auto* c = static_cast<TDBTableColumn*>(table.CreateColumn(Field));
      c->SetFieldName(Field);
      c->SetHeading(Field);
      c->SetWidth(Width);
      c->SetJustify(Justify);
      c->SetDisplayFormat(Format);
      c->SetBoxLines(blBottom);
      return c;
    };
    column("id", 0.9, pjRight, "");
    column("account", 2.0, pjLeft, "");
    column("day", 1.2, pjLeft, "yyyy-mm-dd");
    column("amount", 1.4, pjRight, "#,##0.00")->SetTotals(true);
    table.CreateSection("Headings", stBodyHeader)->SetOutputType(otHeadings);
    table.CreateSection("Totals", stBodyFooter)->SetOutputType(otGrandTotals);
    table.Execute(&filer);
  };
  filer.Execute();
  return filer.PagesWritten();
}

void BM_DBTableToPdf(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const TBenchDatabase& database = TBenchDatabase::Of(rows);
  const std::string snapshot = BenchFile("ledger.vsn");
  const std::string pdf = BenchFile("ledger.pdf");
  int pages = 0;
  double recordSeconds = 0;
  double renderSeconds = 0;
  TPeakMemory recordMemory;
  TPeakMemory renderMemory;
  for (auto _ : state) {
    recordMemory.Start();
    auto start = std::chrono::steady_clock::now();
    pages = RecordLedger(database.Name(), snapshot);
    recordSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    renderMemory.Start();
    start = std::chrono::steady_clock::now();
    {
      TFileStream input(snapshot, fmOpenRead);
      TLxRenderPDF render;
      render.SetShowSetupDialog(false);
      render.SetShowProgress(false);
      render.PrintRender(&input, pdf);
    }
    renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["pages"] = pages;
  state.counters["rows_per_s"] = rows * runs / (recordSeconds + renderSeconds);
  state.counters["record_rows_per_s"] = rows * runs / recordSeconds;
  state.counters["render_rows_per_s"] = rows * runs / renderSeconds;
  if (recordMemory.Available()) state.counters["record_peak_growth_MB"] = recordMemory.GrowthMB();
  if (renderMemory.Available()) state.counters["render_peak_growth_MB"] = renderMemory.GrowthMB();
  state.counters["pdf_MB"] = FileSize(pdf) / 1048576.0;
  DeleteFile(snapshot);
  DeleteFile(pdf);
}
// Ten times the rows, the same memory.
BENCHMARK(BM_DBTableToPdf)->Arg(100000)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
