// The setup dialogs of the text and HTML renders: their own tabs, the dependencies between
// the HTML options, and the fonts, colours, files and folders they ask for.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "platform/Font.h"
#include "render/LxColorSwatch.h"
#include "render/LxRenderDialogUtils.h"
#include "render/LxRenderExcelDlg.h"
#include "render/LxRenderHTMLDlg.h"
#include "render/LxRenderTextDlg.h"
#include "widgets/SetupDialogSupport.h"

namespace {

// --- Text ---

TEST_F(SetupDialogTest, TextDialogShowsOnlyTheMainAndFormattingTabs) {
  // Only the Main and File && Formatting tabs may be visible; the shared content and background
  // tabs are not shown for the text render.
  TLxRenderText render;
  TLxRenderTextDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Text Render Setup");
  EXPECT_EQ(VisibleTabs(dialog), (std::vector<std::string>{"Main", "File && Formatting"}));
  EXPECT_EQ(Captions(dialog.FormattingTab()),
            (std::vector<std::string>{"Separate File Per Page", "Page Breaks", "Page End Lines"}));
  EXPECT_EQ(LabelTexts(dialog.FormattingTab()), std::vector<std::string>{"Line Spacing"});
  EXPECT_EQ(Items(dialog.LineSpacingList()),
            (std::vector<std::string>{"Actual", "No Blank", "One Blank", "Two Blank", "Three Blank",
                                      "Four Blank", "Five Blank"}));
  ClickCancel(dialog);
  // Cancel leaves the author empty, unlike the document dialogs, which fill in an empty author as
  // soon as they are shown.
  EXPECT_EQ(render.Author(), "") << "the text dialog shows no author";
}

// Page end lines is left at its default and expected checked; the three clicks below flip every
// box, so OK must store the opposite of each loaded state.
TEST_F(SetupDialogTest, TextDialogLoadsAndStoresItsOptions) {
  TLxRenderText render;
  render.SetSeparateFilePerPage(true);
  render.SetPageBreaks(false);
  render.SetLineSpacing(lsThreeBlank);
  TLxRenderTextDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  ShowTab(dialog, dialog.FormattingTab());
  EXPECT_TRUE(dialog.SeparateFilePerPageBox()->isChecked());
  EXPECT_FALSE(dialog.PageBreaksBox()->isChecked());
  EXPECT_TRUE(dialog.PageEndLinesBox()->isChecked());
  EXPECT_EQ(dialog.LineSpacingList()->currentText(), "Three Blank");

  Click(dialog.SeparateFilePerPageBox());
  Click(dialog.PageBreaksBox());
  Click(dialog.PageEndLinesBox());
  dialog.LineSpacingList()->setCurrentText("Actual");
  ClickOk(dialog);
  EXPECT_TRUE(Accepted(dialog));
  EXPECT_FALSE(render.SeparateFilePerPage());
  EXPECT_TRUE(render.PageBreaks());
  EXPECT_FALSE(render.PageEndLines());
  EXPECT_EQ(render.LineSpacing(), lsActual);
  // OK also leaves the author empty.
  EXPECT_EQ(render.Author(), "");
}

// --- Excel ---

TEST_F(SetupDialogTest, ExcelDialogShowsOnlyTheMainAndFormattingTabs) {
  // A new Excel render loads with cell attributes on and One Blank line spacing.
  TLxRenderExcel render;
  TLxRenderExcelDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Excel Render Setup");
  EXPECT_EQ(VisibleTabs(dialog), (std::vector<std::string>{"Main", "Formatting"}));
  EXPECT_EQ(Captions(dialog.FormattingTab()), std::vector<std::string>{"Set Cell Attributes"});
  EXPECT_EQ(LabelTexts(dialog.FormattingTab()), std::vector<std::string>{"Line Spacing"});
  EXPECT_EQ(Items(dialog.LineSpacingList()),
            (std::vector<std::string>{"Actual", "No Blank", "One Blank", "Two Blank", "Three Blank",
                                      "Four Blank", "Five Blank"}));
  EXPECT_TRUE(dialog.SetCellAttributesBox()->isChecked());
  EXPECT_EQ(dialog.LineSpacingList()->currentText(), "One Blank");
  ClickCancel(dialog);
  EXPECT_EQ(render.Author(), "") << "the Excel dialog shows no author";
}

// What OK stores and what Cancel leaves, for each line spacing in turn.
struct ExcelCase {
  const char* Name;
  // From is the spacing loaded into the render, Chosen the item text picked in the list, and To
  // the value OK must store for it.
  TTextLineSpacing From;
  const char* Chosen;
  TTextLineSpacing To;
};

class ExcelDlgTest : public SetupDialogTest, public testing::WithParamInterface<ExcelCase> {};

// Each case runs twice on a fresh render and dialog, first through Cancel and then through OK, so
// both paths start from the same state.
TEST_P(ExcelDlgTest, OKStoresTheFormattingAndCancelLeavesIt) {
  const ExcelCase& c = GetParam();
  for (const bool ok : {false, true}) {
    TLxRenderExcel render;
    render.SetLineSpacing(c.From);
    render.SetSetCellAttributes(false);
    TLxRenderExcelDlg dialog;
    dialog.SetRender(&render);
    Show(dialog);
    ShowTab(dialog, dialog.FormattingTab());
    EXPECT_FALSE(dialog.SetCellAttributesBox()->isChecked());
    // Reads the value held by the list's current item, so the values stored in the list must match
    // the TTextLineSpacing enumerators.
    EXPECT_EQ(SelectedValue(dialog.LineSpacingList(), -1), c.From);
    Click(dialog.SetCellAttributesBox());
    // Chosen holds plain ASCII text, so fromLatin1 converts it unchanged.
    dialog.LineSpacingList()->setCurrentText(QString::fromLatin1(c.Chosen));
    if (ok) {
      ClickOk(dialog);
      EXPECT_TRUE(Accepted(dialog));
      EXPECT_TRUE(render.SetCellAttributes());
      EXPECT_EQ(render.LineSpacing(), c.To);
    } else {
      ClickCancel(dialog);
      EXPECT_FALSE(render.SetCellAttributes());
      EXPECT_EQ(render.LineSpacing(), c.From);
    }
  }
}

// The cases cover both ends of the list and a middle value.
INSTANTIATE_TEST_SUITE_P(Spacings, ExcelDlgTest,
                         testing::Values(ExcelCase{"ActualToFive", lsActual, "Five Blank", lsFiveBlank},
                                         ExcelCase{"OneToActual", lsOneBlank, "Actual", lsActual},
                                         ExcelCase{"ThreeToNo", lsThreeBlank, "No Blank", lsNoBlank}),
                         CaseName<ExcelCase>);

// --- HTML ---

class HTMLDlgTest : public SetupDialogTest {
protected:
  // Binds the dialog to the render before every test; FRender is declared before FDialog, so the
  // dialog is destroyed first.
  void SetUp() override { FDialog.SetRender(&FRender); }

