/*
 * A clickable colour patch for setup dialogs: it keeps one colour in FColor and paints it inside a
 * dark outline and a light ring, filling with the window colour instead when disabled, plus a
 * dotted mark while it has focus. The press and release handlers share FPressed and FPressedAt to
 * tell a click from a drag. A click or Space calls SelectColor, which presets the dialog from
 * FColor and stores a chosen colour through SetColor, whose update() repaints the patch.
 */
#include "render/LxColorSwatch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Dialogs.h"
#include "platform/QtBridge.h"
#include "render/LxRenderDialogUtils.h"

namespace pagepress {

TLxColorSwatch::TLxColorSwatch(QWidget* Parent) : QFrame(Parent) {
  setFrameStyle(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TLxColorSwatch::SetColor(TColor Value) {
  FColor = Value;
  update();
}

void TLxColorSwatch::SetLabelText(const std::string& Caption) {
  setToolTip(DialogText("Click to Select ") + DialogText(Caption));
}

bool TLxColorSwatch::SelectColor() {
  TColor color = FColor;
  if (!DialogService()->ColorDialog(color)) return false;
  SetColor(color);
  return true;
}

QSize TLxColorSwatch::sizeHint() const {
  // Example: a font 16 pixels high gives a 48 by 24 swatch, twice as wide as it is high.
  const int height = fontMetrics().height() + 8;
  return {height * 2, height};
}

void TLxColorSwatch::paintEvent(QPaintEvent* /*Event*/) {
  QPainter painter(this);
  // Shrunk by one so the outline's right and bottom edges fall inside the widget; each later ring
  // steps in one more pixel.
  const QRect box = rect().adjusted(0, 0, -1, -1);
  // A white or pale colour still shows as a patch: a dark border, a light inner ring.
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(box);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(box.adjusted(1, 1, -1, -1));
  const QColor fill =
      isEnabled() ? ColorToQColor(FColor) : palette().color(QPalette::Disabled, QPalette::Window);
  painter.fillRect(box.adjusted(2, 2, -1, -1), fill);
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(box.adjusted(3, 3, -3, -3));
  }
}

void TLxColorSwatch::mousePressEvent(QMouseEvent* Event) {
  FPressed = Event->button() == Qt::LeftButton;
  FPressedAt = Event->position().toPoint();
  QFrame::mousePressEvent(Event);
}

void TLxColorSwatch::mouseReleaseEvent(QMouseEvent* Event) {
  // Only a left press released at the very same point counts; moving even one pixel in between, or
  // releasing another button, opens nothing.
  const bool click =
      FPressed && Event->button() == Qt::LeftButton && Event->position().toPoint() == FPressedAt;
  FPressed = false;
  if (click) SelectColor();
  QFrame::mouseReleaseEvent(Event);
}

void TLxColorSwatch::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Space) {
    SelectColor();
    return;
  }
  QFrame::keyPressEvent(Event);
}

}  // namespace pagepress
