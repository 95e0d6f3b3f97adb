// The preview window on the offscreen platform, over a snapshot of the 1,000-page text report
// of the PDF benchmark:
//   BM_OpenPreviewWindow   the time from creating the window to its first page shown (goal:
//                          under a second, and the same for 10 pages as for 1,000);
//   BM_PageForward         Next pressed once per iteration, through every page (the time of
//                          one iteration is one page); the resident memory after the first
//                          page, after the 50th (the window has made what it keeps), the middle
//                          and the last page (goal: flat from the 50th page on).
// Results are in bench/README.md.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "../BenchReport.h"
#include "platform/WidgetDialogService.h"
#include "reportsystem/VXPreviewForm.h"
#include "stream/VXFPreview.h"

using namespace pagepress;

namespace {

using namespace bench;

// The pages after which the window has made everything it keeps (caches, backing store).
constexpr int WarmPages = 50;

// The widget application, off screen, made before anything measures a font.
void EnsureWidgets() {
  static const bool installed = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return InstallWidgetDialogService();
  }();
  if (!installed) std::abort();
}

// A snapshot of Pages pages, recorded once per process and removed at its end.
const std::string& Snapshot(int Pages) {
  struct TFiles {
    std::map<int, std::string> Names;
    ~TFiles() {
      for (const auto& [pages, name] : Names) DeleteFile(name);
    }
  };
  static TFiles files;
  auto hit = files.Names.find(Pages);
  if (hit == files.Names.end()) {
    const std::string name = BenchFile("window-" + std::to_string(Pages) + ".vsn");
    Record(name, Pages);
    hit = files.Names.emplace(Pages, name).first;
  }
  return hit->second;
}

// A preview window of the report system's default size showing FileName, its first page drawn
// and painted.
std::unique_ptr<TVXPreviewForm> OpenWindow(TReportSystem& System, const std::string& FileName) {
  auto form = std::make_unique<TVXPreviewForm>(&System);
  form->resize(System.SystemPreview()->FormWidth(), System.SystemPreview()->FormHeight());
  form->LoadFile(FileName);
  form->show();
  QApplication::processEvents();
  return form;
}

void BM_OpenPreviewWindow(benchmark::State& state) {
  EnsureWidgets();
  const std::string& fileName = Snapshot(static_cast<int>(state.range(0)));
  TReportSystem system;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<TVXPreviewForm> form = OpenWindow(system, fileName);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    if (form->FilePreview()->CurrentPage() != 1) state.SkipWithError("the first page is not shown");
  }
}
BENCHMARK(BM_OpenPreviewWindow)
    ->ArgName("pages")
    ->Arg(10)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PageForward(benchmark::State& state) {
  EnsureWidgets();
  const int pages = static_cast<int>(state.range(0));
  TReportSystem system;
  std::unique_ptr<TVXPreviewForm> form = OpenWindow(system, Snapshot(pages));
  const double first = CurrentRssMB();
  double warm = 0;
  double middle = 0;
  for (auto _ : state) {
    form->NextAction()->trigger();
    QApplication::processEvents();
    const int page = form->FilePreview()->CurrentPage();
    if (page == WarmPages) warm = CurrentRssMB();
    if (page == pages / 2) middle = CurrentRssMB();
  }
  if (form->FilePreview()->CurrentPage() != pages) state.SkipWithError("the last page was not reached");
  const double last = CurrentRssMB();
  state.counters["rss_page_1_MB"] = first;
  state.counters["rss_page_50_MB"] = warm;
  state.counters["rss_middle_MB"] = middle;
  state.counters["rss_last_MB"] = last;
  state.counters["growth_after_page_50_MB"] = last - warm;
}
// One iteration per page after the first: every page is shown once.
BENCHMARK(BM_PageForward)->ArgName("pages")->Arg(1000)->Iterations(999)->Unit(benchmark::kMillisecond);

}  // namespace