  TLxRenderHTML FRender;
  TLxRenderHTMLDlg FDialog;
};

// Captions<QCheckBox> counts only check boxes; the font, image folder and CSS file sections are
// group boxes and show up under GroupTitles.
TEST_F(HTMLDlgTest, ShowsTheCaptionsOfItsOwnTabs) {
  Show(FDialog);
  EXPECT_EQ(FDialog.windowTitle(), "HTML Render Setup");
  EXPECT_EQ(Captions<QCheckBox>(FDialog.LocationsTab()),
            (std::vector<std::string>{"Optimize for IE", "Output Styles to CSS File", "Page End Lines"}));
  EXPECT_EQ(GroupTitles(FDialog.LocationsTab()),
            (std::vector<std::string>{"Default Report Font", "Image Folder", "CSS File"}));
  EXPECT_EQ(FDialog.DefaultFontSample()->text(), "AaBbYyZz");
  EXPECT_EQ(Captions<QCheckBox>(FDialog.NavigatorTab()),
            (std::vector<std::string>{"Separate File Per Page", "Show Navigator"}));
  EXPECT_EQ(Captions<QRadioButton>(FDialog.NavigatorTab()),
            (std::vector<std::string>{"Use Text Links", "Use Graphic Links"}));
  // Both link pages are cast to QGroupBox with static_cast, so each page must really be a group
  // box for the title to be read.
  EXPECT_EQ(QStringToAnsi(static_cast<QGroupBox*>(FDialog.TextLinksPage())->title()), "Link Captions");
  EXPECT_EQ(QStringToAnsi(static_cast<QGroupBox*>(FDialog.GraphicLinksPage())->title()), "Image Source");
  EXPECT_EQ(LabelTexts(FDialog.TextLinksPage()),
            (std::vector<std::string>{"First", "Previous", "Next", "Last"}));
  EXPECT_EQ(LabelTexts(FDialog.GraphicLinksPage()),
            (std::vector<std::string>{"First", "Previous", "Next", "Last"}));
  EXPECT_EQ(FDialog.LinkFontButton()->text(), "Font");
  // Each colour swatch gives its purpose only in its tool tip.
  EXPECT_EQ(QStringToAnsi(FDialog.LinkBackColorSwatch()->toolTip()),
            "Click to Select Navigator Background Color");
  EXPECT_EQ(QStringToAnsi(FDialog.LinkHoverForeColorSwatch()->toolTip()),
            "Click to Select Navigator Hover Foreground Color");
  EXPECT_EQ(QStringToAnsi(FDialog.LinkHoverBackColorSwatch()->toolTip()),
            "Click to Select Navigator Hover Background Color");
}

// Which options are editable for a combination of the four switches.
struct DependencyCase {
  const char* Name;
  // The four switches loaded into the render before the dialog is shown.
  bool OptimizeForIE, OutputStylesToCSSFile, SeparateFilePerPage, ShowNavigator;
  // The expected enabled state of the styles box, the CSS file edit and button, the show navigator
  // box, the page end lines box and the navigator options.
  bool StylesEnabled, CSSFileEnabled, ShowNavigatorEnabled, PageEndLinesEnabled, NavigatorEnabled;
};

class HTMLDependencyTest : public HTMLDlgTest, public testing::WithParamInterface<DependencyCase> {};

// The five rows fit these rules: the styles box needs OptimizeForIE; the CSS file also needs
// OutputStylesToCSSFile; ShowNavigator needs SeparateFilePerPage; page end lines is enabled only
// for a single file; the navigator options need both SeparateFilePerPage and ShowNavigator.
TEST_P(HTMLDependencyTest, EnablesTheOptionsThatApply) {
  const DependencyCase& c = GetParam();
  FRender.SetOptimizeForIE(c.OptimizeForIE);
  FRender.SetOutputStylesToCSSFile(c.OutputStylesToCSSFile);
  FRender.SetSeparateFilePerPage(c.SeparateFilePerPage);
  FRender.SetShowNavigator(c.ShowNavigator);
  Show(FDialog);
  EXPECT_EQ(FDialog.OutputStylesToCSSFileBox()->isEnabled(), c.StylesEnabled);
  EXPECT_EQ(FDialog.CSSFileEdit()->isEnabled(), c.CSSFileEnabled);
  EXPECT_EQ(FDialog.CSSFileButton()->isEnabled(), c.CSSFileEnabled);
  EXPECT_EQ(FDialog.ShowNavigatorBox()->isEnabled(), c.ShowNavigatorEnabled);
  EXPECT_EQ(FDialog.PageEndLinesBox()->isEnabled(), c.PageEndLinesEnabled);
  EXPECT_EQ(FDialog.LinkBackColorSwatch()->isEnabled(), c.NavigatorEnabled);
  EXPECT_EQ(FDialog.UseTextLinksButton()->isEnabled(), c.NavigatorEnabled);
  // The First link caption edit stands in for all of the navigator's link editors.
  EXPECT_EQ(FDialog.LinkTextEdit(TLxRenderHTMLDlg::lkFirst)->isEnabled(), c.NavigatorEnabled);
}

// In each row every switch is on but the one the name refers to, e.g. OneFile turns off
// SeparateFilePerPage, which disables the navigator box and options and enables page end lines.
INSTANTIATE_TEST_SUITE_P(
    Switches, HTMLDependencyTest,
    testing::Values(DependencyCase{"AllOn", true, true, true, true, true, true, true, false, true},
                    DependencyCase{"NotForIE", false, true, true, true, false, false, true, false, true},
                    DependencyCase{"StylesInline", true, false, true, true, true, false, true, false, true},
                    DependencyCase{"OneFile", true, true, false, true, true, true, false, true, false},
                    DependencyCase{"NoNavigator", true, true, true, false, true, true, true, false, false}),
    CaseName<DependencyCase>);

// The rules run on each click, not only on load: clicking turns OptimizeForIE from its default on
// to off and greys the CSS options, and a second click brings the file edit back.
TEST_F(HTMLDlgTest, ClickingTheSwitchesUpdatesTheDependentOptions) {
  Show(FDialog);
  ShowTab(FDialog, FDialog.LocationsTab());
  Click(FDialog.OptimizeForIEBox());
  EXPECT_FALSE(FDialog.OutputStylesToCSSFileBox()->isEnabled());
  EXPECT_FALSE(FDialog.CSSFileEdit()->isEnabled());
  Click(FDialog.OptimizeForIEBox());
  EXPECT_TRUE(FDialog.CSSFileEdit()->isEnabled());

  ShowTab(FDialog, FDialog.NavigatorTab());
  // Turning SeparateFilePerPage off greys the navigator box and the link font button and enables
  // page end lines.
  Click(FDialog.SeparateFilePerPageBox());
  EXPECT_FALSE(FDialog.ShowNavigatorBox()->isEnabled());
  EXPECT_FALSE(FDialog.LinkFontButton()->isEnabled());
  EXPECT_TRUE(FDialog.PageEndLinesBox()->isEnabled());
}

// The radio buttons choose the current page of the stacked widget; OK then stores the text-link
// choice.
TEST_F(HTMLDlgTest, TheRadioButtonsSwitchTheLinksPage) {
  FRender.SetUseTextLinks(false);
  Show(FDialog);
  ShowTab(FDialog, FDialog.NavigatorTab());
  EXPECT_TRUE(FDialog.UseGraphicLinksButton()->isChecked());
  EXPECT_EQ(FDialog.LinkPages()->currentWidget(), FDialog.GraphicLinksPage());
  Click(FDialog.UseTextLinksButton());
  EXPECT_EQ(FDialog.LinkPages()->currentWidget(), FDialog.TextLinksPage());
  ClickOk(FDialog);
  EXPECT_TRUE(FRender.UseTextLinks());
}

// The First caption defaults to a single character with code 217, shown in Wingdings and in blue.
TEST_F(HTMLDlgTest, TheLinkCaptionsShowInTheLinkFontAndTheFontButtonChangesIt) {
  Show(FDialog);
  ShowTab(FDialog, FDialog.NavigatorTab());
  QLineEdit* first = FDialog.LinkTextEdit(TLxRenderHTMLDlg::lkFirst);
  EXPECT_EQ(Text(first), std::string(1, static_cast<char>(217)));
  EXPECT_EQ(first->font().family(), "Wingdings");
  EXPECT_EQ(first->palette().color(QPalette::Text), QColor(0, 0, 255));

  // QueueFont sets the answer the next font dialog returns; the dialog is opened with the current
  // link font, Wingdings, and its result recolours and re-fonts all four caption edits.
  FDialogs.QueueFont("Liberation Serif", 12, TFontStyles{fsBold}, clRed);
  QTest::mouseClick(FDialog.LinkFontButton(), Qt::LeftButton);
  ASSERT_EQ(FDialogs.Count(dkFont), 1);
  EXPECT_EQ(FDialogs.Last(dkFont).Value, "Wingdings");
  for (int slot = TLxRenderHTMLDlg::lkFirst; slot <= TLxRenderHTMLDlg::lkLast; ++slot) {
    QLineEdit* edit = FDialog.LinkTextEdit(static_cast<TLxRenderHTMLDlg::TLinkSlot>(slot));
    EXPECT_EQ(edit->font().family(), "Liberation Serif") << slot;
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(255, 0, 0)) << slot;
  }
  // The link font reaches the render only on OK.
  EXPECT_EQ(FRender.LinkFont()->Name(), "Wingdings") << "the render changes only on OK";

