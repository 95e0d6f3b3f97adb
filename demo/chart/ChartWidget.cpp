#include "chart/ChartWidget.h"

#include <QPainter>

#include "chart/Chart.h"
#include "platform/Bitmap.h"
#include "platform/BitmapImage.h"
#include "platform/RasterCanvas.h"

namespace pagepress {

TChartWidget::TChartWidget(TChart* Chart, QWidget* Parent) : QWidget(Parent), FChart(Chart) {
  // Every pixel is painted: Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TChartWidget::paintEvent(QPaintEvent* /*Event*/) {
  if (width() <= 0 || height() <= 0) return;
  TBitmap picture(width(), height());
  FChart->Draw(*picture.Canvas(), Rect(0, 0, width(), height()));
  QPainter painter(this);
  painter.drawImage(0, 0, picture.Image()->Image);
}

}  // namespace pagepress
