// The preview engine walking the 1,000-page text report of the PDF benchmark: milliseconds
// per page shown (the time of one iteration), at 100 % and at the page-width zoom. The goal
// is under 30 ms a page. The stream is read from its file page by page and one page bitmap
// is reused, so the memory the walk needs stays flat whatever the number of pages.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchReport.h"
#include "platform/Bitmap.h"
#include "stream/VXFPreview.h"
#include "stream/VXScrollBox.h"

using namespace pagepress;

namespace {

using namespace bench;

// A scroll box of a typical preview window, without a window.
class TBenchScrollBox : public TVXScrollBox {
public:
  int Width() const override { return 800; }
  int Height() const override { return 600; }
  int ClientWidth() const override { return 796 - (FVertRange > 596 ? 17 : 0); }
  int ClientHeight() const override { return 596 - (FHorzRange > 796 ? 17 : 0); }
  int HorzRange() const override { return FHorzRange; }
  int VertRange() const override { return FVertRange; }
  void SetHorzRange(int Value) override { FHorzRange = Value; }
  void SetVertRange(int Value) override { FVertRange = Value; }
  int HorzPosition() const override { return 0; }
  int VertPosition() const override { return 0; }
  void SetHorzPosition(int) override {}
  void SetVertPosition(int) override {}
  TColor Color() const override { return clGray; }
  void CreateImage() override {}
  void SetImageBounds(const TRect&) override {}
  void ShowPicture(TBitmap*) override {}
  void FreeImage() override {}

private:
  int FHorzRange = 0;
  int FVertRange = 0;
};

// Arguments: the report's page count, and 1 to show the pages at the page-width zoom.
void BM_PreviewPages(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const bool pageWidth = state.range(1) != 0;
  const std::string stream = BenchFile("preview.vsn");
  Record(stream, pages);
  TBenchScrollBox box;
  TFilePreview preview;
  preview.SetStreamMode(smFile);
  preview.SetFileName(stream);
  preview.SetScrollBox(&box);
  preview.SetShadowDepth(3);
  preview.SetMarginPercent(2);
  preview.Execute();
  if (pageWidth) preview.SetZoomFactor(-2);
  const bool reset = ResetPeakRss();
  const double before = CurrentRssMB();
  int page = 1;
  for (auto _ : state) {
    page = page % pages + 1;
    preview.DrawPage(page);
  }
  state.counters["zoom_percent"] = preview.ZoomFactor();
  if (reset) state.counters["step_peak_growth_MB"] = HighWaterMB() - before;
  state.counters["process_peak_rss_MB"] = PeakRssMB();
  preview.EndJob();
  DeleteFile(stream);
}
BENCHMARK(BM_PreviewPages)
    ->ArgNames({"pages", "page_width"})
    ->Args({250, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
