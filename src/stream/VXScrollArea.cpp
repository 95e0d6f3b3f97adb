// TVXScrollArea: the preview's scroll box over QScrollArea.
#include "stream/VXScrollArea.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/Bitmap.h"
#include "platform/BitmapImage.h"

namespace pagepress {

struct TVXScrollArea::TWidgets {
  QPointer<QScrollArea> Area;
  bool OwnArea = false;
  // The scrolled content (owned by the area) and the page image on it.
  QWidget* Content = nullptr;
  QPointer<QLabel> Image;
  int HorzRange = 0;
  int VertRange = 0;
};

namespace {

// The pixels as the bitmap shows them: a monochrome bitmap's pixels are black or white when
// read, whatever was drawn on it.
QImage ShownImage(TBitmap* Picture) {
  const QImage& stored = Picture->Image()->Image;
  if (!Picture->Monochrome()) return stored;
  QImage shown(stored.size(), QImage::Format_RGB32);
  for (int y = 0; y < shown.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
    for (int x = 0; x < shown.width(); ++x)
      line[x] = Picture->Pixel(x, y) == clBlack ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
  }
  return shown;
}

}  // namespace

TVXScrollArea::TVXScrollArea(QWidget* Parent, TComponent* AOwner)
    : TVXScrollBox(AOwner), FWidgets(std::make_unique<TWidgets>()) {
  FWidgets->Area = new QScrollArea(Parent);
  FWidgets->OwnArea = Parent == nullptr;
  FWidgets->Area->setWidgetResizable(false);
  // A page narrower than the area sits in its middle rather than against its left edge.
  FWidgets->Area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  FWidgets->Content = new QWidget();
  FWidgets->Content->resize(0, 0);
  FWidgets->Area->setWidget(FWidgets->Content);
}

TVXScrollArea::~TVXScrollArea() {
  // Whoever shows pages here forgets this scroll box first (free notification), so the area
  // may go now; one with a parent goes with its window.
  if (FWidgets->OwnArea && FWidgets->Area) delete FWidgets->Area.data();
}

QScrollArea* TVXScrollArea::Area() const {
  return FWidgets->Area;
}

int TVXScrollArea::Frame() const {
  return FWidgets->Area->frameWidth();
}

int TVXScrollArea::BarExtent() const {
  return FWidgets->Area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FWidgets->Area);
}

bool TVXScrollArea::HorzBarShown() const {
  return FWidgets->HorzRange > Width() - 2 * Frame();
}

bool TVXScrollArea::VertBarShown() const {
  return FWidgets->VertRange > Height() - 2 * Frame();
}

int TVXScrollArea::Width() const {
  return FWidgets->Area->width();
}

int TVXScrollArea::Height() const {
  return FWidgets->Area->height();
}

int TVXScrollArea::ClientWidth() const {
  return Width() - 2 * Frame() - (VertBarShown() ? BarExtent() : 0);
}

int TVXScrollArea::ClientHeight() const {
  return Height() - 2 * Frame() - (HorzBarShown() ? BarExtent() : 0);
}

int TVXScrollArea::HorzRange() const {
  return FWidgets->HorzRange;
}

int TVXScrollArea::VertRange() const {
  return FWidgets->VertRange;
}

void TVXScrollArea::SetHorzRange(int Value) {
  FWidgets->HorzRange = std::max(0, Value);
  UpdateBars();
}

void TVXScrollArea::SetVertRange(int Value) {
  FWidgets->VertRange = std::max(0, Value);
  UpdateBars();
}

// The bars take the ranges at once, so that positions can be set before the area has been
// laid out on screen.
void TVXScrollArea::UpdateBars() {
  QScrollArea* area = FWidgets->Area;
  FWidgets->Content->resize(FWidgets->HorzRange, FWidgets->VertRange);
  area->setHorizontalScrollBarPolicy(HorzBarShown() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(VertBarShown() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  area->horizontalScrollBar()->setRange(0, std::max(0, FWidgets->HorzRange - ClientWidth()));
  area->verticalScrollBar()->setRange(0, std::max(0, FWidgets->VertRange - ClientHeight()));
}

int TVXScrollArea::HorzPosition() const {
  return FWidgets->Area->horizontalScrollBar()->value();
}

int TVXScrollArea::VertPosition() const {
  return FWidgets->Area->verticalScrollBar()->value();
}

void TVXScrollArea::SetHorzPosition(int Value) {
  FWidgets->Area->horizontalScrollBar()->setValue(Value);
}

void TVXScrollArea::SetVertPosition(int Value) {
  FWidgets->Area->verticalScrollBar()->setValue(Value);
}

TColor TVXScrollArea::Color() const {
  const QColor color = FWidgets->Area->palette().color(FWidgets->Area->backgroundRole());
  return RGB(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
             static_cast<uint8_t>(color.blue()));
}

void TVXScrollArea::CreateImage() {
  FreeImage();
  FWidgets->Image = new QLabel(FWidgets->Content);
  FWidgets->Image->show();
}

void TVXScrollArea::SetImageBounds(const TRect& Bounds) {
  if (FWidgets->Image) FWidgets->Image->setGeometry(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
}

void TVXScrollArea::ShowPicture(TBitmap* Picture) {
  if (!FWidgets->Image) return;
  if (Picture == nullptr || Picture->Empty()) {
    FWidgets->Image->clear();
    return;
  }
  FWidgets->Image->setPixmap(QPixmap::fromImage(ShownImage(Picture)));
}

void TVXScrollArea::FreeImage() {
  if (FWidgets->Image) delete FWidgets->Image.data();
}

}  // namespace pagepress
