// Tables and memos at volume. A table of up to 100,000 rows (five columns, one of them a
// wrapped memo) recorded with the report filer into a snapshot file and rendered to PDF: pages
// per second for each step and the memory each step needs above what was in use before it,
// which must stay flat whatever the row count. And a memo of up to a megabyte printed over
// as many pages as it takes: time and memory grow linearly with its size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "PeakMemory.h"
#include "platform/FileUtils.h"
#include "platform/FloatFormat.h"
#include "platform/Stream.h"
#include "stream/VXFiler.h"
#include "tables/VXMemoBuf.h"
#include "tables/VXTablePrinter.h"
#include "writers/LxRender_PDF.h"

using namespace pagepress;

namespace {

const char* const Words[] = {"invoice", "customer", "quantity", "amount",  "delivery", "order",
                             "balance", "account",  "payment",  "total",   "period",   "item",
                             "shipped", "returned", "credited", "pending", "overdue",  "settled"};

std::string BenchFile(const std::string& Name) {
  return GetTempPath() + "pagepress-bench-" + std::to_string(::getpid()) + "-" + Name;
}

// A note of 6 to 30 words, the same for the same row.
std::string Note(int Row) {
  std::string note;
  const int count = 6 + (Row * 7) % 25;
  for (int w = 0; w < count; ++w) {
    if (w > 0) note += ' ';
    note += Words[(Row + w * 5) % 18];
  }
  return note;
}

// Records a table of Rows rows into FileName; returns the pages written.
int RecordTable(const std::string& FileName, int Rows) {
  TReportFiler filer;
  filer.SetStreamMode(smFile);
  filer.SetFileName(FileName);
  filer.SetTitle("Table benchmark");
  filer.SetMarginLeft(0.75);
  filer.SetMarginRight(0.75);
  filer.SetMarginTop(0.75);
  filer.SetMarginBottom(0.75);
  filer.OnPrint = [&filer, Rows](TObject*) {
    int row = 0;
    TTablePrinter table;
    table.Font()->SetName("Arial");
    table.Font()->SetSize(9);
    table.SetStartPos(0.75);
    table.OnInitTable = [&row, Rows](TTablePrinter*, bool& Valid) { Valid = Rows > 0; };
    table.OnGetNextRow = [&row, Rows](TTablePrinter*, bool& Valid) { Valid = ++row < Rows; };
    auto column = [&table](const std::string& Heading, double Width, TPrintJustify Justify) {
      TTableColumn* c = table.CreateColumn(Heading);
      c->SetHeading(Heading);
      c->SetWidth(Width);
      c->SetJustify(Justify);
      c->SetBoxLines(blBottom);
      return c;
    };
    column("No", 0.7, pjRight)->OnRowSetup = [&row](TTableColumn* C) {
      C->MemoBuf()->SetText(IntToStr(row + 1));
    };
    column("Account", 1.2, pjLeft)->OnRowSetup = [&row](TTableColumn* C) {
      C->MemoBuf()->SetText("ACC-" + IntToStr(100000 + (row * 37) % 90000));
    };
    TTableColumn* note = column("Note", 3.0, pjLeft);
    note->SetOverflowMethod(omWrap);
    note->OnRowSetup = [&row](TTableColumn* C) { C->MemoBuf()->SetText(Note(row)); };
    column("Date", 0.9, pjLeft)->OnRowSetup = [&row](TTableColumn* C) {
      C->MemoBuf()->SetText(FormatFloat("00", 1 + row % 28) + "." + FormatFloat("00", 1 + row % 12) +
                            ".2024");
    };
    TTableColumn* amount = column("Amount", 1.2, pjRight);
    amount->SetTotals(true);
    amount->SetDisplayFormat("#,##0.00");
    amount->OnRowSetup = [&row](TTableColumn* C) {
      C->MemoBuf()->SetText(FormatFloat("#,##0.00", ((row * 7919) % 100000) / 100.0));
    };
    TTableSection* headings = table.CreateSection("Headings", stBodyHeader);
    headings->SetOutputType(otHeadings);
    headings->SetShadePercent(15);
    TTableSection* totals = table.CreateSection("Totals", stBodyFooter);
    totals->SetOutputType(otGrandTotals);
    table.Execute(&filer);
  };
  filer.Execute();
  return filer.PagesWritten();
}

void BM_TableRecordAndRenderToPdf(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string snapshot = BenchFile("table.vsn");
  const std::string pdf = BenchFile("table.pdf");
  int pages = 0;
  double recordSeconds = 0;
  double renderSeconds = 0;
  TPeakMemory recordMemory;
  TPeakMemory renderMemory;
  for (auto _ : state) {
    recordMemory.Start();
    auto start = std::chrono::steady_clock::now();
    pages = RecordTable(snapshot, rows);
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
  state.counters["record_pages_per_s"] = pages * runs / recordSeconds;
  state.counters["render_pages_per_s"] = pages * runs / renderSeconds;
  if (recordMemory.Available()) state.counters["record_peak_growth_MB"] = recordMemory.GrowthMB();
  if (renderMemory.Available()) state.counters["render_peak_growth_MB"] = renderMemory.GrowthMB();
  state.counters["pdf_MB"] = FileSize(pdf) / 1048576.0;
  DeleteFile(snapshot);
  DeleteFile(pdf);
}
// Ten times the rows, the same memory.
BENCHMARK(BM_TableRecordAndRenderToPdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1);

// A memo of Bytes bytes printed in one PrintMemo over as many pages as it takes.
void BM_PrintMemo(benchmark::State& state) {
  const int bytes = static_cast<int>(state.range(0));
  std::string text;
  text.reserve(static_cast<size_t>(bytes));
  for (int word = 0; static_cast<int>(text.size()) < bytes; ++word) {
    text += Words[word % 18];
    text += word % 97 == 96 ? "\r\n" : " ";
  }
  text.resize(static_cast<size_t>(bytes));
  const std::string snapshot = BenchFile("memo.vsn");
  TPeakMemory memory;
  int pages = 0;
  for (auto _ : state) {
    memory.Start();
    TReportFiler filer;
    filer.SetStreamMode(smFile);
    filer.SetFileName(snapshot);
    filer.SetMarginLeft(1);
    filer.SetMarginRight(1);
    filer.SetMarginTop(1);
    filer.SetMarginBottom(1);
    // The engine never turns a page by itself: the report does when the section is full.
    filer.OnEndOfSection = [&filer](TObject*) { filer.NewPage(); };
    filer.OnPrint = [&filer, &text](TObject*) {
      TMemoBuf memo;
      memo.SetText(text);
      memo.PrintStart = 1;
      memo.PrintEnd = 7.5;
      filer.PrintMemo(&memo, 0, false);
    };
    filer.Execute();
    pages = filer.PagesWritten();
  }
  state.counters["pages"] = pages;
  if (memory.Available()) state.counters["peak_growth_MB"] = memory.GrowthMB();
  state.SetComplexityN(bytes);
  DeleteFile(snapshot);
}
BENCHMARK(BM_PrintMemo)
    ->RangeMultiplier(2)
    ->Range(128 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
