// The progress window a render shows while it generates: it counts the pages, its Cancel
// button stops the render, and it is gone when the render ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/QtBridge.h"
#include "render/LxRenderProgressDlg.h"
#include "render/RenderTestSupport.h"
#include "widgets/WidgetApplication.h"
#include "writers/LxRender_Text.h"

using namespace pagepress;

namespace {

// The visible progress window, or nullptr.
QDialog* ProgressWindow() {
  // Only a visible dialog with this exact title counts. A window that has merely been hidden is
  // treated as gone.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (dialog && dialog->isVisible() && dialog->windowTitle() == QStringLiteral("Generating Page..."))
      return dialog;
  }
  return nullptr;
}

std::string LabelOf(QDialog* Window) {
  const auto labels = Window->findChildren<QLabel*>();
  // The text of the first label found, or empty when the window has none.
  return labels.isEmpty() ? std::string() : QStringToAnsi(labels.first()->text());
}

class RenderProgressWindowTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    MakeWidgetApplication();
    // Installing the progress window must succeed once before any test runs.
    ASSERT_TRUE(InstallRenderProgressWindow());
  }
  void SetUp() override {
    // Three recorded pages give the " of 3" total. With no setup dialog, PrintRender goes straight
    // to generating.
    RecordPages(FStream, 3);
    FRender.SetShowSetupDialog(false);
    FRender.SetShowProgress(true);
  }

  TMemoryStream FStream;
  TLxRenderText FRender;
  TTempFolder FFolder;
};

TEST_F(RenderProgressWindowTest, CountsThePagesAndClosesAtTheEnd) {
  std::vector<std::string> labels;
  // At each page start, the label is captured, or "(no window)" if the window is absent.
  FRender.OnPageBegin = [&](TVXRender*) {
    QDialog* window = ProgressWindow();
    labels.push_back(window ? LabelOf(window) : "(no window)");
  };
  FRender.PrintRender(&FStream, FFolder.Path() + "/report.txt");

  ASSERT_EQ(labels.size(), 3u);
  for (const std::string& label : labels) EXPECT_NE(label.find(" of 3"), std::string::npos) << label;
  // The window must be gone once PrintRender returns.
  EXPECT_EQ(ProgressWindow(), nullptr);
  EXPECT_TRUE(FileExists(FFolder.Path() + "/report.txt"));
}

TEST_F(RenderProgressWindowTest, CancelButtonStopsTheRenderAndRemovesItsFile) {
  FRender.OnPageBegin = [&](TVXRender*) {
    QDialog* window = ProgressWindow();
    ASSERT_NE(window, nullptr);
    const auto buttons = window->findChildren<QPushButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    // The first push button is clicked as soon as the first page starts.
    buttons.first()->click();
  };
  FRender.PrintRender(&FStream, FFolder.Path() + "/report.txt");

  EXPECT_TRUE(FRender.Cancelled());
  // Cancelling also deletes the partly written output file.
  EXPECT_FALSE(FileExists(FFolder.Path() + "/report.txt"));
  EXPECT_EQ(ProgressWindow(), nullptr);
}

}  // namespace
