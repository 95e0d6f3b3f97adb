// A report drawn directly by a canvas engine and the same report recorded by the file engine
// and replayed must give the same pages, pixel for pixel: the replay draws through the same
// canvas operations, from the values the recording kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Examples.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "stream/PageCaptureDevice.h"
#include "stream/VXFPrint.h"
#include "stream/VXFiler.h"
#include "stream/VXPagePress.h"

using namespace pagepress;

namespace {

// Pixels per inch for the recording's measuring device, the direct drawing and the replay alike,
// so text measured while recording matches what both draw.
constexpr int Resolution = 100;

// A small picture with a pattern that shows how it was stretched.
std::unique_ptr<TBitmap> Checkers(int Width, int Height) {
  // (x+y)%3 makes navy and yellow diagonal stripes, so a stretch, flip or shift of the picture
  // changes which pixels get which colour.
  auto bitmap = std::make_unique<TBitmap>(Width, Height);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) bitmap->Canvas()->SetPixel(x, y, (x + y) % 3 == 0 ? clNavy : clYellow);
  return bitmap;
}

// Page one covers text in its forms: font changes and styles, left, centred, right and block
// placement, super- and subscript, inline codes, rotation, alignment, an opaque background,
// clipped text and tabbed rows.
void TextPage(TBaseReport& R) {
  R.SetFont("Arial", 16);
  R.SetBold(true);
  R.PrintLn("Every operation");
  R.SetFont("Times New Roman", 11);
  R.SetItalic(true);
  R.PrintLeft("Left in Times italic", 0.5);
  R.NewLine();
  R.SetFont("Courier New", 10);
  R.SetUnderline(true);
  R.PrintCenter("centred and underlined", 4.25);
  R.NewLine();
  R.SetUnderline(false);
  R.SetStrikeout(true);
  R.PrintRight("right and struck out", 8.0);
  R.NewLine();
  R.SetFont("Arial", 10);
  R.PrintBlock("block text stretched over three inches", 0.5, 3.0);
  R.NewLine();
  R.Print("Normal ");
  R.SetSuperscript(true);
  R.Print("super ");
  R.SetSubscript(true);
  R.Print("sub");
  R.SetSubscript(false);
  R.NewLine();
  R.Print(
      "codes: \x01"
      "B1\x04"
      "bold \x01"
      "B0\x02I1\x02"
      "C255\x04"
      "red italic\x01R\x04 plain");
  R.NewLine();
  R.SetFontRotation(30);
  R.PrintXY(1, 3.2, "turned thirty degrees");
  R.SetFontRotation(0);
  R.SetFontAlign(1);
  R.PrintXY(4, 3, "top aligned");
  R.SetFontAlign(2);
  R.PrintXY(6, 3, "bottom aligned");
  R.SetFontAlign(0);
  R.SetTextBKMode(bkOpaque);
  R.SetBKColor(clYellow);
  R.PrintXY(4, 3.5, "on yellow");
  R.SetTextBKMode(bkTransparent);
  R.TextRect(R.CreateRect(0.5, 3.6, 1.6, 3.9), 0.55, 3.8, "clipped to its rectangle");
  // Tabs with boxes and shading.
  R.ClearTabs();
  // Three boxed stops with shades of 20, 0 and 50; the later two are given -1 as their position.
  R.SetTab(0.5, pjLeft, 2.0, 5, blAll, 20);
  R.SetTab(-1, pjCenter, 1.5, 5, blAll, 0);
  R.SetTab(-1, pjRight, 1.5, 5, blTopBottom, 50);
  R.SetYPos(4.5);
  R.Print("\tItem\tCount\tPrice");
  R.NewLine();
  R.Print("\tPencils\t12\t3.40");
  R.NewLine();
  R.Print("\tErasers\t3\t1.25");
  R.NewLine();
  R.ClearTabs();
}

