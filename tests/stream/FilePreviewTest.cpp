// The preview engine, headless: a scroll box without a window receives the page bitmap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Examples.h"
#include "engine/VXDevice.h"
#include "platform/Bitmap.h"
#include "platform/Pen.h"
#include "platform/RasterCanvas.h"
#include "platform/ScriptedDialogService.h"
#include "platform/Stream.h"
#include "stream/FilerRun.h"
#include "stream/TestScrollBox.h"
#include "stream/VXFPreview.h"
#include "stream/VXPreviewPaper.h"

using namespace pagepress;

namespace {

// Letter paper, 8.5 by 11 inches, at 96 pixels per inch is 816 by 1056 pixels.
constexpr int ScreenDpi = 96;
// A letter page at the screen's resolution.
constexpr int LetterWide = 816;
constexpr int LetterHigh = 1056;

// Pages numbered in their text, each with a small box at the top left corner.
void RecordNumberedPages(TMemoryStream& Stream, int Pages) {
  // The filer writes into the caller's Stream, which the previews then read.
  TReportFiler filer;
  filer.SetStreamMode(smUser);
  filer.SetStream(&Stream);
  filer.OnPrint = [&filer, Pages](TObject*) {
    for (int page = 1; page <= Pages; ++page) {
      // NewPage comes before every page but the first, so exactly Pages pages are recorded.
      if (page > 1) filer.NewPage();
      filer.SetBrush(clBlack, bsSolid, nullptr);
      // The black box covers 1 to 2 inches, so at 96 pixels per inch pixel 106 lies inside it and
      // pixel 86 outside.
      filer.Rectangle(1, 1, 2, 2);
      filer.PrintXY(1, 3, "Page " + std::to_string(page));
    }
  };
  filer.Execute();
}

// Page N's recorded paper becomes Width by Height inches (the writer keeps the paper of a
// printer-less recording for every page).
void SetRecordedPageSize(TMemoryStream& Stream, int N, float Width, float Height) {
  // GotoPage gives the page header's offset; the size follows 11 bytes in (1 + 4 + 4 + 2), and the
  // two floats are copied in raw in the machine's byte order.
  TPageStreamReader reader(&Stream);
  reader.ReadHeader();
  const int64_t offset = reader.GotoPage(N).Offset;
  // Opcode, previous and next page offsets, page number, then the size.
  uint8_t* size = static_cast<uint8_t*>(Stream.Memory()) + offset + 1 + 4 + 4 + 2;
  std::memcpy(size, &Width, 4);
  std::memcpy(size + 4, &Height, 4);
  // The position goes back to 0 so the next reader of the stream starts at its header.
  Stream.SetPosition(0);
}

// Each test starts with five recorded numbered pages and a 600 by 400 scroll box.
class FilePreviewTest : public ::testing::Test {
protected:
  void SetUp() override { RecordNumberedPages(Stream, 5); }

  // A preview of Stream in Box, not started.
  std::unique_ptr<TFilePreview> Preview(TTestScrollBox& ABox) {
    auto preview = std::make_unique<TFilePreview>();
    preview->SetStreamMode(smUser);
    preview->SetStream(&Stream);
    preview->SetScrollBox(&ABox);
    return preview;
  }

  TMemoryStream Stream;
  TTestScrollBox Box{600, 400};
};

TColor PixelAt(TFilePreview& Preview, int X, int Y) {
  return Preview.PageBitmap()->Pixel(X, Y);
}

}  // namespace

// ===== Zoom =====

TEST_F(FilePreviewTest, FittedZoomsFollowTheScrollBoxAndItsBars) {
  auto preview = Preview(Box);
  preview->Execute();
  // The page is taller than the box: the vertical bar takes its width from the page width.
  const double width = (600.0 - 2 * TTestScrollBox::Border - TTestScrollBox::Bar) / LetterWide * 100;
  EXPECT_NEAR(preview->ZoomPageWidthFactor(), width, 1e-9);
  // The whole-page fit takes the smaller ratio: (600 - 4) / 816 is about 0.73 and (400 - 4) / 1056
  // is 0.375, so the factor is 37.5.
  const double whole = std::min((600.0 - 4) / LetterWide, (400.0 - 4) / LetterHigh) * 100;
  EXPECT_NEAR(preview->ZoomPageFactor(), whole, 1e-9);
}

