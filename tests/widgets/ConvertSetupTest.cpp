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

// The standard output of a shell command.
std::string ShellOutput(const std::string& Command) {
  std::string output;
  FILE* pipe = popen(Command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  pclose(pipe);
  return output;
}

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

  // A screenshot of Window under the build folder; its path. The window repaints after it
  // shows or handles a key, so the shot is taken again for a while until it has something
  // drawn on it and differs from Previous (the shot before a key changed the window).
  std::string Capture(const std::string& Window, const std::string& Name, const std::string& Previous = "") {
    std::filesystem::create_directories(PAGEPRESS_SCREENSHOT_DIR);
    const std::string file = std::string(PAGEPRESS_SCREENSHOT_DIR) + "/" + Name;
    std::string info;
    for (int attempt = 0; attempt < 25; ++attempt) {
      std::filesystem::remove(file);
      if (!FDisplay->Screenshot(Window, file)) break;
      info = ShellOutput("identify -format '%w %h %[fx:standard_deviation]' '" + file + "'");
      int width = 0, height = 0;
      double deviation = 0;
      const bool drawn = std::sscanf(info.c_str(), "%d %d %lf", &width, &height, &deviation) == 3 &&
                         width > 300 && height > 200 && deviation > 0.01;
      if (drawn && (Previous.empty() || DifferentPixels(file, Previous) > 0)) return file;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ADD_FAILURE() << file << " shows no window, a blank one or the same picture as " << Previous << ": "
                  << info;
    return file;
  }
  // How many pixels of two pictures differ.
  static long DifferentPixels(const std::string& A, const std::string& B) {
    return std::atol(ShellOutput("compare -metric AE '" + A + "' '" + B + "' null: 2>&1").c_str());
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
  EXPECT_EQ(ShellOutput("qpdf --show-npages '" + FFolder.File("out.pdf") + "'"), "1\n");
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
