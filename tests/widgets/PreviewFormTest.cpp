// The preview window: paging and zooming through a report from its actions and edit boxes,
// the actions enabled as the page allows, and the report system showing a report in it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/FileUtils.h"
#include "platform/FloatFormat.h"
#include "platform/QtBridge.h"
#include "platform/ScriptedDialogService.h"
#include "platform/Stream.h"
#include "render/RenderTestSupport.h"
#include "reportsystem/VXPreviewForm.h"
#include "reportsystem/VXSetupForm.h"
#include "reportsystem/VXSystemWidgets.h"
#include "stream/VXFPreview.h"
#include "stream/VXScrollArea.h"
#include "widgets/ModalDialogs.h"
#include "widgets/ReportSystemWidgetSupport.h"
#include "widgets/WidgetApplication.h"
#include "writers/LxRender_Text.h"

using namespace pagepress;

namespace {

// Each test gets a fresh report system that reads five recorded pages from FStream. The scripted
// dialog service lets a test queue the answer to the next input or file dialog and read back what
// the form asked with Last.
class PreviewFormTest : public testing::Test {
protected:
  // The application object has to exist before any widget is built, and the report system's
  // windows are installed once for the whole suite.
  static void SetUpTestSuite() {
    MakeWidgetApplication();
    ASSERT_TRUE(InstallReportSystemWindows());
  }
  // User stream mode with SetStream makes the system filer read the test's own FStream. This is
  // why SaveAs can be checked byte for byte against FStream and its position.
  void SetUp() override {
    RecordPages(FStream, 5);
    FSystem.SetTitlePreview("Report Preview");
    FSystem.SystemFiler()->SetStreamMode(smUser);
    FSystem.SystemFiler()->SetStream(&FStream);
  }

  // A started window on the five-page stream.
  TVXPreviewForm& ShowForm() {
    // Assigning FForm destroys any earlier form. PreparePreview ties the form's printer and
    // preview to the system before show and Start. processEvents lets the first page lay out, so
    // the actions and edits already reflect page 1 on return.
    FForm = std::make_unique<TVXPreviewForm>(&FSystem);
    // 615 by 450 is the same default size that EveryToolBarControlFitsTheDefaultWidth reads from
    // the system preview.
    FForm->resize(615, 450);
    FSystem.PreparePreview(FForm->FilePrinter(), FForm->FilePreview());
    FForm->show();
    FForm->Start();
    QApplication::processEvents();
    return *FForm;
  }
  // Pages count from 1, as PagingFollowsThePageShown expects 1 right after ShowForm.
  int Page() const { return FForm->FilePreview()->CurrentPage(); }
  // Selecting everything first makes the typed keys replace the old value instead of appending to
  // it, and Return commits the edit.
  static void TypeAndEnter(QLineEdit* Edit, const char* Keys) {
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, QString::fromLatin1(Keys));
    QTest::keyClick(Edit, Qt::Key_Return);
  }

  // Members are destroyed in reverse order, so FForm, which holds a pointer to FSystem, goes
  // before FSystem and FStream, and FDialogs outlives them all.
  TScriptedDialogService FDialogs;
  TMemoryStream FStream;
  TReportSystem FSystem;
  std::unique_ptr<TVXPreviewForm> FForm;
};

// At the window's default width (615 pixels) the tool bar needs no overflow menu: the page
// and zoom edit boxes and Exit stay on it, with the widest page count the label starts with.
TEST_F(PreviewFormTest, EveryToolBarControlFitsTheDefaultWidth) {
  // The form is shown but never started, so only layout is tested here, at the width the system
  // preview gives.
  TVXPreviewForm form(&FSystem);
  form.resize(FSystem.SystemPreview()->FormWidth(), FSystem.SystemPreview()->FormHeight());
  ASSERT_EQ(form.width(), 615);
  form.show();
  QApplication::processEvents();
  QToolBar* bar = form.ToolBar();
  // qt_toolbar_ext_button is the object name Qt gives the extension button that a QToolBar shows
  // when its actions do not fit.
  const auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  ASSERT_NE(extension, nullptr);
  EXPECT_FALSE(extension->isVisible()) << "the tool bar overflows";
  // Control geometries are in the bar's coordinates, so each one must lie wholly inside the bar's
  // contents rectangle to count as fitting.
  const QRect room = bar->contentsRect();
  for (QWidget* control :
       std::initializer_list<QWidget*>{form.PageEdit(), form.PageCountLabel(), form.ZoomEdit(),
                                       bar->widgetForAction(form.ExitAction())}) {
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isVisible()) << control->metaObject()->className();
    EXPECT_TRUE(room.contains(control->geometry())) << control->metaObject()->className();
  }
  // The page count label holds its whole text.
  EXPECT_GE(form.PageCountLabel()->contentsRect().width(),
            form.PageCountLabel()->fontMetrics().horizontalAdvance(form.PageCountLabel()->text()));
}

