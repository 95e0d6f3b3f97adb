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
#include "support/TestNames.h"
#include "widgets/DisplayScreenshots.h"
#include "widgets/WidgetApplication.h"
#include "widgets/XvfbDisplay.h"

namespace {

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
    const std::string missing = MissingProgram({"Xvfb", "xdotool", "import", "identify", "compare"});
    if (!missing.empty()) GTEST_SKIP() << missing << " is not installed (./test installs it)";
    FDisplay = std::make_unique<TXvfbDisplay>();
    ASSERT_FALSE(FDisplay->Name().empty()) << "Xvfb did not start";
    ConvertSetupTest::SetUp();
  }

  std::string Capture(const std::string& Window, const std::string& Name, const std::string& Previous = "") {
    return CaptureWindow(*FDisplay, Window, Name, Previous);
  }
  // A screenshot of each tab of the dialog Window, brought to the front in turn with Ctrl+Tab
  // (Return then still means OK): Prefix followed by the tab's name.
  void CaptureTabs(const std::string& Window, const std::string& Prefix,
                   const std::vector<std::string>& Tabs) {
    std::string previous;
    for (const std::string& tab : Tabs) {
      previous = Capture(Window, Prefix + tab + ".png", previous);
      ASSERT_TRUE(FDisplay->PressKey(Window, "ctrl+Tab"));
    }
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
  CaptureTabs(window, "pdf-render-setup-", {"main", "background", "content", "compression"});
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

// --- The Excel and picture renders ---

// A format of --format, the file it writes, its dialog's title and, for the formats whose
// dialog is kept as screenshots, its tabs and an independent reader's word on the file (a
// shell command given the file, and what it prints; the system's python, which has xlrd).
struct FormatCase {
  const char* Name;
  const char* Format;
  const char* Output;
  const char* Title;
  std::vector<std::string> Tabs = {};
  const char* Reader = "";
  const char* ReaderSays = "";
};

class ConvertFormatSetupTest : public ConvertSetupOnDisplayTest,
                               public testing::WithParamInterface<FormatCase> {
protected:
  std::unique_ptr<TChildProcess> StartFormat() {
    return StartConvert(FDisplay->Name(), GetParam().Output, {"--format", GetParam().Format});
  }
};

// Each tab is kept as a screenshot; Return writes the file.
TEST_P(ConvertFormatSetupTest, ReturnConfirmsTheDialogAndWritesTheFile) {
  auto convert = StartFormat();
  const std::string window = FDisplay->FindWindow(GetParam().Title, 120);
  ASSERT_FALSE(window.empty()) << Errors();
  CaptureTabs(window, std::string(GetParam().Name) + "-render-setup-", GetParam().Tabs);
  ASSERT_TRUE(FDisplay->PressKey(window, "Return"));
  ASSERT_EQ(convert->Wait(120), 0) << Errors();
  const std::string output = FFolder.File(GetParam().Output);
  ASSERT_TRUE(FileExists(output));
  EXPECT_EQ(TXvfbDisplay::ShellOutput(std::string(GetParam().Reader) + " '" + output + "' 2>&1"), GetParam().ReaderSays);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ConvertFormatSetupTest,
    testing::Values(FormatCase{"excel",
                               "xls",
                               "out.xls",
                               "Excel Render Setup",
                               {"main", "formatting"},
                               "/usr/bin/python3 -c 'import sys, xlrd; "
                               "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); "
                               "print([c.value for r in range(s.nrows) for c in s.row(r) if c.value][0])'",
                               "Page 1\n"},
                    FormatCase{"jpeg",
                               "jpg",
                               "out.jpg",
                               "JPEG Render Setup",
                               {"main", "background", "quality-scaling"},
                               "identify -format '%m %w'",
                               "JPEG 816"}),
    testnames::TNamedCase());

class ConvertFormatCancelTest : public ConvertFormatSetupTest {};

// Escape cancels: nothing is written.
TEST_P(ConvertFormatCancelTest, ShowsItsDialogAndEscapeWritesNothing) {
  auto convert = StartFormat();
  const std::string window = FDisplay->FindWindow(GetParam().Title, 120);
  ASSERT_FALSE(window.empty()) << Errors();
  ASSERT_TRUE(FDisplay->PressKey(window, "Escape"));
  EXPECT_EQ(convert->Wait(120), 1);
  EXPECT_NE(Errors().find("the render was cancelled"), std::string::npos) << Errors();
  EXPECT_EQ(FFolder.Files(), (std::vector<std::string>{"err.log", "out.log", "report.vsn"}));
}

INSTANTIATE_TEST_SUITE_P(Formats, ConvertFormatCancelTest,
                         testing::Values(FormatCase{"excel", "xls", "out.xls", "Excel Render Setup"},
                                         FormatCase{"bmp", "bmp", "out.bmp", "BMP Render Setup"},
                                         FormatCase{"jpeg", "jpg", "out.jpg", "JPEG Render Setup"},
                                         FormatCase{"gif", "gif", "out.gif", "GIF Render Setup"},
                                         FormatCase{"emf", "emf", "out.emf", "Metafile Render Setup"},
                                         FormatCase{"wmf", "wmf", "out.wmf", "Metafile Render Setup"}),
                         testnames::TNamedCase());

}  // namespace