  Type(FDialog.LinkTextEdit(TLxRenderHTMLDlg::lkNext), "Next >");
  ClickOk(FDialog);
  EXPECT_TRUE(Accepted(FDialog));
  EXPECT_EQ(FRender.LinkFont()->Name(), "Liberation Serif");
  EXPECT_EQ(FRender.LinkFont()->Size(), 12);
  EXPECT_EQ(FRender.LinkFont()->Color(), clRed);
  EXPECT_EQ(FRender.LinkTextNext(), "Next >");
  // The untouched First caption keeps its default character.
  EXPECT_EQ(FRender.LinkTextFirst(), std::string(1, static_cast<char>(217)));
}

// The sample starts at 10 points and the font dialog is opened with Arial; the returned name, size
// and italic style are stored on OK.
TEST_F(HTMLDlgTest, TheDefaultFontButtonChangesTheSamplePanel) {
  Show(FDialog);
  EXPECT_EQ(FDialog.DefaultFontSample()->font().pointSize(), 10);
  FDialogs.QueueFont("Liberation Mono", 14, TFontStyles{fsItalic}, clGreen);
  QTest::mouseClick(FDialog.DefaultFontButton(), Qt::LeftButton);
  ASSERT_EQ(FDialogs.Count(dkFont), 1);
  EXPECT_EQ(FDialogs.Last(dkFont).Value, "Arial");
  EXPECT_EQ(FDialog.DefaultFontSample()->font().family(), "Liberation Mono");
  EXPECT_TRUE(FDialog.DefaultFontSample()->font().italic());
  ClickOk(FDialog);
  EXPECT_EQ(FRender.DefaultFont()->Name(), "Liberation Mono");
  EXPECT_EQ(FRender.DefaultFont()->Size(), 14);
  EXPECT_EQ(FRender.DefaultFont()->Style(), TFontStyles{fsItalic});
}