// The form is neither shown nor started here, which is why every paging and zoom action is still
// disabled.
TEST_F(PreviewFormTest, ActionsCarryTheirCaptionsHintsAndShortcuts) {
  TVXPreviewForm form(&FSystem);
  EXPECT_EQ(QStringToAnsi(form.windowTitle()), "Report Preview");
  EXPECT_EQ(QStringToAnsi(form.NextAction()->text()), "&Next");
  EXPECT_EQ(QStringToAnsi(form.NextAction()->statusTip()), "Move to next page");
  EXPECT_EQ(form.NextAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  EXPECT_EQ(QStringToAnsi(form.FitPageAction()->text()), "Fit to &Page");
  EXPECT_EQ(form.FitPageAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  EXPECT_EQ(QStringToAnsi(form.ZoomInAction()->statusTip()), "Zoom In (+)");
  EXPECT_EQ(QStringToAnsi(form.ExitAction()->text()), "E&xit");
  // The zoom edit shows the factor with one decimal place, so 100 reads as "100.0".
  EXPECT_EQ(QStringToAnsi(form.ZoomEdit()->text()), "100.0");
  // Nothing to page or zoom before the preview has started.
  for (QAction* action :
       {form.FirstAction(), form.NextAction(), form.LastAction(), form.ZoomInAction(), form.FitPageAction()})
    EXPECT_FALSE(action->isEnabled()) << QStringToAnsi(action->text());
}

// The actions follow the current page. On page 1, First and Previous are off; on page 5, Next and
// Last are off. The status line and the "of 5" label give the page count.
TEST_F(PreviewFormTest, PagingFollowsThePageShown) {
  TVXPreviewForm& form = ShowForm();
  EXPECT_EQ(Page(), 1);
  EXPECT_FALSE(form.FirstAction()->isEnabled());
  EXPECT_FALSE(form.PreviousAction()->isEnabled());
  EXPECT_TRUE(form.NextAction()->isEnabled());
  EXPECT_TRUE(form.LastAction()->isEnabled());
  EXPECT_TRUE(form.ZoomInAction()->isEnabled());
  EXPECT_EQ(QStringToAnsi(form.PageEdit()->text()), "1");
  EXPECT_EQ(QStringToAnsi(form.PageCountLabel()->text()), "of 5");
  EXPECT_EQ(form.StatusText(), "Page 1 of 5");

  form.NextAction()->trigger();
  EXPECT_EQ(Page(), 2);
  EXPECT_TRUE(form.PreviousAction()->isEnabled());
  form.LastAction()->trigger();
  EXPECT_EQ(Page(), 5);
  EXPECT_FALSE(form.NextAction()->isEnabled());
  EXPECT_FALSE(form.LastAction()->isEnabled());
  EXPECT_EQ(form.StatusText(), "Page 5 of 5");
  form.PreviousAction()->trigger();
  EXPECT_EQ(Page(), 4);
  form.FirstAction()->trigger();
  EXPECT_EQ(Page(), 1);
}

// After Enter the whole text is left selected, so the next typing replaces it. "7" is clamped to
// the last page, 5. The edit refuses the ".", so "2." arrives as "2" and shows page 2.
TEST_F(PreviewFormTest, ThePageEditGoesToThePageTyped) {
  TVXPreviewForm& form = ShowForm();
  TypeAndEnter(form.PageEdit(), "3");
  EXPECT_EQ(Page(), 3);
  EXPECT_EQ(form.PageEdit()->selectedText(), form.PageEdit()->text());
  // Beyond the last page: the last page.
  TypeAndEnter(form.PageEdit(), "7");
  EXPECT_EQ(Page(), 5);
  // A "." is not taken.
  TypeAndEnter(form.PageEdit(), "2.");
  EXPECT_EQ(Page(), 2);
}

// Typing 150 sets the factor to exactly 150, shown back as "150.0". At 615 by 450, fitting a whole
// page needs less than 100 %, and Zoom In then goes above the fit factor.
TEST_F(PreviewFormTest, TheZoomEditAndTheFitActionsZoom) {
  TVXPreviewForm& form = ShowForm();
  TypeAndEnter(form.ZoomEdit(), "150");
  EXPECT_DOUBLE_EQ(form.FilePreview()->ZoomFactor(), 150);
  EXPECT_EQ(QStringToAnsi(form.ZoomEdit()->text()), "150.0");

  form.FitPageAction()->trigger();
  EXPECT_DOUBLE_EQ(form.FilePreview()->ZoomFactor(), form.FilePreview()->ZoomPageFactor());
  EXPECT_LT(form.FilePreview()->ZoomFactor(), 100);
  form.ZoomInAction()->trigger();
  EXPECT_GT(form.FilePreview()->ZoomFactor(), form.FilePreview()->ZoomPageFactor());
}

// The queued "3" answers the input box, and the box offers the current page (1) as its default.
// "abc" leaves the page at 3, while "0" is taken and clamped down to page 1.
TEST_F(PreviewFormTest, GoToPageShowsTheAnsweredPage) {
  TVXPreviewForm& form = ShowForm();
  FDialogs.QueueInput("3");
  form.GoToPageAction()->trigger();
  EXPECT_EQ(Page(), 3);
  EXPECT_EQ(FDialogs.Last(dkInputQuery).Caption, "Go to Page");
  EXPECT_EQ(FDialogs.Last(dkInputQuery).Text, "Enter page to move to:");
  // The box offers the page shown.
  EXPECT_EQ(FDialogs.Last(dkInputQuery).Value, "1");
  FDialogs.QueueInput("abc");
  form.GoToPageAction()->trigger();
  EXPECT_EQ(Page(), 3);
  FDialogs.QueueInput("0");
  form.GoToPageAction()->trigger();
  EXPECT_EQ(Page(), 1);
}

// Reads the whole file in binary mode, so the bytes compare exactly with the stream's memory.
std::string FileBytes(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// File type entry 1 is the snapshot filter. The copy must equal all of FStream even after paging,
// and the stream position must come back unchanged, or the preview would read from the wrong
// place.
TEST_F(PreviewFormTest, SaveAsWritesTheSnapshot) {
  TTempFolder folder;
  TVXPreviewForm& form = ShowForm();
  form.NextAction()->trigger();
  const int64_t position = FStream.Position();
  FDialogs.QueueFileName(folder.File("copy.vsn"), 1);
  form.SaveAsAction()->trigger();

  EXPECT_EQ(FDialogs.Last(dkSaveFile).FileDialog.Filter.rfind("Vellum Snapshot Files (*.vsn)|*.vsn", 0), 0u);
  EXPECT_EQ(FileBytes(folder.File("copy.vsn")), std::string(reinterpret_cast<const char*>(FStream.Memory()),
                                                            static_cast<size_t>(FStream.Size())));
  EXPECT_EQ(FStream.Position(), position);
}

// Entry 1 of the save filter is the snapshot and the render filters follow, so entry 3 picks the
// second render. The page counters show which render ran: the second sees all five pages, the
// first none. Both renders have their setup dialog and progress turned off, so the save does not
// stop on a window.
TEST_F(PreviewFormTest, SaveAsEntryKPlusOneIsTheKthRender) {
  TTempFolder folder;
  TLxRenderText first;
  TLxRenderText second;
  int firstPages = 0;
  int secondPages = 0;
  for (TLxRenderText* render : {&first, &second}) {
    render->SetShowSetupDialog(false);
    render->SetShowProgress(false);
  }
  first.OnPageBegin = [&](TVXRender*) { ++firstPages; };
  second.OnPageBegin = [&](TVXRender*) { ++secondPages; };
  TVXPreviewForm& form = ShowForm();
  FDialogs.QueueFileName(folder.File("report.txt"), 3);
  form.SaveAsAction()->trigger();

  EXPECT_EQ(FDialogs.Last(dkSaveFile).FileDialog.Filter,
            "Vellum Snapshot Files (*.vsn)|*.vsn|" + GetRenderFilter());
  EXPECT_EQ(firstPages, 0);
  EXPECT_EQ(secondPages, 5);
  EXPECT_TRUE(FileExists(folder.File("report.txt")));
}

// CopyLimit is how many copies the test printer can make itself, Copies is what the form asks for,
// and Documents is how many print jobs the printer should then receive.
struct TCopiesCase {
  const char* Name;
  int CopyLimit;
  int Copies;
  int Documents;
};

class PreviewFormPrintTest : public PreviewFormTest, public testing::WithParamInterface<TCopiesCase> {};

// When the limit covers the copies, one document carries them all: limit 5, copies 3, one
// document. With limit 1 and copies 3, the system prints the report three times. Empty setups keep
// the setup window that PrintAsksForThePagesFirst answers from coming up.
TEST_P(PreviewFormPrintTest, PrintsOncePerCopyTheDriverCannotMake) {
  TTestPrinterScope printer;
  printer->CopyLimit = GetParam().CopyLimit;
  FSystem.SetSystemSetups(TSystemSetups{});
  TVXPreviewForm& form = ShowForm();
  form.FilePrinter()->SetCopies(GetParam().Copies);
  form.PrintAction()->trigger();
  EXPECT_EQ(printer->Documents, GetParam().Documents);
}

INSTANTIATE_TEST_SUITE_P(Copies, PreviewFormPrintTest,
                         testing::Values(TCopiesCase{"DriverMakesCopies", 5, 3, 1},
                                         TCopiesCase{"SystemMakesCopies", 1, 3, 3},
                                         TCopiesCase{"OneCopy", 1, 1, 1}),
                         [](const testing::TestParamInfo<TCopiesCase>& Info) { return Info.param.Name; });

// With soPreviewModal as the only system option, Print sends nothing to the printer.
TEST_F(PreviewFormTest, PrintIsRefusedWithoutPermission) {
  TTestPrinterScope printer;
  FSystem.SetSystemSetups(TSystemSetups{});
  FSystem.SetSystemOptions(TSystemOptions{soPreviewModal});
  TVXPreviewForm& form = ShowForm();
  form.PrintAction()->trigger();
  EXPECT_EQ(printer->Documents, 0);
}

// Exit both hides and closes the form and stops the file preview.
TEST_F(PreviewFormTest, ExitClosesTheWindowAndEndsThePreview) {
  TVXPreviewForm& form = ShowForm();
  form.ExitAction()->trigger();
  EXPECT_TRUE(form.Closed());
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.FilePreview()->Started());
}

// Execute blocks while the preview window is open, so a timer set beforehand drives the window
// from inside that loop. OnPreviewShow fires when the window opens, before the timer moves to the
// last page, hence "1 of 3". Afterwards no preview form is left among the top-level widgets.
TEST_F(PreviewFormTest, TheReportSystemShowsItsReportInTheWindow) {
  FSystem.SetSystemSetups(TSystemSetups{});
  FSystem.SetDefaultDest(rdPreview);
  FSystem.SystemFiler()->SetStreamMode(smMemory);
  FSystem.SystemFiler()->SetStream(nullptr);
  FSystem.OnPrint = [](TObject* Sender) {
    auto* report = static_cast<TBaseReport*>(Sender);
    // NewPage comes only before pages 2 and 3, so the report has three pages, not four.
    for (int page = 1; page <= 3; ++page) {
      if (page > 1) report->NewPage();
      report->PrintXY(1, 1, "Page " + std::to_string(page));
    }
  };
  std::string shown;
  FSystem.OnPreviewShow = [&](TObject* Sender) {
    auto* preview = static_cast<TFilePreview*>(Sender);
    shown = std::to_string(preview->CurrentPage()) + " of " + std::to_string(preview->PageCount());
  };
  // The user looks at the last page and closes the window.
  QTimer::singleShot(50, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* form = dynamic_cast<TVXPreviewForm*>(widget);
      if (!form || !form->isVisible()) continue;
      form->LastAction()->trigger();
      form->ExitAction()->trigger();
    }
  });
  FSystem.Execute();

  EXPECT_FALSE(FSystem.Aborted());
  EXPECT_EQ(shown, "1 of 3");
  for (QWidget* widget : QApplication::topLevelWidgets())
    EXPECT_EQ(dynamic_cast<TVXPreviewForm*>(widget), nullptr);
}

}  // namespace

