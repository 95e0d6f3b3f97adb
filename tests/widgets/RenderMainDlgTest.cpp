// The base of the render setup dialogs: the after-generate switches, the page range, the
// page background, the library's link, and the rule that only OK writes into the render.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/Bitmap.h"
#include "platform/Picture.h"
#include "render/LxColorSwatch.h"
#include "render/LxRenderMainDlg.h"
#include "render/RenderTestSupport.h"
#include "widgets/SetupDialogSupport.h"
#include "writers/LxRender_Text.h"

namespace {

// The exact error the dialog must report when OK finds a malformed page list. It is compared
// verbatim, including the CR LF line break, so any change to the dialog's wording must be made
// here too.
const char* const PagesMessage =
    "Pages should contain page numbers and/or page ranges\r\nseparated by commas. For example, 1,3,5-12";
// The filter the dialog passes to the picture chooser, written as description|pattern pairs. The
// first pair lists every extension at once. The test compares it verbatim.
const char* const PictureFilter =
    "All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|JPEG Image File "
    "(*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced "
    "Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

// Each test gets a fresh text render, a fresh main dialog and a temporary folder. TLxRenderText
// supplies the concrete render that the base dialog edits.
class RenderMainDlgTest : public SetupDialogTest {
protected:
  // The render is bound before any test shows the dialog. The dialog fills its controls from the
  // render when shown and writes back to it only on OK. So a render set up after binding but
  // before Show is still what the dialog loads.
  void SetUp() override { FDialog.SetRender(&FRender); }

  // A picture file of Width by Height pixels.
  std::string WriteBitmap(int Width, int Height) {
    // Every call writes the same file name inside the test's folder, so a second call in one test
    // replaces the first picture.
    const std::string name = FFolder.File("background.bmp");
    // The bitmap's size matters: later checks expect the render's image to report the same width
    // and height, for example 40 by 20.
    TBitmap bitmap(Width, Height);
    bitmap.SaveToFile(name);
    return name;
  }

