// The setup dialogs of the picture renders (BMP, GIF, JPEG and the two metafile renders):
// the background of the base dialog, their own options and the scale factors, what OK
// writes and what a refused value leaves as it was.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <memory>

#include "render/LxColorSwatch.h"
#include "render/LxRenderBMPDlg.h"
#include "render/LxRenderGIFDlg.h"
#include "render/LxRenderJPEGDlg.h"
#include "render/LxRenderMetafileDlg.h"
#include "widgets/SetupDialogSupport.h"

namespace {

// Scale factors must satisfy 0 < f <= 16. 16 itself is accepted; 0 and 16.5 are refused with this
// text.
const char* const ScaleMessage = "The scale factor must be greater than 0 and at most 16.";
// Quality is accepted from 1 to 100 inclusive; 0, 101 and 99999 get this text.
const char* const QualityMessage = "JPEG quality must be a whole number from 1 to 100.";

// A picture render and its dialog.
struct PictureCase {
  // CaseName uses Name to label each instantiated test.
  const char* Name;
  // Builds a new render of the case's concrete class each time it is called. The cancel test
  // relies on this to get an unchanged render for comparison.
  std::function<std::unique_ptr<TLxRenderGraphic>()> MakeRender;
  // Builds the concrete dialog already bound to the given render.
  std::function<std::unique_ptr<TLxRenderGraphicDlg>(TLxRenderGraphic*)> MakeDialog;
  const char* Title;
  // The third tab's text as the tab widget holds it. A doubled ampersand is Qt's escape for one
  // literal ampersand.
  const char* Tab;
  // Check box captions on the format's own tab, in the order the tab yields them. The metafile
  // cases have none.
  std::vector<std::string> Options;
  // Label texts on that tab. They are compared after sorting, so their layout order does not
  // matter.
  std::vector<std::string> Labels;
};

template <typename TRender, typename TDialog>
PictureCase Case(const char* Name, const char* Title, const char* Tab, std::vector<std::string> Options,
                 std::vector<std::string> Labels) {
  return {Name,
          [] { return std::make_unique<TRender>(); },
          [](TLxRenderGraphic* Render) {
            auto dialog = std::make_unique<TDialog>();
            // The downcast holds only when the render came from the same case's MakeRender, which
            // the fixture guarantees by pairing both from one case.
            dialog->SetRender(static_cast<TRender*>(Render));
            return std::unique_ptr<TLxRenderGraphicDlg>(std::move(dialog));
          },
          Title,
          Tab,
          std::move(Options),
          std::move(Labels)};
}

const std::vector<std::string> ScaleLabels = {"Scale X", "Scale Y"};

// Five cases. EMF and WMF share one dialog class, one title and a tab with no check boxes.
const PictureCase PictureCases[] = {
    Case<TLxRenderBMP, TLxRenderBMPDlg>("BMP", "BMP Render Setup", "Quality && Scaling", {"Monochrome"},
                                        ScaleLabels),
    Case<TLxRenderGIF, TLxRenderGIFDlg>("GIF", "GIF Render Setup", "Quality && Scaling", {"Monochrome"},
                                        ScaleLabels),
    Case<TLxRenderJPEG, TLxRenderJPEGDlg>(
        "JPEG", "JPEG Render Setup", "Quality && Scaling", {"GrayScale", "Progressive Encoding"},
        {"Quality", "(1 = Max.Compression, 100 = Best Quality)", "Scale X", "Scale Y"}),
    Case<TLxRenderEMF, TLxRenderMetafileDlg>("EMF", "Metafile Render Setup", "Scaling", {}, ScaleLabels),
    Case<TLxRenderWMF, TLxRenderMetafileDlg>("WMF", "Metafile Render Setup", "Scaling", {}, ScaleLabels),
};

class PictureDlgTest : public SetupDialogTest, public testing::WithParamInterface<PictureCase> {
protected:
  void SetUp() override {
    // Both objects are held through base pointers, so one test body covers all five formats.
    FRender = GetParam().MakeRender();
    FDialog = GetParam().MakeDialog(FRender.get());
  }

