// The canvas engines: what reaches the canvas and the device for the report's calls, and the
// printer engine's job without a printer.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/ScriptedDialogService.h"
#include "platform/Stream.h"
#include "stream/PageCaptureDevice.h"
#include "stream/VXPagePress.h"

using namespace pagepress;

namespace {

// A canvas that notes the boxes of the rectangles and ellipses it is asked for.
class TShapeLogCanvas : public TCanvas {
public:
  // Every rectangle, ellipse and round-rect box the canvas receives, in call order, so a test can
  // compare each figure with the pixel box it expects.
  std::vector<TRect> Boxes;
  // One hundred pixels per inch both ways, so one report inch is 100 device pixels; the 850 by
  // 1100 device is 8.5 by 11 inches at that resolution.
  int PixelsPerInchX() const override { return 100; }
  int PixelsPerInchY() const override { return 100; }
  TSize DeviceSize() const override { return TSize{850, 1100}; }

protected:
  // The other figures and pixel operations do nothing, so Boxes holds only the three shape kinds
  // above.
  void DoLine(const TPoint&, const TPoint&) override {}
  void DoPolyline(const std::vector<TPoint>&) override {}
  void DoPolygon(const std::vector<TPoint>&) override {}
  void DoRectangle(const TRect& Box) override { Boxes.push_back(Box); }
  void DoEllipse(const TRect& Box) override { Boxes.push_back(Box); }
  void DoRoundRect(const TRect& Box, int, int) override { Boxes.push_back(Box); }
  void DoArc(TArcKind, const TRect&, const TPoint&, const TPoint&) override {}
  void DoFillRect(const TRect&, bool, TColor) override {}
  void DoInvertFrame(const TRect&) override {}
  void DoFloodFill(int, int, TColor, TFillStyle) override {}
  TColor DoGetPixel(int, int) const override { return clWhite; }
  void DoSetPixel(int, int, TColor) override {}
  void DoStretchBitmap(const TRect&, TBitmap*, const TRect&, TCopyMode, TColor) override {}
  void DoCopyRect(const TRect&, TCanvas*, const TRect&, TCopyMode) override {}
  void DoBrushCopy(const TRect&, TBitmap*, const TRect&, TColor) override {}
  void DoTextOut(int, int, unsigned, const TRect*, const std::string&) override {}
};

// Runs Body as the report of a printer engine drawing on Device (100 pixels per inch).
void RunOn(TVXBaseDevice& Device, const std::function<void(TPagePress&)>& Body) {
  // Device is set before ResetPageMetrics so the page metrics are taken from it; afterwards it is
  // detached so the report keeps no pointer to the caller's device once RunOn returns.
  TPagePress report;
  report.SetDevice(&Device);
  report.ResetPageMetrics();
  // Body is captured by reference, which holds because Execute runs and finishes inside RunOn.
  report.OnPrint = [&report, &Body](TObject*) { Body(report); };
  report.Execute();
  report.SetDevice(nullptr);
}

// The size of each block the capture device received, in arrival order, so block splitting can be
// checked apart from the content.
std::vector<size_t> BlockSizes(const TPageCaptureDevice& Device) {
  std::vector<size_t> sizes;
  for (const std::string& block : Device.Data) sizes.push_back(block.size());
  return sizes;
}

// All blocks concatenated, so the content can be compared with the input whatever the block
// boundaries.
std::string Joined(const TPageCaptureDevice& Device) {
  return std::accumulate(Device.Data.begin(), Device.Data.end(), std::string());
}

// Bytes 0, 1, 2, ... 255, 0, 1, ...
std::string Counting(size_t Count) {
  std::string bytes(Count, '\0');
  // The mask wraps the count after 255, so a byte moved to another offset shows up as a content
  // mismatch.
  for (size_t i = 0; i < Count; ++i) bytes[i] = static_cast<char>(i & 0xFF);
  return bytes;
}

// Counts pixels whose RGB part is not white, masking off the alpha byte; if Bounds is given it
// receives the smallest rectangle holding them, or an empty QRect when there are none.
int InkPixels(const QImage& Page, QRect* Bounds = nullptr) {
  int count = 0;
  QRect box;
  for (int y = 0; y < Page.height(); ++y)
    for (int x = 0; x < Page.width(); ++x)
      if ((Page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        ++count;
        // Uniting an empty QRect with a one-pixel rectangle yields that rectangle, so the first
        // ink pixel starts the box.
        box = box.united(QRect(x, y, 1, 1));
      }
  if (Bounds != nullptr) *Bounds = box;
  return count;
}

// One parameter row: Name becomes the instance's name through the name generator below.
struct TFrameCase {
  const char* Name;
  uint8_t FrameMode;
  TPenStyle Style;
  TRect Expected;  // for the box (1, 1) - (2, 2) inches at 100 pixels per inch
};

class FrameBoxTest : public ::testing::TestWithParam<TFrameCase> {};

}  // namespace

// A three-pixel pen: inside the box, centred on its edge, or no pen at all.
TEST_P(FrameBoxTest, ThreePixelPenPlacesTheCanvasFigure) {
  // A bitmap device at 100 pixels per inch that draws through the logging canvas instead of its
  // own.
  TBitmapDevice device(100);
  TShapeLogCanvas canvas;
  device.UseCanvas(&canvas);
  const TFrameCase c = GetParam();
  // The three calls name the same square with its corners in different orders; every one must
  // reach the canvas as the same normalised box.
  RunOn(device, [&c](TPagePress& R) {
    R.SetFrameMode(c.FrameMode);
    R.SetPen(clBlack, c.Style, 3, pmCopy);
    R.Rectangle(1, 1, 2, 2);
    R.Rectangle(2, 2, 1, 1);
    R.Ellipse(2, 1, 1, 2);
  });
  // Exactly one box per call, whatever the pen.
  ASSERT_EQ(canvas.Boxes.size(), 3u);
  for (const TRect& box : canvas.Boxes) EXPECT_EQ(box, c.Expected);
}

// Two inches is 200 pixels here: the canvas boxes for Inside, OnTheEdge and NoPen differ from
// (100, 100, 200, 200) only by where the three-pixel pen, or no pen, is placed.
INSTANTIATE_TEST_SUITE_P(Modes, FrameBoxTest,
                         ::testing::Values(TFrameCase{"Inside", 0, psSolid, TRect{101, 101, 200, 200}},
                                           TFrameCase{"OnTheEdge", 1, psSolid, TRect{100, 100, 201, 201}},
                                           TFrameCase{"NoPen", 0, psClear, TRect{100, 100, 202, 202}}),
                         [](const ::testing::TestParamInfo<TFrameCase>& Info) {
                           // The instances are named Inside, OnTheEdge and NoPen.
                           return std::string(Info.param.Name);
                         });

// A 10 by 5 red bitmap printed at (1, 2) inches with factor 2 each way: it starts at pixel (100,
// 200) and covers 20 by 10 pixels, so 200 ink pixels.
TEST(CanvasReportTest, PrintBitmapScalesThePixelsOfTheBitmap) {
  TPageCaptureDevice device(100);
  TBitmap bitmap(10, 5);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(TRect{0, 0, 10, 5});
  RunOn(device, [&bitmap](TPagePress& R) { R.PrintBitmap(1, 2, 2, 2, &bitmap); });
  ASSERT_EQ(device.Pages.size(), 1u);
  QRect bounds;
  EXPECT_EQ(InkPixels(device.Pages[0], &bounds), 20 * 10);
  EXPECT_EQ(bounds, QRect(100, 200, 20, 10));
  // The first pixel of the scaled copy holds the bitmap's red, not a blended or border colour.
  EXPECT_EQ(device.Pages[0].pixel(100, 200) & 0xFFFFFF, 0xFF0000u);
}

// 10000 bytes arrive as 4096 + 4096 + 1808; the blocks joined must equal the input, so nothing is
// added around or between them.
TEST(CanvasReportTest, PrintDataStreamHandsTheBytesOverInBlocksWithNothingAdded) {
  TPageCaptureDevice whole(100);
  TMemoryStream data;
  const std::string bytes = Counting(10000);
  data.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  RunOn(whole, [&data](TPagePress& R) {
    // PrintDataStream reads from the stream's current position, so it is reset inside Body.
    data.SetPosition(0);
    R.PrintDataStream(&data, 10000);
  });
  EXPECT_EQ(BlockSizes(whole), (std::vector<size_t>{4096, 4096, 1808}));
  EXPECT_EQ(Joined(whole), bytes);

  // Length 0: from the stream's position to its end.
  TPageCaptureDevice rest(100);
  // Starting at 1000 with length 0 hands over the remaining 9000 bytes: 4096 + 4096 + 808.
  RunOn(rest, [&data](TPagePress& R) {
    data.SetPosition(1000);
    R.PrintDataStream(&data, 0);
  });
  EXPECT_EQ(BlockSizes(rest), (std::vector<size_t>{4096, 4096, 808}));
  EXPECT_EQ(Joined(rest), bytes.substr(1000));
}

TEST(CanvasReportTest, PrintDataOfAnySizeReachesTheDeviceExactlyAsGiven) {
  TPageCaptureDevice device(100);
  const std::string bytes = Counting(70000);  // more than a 16-bit count could tell
  RunOn(device, [&bytes](TPagePress& R) {
    // The empty call adds no block, so exactly one block of all 70000 bytes reaches the device.
    R.PrintData(bytes);
    R.PrintData("");
  });
  ASSERT_EQ(device.Data.size(), 1u);
  EXPECT_EQ(device.Data[0], bytes);
}

// A solid red brush is set, yet with an empty text the page stays white.
TEST(CanvasReportTest, TextRectWithoutTextDrawsNotEvenTheBackground) {
  TPageCaptureDevice device(100);
  RunOn(device, [](TPagePress& R) {
    R.SetBrush(clRed, bsSolid, nullptr);
    R.TextRect(R.CreateRect(1, 1, 3, 2), 1.1, 1.5, "");
  });
  ASSERT_EQ(device.Pages.size(), 1u);
  EXPECT_EQ(InkPixels(device.Pages[0]), 0);
}

TEST(CanvasReportTest, TextRectFillsItsRectangleAndClipsItsText) {
  TPageCaptureDevice device(100);
  RunOn(device, [](TPagePress& R) {
    R.SetBrush(clYellow, bsSolid, nullptr);
    // The rectangle (1, 1) to (1.5, 1.3) inches is pixels 100 to 150 across and 100 to 130 down;
    // ink bounds equal to QRect(100, 100, 50, 30) show the yellow fill covers it and the long text
    // is clipped to it.
    R.TextRect(R.CreateRect(1, 1, 1.5, 1.3), 1.05, 1.2, "a text much wider than its rectangle");
  });
  QRect bounds;
  InkPixels(device.Pages.at(0), &bounds);
  EXPECT_EQ(bounds, QRect(100, 100, 50, 30));
}

// The four bytes are not an image: without an OnDecodeImage handler nothing is drawn; with one,
// the handler receives the image type and fills the bitmap, which is stretched over the one-inch
// square (100 by 100 pixels).
TEST(CanvasReportTest, EncodedImagesNeedADecoder) {
  TMemoryStream image;
  image.WriteBuffer("JPEG", 4);
  TPageCaptureDevice without(100);
  RunOn(without, [&image](TPagePress& R) { R.PrintImageRect(1, 1, 2, 2, &image, "JPG"); });
  EXPECT_EQ(InkPixels(without.Pages.at(0)), 0);

  TPageCaptureDevice with(100);
  std::string type;
  RunOn(with, [&image, &type](TPagePress& R) {
    R.OnDecodeImage = [&type](TObject*, TStream*, const std::string& ImageType, TBitmap* Bitmap) {
      type = ImageType;
      Bitmap->SetSize(4, 4);
      Bitmap->Canvas()->Brush()->SetColor(clBlue);
      Bitmap->Canvas()->FillRect(TRect{0, 0, 4, 4});
    };
    R.PrintImageRect(1, 1, 2, 2, &image, "JPG");
  });
  EXPECT_EQ(type, "JPG");
  QRect bounds;
  EXPECT_EQ(InkPixels(with.Pages.at(0), &bounds), 100 * 100);
  EXPECT_EQ(bounds, QRect(100, 100, 100, 100));
}

// Three pages are drawn but only page 2 is selected; the device sees a single started page, and
// its box begins at (300, 300), the rectangle drawn at 3 inches.
TEST(CanvasReportTest, PagesOutsideTheSelectionAreNotStarted) {
  TPageCaptureDevice device(100);
  TPagePress report;
  report.SetDevice(&device);
  report.ResetPageMetrics();
  report.SetPageSelection("2");
  report.OnPrint = [&report](TObject*) {
    report.Rectangle(1, 1, 2, 2);
    report.NewPage();
    report.Rectangle(3, 3, 4, 4);
    report.NewPage();
    report.Rectangle(5, 5, 6, 6);
  };
  report.Execute();
  report.SetDevice(nullptr);
  EXPECT_EQ(device.Log, (std::vector<std::string>{"BeginDoc", "Page", "Skip", "EndDoc"}));
  ASSERT_EQ(device.Pages.size(), 1u);
  QRect bounds;
  InkPixels(device.Pages[0], &bounds);
  EXPECT_EQ(bounds.topLeft(), QPoint(300, 300));
}

// The dialog service is swapped for a scripted one that records calls, and the previous one is
// restored right after Execute, before any assertion can stop the test.
TEST(CanvasReportTest, WithoutPrintersThePrinterEngineSaysSoAndStaysIdle) {
  SetGlobalDevice(nullptr);  // the printer device, which finds no printer here
  TScriptedDialogService dialogs;
  TDialogService* previous = SetDialogService(&dialogs);
  TPagePress report;
  bool printed = false;
  report.OnPrint = [&printed](TObject*) { printed = true; };
  report.Execute();
  SetDialogService(previous);
  EXPECT_FALSE(printed);
  EXPECT_FALSE(report.Printing());
  EXPECT_FALSE(GlobalDevice()->Printing());
  // Exactly one error dialog, with the text below, and OnPrint is never run.
  ASSERT_EQ(dialogs.Count(dkShowError), 1);
  EXPECT_EQ(dialogs.Calls().at(0).Text, "No printers are defined, aborting print job.");
}
