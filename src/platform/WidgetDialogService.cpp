/*
 * Puts the widget toolkit's message boxes, input, file, colour, font and directory dialogs, the
 * desktop URL opener and Qt's override cursor behind the platform dialog service. Each public
 * method first checks that the application object is a QApplication and otherwise passes the call
 * to DefaultDialogService(), so the same calls work without widgets. Message boxes share
 * ShowMessageBox, which maps the platform's button set to toolkit buttons and back. Open, save and
 * picture dialogs share RunFileDialog, which reads and updates a TFileDialogOptions in place.
 * InstallWidgetDialogService creates the QApplication if needed and then registers the service,
 * the cursor hook and the print dialog.
 */
#include "platform/WidgetDialogService.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <cstdlib>
#include <map>

#include "platform/Font.h"
#include "platform/Forms.h"
#include "platform/QtBridge.h"
#include "platform/WidgetFonts.h"
#include "platform/WidgetPrintDialog.h"

namespace pagepress {

namespace {

// Widgets need a QApplication; without one each dialog falls back to the headless default.
bool HaveWidgets() {
  // qobject_cast yields null both when there is no application object and when it is only a
  // QCoreApplication or QGuiApplication, so either case counts as having no widgets.
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QWidget* DialogParent() {
  // When no window of the application is active this is null, and the dialog opens without a
  // parent.
  return QApplication::activeWindow();
}

QString Caption() {
  // Every message box takes its window title from the application's title, converted from the ANSI
  // code page.
  return AnsiToQString(Application->Title());
}

// Message boxes show plain text; CR LF line breaks become single breaks.
QString MessageText(const std::string& Msg) {
  QString text = AnsiToQString(Msg);
  // Only the CR LF pair is replaced, so "a\r\nb" becomes "a\nb"; a lone CR or LF stays as it is.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

QMessageBox::Icon IconOf(TMsgDlgType DlgType) {
  switch (DlgType) {
    case mtWarning:
      return QMessageBox::Warning;
    case mtError:
      return QMessageBox::Critical;
    case mtInformation:
      return QMessageBox::Information;
    case mtConfirmation:
      return QMessageBox::Question;
    case mtCustom:
      return QMessageBox::NoIcon;
  }
  // Reached only for a value outside the listed kinds.
  return QMessageBox::NoIcon;
}

// mbAll has no standard button of its own; it becomes an accepting button labelled "All".
QAbstractButton* AddButton(QMessageBox& Box, TMsgDlgBtn Button) {
  switch (Button) {
    case mbYes:
      return Box.addButton(QMessageBox::Yes);
    case mbNo:
      return Box.addButton(QMessageBox::No);
    case mbOK:
      return Box.addButton(QMessageBox::Ok);
    case mbCancel:
      return Box.addButton(QMessageBox::Cancel);
    case mbAbort:
      return Box.addButton(QMessageBox::Abort);
    case mbRetry:
      return Box.addButton(QMessageBox::Retry);
    case mbIgnore:
      return Box.addButton(QMessageBox::Ignore);
    case mbAll:
      // A custom button with the accept role; the & marks A as its keyboard shortcut.
      return Box.addButton(QStringLiteral("&All"), QMessageBox::AcceptRole);
    case mbNoToAll:
      return Box.addButton(QMessageBox::NoToAll);
    case mbYesToAll:
      return Box.addButton(QMessageBox::YesToAll);
    case mbHelp:
      return Box.addButton(QMessageBox::Help);
    case mbClose:
      return Box.addButton(QMessageBox::Close);
  }
  // An unknown button value adds nothing; ShowMessageBox then stores a null widget for it.
  return nullptr;
}

// The button that Escape and the window's close box press: Cancel, else No, else OK.
bool EscapeButton(TMsgDlgButtons Buttons, TMsgDlgBtn& Button) {
  // The order of this list sets the preference: with OK and Cancel both present, Escape means
  // Cancel.
  for (TMsgDlgBtn candidate : {mbCancel, mbNo, mbOK}) {
    if (Buttons.Contains(candidate)) {
      Button = candidate;
      return true;
    }
  }
  return false;
}

// Returns the modal result of the pressed button. If the box closes without any mapped button
// being pressed, the result is mrCancel.
TModalResult ShowMessageBox(const std::string& Msg, QMessageBox::Icon Icon, TMsgDlgButtons Buttons) {
  QMessageBox box(Icon, Caption(), MessageText(Msg), QMessageBox::NoButton, DialogParent());
  box.setTextFormat(Qt::PlainText);
  // Two maps: one turns the clicked widget back into a platform button, the other lets the default
  // and Escape buttons be found by platform button.
  std::map<QAbstractButton*, TMsgDlgBtn> buttons;
  std::map<TMsgDlgBtn, QAbstractButton*> widgets;
  // Goes through the enumeration from mbYes to mbClose and adds only the buttons in the set, so
  // each button appears at most once.
  for (int b = mbYes; b <= mbClose; ++b) {
    TMsgDlgBtn button = static_cast<TMsgDlgBtn>(b);
    if (!Buttons.Contains(button)) continue;
    QAbstractButton* widget = AddButton(box, button);
    buttons[widget] = button;
    widgets[button] = widget;
  }
  TMsgDlgBtn special;
  if (DefaultMsgDlgButton(Buttons, special)) {
    // Only push buttons can be default buttons, hence the cast; a null or other widget leaves the
    // box's own default in place.
    if (auto* push = qobject_cast<QPushButton*>(widgets[special])) box.setDefaultButton(push);
  }
  if (EscapeButton(Buttons, special)) box.setEscapeButton(widgets[special]);
  box.exec();
  auto clicked = buttons.find(box.clickedButton());
  // clickedButton() is null when nothing was pressed, and that is not a key in the map, so the
  // result is mrCancel.
  return clicked != buttons.end() ? ModalResultOfButton(clicked->second) : mrCancel;
}

// --- File dialogs ---

QStringList NameFilters(const std::string& Filter) {
  QStringList filters;
  // The filter string is parsed into entries, and each entry's display name becomes one toolkit
  // name filter; the list order matches FilterIndex numbering.
  for (const TDialogFilterEntry& entry : ParseDialogFilter(Filter)) {
    filters << AnsiToQString(DialogFilterName(entry));
  }
  return filters;
}

void PresetFileName(QFileDialog& Dialog, const std::string& FileName, const std::string& InitialDir) {
  // The initial directory is set first so that a file name with a path can replace it below.
  if (!InitialDir.empty()) Dialog.setDirectory(FileNameToQString(InitialDir));
  if (FileName.empty()) return;
  QFileInfo info(FileNameToQString(FileName));
  // Only a name that contains '/' moves the dialog to its folder. A bare name such as "a.txt"
  // keeps InitialDir and only preselects the name.
  if (FileName.find('/') != std::string::npos) Dialog.setDirectory(info.absolutePath());
  Dialog.selectFile(info.fileName());
}

void ApplyFilter(QFileDialog& Dialog, const TFileDialogOptions& Options) {
  QStringList filters = NameFilters(Options.Filter);
  if (filters.isEmpty()) return;
  Dialog.setNameFilters(filters);
  // FilterIndex counts from 1. An index of 0, or one past the number of filters, leaves the
  // dialog's first filter selected.
  int index = Options.FilterIndex - 1;
  if (index >= 0 && index < filters.size()) Dialog.selectNameFilter(filters[index]);
}

std::string DefaultSuffix(const std::string& DefaultExt) {
  // A leading dot is dropped, because the toolkit wants the suffix alone: ".txt" becomes "txt",
  // while "txt" and "" are left unchanged.
  return !DefaultExt.empty() && DefaultExt[0] == '.' ? DefaultExt.substr(1) : DefaultExt;
}

// Returns false when the dialog is cancelled or nothing is selected, and then leaves Options
// untouched. On acceptance it fills Files, sets FileName to the first file and writes back the
// chosen filter's 1-based index.
bool RunFileDialog(TFileDialogOptions& Options, QFileDialog::AcceptMode Mode) {
  QFileDialog dialog(DialogParent(), AnsiToQString(Options.Title));
  dialog.setAcceptMode(Mode);
  if (Mode == QFileDialog::AcceptOpen) {
    // Multi-select takes precedence over ofFileMustExist; both let the user pick only existing
    // files.
    if (Options.Options.Contains(ofAllowMultiSelect))
      dialog.setFileMode(QFileDialog::ExistingFiles);
    else if (Options.Options.Contains(ofFileMustExist))
      dialog.setFileMode(QFileDialog::ExistingFile);
    else
      dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setFileMode(QFileDialog::AnyFile);
    // The toolkit asks before overwriting unless told not to, so the flag is the opposite of
    // ofOverwritePrompt.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !Options.Options.Contains(ofOverwritePrompt));
  }
  // Hidden entries are added to the dialog's current filter rather than replacing it.
  if (Options.Options.Contains(ofForceShowHidden)) dialog.setFilter(dialog.filter() | QDir::Hidden);
  if (!Options.DefaultExt.empty())
    dialog.setDefaultSuffix(FileNameToQString(DefaultSuffix(Options.DefaultExt)));
  ApplyFilter(dialog, Options);
  PresetFileName(dialog, Options.FileName, Options.InitialDir);
  if (dialog.exec() != QDialog::Accepted) return false;
  QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return false;
  // Files are cleared only after a selection exists, so a cancelled dialog keeps the caller's
  // earlier list.
  Options.Files.clear();
  for (const QString& file : files) Options.Files.push_back(file.toStdString());
  Options.FileName = Options.Files.front();
  // The selected filter is looked up by its text in the dialog's list, which is the same list
  // ApplyFilter set, so position 0 is written back as FilterIndex 1.
  int chosen = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
  if (chosen >= 0) Options.FilterIndex = chosen + 1;
  return true;
}

// --- Cursor ---

Qt::CursorShape CursorShape(TCursor Cursor) {
  // Several platform cursors share one toolkit shape, and any cursor not listed, crDefault
  // included, maps to the arrow.
  switch (Cursor) {
    case crNone:
      return Qt::BlankCursor;
    case crCross:
      return Qt::CrossCursor;
    case crIBeam:
      return Qt::IBeamCursor;
    case crSizeNESW:
      return Qt::SizeBDiagCursor;
    case crSizeNS:
      return Qt::SizeVerCursor;
    case crSizeNWSE:
      return Qt::SizeFDiagCursor;
    case crSizeWE:
      return Qt::SizeHorCursor;
    case crUpArrow:
      return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait:
      return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag:
      return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
      return Qt::ForbiddenCursor;
    case crHSplit:
      return Qt::SplitHCursor;
    case crVSplit:
      return Qt::SplitVCursor;
    case crAppStart:
      return Qt::BusyCursor;
    case crHelp:
      return Qt::WhatsThisCursor;
    case crHandPoint:
      return Qt::PointingHandCursor;
    case crSizeAll:
      return Qt::SizeAllCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// The application-wide cursor is Qt's override cursor; crDefault removes it so every
// window shows its own again.
void ApplyCursor(TCursor Cursor) {
  // Qt keeps override cursors on a stack. This flag records whether one was pushed, so a change
  // replaces the top entry and crDefault pops exactly the one that was pushed.
  static bool overridden = false;
  // Without a QApplication there are no windows to show a cursor on, so the call does nothing.
  if (!HaveWidgets()) return;
  if (Cursor == crDefault) {
    if (overridden) QGuiApplication::restoreOverrideCursor();
    overridden = false;
    return;
  }
  // changeOverrideCursor swaps the top entry instead of pushing another one, so repeated calls
  // never need more than one restore.
  if (overridden)
    QGuiApplication::changeOverrideCursor(QCursor(CursorShape(Cursor)));
  else
    QGuiApplication::setOverrideCursor(QCursor(CursorShape(Cursor)));
  overridden = true;
}

}  // namespace

bool HasDisplay() {
  // A variable that is set but empty counts as absent, exactly like one that is not set.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// --- TWidgetDialogService ---

void TWidgetDialogService::ShowError(const std::string& Msg) {
  if (!HaveWidgets()) return DefaultDialogService()->ShowError(Msg);
  // An error is a critical-icon box with a single OK button, and its result is discarded.
  ShowMessageBox(Msg, QMessageBox::Critical, TMsgDlgButtons{mbOK});
}

void TWidgetDialogService::ShowMessage(const std::string& Msg) {
  if (!HaveWidgets()) return DefaultDialogService()->ShowMessage(Msg);
  ShowMessageBox(Msg, QMessageBox::NoIcon, TMsgDlgButtons{mbOK});
}

TModalResult TWidgetDialogService::MessageDlg(const std::string& Msg, TMsgDlgType DlgType,
                                              TMsgDlgButtons Buttons, int HelpCtx) {
  if (!HaveWidgets()) return DefaultDialogService()->MessageDlg(Msg, DlgType, Buttons, HelpCtx);
  // HelpCtx is used only by the fallback service; the widget box has no help link.
  return ShowMessageBox(Msg, IconOf(DlgType), Buttons);
}

bool TWidgetDialogService::InputQuery(const std::string& ACaption, const std::string& APrompt,
                                      std::string& Value) {
  if (!HaveWidgets()) return DefaultDialogService()->InputQuery(ACaption, APrompt, Value);
  QInputDialog dialog(DialogParent());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(AnsiToQString(ACaption));
  dialog.setLabelText(AnsiToQString(APrompt));
  // The current Value is shown as the initial text, and Value is replaced only when the dialog is
  // accepted.
  dialog.setTextValue(AnsiToQString(Value));
  if (dialog.exec() != QDialog::Accepted) return false;
  Value = QStringToAnsi(dialog.textValue());
  return true;
}

bool TWidgetDialogService::OpenFileDialog(TFileDialogOptions& Options) {
  if (!HaveWidgets()) return DefaultDialogService()->OpenFileDialog(Options);
  return RunFileDialog(Options, QFileDialog::AcceptOpen);
}

bool TWidgetDialogService::SaveFileDialog(TFileDialogOptions& Options) {
  if (!HaveWidgets()) return DefaultDialogService()->SaveFileDialog(Options);
  return RunFileDialog(Options, QFileDialog::AcceptSave);
}

bool TWidgetDialogService::ColorDialog(TColor& Color) {
  if (!HaveWidgets()) return DefaultDialogService()->ColorDialog(Color);
  // The dialog starts at the current colour, and Color changes only on acceptance.
  QColorDialog dialog(ColorToQColor(Color), DialogParent());
  if (dialog.exec() != QDialog::Accepted) return false;
  Color = QColorToColor(dialog.selectedColor());
  return true;
}

bool TWidgetDialogService::FontDialog(TFont* Font) {
  // A null font returns false before the widget check, so the fallback service never receives
  // null.
  if (!Font) return false;
  if (!HaveWidgets()) return DefaultDialogService()->FontDialog(Font);
  QFontDialog dialog(FontToQFont(Font), DialogParent());
  if (dialog.exec() != QDialog::Accepted) return false;
  AssignQFont(dialog.selectedFont(), Font);
  return true;
}

bool TWidgetDialogService::PictureDialog(std::string& FileName, const std::string& Filter) {
  if (!HaveWidgets()) return DefaultDialogService()->PictureDialog(FileName, Filter);
  TFileDialogOptions options;
  // An empty filter is replaced by the standard picture filter.
  options.Filter = Filter.empty() ? std::string(PictureDialogFilter) : Filter;
  options.FileName = FileName;
  // The picture must be an existing single file, so RunFileDialog opens the dialog in ExistingFile
  // mode.
  options.Options.Include(ofFileMustExist);
  if (!RunFileDialog(options, QFileDialog::AcceptOpen)) return false;
  FileName = options.FileName;
  return true;
}

bool TWidgetDialogService::SelectDirectory(const std::string& Caption, const std::string& Root,
                                           std::string& Directory) {
  if (!HaveWidgets()) return DefaultDialogService()->SelectDirectory(Caption, Root, Directory);
  QFileDialog dialog(DialogParent(), AnsiToQString(Caption));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  // A non-empty Directory wins over Root as the starting folder; when both are empty the dialog
  // opens where the toolkit chooses.
  const std::string& start = Directory.empty() ? Root : Directory;
  if (!start.empty()) dialog.setDirectory(FileNameToQString(start));
  if (dialog.exec() != QDialog::Accepted) return false;
  QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  // Only the first selected entry is used.
  Directory = chosen.front().toStdString();
  return true;
}

bool TWidgetDialogService::ShellOpen(const std::string& FileOrUrl) {
  if (FileOrUrl.empty()) return false;
  if (!HaveWidgets()) return DefaultDialogService()->ShellOpen(FileOrUrl);
  QString target = FileNameToQString(FileOrUrl);
  QFileInfo file(target);
  // An existing path becomes a file URL from its absolute path, so relative names open correctly.
  // Anything else is given to Qt to interpret as a URL typed by a user.
  QUrl url = file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath()) : QUrl::fromUserInput(target);
  // False when the text is not a valid URL or the desktop could not open it.
  return url.isValid() && QDesktopServices::openUrl(url);
}

bool InstallWidgetDialogService() {
  // Creating the QApplication here only works when no application object exists yet.
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    // With no window system and no platform chosen, the offscreen platform is used. The last
    // argument 0 keeps any value the environment already has.
    if (!HasDisplay() && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt keeps references to argc and argv for the application's lifetime.
    static int argc = 1;
    static char name[] = "pagepress";
    static char* argv[] = {name, nullptr};
    // Lives until process exit, as the application object of a program does.
    new QApplication(argc, argv);
  } else if (!qobject_cast<QApplication*>(app)) {
    // Another kind of application object already exists, and a QApplication cannot be added next
    // to it.
    return false;
  }
  // One service object for the process; registering it again on a later call installs the same
  // object.
  static TWidgetDialogService service;
  SetDialogService(&service);
  SetCursorHook(ApplyCursor);
  InstallWidgetPrintDialog();
  return true;
}

}  // namespace pagepress
