// The document renders' dialogs: the content options (graphics, image export, JPEG quality,
// author and keywords) of the PDF, RTF and HTML dialogs, and what the PDF and RTF dialogs
// add or leave out.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "platform/AnsiCodePage.h"
#include "platform/FileUtils.h"
#include "render/LxColorSwatch.h"
#include "render/LxRenderHTMLDlg.h"
#include "render/LxRenderPDFDlg.h"
#include "render/LxRenderRTFDlg.h"
#include "widgets/SetupDialogSupport.h"

namespace {

// A document render and its dialog.
struct DocumentCase {
  // Passed to CaseName, which supplies the per-case suffix of each instantiated test's name.
  const char* Name;
  // Builds a fresh render for each test, so no state carries over between tests or cases.
  std::function<std::unique_ptr<TLxRenderDocument>()> MakeRender;
  std::function<std::unique_ptr<TLxRenderDocumentDlg>(TLxRenderDocument*)> MakeDialog;
  // Tab titles expected from VisibleTabs, in order; a doubled ampersand is compared as it stands
  // in the title.
  std::vector<std::string> Tabs;
  // Item texts expected in the export image format list, in order.
  std::vector<std::string> Formats;
};

// The dialog factory casts the base render pointer to TRender, so MakeDialog may only be given a
// render made by the same case's MakeRender; SetUp keeps to that.
template <typename TRender, typename TDialog>
DocumentCase Case(const char* Name, std::vector<std::string> Tabs, std::vector<std::string> Formats) {
  return {Name, [] { return std::make_unique<TRender>(); },
          [](TLxRenderDocument* Render) {
            auto dialog = std::make_unique<TDialog>();
            dialog->SetRender(static_cast<TRender*>(Render));
            return std::unique_ptr<TLxRenderDocumentDlg>(std::move(dialog));
          },
          std::move(Tabs), std::move(Formats)};
}

// The PDF offers only JPG, the RTF adds BMP and the HTML also GIF; the PDF adds a Compression tab
// and the HTML two tabs of its own after Content.
const DocumentCase DocumentCases[] = {
    Case<TLxRenderPDF, TLxRenderPDFDlg>("PDF", {"Main", "Background", "Content", "Compression"}, {"JPG"}),
    Case<TLxRenderRTF, TLxRenderRTFDlg>("RTF", {"Main", "Background", "Content"}, {"JPG", "BMP"}),
    Case<TLxRenderHTML, TLxRenderHTMLDlg>(
        "HTML",
        {"Main", "Background", "Content", "File Locations && Optimization", "File && Navigator Options"},
        {"GIF", "JPG", "BMP"}),
};

class DocumentDlgTest : public SetupDialogTest, public testing::WithParamInterface<DocumentCase> {
protected:
  // The author is set to "Ada" before the dialog is built and shown, so it stays non-empty unless
  // a test clears it.
  void SetUp() override {
    FRender = GetParam().MakeRender();
    FRender->SetAuthor("Ada");
    FDialog = GetParam().MakeDialog(FRender.get());
  }