// Each button opens a dialog whose answer is queued first; the CSS button uses a save-file dialog
// with a "description|pattern" filter.
TEST_F(HTMLDlgTest, TheFileAndFolderButtonsFillTheirEditBoxes) {
  Show(FDialog);
  FDialogs.QueueDirectory("/srv/report/images");
  QTest::mouseClick(FDialog.ImageFolderButton(), Qt::LeftButton);
  EXPECT_EQ(Text(FDialog.ImageFolderEdit()), "/srv/report/images");

  FDialogs.QueueFileName("/srv/report/styles.css");
  QTest::mouseClick(FDialog.CSSFileButton(), Qt::LeftButton);
  ASSERT_EQ(FDialogs.Count(dkSaveFile), 1);
  EXPECT_EQ(FDialogs.Last(dkSaveFile).Filter, "Cascade Style Sheets (*.css)|*.css");
  EXPECT_EQ(Text(FDialog.CSSFileEdit()), "/srv/report/styles.css");

  FDialogs.QueueFileName("/srv/report/last.gif");
  // A link image button fills only its own slot's edit; the First slot stays empty.
  FDialog.LinkImageButton(TLxRenderHTMLDlg::lkLast)->click();
  EXPECT_EQ(Text(FDialog.LinkImageEdit(TLxRenderHTMLDlg::lkLast)), "/srv/report/last.gif");
  EXPECT_EQ(Text(FDialog.LinkImageEdit(TLxRenderHTMLDlg::lkFirst)), "");

  ClickOk(FDialog);
  EXPECT_TRUE(Accepted(FDialog));
  EXPECT_EQ(FRender.ImageFolder(), "/srv/report/images");
  EXPECT_EQ(FRender.CSSFileName(), "/srv/report/styles.css");
  EXPECT_EQ(FRender.LinkImgSRCLast(), "/srv/report/last.gif");
  EXPECT_EQ(FRender.LinkImgSRCFirst(), "");
}

