// The printer-setup dialog of programs with windows: the toolkit's print dialog behind the
// core's hook, installed with the other dialogs.
#include <gtest/gtest.h>

#include <QPrintDialog>

#include "platform/Printers.h"
#include "platform/WidgetDialogService.h"
#include "widgets/ModalDialogs.h"
#include "widgets/WidgetApplication.h"

using namespace pagepress;

class PrintDialogTest : public testing::Test {
protected:
  // Runs once before the first test of the suite, so both tests share what MakeWidgetApplication
  // sets up; Qt widgets cannot be built without an application object.
  static void SetUpTestSuite() { MakeWidgetApplication(); }
};

TEST_F(PrintDialogTest, CancelKeepsTheSettings) {
  TPrinterSetup setup;
  setup.Copies = 3;
  bool shown = false;
  // The hook receives the modal widget, records whether it is a QPrintDialog, then rejects it, so
  // ShowPrinterSetupDialog returns false and the preset copy count must come back unchanged.
  WhenModalShown([&shown](QWidget* Dialog) {
    shown = qobject_cast<QPrintDialog*>(Dialog) != nullptr;
    static_cast<QDialog*>(Dialog)->reject();
  });
  EXPECT_FALSE(ShowPrinterSetupDialog(setup));
  EXPECT_TRUE(shown);
  EXPECT_EQ(setup.Copies, 3);
}

TEST_F(PrintDialogTest, OkAnswersWhatTheDialogShows) {
  TPrinterSetup setup;
  setup.Copies = 4;
  setup.Collate = true;
  setup.Orientation = 1;
  // Accepting without touching any control must hand back the preset copies, collation and
  // orientation, so each value round-trips through the dialog.
  WhenModalShown([](QWidget* Dialog) { static_cast<QDialog*>(Dialog)->accept(); });
  ASSERT_TRUE(ShowPrinterSetupDialog(setup));
  EXPECT_EQ(setup.Copies, 4);
  EXPECT_TRUE(setup.Collate);
  EXPECT_EQ(setup.Orientation, 1);
}
