#include "reportsystem/PreviewToolIcons.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

namespace pagepress {

namespace {

// The tool bar's pictures are drawn on a grid of 24 units, scaled to the tool bar's icon
// size, so that they stay sharp at any size.
constexpr qreal IconGrid = 24.0;

QPixmap IconCanvas(int Size, QPainter& Painter) {
  QPixmap picture(Size, Size);
  picture.fill(Qt::transparent);
  Painter.begin(&picture);
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.scale(Size / IconGrid, Size / IconGrid);
  return picture;
}

const QColor IconInk(40, 40, 40);

}  // namespace

// A magnifying glass with a plus (zoom in) or a minus (zoom out) in its lens.
QIcon MagnifierIcon(bool Plus, int Size) {
  QPainter painter;
  QPixmap picture = IconCanvas(Size, painter);
  painter.setPen(QPen(IconInk, 2.0));
  painter.setBrush(QColor(225, 238, 250));
  painter.drawEllipse(QPointF(10, 10), 7, 7);
  painter.setPen(QPen(IconInk, 3.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(15.5, 15.5), QPointF(21, 21));
  painter.setPen(QPen(IconInk, 2.0, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
  if (Plus) painter.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
  painter.end();
  return QIcon(picture);
}

// Fit to page: a whole portrait sheet with lines of text.
QIcon FitPageIcon(int Size) {
  QPainter painter;
  QPixmap picture = IconCanvas(Size, painter);
  painter.setPen(QPen(IconInk, 1.6));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(5.5, 2.5, 13, 19));
  painter.setPen(QPen(QColor(120, 120, 120), 1.2));
  for (qreal y : {7.0, 10.5, 14.0, 17.5}) painter.drawLine(QPointF(8.5, y), QPointF(15.5, y));
  painter.end();
  return QIcon(picture);
}

// Fit to page width: a double arrow across a sheet from edge to edge.
QIcon FitWidthIcon(int Size) {
  QPainter painter;
  QPixmap picture = IconCanvas(Size, painter);
  painter.setPen(QPen(IconInk, 1.6));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(2.5, 4.5, 19, 15));
  painter.setPen(QPen(IconInk, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(QPointF(6, 12), QPointF(18, 12));
  painter.drawPolyline(QPolygonF({QPointF(9, 9), QPointF(6, 12), QPointF(9, 15)}));
  painter.drawPolyline(QPolygonF({QPointF(15, 9), QPointF(18, 12), QPointF(15, 15)}));
  painter.end();
  return QIcon(picture);
}

// The tool bar's printer: a paper tray above the body, the printed sheet below it.
QIcon PrinterIcon(int Size) {
  QPainter painter;
  QPixmap picture = IconCanvas(Size, painter);
  painter.setPen(QPen(IconInk, 1.2));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(7.5, 3.5, 9, 7));
  painter.setBrush(QColor(120, 120, 120));
  painter.drawRoundedRect(QRectF(3.5, 9.5, 17, 8), 2, 2);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(7.5, 14.5, 9, 6));
  painter.end();
  return QIcon(picture);
}

}  // namespace pagepress
