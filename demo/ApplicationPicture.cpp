/*
 * Paints the application's picture into a transparent pixmap. A page is drawn with painter paths
 * on the left, and the name in a bold copy of the given font sits to its right, centred
 * vertically. All sizes are fractions of Height: for Height 40 the page is 30 pixels wide, the gap
 * 8 and the name 16 pixels high.
 */
#include "ApplicationPicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace pagepress {

namespace {

const QColor PageBlue(0x2D, 0x5B, 0x9A);
const QColor PageLines(0xA8, 0xBC, 0xD8);

// A sheet with a folded corner and a few lines of text, filling Area.
void DrawPage(QPainter& Painter, const QRectF& Area) {
  // The fold is 30% of the width and cuts the top-right corner as a square. The corner path then
  // shades it as the turned-down flap.
  const qreal fold = Area.width() * 0.3;
  QPainterPath sheet;
  sheet.moveTo(Area.topLeft());
  sheet.lineTo(Area.right() - fold, Area.top());
  sheet.lineTo(Area.right(), Area.top() + fold);
  sheet.lineTo(Area.bottomRight());
  sheet.lineTo(Area.bottomLeft());
  sheet.closeSubpath();
  Painter.setPen(QPen(PageBlue, 1.5));
  Painter.setBrush(Qt::white);
  Painter.drawPath(sheet);
  QPainterPath corner;
  corner.moveTo(Area.right() - fold, Area.top());
  corner.lineTo(Area.right() - fold, Area.top() + fold);
  corner.lineTo(Area.right(), Area.top() + fold);
  Painter.setBrush(PageLines);
  Painter.drawPath(corner);
  Painter.setPen(QPen(PageLines, 2));
  const qreal left = Area.left() + Area.width() * 0.18;
  const qreal right = Area.right() - Area.width() * 0.18;
  for (int line = 0; line < 4; ++line) {
    // Lines start below the fold at 12%, 27%, 42% and 57% of the height. The fourth ends halfway
    // across, like the end of a paragraph.
    const qreal y = Area.top() + fold + Area.height() * (0.12 + 0.15 * line);
    Painter.drawLine(QPointF(left, y), QPointF(line == 3 ? (left + right) / 2 : right, y));
  }
}

}  // namespace

QPixmap ApplicationPicture(int Height, const QFont& Font, qreal DevicePixelRatio) {
  QFont nameFont = Font;
  nameFont.setBold(true);
  // The text is two fifths of the height, but never under 8 pixels, so Height 10 still gives 8.
  nameFont.setPixelSize(qMax(8, Height * 2 / 5));
  const QString name = QStringLiteral("PagePress");
  const int pageWidth = Height * 3 / 4;
  const int gap = Height / 5;
  // The width is the page, the gap and the measured name, plus 2 pixels so antialiased glyph edges
  // are not clipped.
  const int width = pageWidth + gap + QFontMetrics(nameFont).horizontalAdvance(name) + 2;

  // The buffer is sized in device pixels. Setting the ratio afterwards lets all drawing below use
  // logical coordinates.
  QPixmap picture(QSize(width, Height) * DevicePixelRatio);
  picture.setDevicePixelRatio(DevicePixelRatio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The page is inset by 1 pixel so the 1.5-pixel pen stays inside the pixmap.
  DrawPage(painter, QRectF(1, 1, pageWidth - 2, Height - 2));
  painter.setFont(nameFont);
  painter.setPen(PageBlue);
  painter.drawText(QRect(pageWidth + gap, 0, width - pageWidth - gap, Height),
                   Qt::AlignLeft | Qt::AlignVCenter, name);
  return picture;
}

}  // namespace pagepress