TEST_F(FilePreviewTest, FittedZoomsLeaveRoomForShadowRulersAndMargins) {
  auto preview = Preview(Box);
  preview->SetShadowDepth(6);
  preview->SetRulerType(rtBothCm);
  preview->SetMarginPercent(5);
  preview->Execute();
  // A 5 percent margin is round(816 * 0.05) = round(40.8) = 41 pixels on each side, 82 in all.
  const double margins = 2 * std::nearbyint(LetterWide * 0.05);
  const double width = (600.0 - 6 - RulerSize - (4 + margins) - TTestScrollBox::Bar) / LetterWide * 100;
  EXPECT_NEAR(preview->ZoomPageWidthFactor(), width, 1e-9);
  const double high = (400.0 - 6 - RulerSize - 4 - margins) / LetterHigh * 100;
  EXPECT_NEAR(preview->ZoomPageFactor(), high, 1e-9);
  preview->SetMarginMethod(mmScaled);
  // A scaled margin grows with the page, so it joins the page height in the divisor: 1056 + 81.6
  // pixels at 100 percent.
  const double scaledHigh = (400.0 - 6 - RulerSize - 4) / (LetterHigh + LetterWide * 0.1) * 100;
  EXPECT_NEAR(preview->ZoomPageFactor(), scaledHigh, 1e-9);
}

TEST_F(FilePreviewTest, ZoomFactorTakesFittedValuesAndKeepsOthersWithin10And200) {
  auto preview = Preview(Box);
  preview->Execute();
  struct TCase {
    double Given;
    double Expected;
  };
  const TCase cases[] = {
      {-2, preview->ZoomPageWidthFactor()}, {-1, preview->ZoomPageFactor()}, {5, 10}, {300, 200}, {75, 75}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Given);
    preview->SetZoomFactor(c.Given);
    EXPECT_DOUBLE_EQ(preview->ZoomFactor(), c.Expected);
    // Without an OnZoomChange handler the page is drawn again at the new zoom.
    EXPECT_EQ(preview->PageBitmap()->Width(), std::lround(LetterWide * c.Expected / 100));
  }
}

TEST_F(FilePreviewTest, FittedZoomInATinyScrollBoxIsAtLeast10) {
  // In a 30 by 20 box both fits would fall below 10 percent and are raised to 10, so the page is
  // lround(81.6) = 82 pixels wide.
  TTestScrollBox tiny(30, 20);
  auto preview = Preview(tiny);
  preview->SetMarginPercent(10);
  preview->Execute();
  EXPECT_EQ(preview->ZoomPageWidthFactor(), 10);
  EXPECT_EQ(preview->ZoomPageFactor(), 10);
  preview->SetZoomFactor(-1);
  EXPECT_EQ(preview->ZoomFactor(), 10);
  EXPECT_EQ(preview->PageBitmap()->Width(), std::lround(LetterWide * 0.1));
}

TEST_F(FilePreviewTest, ZoomInAndOutStepByZoomIncAndZoomOutStopsAt10) {
  auto preview = Preview(Box);
  int changes = 0;
  preview->OnZoomChange = [&changes](TObject*) { ++changes; };
  preview->Execute();
  // Changes during Execute are not counted; SetZoomFactor, ZoomIn and ZoomOut give three, and
  // ZoomIn moves 10 to 20.
  changes = 0;
  preview->SetZoomFactor(10);
  preview->ZoomIn();
  EXPECT_EQ(preview->ZoomFactor(), 20);
  preview->ZoomOut();
  EXPECT_EQ(preview->ZoomFactor(), 10);
  EXPECT_EQ(changes, 3);
  preview->ZoomOut();
  EXPECT_EQ(preview->ZoomFactor(), 10);
  EXPECT_EQ(changes, 3) << "ZoomOut at the lowest step changes nothing";
}

TEST_F(FilePreviewTest, FittedZoomsNeedAStartedPreview) {
  auto preview = Preview(Box);
  // Before Execute both fitted zooms raise EPagePress instead of returning a value.
  try {
    preview->ZoomPageWidthFactor();
    FAIL() << "a preview that has not started has nothing to fit";
  } catch (const EPagePress& e) {
    EXPECT_EQ(e.Message(), "Invalid method call.  PagePress is not printing.");
  }
  EXPECT_THROW(preview->ZoomPageFactor(), EPagePress);
}

// ===== Paging =====

