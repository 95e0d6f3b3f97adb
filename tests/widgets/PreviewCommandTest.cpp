// pagepress preview: the snapshot in the preview window on a display; without one the tool
// says so and exits with 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "render/RenderTestSupport.h"
#include "widgets/WidgetApplication.h"
#include "widgets/XvfbDisplay.h"

namespace {

bool HaveProgram(const std::string& Name) {
  return std::system(("command -v " + Name + " >/dev/null 2>&1").c_str()) == 0;
}

class PreviewCommandTest : public testing::Test {
protected:
  // Recording the snapshot measures fonts, which needs the application object.
  static void SetUpTestSuite() { MakeWidgetApplication(); }
  void SetUp() override {
    TMemoryStream stream;
    RecordPages(stream, 3);
    stream.SaveToFile(FFolder.File("report.vsn"));
  }
  std::unique_ptr<TChildProcess> StartPreview(const std::string& Display) {
    return std::make_unique<TChildProcess>(
        std::vector<std::string>{PAGEPRESS_TOOL, "preview", FFolder.File("report.vsn")},
        std::vector<std::string>{"DISPLAY=" + Display, "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="},
        FFolder.File("out.log"), FFolder.File("err.log"));
  }
  std::string Errors() const { return ReadFileBytes(FFolder.File("err.log")); }

  TTempFolder FFolder;
};

TEST_F(PreviewCommandTest, WithoutADisplayItSaysSoAndExitsWith2) {
  auto preview = StartPreview("");
  EXPECT_EQ(preview->Wait(120), 2);
  EXPECT_NE(Errors().find("needs a display"), std::string::npos) << Errors();
}

TEST_F(PreviewCommandTest, ShowsTheSnapshotUntilTheWindowIsClosed) {
  for (const char* program : {"Xvfb", "xdotool", "import"})
    if (!HaveProgram(program)) GTEST_SKIP() << program << " is not installed (./test installs it)";
  TXvfbDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  auto preview = StartPreview(display.Name());
  // The caption names the program and the snapshot.
  const std::string window = display.FindWindow("pagepress - \\[ report.vsn \\]", 120);
  ASSERT_FALSE(window.empty()) << Errors();
  std::filesystem::create_directories(PAGEPRESS_SCREENSHOT_DIR);
  EXPECT_TRUE(display.Screenshot(window, std::string(PAGEPRESS_SCREENSHOT_DIR) + "/preview-command.png"));
  // "x" closes the window.
  ASSERT_TRUE(display.PressKey(window, "x"));
  EXPECT_EQ(preview->Wait(120), 0) << Errors();
}

}  // namespace
