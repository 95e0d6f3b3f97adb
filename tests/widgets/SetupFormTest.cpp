// The report system's setup window: the destinations and formats it offers, what the
// printer and the report system let the user change, and what OK writes (Cancel writes
// nothing). In print-range mode it offers the pages of the replay engine's stream.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/QtBridge.h"
#include "platform/ScriptedDialogService.h"
#include "render/RenderTestSupport.h"
#include "reportsystem/VXSetupForm.h"
#include "stream/VXFPrint.h"
#include "stream/VXRender.h"
#include "widgets/ReportSystemWidgetSupport.h"
#include "widgets/WidgetApplication.h"
#include "writers/LxRender_PDF.h"
#include "writers/LxRender_Text.h"

using namespace pagepress;

namespace {

// Holds every permission the setup window reads; the permission tests remove one member at a time
// from this set to see which control that one governs.
const TSystemSetups AllSetups{ssAllowSetup,    ssAllowCopies,       ssAllowCollate,
                              ssAllowDuplex,   ssAllowDestPreview,  ssAllowDestPrinter,
                              ssAllowDestFile, ssAllowPrinterSetup, ssAllowPreviewSetup};

std::string Text(const QLineEdit* Edit) {
  return QStringToAnsi(Edit->text());
}

std::vector<std::string> Items(const QComboBox* List) {
  std::vector<std::string> items;
  for (int i = 0; i < List->count(); ++i) items.push_back(QStringToAnsi(List->itemText(i)));
  return items;
}

// Clicks a check box or radio button on its box, as a user does.
void Click(QAbstractButton* Button) {
  // Clicking at (middle, middle) lands on the indicator at the button's left edge, since a button
  // stretched by its layout ignores clicks past its caption.
  const int middle = Button->height() / 2;
  QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(middle, middle));
}

// Typing rather than setText lets the edit's key filter act, so unwanted characters are dropped as
// a user would see (for example "a1b2" in the copies edit becomes "12").
void Type(QLineEdit* Edit, const char* Keys) {
  Edit->clear();
  QTest::keyClicks(Edit, QString::fromLatin1(Keys));
}

// Every caption of Form has the room it asks for.
void ExpectNoClippedCaptions(const QWidget& Form) {
  for (const QAbstractButton* button : Form.findChildren<QAbstractButton*>()) {
    // Hidden controls are skipped: only what the user can see has to fit.
    if (!button->isVisible()) continue;
    // A push button may be narrower than the style's least width as long as its caption fits.
    QString caption = button->text();
    // An ampersand only marks the mnemonic and is not drawn, so it must not count toward the
    // width.
    caption.remove(QLatin1Char('&'));
    // Push buttons are measured by their caption plus 6 pixels, so they may be narrower than the
    // style's size hint; check boxes, radio buttons and other buttons must reach their full
    // minimum size hint.
    const int needed = qobject_cast<const QPushButton*>(button)
                           ? button->fontMetrics().horizontalAdvance(caption) + 6
                           : button->minimumSizeHint().width();
    // Streaming the caption names the offending control in the failure message.
    EXPECT_GE(button->width(), needed) << QStringToAnsi(button->text());
  }
  for (const QLabel* label : Form.findChildren<QLabel*>()) {
    if (!label->isVisible()) continue;
    EXPECT_GE(label->width(), label->minimumSizeHint().width()) << QStringToAnsi(label->text());
  }
}

// Keeps a picture of Form in the build folder's screenshots.
void SaveScreenshot(QWidget& Form, const std::string& Name) {
  // The folder comes from the build, and saving fails if it does not exist yet.
  std::filesystem::create_directories(PAGEPRESS_SCREENSHOT_DIR);
  const QPixmap picture = Form.grab();
  // A null grab means nothing was drawn, so there is no point in saving it.
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QString::fromStdString(std::string(PAGEPRESS_SCREENSHOT_DIR) + "/" + Name)));
}