namespace {

// At 200 % a page is taller and wider than the scroll box, which the key tests need to have scroll
// range in both directions.
class PreviewFormKeyTest : public PreviewFormTest {
protected:
  // The window at 200 %, so that a page is taller than the scroll box.
  TVXPreviewForm& ShowZoomed() {
    TVXPreviewForm& form = ShowForm();
    form.FilePreview()->SetZoomFactor(200);
    QApplication::processEvents();
    return form;
  }
  QScrollBar* Vert() const { return FForm->ScrollArea()->Area()->verticalScrollBar(); }
  void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QTest::keyClick(FForm.get(), static_cast<Qt::Key>(Key), Modifiers);
  }
};

// PageDown moves one viewport height, capped at the scroll maximum. End, Home and PageUp stay
// within page 1 and never change the page.
TEST_F(PreviewFormKeyTest, PageKeysScrollWithinThePage) {
  ShowZoomed();
  ASSERT_GT(Vert()->maximum(), 0);
  const int view = FForm->ScrollArea()->Area()->viewport()->height();
  Key(Qt::Key_PageDown);
  EXPECT_EQ(Vert()->value(), std::min(view, Vert()->maximum()));
  Key(Qt::Key_End);
  EXPECT_EQ(Vert()->value(), Vert()->maximum());
  Key(Qt::Key_Home);
  EXPECT_EQ(Vert()->value(), 0);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(Vert()->value(), 0);
  EXPECT_EQ(Page(), 1);
}

