/*
 * Builds the small progress window a render shows and keeps its label and bar in step with the
 * numbers the render reports. The constructor lays out a bold label, a bar and a Cancel button on
 * a hidden dialog centred on the primary screen. SetTotal and SetCurrent store their value,
 * rewrite the label through LabelText and move the bar, and Show makes the dialog visible. Cancel
 * forwards to the render's AbortRender. InstallRenderProgressWindow registers a factory with the
 * render progress hook that builds one window per render, and only while a widget application
 * exists.
 */
#include "render/LxRenderProgressDlg.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/Format.h"
#include "platform/QtBridge.h"

namespace pagepress {

namespace {

// Size of the dialog's client area in pixels; every child geometry below is derived from it.
constexpr int ClientWidth = 345;
constexpr int ClientHeight = 102;

// The application can be only a QCoreApplication or QGuiApplication, where no widget may be
// created; qobject_cast then yields nullptr.
bool HaveWidgets() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

// The dialog is held by value and its child widgets are parented to it, so the raw pointers are
// freed together with the dialog.
struct TLxRenderProgressDlg::TWindow {
  QDialog Dialog;
  QLabel* Label = nullptr;
  QProgressBar* Bar = nullptr;
  QPushButton* CancelButton = nullptr;
};

TLxRenderProgressDlg::TLxRenderProgressDlg(TLxRender* Render)
    : FRender(Render), FWindow(std::make_unique<TWindow>()) {
  QDialog& dialog = FWindow->Dialog;
  // A fixed dialog frame with a title and no system buttons.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dialog.setWindowTitle(AnsiToQString(Trans("Generating Page...")));
  dialog.setFixedSize(ClientWidth, ClientHeight);
  // Modeless, so the render keeps running while the window is up.
  dialog.setModal(false);

  FWindow->Label = new QLabel(AnsiToQString(Trans("Page No:")), &dialog);
  QFont bold = FWindow->Label->font();
  bold.setBold(true);
  FWindow->Label->setFont(bold);
  FWindow->Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FWindow->Label->setGeometry(16, 10, ClientWidth - 32, 20);

  FWindow->Bar = new QProgressBar(&dialog);
  FWindow->Bar->setRange(0, 100);
  FWindow->Bar->setTextVisible(false);
  FWindow->Bar->setGeometry(16, 36, ClientWidth - 32, 18);

  FWindow->CancelButton = new QPushButton(AnsiToQString(Trans("Cancel")), &dialog);
  FWindow->CancelButton->setGeometry((ClientWidth - 80) / 2, 64, 80, 26);
  // The lambda captures this, and the button lives inside FWindow, which this object owns.
  QObject::connect(FWindow->CancelButton, &QPushButton::clicked, [this] { Cancel(); });

  // Example: an available area centred at (960, 540) puts the top-left corner at (788, 489).
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    dialog.move(area.center() - QPoint(ClientWidth / 2, ClientHeight / 2));
  }
}

TLxRenderProgressDlg::~TLxRenderProgressDlg() = default;

std::string TLxRenderProgressDlg::LabelText() const {
  return Format(Trans("%d of %d"), {FCurrent, FTotal});
}

void TLxRenderProgressDlg::Refresh() {
  FWindow->Label->setText(AnsiToQString(LabelText()));
}

void TLxRenderProgressDlg::SetTotal(int Value) {
  FTotal = Value;
  Refresh();
  // A negative total gives the bar a maximum of 0.
  FWindow->Bar->setMaximum(std::max(Value, 0));
}

void TLxRenderProgressDlg::SetCurrent(int Value) {
  FCurrent = Value;
  Refresh();
  // The bar is pinned to its range while the label shows the raw numbers: with a total of 10, a
  // current value of 12 shows "12 of 10" and a full bar.
  FWindow->Bar->setValue(std::clamp(Value, FWindow->Bar->minimum(), FWindow->Bar->maximum()));
}

void TLxRenderProgressDlg::Show() {
  FWindow->Dialog.show();
}

void TLxRenderProgressDlg::Cancel() {
  // With no render, the button does nothing.
  if (FRender != nullptr) FRender->AbortRender();
}

bool InstallRenderProgressWindow() {
  if (!HaveWidgets()) return false;
  SetRenderProgressHook([](TLxRender* Render) -> std::unique_ptr<TLxRenderProgress> {
    // This is checked again on each call because the hook can run long after installation.
    if (!HaveWidgets()) return nullptr;
    return std::make_unique<TLxRenderProgressDlg>(Render);
  });
  return true;
}

}  // namespace pagepress