class SetupFormTest : public testing::Test {
protected:
  static void SetUpTestSuite() { MakeWidgetApplication(); }
  // The title is set before any form is built, because the form takes its window title from the
  // report system (checked in the first test).
  void SetUp() override { FSystem.SetTitleSetup("Output Options"); }

  // A window for the report system, shown without a modal loop.
  TVXSetupForm& ShowForm(TFilePrinter* Replay = nullptr) {
    // Passing a replay engine selects print-range mode, which opens on the print-range page; with
    // nullptr the form opens on the destination page. Any earlier form is destroyed when FForm is
    // replaced.
    FForm = std::make_unique<TVXSetupForm>(&FSystem, Replay);
    FForm->show();
    // Processing events lets the form finish showing and loading its controls from the report
    // system before the test reads them.
    QApplication::processEvents();
    return *FForm;
  }
  void ClickOk() { QTest::mouseClick(FForm->OkButton(), Qt::LeftButton); }
  // A form kept open by failed validation is still visible, so it does not count as accepted even
  // if its result was set earlier.
  bool Accepted() const { return !FForm->isVisible() && FForm->result() == QDialog::Accepted; }

  TScriptedDialogService FDialogs;
  // Installs the test printer as the global device before FSystem is constructed and removes it
  // only after FSystem is destroyed, since members are destroyed in reverse order.
  TTestPrinterScope FPrinter;
  TReportSystem FSystem;
  // Declared last so the form is destroyed before the report system it points to.
  std::unique_ptr<TVXSetupForm> FForm;
};

TEST_F(SetupFormTest, OffersTheSnapshotThePrinterOutputAndEveryActiveRender) {
  // Renders constructed here are expected in the format list after the two built-in formats, in
  // the order they were made; the inactive one is expected to be left out.
  TLxRenderText text;
  TLxRenderPDF pdf;
  TLxRenderPDF inactive;
  inactive.SetActive(false);
  TVXSetupForm& form = ShowForm();

  EXPECT_EQ(QStringToAnsi(form.windowTitle()), "Output Options");
  EXPECT_EQ(form.Pages()->currentWidget(), form.DestinationPage());
  EXPECT_EQ(Items(form.FormatList()),
            (std::vector<std::string>{"Vellum Snapshot File (VSN)", "Native Printer Output (PRN)",
                                      text.DisplayName(), pdf.DisplayName()}));
  EXPECT_EQ(form.FormatList()->currentIndex(), 0);
  // The filter is a list of "description|pattern" pairs: the two built-in formats first, then
  // every render's entries.
  const std::string filter = form.SaveDialog().Filter;
  EXPECT_EQ(filter,
            "Vellum Snapshot File (VSN)|*.VSN|Native Printer Output (PRN)|*.PRN|" + GetRenderFilter());
  EXPECT_NE(filter.find("*.pdf"), std::string::npos) << filter;
}

TEST_F(SetupFormTest, EveryCaptionFits) {
  TLxRenderPDF pdf;
  FSystem.SetDefaultDest(rdFile);
  TVXSetupForm& form = ShowForm();
  ExpectNoClippedCaptions(form);
  SaveScreenshot(form, "setup-window.png");
}

TEST_F(SetupFormTest, BrowseOffersTheChosenFormatAndTakesTheAnswer) {
  TLxRenderText text;
  FSystem.SetDefaultDest(rdFile);
  TVXSetupForm& form = ShowForm();
  // Index 2 is the first render, here the text render (0 is the snapshot, 1 the printer output).
  form.FormatList()->setCurrentIndex(2);
  // The scripted service returns this name from the next save-file dialog instead of showing one.
  FDialogs.QueueFileName("/tmp/chosen.txt");
  QTest::mouseClick(form.BrowseButton(), Qt::LeftButton);

  const TDialogCall& call = FDialogs.Last(dkSaveFile);
  // Filter indexes count from 1, so list index 2 maps to filter entry 3: snapshot 1, printer
  // output 2, text render 3.
  EXPECT_EQ(call.FileDialog.FilterIndex, 3);
  EXPECT_TRUE(call.FileDialog.Options.Contains(ofOverwritePrompt));
  EXPECT_TRUE(call.FileDialog.Options.Contains(ofPathMustExist));
  EXPECT_EQ(Text(form.FileNameEdit()), "/tmp/chosen.txt");
}