// Page end lines is set off before Show and must stay off when another tab's options are saved.
TEST_F(HTMLDlgTest, NavigatorColoursAndSwitchesAreStoredOnOK) {
  FRender.SetPageEndLines(false);
  Show(FDialog);
  ShowTab(FDialog, FDialog.NavigatorTab());
  // The hover background default is compared as a raw TColor value.
  EXPECT_EQ(FDialog.LinkHoverBackColorSwatch()->Color(), TColor(0xFF0000));
  FDialogs.QueueColor(clYellow);
  // The click lands inside the swatch, which opens a colour dialog that returns the queued yellow.
  QTest::mouseClick(FDialog.LinkHoverForeColorSwatch(), Qt::LeftButton, {}, QPoint(5, 5));
  Click(FDialog.ShowNavigatorBox());
  ShowTab(FDialog, FDialog.LocationsTab());
  // Flips CSS output from its default on to off, while OptimizeForIE keeps its default on; the
  // untouched back colour keeps 0xFFFFFF.
  Click(FDialog.OutputStylesToCSSFileBox());
  ClickOk(FDialog);
  EXPECT_TRUE(Accepted(FDialog));
  EXPECT_EQ(FRender.LinkHoverForeColor(), clYellow);
  EXPECT_EQ(FRender.LinkBackColor(), TColor(0xFFFFFF));
  EXPECT_FALSE(FRender.ShowNavigator());
  EXPECT_FALSE(FRender.OutputStylesToCSSFile());
  EXPECT_TRUE(FRender.OptimizeForIE());
  EXPECT_FALSE(FRender.PageEndLines());
}

