// The preview engine showing its page in a Qt scroll area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "platform/WidgetDialogService.h"
#include "stream/VXFPreview.h"
#include "stream/VXFiler.h"
#include "stream/VXScrollArea.h"
#include "widgets/WidgetApplication.h"

using namespace pagepress;

namespace {

void RecordPages(TMemoryStream& Stream, int Pages) {
  TReportFiler filer;
  filer.SetStreamMode(smUser);
  filer.SetStream(&Stream);
  filer.OnPrint = [&filer, Pages](TObject*) {
    for (int page = 1; page <= Pages; ++page) {
      if (page > 1) filer.NewPage();
      filer.PrintXY(1, 1, "Page " + std::to_string(page));
    }
  };
  filer.Execute();
}

class ScrollAreaTest : public testing::Test {
protected:
  static void SetUpTestSuite() { MakeWidgetApplication(); }
};

QLabel* ImageOf(TVXScrollArea& Box) {
  const auto labels = Box.Area()->widget()->findChildren<QLabel*>();
  return labels.isEmpty() ? nullptr : labels.first();
}

}  // namespace

TEST_F(ScrollAreaTest, ThePageImageSitsInsideTheScrolledContent) {
  TMemoryStream stream;
  RecordPages(stream, 2);
  TVXScrollArea box;
  box.Area()->resize(600, 400);
  TFilePreview preview;
  preview.SetStreamMode(smUser);
  preview.SetStream(&stream);
  preview.SetScrollBox(&box);
  preview.SetMarginPercent(2);
  preview.Execute();
  QLabel* image = ImageOf(box);
  ASSERT_NE(image, nullptr);
  const int margin = preview.PageMargin();
  EXPECT_EQ(image->geometry(), QRect(margin, margin, 816, 1056));
  EXPECT_EQ(image->pixmap().size(), QSize(816, 1056));
  EXPECT_EQ(image->pixmap().toImage().pixel(100, 100), qRgb(255, 255, 255));
  EXPECT_EQ(box.Area()->widget()->size(), QSize(816 + 2 * margin, 1056 + 2 * margin));
  // Both bars show: the client area is the area less its frame and the bars.
  const int extent = box.Area()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box.Area());
  EXPECT_EQ(box.ClientWidth(), 600 - 2 * box.Area()->frameWidth() - extent);
  // Scrolling is kept when the next page is shown.
  box.SetVertPosition(200);
  preview.NextPage();
  EXPECT_EQ(box.Area()->verticalScrollBar()->value(), 200);
  // The width fit leaves room for the vertical bar the page brings.
  const double fit = (600.0 - 2 * box.Area()->frameWidth() - 2 * margin - extent) / 816 * 100;
  EXPECT_NEAR(preview.ZoomPageWidthFactor(), fit, 1e-9);
  preview.EndJob();
  EXPECT_EQ(ImageOf(box), nullptr);
}