struct TPrinterLabelCase {
  const char* Name;
  bool Installed;
  const char* Port;
  const char* Label;
};

class SetupFormPrinterLabelTest : public SetupFormTest,
                                  public testing::WithParamInterface<TPrinterLabelCase> {};

TEST_P(SetupFormPrinterLabelTest, NamesThePrinterAndItsPort) {
  // Each case alters the test printer before the form reads it; the label is expected to read
  // "device on port", just the device when the port is empty, or a fixed message when no printer
  // is installed.
  FPrinter->Installed = GetParam().Installed;
  FPrinter->Port = GetParam().Port;
  EXPECT_EQ(QStringToAnsi(ShowForm().PrinterLabel()->text()), GetParam().Label);
}

INSTANTIATE_TEST_SUITE_P(
    Printers, SetupFormPrinterLabelTest,
    testing::Values(TPrinterLabelCase{"WithPort", true, "LPT1:", "Office Laser on LPT1:"},
                    TPrinterLabelCase{"WithoutPort", true, "", "Office Laser"},
                    TPrinterLabelCase{"NoPrinter", false, "LPT1:", "No printers installed!"}),
    [](const testing::TestParamInfo<TPrinterLabelCase>& Info) { return Info.param.Name; });

TEST_F(SetupFormTest, WithoutPrintersOnlyThePreviewIsLeft) {
  // With no printer, a printer default cannot stand: the form is expected to check the preview
  // instead, while still showing the stored copies (3) in the disabled edit.
  FPrinter->Installed = false;
  FSystem.SetDefaultDest(rdPrinter);
  FSystem.SystemPrinter()->SetCopies(3);
  TVXSetupForm& form = ShowForm();

  EXPECT_FALSE(form.PrinterButton()->isEnabled());
  EXPECT_FALSE(form.FileButton()->isEnabled());
  EXPECT_TRUE(form.PreviewButton()->isEnabled());
  EXPECT_TRUE(form.PreviewButton()->isChecked());
  for (QWidget* control :
       {static_cast<QWidget*>(form.CopiesEdit()), static_cast<QWidget*>(form.CopiesLabel()),
        static_cast<QWidget*>(form.CollateBox()), static_cast<QWidget*>(form.DuplexBox()),
        static_cast<QWidget*>(form.PrinterSetupButton())})
    EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
  EXPECT_EQ(Text(form.CopiesEdit()), "3");

  ClickOk();
  EXPECT_TRUE(Accepted());
  EXPECT_EQ(FSystem.ReportDest(), rdPreview);
}

TEST_F(SetupFormTest, WithoutPrintersAndWithoutPreviewNothingIsChecked) {
  FPrinter->Installed = false;
  // With the preview also forbidden, no destination is left, so none is expected to be checked.
  FSystem.SetSystemSetups(AllSetups - TSystemSetups{ssAllowDestPreview});
  TVXSetupForm& form = ShowForm();
  EXPECT_FALSE(form.PreviewButton()->isEnabled());
  EXPECT_FALSE(form.PreviewButton()->isChecked());
}

// What the report system lets the user change, with a printer installed and the printer
// chosen: each missing permission disables its control and leaves the others.
struct TPermissionCase {
  // The case's name is also the test name.
  const char* Name;
  // The one permission removed from AllSetups.
  TSystemSetup Missing;
};

class SetupFormPermissionTest : public SetupFormTest, public testing::WithParamInterface<TPermissionCase> {};