// Cancel drops the switch, colour, font and caption changes; only the author, filled in when the
// dialog was shown, stays changed.
TEST_F(HTMLDlgTest, CancelLeavesEverythingButTheAuthor) {
  Show(FDialog);
  ShowTab(FDialog, FDialog.NavigatorTab());
  Click(FDialog.SeparateFilePerPageBox());
  FDialogs.QueueColor(clYellow);
  // Calls SelectColor directly instead of clicking the swatch.
  FDialog.LinkBackColorSwatch()->SelectColor();
  FDialogs.QueueFont("Liberation Serif", 12, TFontStyles{}, clRed);
  FDialog.LinkFontButton()->click();
  Type(FDialog.LinkTextEdit(TLxRenderHTMLDlg::lkPrevious), "<");
  ClickCancel(FDialog);
  EXPECT_TRUE(FRender.SeparateFilePerPage());
  EXPECT_EQ(FRender.LinkBackColor(), TColor(0xFFFFFF));
  EXPECT_EQ(FRender.LinkFont()->Name(), "Wingdings");
  // The Previous caption keeps its default single character with code 215.
  EXPECT_EQ(FRender.LinkTextPrev(), std::string(1, static_cast<char>(215)));
  EXPECT_FALSE(FRender.Author().empty());
}

}  // namespace
