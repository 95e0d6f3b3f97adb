/*
 * Shows a report snapshot in a main window. A TFilePreview draws pages into the scroll area, and a
 * TFilePrinter replays the same file to the printer. The tool bar, menus and keys all drive the
 * preview engine; its page and zoom callbacks refresh the edit boxes and the status bar, and a 100
 * ms timer keeps the actions' enabled state in step. PreviewFormHandler is the report system's
 * entry point: omCreate builds and sizes the window, omShow prepares the engines and shows it,
 * omWait blocks non-modal windows until they close, and omFree deletes the window. Closing ends
 * the preview job and sets FClosed, which WaitUntilClosed polls.
 */
#include "reportsystem/VXPreviewForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "engine/VXDefine.h"
#include "platform/Conversions.h"
#include "platform/FileUtils.h"
#include "platform/FloatFormat.h"
#include "platform/Forms.h"
#include "platform/PendingFile.h"
#include "platform/QtBridge.h"
#include "platform/Stream.h"
#include "platform/StringList.h"
#include "platform/StringUtils.h"
#include "render/LxRenderDialogUtils.h"
#include "reportsystem/PreviewToolIcons.h"
#include "reportsystem/VXCursor.h"
#include "reportsystem/VXSetupForm.h"
#include "stream/VXFPreview.h"
#include "stream/VXFPrint.h"
#include "stream/VXRender.h"
#include "stream/VXScrollArea.h"