// Page two covers shapes under each frame mode, solid, hatched, clear and pattern brushes, copy
// and xor pens, merged and sloping lines, polygons, filled and framed rectangles, a flood fill and
// each picture operation.
void GraphicsPage(TBaseReport& R) {
  R.SetPen(clBlue, psSolid, 3, pmCopy);
  R.SetBrush(clRed, bsSolid, nullptr);
  R.Rectangle(0.5, 1, 1.5, 2);
  R.SetFrameMode(1);
  R.Rectangle(2, 1, 3, 2);
  R.SetFrameMode(2);
  R.Rectangle(4.5, 2, 3.5, 1);
  R.SetFrameMode(0);
  R.SetBrush(clGreen, bsDiagCross, nullptr);
  R.Ellipse(5, 1, 7, 2);
  R.SetBrush(clAqua, bsSolid, nullptr);
  R.RoundRect(0.5, 2.5, 2, 3.5, 0.3, 0.3);
  R.SetPen(clBlack, psDash, 1, pmCopy);
  R.Arc(2.5, 2.5, 4, 3.5, 4, 2.5, 2.5, 3.5);
  R.SetPen(clMaroon, psSolid, -2, pmCopy);
  R.Chord(4.5, 2.5, 6, 3.5, 6, 3, 4.5, 2.5);
  R.Pie(6.2, 2.5, 7.7, 3.5, 7.7, 2.5, 6.2, 3);
  // Level and upright pieces merge at the page end; a sloping one is drawn at once.
  R.SetPen(clBlack, psSolid, 2, pmCopy);
  R.MoveTo(0.5, 4);
  R.LineTo(3, 4);
  R.MoveTo(2, 4);
  R.LineTo(5, 4);
  R.LineTo(5, 5);
  R.LineTo(6, 5.5);
  R.SetPen(clPurple, psSolid, 1, pmXor);
  R.MoveTo(0.5, 4.2);
  R.LineTo(7.5, 4.2);
  R.SetPen(clBlack, psSolid, 1, pmCopy);
  // Polygon and Polyline take device points, so their corners are pixel offsets from the device
  // point of (1, 5) in report units.
  const int x = R.XUnitsToDevice(1);
  const int y = R.YUnitsToDevice(5);
  R.SetBrush(clFuchsia, bsSolid, nullptr);
  R.Polygon({TPoint{x, y}, TPoint{x + 80, y + 10}, TPoint{x + 40, y + 70}, TPoint{x + 90, y + 80}});
  R.Polyline({TPoint{x + 120, y}, TPoint{x + 160, y + 50}, TPoint{x + 200, y}, TPoint{x + 240, y + 60}});
  R.SetBrush(clOlive, bsSolid, nullptr);
  R.FillRect(R.CreateRect(3.5, 5, 4.5, 5.4));
  R.SetBrush(clTeal, bsSolid, nullptr);
  R.FrameRect(R.CreateRect(4.7, 5, 5.5, 5.4));
  R.DrawFocusRect(R.CreateRect(5.7, 5, 6.5, 5.4));
  R.SetPen(clBlack, psSolid, 1, pmCopy);
  R.SetBrush(clWhite, bsClear, nullptr);
  R.Rectangle(6.7, 5, 7.5, 5.6);
  R.SetBrush(clLime, bsSolid, nullptr);
  // The fill stops at the black border of the clear rectangle drawn just before it.
  R.FloodFill(7.1, 5.3, clBlack, fsBorder);
  const std::unique_ptr<TBitmap> picture = Checkers(10, 5);
  R.PrintBitmap(0.5, 6.5, 2, 2, picture.get());
  R.PrintBitmapRect(1.5, 6.5, 2.5, 7, picture.get());
  R.Draw(3, 6.5, picture.get());
  R.StretchDraw(R.CreateRect(3.5, 6.5, 4.5, 7.2), picture.get());
  R.SetBrush(clGreen, bsSolid, nullptr);
  R.BrushCopy(R.CreateRect(5, 6.5, 6, 7), picture.get(), TRect{0, 0, 10, 5}, clNavy);
  const std::unique_ptr<TBitmap> pattern = Checkers(8, 8);
  R.SetBrush(clWhite, bsSolid, pattern.get());
  R.Rectangle(6.5, 6.5, 7.5, 7.5);
  R.SetBrush(clSilver, bsHorizontal, nullptr);
  R.Rectangle(0.5, 8, 2, 9);
}

// Positions and widths that lie on a half pixel at 100 pixels an inch in double precision,
// but just beside it as the singles a page stream records: the directly drawn page must
// round them as the replay does.
void PrepareHalfPixelReport(TBaseReport& Report) {
  // The lambda captures the report by reference, so the report must still exist when Execute calls
  // it.
  Report.OnPrint = [&Report](TObject*) {
    TBaseReport& R = Report;
    R.SetFont("Arial", 12);
    R.PrintXY(1, 3.395, "a baseline on a half pixel");
    R.PrintXY(3.135, 4, "left text from a half pixel");
    R.SetYPos(7.105);
    R.PrintBlock("justified over a width that ends on a half pixel", 1, 4.055);
    R.SetYPos(7.5);
    R.PrintBlock("two words", 1, 3.135);
    R.SetPen(clBlack, psSolid, 1, pmCopy);
    R.MoveTo(1, 7.115);
    R.LineTo(5, 7.115);
  };
}

