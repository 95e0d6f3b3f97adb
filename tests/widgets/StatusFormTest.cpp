// The report system with its windows installed: the setup window decides where the report
// goes, the status window counts the pages while they are generated, its Cancel aborts the
// generation, and after printing it can wait for the user's Ok.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "engine/VXBase.h"
#include "platform/Exceptions.h"
#include "platform/FileUtils.h"
#include "platform/QtBridge.h"
#include "platform/ScriptedDialogService.h"
#include "reportsystem/VXSetupForm.h"
#include "reportsystem/VXStatusForm.h"
#include "reportsystem/VXSystem.h"
#include "reportsystem/VXSystemWidgets.h"
#include "widgets/ModalDialogs.h"
#include "widgets/ReportSystemWidgetSupport.h"
#include "widgets/WidgetApplication.h"

using namespace pagepress;

namespace {

// The status window on the screen, or nullptr.
TVXStatusForm* StatusWindow() {
  // Only a visible status window counts; one that was hidden but still exists is reported as none.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* form = dynamic_cast<TVXStatusForm*>(widget); form && form->isVisible()) return form;
  return nullptr;
}

std::string StatusText() {
  TVXStatusForm* form = StatusWindow();
  // The placeholder text puts a missing window into the recorded status lines, where the
  // comparison will show it.
  return form ? QStringToAnsi(form->Label()->text()) : "(no status window)";
}

class StatusFormTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    MakeWidgetApplication();
    // A failed install stops the whole suite, since every test needs the windows.
    ASSERT_TRUE(InstallReportSystemWindows());
  }
  void SetUp() override {
    FSystem.SetTitleStatus("Report Status");
    FSystem.SetTitleSetup("Output Options");
    // No permissions means no setup window; the tests that want one grant ssAllowSetup themselves.
    FSystem.SetSystemSetups(TSystemSetups{});
    FSystem.SetDefaultDest(rdFile);
    FSystem.SetPrinterFile(false);
    // The process id in the file name keeps parallel test runs from writing the same file.
    FSystem.SetOutputFileName(FFileName);
    // Five pages; each notes the status line shown while it is drawn.
    FSystem.OnPrint = [this](TObject* Sender) {
      auto* report = static_cast<TBaseReport*>(Sender);
      for (int page = 1; page <= 5; ++page) {
        if (page > 1) report->NewPage();
        // The line is read before the page is drawn, so it records what the window shows during
        // that page.
        FStatusLines.push_back(StatusText());
        report->PrintXY(1, 1, "Page " + std::to_string(page));
        // The hook lets a test act in the middle of generation, for example by clicking Cancel.
        if (OnPage) OnPage(page);
      }
    };
  }
  // Deleting here also covers tests that fail early; the file is missing after an abort.
  void TearDown() override { DeleteFile(FFileName); }

  const std::string FFileName =
      testing::TempDir() + "pagepress-status-" + std::to_string(::getpid()) + ".vsn";
  TScriptedDialogService FDialogs;
  TReportSystem FSystem;
  std::vector<std::string> FStatusLines;
  std::function<void(int Page)> OnPage;
};

TEST_F(StatusFormTest, CountsThePagesWhileGenerating) {
  FSystem.Execute();

  EXPECT_FALSE(FSystem.Aborted());
  EXPECT_EQ(FStatusLines,
            (std::vector<std::string>{"Generating page 1", "Generating page 2", "Generating page 3",
                                      "Generating page 4", "Generating page 5"}));
  EXPECT_EQ(StatusWindow(), nullptr);
  EXPECT_TRUE(FileExists(FFileName));
}

TEST_F(StatusFormTest, TheWindowShowsTheSystemsTitleAndCancel) {
  std::string title;
  std::string button;
  OnPage = [&](int) {
    if (TVXStatusForm* form = StatusWindow()) {
      title = QStringToAnsi(form->windowTitle());
      button = QStringToAnsi(form->Button()->text());
    }
  };
  FSystem.Execute();
  EXPECT_EQ(title, "Report Status");
  EXPECT_EQ(button, "Cancel");
}

