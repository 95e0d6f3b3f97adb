// The demonstration's main window: its controls and their captions, the catalogue and its
// descriptions, the switches that reach every render, the renders and report systems as the
// window sets them up, and Print, which runs the selected entry through the report systems.
#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "CatalogueCases.h"
#include "CatalogueReports.h"
#include "DemoTestSupport.h"
#include "DemoWindowsTestSupport.h"
#include "platform/Font.h"
#include "platform/Picture.h"
#include "platform/ScriptedDialogService.h"
#include "platform/StringList.h"
#include "render/RenderTestSupport.h"
#include "support/TestNames.h"

using namespace pagepress;

namespace {

// Each test gets a new main window and data module, made and linked in the fixture's SetUp and
// destroyed window first in TearDown, so no test sees another's selection, switches or
// report-system overrides.
class MainFormTest : public TMainWindowFixture {};

// ===== The catalogue =====

TEST_F(MainFormTest, ListsTheTwelveReportsInOrderAndShowsTheFirstOnesDescription) {
  // The twelve names in list order. Other tests rely on these row positions: row 0 prints one
  // page, row 3 is "Database Table", row 8 is "Envelopes", row 9 is "Simple Table" and row 11 is
  // the last row.
  const std::vector<std::string> expected = {"Colored Text Lines",
                                             "Text Columns",
                                             "Text Columns as Tables",
                                             "Database Table",
                                             "Boxes with Text",
                                             "Master-Detail Report",
                                             "Invoice",
                                             "BioLife from DBDEMOS",
                                             "Envelopes",
                                             "Simple Table",
                                             "Chart",
                                             "Database Reports"};
  // Reading every row in row order means the comparison catches a wrong order as well as a missing
  // or extra name.
  std::vector<std::string> listed;
  for (int row = 0; row < Form->lbReports->count(); ++row)
    listed.push_back(Form->lbReports->item(row)->text().toStdString());
  EXPECT_EQ(listed, expected);
  // Row 0 is current as soon as the window is made, with no click, so its description is already
  // in the memo.
  EXPECT_EQ(Form->lbReports->currentRow(), 0);
  EXPECT_EQ(Form->memoDescription->toPlainText().toStdString(),
            "The Report contains 4 lines of text. The Report demonstrates how you can have printing code "
            "outside the OnPrint event for TReportSystem.");
}

TEST_F(MainFormTest, ChoosingAReportShowsItsDescription) {
  // The window has to be shown and exposed before the click, because visualItemRect gives usable
  // coordinates only for a laid-out, visible list.
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  // A click on "Envelopes".
  QListWidgetItem* envelopes = Form->lbReports->item(8);
  // The click goes to the list's viewport at the centre of row 8's rectangle, which is where a
  // user's mouse press lands, rather than to the list widget itself.
  QTest::mouseClick(Form->lbReports->viewport(), Qt::LeftButton, {},
                    Form->lbReports->visualItemRect(envelopes).center());
  EXPECT_EQ(Form->lbReports->currentRow(), 8);
  EXPECT_EQ(Form->memoDescription->toPlainText().toStdString(),
            "The Report contains addresses to print on envelopes. Report has 55 pages.");
  // The catalogue's ItemIndex follows the list's current row. It is 8 here and -1 once the
  // selection is cleared.
  EXPECT_EQ(Form->Reports()->ItemIndex, 8);
  // The arrow key moves on to "Simple Table".
  QTest::keyClick(Form->lbReports, Qt::Key_Down);
  EXPECT_EQ(
      Form->memoDescription->toPlainText().toStdString(),
      "The Report contains a simple table. Report is generated using TTablePrinter. Report has a single "
      "page.");
  // Nothing selected: nothing described.
  Form->lbReports->setCurrentRow(-1);
  EXPECT_TRUE(Form->memoDescription->toPlainText().isEmpty());
  EXPECT_EQ(Form->Reports()->ItemIndex, -1);
}

// ===== Controls =====

struct TCaptionCase {
  // The object name of the control, which findChild looks up.
  const char* Name;
  // The expected text exactly as stored, including the '&' mnemonic marker, as in "&Print".
  const char* Caption;
};

// The fixture is combined with a parameter, so each caption case builds its own window.
class MainFormCaptionTest : public TMainWindowFixture, public testing::WithParamInterface<TCaptionCase> {};

// Labels and buttons give their text (QAbstractButton covers both the push button and the check
// boxes). Any other kind of widget gives an empty string, so a control of the wrong kind fails the
// comparison instead of passing.
QString CaptionOf(QWidget* Widget) {
  if (auto* label = qobject_cast<QLabel*>(Widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(Widget)) return button->text();
  return {};
}

TEST_P(MainFormCaptionTest, ShowsItsCaption) {
  // findChild searches the whole widget tree below the window. A null result means no control
  // carries that name.
  auto* widget = Form->findChild<QWidget*>(QString::fromLatin1(GetParam().Name));
  ASSERT_NE(widget, nullptr) << GetParam().Name;
  EXPECT_EQ(CaptionOf(widget).toStdString(), GetParam().Caption);
}

// Each case is named after the control's object name, passed through testnames::TestName.
INSTANTIATE_TEST_SUITE_P(
    Controls, MainFormCaptionTest,
    testing::Values(TCaptionCase{"Label1", "Available Reports"}, TCaptionCase{"Label2", "Report Description"},
                    TCaptionCase{"btnPrint", "&Print"},
                    TCaptionCase{"Label3", "To render Vellum reports to other file formats - "},
                    TCaptionCase{"Label4", "1. Select one of the Available Reports"},
                    TCaptionCase{"Label5", "2. Click Print"},
                    TCaptionCase{"Label6", "3. Choose Preview and click OK"},
                    TCaptionCase{"Label7", "4. Click Save report"},
                    TCaptionCase{"Label8",
                                 "5. Choose Folder, enter Filename, choose File Type and click Save"},
                    TCaptionCase{"chkShowSetupDialog", "Show Render Setup Dialog"},
                    TCaptionCase{"chkShowProgress", "Show Render Progress"}),
    [](const testing::TestParamInfo<TCaptionCase>& Info) { return testnames::TestName(Info.param.Name); });

// Equal minimum and maximum sizes fix the frame. The width must be at least the designed 524 and
// at most 724, so the window grows only as far as its controls need.
TEST_F(MainFormTest, HasAFixedFrameOfAtLeastItsDesignedSize) {
  EXPECT_EQ(Form->minimumSize(), Form->maximumSize()) << "the user cannot resize the window";
  EXPECT_GE(Form->width(), 524);
  EXPECT_GE(Form->height(), 410);
  // The designed size holds as long as the controls fit in it.
  EXPECT_LE(Form->width(), 524 + 200);
  EXPECT_EQ(Form->btnPrint->toolTip().toStdString(), "Print currently selected report");
  EXPECT_TRUE(Form->memoDescription->isReadOnly());
  EXPECT_EQ(Form->memoDescription->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_TRUE(Form->chkShowSetupDialog->isChecked());
  EXPECT_TRUE(Form->chkShowProgress->isChecked());
  EXPECT_EQ(Form->Label10->cursor().shape(), Qt::PointingHandCursor);
  // Label10 is a link: its text must contain the demo's web address, and a pointing-hand cursor
  // shows it can be clicked.
  EXPECT_TRUE(Form->Label10->text().contains(QString::fromLatin1(DemoWebAddress)));
  ASSERT_NE(Form->Image2, nullptr);
  EXPECT_FALSE(Form->Image2->pixmap().isNull());
  // The numbered steps sit inside Panel1 and the logo picture inside Panel2, so moving either
  // panel moves its contents.
  EXPECT_TRUE(Form->Panel1->isAncestorOf(Form->Label8));
  EXPECT_TRUE(Form->Panel2->isAncestorOf(Form->Image2));
}

// Every caption is shown whole and all twelve names are in view without scrolling.
void ExpectNothingCut(TfrmMain& Form) {
  // Showing the window and waiting for exposure makes the layout assign real widths. A width below
  // a widget's sizeHint means its text is clipped.
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  for (QLabel* label : {Form.Label1, Form.Label2, Form.Label3, Form.Label4, Form.Label5, Form.Label6,
                        Form.Label7, Form.Label8, Form.Label10})
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
  // The type is spelled out because a braced list mixing QPushButton* and QCheckBox* cannot be
  // deduced as a single initializer_list type.
  for (QAbstractButton* button :
       std::initializer_list<QAbstractButton*>{Form.btnPrint, Form.chkShowSetupDialog, Form.chkShowProgress})
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
  // The last row lying wholly inside the unscrolled viewport shows that all twelve names are in
  // view at once.
  QListWidgetItem* last = Form.lbReports->item(11);
  EXPECT_TRUE(Form.lbReports->viewport()->rect().contains(Form.lbReports->visualItemRect(last)));
}

TEST_F(MainFormTest, NoCaptionIsCutShort) {
  ExpectNothingCut(*Form);
}

// A plain test instead of the fixture, because the larger font has to be in place before the
// window is built for its layout to use it. The font is restored when `large` is destroyed, even
// if an assertion fails.
TEST(MainFormFont, AtALargeFontTheWindowGrowsAndCutsNothing) {
  const TApplicationFontSize large(16);
  TfrmMain form;
  EXPECT_GT(form.width(), 524);
  EXPECT_GT(form.height(), 410);
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  ExpectNothingCut(form);
  // The picture at 16 points is kept so people can check the layout by eye.
  KeepPicture(form, "demo-main-window-16pt.png");
}

// The scripted dialog service records the shell-open request instead of opening a browser.
// Emitting linkActivated directly does what a click on the link would do.
TEST_F(MainFormTest, TheLinkOpensTheDownloadPage) {
  TScriptedDialogService dialogs;
  emit Form->Label10->linkActivated(QString::fromLatin1(DemoDownloadPage));
  ASSERT_EQ(dialogs.Count(dkShellOpen), 1);
  EXPECT_EQ(dialogs.Last(dkShellOpen).Text, DemoDownloadPage);
}

// ===== The switches =====

TEST_F(MainFormTest, TheSetupSwitchReachesEveryRender) {
  // click() toggles the check box and emits its signals just as a user's click does, turning the
  // switch off from its checked default.
  Form->chkShowSetupDialog->click();
  EXPECT_FALSE(Form->chkShowSetupDialog->isChecked());
  // Every render follows the switch that was clicked, and its other setting keeps its value, so
  // the two switches act independently.
  for (TLxRender* render : Form->Renders()) {
    EXPECT_FALSE(render->ShowSetupDialog()) << render->Name();
    EXPECT_TRUE(render->ShowProgress()) << render->Name() << ": the other switch stays";
  }
  // The second click turns the switch back on, which shows the link works in both directions.
  Form->chkShowSetupDialog->click();
  for (TLxRender* render : Form->Renders()) EXPECT_TRUE(render->ShowSetupDialog()) << render->Name();
}

TEST_F(MainFormTest, TheProgressSwitchReachesEveryRender) {
  Form->chkShowProgress->click();
  for (TLxRender* render : Form->Renders()) {
    EXPECT_FALSE(render->ShowProgress()) << render->Name();
    EXPECT_TRUE(render->ShowSetupDialog()) << render->Name() << ": the other switch stays";
  }
  Form->chkShowProgress->click();
  for (TLxRender* render : Form->Renders()) EXPECT_TRUE(render->ShowProgress()) << render->Name();
}

// ===== The renders =====

struct TRenderCase {
  // The name the window gives the render, which Render() matches in Renders().
  const char* Name;
  const char* Class;
  const char* DisplayName;
  // May list several patterns separated by ';', as in "*.html;*.htm".
  const char* FileExtension;
  // Whether the logo is expected as the render's page background.
  bool Background;
};

class MainFormRenderTest : public TMainWindowFixture, public testing::WithParamInterface<TRenderCase> {
protected:
  // A linear search by name. It returns null when no render has that name, and the test asserts on
  // that null.
  TLxRender* Render() const {
    for (TLxRender* render : Form->Renders())
      if (render->Name() == GetParam().Name) return render;
    return nullptr;
  }
};

TEST_P(MainFormRenderTest, IsSetUpAsTheWindowsTableSays) {
  TLxRender* render = Render();
  ASSERT_NE(render, nullptr) << GetParam().Name;
  EXPECT_EQ(render->ClassName(), GetParam().Class);
  EXPECT_EQ(render->DisplayName(), GetParam().DisplayName);
  EXPECT_EQ(render->FileExtension(), GetParam().FileExtension);
  EXPECT_TRUE(static_cast<bool>(render->OnEMail));
  // It is in the registry, so the preview's Save As offers it.
  TStringList active;
  // The registry list carries each registered render as an object. Comparing pointers shows that
  // this very instance is registered, not just some render of the same class.
  GetRenderList(&active);
  bool registered = false;
  for (int i = 0; i < active.Count(); ++i) registered = registered || active.Objects(i) == render;
  EXPECT_TRUE(registered);
  // The logo stands behind the pages of every render that draws a background.
  TPicture* background = render->BackgroundImage();
  // The logo is recognised by its 200 by 73 size. A missing background, or a picture of any other
  // size, counts as no logo.
  const bool hasLogo = background != nullptr && background->Width() == 200 && background->Height() == 73;
  EXPECT_EQ(hasLogo, GetParam().Background);
}

INSTANTIATE_TEST_SUITE_P(
    Renders, MainFormRenderTest,
    testing::Values(
        TRenderCase{"LxRenderPDF1", "TLxRenderPDF", "Adobe Acrobat Document (*.pdf)", "*.pdf", true},
        TRenderCase{"LxRenderHTML1", "TLxRenderHTML", "HTML Document (*.htm)", "*.html;*.htm", true},
        TRenderCase{"LxRenderRTF1", "TLxRenderRTF", "RTF Document (*.rtf)", "*.rtf", true},
        TRenderCase{"LxRenderExcel1", "TLxRenderExcel", "Excel Document (*.xls)", "*.xls", false},
        TRenderCase{"LxRenderText1", "TLxRenderText", "Text File (*.txt)", "*.txt", false},
        TRenderCase{"LxRenderGIF1", "TLxRenderGIF", "GIF File (*.gif)", "*.gif", true},
        TRenderCase{"LxRenderJPEG1", "TLxRenderJPEG", "JPEG File (*.jpg)", "*.jpeg;*.jpg", true},
        TRenderCase{"LxRenderBMP1", "TLxRenderBMP", "Bitmap File (*.bmp)", "*.bmp", true},
        TRenderCase{"LxRenderEMF1", "TLxRenderEMF", "Enhanced Metafile (*.emf)", "*.emf", true},
        TRenderCase{"LxRenderWMF1", "TLxRenderWMF", "Windows Metafile (*.wmf)", "*.wmf", true}),
    [](const testing::TestParamInfo<TRenderCase>& Info) { return testnames::TestName(Info.param.Name); });

TEST_F(MainFormTest, RendersCarryTheirFurtherSettings) {
  EXPECT_EQ(Form->LxRenderHTML1.DefaultFont()->Name(), "Arial");
  EXPECT_EQ(Form->LxRenderHTML1.DefaultFont()->Size(), 10);
  EXPECT_EQ(Form->LxRenderHTML1.DefaultFont()->Color(), clWindowText);
  EXPECT_EQ(Form->LxRenderHTML1.LinkFont()->Name(), "Wingdings");
  EXPECT_EQ(Form->LxRenderHTML1.LinkFont()->Size(), 18);
  EXPECT_EQ(Form->LxRenderHTML1.LinkFont()->Color(), clBlue);
  EXPECT_FALSE(Form->LxRenderText1.PageBreaks());
  EXPECT_FALSE(Form->LxRenderText1.PageEndLines());
  // The five picture renders write pages at scale 1 on both axes.
  for (TLxRenderGraphic* picture : std::initializer_list<TLxRenderGraphic*>{
           &Form->LxRenderGIF1, &Form->LxRenderJPEG1, &Form->LxRenderBMP1, &Form->LxRenderEMF1,
           &Form->LxRenderWMF1}) {
    EXPECT_EQ(picture->ScaleX(), 1) << picture->Name();
    EXPECT_EQ(picture->ScaleY(), 1) << picture->Name();
  }
}

// ===== The report systems =====

TEST_F(MainFormTest, BothReportSystemsAreSetUpAlike) {
  // Both systems are checked the same way, and SCOPED_TRACE names the system in each failure.
  for (TReportSystem* system : {&Form->ReportSystem, &Form->ReportSystem1}) {
    SCOPED_TRACE(system->Name());
    EXPECT_EQ(system->TitleSetup(), "Report Setup");
    EXPECT_EQ(system->TitleStatus(), "Report Status");
    EXPECT_EQ(system->TitlePreview(), "Report Preview");
    // The whole option set is compared, so an extra option fails the test as surely as a missing
    // one.
    EXPECT_EQ(system->SystemOptions(),
              (TSystemOptions{soUseFiler, soShowStatus, soAllowPrintFromPreview, soPreviewModal}));
    EXPECT_EQ(system->SystemFiler()->AccuracyMethod(), amAppearance);
    EXPECT_EQ(system->SystemFiler()->StatusFormat(), "Generating page %p");
    TSystemPreview* preview = system->SystemPreview();
    EXPECT_EQ(preview->FormState(), wsMaximized);
    EXPECT_EQ(preview->MarginMethod(), mmScaled);
    EXPECT_EQ(preview->MarginPercent(), 5);
    EXPECT_EQ(preview->RulerType(), rtBothIn);
    EXPECT_EQ(preview->ShadowDepth(), 3);
    EXPECT_EQ(preview->ZoomFactor(), 100);
    TSystemPrinter* printer = system->SystemPrinter();
    // The margins are in inches, since Units is unInch with a factor of 1.
    EXPECT_EQ(printer->MarginLeft(), 0.5);
    EXPECT_EQ(printer->MarginRight(), 0.5);
    EXPECT_EQ(printer->MarginTop(), 0.5);
    EXPECT_EQ(printer->MarginBottom(), 0.5);
    EXPECT_EQ(printer->ScaleX(), 100);
    EXPECT_EQ(printer->ScaleY(), 100);
    EXPECT_EQ(printer->StatusFormat(), "Printing page %p");
    EXPECT_EQ(printer->Title(), "PagePress Report");
    EXPECT_EQ(printer->UnitsFactor(), 1);
    EXPECT_EQ(printer->Units(), unInch);
  }
  // The report handlers are in the first system; the second one's do nothing of their own.
  EXPECT_TRUE(static_cast<bool>(Form->ReportSystem.OnPrint));
  EXPECT_TRUE(static_cast<bool>(Form->ReportSystem.OnPrintPage));
  EXPECT_TRUE(static_cast<bool>(Form->ReportSystem.OnBeforePrint));
  EXPECT_TRUE(static_cast<bool>(Form->ReportSystem.OnNewColumn));
  EXPECT_TRUE(static_cast<bool>(Form->ReportSystem.OnPrintFooter));
  EXPECT_TRUE(static_cast<bool>(Form->ReportSystem1.OnPrint));
}

// ===== Print =====

TEST_F(MainFormTest, PrintWithNothingSelectedDoesNothing) {
  // Both systems are redirected to one snapshot file and count their setup runs. With nothing
  // selected, neither runs, no file appears and no dialog is requested.
  TTempFolder folder;
  int runs = 0;
  WriteSnapshotInstead(Form->ReportSystem, folder.File("none.vsn"), runs);
  WriteSnapshotInstead(Form->ReportSystem1, folder.File("none.vsn"), runs);
  TScriptedDialogService dialogs;
  Form->lbReports->setCurrentRow(-1);
  Form->btnPrint->click();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(folder.Files().empty());
  EXPECT_TRUE(dialogs.Calls().empty());
}

// Every entry the main window prints through a report system (all but the two side windows):
// the pages its description states, with its texts.
std::vector<TCatalogueCase> PrintedEntries() {
  // Each case gives the list row (Index), the page count the description states and texts the
  // pages must contain.
  std::vector<TCatalogueCase> cases;
  for (const TCatalogueCase& entry : CatalogueCases())
    if (entry.Index != ceChart && entry.Index != ceDatabaseReports) cases.push_back(entry);
  return cases;
}

// Loads a snapshot and joins the plain-text pages, with the form feeds between them removed.
std::string WholeText(const std::string& SnapshotFile) {
  TMemoryStream stream;
  stream.LoadFromFile(SnapshotFile);
  std::string all;
  for (const std::string& page : StreamPageTexts(stream)) all += page;
  return all;
}

class MainFormPrintTest : public TMainWindowFixture, public testing::WithParamInterface<TCatalogueCase> {};

TEST_P(MainFormPrintTest, RunsTheSelectedEntryThroughItsReportSystem) {
  TTempFolder folder;
  int runs = 0;
  int runs1 = 0;
  // Both systems write the same file, so a file appears whichever system the entry uses. A
  // combined run count of 1 checks that exactly one system ran, and ran once.
  WriteSnapshotInstead(Form->ReportSystem, folder.File("report.vsn"), runs);
  WriteSnapshotInstead(Form->ReportSystem1, folder.File("report.vsn"), runs1);
  TScriptedDialogService dialogs;
  Form->lbReports->setCurrentRow(GetParam().Index);
  Form->btnPrint->click();
  EXPECT_EQ(runs + runs1, 1) << "one report system runs once";
  ASSERT_TRUE(FileExists(folder.File("report.vsn")));
  EXPECT_EQ(SnapshotPageCount(folder.File("report.vsn")), GetParam().Pages);
  const std::string text = WholeText(folder.File("report.vsn"));
  for (const std::string& expected : GetParam().Texts)
    EXPECT_NE(text.find(Engine(expected)), std::string::npos) << expected;
  EXPECT_EQ(dialogs.Count(dkShowError), 0);
  // Printing again (another entry first) gives the same pages: nothing is left over from a run.
  Form->lbReports->setCurrentRow(0);
  Form->btnPrint->click();
  EXPECT_EQ(SnapshotPageCount(folder.File("report.vsn")), 1);
  Form->lbReports->setCurrentRow(GetParam().Index);
  Form->btnPrint->click();
  EXPECT_EQ(SnapshotPageCount(folder.File("report.vsn")), GetParam().Pages);
}

// Each case is named after its catalogue name at the case's Index.
INSTANTIATE_TEST_SUITE_P(Catalogue, MainFormPrintTest, testing::ValuesIn(PrintedEntries()),
                         [](const testing::TestParamInfo<TCatalogueCase>& Info) {
                           return testnames::TestName(
                               CatalogueNames().at(static_cast<size_t>(Info.param.Index)));
                         });

TEST_F(MainFormTest, DatabaseTablesRunOnTheSecondReportSystem) {
  TTempFolder folder;
  int runs = 0;
  int runs1 = 0;
  WriteSnapshotInstead(Form->ReportSystem, folder.File("first.vsn"), runs);
  WriteSnapshotInstead(Form->ReportSystem1, folder.File("second.vsn"), runs1);
  // Row 3, "Database Table", runs only on ReportSystem1. Separate file names show which system
  // wrote, and only second.vsn is left.
  Form->lbReports->setCurrentRow(3);
  Form->btnPrint->click();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(runs1, 1);
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"second.vsn"});
}

TEST_F(MainFormTest, AFailingReportIsShownAndTheWindowGoesOn) {
  TScriptedDialogService dialogs;
  int runs = 0;
  TTempFolder folder;
  WriteSnapshotInstead(Form->ReportSystem, folder.File("report.vsn"), runs);
  // This replaces the override installed just above, so setup throws EPagePress when asked to
  // show. The window is expected to report it as exactly one error dialog carrying the message and
  // to keep Print enabled for another try.
  Form->ReportSystem.OverrideSetup = [](TReportSystem*, TOverrideMode Mode, TObject*&) {
    if (Mode == omShow) throw EPagePress("The printer caught fire");
  };
  Form->lbReports->setCurrentRow(0);
  Form->btnPrint->click();
  ASSERT_EQ(dialogs.Count(dkShowError), 1);
  EXPECT_NE(dialogs.Last(dkShowError).Text.find("The printer caught fire"), std::string::npos);
  EXPECT_TRUE(Form->btnPrint->isEnabled());
}

}  // namespace