TEST_P(SetupFormPermissionTest, DisablesOnlyWhatIsNotAllowed) {
  FSystem.SetDefaultDest(rdPrinter);
  // The printer is the default destination, so every printer option starts enabled unless its own
  // permission is missing.
  FSystem.SetSystemSetups(AllSetups - TSystemSetups{GetParam().Missing});
  TVXSetupForm& form = ShowForm();
  const TSystemSetup missing = GetParam().Missing;
  EXPECT_EQ(form.CopiesEdit()->isEnabled(), missing != ssAllowCopies);
  EXPECT_EQ(form.CopiesLabel()->isEnabled(), missing != ssAllowCopies);
  EXPECT_EQ(form.CollateBox()->isEnabled(), missing != ssAllowCollate);
  EXPECT_EQ(form.DuplexBox()->isEnabled(), missing != ssAllowDuplex);
  EXPECT_EQ(form.PrinterSetupButton()->isEnabled(), missing != ssAllowPrinterSetup);
  EXPECT_EQ(form.PrinterButton()->isEnabled(), missing != ssAllowDestPrinter);
  EXPECT_EQ(form.PreviewButton()->isEnabled(), missing != ssAllowDestPreview);
  EXPECT_EQ(form.FileButton()->isEnabled(), missing != ssAllowDestFile);
  // Even when choosing the printer is forbidden, the printer is still expected to be checked as
  // the default destination.
  EXPECT_TRUE(form.PrinterButton()->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Setups, SetupFormPermissionTest,
                         testing::Values(TPermissionCase{"Copies", ssAllowCopies},
                                         TPermissionCase{"Collate", ssAllowCollate},
                                         TPermissionCase{"Duplex", ssAllowDuplex},
                                         TPermissionCase{"PrinterSetup", ssAllowPrinterSetup},
                                         TPermissionCase{"DestPrinter", ssAllowDestPrinter},
                                         TPermissionCase{"DestPreview", ssAllowDestPreview},
                                         TPermissionCase{"DestFile", ssAllowDestFile}),
                         [](const testing::TestParamInfo<TPermissionCase>& Info) { return Info.param.Name; });

TEST_F(SetupFormTest, PrinterOptionsFollowTheDestination) {
  FSystem.SetDefaultDest(rdPrinter);
  TVXSetupForm& form = ShowForm();
  EXPECT_TRUE(form.CopiesEdit()->isEnabled());
  EXPECT_FALSE(form.FileNameEdit()->isEnabled());
  EXPECT_FALSE(form.FormatList()->isEnabled());

  // The preview disables copies, collate and duplex, but printer setup stays available.
  Click(form.PreviewButton());
  EXPECT_TRUE(form.PreviewButton()->isChecked());
  EXPECT_FALSE(form.CopiesEdit()->isEnabled());
  EXPECT_FALSE(form.CollateBox()->isEnabled());
  EXPECT_FALSE(form.DuplexBox()->isEnabled());
  EXPECT_TRUE(form.PrinterSetupButton()->isEnabled());
  EXPECT_TRUE(form.OkButton()->isEnabled());

  // A file destination needs a name, so OK stays disabled until one is typed; a name of only
  // blanks counts as none.
  Click(form.FileButton());
  EXPECT_TRUE(form.FileNameEdit()->isEnabled());
  EXPECT_TRUE(form.BrowseButton()->isEnabled());
  EXPECT_TRUE(form.FormatList()->isEnabled());
  EXPECT_FALSE(form.PrinterSetupButton()->isEnabled());
  EXPECT_FALSE(form.OkButton()->isEnabled());
  Type(form.FileNameEdit(), "   ");
  EXPECT_FALSE(form.OkButton()->isEnabled());
  Type(form.FileNameEdit(), "out");
  EXPECT_TRUE(form.OkButton()->isEnabled());

  // Returning to the printer enables its options again.
  Click(form.PrinterButton());
  EXPECT_TRUE(form.CopiesEdit()->isEnabled());
  EXPECT_TRUE(form.CollateBox()->isEnabled());
  EXPECT_TRUE(form.DuplexBox()->isEnabled());
}

TEST_F(SetupFormTest, ADefaultDestinationTheUserMayNotChooseStaysChecked) {
  // Only the file destination may be chosen, yet the preview default is kept checked, and OK is
  // expected to write the preview with no file name.
  FSystem.SetSystemSetups(TSystemSetups{ssAllowSetup, ssAllowDestFile});
  FSystem.SetDefaultDest(rdPreview);
  TVXSetupForm& form = ShowForm();
  EXPECT_FALSE(form.PreviewButton()->isEnabled());
  EXPECT_TRUE(form.PreviewButton()->isChecked());
  ClickOk();
  EXPECT_TRUE(Accepted());
  EXPECT_EQ(FSystem.ReportDest(), rdPreview);
  EXPECT_EQ(FSystem.OutputFileName(), "");
}

// A file destination: the name as typed (trimmed), with the format's extension when it has
// no dot anywhere, and the kind of output.
struct TFileCase {
  // The case's name is also the test name.
  const char* Name;
  // What the user types, blanks included.
  const char* Typed;
  // Index in the format list: 0 snapshot, 1 printer output, 2 the text render.
  int Format;
  // Expected output file name after OK.
  const char* FileName;
  // Expected PrinterFile flag: set only for the printer output format.
  bool PrinterFile;
  // Whether the text render is expected as the render object.
  bool Render;
};

class SetupFormFileTest : public SetupFormTest, public testing::WithParamInterface<TFileCase> {};

TEST_P(SetupFormFileTest, NamesTheFileAndItsKind) {
  TLxRenderText text;
  FSystem.SetDefaultDest(rdFile);
  // Clearing the render and inverting PrinterFile first ensures that the values checked below were
  // written by OK and are not leftovers.
  FSystem.SetRenderObject(nullptr);
  FSystem.SetPrinterFile(!GetParam().PrinterFile);
  TVXSetupForm& form = ShowForm();
  ASSERT_TRUE(form.FileButton()->isChecked());
  Type(form.FileNameEdit(), GetParam().Typed);
  form.FormatList()->setCurrentIndex(GetParam().Format);
  ClickOk();

  EXPECT_TRUE(Accepted());
  EXPECT_EQ(FSystem.ReportDest(), rdFile);
  EXPECT_EQ(FSystem.OutputFileName(), GetParam().FileName);
  EXPECT_EQ(FSystem.PrinterFile(), GetParam().PrinterFile);
  EXPECT_EQ(FSystem.RenderObject(), GetParam().Render ? static_cast<TVXRender*>(&text) : nullptr);
}

// Worked cases: "report" with the snapshot becomes "report.vsn"; the dot in "out.d" counts, so
// "/tmp/out.d/report" gets no extension; "report.snap" keeps its own even with printer output;
// blanks around "report.vsn" are trimmed; a render format adds no extension, so "report" stays
// "report".
INSTANTIATE_TEST_SUITE_P(
    Files, SetupFormFileTest,
    testing::Values(TFileCase{"SnapshotGetsVsn", "report", 0, "report.vsn", false, false},
                    TFileCase{"PrinterOutputGetsPrn", "report", 1, "report.prn", true, false},
                    TFileCase{"DotInFolderKeepsName", "/tmp/out.d/report", 0, "/tmp/out.d/report", false,
                              false},
                    TFileCase{"OwnExtensionKept", "report.snap", 1, "report.snap", true, false},
                    TFileCase{"NameIsTrimmed", "  report.vsn  ", 0, "report.vsn", false, false},
                    TFileCase{"FirstRender", "report", 2, "report", false, true}),
    [](const testing::TestParamInfo<TFileCase>& Info) { return Info.param.Name; });

TEST_F(SetupFormTest, CopiesTakeDigitsOnly) {
  FSystem.SetDefaultDest(rdPrinter);
  TVXSetupForm& form = ShowForm();
  Type(form.CopiesEdit(), "a1b2");
  EXPECT_EQ(Text(form.CopiesEdit()), "12");
}

// Checking the duplex box when no mode was set is expected to write mode 1; collation and four
// copies are written along with it.
TEST_F(SetupFormTest, OkWritesCopiesCollationAndDuplex) {
  FSystem.SetDefaultDest(rdPrinter);
  TVXSetupForm& form = ShowForm();
  Type(form.CopiesEdit(), "4");
  Click(form.CollateBox());
  Click(form.DuplexBox());
  ClickOk();
  EXPECT_TRUE(Accepted());
  EXPECT_EQ(FSystem.ReportDest(), rdPrinter);
  EXPECT_EQ(FSystem.SystemPrinter()->Copies(), 4);
  EXPECT_TRUE(FSystem.SystemPrinter()->Collate());
  EXPECT_EQ(FSystem.SystemPrinter()->Duplex(), 1);
}

TEST_F(SetupFormTest, ACheckedDuplexKeepsTheModeChosenBefore) {
  FSystem.SetDefaultDest(rdPrinter);
  // A mode set beforehand (2) is expected to be written back after the box is clicked, rather than
  // replaced by the 1 of the previous test.
  FSystem.SystemPrinter()->SetDuplex(2);
  TVXSetupForm& form = ShowForm();
  Click(form.DuplexBox());
  ClickOk();
  EXPECT_EQ(FSystem.SystemPrinter()->Duplex(), 2);
}

TEST_F(SetupFormTest, WhatIsNotAllowedIsNotWritten) {
  FSystem.SetDefaultDest(rdPrinter);
  // setText gets past the disabled edit; the disallowed copies and duplex must still keep their
  // values (2 and 3) after OK.
  FSystem.SetSystemSetups(AllSetups - TSystemSetups{ssAllowCopies, ssAllowDuplex});
  FSystem.SystemPrinter()->SetCopies(2);
  FSystem.SystemPrinter()->SetDuplex(3);
  TVXSetupForm& form = ShowForm();
  form.CopiesEdit()->setText(QStringLiteral("9"));
  ClickOk();
  EXPECT_EQ(FSystem.SystemPrinter()->Copies(), 2);
  EXPECT_EQ(FSystem.SystemPrinter()->Duplex(), 3);
}

TEST_F(SetupFormTest, CancelWritesNothing) {
  TLxRenderText text;
  FSystem.SetReportDest(rdPrinter);
  FSystem.SetDefaultDest(rdPrinter);
  FSystem.SystemPrinter()->SetCopies(2);
  TVXSetupForm& form = ShowForm();
  // Changes made on every part of the form: destination, file name, render and copies. Cancel must
  // discard all of them.
  Click(form.FileButton());
  Type(form.FileNameEdit(), "report");
  form.FormatList()->setCurrentIndex(2);
  Type(form.CopiesEdit(), "5");
  QTest::mouseClick(form.CancelButton(), Qt::LeftButton);

  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(FSystem.ReportDest(), rdPrinter);
  EXPECT_EQ(FSystem.OutputFileName(), "");
  EXPECT_EQ(FSystem.RenderObject(), nullptr);
  EXPECT_EQ(FSystem.SystemPrinter()->Copies(), 2);
}

// ===== Print-range mode =====

class SetupFormPrintRangeTest : public SetupFormTest {
protected:
  void SetUp() override {
    // The base SetUp runs first so the title is set as in the other tests.
    SetupFormTest::SetUp();
    // The stream is filled with twelve pages, which the form reads through the replay engine.
    RecordPages(FStream, 12);
    FReplay.SetStreamMode(smUser);
    FReplay.SetStream(&FStream);
  }

  // Declared before FReplay, so the stream is destroyed after the replay engine that refers to it.
  TMemoryStream FStream;
  TFilePrinter FReplay;
};

TEST_F(SetupFormPrintRangeTest, OffersEveryPageOfTheStream) {
  TVXSetupForm& form = ShowForm(&FReplay);
  EXPECT_EQ(form.Pages()->currentWidget(), form.PrintRangePage());
  EXPECT_TRUE(form.AllButton()->isChecked());
  EXPECT_EQ(Text(form.FromEdit()), "1");
  EXPECT_EQ(Text(form.ToEdit()), "12");
  EXPECT_EQ(Text(form.SelectionEdit()), "1-12");
  // Under "all", the from/to edits are hidden and the selection edit is shown disabled with the
  // whole range, "1-12".
  EXPECT_FALSE(form.FromEdit()->isVisible());
  EXPECT_FALSE(form.SelectionEdit()->isEnabled());

  // Each range button swaps which edits are visible: pages shows from/to, selection shows the list
  // edit; "all" disables the list again.
  Click(form.PagesButton());
  EXPECT_TRUE(form.FromEdit()->isVisible());
  EXPECT_TRUE(form.ToEdit()->isEnabled());
  EXPECT_FALSE(form.SelectionEdit()->isVisible());
  Click(form.SelectionButton());
  EXPECT_FALSE(form.FromEdit()->isVisible());
  EXPECT_TRUE(form.SelectionEdit()->isVisible());
  EXPECT_TRUE(form.SelectionEdit()->isEnabled());
  Click(form.AllButton());
  EXPECT_FALSE(form.SelectionEdit()->isEnabled());
}

TEST_F(SetupFormPrintRangeTest, EveryCaptionFits) {
  TVXSetupForm& form = ShowForm(&FReplay);
  Click(form.PagesButton());
  // Lets the layout settle after the page edits appear, before their sizes are checked.
  QApplication::processEvents();
  ExpectNoClippedCaptions(form);
  SaveScreenshot(form, "setup-window-print-range.png");
}

TEST_F(SetupFormPrintRangeTest, PageNumbersTakeDigitsAndPageListsTheirSigns) {
  TVXSetupForm& form = ShowForm(&FReplay);
  Click(form.SelectionButton());
  // The page list keeps digits, dashes and commas, so "1-3,x5" becomes "1-3,5"; a single page
  // number keeps only digits, so "-7a" becomes "7".
  Type(form.SelectionEdit(), "1-3,x5");
  EXPECT_EQ(Text(form.SelectionEdit()), "1-3,5");
  Click(form.PagesButton());
  Type(form.FromEdit(), "-7a");
  EXPECT_EQ(Text(form.FromEdit()), "7");
}

TEST_F(SetupFormPrintRangeTest, PagesSetTheReplaysRange) {
  // A selection set beforehand is expected to be cleared once a from/to range is chosen.
  FReplay.SetPageSelection("7");
  TVXSetupForm& form = ShowForm(&FReplay);
  Click(form.PagesButton());
  Type(form.FromEdit(), "3");
  Type(form.ToEdit(), "5");
  // Copies typed in print-range mode are expected on both the replay engine and the system
  // printer.
  Type(form.CopiesEdit(), "3");
  ClickOk();
  EXPECT_TRUE(Accepted());
  EXPECT_EQ(FReplay.FirstPage(), 3);
  EXPECT_EQ(FReplay.LastPage(), 5);
  EXPECT_EQ(FReplay.PageSelection(), "");
  EXPECT_EQ(FReplay.Copies(), 3);
  EXPECT_EQ(FSystem.SystemPrinter()->Copies(), 3);
}

TEST_F(SetupFormPrintRangeTest, SelectionSetsThePageList) {
  // Choosing a page list is expected to reset the earlier first page (4) to 1 and the last page to
  // 9999.
  FReplay.SetFirstPage(4);
  TVXSetupForm& form = ShowForm(&FReplay);
  Click(form.SelectionButton());
  Type(form.SelectionEdit(), "2,4-6");
  ClickOk();
  EXPECT_EQ(FReplay.PageSelection(), "2,4-6");
  EXPECT_EQ(FReplay.FirstPage(), 1);
  EXPECT_EQ(FReplay.LastPage(), 9999);
}

TEST_F(SetupFormPrintRangeTest, AMissingPageNumberIsShownAndTheWindowStaysOpen) {
  FReplay.SetFirstPage(4);
  TVXSetupForm& form = ShowForm(&FReplay);
  Click(form.PagesButton());
  // An empty From box is expected to raise one error box through the dialog service, keep the
  // window open and leave the replay's first page (4) unchanged.
  form.FromEdit()->clear();
  ClickOk();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(FDialogs.Count(dkShowError), 1);
  EXPECT_EQ(FReplay.FirstPage(), 4);
  // Closes the form that was left open, so the test does not end with a visible modal window.
  form.reject();
}

}  // namespace