TEST_F(FilePreviewTest, NextAndPreviousPageMoveByPageIncAndStopAtTheEnds) {
  auto preview = Preview(Box);
  std::vector<int> shown;
  // With PageInc 2 the pages shown are 1 at Execute, then 3 and 5; NextPage at page 5 raises no
  // page change, and PrevPage goes back to 3.
  preview->OnPageChange = [&](TObject*) { shown.push_back(preview->CurrentPage()); };
  preview->SetPageInc(2);
  preview->Execute();
  EXPECT_EQ(preview->PageCount(), 5);
  EXPECT_FALSE(preview->HasPrevPage());
  preview->NextPage();
  preview->NextPage();
  EXPECT_FALSE(preview->HasNextPage());
  preview->NextPage();
  preview->PrevPage();
  EXPECT_EQ(shown, (std::vector<int>{1, 3, 5, 3}));
  preview->SetPageInc(4);
  // From page 3 a step of 4 would reach 7 and stops at page 5.
  preview->NextPage();
  EXPECT_EQ(preview->CurrentPage(), 5) << "a step past the last page stops at it";
}

TEST_F(FilePreviewTest, EachPageShowsItsOwnRecords) {
  auto preview = Preview(Box);
  preview->Execute();
  // The black box of every page sits one inch from the paper's corner.
  EXPECT_EQ(PixelAt(*preview, ScreenDpi + 10, ScreenDpi + 10), clBlack);
  EXPECT_EQ(PixelAt(*preview, ScreenDpi - 10, ScreenDpi - 10), clWhite);
  // DrawPage moves to the given page as well as drawing it.
  preview->DrawPage(4);
  EXPECT_EQ(preview->CurrentPage(), 4);
  EXPECT_EQ(PixelAt(*preview, ScreenDpi + 10, ScreenDpi + 10), clBlack);
}

// ===== The sheet =====

TEST_F(FilePreviewTest, BothRulersReserveTwentyPixelsAndTheCornerSquareIsGrey) {
  auto preview = Preview(Box);
  preview->SetRulerType(rtBothIn);
  preview->Execute();
  // Both rulers take 20 pixels, widening the bitmap by 20 each way; the square where they meet at
  // (5, 5) is grey 192.
  EXPECT_EQ(preview->RulerLeft(), 20);
  EXPECT_EQ(preview->RulerTop(), 20);
  TBitmap* page = preview->PageBitmap();
  EXPECT_EQ(page->Width(), LetterWide + 20);
  EXPECT_EQ(page->Height(), LetterHigh + 20);
  EXPECT_EQ(page->Pixel(5, 5), RGB(192, 192, 192));
  // The page's records moved with the paper.
  EXPECT_EQ(page->Pixel(20 + ScreenDpi + 10, 20 + ScreenDpi + 10), clBlack);
  EXPECT_EQ(page->Pixel(20 + ScreenDpi - 10, 20 + ScreenDpi - 10), clWhite);
  // The paper's outline, the ruler's background, and a long tick at the first inch.
  EXPECT_EQ(page->Pixel(20, 500), clBlack);
  // The horizontal ruler spans rows 0 to 19; the inch tick at x = 20 + 96 reaches at least row 3,
  // while rows beside it and between ticks show RulerColor.
  EXPECT_EQ(page->Pixel(20 + 300, 19 - 4), RulerColor) << "between ticks the ruler shows its background";
  EXPECT_EQ(page->Pixel(20 + ScreenDpi, 19), clBlack);
  EXPECT_EQ(page->Pixel(20 + ScreenDpi, 19 - 16), clBlack) << "the inch tick is 18 pixels long";
  EXPECT_EQ(page->Pixel(20 + ScreenDpi + 6, 19 - 8), RulerColor);
  EXPECT_EQ(page->Pixel(19 - 16, 20 + ScreenDpi), clBlack);
}

