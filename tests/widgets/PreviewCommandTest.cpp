// pagepress preview: the snapshot in the preview window on a display; without one the tool
// says so and exits with 2. On the display, an example report is kept as screenshots at 100 %
// and fitted to the page, with the setup window its print command opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render/RenderTestSupport.h"
#include "widgets/DisplayScreenshots.h"
#include "widgets/WidgetApplication.h"
#include "widgets/XvfbDisplay.h"

namespace {

class PreviewCommandTest : public testing::Test {
protected:
  // Recording the snapshot measures fonts, which needs the application object.
  static void SetUpTestSuite() { MakeWidgetApplication(); }
  void SetUp() override {
    TMemoryStream stream;
    RecordPages(stream, 3);
    stream.SaveToFile(FFolder.File("report.vsn"));
  }
  std::unique_ptr<TChildProcess> StartPreview(const std::string& Display, const std::string& FileName) {
    return std::make_unique<TChildProcess>(
        std::vector<std::string>{PAGEPRESS_TOOL, "preview", FileName},
        std::vector<std::string>{"DISPLAY=" + Display, "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="},
        FFolder.File("out.log"), FFolder.File("err.log"));
  }
  std::string Errors() const { return ReadFileBytes(FFolder.File("err.log")); }

  TTempFolder FFolder;
};

TEST_F(PreviewCommandTest, WithoutADisplayItSaysSoAndExitsWith2) {
  auto preview = StartPreview("", FFolder.File("report.vsn"));
  EXPECT_EQ(preview->Wait(120), 2);
  EXPECT_NE(Errors().find("needs a display"), std::string::npos) << Errors();
}

TEST_F(PreviewCommandTest, ShowsTheExampleInvoiceUntilTheWindowIsClosed) {
  const std::string missing = MissingProgram({"Xvfb", "xdotool", "import", "identify", "compare"});
  if (!missing.empty()) GTEST_SKIP() << missing << " is not installed (./test installs it)";
  const std::string invoice = FFolder.File("invoice.vsn");
  TChildProcess sample({PAGEPRESS_TOOL, "sample", "invoice", invoice}, {}, FFolder.File("sample.log"),
                       FFolder.File("err.log"));
  ASSERT_EQ(sample.Wait(120), 0) << Errors();

  TXvfbDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  auto preview = StartPreview(display.Name(), invoice);
  // The caption names the program and the snapshot.
  const std::string window = display.FindWindow("pagepress - \\[ invoice.vsn \\]", 120);
  ASSERT_FALSE(window.empty()) << Errors();
  const std::string full = CaptureWindow(display, window, "preview-window-100.png");
  // "f" fits the page into the window.
  ASSERT_TRUE(display.PressKey(window, "f"));
  CaptureWindow(display, window, "preview-window-fit.png", full);

  // Print asks for the pages first, in the setup window.
  ASSERT_TRUE(display.PressKey(window, "ctrl+p"));
  const std::string setup = display.FindWindow("Output Options", 120);
  ASSERT_FALSE(setup.empty()) << Errors();
  CaptureWindow(display, setup, "preview-print-setup-window.png");
  ASSERT_TRUE(display.PressKey(setup, "Escape"));

  // "x" closes the window.
  ASSERT_TRUE(display.PressKey(window, "x"));
  EXPECT_EQ(preview->Wait(120), 0) << Errors();
}

}  // namespace