namespace pagepress {

namespace {

// How often the enabled state of the actions is brought up to date.
constexpr int ActionUpdateInterval = 100;

}  // namespace

TVXPreviewForm::TVXPreviewForm(TReportSystem* ReportSystem, QWidget* Parent)
    : QMainWindow(Parent),
      FReportSystem(ReportSystem),
      FPreview(std::make_unique<TFilePreview>()),
      FReplay(std::make_unique<TFilePrinter>()) {
  setWindowTitle(AnsiToQString(ReportSystem->TitlePreview()));
  // The scroll box fills the client area; the window owns its widget.
  FScrollArea = std::make_unique<TVXScrollArea>(this);
  setCentralWidget(FScrollArea->Area());

  // The window's own settings; the report system overwrites them from its preview settings.
  FPreview->SetStreamMode(smFile);
  FPreview->SetScrollBox(FScrollArea.get());
  FPreview->SetZoomFactor(100);
  FPreview->SetMarginPercent(5);
  FPreview->SetShadowDepth(2);
  // Both callbacks capture this, so the engine must not outlive the window with them set.
  FPreview->OnPageChange = [this](TObject*) { PageChanged(); };
  FPreview->OnZoomChange = [this](TObject*) { ZoomChanged(); };
  FReplay->SetStreamMode(smFile);

  FOpenDialog.Title = Trans("Open File");
  FOpenDialog.Filter = "Vellum Snapshot Files (*.vsn)|*.vsn|All Files|*.*";
  FOpenDialog.DefaultExt = ".vsn";
  FSaveDialog.Title = Trans("Save File");
  FSaveDialog.DefaultExt = ".vsn";
  // The save dialog asks before it replaces an existing file.
  FSaveDialog.Options.Include(ofOverwritePrompt);

  // BuildActions must run first, because the tool bar and the menus add the actions it creates.
  // BuildToolBar creates FPageEdit and FZoomEdit, which the event filter loop below needs.
  BuildActions();
  BuildToolBar();
  BuildMenus();
  statusBar()->showMessage(QString());

  // Key presses on the window, both edit boxes and the page area all reach eventFilter.
  for (QObject* watched : {static_cast<QObject*>(this), static_cast<QObject*>(FPageEdit),
                           static_cast<QObject*>(FZoomEdit), static_cast<QObject*>(FScrollArea->Area())})
    watched->installEventFilter(this);

  // The timer is a child of the window and goes with it.
  auto* updater = new QTimer(this);
  connect(updater, &QTimer::timeout, this, [this] { UpdateActions(); });
  updater->start(ActionUpdateInterval);
  // The first update runs now, so the paging, print, save and zoom actions start disabled before
  // the first tick.
  UpdateActions();
}

TVXPreviewForm::~TVXPreviewForm() {
  // The edits lose the focus while the base class destroys them; by then this window is no
  // longer a preview form, so their signals must not reach it.
  FPageEdit->disconnect(this);
  FZoomEdit->disconnect(this);
  // The engines forget the scroll box before it goes; a failure to end the preview cannot
  // leave a destructor.
  try {
    // A job still running when the window is destroyed is ended here.
    if (FPreview->Started()) FPreview->EndJob();
  } catch (...) {
  }
  FPreview->SetScrollBox(nullptr);
}

// ===== Building the window =====

QAction* TVXPreviewForm::AddAction(const char* Caption, const char* Hint, const QKeySequence& Shortcut) {
  // The action is a child of the window, which owns it.
  auto* action = new QAction(DialogText(Caption), this);
  action->setStatusTip(DialogText(Hint));
  action->setToolTip(DialogText(Hint));
  action->setShortcut(Shortcut);
  return action;
}

void TVXPreviewForm::BuildActions() {
  FOpen = AddAction("&Open", "Open another report", QKeySequence(Qt::CTRL | Qt::Key_O));
  FSaveAs = AddAction("&Save As", "Save report", QKeySequence(Qt::CTRL | Qt::Key_S));
  FPrint = AddAction("&Print", "Print report", QKeySequence(Qt::CTRL | Qt::Key_P));
  FGoToPage = AddAction("&Go to Page #", "Go to specified page", QKeySequence(Qt::CTRL | Qt::Key_G));
  FAbout = AddAction("&About", "Displays about box", QKeySequence());
  FFirst = AddAction("&First", "Move to first page", QKeySequence(Qt::CTRL | Qt::Key_Home));
  FPrevious = AddAction("&Previous", "Move to previous page", QKeySequence(Qt::CTRL | Qt::Key_PageUp));
  FNext = AddAction("&Next", "Move to next page", QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  FLast = AddAction("&Last", "Move to last page", QKeySequence(Qt::CTRL | Qt::Key_End));
  // Zoom in and out have no shortcut; the "+" and "-" keys reach them through KeyPress.
  FZoomIn = AddAction("Zoom &In", "Zoom In (+)", QKeySequence());
  FZoomOut = AddAction("Zoom &Out", "Zoom Out (-)", QKeySequence());
  FFitPageWidth =
      AddAction("Fit to Page &Width", "Zoom to fit page width", QKeySequence(Qt::CTRL | Qt::Key_W));
  FFitPage = AddAction("Fit to &Page", "Zoom to fit page", QKeySequence(Qt::CTRL | Qt::Key_F));
  FExit = AddAction("E&xit", "Exit viewer", QKeySequence());

  // A failure there reaches the user through the application's error display.
  const auto guarded = [this](void (TVXPreviewForm::*Click)()) {
    return [this, Click] {
      try {
        (this->*Click)();
      } catch (...) {
        Application->HandleException(this);
      }
    };
  };
  connect(FOpen, &QAction::triggered, this, guarded(&TVXPreviewForm::OpenClick));
  connect(FSaveAs, &QAction::triggered, this, guarded(&TVXPreviewForm::SaveAsClick));
  connect(FPrint, &QAction::triggered, this, guarded(&TVXPreviewForm::PrintClick));
  connect(FGoToPage, &QAction::triggered, this, [this] { GoToPageClick(); });
  connect(FAbout, &QAction::triggered, this, [this] { AboutClick(); });
  // First and Last jump straight to page 1 and to PageCount.
  connect(FFirst, &QAction::triggered, this, [this] { FPreview->DrawPage(1); });
  connect(FPrevious, &QAction::triggered, this, [this] { FPreview->PrevPage(); });
  connect(FNext, &QAction::triggered, this, [this] { FPreview->NextPage(); });
  connect(FLast, &QAction::triggered, this, [this] { FPreview->DrawPage(FPreview->PageCount()); });
  connect(FZoomIn, &QAction::triggered, this, [this] { FPreview->ZoomIn(); });
  connect(FZoomOut, &QAction::triggered, this, [this] { FPreview->ZoomOut(); });
  // Both fit actions set a zoom factor computed by the engine; the engine's zoom callback then
  // refreshes the zoom box.
  connect(FFitPageWidth, &QAction::triggered, this,
          [this] { FPreview->SetZoomFactor(FPreview->ZoomPageWidthFactor()); });
  connect(FFitPage, &QAction::triggered, this,
          [this] { FPreview->SetZoomFactor(FPreview->ZoomPageFactor()); });
  connect(FExit, &QAction::triggered, this, [this] { close(); });
}

void TVXPreviewForm::BuildToolBar() {
  FToolBar = addToolBar(QString());
  FToolBar->setMovable(false);
  FToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  QStyle* look = style();
  // Small pictures: every control of the tool bar fits the window's default width (615
  // pixels), so the page and zoom edit boxes never go into the tool bar's overflow menu.
  const int iconSize = look->pixelMetric(QStyle::PM_SmallIconSize, nullptr, FToolBar);
  FToolBar->setIconSize(QSize(iconSize, iconSize));
  FOpen->setIcon(look->standardIcon(QStyle::SP_DialogOpenButton));
  FSaveAs->setIcon(look->standardIcon(QStyle::SP_DialogSaveButton));
  FPrint->setIcon(PrinterIcon(iconSize));
  FFirst->setIcon(look->standardIcon(QStyle::SP_MediaSkipBackward));
  FPrevious->setIcon(look->standardIcon(QStyle::SP_MediaSeekBackward));
  FNext->setIcon(look->standardIcon(QStyle::SP_MediaSeekForward));
  FLast->setIcon(look->standardIcon(QStyle::SP_MediaSkipForward));
  FZoomIn->setIcon(MagnifierIcon(true, iconSize));
  FZoomOut->setIcon(MagnifierIcon(false, iconSize));
  FFitPageWidth->setIcon(FitWidthIcon(iconSize));
  FFitPage->setIcon(FitPageIcon(iconSize));
  FExit->setIcon(look->standardIcon(QStyle::SP_DialogCloseButton));
  FToolBar->addActions({FOpen, FSaveAs, FPrint});
  FToolBar->addSeparator();
  FToolBar->addActions({FFirst, FPrevious, FNext, FLast});
  FToolBar->addWidget(new QLabel(DialogText(" Page "), FToolBar));
  FPageEdit = new QLineEdit(FToolBar);
  // The box is as wide as five digits plus 12 pixels.
  FPageEdit->setFixedWidth(FPageEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  AcceptDigitKeys(FPageEdit);
  FToolBar->addWidget(FPageEdit);
  // PageChanged replaces this text, and fixes the label's width, at the first page change.
  FPageCountLabel = new QLabel(DialogText("of 3000"), FToolBar);
  // The label's width is its text's plus 8 pixels: 4 on either side.
  FPageCountLabel->setContentsMargins(4, 0, 4, 0);
  FToolBar->addWidget(FPageCountLabel);
  FToolBar->addSeparator();
  FToolBar->addActions({FZoomIn, FZoomOut, FFitPageWidth, FFitPage});
  FToolBar->addWidget(new QLabel(DialogText(" Zoom "), FToolBar));
  FZoomEdit = new QLineEdit(QStringLiteral("100.0"), FToolBar);
  FZoomEdit->setFixedWidth(FZoomEdit->fontMetrics().horizontalAdvance(QStringLiteral("000.00")) + 12);
  AcceptNumberKeys(FZoomEdit);
  FToolBar->addWidget(FZoomEdit);
  FToolBar->addWidget(new QLabel(QStringLiteral(" % "), FToolBar));
  FToolBar->addSeparator();
  FToolBar->addAction(FExit);

  // Enter also emits editingFinished, so a Done handler can run twice for one Enter. Both act only
  // when the value differs from what is shown.
  connect(FPageEdit, &QLineEdit::editingFinished, this, [this] { PageEditDone(); });
  connect(FZoomEdit, &QLineEdit::editingFinished, this, [this] { ZoomEditDone(); });
  // Enter also selects the whole text, after the page or zoom it asked for is shown.
  connect(FPageEdit, &QLineEdit::returnPressed, this, [this] {
    PageEditDone();
    FPageEdit->selectAll();
  });
  connect(FZoomEdit, &QLineEdit::returnPressed, this, [this] {
    ZoomEditDone();
    FZoomEdit->selectAll();
  });
}

void TVXPreviewForm::BuildMenus() {
  QMenu* file = menuBar()->addMenu(DialogText("&File"));
  file->addActions({FOpen, FSaveAs, FPrint});
  file->addSeparator();
  file->addAction(FExit);
  QMenu* page = menuBar()->addMenu(DialogText("&Page"));
  page->addActions({FFirst, FPrevious, FNext, FLast});
  page->addSeparator();
  page->addAction(FGoToPage);
  QMenu* zoom = menuBar()->addMenu(DialogText("&Zoom"));
  zoom->addActions({FZoomIn, FZoomOut});
  zoom->addSeparator();
  zoom->addActions({FFitPage, FFitPageWidth});
  QMenu* help = menuBar()->addMenu(DialogText("&Help"));
  help->addAction(FAbout);
  // The page area's pop-up menu.
  QScrollArea* area = FScrollArea->Area();
  // The page area's pop-up menu lists the actions added to it.
  area->setContextMenuPolicy(Qt::ActionsContextMenu);
  area->addActions({FZoomIn, FZoomOut});
}

// ===== The preview =====

void TVXPreviewForm::Start() {
  // Starting twice does not begin a second job; the OnPreviewShow hook receives the engine after
  // the job has begun.
  if (!FPreview->Started()) FPreview->BeginJob();
  if (FReportSystem->OnPreviewShow) FReportSystem->OnPreviewShow(FPreview.get());
  UpdateActions();
}

void TVXPreviewForm::UpdateActions() {
  const bool started = FPreview->Started();
  // A preview that has not started counts as page 0 of 0, which turns off all four paging actions.
  const int page = started ? FPreview->CurrentPage() : 0;
  const int pageCount = started ? FPreview->PageCount() : 0;
  // On page 1 of 3, First and Previous are off while Next and Last are on. A one-page report
  // disables all four.
  FFirst->setEnabled(started && page > 1);
  FPrevious->setEnabled(started && page > 1);
  FNext->setEnabled(started && page < pageCount);
  FLast->setEnabled(started && page < pageCount);
  // Open, Go to Page, About and Exit stay enabled; GoToPageClick checks the preview itself.
  for (QAction* action : {FPrint, FSaveAs, FZoomIn, FZoomOut, FFitPageWidth, FFitPage})
    action->setEnabled(started);
}

void TVXPreviewForm::PageChanged() {
  const std::string page = IntToStr(FPreview->CurrentPage());
  const std::string pageCount = IntToStr(FPreview->PageCount());
  FPageEdit->setText(AnsiToQString(page));
  FPageCountLabel->setText(AnsiToQString(Trans("of") + " " + pageCount));
  // The label is refitted on every change, because the page count can gain digits.
  FPageCountLabel->setFixedWidth(FPageCountLabel->fontMetrics().horizontalAdvance(FPageCountLabel->text()) +
                                 8);
  statusBar()->showMessage(AnsiToQString(Trans("Page") + " " + page + " " + Trans("of") + " " + pageCount));
  UpdateActions();
}

void TVXPreviewForm::ZoomChanged() {
  // One decimal place, matching KeyPress, which allows only one digit after the point.
  FZoomEdit->setText(AnsiToQString(FormatFloat("0.0", FPreview->ZoomFactor())));
  FPreview->RedrawPage();
}

void TVXPreviewForm::PageEditDone() {
  int page = 0;
  // An empty or non-numeric entry does nothing, as does any entry before the preview has started.
  if (!FPreview->Started() || !TryStrToInt(EditText(FPageEdit), page)) return;
  // The engine draws whatever number it is given; a page beyond the report is its last one.
  page = std::clamp(page, 1, std::max(FPreview->PageCount(), 1));
  if (page != FPreview->CurrentPage())
    FPreview->DrawPage(page);
  else if (EditText(FPageEdit) != IntToStr(page))
    PageChanged();
}

void TVXPreviewForm::ZoomEditDone() {
  double zoom = 0;
  // An unchanged zoom is skipped, so ZoomChanged and its redraw do not run for nothing.
  if (FPreview->Started() && TryStrToFloat(EditText(FZoomEdit), zoom) && zoom != FPreview->ZoomFactor())
    FPreview->SetZoomFactor(zoom);
}

// ===== Open, Save As, Print, Go to Page, About =====

void TVXPreviewForm::OpenClick() {
  if (DialogService()->OpenFileDialog(FOpenDialog)) LoadFile(FOpenDialog.FileName);
}

void TVXPreviewForm::LoadFile(const std::string& FileName) {
  // Any running job ends before the engine is pointed at the new file.
  if (FPreview->Started()) FPreview->EndJob();
  FPreview->SetStreamMode(smFile);
  FPreview->SetFileName(FileName);
  FPreview->BeginJob();
  // The printer engine reads the same file, so Print replays what is shown.
  FReplay->SetStreamMode(smFile);
  FReplay->SetFileName(FileName);
  setWindowTitle(AnsiToQString(Application->Title() + " - [ " + ExtractFileName(FileName) + " ]"));
  UpdateActions();
}

void TVXPreviewForm::SaveAsClick() {
  // The filter is rebuilt on each save. Index 1 is the snapshot format, and each later index is a
  // render writer in GetRenderList order, so FilterIndex 2 is renders[0].
  FSaveDialog.Filter = "Vellum Snapshot Files (*.vsn)|*.vsn";
  const std::string renderFilter = GetRenderFilter();
  if (!renderFilter.empty()) FSaveDialog.Filter += "|" + renderFilter;
  if (!DialogService()->SaveFileDialog(FSaveDialog)) return;
  TStream* stream = FPreview->Stream();
  // With no stream, the chosen name is dropped silently.
  if (stream == nullptr) return;
  VXCursor->Busy();
  // The preview's reading position is saved and restored on both the success path and the failure
  // path, and the busy cursor is popped on both.
  const int64_t position = stream->Position();
  try {
    stream->SetPosition(0);
    if (FSaveDialog.FilterIndex <= 1) {
      TPendingFile file(FSaveDialog.FileName);
      file.CreateStream()->CopyFrom(stream, 0);
      // The file is committed only after the whole stream has been copied.
      file.Commit();
    } else {
      TStringList renders;
      GetRenderList(&renders);
      const int index = FSaveDialog.FilterIndex - 2;
      // An index past the render list writes nothing.
      if (index < renders.Count())
        static_cast<TVXRender*>(renders.Objects(index))->PrintRender(stream, FSaveDialog.FileName);
    }
  } catch (...) {
    stream->SetPosition(position);
    VXCursor->PopCursor();
    throw;
  }
  stream->SetPosition(position);
  VXCursor->PopCursor();
}

void TVXPreviewForm::PrintClick() {
  if (!FReportSystem->SystemOptions().Contains(soAllowPrintFromPreview)) return;
  if (FReportSystem->SystemSetups().Contains(ssAllowPreviewSetup)) {
    TVXSetupForm setup(FReportSystem, FReplay.get(), this);
    const TModalResult result = setup.Execute();
    // The choices made in the window stand against the printer settings the stream holds.
    FReplay->SetIgnoreStreamSettings(true);
    if (result != mrOk) return;
  }
  int copies = 1;
  // When the printer makes at most one copy per job and several copies are asked for, the job is
  // replayed instead. For example, Copies 3 with MaxCopies 1 runs Execute three times with Copies
  // 1.
  if (FReplay->MaxCopies() <= 1 && FReplay->Copies() >= 2) {
    copies = FReplay->Copies();
    FReplay->SetCopies(1);
  }
  // Otherwise the job runs once, with a total of 1 and the copy count left to the printer.
  FReplay->SetTotalCopies(copies);
  for (int copy = 1; copy <= copies; ++copy) {
    FReplay->SetCurrentCopy(copy);
    FReplay->Execute();
  }
}

void TVXPreviewForm::GoToPageClick() {
  if (!FPreview->Started()) return;
  std::string answer = IntToStr(FPreview->CurrentPage());
  if (!InputQuery(Trans("Go to Page"), Trans("Enter page to move to:"), answer)) return;
  // A non-number becomes -1 and does nothing, and 0 becomes page 1 through the max below. A page
  // beyond the report is passed on as typed.
  const int page = StrToIntDef(Trim(answer), -1);
  if (page >= 0 && page != FPreview->CurrentPage()) FPreview->DrawPage(std::max(page, 1));
}

void TVXPreviewForm::AboutClick() {
  ShowMessage(Application->Title());
}

std::string TVXPreviewForm::StatusText() const {
  return QStringToAnsi(statusBar()->currentMessage());
}

// ===== Keys =====

bool TVXPreviewForm::eventFilter(QObject* Watched, QEvent* Event) {
  // Only key presses are handled here; every other event goes to the base class.
  if (Event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(Watched, Event);
  auto* key = static_cast<QKeyEvent*>(Event);
  // Navigation keys are handled by KeyDown and consumed before KeyPress sees the character.
  if (KeyDown(key->key(), key->modifiers())) return true;
  // Characters typed with Ctrl or Alt are shortcuts, not characters.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  // The watched object tells KeyPress which edit box the character was typed into.
  return KeyPress(key->text(), qobject_cast<QWidget*>(Watched));
}

void TVXPreviewForm::ScrollVert(int Position) {
  QScrollBar* bar = FScrollArea->Area()->verticalScrollBar();
  // Positions beyond either end stop at the end.
  bar->setValue(std::clamp(Position, 0, bar->maximum()));
}

void TVXPreviewForm::ScrollHorz(int Position) {
  QScrollBar* bar = FScrollArea->Area()->horizontalScrollBar();
  bar->setValue(std::clamp(Position, 0, bar->maximum()));
}

bool TVXPreviewForm::KeyDown(int Key, Qt::KeyboardModifiers Modifiers) {
  // Keypad and other modifier bits are dropped, so a keypad Page Down counts as a plain one.
  const Qt::KeyboardModifiers modifiers =
      Modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  QScrollBar* vert = FScrollArea->Area()->verticalScrollBar();
  QScrollBar* horz = FScrollArea->Area()->horizontalScrollBar();
  const int viewHeight = FScrollArea->Area()->viewport()->height();
  const int viewWidth = FScrollArea->Area()->viewport()->width();
  // Ctrl with Page Up, Page Down, Home and End belongs to the paging actions' shortcuts.
  if (modifiers == Qt::NoModifier) {
    switch (Key) {
      case Qt::Key_PageUp:
        // Page Up and Page Down scroll by one viewport height.
        ScrollVert(vert->value() - viewHeight);
        return true;
      case Qt::Key_PageDown:
        ScrollVert(vert->value() + viewHeight);
        return true;
      case Qt::Key_Home:
        ScrollVert(0);
        return true;
      case Qt::Key_End:
        ScrollVert(vert->maximum());
        return true;
      default:
        break;
    }
  }
  if (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier) {
    if (Key == Qt::Key_Up) {
      // Up at the top of any page but the first opens the previous page at its bottom, so
      // scrolling runs on across pages. Down at the bottom mirrors this.
      if (vert->value() <= 0 && FPreview->Started() && FPreview->CurrentPage() >= 2) {
        FPreview->PrevPage();
        // maximum is read after PrevPage, so it belongs to the newly shown page.
        ScrollVert(vert->maximum());
      } else {
        ScrollVert(vert->value() - vert->singleStep());
      }
      return true;
    }
    if (Key == Qt::Key_Down) {
      if (vert->value() >= vert->maximum() && FPreview->Started() &&
          FPreview->CurrentPage() < FPreview->PageCount()) {
        FPreview->NextPage();
        ScrollVert(0);
      } else {
        ScrollVert(vert->value() + vert->singleStep());
      }
      return true;
    }
  }
  // Plain Left and Right return false, so the focused edit box still moves its caret with them.
  if (Key == Qt::Key_Left || Key == Qt::Key_Right) {
    const int direction = Key == Qt::Key_Left ? -1 : 1;
    if (modifiers == Qt::ControlModifier) {
      ScrollHorz(horz->value() + direction * horz->singleStep());
      return true;
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
      ScrollHorz(horz->value() + direction * viewWidth);
      return true;
    }
  }
  return false;
}

void TVXPreviewForm::SelectEditTexts() {
  FPageEdit->selectAll();
  FZoomEdit->selectAll();
}

bool TVXPreviewForm::KeyPress(const QString& Text, QWidget* Target) {
  // Keys with no text, or with several characters, are left to the widget.
  if (Text.size() != 1) return false;
  const QChar c = Text.at(0);
  // Tab and the other control keys keep their meaning.
  if (c.unicode() < 32 && c != QChar(27) && c != QChar('\r') && c != QChar('\b')) return false;
  // Esc or a lower-case x closes the window; Backspace and Enter fall through to the edit boxes.
  if (c == QChar(27) || c == QLatin1Char('x')) {
    SelectEditTexts();
    close();
    return true;
  }
  // Digits, ".", Enter and Backspace go on to the edit box that has the focus.
  if (c.isDigit() || c == QLatin1Char('.') || c == QChar('\r') || c == QChar('\b')) {
    if (Target == FZoomEdit && c.isDigit() && !FZoomEdit->hasSelectedText()) {
      // One decimal place: no digit after a decimal point that already has one.
      const QString text = FZoomEdit->text();
      const int point = text.indexOf(QLatin1Char('.'));
      // For example, "100.5" refuses another digit, while "100." takes one. Returning true
      // swallows the key.
      if (point >= 0 && point != text.size() - 1) return true;
    }
    // Returning false lets the character reach the focused widget.
    return false;
  }
  const bool started = FPreview->Started();
  // A character outside Latin-1 converts to 0 and is dropped by the default case.
  switch (c.toLatin1()) {
    case '+':
      if (started) FPreview->ZoomIn();
      break;
    case '-':
      if (started) FPreview->ZoomOut();
      break;
    case 'b':
    case 'B':
      if (started) FPreview->DrawPage(1);
      break;
    case 'e':
    case 'E':
      if (started) FPreview->DrawPage(FPreview->PageCount());
      break;
    case 'f':
    case 'F':
      if (started) FPreview->SetZoomFactor(FPreview->ZoomPageFactor());
      break;
    case 'w':
    case 'W':
      if (started) FPreview->SetZoomFactor(FPreview->ZoomPageWidthFactor());
      break;
    case 'n':
    case 'N':
      if (started) FPreview->NextPage();
      break;
    case 'p':
    case 'P':
      if (started) FPreview->PrevPage();
      break;
    default:
      break;  // dropped
  }
  // Every other character is consumed, even an unknown one. The edit texts are then selected, so a
  // digit typed next replaces them.
  SelectEditTexts();
  return true;
}

// ===== Showing and closing =====

void TVXPreviewForm::ShowModal() {
  // The window is application-modal, and this call returns only after it closes.
  setWindowModality(Qt::ApplicationModal);
  show();
  WaitUntilClosed();
}

void TVXPreviewForm::WaitUntilClosed() {
  // A closed window returns at once. Otherwise a nested event loop runs and checks FClosed every
  // 20 ms.
  if (FClosed) return;
  QEventLoop wait;
  QTimer check;
  connect(&check, &QTimer::timeout, &wait, [this, &wait] {
    if (FClosed) wait.quit();
  });
  check.start(20);
  wait.exec();
}

void TVXPreviewForm::closeEvent(QCloseEvent* Event) {
  try {
    // A failure to end the job is reported, but the window still closes.
    if (FPreview->Started()) FPreview->EndJob();
  } catch (...) {
    Application->HandleException(this);
  }
  FClosed = true;
  QMainWindow::closeEvent(Event);
}

// ===== The report system's preview step =====

void PreviewFormHandler(TReportSystem* ReportSystem, TOverrideMode OverrideMode, TObject*& OverrideForm) {
  auto* form = static_cast<TVXPreviewForm*>(OverrideForm);
  // Every mode except omCreate does nothing when no form exists.
  if (OverrideMode != omCreate && form == nullptr) return;
  const bool modal = ReportSystem->SystemOptions().Contains(soPreviewModal);
  switch (OverrideMode) {
    case omCreate: {
      form = new TVXPreviewForm(ReportSystem);
      OverrideForm = form;
      TSystemPreview* settings = ReportSystem->SystemPreview();
      form->resize(settings->FormWidth(), settings->FormHeight());
      // Only maximized and minimized are applied; any other state leaves the window normal.
      if (settings->FormState() == wsMaximized) form->setWindowState(Qt::WindowMaximized);
      if (settings->FormState() == wsMinimized) form->setWindowState(Qt::WindowMinimized);
      break;
    }
    case omShow:
      // The report system prepares both engines before Start begins the preview job.
      ReportSystem->PreparePreview(form->FilePrinter(), form->FilePreview());
      form->Start();
      if (modal)
        form->ShowModal();
      else
        form->show();
      break;
    case omWait:
      // A modal window has already waited in ShowModal, so only a non-modal one waits here.
      if (!modal) form->WaitUntilClosed();
      break;
    case omFree:
      delete form;
      // The caller's pointer is cleared so that later calls see no form.
      OverrideForm = nullptr;
      break;
  }
}

}  // namespace pagepress