// A horizontal ruler reserves only the top, a vertical one only the left, in centimetres and
// inches alike.
TEST_F(FilePreviewTest, RulerTypesReserveOnlyTheirSide) {
  struct TCase {
    TRulerType Type;
    int Left;
    int Top;
  };
  const TCase cases[] = {{rtNone, 0, 0},     {rtHorizCm, 0, 20}, {rtVertCm, 20, 0}, {rtBothCm, 20, 20},
                         {rtHorizIn, 0, 20}, {rtVertIn, 20, 0},  {rtBothIn, 20, 20}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    auto preview = Preview(Box);
    preview->SetRulerType(c.Type);
    preview->Execute();
    EXPECT_EQ(preview->RulerLeft(), c.Left);
    EXPECT_EQ(preview->RulerTop(), c.Top);
    EXPECT_EQ(preview->PageBitmap()->Width(), LetterWide + c.Left);
    EXPECT_EQ(preview->PageBitmap()->Pixel(c.Left + ScreenDpi + 10, c.Top + ScreenDpi + 10), clBlack);
  }
}

TEST_F(FilePreviewTest, TheShadowIsBlackWithTheScrollBoxColourInItsCorners) {
  // A five-pixel shadow makes the bitmap 821 by 1061; the right and bottom strips are black except
  // the corners beside them, which show the box's clGray, and column 815 is the paper's last, its
  // outline.
  auto preview = Preview(Box);
  preview->SetShadowDepth(5);
  preview->Execute();
  TBitmap* page = preview->PageBitmap();
  const int w = page->Width();
  const int h = page->Height();
  ASSERT_EQ(w, LetterWide + 5);
  ASSERT_EQ(h, LetterHigh + 5);
  EXPECT_EQ(page->Pixel(w - 1, h - 1), clBlack);
  EXPECT_EQ(page->Pixel(w - 3, h / 2), clBlack);
  EXPECT_EQ(page->Pixel(w / 2, h - 3), clBlack);
  EXPECT_EQ(page->Pixel(w - 2, 2), clGray) << "the corner beside the shadow shows the box's colour";
  EXPECT_EQ(page->Pixel(2, h - 2), clGray);
  EXPECT_EQ(page->Pixel(w - 6, h - 6), clBlack) << "the paper's outline";
  EXPECT_EQ(page->Pixel(w - 7, h - 7), clWhite);
}

TEST_F(FilePreviewTest, TheMarginPlacesTheImageAndWidensTheScrollRange) {
  auto preview = Preview(Box);
  preview->SetMarginPercent(2);
  preview->Execute();
  // A 2 percent margin is round(16.32) = 16 pixels: the image sits at (16, 16) and the scroll
  // ranges are 816 + 32 and 1056 + 32.
  const int fixed = static_cast<int>(std::nearbyint(LetterWide * 0.02));
  EXPECT_EQ(preview->PageMargin(), fixed);
  EXPECT_EQ(Box.ImageBounds, (TRect{fixed, fixed, fixed + LetterWide, fixed + LetterHigh}));
  EXPECT_EQ(Box.HorzRange(), LetterWide + 2 * fixed);
  EXPECT_EQ(Box.VertRange(), LetterHigh + 2 * fixed);
  EXPECT_EQ(Box.Picture, preview->PageBitmap());
  // A fixed margin stays when zooming; a scaled one follows the zoom.
  preview->SetZoomFactor(50);
  EXPECT_EQ(preview->PageMargin(), fixed);
  preview->SetMarginMethod(mmScaled);
  preview->RedrawPage();
  EXPECT_EQ(preview->PageMargin(), static_cast<int>(std::nearbyint(LetterWide * 0.02 * 0.5)));
}

TEST_F(FilePreviewTest, RedrawingKeepsTheScrollPosition) {
  auto preview = Preview(Box);
  preview->Execute();
  // Moving to the next page redraws the image but keeps these scroll positions.
  Box.SetHorzPosition(40);
  Box.SetVertPosition(300);
  preview->NextPage();
  EXPECT_EQ(Box.HorzPosition(), 40);
  EXPECT_EQ(Box.VertPosition(), 300);
}

TEST_F(FilePreviewTest, GridLinesFallEveryGivenInchWithTheGridPen) {
  auto preview = Preview(Box);
  TPen pen;
  pen.SetColor(clRed);
  preview->SetGridPen(&pen);
  // At 50 percent an inch is 48 pixels: horizontal lines fall every 2 inches (rows 96 and 192) and
  // vertical ones every 3 inches (column 144), each one pixel wide.
  preview->SetGridHoriz(2);
  preview->SetGridVert(3);
  preview->SetZoomFactor(50);
  preview->Execute();
  TBitmap* page = preview->PageBitmap();
  const int inch = ScreenDpi / 2;
  EXPECT_EQ(page->Pixel(300, 2 * inch), clRed);
  EXPECT_EQ(page->Pixel(300, 4 * inch), clRed);
  EXPECT_EQ(page->Pixel(300, 2 * inch + 1), clWhite);
  EXPECT_EQ(page->Pixel(3 * inch, 400), clRed);
  EXPECT_EQ(page->Pixel(3 * inch + 1, 400), clWhite);
}