  // FRender is declared before FDialog, so the dialog is destroyed before the render it edits.
  std::unique_ptr<TLxRenderGraphic> FRender;
  std::unique_ptr<TLxRenderGraphicDlg> FDialog;
};

TEST_P(PictureDlgTest, ShowsTheBackgroundAndItsOwnTab) {
  Show(*FDialog);
  EXPECT_EQ(QStringToAnsi(FDialog->windowTitle()), GetParam().Title);
  EXPECT_EQ(VisibleTabs(*FDialog), (std::vector<std::string>{"Main", "Background", GetParam().Tab}));
  EXPECT_EQ(Captions<QCheckBox>(FDialog->ScalingTab()), GetParam().Options);
  // Both lists are sorted before comparing, so only the set of labels is checked.
  std::vector<std::string> labels = LabelTexts(FDialog->ScalingTab());
  std::vector<std::string> expected = GetParam().Labels;
  std::sort(labels.begin(), labels.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(labels, expected);
  EXPECT_FALSE(FDialog->BackgroundColorSwatch()->isHidden());
  // No background picture: its placement and Clear are greyed.
  EXPECT_FALSE(FDialog->DisplayTypeList()->isEnabled());
  EXPECT_FALSE(FDialog->DisplayTypeLabel()->isEnabled());
  EXPECT_FALSE(FDialog->ClearImageButton()->isEnabled());
  // Without a picture the placement list still shows Center, the render's default.
  EXPECT_EQ(FDialog->DisplayTypeList()->currentText(), "Center");
}

TEST_P(PictureDlgTest, LoadsAndStoresTheScaleFactorsAndTheBackground) {
  FRender->SetScaleX(2.5);
  FRender->SetBackgroundColor(clYellow);
  Show(*FDialog);
  // A default scale of 1 is shown without decimals, while 2.5 keeps its fraction.
  EXPECT_EQ(Text(FDialog->ScaleXEdit()), "2.5");
  EXPECT_EQ(Text(FDialog->ScaleYEdit()), "1");
  EXPECT_EQ(FDialog->BackgroundColorSwatch()->Color(), clYellow);

  ShowTab(*FDialog, FDialog->ScalingTab());
  Type(FDialog->ScaleXEdit(), "0.75");
  // 16 is the highest scale accepted and must produce no error.
  Type(FDialog->ScaleYEdit(), "16");
  FDialogs.QueueColor(clAqua);
  // SelectColor returns true when a colour was chosen from the queue.
  ASSERT_TRUE(FDialog->BackgroundColorSwatch()->SelectColor());
  Click(FDialog->OpenAfterGenerateBox());
  ClickOk(*FDialog);
  EXPECT_TRUE(Accepted(*FDialog));
  EXPECT_EQ(FDialogs.Count(dkShowError), 0);
  EXPECT_DOUBLE_EQ(FRender->ScaleX(), 0.75);
  EXPECT_DOUBLE_EQ(FRender->ScaleY(), 16);
  EXPECT_EQ(FRender->BackgroundColor(), clAqua);
  EXPECT_TRUE(FRender->OpenAfterGenerate());
}

TEST_P(PictureDlgTest, CancelWritesNothing) {
  Show(*FDialog);
  ShowTab(*FDialog, FDialog->ScalingTab());
  Type(FDialog->ScaleXEdit(), "3");
  Type(FDialog->ScaleYEdit(), "4");
  // Every check box on the format's tab is flipped, however many the format has. For the metafile
  // dialog there are none.
  for (QCheckBox* box : FDialog->ScalingTab()->findChildren<QCheckBox*>()) Click(box);
  FDialogs.QueueColor(clRed);
  FDialog->BackgroundColorSwatch()->SelectColor();
  // The controls are set directly, without the click path, to put unsaved pages into the dialog.
  FDialog->SomePagesButton()->setChecked(true);
  FDialog->PagesEdit()->setText(QStringLiteral("2-3"));
  ClickCancel(*FDialog);

  // A freshly built render supplies the defaults, so the test needs no per-format expected values.
  const std::unique_ptr<TLxRenderGraphic> untouched = GetParam().MakeRender();
  EXPECT_EQ(FDialog->result(), QDialog::Rejected);
  EXPECT_DOUBLE_EQ(FRender->ScaleX(), 1);
  EXPECT_DOUBLE_EQ(FRender->ScaleY(), 1);
  EXPECT_EQ(FRender->BackgroundColor(), untouched->BackgroundColor());
  EXPECT_EQ(FRender->Pages(), "");
  // The options of the format's own tab: a second dialog on the untouched render shows the
  // same check marks as one on this render.
  const std::unique_ptr<TLxRenderGraphicDlg> fresh = GetParam().MakeDialog(untouched.get());
  const std::unique_ptr<TLxRenderGraphicDlg> again = GetParam().MakeDialog(FRender.get());
  Show(*fresh);
  Show(*again);
  // States are collected in findChildren order. Both dialogs are the same class, so the positions
  // line up.
  const auto marks = [](const TLxRenderGraphicDlg& Dialog) {
    std::vector<bool> checked;
    for (const QCheckBox* box : Dialog.ScalingTab()->findChildren<QCheckBox*>())
      checked.push_back(box->isChecked());
    return checked;
  };
  EXPECT_EQ(marks(*again), marks(*fresh));
  ClickCancel(*fresh);
  ClickCancel(*again);
}

INSTANTIATE_TEST_SUITE_P(Renders, PictureDlgTest, testing::ValuesIn(PictureCases), CaseName<PictureCase>);

// --- Refused scale factors ---

struct ScaleCase {
  const char* Name;
  // Typed into the X field as given, after the field's key filter.
  const char* ScaleX;
  const char* ScaleY;
  // The exact error text expected. Conversion failures quote what was typed.
  const char* Message;
};

class ScaleRefusedTest : public SetupDialogTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleRefusedTest, IsReportedAndTheDialogStaysOpenWithNothingWritten) {
  TLxRenderBMP render;
  // ScaleY starts at 2 so the test can see that a refused OK leaves it at 2 rather than 1.
  render.SetScaleY(2);
  TLxRenderBMPDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  Click(dialog.OpenAfterGenerateBox());
  ShowTab(dialog, dialog.ScalingTab());
  Click(dialog.MonochromeBox());
  Type(dialog.ScaleXEdit(), GetParam().ScaleX);
  Type(dialog.ScaleYEdit(), GetParam().ScaleY);
  // Switching to Main before OK lets the test see the dialog move back to the tab holding the
  // refused value.
  ShowTab(dialog, dialog.MainTab());
  ClickOk(dialog);

  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(FDialogs.Count(dkShowError), 1);
  EXPECT_EQ(FDialogs.Last(dkShowError).Text, GetParam().Message);
  EXPECT_EQ(dialog.PageControl()->currentWidget(), dialog.ScalingTab()) << "the refused value is shown";
  EXPECT_DOUBLE_EQ(render.ScaleX(), 1);
  EXPECT_DOUBLE_EQ(render.ScaleY(), 2);
  // The Monochrome flip is not written either: a refused OK writes no field at all.
  EXPECT_FALSE(render.Monochrome());
  EXPECT_FALSE(render.OpenAfterGenerate());
  ClickCancel(dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ScaleRefusedTest,
    testing::Values(ScaleCase{"ZeroX", "0", "2", ScaleMessage},
                    ScaleCase{"AboveSixteenY", "3", "16.5", ScaleMessage},
                    ScaleCase{"GoodXThenRefusedY", "3", "0.0", ScaleMessage},
                    ScaleCase{"EmptyX", "", "1", "'' is not a valid floating point value"},
                    ScaleCase{"TwoPointsY", "1", "1.2.3", "'1.2.3' is not a valid floating point value"}),
    CaseName<ScaleCase>);

TEST_F(SetupDialogTest, ScaleFieldsKeepOnlyDigitsAndTheDecimalPoint) {
  TLxRenderWMF render;
  TLxRenderMetafileDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  // Only digits and the point are kept: "1a -.5e" becomes "1.5". The minus sign is dropped, so a
  // negative factor cannot be typed.
  Type(dialog.ScaleXEdit(), "1a -.5e");
  EXPECT_EQ(Text(dialog.ScaleXEdit()), "1.5");
  ClickOk(dialog);
  EXPECT_TRUE(Accepted(dialog));
  EXPECT_DOUBLE_EQ(render.ScaleX(), 1.5);
}

// --- Monochrome (BMP and GIF) ---

struct MonochromeCase {
  const char* Name;
  // Run ignores the fixture it is given; the whole case lives inside the lambda.
  std::function<void(SetupDialogTest&)> Run;
};

template <typename TRender, typename TDialog>
MonochromeCase Monochrome(const char* Name) {
  // One dialog is used in both directions: loaded true and stored false, then loaded false and
  // stored true.
  return {Name, [](SetupDialogTest&) {
            TRender render;
            render.SetMonochrome(true);
            TDialog dialog;
            dialog.SetRender(&render);
            dialog.show();
            QApplication::processEvents();
            EXPECT_TRUE(dialog.MonochromeBox()->isChecked());
            dialog.MonochromeBox()->setChecked(false);
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            // A clean OK closes the dialog, which is why it is shown again for the second half.
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_FALSE(render.Monochrome());

            // The render is reset before the second show so the box state comes from the render.
            render.SetMonochrome(false);
            dialog.show();
            QApplication::processEvents();
            EXPECT_FALSE(dialog.MonochromeBox()->isChecked());
            dialog.MonochromeBox()->setChecked(true);
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            EXPECT_TRUE(render.Monochrome());
          }};
}

class MonochromeTest : public SetupDialogTest, public testing::WithParamInterface<MonochromeCase> {};

TEST_P(MonochromeTest, IsLoadedAndStored) {
  GetParam().Run(*this);
}

INSTANTIATE_TEST_SUITE_P(Renders, MonochromeTest,
                         testing::Values(Monochrome<TLxRenderBMP, TLxRenderBMPDlg>("BMP"),
                                         Monochrome<TLxRenderGIF, TLxRenderGIFDlg>("GIF")),
                         CaseName<MonochromeCase>);

// --- JPEG ---

TEST_F(SetupDialogTest, JPEGDialogLoadsAndStoresItsOptions) {
  TLxRenderJPEG render;
  // Settings that differ from what the clicks below produce, so both load and store are observed.
  render.SetGrayscale(true);
  render.SetProgressiveEncoding(false);
  render.SetQuality(35);
  TLxRenderJPEGDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  ShowTab(dialog, dialog.ScalingTab());
  EXPECT_TRUE(dialog.GrayscaleBox()->isChecked());
  EXPECT_FALSE(dialog.ProgressiveEncodingBox()->isChecked());
  EXPECT_EQ(Text(dialog.QualityEdit()), "35");
  // The y of a field's origin in the tab's coordinates, so fields can be ordered vertically
  // however deeply they are nested.
  const auto top = [&](QWidget* Field) { return Field->mapTo(dialog.ScalingTab(), QPoint()).y(); };
  EXPECT_LT(top(dialog.ProgressiveEncodingBox()), top(dialog.QualityEdit()));
  EXPECT_LT(top(dialog.QualityEdit()), top(dialog.ScaleXEdit())) << "the quality comes before the scaling";

  Click(dialog.GrayscaleBox());
  Click(dialog.ProgressiveEncodingBox());
  // 1 is the lowest accepted quality.
  Type(dialog.QualityEdit(), "1");
  ClickOk(dialog);
  EXPECT_TRUE(Accepted(dialog));
  EXPECT_FALSE(render.Grayscale());
  EXPECT_TRUE(render.ProgressiveEncoding());
  EXPECT_EQ(render.Quality(), 1);
}

struct JPEGQualityCase {
  const char* Name;
  const char* Typed;
  const char* Message;
};

class JPEGRenderQualityTest : public SetupDialogTest, public testing::WithParamInterface<JPEGQualityCase> {};

TEST_P(JPEGRenderQualityTest, IsRefusedAndTheDialogStaysOpenWithNothingWritten) {
  TLxRenderJPEG render;
  // Quality 80 is what must survive the refused value.
  render.SetQuality(80);
  TLxRenderJPEGDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  ShowTab(dialog, dialog.ScalingTab());
  Click(dialog.GrayscaleBox());
  // A valid scale and a flipped box are typed too. Neither may be written when quality is refused.
  Type(dialog.ScaleXEdit(), "2");
  Type(dialog.QualityEdit(), GetParam().Typed);
  // Leaving the tab lets the test see OK return to it and focus the quality field.
  ShowTab(dialog, dialog.BackgroundTab());
  ClickOk(dialog);

  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(FDialogs.Count(dkShowError), 1);
  EXPECT_EQ(FDialogs.Last(dkShowError).Text, GetParam().Message);
  EXPECT_EQ(dialog.PageControl()->currentWidget(), dialog.ScalingTab());
  EXPECT_TRUE(dialog.QualityEdit()->hasFocus());
  EXPECT_EQ(render.Quality(), 80);
  EXPECT_FALSE(render.Grayscale());
  EXPECT_DOUBLE_EQ(render.ScaleX(), 1);
  ClickCancel(dialog);
}

INSTANTIATE_TEST_SUITE_P(Values, JPEGRenderQualityTest,
                         testing::Values(JPEGQualityCase{"Zero", "0", QualityMessage},
                                         JPEGQualityCase{"AboveHundred", "101", QualityMessage},
                                         JPEGQualityCase{"Large", "99999", QualityMessage},
                                         JPEGQualityCase{"Empty", "", "'' is not a valid integer value"}),
                         CaseName<JPEGQualityCase>);

TEST_F(SetupDialogTest, JPEGQualityTakesOnlyDigits) {
  TLxRenderJPEG render;
  TLxRenderJPEGDlg dialog;
  dialog.SetRender(&render);
  Show(dialog);
  // Only digits are kept: "4.a-2" becomes "42", so neither a fraction nor a sign can be typed.
  Type(dialog.QualityEdit(), "4.a-2");
  EXPECT_EQ(Text(dialog.QualityEdit()), "42");
  ClickOk(dialog);
  EXPECT_TRUE(Accepted(dialog));
  EXPECT_EQ(render.Quality(), 42);
}

}  // namespace
