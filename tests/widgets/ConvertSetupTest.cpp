// pagepress convert --setup: the render's setup dialog comes up on the display first, set
// from the command line's options; Return confirms it and the file is written, Escape
// cancels. The dialogs are captured as screenshots under the build folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "render/RenderTestSupport.h"
#include "widgets/WidgetApplication.h"
#include "widgets/XvfbDisplay.h"

namespace {

bool HaveProgram(const std::string& Name) {
  return std::system(("command -v " + Name + " >/dev/null 2>&1").c_str()) == 0;
}

class ConvertSetupTest : public testing::Test {
protected:
  // Recording the snapshot measures fonts, which needs the application object.
  static void SetUpTestSuite() { MakeWidgetApplication(); }
  void SetUp() override {
    TMemoryStream stream;
    RecordPages(stream, 3);
    stream.SaveToFile(FFolder.File("report.vsn"));
  }

  // Runs "pagepress convert --setup report.vsn Output Options" in the background with the
  // display Display (empty: none).
  std::unique_ptr<TChildProcess> StartConvert(const std::string& Display, const std::string& Output,
                                              const std::vector<std::string>& Options = {}) {
    std::vector<std::string> arguments = {PAGEPRESS_TOOL, "convert", "--setup", FFolder.File("report.vsn"),
                                          FFolder.File(Output)};
    arguments.insert(arguments.end(), Options.begin(), Options.end());
    return std::make_unique<TChildProcess>(
        arguments, std::vector<std::string>{"DISPLAY=" + Display, "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="},
        FFolder.File("out.log"), FFolder.File("err.log"));
  }
  std::string Errors() const { return ReadFileBytes(FFolder.File("err.log")); }

  TTempFolder FFolder;
};

// Tests that show windows on a virtual display.
class ConvertSetupOnDisplayTest : public ConvertSetupTest {
protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", "xdotool", "import", "identify", "compare"})
      if (!HaveProgram(program)) GTEST_SKIP() << program << " is not installed (./test installs it)";
    FDisplay = std::make_unique<TXvfbDisplay>();
    ASSERT_FALSE(FDisplay->Name().empty()) << "Xvfb did not start";
    ConvertSetupTest::SetUp();
  }

  // A screenshot of Window under the build folder (see TXvfbDisplay::Capture); its path.
  std::string Capture(const std::string& Window, const std::string& Name, const std::string& Previous = "") {
    std::filesystem::create_directories(PAGEPRESS_SCREENSHOT_DIR);
    const std::string file = std::string(PAGEPRESS_SCREENSHOT_DIR) + "/" + Name;
    std::string info;
    if (!FDisplay->Capture(Window, file, info, Previous))
      ADD_FAILURE() << file << " shows no window, a blank one or the same picture as " << Previous << ": "
                    << info;
    return file;
  }

  std::unique_ptr<TXvfbDisplay> FDisplay;
};

TEST_F(ConvertSetupTest, WithoutADisplayItSaysSoAndExitsWith2) {
  auto convert = StartConvert("", "out.pdf");
  EXPECT_EQ(convert->Wait(120), 2);
  EXPECT_NE(Errors().find("--setup shows the render's setup dialog and needs a display"), std::string::npos)
      << Errors();
  EXPECT_FALSE(FileExists(FFolder.File("out.pdf")));
}

TEST_F(ConvertSetupOnDisplayTest, ReturnConfirmsTheDialogSetFromTheOptions) {
  auto convert = StartConvert(FDisplay->Name(), "out.pdf", {"--pages", "2"});
  const std::string window = FDisplay->FindWindow("PDF Render Setup", 120);
  ASSERT_FALSE(window.empty()) << Errors();
  // Every tab of the dialog, brought to the front in turn (Return then still means OK).
  std::string previous;
  for (const char* tab : {"main", "background", "content", "compression"}) {
    previous = Capture(window, std::string("pdf-render-setup-") + tab + ".png", previous);
    ASSERT_TRUE(FDisplay->PressKey(window, "ctrl+Tab"));
  }
  ASSERT_TRUE(FDisplay->PressKey(window, "Return"));
  ASSERT_EQ(convert->Wait(120), 0) << Errors();
  ASSERT_TRUE(FileExists(FFolder.File("out.pdf")));
  // The dialog opened with "Pages:" 2, and OK kept it.
  EXPECT_EQ(TXvfbDisplay::ShellOutput("qpdf --show-npages '" + FFolder.File("out.pdf") + "'"), "1\n");
}

TEST_F(ConvertSetupOnDisplayTest, EscapeCancelsAndWritesNothing) {
  auto convert = StartConvert(FDisplay->Name(), "out.html");
  const std::string window = FDisplay->FindWindow("HTML Render Setup", 120);
  ASSERT_FALSE(window.empty()) << Errors();
  Capture(window, "html-render-setup.png");
  ASSERT_TRUE(FDisplay->PressKey(window, "Escape"));
  EXPECT_EQ(convert->Wait(120), 1);
  EXPECT_NE(Errors().find("the render was cancelled"), std::string::npos) << Errors();
  EXPECT_EQ(FFolder.Files(), (std::vector<std::string>{"err.log", "out.log", "report.vsn"}));
}

}  // namespace