TEST_F(FilePreviewTest, ALandscapePageGetsAWiderBitmapOfItsOwn) {
  // Only page 3 becomes 11 by 8.5 inches: its bitmap is 1060 by 820 with the shadow, the scroll
  // range follows, and page 2 is back to portrait width.
  SetRecordedPageSize(Stream, 3, 11.0f, 8.5f);
  auto preview = Preview(Box);
  preview->SetShadowDepth(4);
  preview->Execute();
  EXPECT_EQ(preview->PageBitmap()->Width(), LetterWide + 4);
  preview->DrawPage(3);
  EXPECT_EQ(preview->PageBitmap()->Width(), LetterHigh + 4);
  EXPECT_EQ(preview->PageBitmap()->Height(), LetterWide + 4);
  EXPECT_EQ(Box.HorzRange(), LetterHigh + 4);
  preview->DrawPage(2);
  EXPECT_EQ(preview->PageBitmap()->Width(), LetterWide + 4);
}

// ===== Monochrome and shadows =====

TEST_F(FilePreviewTest, MonochromeAndShadowsExcludeEachOtherWithAMessage) {
  TScriptedDialogService dialogs;
  auto preview = Preview(Box);
  // Each option is refused with a message while the other is in effect, and the refused one keeps
  // its old value: monochrome stays false, then the shadow depth stays 0.
  preview->SetShadowDepth(3);
  preview->SetMonochrome(true);
  EXPECT_FALSE(preview->Monochrome());
  ASSERT_EQ(dialogs.Count(dkShowMessage), 1);
  EXPECT_EQ(dialogs.Last().Text,
            "Monochrome not allowed while shadows are in effect.\nChange ShadowDepth to 0 first");
  preview->SetShadowDepth(0);
  preview->SetMonochrome(true);
  EXPECT_TRUE(preview->Monochrome());
  preview->SetShadowDepth(3);
  EXPECT_EQ(preview->ShadowDepth(), 0);
  ASSERT_EQ(dialogs.Count(dkShowMessage), 2);
  EXPECT_EQ(dialogs.Last().Text,
            "Shadows not allowed while monochrome in effect.\nChange Monochrome to false first");
}

TEST_F(FilePreviewTest, AMonochromePreviewDrawsWithoutShadowInBlackAndWhite) {
  TScriptedDialogService dialogs;
  auto preview = Preview(Box);
  // Monochrome set first makes the shadow request fail, so the bitmap is exactly the paper width
  // and monochrome.
  preview->SetMonochrome(true);
  preview->SetShadowDepth(3);
  preview->Execute();
  EXPECT_EQ(preview->PageBitmap()->Width(), LetterWide);
  EXPECT_TRUE(preview->PageBitmap()->Monochrome());
  EXPECT_EQ(PixelAt(*preview, ScreenDpi + 10, ScreenDpi + 10), clBlack);
}

// ===== Lifecycle =====

TEST_F(FilePreviewTest, StartingNeedsAScrollBox) {
  TFilePreview preview;
  preview.SetStreamMode(smUser);
  preview.SetStream(&Stream);
  // Execute raises EPagePress without a scroll box and leaves the preview neither started nor
  // printing.
  try {
    preview.Execute();
    FAIL() << "a preview without a scroll box has nowhere to show its page";
  } catch (const EPagePress& e) {
    EXPECT_EQ(e.Message(), "ScrollBox must be assigned for FilePreview component");
  }
  EXPECT_FALSE(preview.Started());
  EXPECT_FALSE(preview.Printing());
}

TEST_F(FilePreviewTest, StartingTwiceDoesNothingAndEndJobReleasesTheImage) {
  auto preview = Preview(Box);
  preview->Execute();
  preview->DrawPage(2);
  // BeginJob on a started preview creates no second image and keeps page 2.
  preview->BeginJob();
  EXPECT_EQ(Box.ImagesCreated, 1);
  EXPECT_EQ(preview->CurrentPage(), 2);
  // EndJob drops the page bitmap and the box's image; the user's stream stays open, so Execute
  // reads it again from page 1.
  preview->EndJob();
  EXPECT_FALSE(preview->Started());
  EXPECT_EQ(preview->PageBitmap(), nullptr);
  EXPECT_FALSE(Box.HasImage);
  // A user's stream stays with the user, readable again.
  preview->Execute();
  EXPECT_EQ(preview->CurrentPage(), 1);
}

