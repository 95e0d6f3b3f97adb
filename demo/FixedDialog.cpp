/*
 * Sizes and places windows; size first, since CentreOnScreen centres the final rectangle.
 */
#include "FixedDialog.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace pagepress {

void FixClientSize(QWidget& Window, int ClientWidth, int ClientHeight) {
  QSize needed(ClientWidth, ClientHeight);
  if (QLayout* layout = Window.layout()) {
    layout->activate();
    // activate() brings the minimum up to date; expandedTo keeps the larger value of each
    // dimension, e.g. 377x415 against a layout minimum of 400x380 gives 400x415.
    needed = needed.expandedTo(layout->totalMinimumSize());
  }
  Window.setFixedSize(needed);
  // A fixed frame: no maximise button either.
  Window.setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void CentreOnScreen(QWidget& Window) {
  if (QScreen* screen = QGuiApplication::primaryScreen())
    Window.move(screen->availableGeometry().center() - Window.rect().center());
}

}  // namespace pagepress