TEST_F(StatusFormTest, CancelAbortsTheGeneration) {
  int lastPage = 0;
  OnPage = [&](int Page) {
    lastPage = Page;
    if (Page != 2) return;
    TVXStatusForm* form = StatusWindow();
    // An ASSERT inside the hook only leaves the hook; generation carries on.
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->Button(), Qt::LeftButton);
  };
  // The aborted engine unwinds the report code with the silent abort.
  EXPECT_THROW(FSystem.Execute(), EAbort);

  EXPECT_TRUE(FSystem.Aborted());
  // Cancelling on page 2 must stop the run before all five pages are done.
  EXPECT_LT(lastPage, 5);
  EXPECT_EQ(StatusWindow(), nullptr);
  // An aborted run is expected to leave no output file behind.
  EXPECT_FALSE(FileExists(FFileName));
}

TEST_F(StatusFormTest, EscapeCancelsLikeTheButton) {
  OnPage = [&](int Page) {
    if (Page != 1) return;
    TVXStatusForm* form = StatusWindow();
    ASSERT_NE(form, nullptr);
    // Sent to the window itself, not the button, so the key alone has to cancel.
    QTest::keyClick(form, Qt::Key_Escape);
  };
  EXPECT_THROW(FSystem.Execute(), EAbort);
  EXPECT_TRUE(FSystem.Aborted());
  EXPECT_FALSE(FileExists(FFileName));
}

TEST_F(StatusFormTest, WaitsForOkAfterPrinting) {
  TTestPrinterScope printer;
  FSystem.SetDefaultDest(rdPrinter);
  // With the printer as destination, the window should keep an Ok button after the last page until
  // it is clicked.
  FSystem.SetSystemOptions(TSystemOptions{soShowStatus, soWaitForOK});
  std::string buttonWhileWaiting;
  // Execute waits in its own event loop, so the timer checks every 10 ms until the button reads
  // Ok, then stops and clicks it; qApp owns the timer, and deleteLater frees it.
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [&buttonWhileWaiting, timer] {
    TVXStatusForm* form = StatusWindow();
    if (!form || form->Button()->text() != QStringLiteral("Ok")) return;
    buttonWhileWaiting = QStringToAnsi(form->Button()->text());
    timer->stop();
    QTest::mouseClick(form->Button(), Qt::LeftButton);
  });
  timer->start();
  FSystem.Execute();
  timer->deleteLater();

  EXPECT_FALSE(FSystem.Aborted());
  EXPECT_EQ(buttonWhileWaiting, "Ok");
  // A printer run labels its pages "Printing" instead of "Generating".
  EXPECT_EQ(FStatusLines.front(), "Printing page 1");
  EXPECT_EQ(StatusWindow(), nullptr);
}

TEST_F(StatusFormTest, TheSetupWindowChoosesTheFile) {
  FSystem.SetSystemSetups(TSystemSetups{ssAllowSetup, ssAllowDestPreview, ssAllowDestFile});
  TTestPrinterScope printer;
  // The four characters of ".vsn" are dropped; choosing the snapshot format adds the extension
  // back, so the stored name should equal FFileName.
  const std::string typed = FFileName.substr(0, FFileName.size() - 4);
  // The callback runs when the setup window opens modally, and plays the user's part in it.
  WhenModalShown([&](QWidget* Modal) {
    auto* form = dynamic_cast<TVXSetupForm*>(Modal);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(QStringToAnsi(form->windowTitle()), "Output Options");
    form->FileButton()->setChecked(true);
    form->FileNameEdit()->setText(AnsiToQString(typed));
    form->FormatList()->setCurrentIndex(0);
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  });
  // A preview default with no file name means the file output can only come from the setup window.
  FSystem.SetDefaultDest(rdPreview);
  FSystem.SetOutputFileName("");
  FSystem.Execute();

  EXPECT_FALSE(FSystem.Aborted());
  EXPECT_EQ(FSystem.OutputFileName(), FFileName);
  EXPECT_EQ(FStatusLines.size(), 5u);
  EXPECT_TRUE(FileExists(FFileName));
}

TEST_F(StatusFormTest, CancelInTheSetupWindowRunsNothing) {
  FSystem.SetSystemSetups(TSystemSetups{ssAllowSetup, ssAllowDestFile});
  WhenModalShown([](QWidget* Modal) {
    auto* form = dynamic_cast<TVXSetupForm*>(Modal);
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
  });
  // Cancelling setup is expected not to throw, only to mark the run aborted before any page is
  // generated.
  FSystem.Execute();

  EXPECT_TRUE(FSystem.Aborted());
  EXPECT_TRUE(FStatusLines.empty());
  EXPECT_FALSE(FileExists(FFileName));
}

}  // namespace