TEST_F(FilePreviewTest, ADestroyedScrollBoxIsForgotten) {
  auto box = std::make_unique<TTestScrollBox>(600, 400);
  auto preview = Preview(*box);
  preview->Execute();
  // Destroying the box clears the preview's reference, and paging still works without it.
  box.reset();
  EXPECT_EQ(preview->ScrollBox(), nullptr);
  preview->NextPage();
  EXPECT_EQ(preview->CurrentPage(), 2);
  preview->EndJob();
}

TEST_F(FilePreviewTest, AMissingSnapshotFileShowsAnErrorAndDoesNotStart) {
  TScriptedDialogService dialogs;
  TFilePreview preview;
  preview.SetScrollBox(&Box);
  preview.SetStreamMode(smFile);
  preview.SetFileName(::testing::TempDir() + "no-such-snapshot.vsn");
  // A nonexistent file shows one error dialog instead of raising, and nothing is started or drawn.
  preview.Execute();
  EXPECT_FALSE(preview.Started());
  EXPECT_EQ(dialogs.Count(dkShowError), 1);
  EXPECT_EQ(preview.PageBitmap(), nullptr);
}

// ===== The page equals the replayed page =====

namespace {

// The render device at the screen's resolution on a bitmap of its own: the replay engine
// draws a page there as the preview does, without the sheet.
class TScreenPage : public TVXRenderDevice {
public:
  // A letter-size bitmap at 96 pixels per inch whose canvas receives the replayed page, with no
  // rulers, shadow or margin.
  TScreenPage() : FPage(LetterWide, LetterHigh) { SetCanvas(FPage.Canvas()); }
  int XDPI() override { return ScreenDpi; }
  int YDPI() override { return ScreenDpi; }
  TBitmap& Page() { return FPage; }

private:
  TBitmap FPage;
};

}  // namespace

TEST(FilePreviewPixelTest, APageAt100PercentHoldsTheReplayedPixels) {
  // Each example report is recorded to memory, previewed with rulers, shadow and margin, and each
  // of its first two pages is compared with the same page replayed by the file printer.
  for (const TExampleReport& example : ExampleReports()) {
    SCOPED_TRACE(example.Name);
    TMemoryStream stream;
    {
      TReportFiler filer;
      filer.SetStreamMode(smUser);
      filer.SetStream(&stream);
      example.Prepare(filer);
      filer.Execute();
    }
    TTestScrollBox box(700, 500);
    TFilePreview preview;
    preview.SetStreamMode(smUser);
    preview.SetStream(&stream);
    preview.SetScrollBox(&box);
    preview.SetRulerType(rtBothCm);
    preview.SetShadowDepth(4);
    preview.SetMarginPercent(3);
    preview.Execute();
    const int pages = std::min(preview.PageCount(), 2);
    // Pages are compared from last to first, so DrawPage must also move back.
    for (int n = pages; n >= 1; --n) {
      SCOPED_TRACE("page " + std::to_string(n));
      preview.DrawPage(n);
      TScreenPage device;
      TFilePrinter replay;
      replay.SetDevice(&device);
      replay.SetStreamMode(smUser);
      replay.SetStream(&stream);
      replay.ExecuteCustom(n, n, 0);
      replay.SetDevice(nullptr);
      TBitmap* shown = preview.PageBitmap();
      int different = 0;
      int ink = 0;
      // Inside the paper's outline.
      for (int y = 1; y < LetterHigh - 1; ++y) {
        for (int x = 1; x < LetterWide - 1; ++x) {
          const TColor expected = device.Page().Pixel(x, y);
          if (shown->Pixel(x + RulerSize, y + RulerSize) != expected) ++different;
          if (expected != clWhite) ++ink;
        }
      }
      // At least 500 non-white replayed pixels, so the comparison does not pass on two blank
      // pages.
      EXPECT_GT(ink, 500) << "the page should show something";
      EXPECT_EQ(different, 0);
    }
    preview.EndJob();
    stream.SetPosition(0);
  }
}
