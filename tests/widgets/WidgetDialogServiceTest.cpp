/*
 * Checks that the widget dialog service turns the library's dialog calls into Qt dialogs and turns
 * the user's answers back into the library's results. Each test first registers a WhenModalShown
 * callback, then makes the library call. The callback inspects the dialog as it opens and answers
 * it by clicking, accepting, rejecting or closing it. The test then checks both what the dialog
 * showed and what the call returned. The fixture makes the widget application once per suite and
 * gives each test its own temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/Font.h"
#include "platform/Forms.h"
#include "platform/QtBridge.h"
#include "platform/WidgetDialogService.h"
#include "widgets/ModalDialogs.h"
#include "widgets/WidgetApplication.h"

using namespace pagepress;

namespace fs = std::filesystem;

namespace {

// Finds the button of Box that stands for Button, or null when Box has none. Each library button
// is matched through its Qt standard button. mbAll has no entry in the table, so it is matched by
// its caption instead.
QAbstractButton* FindButton(QMessageBox* Box, TMsgDlgBtn Button) {
  static const std::pair<TMsgDlgBtn, QMessageBox::StandardButton> standard[] = {
      {mbYes, QMessageBox::Yes},       {mbNo, QMessageBox::No},           {mbOK, QMessageBox::Ok},
      {mbCancel, QMessageBox::Cancel}, {mbAbort, QMessageBox::Abort},     {mbRetry, QMessageBox::Retry},
      {mbIgnore, QMessageBox::Ignore}, {mbNoToAll, QMessageBox::NoToAll}, {mbYesToAll, QMessageBox::YesToAll},
      {mbHelp, QMessageBox::Help},     {mbClose, QMessageBox::Close}};
  for (QAbstractButton* b : Box->buttons()) {
    if (Button == mbAll && b->text() == "&All") return b;
    for (auto [ours, theirs] : standard) {
      if (ours == Button && Box->standardButton(b) == theirs) return b;
    }
  }
  return nullptr;
}

// QFileDialog hides accept(); through QDialog it runs the file dialog's own checks.
void Accept(QFileDialog* Dialog) {
  static_cast<QDialog*>(Dialog)->accept();
}

// Selects the file or folder Path and presses OK. selectFile leaves the name box alone while
// the box has the keyboard focus (the user may be typing there), and the box takes the focus
// when the window system activates the dialog, at a moment of its own: so the focus is
// taken away first.
void Choose(QFileDialog* Dialog, const std::filesystem::path& Path) {
  if (QWidget* focused = Dialog->focusWidget()) focused->clearFocus();
  Dialog->selectFile(QString::fromStdString(Path.string()));
  Accept(Dialog);
}

}  // namespace

class WidgetDialogServiceTest : public testing::Test {
protected:
  // Runs once per suite, before that suite's first test. MakeWidgetApplication asserts that the
  // installation succeeded.
  static void SetUpTestSuite() { MakeWidgetApplication(); }
  void SetUp() override {
    // Every test below relies on the installed service being the widget one and not the default
    // one.
    ASSERT_NE(dynamic_cast<TWidgetDialogService*>(DialogService()), nullptr);
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders. TearDown removes the folder with everything the test wrote into it.
    FDir = fs::temp_directory_path() / ("pagepress_widgets_" + std::to_string(getpid()));
    fs::create_directories(FDir);
  }
  void TearDown() override { fs::remove_all(FDir); }
  fs::path FDir;
};

// --- Message boxes ---

struct ClickCase {
  const char* Name;
  TMsgDlgButtons Buttons;
  TMsgDlgBtn Click;
  TModalResult Expected;
};

// Makes googletest print the case name rather than the struct's bytes when a parameterised test
// fails.
void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.Name;
}

class MessageDlgClickTest : public WidgetDialogServiceTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(MessageDlgClickTest, ReturnsTheResultOfTheClickedButton) {
  const ClickCase& c = GetParam();
  // Starts at -1, so a run in which no message box was seen fails the button count check.
  int shownButtons = -1;
  WhenModalShown([&](QWidget* w) {
    QMessageBox* box = As<QMessageBox>(w);
    // Any modal that is not a message box is ignored.
    if (!box) return;
    shownButtons = static_cast<int>(box->buttons().size());
    QAbstractButton* button = FindButton(box, c.Click);
    ASSERT_NE(button, nullptr);
    button->click();
  });
  EXPECT_EQ(MessageDlg("Continue?", mtConfirmation, c.Buttons), c.Expected);
  int expectedButtons = 0;
  // Counts the flags set in Buttons across the range mbYes..mbClose; the box must show exactly
  // that many buttons. For TMsgDlgButtons{mbClose} this gives 1.
  for (int b = mbYes; b <= mbClose; ++b) expectedButtons += c.Buttons.Contains(static_cast<TMsgDlgBtn>(b));
  EXPECT_EQ(shownButtons, expectedButtons);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MessageDlgClickTest,
                         testing::Values(ClickCase{"No", mbYesNoCancel, mbNo, mrNo},
                                         ClickCase{"Cancel", mbOKCancel, mbCancel, mrCancel},
                                         ClickCase{"Retry", mbAbortRetryIgnore, mbRetry, mrRetry},
                                         ClickCase{"All", TMsgDlgButtons{mbAll, mbCancel}, mbAll, mrAll},
                                         ClickCase{"YesToAll", mbYesAllNoAllCancel, mbYesToAll, mrYesToAll},
                                         ClickCase{"Close", TMsgDlgButtons{mbClose}, mbClose, mrClose}),
                         [](const testing::TestParamInfo<ClickCase>& info) {
                           // The name becomes the test's suffix, so each Name must be a unique
                           // identifier, for example
                           // Buttons/MessageDlgClickTest.ReturnsTheResultOfTheClickedButton/No.
                           return std::string(info.param.Name);
                         });

TEST_F(WidgetDialogServiceTest, MessageBoxShowsTitleTextIconAndDefaultButton) {
  // The application title becomes the box's window title.
  Application->SetTitle("Vellum Demo");
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool yesIsDefault = false;
  WhenModalShown([&](QWidget* w) {
    QMessageBox* box = As<QMessageBox>(w);
    if (!box) return;
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    yesIsDefault = box->defaultButton() == FindButton(box, mbYes);
    // Clicking the default button must yield mrYes, which confirms again that Yes is the default.
    box->defaultButton()->click();
  });
  // The message is given in Windows-1252 with \r\n line ends. The box must show it as Unicode with
  // \n line ends.
  EXPECT_EQ(MessageDlg("Replace \x93old.vsn\x94?\r\nIt exists.", mtWarning, mbYesNoCancel), mrYes);
  EXPECT_EQ(title, "Vellum Demo");
  EXPECT_EQ(text, QString::fromUtf8("Replace \u201Cold.vsn\u201D?\nIt exists."));
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_TRUE(yesIsDefault);
}

TEST_F(WidgetDialogServiceTest, ClosingTheBoxPressesCancelOrNoOrOk) {
  const std::pair<TMsgDlgButtons, TModalResult> cases[] = {
      {mbYesNoCancel, mrCancel}, {mbYesNo, mrNo}, {TMsgDlgButtons{mbOK}, mrOk}};
  for (auto [buttons, expected] : cases) {
    // Closing the window picks a result from the buttons on offer. With Yes, No and Cancel the
    // result is mrCancel; with Yes and No it is mrNo; with only OK it is mrOk. Bits() prints the
    // set when a case fails.
    WhenModalShown([](QWidget* w) { w->close(); });
    EXPECT_EQ(MessageDlg("Close me", mtInformation, buttons), expected) << buttons.Bits();
  }
}

TEST_F(WidgetDialogServiceTest, ShowErrorIsACriticalBoxWithOneOkButton) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  WhenModalShown([&](QWidget* w) {
    QMessageBox* box = As<QMessageBox>(w);
    if (!box) return;
    icon = box->icon();
    buttons = static_cast<int>(box->buttons().size());
    ASSERT_NE(FindButton(box, mbOK), nullptr);
    FindButton(box, mbOK)->click();
  });
  // ShowError returns nothing, so only what the box showed can be checked.
  ShowError("File could not be created!");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, 1);
}

// --- Input, colour and font ---

TEST_F(WidgetDialogServiceTest, InputQueryAnswersInWindows1252) {
  QString label, preset;
  WhenModalShown([&](QWidget* w) {
    QInputDialog* dialog = As<QInputDialog>(w);
    if (!dialog) return;
    label = dialog->labelText();
    preset = dialog->textValue();
    dialog->setTextValue(QString::fromUtf8("Caf\u00E9 \u20AC"));
    dialog->accept();
  });
  // The preset is Windows-1252 and must reach the dialog as "Müller". The typed answer comes back
  // in Windows-1252, where é is \xE9 and the euro sign is \x80.
  std::string value = "M\xFCller";
  EXPECT_TRUE(InputQuery("Send Mail", "Recipient:", value));
  EXPECT_EQ(value, "Caf\xE9 \x80");
  EXPECT_EQ(label, "Recipient:");
  EXPECT_EQ(preset, QString::fromUtf8("M\u00FCller"));

  // Rejecting the dialog makes InputQuery return false and leaves value as it was.
  WhenModalShown([](QWidget* w) { As<QDialog>(w)->reject(); });
  EXPECT_FALSE(InputQuery("Send Mail", "Recipient:", value));
  EXPECT_EQ(value, "Caf\xE9 \x80");
}

TEST_F(WidgetDialogServiceTest, ColorDialogStartsAtTheColourAndReturnsTheChosenOne) {
  QColor preset;
  WhenModalShown([&](QWidget* w) {
    QColorDialog* dialog = As<QColorDialog>(w);
    if (!dialog) return;
    preset = dialog->currentColor();
    dialog->setCurrentColor(QColor(10, 20, 30));
    dialog->accept();
  });
  // The preset clRed must open the dialog at pure red. The chosen colour must come back as the
  // same RGB triple.
  TColor color = clRed;
  ASSERT_TRUE(DialogService()->ColorDialog(color));
  EXPECT_EQ(preset, QColor(255, 0, 0));
  EXPECT_EQ(color, RGB(10, 20, 30));
}

TEST_F(WidgetDialogServiceTest, FontDialogMapsNameSizeAndStyleAndKeepsTheColour) {
  // Without the family installed, Qt may substitute another one, and the name check would then
  // fail.
  if (!QFontDatabase::hasFamily("Liberation Serif")) GTEST_SKIP() << "Liberation Serif is not installed";
  QFont preset;
  WhenModalShown([&](QWidget* w) {
    QFontDialog* dialog = As<QFontDialog>(w);
    if (!dialog) return;
    preset = dialog->currentFont();
    QFont chosen("Liberation Serif");
    chosen.setPointSize(14);
    chosen.setBold(true);
    chosen.setUnderline(true);
    dialog->setCurrentFont(chosen);
    dialog->accept();
  });
  TFont font;
  font.SetName("Liberation Sans");
  font.SetSize(10);
  // Style is replaced as a whole: the italic preset is dropped once bold and underline are chosen.
  // Colour is not part of QFontDialog, so clBlue must survive.
  font.SetStyle(TFontStyles{fsItalic});
  font.SetColor(clBlue);
  ASSERT_TRUE(DialogService()->FontDialog(&font));
  EXPECT_EQ(preset.family(), "Liberation Sans");
  EXPECT_EQ(preset.pointSize(), 10);
  EXPECT_TRUE(preset.italic());
  EXPECT_EQ(font.Name(), "Liberation Serif");
  EXPECT_EQ(font.Size(), 14);
  EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsUnderline}));
  EXPECT_EQ(font.Color(), clBlue);
}

// --- File and folder dialogs ---

TEST_F(WidgetDialogServiceTest, SaveDialogOffersTheFiltersAndAddsTheDefaultExtension) {
  QStringList filters;
  QString selectedFilter;
  WhenModalShown([&](QWidget* w) {
    QFileDialog* dialog = As<QFileDialog>(w);
    if (!dialog) return;
    filters = dialog->nameFilters();
    selectedFilter = dialog->selectedNameFilter();
    // Picks the third filter, "All Files". The file must still get DefaultExt.
    dialog->selectNameFilter(filters.value(2));
    Choose(dialog, FDir / "report");
  });
  TFileDialogOptions options;
  options.Title = "Save File";
  // Description and pattern alternate, separated by '|'. Semicolons between patterns become
  // spaces, and a pattern the description lacks is appended in parentheses. FilterIndex counts
  // from 1, so 2 preselects "Text" and choosing the third filter reports 3.
  options.Filter = "Vellum Snapshot Files (*.vsn)|*.vsn|Text (*.txt;*.prn)|*.txt;*.prn|All Files|*.*";
  options.FilterIndex = 2;
  options.DefaultExt = ".vsn";
  options.InitialDir = FDir.string();
  options.Options.Include(ofOverwritePrompt);
  ASSERT_TRUE(DialogService()->SaveFileDialog(options));
  EXPECT_EQ(filters, (QStringList{"Vellum Snapshot Files (*.vsn)", "Text (*.txt *.prn)", "All Files (*.*)"}));
  EXPECT_EQ(selectedFilter, "Text (*.txt *.prn)");
  EXPECT_EQ(options.FilterIndex, 3);
  EXPECT_EQ(options.FileName, (FDir / "report.vsn").string());
}

TEST_F(WidgetDialogServiceTest, OpenDialogReturnsTheChosenExistingFile) {
  const fs::path existing = FDir / "sample.vsn";
  // The file must exist, since ofFileMustExist makes the dialog refuse names that do not exist.
  std::ofstream(existing) << "x";
  QString title;
  WhenModalShown([&](QWidget* w) {
    QFileDialog* dialog = As<QFileDialog>(w);
    if (!dialog) return;
    title = dialog->windowTitle();
    Choose(dialog, existing);
  });
  TFileDialogOptions options;
  options.Title = "Open File";
  options.Filter = "Vellum Snapshot Files (*.vsn)|*.vsn|All Files|*.*";
  options.Options.Include(ofFileMustExist);
  ASSERT_TRUE(DialogService()->OpenFileDialog(options));
  EXPECT_EQ(title, "Open File");
  EXPECT_EQ(options.FileName, existing.string());
  EXPECT_EQ(options.Files, std::vector<std::string>{existing.string()});
  // When no FilterIndex is given, the first filter is reported as 1.
  EXPECT_EQ(options.FilterIndex, 1);

  // Cancelling must return false and leave FileName untouched.
  WhenModalShown([](QWidget* w) { As<QDialog>(w)->reject(); });
  TFileDialogOptions cancelled;
  cancelled.FileName = "unchanged.vsn";
  EXPECT_FALSE(DialogService()->OpenFileDialog(cancelled));
  EXPECT_EQ(cancelled.FileName, "unchanged.vsn");
}

TEST_F(WidgetDialogServiceTest, PictureDialogOffersThePictureFormats) {
  const fs::path picture = FDir / "logo.bmp";
  std::ofstream(picture) << "BM";
  QStringList filters;
  WhenModalShown([&](QWidget* w) {
    QFileDialog* dialog = As<QFileDialog>(w);
    if (!dialog) return;
    filters = dialog->nameFilters();
    Choose(dialog, picture);
  });
  std::string fileName;
  ASSERT_TRUE(DialogService()->PictureDialog(fileName));
  EXPECT_EQ(fileName, picture.string());
  // The first of the seven filters joins all picture patterns, which lets logo.bmp be chosen under
  // it.
  ASSERT_EQ(filters.size(), 7);
  EXPECT_EQ(filters.front(), "All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)");
}

TEST_F(WidgetDialogServiceTest, SelectDirectoryReturnsTheChosenFolder) {
  const fs::path folder = FDir / "images";
  fs::create_directories(folder);
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  WhenModalShown([&](QWidget* w) {
    QFileDialog* dialog = As<QFileDialog>(w);
    if (!dialog) return;
    mode = dialog->fileMode();
    Choose(dialog, folder);
  });
  // The starting directory is FDir. The dialog must be in Directory mode, and directory is
  // replaced by the chosen folder.
  std::string directory = FDir.string();
  ASSERT_TRUE(SelectDirectory("Image Folder", "", directory));
  EXPECT_EQ(mode, QFileDialog::Directory);
  EXPECT_EQ(directory, folder.string());
}

// --- Cursor ---

TEST_F(WidgetDialogServiceTest, ScreenCursorBecomesTheApplicationsOverrideCursor) {
  // No override cursor may be set when the test starts. Pushes and pops must then act as a stack
  // on Qt's override cursor, and the last pop must clear it entirely.
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  Screen->PushCursor(crHourGlass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Screen->PushCursor(crHandPoint);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
  Screen->PopCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Screen->PopCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// --- Installation ---

TEST(InstallWidgetDialogServiceTest, RefusesWhenAPlainGuiApplicationCameFirst) {
  // The threadsafe style runs the statement in a newly started copy of the test program. In that
  // child, EnsureGuiApplication creates a plain GUI application first, so installation must fail
  // and leave the default service in place. std::_Exit reports the result without running
  // destructors or exit handlers.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A fresh process, since this one already has its widget application.
  EXPECT_EXIT(
      {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        EnsureGuiApplication();
        bool installed = InstallWidgetDialogService();
        bool unchanged = DialogService() == DefaultDialogService();
        std::_Exit(!installed && unchanged ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}