// Down first scrolls one single step. Only at the bottom does it go to the top of the next page,
// and Up at the top returns to the bottom of the previous one. At the bottom of page 5, Ctrl+Down
// has nowhere to go.
TEST_F(PreviewFormKeyTest, DownAtTheBottomGoesToTheNextPageAndUpAtTheTopBack) {
  ShowZoomed();
  Key(Qt::Key_Down);
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(Vert()->value(), Vert()->singleStep());
  Key(Qt::Key_End);
  Key(Qt::Key_Down);
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(Vert()->value(), 0);
  Key(Qt::Key_Up);
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(Vert()->value(), Vert()->maximum());
  // At the bottom of the last page Down does nothing further.
  FForm->LastAction()->trigger();
  Key(Qt::Key_End);
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Page(), 5);
  EXPECT_EQ(Vert()->value(), Vert()->maximum());
}

// Ctrl+Right and Ctrl+Left move one horizontal single step. Adding Shift moves a whole viewport
// width, capped at the maximum.
TEST_F(PreviewFormKeyTest, CtrlArrowsScrollSideways) {
  ShowZoomed();
  QScrollBar* horz = FForm->ScrollArea()->Area()->horizontalScrollBar();
  ASSERT_GT(horz->maximum(), horz->singleStep());
  Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(horz->value(), horz->singleStep());
  Key(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(horz->value(), 0);
  const int view = FForm->ScrollArea()->Area()->viewport()->width();
  Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(horz->value(), std::min(view, horz->maximum()));
}

// Letters act as commands on the form. e goes to the end, p back one, B to the beginning (capital
// works too) and n forward. + raises the zoom from 100 to 110, q changes neither the page nor the
// window, and x closes it.
TEST_F(PreviewFormKeyTest, LettersPageAndZoom) {
  TVXPreviewForm& form = ShowForm();
  QTest::keyClicks(&form, QStringLiteral("e"));
  EXPECT_EQ(Page(), 5);
  QTest::keyClicks(&form, QStringLiteral("p"));
  EXPECT_EQ(Page(), 4);
  QTest::keyClicks(&form, QStringLiteral("B"));
  EXPECT_EQ(Page(), 1);
  QTest::keyClicks(&form, QStringLiteral("n"));
  EXPECT_EQ(Page(), 2);
  QTest::keyClicks(&form, QStringLiteral("+"));
  EXPECT_DOUBLE_EQ(form.FilePreview()->ZoomFactor(), 110);
  QTest::keyClicks(&form, QStringLiteral("q"));
  EXPECT_EQ(Page(), 2);
  EXPECT_TRUE(form.isVisible());
  QTest::keyClicks(&form, QStringLiteral("x"));
  EXPECT_TRUE(form.Closed());
}

// A letter typed in the page edit runs its command instead of being typed, and leaves the edit's
// text selected. The digit that follows therefore replaces that text with "2".
TEST_F(PreviewFormKeyTest, LettersTypedInAnEditBoxActAndDigitsAreTyped) {
  TVXPreviewForm& form = ShowForm();
  form.PageEdit()->setFocus();
  form.PageEdit()->clear();
  QTest::keyClicks(form.PageEdit(), QStringLiteral("e"));
  EXPECT_EQ(Page(), 5);
  EXPECT_EQ(form.PageEdit()->selectedText(), form.PageEdit()->text());
  QTest::keyClicks(form.PageEdit(), QStringLiteral("2"));
  EXPECT_EQ(QStringToAnsi(form.PageEdit()->text()), "2");
}

// The edit refuses a second decimal, so "12.55" stays "12.5". Return applies 12.5 and selects the
// text again.
TEST_F(PreviewFormKeyTest, TheZoomEditTakesOneDecimalPlace) {
  TVXPreviewForm& form = ShowForm();
  form.ZoomEdit()->setFocus();
  form.ZoomEdit()->clear();
  QTest::keyClicks(form.ZoomEdit(), QStringLiteral("12.55"));
  EXPECT_EQ(QStringToAnsi(form.ZoomEdit()->text()), "12.5");
  QTest::keyClick(form.ZoomEdit(), Qt::Key_Return);
  EXPECT_DOUBLE_EQ(form.FilePreview()->ZoomFactor(), 12.5);
  EXPECT_EQ(form.ZoomEdit()->selectedText(), form.ZoomEdit()->text());
}

}  // namespace

