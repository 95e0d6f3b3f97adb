#pragma once
// TVXPreviewForm: the window in which the report system shows a generated report. A preview
// engine draws the pages into the window's scroll box; a replay engine reading the same
// stream prints. The user pages and zooms through the report from the tool bar, the menus,
// the page and zoom edit boxes and the keyboard. Part of the widgets library.
#include <QMainWindow>
#include <memory>
#include <string>

#include "platform/Dialogs.h"
#include "reportsystem/VXSystem.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

namespace pagepress {

class TFilePreview;
class TFilePrinter;
class TVXScrollArea;

class TVXPreviewForm : public QMainWindow, public TObject {
public:
  explicit TVXPreviewForm(TReportSystem* ReportSystem, QWidget* Parent = nullptr);
  ~TVXPreviewForm() override;
  std::string ClassName() const override { return "TVXPreviewForm"; }

  TReportSystem* ReportSystem() const { return FReportSystem; }
  TFilePreview* FilePreview() const { return FPreview.get(); }
  TFilePrinter* FilePrinter() const { return FReplay.get(); }
  TVXScrollArea* ScrollArea() const { return FScrollArea.get(); }

  // Starts the preview when it has not started (page 1 is shown), then the report system's
  // OnPreviewShow.
  void Start();
  // Shows the window and handles window events until it is closed.
  void ShowModal();
  // Handles window events until the window is closed.
  void WaitUntilClosed();
  // Set when the window has been closed.
  bool Closed() const { return FClosed; }

  // What the actions do.
  // The open dialog, then the chosen snapshot in the window.
  void OpenClick();
  // Loads the snapshot FileName into both engines.
  void LoadFile(const std::string& FileName);
  // The save dialog: the snapshot format first, then every active render; writes the stream
  // as a snapshot or through the chosen render.
  void SaveAsClick();
  // Prints the stream with the replay engine (after the setup window in print-range mode,
  // when the report system asks for it), once per copy when the printer cannot make copies.
  void PrintClick();
  // Asks for a page number and shows that page.
  void GoToPageClick();
  void AboutClick();
  // The open and save dialogs' settings.
  TFileDialogOptions& OpenDialog() { return FOpenDialog; }
  TFileDialogOptions& SaveDialog() { return FSaveDialog; }

  // ===== Actions =====
  QAction* OpenAction() const { return FOpen; }
  QAction* SaveAsAction() const { return FSaveAs; }
  QAction* PrintAction() const { return FPrint; }
  QAction* GoToPageAction() const { return FGoToPage; }
  QAction* AboutAction() const { return FAbout; }
  QAction* FirstAction() const { return FFirst; }
  QAction* PreviousAction() const { return FPrevious; }
  QAction* NextAction() const { return FNext; }
  QAction* LastAction() const { return FLast; }
  QAction* ZoomInAction() const { return FZoomIn; }
  QAction* ZoomOutAction() const { return FZoomOut; }
  QAction* FitPageWidthAction() const { return FFitPageWidth; }
  QAction* FitPageAction() const { return FFitPage; }
  QAction* ExitAction() const { return FExit; }
  QToolBar* ToolBar() const { return FToolBar; }
  QLineEdit* PageEdit() const { return FPageEdit; }
  QLineEdit* ZoomEdit() const { return FZoomEdit; }
  QLabel* PageCountLabel() const { return FPageCountLabel; }
  // The status bar's text.
  std::string StatusText() const;

  // Enables the actions for the preview's state (the window does so continuously).
  void UpdateActions();

  // What a key does in the window: true when it was handled (and is consumed).
  bool KeyDown(int Key, Qt::KeyboardModifiers Modifiers);
  // What a typed character does: true when it is consumed or dropped, false when it goes
  // on to the focused edit box.
  bool KeyPress(const QString& Text, QWidget* Target);

protected:
  void closeEvent(QCloseEvent* Event) override;
  // The window sees the keys before its controls.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  QAction* AddAction(const char* Caption, const char* Hint, const QKeySequence& Shortcut);
  void BuildActions();
  void BuildToolBar();
  void BuildMenus();
  void PageChanged();
  void ZoomChanged();
  void PageEditDone();
  void ZoomEditDone();
  void SelectEditTexts();
  void ScrollVert(int Position);
  void ScrollHorz(int Position);

  TReportSystem* FReportSystem;
  std::unique_ptr<TVXScrollArea> FScrollArea;
  std::unique_ptr<TFilePreview> FPreview;
  std::unique_ptr<TFilePrinter> FReplay;
  bool FClosed = false;
  TFileDialogOptions FOpenDialog;
  TFileDialogOptions FSaveDialog;

  QToolBar* FToolBar = nullptr;
  QAction* FOpen = nullptr;
  QAction* FSaveAs = nullptr;
  QAction* FPrint = nullptr;
  QAction* FGoToPage = nullptr;
  QAction* FAbout = nullptr;
  QAction* FFirst = nullptr;
  QAction* FPrevious = nullptr;
  QAction* FNext = nullptr;
  QAction* FLast = nullptr;
  QAction* FZoomIn = nullptr;
  QAction* FZoomOut = nullptr;
  QAction* FFitPageWidth = nullptr;
  QAction* FFitPage = nullptr;
  QAction* FExit = nullptr;
  QLineEdit* FPageEdit = nullptr;
  QLineEdit* FZoomEdit = nullptr;
  QLabel* FPageCountLabel = nullptr;
};

// The report system's preview step on TVXPreviewForm.
void PreviewFormHandler(TReportSystem* ReportSystem, TOverrideMode OverrideMode, TObject*& OverrideForm);

}  // namespace pagepress
