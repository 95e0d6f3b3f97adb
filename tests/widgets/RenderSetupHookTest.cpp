// Installed, the setup dialogs come up when a render generates with ShowSetupDialog set:
// OK generates with what the dialog set, Cancel generates nothing.
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "platform/Bitmap.h"
#include "render/LxRenderBMPDlg.h"
#include "render/LxRenderExcelDlg.h"
#include "render/LxRenderGIFDlg.h"
#include "render/LxRenderHTMLDlg.h"
#include "render/LxRenderJPEGDlg.h"
#include "render/LxRenderMetafileDlg.h"
#include "render/LxRenderPDFDlg.h"
#include "render/LxRenderRTFDlg.h"
#include "render/LxRenderSetupDialogs.h"
#include "render/LxRenderTextDlg.h"
#include "render/RenderTestSupport.h"
#include "widgets/ModalDialogs.h"
#include "widgets/SetupDialogSupport.h"

namespace {

class RenderSetupHookTest : public SetupDialogTest {
protected:
  static void SetUpTestSuite() {
    // The base suite setup runs first, then the hooks are installed. Installing them must succeed.
    SetupDialogTest::SetUpTestSuite();
    ASSERT_TRUE(InstallRenderSetupDialogs());
  }
  // Every test generates from three recorded pages.
  void SetUp() override { RecordPages(FStream, 3); }

  TMemoryStream FStream;
  TTempFolder FFolder;
};

// A render class and the dialog it shows.
struct HookCase {
  const char* Name;
  std::function<std::unique_ptr<TLxRender>()> MakeRender;
  // A dynamic_cast check, so it passes for the named dialog class or any class derived from it.
  std::function<bool(QWidget*)> IsItsDialog;
  const char* Title;
  // The output file name inside the temporary folder. Cancel must leave the folder empty.
  const char* Output;
};

template <typename TRender, typename TDialog>
HookCase Case(const char* Name, const char* Title, const char* Output) {
  return {Name, [] { return std::make_unique<TRender>(); },
          [](QWidget* Widget) { return dynamic_cast<TDialog*>(Widget) != nullptr; }, Title, Output};
}

class RenderSetupHookCaseTest : public RenderSetupHookTest, public testing::WithParamInterface<HookCase> {};

TEST_P(RenderSetupHookCaseTest, EveryRenderShowsItsDialogAndCancelGeneratesNothing) {
  std::unique_ptr<TLxRender> render = GetParam().MakeRender();
  bool begun = false;
  render->OnDocBegin = [&](TVXRender*) { begun = true; };
  QString title;
  bool itsDialog = false;
  // The hook records what was shown and then cancels any dialog derived from the main dialog.
  WhenModalShown([&](QWidget* Modal) {
    title = Modal->windowTitle();
    itsDialog = GetParam().IsItsDialog(Modal);
    if (auto* dialog = dynamic_cast<TLxRenderMainDlg*>(Modal)) ClickCancel(*dialog);
  });
  render->PrintRender(&FStream, FFolder.File(GetParam().Output));
  EXPECT_EQ(title, GetParam().Title);
  EXPECT_TRUE(itsDialog);
  EXPECT_TRUE(render->Cancelled());
  // OnDocBegin never firing shows that Cancel stopped generation before the document began.
  EXPECT_FALSE(begun);
  EXPECT_TRUE(FFolder.Files().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Renders, RenderSetupHookCaseTest,
    testing::Values(Case<TLxRenderPDF, TLxRenderPDFDlg>("PDF", "PDF Render Setup", "a.pdf"),
                    Case<TLxRenderHTML, TLxRenderHTMLDlg>("HTML", "HTML Render Setup", "a.html"),
                    Case<TLxRenderRTF, TLxRenderRTFDlg>("RTF", "RTF Render Setup", "a.rtf"),
                    Case<TLxRenderText, TLxRenderTextDlg>("Text", "Text Render Setup", "a.txt"),
                    Case<TLxRenderExcel, TLxRenderExcelDlg>("Excel", "Excel Render Setup", "a.xls"),
                    Case<TLxRenderBMP, TLxRenderBMPDlg>("BMP", "BMP Render Setup", "a.bmp"),
                    Case<TLxRenderJPEG, TLxRenderJPEGDlg>("JPEG", "JPEG Render Setup", "a.jpg"),
                    Case<TLxRenderGIF, TLxRenderGIFDlg>("GIF", "GIF Render Setup", "a.gif"),
                    Case<TLxRenderEMF, TLxRenderMetafileDlg>("EMF", "Metafile Render Setup", "a.emf"),
                    Case<TLxRenderWMF, TLxRenderMetafileDlg>("WMF", "Metafile Render Setup", "a.wmf")),
    CaseName<HookCase>);

TEST_F(RenderSetupHookTest, OKGeneratesWithThePagesChosenInTheDialog) {
  TLxRenderText render;
  WhenModalShown([](QWidget* Modal) {
    auto* dialog = dynamic_cast<TLxRenderTextDlg*>(Modal);
    ASSERT_NE(dialog, nullptr);
    Click(dialog->SomePagesButton());
    // Only page 2 is chosen, so the file must mention Page 2 and neither Page 1 nor Page 3.
    Type(dialog->PagesEdit(), "2");
    ClickOk(*dialog);
  });
  render.PrintRender(&FStream, FFolder.File("report.txt"));
  EXPECT_FALSE(render.Cancelled());
  EXPECT_EQ(render.Pages(), "2");
  const std::string text = ReadFileBytes(FFolder.File("report.txt"));
  EXPECT_NE(text.find("Page 2"), std::string::npos) << text;
  EXPECT_EQ(text.find("Page 1"), std::string::npos) << text;
  EXPECT_EQ(text.find("Page 3"), std::string::npos) << text;
}

TEST_F(RenderSetupHookTest, OKGeneratesPicturesScaledAsChosenInTheDialog) {
  TLxRenderBMP plain;
  // A reference picture of page 1 is made without a dialog and without scaling.
  plain.SetShowSetupDialog(false);
  plain.SetPages("1");
  plain.PrintRender(&FStream, FFolder.File("plain.bmp"));
  TBitmap unscaled;
  unscaled.LoadFromFile(FFolder.File("plain.bmp"));

  TLxRenderBMP render;
  WhenModalShown([](QWidget* Modal) {
    auto* dialog = dynamic_cast<TLxRenderBMPDlg*>(Modal);
    ASSERT_NE(dialog, nullptr);
    Type(dialog->ScaleXEdit(), "0.5");
    Click(dialog->SomePagesButton());
    Type(dialog->PagesEdit(), "1");
    ClickOk(*dialog);
  });
  // The stream is rewound so the second render reads the recorded pages from the start, like the
  // first.
  FStream.SetPosition(0);
  render.PrintRender(&FStream, FFolder.File("scaled.bmp"));
  EXPECT_FALSE(render.Cancelled());
  TBitmap scaled;
  scaled.LoadFromFile(FFolder.File("scaled.bmp"));
  ASSERT_GT(unscaled.Width(), 0);
  // Only X was scaled, by 0.5. The test expects truncating integer halving, so a width of 595
  // would have to come out as 297.
  EXPECT_EQ(scaled.Width(), unscaled.Width() / 2);
  // Y was left at its default, so the height must not change.
  EXPECT_EQ(scaled.Height(), unscaled.Height());
}

}  // namespace
