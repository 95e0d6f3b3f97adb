// The main window's side windows: Print on "Chart" or "Database Reports" shows that window
// modally over the main window, and it is freed once it is closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "DemoWindowsTestSupport.h"
#include "ReportCatalogue.h"
#include "widgets/ModalDialogs.h"

using namespace pagepress;

namespace {

// Name gives the test its name, Entry is the row picked in lbReports, and Title is the window
// title expected.
struct TSideWindowCase {
  const char* Name;
  int Entry;
  const char* Title;
};

class SideWindowsTest : public TMainWindowFixture, public testing::WithParamInterface<TSideWindowCase> {};

// Counts the top-level dialogs. Comparing the count before and after Print shows whether the side
// window was destroyed once it closed.
int OpenDialogs() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) count += qobject_cast<QDialog*>(widget) != nullptr;
  return count;
}

TEST_P(SideWindowsTest, PrintShowsTheWindowModallyAndFreesItWhenClosed) {
  const int before = OpenDialogs();
  std::string title;
  bool modalOverTheMainWindow = false;
  // Records the window's title and whether it is modal. It then rejects the window so that Print
  // can return.
  WhenModalShown([&](QWidget* Window) {
    title = Window->windowTitle().toStdString();
    // The window must be modal and its parent must be the main window itself.
    modalOverTheMainWindow = Window->isModal() && Window->parentWidget() == Form.get();
    if (auto* dialog = qobject_cast<QDialog*>(Window)) dialog->reject();
  });
  Form->lbReports->setCurrentRow(GetParam().Entry);
  Form->btnPrint->click();
  EXPECT_EQ(title, GetParam().Title);
  EXPECT_TRUE(modalOverTheMainWindow);
  EXPECT_EQ(OpenDialogs(), before) << "the window is freed";
}

// Each case's Name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Windows, SideWindowsTest,
                         testing::Values(TSideWindowCase{"Chart", ceChart, "TChart Test"},
                                         TSideWindowCase{"AdHoc", ceDatabaseReports,
                                                         "PagePress Demo with LxVellumRenders"}),
                         [](const testing::TestParamInfo<TSideWindowCase>& Info) { return Info.param.Name; });

}  // namespace