namespace {

// The setup window is modal and blocks inside the Print action, so WhenModalShown answers it from
// within its loop. Its To box starts at the page count, 5. Choosing pages 2 to 3 prints one
// document with that range and makes the printer ignore the stream's own settings.
TEST_F(PreviewFormTest, PrintAsksForThePagesFirst) {
  TTestPrinterScope printer;
  TVXPreviewForm& form = ShowForm();
  WhenModalShown([](QWidget* Modal) {
    auto* setup = dynamic_cast<TVXSetupForm*>(Modal);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(QStringToAnsi(setup->ToEdit()->text()), "5");
    setup->PagesButton()->setChecked(true);
    setup->FromEdit()->setText(QStringLiteral("2"));
    setup->ToEdit()->setText(QStringLiteral("3"));
    QTest::mouseClick(setup->OkButton(), Qt::LeftButton);
  });
  form.PrintAction()->trigger();
  EXPECT_EQ(printer->Documents, 1);
  EXPECT_EQ(form.FilePrinter()->FirstPage(), 2);
  EXPECT_EQ(form.FilePrinter()->LastPage(), 3);
  EXPECT_TRUE(form.FilePrinter()->IgnoreStreamSettings());
}

// Cancel in the setup window ends Print without sending any document to the printer.
TEST_F(PreviewFormTest, PrintCancelledInTheSetupWindowPrintsNothing) {
  TTestPrinterScope printer;
  TVXPreviewForm& form = ShowForm();
  WhenModalShown([](QWidget* Modal) {
    auto* setup = dynamic_cast<TVXSetupForm*>(Modal);
    ASSERT_NE(setup, nullptr);
    QTest::mouseClick(setup->CancelButton(), Qt::LeftButton);
  });
  form.PrintAction()->trigger();
  EXPECT_EQ(printer->Documents, 0);
}

}  // namespace