  // Members are destroyed in reverse order. The dialog goes first, then the render it points to,
  // and the folder outlives both.
  TTempFolder FFolder;
  TLxRenderText FRender;
  TLxRenderMainDlg FDialog;
};

TEST_F(RenderMainDlgTest, ShowsTheCaptionsOfItsTabs) {
  Show(FDialog);
  EXPECT_EQ(VisibleTabs(FDialog), (std::vector<std::string>{"Main", "Background"}));
  // The dialog must open on the Main tab even though a Background tab exists.
  EXPECT_EQ(FDialog.PageControl()->currentWidget(), FDialog.MainTab());
  EXPECT_EQ(
      Captions(FDialog.MainTab()),
      (std::vector<std::string>{"E-Mail After Generate", "Open After Generate", "All Pages", "Pages:"}));
  EXPECT_EQ(GroupTitles(FDialog.MainTab()), std::vector<std::string>{"Page Range"});
  EXPECT_EQ(QStringToAnsi(FDialog.PageRangeHint()->text()),
            "Enter page numbers and/or page ranges separated by commas. For example, 1,3,5-12");
  EXPECT_EQ(Captions<QPushButton>(FDialog.BackgroundTab()),
            (std::vector<std::string>{"&Select Image", "C&lear"}));
  EXPECT_EQ(GroupTitles(FDialog.BackgroundTab()), std::vector<std::string>{"Background Image"});
  EXPECT_EQ(QStringToAnsi(FDialog.BackgroundColorLabel()->text()), "Background Color");
  EXPECT_EQ(QStringToAnsi(FDialog.DisplayTypeLabel()->text()), "Background Display Type");
  EXPECT_EQ(QStringToAnsi(FDialog.BackgroundColorSwatch()->toolTip()), "Click to Select Background Color");
  // The list order fixes the indexes. Index 0 is Tile, which the cancel test uses because it
  // differs from the default Center.
  EXPECT_EQ(Items(FDialog.DisplayTypeList()),
            (std::vector<std::string>{"Tile", "TopLeft", "TopCenter", "TopRight", "CenterLeft", "Center",
                                      "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"}));
  EXPECT_EQ(FDialog.OkButton()->text(), "&OK");
  // OK is the default button, so Enter in the dialog accepts it.
  EXPECT_TRUE(FDialog.OkButton()->isDefault());
  EXPECT_EQ(FDialog.CancelButton()->text(), "&Cancel");
  // The label holds more text than the name, so only containment is checked. The name includes a
  // registered mark, built from UTF-8 so the sign survives.
  EXPECT_TRUE(FDialog.LibraryLabel()->text().contains(QString::fromUtf8("LxVellumRenders\u00AE")));
}

// A render with no OnEMail handler must hide the e-mail switch.
TEST_F(RenderMainDlgTest, EMailBoxShowsOnlyForARenderWithAnEMailHandler) {
  Show(FDialog);
  EXPECT_TRUE(FDialog.EMailAfterGenerateBox()->isHidden());
  // The dialog is hidden between shows so the second Show reloads from the render, which by then
  // has a handler and the flag set.
  FDialog.hide();

  // An empty handler is enough: only its presence is tested.
  FRender.OnEMail = [](TVXRender*, TLxEMailInfo*, bool&) {};
  FRender.SetEMailAfterGenerate(true);
  Show(FDialog);
  EXPECT_FALSE(FDialog.EMailAfterGenerateBox()->isHidden());
  EXPECT_TRUE(FDialog.EMailAfterGenerateBox()->isChecked());
  // Each click flips a switch: e-mail goes from true to false and open from false to true. After
  // OK the render holds both new values.
  Click(FDialog.EMailAfterGenerateBox());
  Click(FDialog.OpenAfterGenerateBox());
  ClickOk(FDialog);
  EXPECT_TRUE(Accepted(FDialog));
  EXPECT_FALSE(FRender.EMailAfterGenerate());
  EXPECT_TRUE(FRender.OpenAfterGenerate());
}

TEST_F(RenderMainDlgTest, APageRangeOpensWithPagesSelectedAndAllPagesClearsIt) {
  // A non-empty page list must select the Pages button and enable its edit box.
  FRender.SetPages("2-4");
  Show(FDialog);
  EXPECT_TRUE(FDialog.SomePagesButton()->isChecked());
  EXPECT_EQ(Text(FDialog.PagesEdit()), "2-4");
  EXPECT_TRUE(FDialog.PagesEdit()->isEnabled());

  // All Pages both empties and greys the edit. After OK the render's page list is the empty
  // string.
  Click(FDialog.AllPagesButton());
  EXPECT_EQ(Text(FDialog.PagesEdit()), "");
  EXPECT_FALSE(FDialog.PagesEdit()->isEnabled());
  ClickOk(FDialog);
  EXPECT_TRUE(Accepted(FDialog));
  EXPECT_EQ(FRender.Pages(), "");
}

TEST_F(RenderMainDlgTest, AllPagesOpensWithTheEditBoxGreyed) {
  // A default render has an empty page list, so All Pages starts checked.
  Show(FDialog);
  EXPECT_TRUE(FDialog.AllPagesButton()->isChecked());
  EXPECT_FALSE(FDialog.PagesEdit()->isEnabled());
  Click(FDialog.SomePagesButton());
  EXPECT_TRUE(FDialog.PagesEdit()->isEnabled());
  // The render stores exactly the typed list, mixing single pages and a range.
  Type(FDialog.PagesEdit(), "1,3,5-12");
  ClickOk(FDialog);
  EXPECT_TRUE(Accepted(FDialog));
  EXPECT_EQ(FRender.Pages(), "1,3,5-12");
}

TEST_F(RenderMainDlgTest, ThePageEditBoxDiscardsEveryKeyButDigitsCommasAndHyphens) {
  Show(FDialog);
  Click(FDialog.SomePagesButton());
  // Disallowed keys are dropped one by one: "1a, 3 -x5" loses a, the spaces and x, leaving
  // "1,3-5". Backspace then removes only the last kept character.
  Type(FDialog.PagesEdit(), "1a, 3 -x5");
  EXPECT_EQ(Text(FDialog.PagesEdit()), "1,3-5");
  QTest::keyClick(FDialog.PagesEdit(), Qt::Key_Backspace);
  EXPECT_EQ(Text(FDialog.PagesEdit()), "1,3-");
  // Pasted text passes the same filter.
  FDialog.PagesEdit()->clear();
  // Inserted text is handled differently from typing. A string with any disallowed character is
  // refused whole, so "7 to 9" leaves "" rather than "79".
  FDialog.PagesEdit()->insert(QStringLiteral("7 to 9"));
  EXPECT_EQ(Text(FDialog.PagesEdit()), "");
}

TEST_F(RenderMainDlgTest, AnInvalidPageRangeKeepsTheDialogOpenAndWritesNothing) {
  // The preset "3" is what must survive the refused OK.
  FRender.SetPages("3");
  Show(FDialog);
  Click(FDialog.OpenAfterGenerateBox());
  // A list that starts with a comma is refused, while the trailing comma typed later is accepted.
  Type(FDialog.PagesEdit(), ",3");
  ClickOk(FDialog);

  EXPECT_TRUE(FDialog.isVisible());
  // ASSERT stops the test before Last runs on an empty record.
  ASSERT_EQ(FDialogs.Count(dkShowError), 1);
  EXPECT_EQ(FDialogs.Last(dkShowError).Text, PagesMessage);
  EXPECT_EQ(FRender.Pages(), "3");
  // A refused OK writes nothing, not even the after-generate switch that was flipped before it.
  EXPECT_FALSE(FRender.OpenAfterGenerate());
  // Focus goes back to the edit box so the user can correct the list.
  EXPECT_TRUE(FDialog.PagesEdit()->hasFocus());

  // Mended, the same dialog closes with OK.
  Type(FDialog.PagesEdit(), "3,");
  ClickOk(FDialog);
  EXPECT_TRUE(Accepted(FDialog));
  // The trailing comma passes the check and is stored exactly as typed.
  EXPECT_EQ(FRender.Pages(), "3,");
  EXPECT_TRUE(FRender.OpenAfterGenerate());
}

// Every kind of setting is changed before Cancel: the open switch, pages, colour, picture and
// placement. The render must keep its defaults: white background, no picture and Center placement.
TEST_F(RenderMainDlgTest, CancelWritesNothing) {
  const std::string picture = WriteBitmap(30, 20);
  FRender.SetPages("5-");
  Show(FDialog);
  Click(FDialog.OpenAfterGenerateBox());
  Type(FDialog.PagesEdit(), "1-2");
  FDialogs.QueueColor(clRed);
  // SelectColor takes the queued colour from FDialogs instead of asking a user.
  FDialog.BackgroundColorSwatch()->SelectColor();
  FDialogs.QueueFileName(picture);
  FDialog.SelectImageClick();
  FDialog.DisplayTypeList()->setCurrentIndex(0);
  ClickCancel(FDialog);

  EXPECT_FALSE(FDialog.isVisible());
  EXPECT_EQ(FDialog.result(), QDialog::Rejected);
  EXPECT_EQ(FRender.Pages(), "5-");
  EXPECT_FALSE(FRender.OpenAfterGenerate());
  EXPECT_EQ(FRender.BackgroundColor(), TColor(0xFFFFFF));
  EXPECT_EQ(FRender.BackgroundImage()->Graphic(), nullptr);
  EXPECT_EQ(FRender.BackgroundImageDisplayType(), dtCenter);
}

TEST_F(RenderMainDlgTest, ClickingTheSwatchChoosesTheBackgroundColour) {
  FRender.SetBackgroundColor(clBlue);
  Show(FDialog);
  ShowTab(FDialog, FDialog.BackgroundTab());
  TLxColorSwatch* swatch = FDialog.BackgroundColorSwatch();
  EXPECT_EQ(swatch->Color(), clBlue);

  // Released elsewhere than pressed: no click.
  QTest::mousePress(swatch, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseRelease(swatch, Qt::LeftButton, {}, QPoint(9, 6));
  EXPECT_EQ(FDialogs.Count(dkColor), 0);

  FDialogs.QueueColor(RGB(10, 20, 30));
  QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(4, 4));
  ASSERT_EQ(FDialogs.Count(dkColor), 1);
  // The chooser is opened with the swatch's current colour, blue here, as its starting value.
  EXPECT_EQ(FDialogs.Last(dkColor).Color, clBlue);
  EXPECT_EQ(swatch->Color(), RGB(10, 20, 30));
  ClickOk(FDialog);
  // Only OK copies the swatch colour into the render.
  EXPECT_EQ(FRender.BackgroundColor(), RGB(10, 20, 30));
}

TEST_F(RenderMainDlgTest, ABackgroundPictureEnablesItsPlacementAndClearDisablesIt) {
  const std::string picture = WriteBitmap(40, 20);
  Show(FDialog);
  ShowTab(FDialog, FDialog.BackgroundTab());
  // With no picture, Clear, the placement list and its label all start greyed.
  EXPECT_FALSE(FDialog.ClearImageButton()->isEnabled());
  EXPECT_FALSE(FDialog.DisplayTypeList()->isEnabled());
  EXPECT_FALSE(FDialog.DisplayTypeLabel()->isEnabled());

  FDialogs.QueueFileName(picture);
  // A real mouse click on the button goes through the same path as SelectImageClick and takes the
  // queued file name.
  QTest::mouseClick(FDialog.SelectImageButton(), Qt::LeftButton);
  ASSERT_EQ(FDialogs.Count(dkPicture), 1);
  EXPECT_EQ(FDialogs.Last(dkPicture).Filter, PictureFilter);
  EXPECT_TRUE(FDialog.ClearImageButton()->isEnabled());
  EXPECT_TRUE(FDialog.DisplayTypeList()->isEnabled());
  // A loaded picture also fills the preview.
  EXPECT_FALSE(FDialog.ImagePreview()->pixmap().isNull());

  QTest::mouseClick(FDialog.ClearImageButton(), Qt::LeftButton);
  EXPECT_FALSE(FDialog.ClearImageButton()->isEnabled());
  EXPECT_FALSE(FDialog.DisplayTypeList()->isEnabled());
  // Clear empties the preview and greys the placement again.
  EXPECT_TRUE(FDialog.ImagePreview()->pixmap().isNull());

  FDialogs.QueueFileName(picture);
  FDialog.SelectImageClick();
  // The entry is found by its text, so the test does not depend on its index.
  FDialog.DisplayTypeList()->setCurrentIndex(FDialog.DisplayTypeList()->findText("BottomRight"));
  ClickOk(FDialog);
  EXPECT_TRUE(Accepted(FDialog));
  // ASSERT guards the size checks, which would otherwise read from a missing graphic.
  ASSERT_NE(FRender.BackgroundImage()->Graphic(), nullptr);
  EXPECT_EQ(FRender.BackgroundImage()->Width(), 40);
  EXPECT_EQ(FRender.BackgroundImage()->Height(), 20);
  EXPECT_EQ(FRender.BackgroundImageDisplayType(), dtBottomRight);
}

TEST_F(RenderMainDlgTest, TheRendersPictureAndPlacementAreShown) {
  // A 16 by 16 picture already on the render must be shown when the dialog opens, together with
  // its placement.
  TBitmap bitmap(16, 16);
  TPicture picture;
  picture.SetBitmap(&bitmap);
  FRender.SetBackgroundImage(&picture);
  FRender.SetBackgroundImageDisplayType(dtTopRight);
  Show(FDialog);
  EXPECT_EQ(FDialog.DisplayTypeList()->currentText(), "TopRight");
  EXPECT_TRUE(FDialog.DisplayTypeList()->isEnabled());
  EXPECT_TRUE(FDialog.ClearImageButton()->isEnabled());
  EXPECT_FALSE(FDialog.ImagePreview()->pixmap().isNull());

  QTest::mouseClick(FDialog.ClearImageButton(), Qt::LeftButton);
  ClickOk(FDialog);
  // Clear followed by OK removes the picture from the render itself.
  EXPECT_EQ(FRender.BackgroundImage()->Graphic(), nullptr);
}

TEST_F(RenderMainDlgTest, APictureThatCannotBeReadIsReportedAndChangesNothing) {
  const std::string broken = FFolder.File("broken.bmp");
  // The file has a picture extension but holds plain bytes, so loading it fails.
  WriteFileBytes(broken, "not a bitmap");
  Show(FDialog);
  FDialogs.QueueFileName(broken);
  FDialog.SelectImageClick();
  // The failure is reported as one error. The dialog's own picture stays empty, so Clear stays
  // greyed.
  EXPECT_EQ(FDialogs.Count(dkShowError), 1);
  EXPECT_FALSE(FDialog.ClearImageButton()->isEnabled());
  EXPECT_EQ(FDialog.BackgroundPicture()->Graphic(), nullptr);
}

TEST_F(RenderMainDlgTest, TheLibraryNameOpensTheMakersSite) {
  Show(FDialog);
  QLabel* label = FDialog.LibraryLabel();
  QTest::mouseClick(label, Qt::LeftButton, {},
                    QPoint(label->fontMetrics().averageCharWidth() * 2, label->height() / 2));
  ASSERT_EQ(FDialogs.Count(dkShellOpen), 1);
  // The label must ask for exactly one shell open, using the maker address constant.
  EXPECT_EQ(FDialogs.Last(dkShellOpen).Text, LxRenderMakerAddress);
}

}  // namespace
