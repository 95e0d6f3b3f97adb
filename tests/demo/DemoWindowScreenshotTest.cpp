// The demonstration's windows on a virtual display, as a user sees them: the ad hoc table
// report window, the chart window and the preview of the BioLife report. Each is captured as
// a PNG file under the build folder's screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "widgets/DisplayScreenshots.h"

namespace {

struct TShownWindow {
  std::string Argument;  // what demo_window_show shows
  std::string Title;
  std::string File;
  int MinWidth, MinHeight;  // the window's least size in pixels
};

std::ostream& operator<<(std::ostream& Out, const TShownWindow& Shown) {
  return Out << Shown.Argument;
}

class DemoWindowScreenshotTest : public ::testing::TestWithParam<TShownWindow> {
protected:
  void SetUp() override {
    const std::string missing = MissingProgram({"Xvfb", "xdotool", "import", "identify"});
    if (!missing.empty()) GTEST_SKIP() << missing << " is not installed (./test installs it)";
    FDisplay = std::make_unique<TXvfbDisplay>();
    ASSERT_FALSE(FDisplay->Name().empty()) << "Xvfb did not start";
  }

  std::unique_ptr<TXvfbDisplay> FDisplay;
};

TEST_P(DemoWindowScreenshotTest, ShowsTheWindowDrawn) {
  const TShownWindow& shown = GetParam();
  std::filesystem::create_directories(PAGEPRESS_SCREENSHOT_DIR);
  const std::string errors = std::string(PAGEPRESS_SCREENSHOT_DIR) + "/" + shown.Argument + ".log";
  TChildProcess program({PAGEPRESS_DEMO_WINDOW_SHOW, shown.Argument},
                        {FDisplay->Environment(), "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}, "/dev/null",
                        errors);
  const std::string window = FDisplay->FindWindow(shown.Title, 120);
  ASSERT_FALSE(window.empty()) << shown.Title << " did not show; see " << errors;
  CaptureWindow(*FDisplay, window, shown.File, "", shown.MinWidth, shown.MinHeight);
}

INSTANTIATE_TEST_SUITE_P(
    DemoWindows, DemoWindowScreenshotTest,
    ::testing::Values(TShownWindow{"adhoc", "PagePress Demo with LxVellumRenders", "demo-adhoc-report.png",
                                   400, 300},
                      TShownWindow{"chart", "TChart Test", "demo-chart.png", 547, 449},
                      TShownWindow{"biolife", "Report Preview", "demo-preview-biolife.png", 800, 600}),
    [](const ::testing::TestParamInfo<TShownWindow>& Info) { return Info.param.Argument; });

}  // namespace
