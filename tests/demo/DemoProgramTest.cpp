// The demonstration program: without a display it says so and exits with 2; on a (virtual)
// display it shows its main window. Screenshots of the main window and the send-mail window
// are kept in the build folder for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "render/RenderTestSupport.h"
#include "widgets/DisplayScreenshots.h"

namespace {

class DemoProgramTest : public testing::Test {
protected:
  std::unique_ptr<TChildProcess> Start(const std::vector<std::string>& Command, const std::string& Display) {
    return std::make_unique<TChildProcess>(
        Command,
        std::vector<std::string>{"DISPLAY=" + Display,
                                 "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "HOME=" + FFolder.Path()},
        FFolder.File("out.log"), FFolder.File("err.log"));
  }
  std::string Errors() const { return ReadFileBytes(FFolder.File("err.log")); }
  void NeedVirtualDisplay() {
    const std::string missing = MissingProgram({"Xvfb", "xdotool", "import", "identify", "compare"});
    if (!missing.empty()) GTEST_SKIP() << missing << " is not installed (./test installs it)";
  }

  TTempFolder FFolder;
};

TEST_F(DemoProgramTest, WithoutADisplayItSaysSoAndExitsWith2) {
  auto demo = Start({PAGEPRESS_DEMO_PROGRAM}, "");
  EXPECT_EQ(demo->Wait(120), 2);
  EXPECT_NE(Errors().find("needs a display"), std::string::npos) << Errors();
}

TEST_F(DemoProgramTest, ADisplayThatCannotBeOpenedEndsItWith2) {
  // No X server listens on this display number.
  auto demo = Start({PAGEPRESS_DEMO_PROGRAM}, ":987");
  EXPECT_EQ(demo->Wait(120), 2);
  EXPECT_NE(Errors().find("could not be opened"), std::string::npos) << Errors();
}

TEST_F(DemoProgramTest, ShowsItsMainWindow) {
  NeedVirtualDisplay();
  if (IsSkipped()) return;
  TXvfbDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  auto demo = Start({PAGEPRESS_DEMO_PROGRAM}, display.Name());
  const std::string window = display.FindWindow("PagePress Demonstration", 120);
  ASSERT_FALSE(window.empty()) << Errors();
  CaptureWindow(display, window, "demo-main-window.png");
  EXPECT_EQ(demo->Wait(0), -1) << "the program keeps running until its window is closed";
}

TEST_F(DemoProgramTest, ShowsTheSendMailWindow) {
  NeedVirtualDisplay();
  if (IsSkipped()) return;
  TXvfbDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  auto window = Start({PAGEPRESS_DEMO_WINDOW_SHOW, "sendmail"}, display.Name());
  const std::string id = display.FindWindow("Send Mail", 120);
  ASSERT_FALSE(id.empty()) << Errors();
  CaptureWindow(display, id, "demo-send-mail-window.png");
  // Enter presses Send, which closes the window with OK.
  ASSERT_TRUE(display.PressKey(id, "Return"));
  EXPECT_EQ(window->Wait(120), 0) << Errors();
}

}  // namespace