// Half-inch margins on every side and a tab shade of 10, then two pages: the text page and the
// graphics page.
void PrepareEveryOperationReport(TBaseReport& Report) {
  Report.SetMarginLeft(0.5);
  Report.SetMarginTop(0.5);
  Report.SetMarginRight(0.5);
  Report.SetMarginBottom(0.5);
  Report.SetTabShade(10);
  Report.OnPrint = [&Report](TObject*) {
    TextPage(Report);
    Report.NewPage();
    GraphicsPage(Report);
  };
}

struct TReportCase {
  const char* Name;
  void (*Prepare)(TBaseReport& Report);
};

std::vector<TReportCase> ReportCases() {
  // Two cases written here, followed by every shared example report.
  std::vector<TReportCase> cases{{"EveryOperation", PrepareEveryOperationReport},
                                 {"HalfPixelPositions", PrepareHalfPixelReport}};
  for (const TExampleReport& example : ExampleReports()) cases.push_back({example.Name, example.Prepare});
  return cases;
}

// The recording, made on a device of the same resolution as the drawing.
void Record(const TReportCase& Case, TMemoryStream& Stream) {
  TBitmapDevice measuring(Resolution);
  TReportFiler filer;
  filer.SetDevice(&measuring);
  filer.SetStreamMode(smUser);
  filer.SetStream(&Stream);
  // Prepare installs OnPrint on the filer; Execute runs it and writes the stream.
  Case.Prepare(filer);
  filer.Execute();
  filer.SetDevice(nullptr);
}

std::vector<QImage> DrawDirectly(const TReportCase& Case, int PageCount) {
  TPageCaptureDevice device(Resolution);
  TPagePress report;
  report.SetDevice(&device);
  // The page metrics are reset with the capture device attached, before Prepare sets margins.
  report.ResetPageMetrics();
  Case.Prepare(report);
  // A direct engine knows the page count only when told (the replay knows it from the stream).
  report.SetPageCount(PageCount);
  report.Execute();
  report.SetDevice(nullptr);
  return device.Pages;
}

// Replays the recorded stream onto its own capture device; pages come back in stream order.
std::vector<QImage> Replay(TMemoryStream& Stream) {
  TPageCaptureDevice device(Resolution);
  TFilePrinter replay;
  replay.SetDevice(&device);
  replay.SetStreamMode(smUser);
  replay.SetStream(&Stream);
  replay.Execute();
  replay.SetDevice(nullptr);
  return device.Pages;
}

int DifferentPixels(const QImage& A, const QImage& B) {
  // Pages of different sizes count every pixel of A as different.
  if (A.size() != B.size()) return A.width() * A.height();
  int count = 0;
  for (int y = 0; y < A.height(); ++y)
    for (int x = 0; x < A.width(); ++x)
      if (A.pixel(x, y) != B.pixel(x, y)) ++count;
  return count;
}

int InkPixels(const QImage& Page) {
  int count = 0;
  for (int y = 0; y < Page.height(); ++y)
    for (int x = 0; x < Page.width(); ++x)
      if ((Page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++count;
  return count;
}

}  // namespace

class ReplayPixelTest : public ::testing::TestWithParam<TReportCase> {};

TEST_P(ReplayPixelTest, RecordedAndReplayedPagesEqualTheDirectlyDrawnOnes) {
  const TReportCase& report = GetParam();
  SCOPED_TRACE(report.Name);
  TMemoryStream stream;
  Record(report, stream);
  // This printer has no device and is only asked for the stream's page count.
  TFilePrinter counter;
  counter.SetStreamMode(smUser);
  counter.SetStream(&stream);
  const int pageCount = counter.PageCount();
  ASSERT_GT(pageCount, 0);
  // The direct engine gets the recorded count so page-count macros print alike on both sides.
  const std::vector<QImage> direct = DrawDirectly(report, pageCount);
  const std::vector<QImage> replayed = Replay(stream);
  ASSERT_EQ(direct.size(), static_cast<size_t>(pageCount));
  ASSERT_EQ(replayed.size(), direct.size());
  for (size_t page = 0; page < direct.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    // Without this, two blank pages would pass as equal.
    EXPECT_GT(InkPixels(direct[page]), 1000) << "the page should show something";
    const int different = DifferentPixels(direct[page], replayed[page]);
    EXPECT_EQ(different, 0);
    if (different != 0) {
      // Kept for a look at what differs.
      const std::string base = ::testing::TempDir() + "pagepress-" + std::to_string(::getpid()) + "-" +
                               report.Name + "-" + std::to_string(page + 1);
      direct[page].save(QString::fromStdString(base + "-direct.png"));
      replayed[page].save(QString::fromStdString(base + "-replayed.png"));
    }
  }
}

// Each case is named by its Name, which gtest needs to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Reports, ReplayPixelTest, ::testing::ValuesIn(ReportCases()),
                         [](const ::testing::TestParamInfo<TReportCase>& Info) {
                           return std::string(Info.param.Name);
                         });