  // Declared before FDialog, so FDialog is destroyed first and the dialog never outlives the
  // render it points to.
  std::unique_ptr<TLxRenderDocument> FRender;
  std::unique_ptr<TLxRenderDocumentDlg> FDialog;
};

// Captions<QCheckBox> looks only at check boxes; the Include Images title belongs to the checkable
// ImageGroup and is found by GroupTitles instead.
TEST_P(DocumentDlgTest, ShowsItsTabsAndTheContentCaptions) {
  Show(*FDialog);
  EXPECT_EQ(VisibleTabs(*FDialog), GetParam().Tabs);
  EXPECT_EQ(Items(FDialog->ExportImageFormatList()), GetParam().Formats);
  EXPECT_EQ(Captions<QCheckBox>(FDialog->ContentTab()),
            (std::vector<std::string>{"Include Lines", "Include Non-Rectangular Shapes"}));
  EXPECT_EQ(GroupTitles(FDialog->ContentTab()), std::vector<std::string>{"Include Images"});
  EXPECT_TRUE(FDialog->ImageGroup()->isCheckable());
  EXPECT_EQ(LabelTexts(FDialog->ContentTab()),
            (std::vector<std::string>{"Export Image Format", "JPEG Quality", "Author", "Keywords"}));
}

// Only three options are moved off their defaults; the rest are left as MakeRender built them, and
// the checks below expect non-rectangular shapes and images on with JPG selected.
TEST_P(DocumentDlgTest, LoadsAndStoresTheContentOptions) {
  FRender->SetIncludeLines(false);
  FRender->SetJPEGQuality(75);
  FRender->SetKeywords("ledger");
  Show(*FDialog);
  ShowTab(*FDialog, FDialog->ContentTab());
  EXPECT_FALSE(FDialog->IncludeLinesBox()->isChecked());
  EXPECT_TRUE(FDialog->IncludeNonRectShapesBox()->isChecked());
  EXPECT_TRUE(FDialog->ImageGroup()->isChecked());
  EXPECT_EQ(FDialog->ExportImageFormatList()->currentText(), "JPG");
  EXPECT_EQ(Text(FDialog->JPEGQualityEdit()), "75");
  EXPECT_EQ(Text(FDialog->AuthorEdit()), "Ada");
  EXPECT_EQ(Text(FDialog->KeywordsEdit()), "ledger");

  // Each click flips a box from its loaded state, so after OK lines are included and
  // non-rectangular shapes are not; the image group is unchecked directly rather than clicked.
  Click(FDialog->IncludeLinesBox());
  Click(FDialog->IncludeNonRectShapesBox());
  Type(FDialog->JPEGQualityEdit(), "40");
  Type(FDialog->AuthorEdit(), "Grace");
  Type(FDialog->KeywordsEdit(), "annual, report");
  FDialog->ImageGroup()->setChecked(false);
  ClickOk(*FDialog);

  EXPECT_TRUE(Accepted(*FDialog));
  EXPECT_TRUE(FRender->IncludeLines());
  EXPECT_FALSE(FRender->IncludeNonRectShapes());
  EXPECT_FALSE(FRender->IncludeImages());
  EXPECT_EQ(FRender->JPEGQuality(), 40);
  EXPECT_EQ(FRender->Author(), "Grace");
  EXPECT_EQ(FRender->Keywords(), "annual, report");
}

// An empty author is filled in when the dialog is shown, not on OK: Cancel still drops the typed
// keywords, but the render keeps the filled-in author.
TEST_P(DocumentDlgTest, AnEmptyAuthorBecomesTheUserNameAtOnceEvenWhenCancelled) {
  FRender->SetAuthor("");
  FRender->SetKeywords("kept");
  Show(*FDialog);
  // Expected author: the user name converted to ANSI and cut to its first 256 characters; a
  // shorter name is kept whole. The assertion guards against an empty name, which could not be
  // told apart from an untouched author.
  const std::string user = Utf8ToAnsi(GetUserName()).substr(0, 256);
  ASSERT_FALSE(user.empty());
  EXPECT_EQ(FRender->Author(), user);
  EXPECT_EQ(Text(FDialog->AuthorEdit()), user);
  Type(FDialog->KeywordsEdit(), "changed");
  ClickCancel(*FDialog);
  EXPECT_EQ(FRender->Author(), user);
  EXPECT_EQ(FRender->Keywords(), "kept");
}

// With images off, the format list, the JPEG quality edit and both their labels start disabled.
TEST_P(DocumentDlgTest, WithoutImagesTheWholeImageGroupIsGreyed) {
  FRender->SetIncludeImages(false);
  Show(*FDialog);
  ShowTab(*FDialog, FDialog->ContentTab());
  EXPECT_FALSE(FDialog->ImageGroup()->isChecked());
  EXPECT_FALSE(FDialog->ExportImageFormatList()->isEnabled());
  EXPECT_FALSE(FDialog->ExportImageFormatLabel()->isEnabled());
  EXPECT_FALSE(FDialog->JPEGQualityEdit()->isEnabled());
  EXPECT_FALSE(FDialog->JPEGQualityLabel()->isEnabled());

  // Checking the group re-enables the list, the edit and the quality label; the edit comes back
  // because JPG is each render's default format, as the test above expects.
  FDialog->ImageGroup()->setChecked(true);
  EXPECT_TRUE(FDialog->ExportImageFormatList()->isEnabled());
  EXPECT_TRUE(FDialog->JPEGQualityEdit()->isEnabled());
  EXPECT_TRUE(FDialog->JPEGQualityLabel()->isEnabled());
}

// Runs each TEST_P of DocumentDlgTest once for every case in DocumentCases.
INSTANTIATE_TEST_SUITE_P(Renders, DocumentDlgTest, testing::ValuesIn(DocumentCases), CaseName<DocumentCase>);

// --- JPEG quality ---

struct QualityCase {
  // Typed is the text put into the JPEG quality edit; Message is the exact error text expected.
  const char* Name;
  const char* Typed;
  const char* Message;
};

class JPEGQualityTest : public SetupDialogTest, public testing::WithParamInterface<QualityCase> {};

// Changes are made on two tabs before OK with a bad quality; none of them may reach the render, so
// the quality is checked before any option is written.
TEST_P(JPEGQualityTest, IsRefusedAndTheDialogStaysOpenWithNothingWritten) {
  TLxRenderPDF render;
  render.SetJPEGQuality(80);
  TLxRenderPDFDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  Click(dialog.OpenAfterGenerateBox());
  ShowTab(dialog, dialog.ContentTab());
  Click(dialog.IncludeLinesBox());
  Type(dialog.JPEGQualityEdit(), GetParam().Typed);
  ClickOk(dialog);

  EXPECT_TRUE(dialog.isVisible());
  // Exactly one error must be shown through the dialog service, and focus must return to the
  // offending edit.
  ASSERT_EQ(FDialogs.Count(dkShowError), 1);
  EXPECT_EQ(FDialogs.Last(dkShowError).Text, GetParam().Message);
  EXPECT_TRUE(dialog.JPEGQualityEdit()->hasFocus());
  EXPECT_EQ(render.JPEGQuality(), 80);
  EXPECT_TRUE(render.IncludeLines());
  // The render's OpenAfterGenerate stays false although its box was clicked in the dialog.
  EXPECT_FALSE(render.OpenAfterGenerate());
  ClickCancel(dialog);
}

// Whole numbers outside 1 to 100, including 0, 101 and 99999, get the range message; text that is
// not an integer, such as "9.5" or an empty edit, gets a message quoting that text.
INSTANTIATE_TEST_SUITE_P(
    Values, JPEGQualityTest,
    testing::Values(QualityCase{"Zero", "0", "JPEG quality must be a whole number from 1 to 100."},
                    QualityCase{"AboveHundred", "101", "JPEG quality must be a whole number from 1 to 100."},
                    QualityCase{"Large", "99999", "JPEG quality must be a whole number from 1 to 100."},
                    QualityCase{"Fraction", "9.5", "'9.5' is not a valid integer value"},
                    QualityCase{"Empty", "", "'' is not a valid integer value"}),
    CaseName<QualityCase>);

// The edit drops letters and the minus sign while typing but keeps digits and full stops, so
// "7a-5." becomes "75."; a fraction can therefore be typed and is only refused on OK.
TEST_F(SetupDialogTest, JPEGQualityKeepsOnlyDigitsAndFullStops) {
  TLxRenderPDF render;
  TLxRenderPDFDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  Type(dialog.JPEGQualityEdit(), "7a-5.");
  EXPECT_EQ(Text(dialog.JPEGQualityEdit()), "75.");
  ClickCancel(dialog);
}

// The quality edit depends on the selected format as well as the image group: with GIF chosen it
// stays disabled even while the group is checked.
TEST_F(SetupDialogTest, JPEGQualityIsGreyedForAnotherImageFormat) {
  TLxRenderHTML render;
  render.SetExportImageFormat(ifGIF);
  TLxRenderHTMLDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  EXPECT_EQ(dialog.ExportImageFormatList()->currentText(), "GIF");
  EXPECT_TRUE(dialog.ExportImageFormatList()->isEnabled());
  EXPECT_FALSE(dialog.JPEGQualityEdit()->isEnabled());
  EXPECT_FALSE(dialog.JPEGQualityLabel()->isEnabled());

  // Unchecking and rechecking the group re-runs the enabling, which must still leave the quality
  // edit off while GIF is selected.
  dialog.ImageGroup()->setChecked(false);
  dialog.ImageGroup()->setChecked(true);
  EXPECT_FALSE(dialog.JPEGQualityEdit()->isEnabled()) << "GIF is still selected";

  // The chosen item text maps back to the ifBMP value when OK writes the render.
  dialog.ExportImageFormatList()->setCurrentText("BMP");
  ClickOk(dialog);
  EXPECT_TRUE(Accepted(dialog));
  EXPECT_EQ(render.ExportImageFormat(), ifBMP);
}

// --- PDF ---

TEST_F(SetupDialogTest, PDFDialogLoadsAndStoresTheCompressionTab) {
  // Compression is off, so the level list starts disabled, while the font encoding list stays
  // enabled whatever the compression switch says.
  TLxRenderPDF render;
  render.SetUseCompression(false);
  render.SetCompressionMethod(cmNormal);
  render.SetEncoding(feMacRomanEncoding);
  TLxRenderPDFDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "PDF Render Setup");
  ShowTab(dialog, dialog.CompressionTab());
  EXPECT_EQ(Captions(dialog.CompressionTab()), std::vector<std::string>{"Compress Document"});
  EXPECT_EQ(GroupTitles(dialog.CompressionTab()), std::vector<std::string>{"Compression Level"});
  EXPECT_EQ(Items(dialog.CompressionLevelList()), (std::vector<std::string>{"Fastest", "Normal", "Maximum"}));
  EXPECT_EQ(Items(dialog.FontEncodingList()),
            (std::vector<std::string>{"WinAnsiEncoding", "MacRomanEncoding", "MacExpertEncoding",
                                      "StandardEncoding", "PDFDocEncoding"}));
  EXPECT_FALSE(dialog.CompressDocumentBox()->isChecked());
  EXPECT_FALSE(dialog.CompressionLevelList()->isEnabled());
  EXPECT_TRUE(dialog.FontEncodingList()->isEnabled());
  EXPECT_EQ(dialog.CompressionLevelList()->currentText(), "Normal");
  EXPECT_EQ(dialog.FontEncodingList()->currentText(), "MacRomanEncoding");

