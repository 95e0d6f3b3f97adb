// A long text report recorded with the report filer and rendered to PDF: pages per second
// for each step, and the memory each step needs. The page stream lives in a temporary
// file, so the render's memory is what the PDF writer itself keeps: it must stay flat
// whatever the number of pages (only the page list and the cross-reference offsets grow,
// a few bytes a page).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchReport.h"
#include "platform/Stream.h"
#include "writers/LxRender_PDF.h"

using namespace pagepress;
using namespace benchsupport;

namespace {

using namespace bench;

void BM_RecordTextReport(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const std::string file = BenchFile("record.vsn");
  const bool reset = ResetPeakRss();
  const double before = CurrentRssMB();
  for (auto _ : state) Record(file, pages);
  state.counters["pages_per_s"] =
      benchmark::Counter(static_cast<double>(pages) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["stream_MB"] = FileSize(file) / 1048576.0;
  if (reset) state.counters["step_peak_growth_MB"] = HighWaterMB() - before;
  state.counters["process_peak_rss_MB"] = PeakRssMB();
  DeleteFile(file);
}
BENCHMARK(BM_RecordTextReport)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RenderTextReportToPdf(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const std::string stream = BenchFile("render.vsn");
  const std::string pdf = BenchFile("render.pdf");
  Record(stream, pages);
  TLxRenderPDF render;
  render.SetShowSetupDialog(false);
  render.SetShowProgress(false);
  const bool reset = ResetPeakRss();
  const double before = CurrentRssMB();
  for (auto _ : state) {
    TFileStream input(stream, fmOpenRead);
    render.PrintRender(&input, pdf);
  }
  state.counters["pages_per_s"] =
      benchmark::Counter(static_cast<double>(pages) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["pdf_MB"] = FileSize(pdf) / 1048576.0;
  // What rendering needed above the memory in use before it: flat in the page count.
  if (reset) state.counters["step_peak_growth_MB"] = HighWaterMB() - before;
  state.counters["process_peak_rss_MB"] = PeakRssMB();
  DeleteFile(stream);
  DeleteFile(pdf);
}
BENCHMARK(BM_RenderTextReportToPdf)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