  // Checking the box enables the level list at once, before OK.
  Click(dialog.CompressDocumentBox());
  EXPECT_TRUE(dialog.CompressionLevelList()->isEnabled());
  dialog.CompressionLevelList()->setCurrentText("Fastest");
  dialog.FontEncodingList()->setCurrentText("PDFDocEncoding");
  ClickOk(dialog);
  EXPECT_TRUE(Accepted(dialog));
  EXPECT_TRUE(render.UseCompression());
  EXPECT_EQ(render.CompressionMethod(), cmFastest);
  EXPECT_EQ(render.Encoding(), fePDFDocEncoding);
}

// Changes on the compression and content tabs are all dropped on Cancel; the expected values are a
// new render's defaults: compression on, WinAnsi encoding, lines included, quality 100.
TEST_F(SetupDialogTest, PDFDialogCancelKeepsTheCompressionAndContentSettings) {
  TLxRenderPDF render;
  render.SetAuthor("Ada");
  TLxRenderPDFDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  ShowTab(dialog, dialog.CompressionTab());
  // Flips compression from its default on to off in the dialog only.
  Click(dialog.CompressDocumentBox());
  dialog.FontEncodingList()->setCurrentText("StandardEncoding");
  ShowTab(dialog, dialog.ContentTab());
  Click(dialog.IncludeLinesBox());
  Type(dialog.JPEGQualityEdit(), "12");
  Type(dialog.AuthorEdit(), "Grace");
  ClickCancel(dialog);

  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(render.UseCompression());
  EXPECT_EQ(render.Encoding(), feWinAnsiEncoding);
  EXPECT_TRUE(render.IncludeLines());
  EXPECT_EQ(render.JPEGQuality(), 100);
  EXPECT_EQ(render.Author(), "Ada");
}

// --- RTF ---

TEST_F(SetupDialogTest, RTFDialogHasNoBackgroundColourAndNoTiling) {
  // The RTF dialog hides the background colour label and swatch and leaves Tile out of the
  // display-type list, which keeps 9 items; the default Center is written back as dtCenter on OK
  // without any error.
  TLxRenderRTF render;
  TLxRenderRTFDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "RTF Render Setup");
  EXPECT_TRUE(dialog.BackgroundColorLabel()->isHidden());
  EXPECT_TRUE(dialog.BackgroundColorSwatch()->isHidden());
  EXPECT_EQ(dialog.DisplayTypeList()->findText("Tile"), -1);
  EXPECT_EQ(dialog.DisplayTypeList()->count(), 9);
  EXPECT_EQ(dialog.DisplayTypeList()->currentText(), "Center");
  ClickOk(dialog);
  EXPECT_TRUE(Accepted(dialog));
  EXPECT_EQ(FDialogs.Count(dkShowError), 0);
  EXPECT_EQ(render.BackgroundImageDisplayType(), dtCenter);
}

}  // namespace
