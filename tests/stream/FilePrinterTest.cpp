// The replay engine: which pages it prints and in what order, what it takes from the stream
// (page numbers, variables, orientation, fonts), records it cannot draw, and damaged streams.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Forms.h"
#include "platform/ScriptedDialogService.h"
#include "platform/Stream.h"
#include "stream/PageCaptureDevice.h"
#include "stream/VXFPrint.h"
#include "stream/VXFiler.h"
#include "stream/VXStreamReader.h"
#include "stream/VXStreamWriter.h"

using namespace pagepress;

namespace {

// Pixels per inch of both the measuring and the capture devices. At 100, a bar step of half an
// inch is 50 pixels, a one-inch square is 100 x 100 pixels, and an 8.5 x 11 inch page is 850 x
// 1100 pixels; the pixel counts below rely on these numbers.
constexpr int Resolution = 100;

// Records a report of Pages pages on a device of the test resolution; page N shows a bar N
// half-inches from the top. Extra adds to each page.
void RecordBars(TMemoryStream& Stream, int Pages,
                const std::function<void(TReportFiler&, int Page)>& Extra = nullptr,
                const std::function<void(TReportFiler&)>& Setup = nullptr) {
  // The report is recorded against a bitmap device of the same resolution that the replays capture
  // at.
  TBitmapDevice measuring(Resolution);
  TReportFiler filer;
  filer.SetDevice(&measuring);
  // smUser makes the filer write into the caller's Stream instead of a file it opens itself.
  filer.SetStreamMode(smUser);
  filer.SetStream(&Stream);
  // Setup runs before Execute, so settings it makes, such as the first page in the empty-stream
  // test, hold for the whole job.
  if (Setup) Setup(filer);
  // The job starts on page 1, so only later pages need NewPage.
  filer.OnPrint = [&](TObject*) {
    for (int page = 1; page <= Pages; ++page) {
      if (page > 1) filer.NewPage();
      filer.SetBrush(clBlack, bsSolid, nullptr);
      // The bar for page N runs from N*0.5 to N*0.5+0.2 inches down and from 1 to 2 inches across.
      // For page 3 it starts at 1.5 in, which is 150 pixels, and BarPages reads that back as 150 /
      // 50 = 3.
      filer.FillRect(filer.CreateRect(1, page * 0.5, 2, page * 0.5 + 0.2));
      // Extra gets the 1-based page number and draws on the same page after the bar.
      if (Extra) Extra(filer, page);
    }
  };
  filer.Execute();
  // This detaches the local measuring device before it is destroyed at the end of the function.
  filer.SetDevice(nullptr);
}

// The bar's page number of each page printed.
std::vector<int> BarPages(const TPageCaptureDevice& Device) {
  // Each captured page yields one number, in the order the pages were printed.
  std::vector<int> pages;
  for (const QImage& page : Device.Pages) {
    int top = -1;
    // The scan runs down column 150, which is 1.5 inches and inside every bar, and stops at the
    // first black row. The 0xFFFFFF mask drops the alpha byte, so only RGB is compared.
    for (int y = 0; y < page.height() && top < 0; ++y)
      if ((page.pixel(150, y) & 0xFFFFFF) == 0) top = y;
    // The top row is divided by 50. Page 4's bar starts at 200 pixels, which gives 4. A page with
    // no black pixel gives 0.
    pages.push_back(top < 0 ? 0 : top / (Resolution / 2));
  }
  return pages;
}

// A replay onto a page capture device.
class TReplay {
public:
  // Device is declared before Printer, so it is built first and destroyed last. The destructor
  // still detaches it from the printer.
  TPageCaptureDevice Device{Resolution};
  TFilePrinter Printer;
  // The replay is always built after the stream is complete. It prints to the capture device and
  // reads the caller's stream.
  explicit TReplay(TStream* Stream) {
    Printer.SetDevice(&Device);
    Printer.SetStreamMode(smUser);
    Printer.SetStream(Stream);
  }
  ~TReplay() { Printer.SetDevice(nullptr); }
};

// First and Last go to ExecuteCustom and Selection to SetPageSelection. Pages holds the expected
// bar numbers in printed order, and Name names the instantiated case.
struct TRangeCase {
  const char* Name;
  int First;
  int Last;
  const char* Selection;
  std::vector<int> Pages;
};

class ReplayRangeTest : public ::testing::TestWithParam<TRangeCase> {};

// The header of a one-page stream, then opcode 80 and its page header; the caller writes the
// page's records and 82.
void WritePageStart(TPageStreamWriter& W) {
  // The fields follow the layout spelled out in FilerJobTest's first test. They are signature,
  // version, empty title, page count 1, first page 1, last page 9999, 8.5 x 11 paper, two zero
  // margin points, portrait, no bin, collate and duplex bytes, one copy, paper 1, a zero custom
  // size and an empty output file name.
  W.WriteByte(StreamSignature);
  W.WriteInt16(StreamVersion);
  W.WriteString("");
  W.WriteInt16(1);
  W.WriteInt16(1);
  W.WriteInt16(9999);
  W.WritePoint(8.5, 11);
  W.WritePoint(0, 0);
  W.WritePoint(0, 0);
  W.WriteByte(0);
  W.WriteInt16(StreamNoBin);
  W.WriteByte(0);
  W.WriteByte(0);
  W.WriteInt16(1);
  W.WriteInt16(1);
  W.WriteInt16(0);
  W.WriteInt16(0);
  W.WriteString("");
  // The page begin record carries two zero Int32 links, page number 1 and the page size. These
  // match the 19 page-record bytes checked in FilerJobTest.
  W.WriteByte(pcPageBegin);
  W.WriteInt32(0);
  W.WriteInt32(0);
  W.WriteInt16(1);
  W.WritePoint(8.5, 11);
}

// Builds a Size x Size checkerboard in which (x+y) even picks A, so pixel (0,0) is A. It returns
// the bitmap's saved bytes, ready to be written as gkBitmap graphic data.
std::vector<uint8_t> BitmapBytes(int Size, TColor A, TColor B) {
  TBitmap bitmap(Size, Size);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) bitmap.Canvas()->SetPixel(x, y, (x + y) % 2 == 0 ? A : B);
  TMemoryStream data;
  bitmap.SaveToStream(&data);
  return std::vector<uint8_t>(data.Memory(), data.Memory() + data.Size());
}

// Counts the pixels whose RGB equals Color, with alpha masked off. In QRgb terms 0xFF0000 is red
// and 0xFFFFFF is white.
int CountColor(const QImage& Page, QRgb Color) {
  int count = 0;
  for (int y = 0; y < Page.height(); ++y)
    for (int x = 0; x < Page.width(); ++x)
      if ((Page.pixel(x, y) & 0xFFFFFF) == Color) ++count;
  return count;
}

// A fresh reader walks the records of Page and returns the offset of the first record with Code.
// It returns -1 if there is none. Tests use the offset to damage or cut the stream.
int64_t OffsetOfRecord(TMemoryStream& Stream, int Page, uint8_t Code) {
  TPageStreamReader reader(&Stream);
  reader.ReadHeader();
  reader.GotoPage(Page);
  TStreamRecord record;
  while (reader.ReadRecord(record))
    if (record.Code == Code) return record.Offset;
  return -1;
}

// A printer-like global device that notes the orientation each page starts in.
class TOrientationPrinter : public TVXRenderDevice {
public:
  bool HasPrinters() override { return true; }
  // Only pages actually output (Print true) are noted, so Pages lists the printed pages in order.
  void NewPageOutput(bool Print) override {
    if (Print) Pages.push_back(GetOrientation());
  }
  void EndDoc() override { Log.push_back("EndDoc"); }
  void AbortDoc() override { Log.push_back("AbortDoc"); }
  std::vector<int> Pages;
  std::vector<std::string> Log;
};

// Notes the texts the replay prints, with their macros and variables expanded.
class TTextProbe : public TFilePrinter {
public:
  std::vector<std::string> Texts;
  // This sees the final string after macros and variables are expanded. The base call keeps the
  // text drawn.
  void DevicePrintLeft(const std::string& Text, double X) override {
    Texts.push_back(Text);
    TFilePrinter::DevicePrintLeft(Text, X);
  }
};

// Notes the font height and the reference text's width where the text is printed.
class TFontFitProbe : public TFilePrinter {
public:
  double Height = 0;
  double Width = 0;

protected:
  // The base runs first, so the font state of this record, and any shrinking it applies, is
  // already in place. The values are then read on the print-left record only.
  void PerformRecord(const TStreamRecord& Record) override {
    TFilePrinter::PerformRecord(Record);
    if (Record.Code != pcPrintLeft) return;
    Height = FontRecord().Height;
    Width = EngineTextWidth(FontReferenceText);
  }
};

// Replays a page whose 0.5-inch Arial was recorded with ReferenceWidth.
void FitFont(double ReferenceWidth, double& Height, double& Width) {
  TMemoryStream stream;
  TPageStreamWriter w(&stream);
  WritePageStart(w);
  w.WriteByte(pcFontName);
  w.WriteString("Arial");
  w.WriteByte(pcFontHeight);
  w.WriteSingle(0.5f);
  // The font height record carries the width that the reference text had when recorded, as a
  // single after the height.
  w.WriteSingle(static_cast<float>(ReferenceWidth));
  w.WriteByte(pcPrintLeft);
  w.WriteSingle(2);
  w.WriteString("Fit");
  w.WriteSingle(1);
  w.WriteByte(pcPageEnd);
  w.Flush();
  TPageCaptureDevice device(Resolution);
  TFontFitProbe probe;
  probe.SetDevice(&device);
  probe.SetStreamMode(smUser);
  probe.SetStream(&stream);
  probe.Execute();
  probe.SetDevice(nullptr);
  Height = probe.Height;
  Width = probe.Width;
}

}  // namespace

// The log starts with BeginDoc and ends with EndDoc in every case, even when the selection prints
// no page.
TEST_P(ReplayRangeTest, PrintsThePagesAskedForInTheirOrder) {
  TMemoryStream stream;
  RecordBars(stream, 5);
  TReplay replay(&stream);
  replay.Printer.SetPageSelection(GetParam().Selection);
  // The All case shows that 0 and 0 mean the whole stream. The LastBeyondTheStream case shows that
  // a Last of 9 on a five-page stream prints pages 1 to 5.
  replay.Printer.ExecuteCustom(GetParam().First, GetParam().Last, 0);
  EXPECT_EQ(BarPages(replay.Device), GetParam().Pages);
  EXPECT_EQ(replay.Device.Log.front(), "BeginDoc");
  EXPECT_EQ(replay.Device.Log.back(), "EndDoc");
}

// "R" alone only reverses and selects no page. "E,R" takes the even pages 2 and 4, then reverses
// them to 4, 2.
INSTANTIATE_TEST_SUITE_P(Ranges, ReplayRangeTest,
                         ::testing::Values(TRangeCase{"All", 0, 0, "", {1, 2, 3, 4, 5}},
                                           TRangeCase{"TwoToThree", 2, 3, "", {2, 3}},
                                           TRangeCase{"LastBeyondTheStream", 0, 9, "", {1, 2, 3, 4, 5}},
                                           TRangeCase{"Reversed", 0, 0, "1-5,R", {5, 4, 3, 2, 1}},
                                           TRangeCase{"OnlyReverseSelectsNothing", 0, 0, "R", {}},
                                           TRangeCase{"EvenReversed", 0, 0, "E,R", {4, 2}}),
                         [](const ::testing::TestParamInfo<TRangeCase>& Info) {
                           // Each case is named after its Name field, so a failure shows which
                           // range failed.
                           return std::string(Info.param.Name);
                         });

// Total is set on page 3, after page 1 printed its variable code. The replay shows "Total 42", so
// a variable's value is taken from the whole stream, not from what was known when the code was
// recorded.
TEST(FilePrinterTest, PagesShowTheirNumbersThePageCountAndLaterVariables) {
  TMemoryStream stream;
  RecordBars(stream, 3, [](TReportFiler& F, int Page) {
    F.PrintXY(1, 3, "Page " + F.Macro(mcCurrentPage) + " of " + F.Macro(mcPageCount));
    if (Page == 1) F.PrintXY(1, 4, "Total " + F.VariableCode("Total"));
    if (Page == 3) F.SetVariable("Total", "42");
  });
  TPageCaptureDevice device(Resolution);
  TTextProbe probe;
  probe.SetDevice(&device);
  probe.SetStreamMode(smUser);
  probe.SetStream(&stream);
  // PageCount is read from the stream before any Execute.
  EXPECT_EQ(probe.PageCount(), 3);
  // The expected texts show this selection printing pages 3, 2 and 1 in that order, each with its
  // own number and the count of 3.
  probe.SetPageSelection("3,1,R");
  probe.Execute();
  probe.SetDevice(nullptr);
  EXPECT_EQ(probe.Texts, (std::vector<std::string>{"Page 3 of 3", "Page 2 of 3", "Page 1 of 3", "Total 42"}));
}

// With FirstPage 5, the report's only page comes before the first page kept, so the stream holds
// no page. The replay still opens and closes a document.
TEST(FilePrinterTest, AStreamWithoutPagesMakesADocumentWithoutPages) {
  TMemoryStream stream;
  RecordBars(stream, 1, nullptr, [](TReportFiler& F) { F.SetFirstPage(5); });
  TReplay replay(&stream);
  EXPECT_EQ(replay.Printer.PageCount(), 0);
  replay.Printer.Execute();
  EXPECT_EQ(replay.Device.Log, (std::vector<std::string>{"BeginDoc", "EndDoc"}));
}

// Both the filer and the replay have no device of their own and use the global one. SetOrientation
// comes before the last NewPage, so only page three turns landscape.
TEST(FilePrinterTest, ARecordedOrientationTurnsTheFollowingPages) {
  auto printer = std::make_unique<TOrientationPrinter>();
  TOrientationPrinter* device = printer.get();
  SetGlobalDevice(std::move(printer));
  TMemoryStream stream;
  {
    TReportFiler filer;
    filer.SetStreamMode(smUser);
    filer.SetStream(&stream);
    filer.OnPrint = [&filer](TObject*) {
      filer.PrintXY(1, 1, "one");
      filer.NewPage();
      filer.PrintXY(1, 1, "two");
      filer.SetOrientation(poLandScape);
      filer.NewPage();
      filer.PrintXY(1, 1, "three");
    };
    filer.Execute();
  }
  TFilePrinter replay;
  replay.SetStreamMode(smUser);
  replay.SetStream(&stream);
  replay.Execute();
  EXPECT_EQ(device->Pages, (std::vector<int>{poPortrait, poPortrait, poLandScape}));
  // The global device is reset here, so later tests do not print to this probe.
  SetGlobalDevice(nullptr);
}

// Page 2's FillRect opcode is overwritten. Even page 1, which is intact, never reaches the capture
// device, and the job ends through AbortDoc.
TEST(FilePrinterTest, ADamagedStreamStopsTheJobAndPrintsNothing) {
  TMemoryStream stream;
  RecordBars(stream, 3);
  const int64_t offset = OffsetOfRecord(stream, 2, pcFillRect);
  // -1 would mean no record was found. The stream header makes any real offset positive.
  ASSERT_GT(offset, 0);
  static_cast<uint8_t*>(stream.Memory())[offset] = 0x4F;  // no opcode
  TReplay replay(&stream);
  try {
    replay.Printer.Execute();
    FAIL() << "the damaged stream was printed";
  } catch (const EPagePress& e) {
    EXPECT_EQ(e.Message(), "Unexpected code found in report file.");
  }
  EXPECT_TRUE(replay.Printer.Aborted());
  EXPECT_FALSE(replay.Printer.Printing());
  EXPECT_EQ(replay.Device.Log.back(), "AbortDoc");
  EXPECT_TRUE(replay.Device.Pages.empty());
}

TEST(FilePrinterTest, AStreamThatEndsInsideARecordStopsWithTheReadError) {
  TMemoryStream stream;
  RecordBars(stream, 2);
  // Three bytes past the FillRect opcode is inside its rectangle, so the reader runs out
  // mid-record. Its EReadError comes through unchanged, and the document is aborted.
  stream.SetSize(OffsetOfRecord(stream, 2, pcFillRect) + 3);
  TReplay replay(&stream);
  EXPECT_THROW(replay.Printer.Execute(), EReadError);
  EXPECT_EQ(replay.Device.Log.back(), "AbortDoc");
}

// Execute still throws EAbort, yet the document is ended with EndDoc and keeps page 1.
TEST(FilePrinterTest, AnAbortFromTheUserPrintsThePagesDrawnSoFar) {
  TMemoryStream stream;
  RecordBars(stream, 3);
  TReplay replay(&stream);
  // The status window's Cancel, pressed once the first page is drawn.
  Application->OnProcessMessages = [&replay](TObject*) {
    if (replay.Printer.CurrentPage() == 1) replay.Printer.AbortReport();
  };
  EXPECT_THROW(replay.Printer.Execute(), EAbort);
  Application->OnProcessMessages = nullptr;
  EXPECT_EQ(replay.Device.Log.back(), "EndDoc");
  EXPECT_EQ(BarPages(replay.Device), (std::vector<int>{1}));
}

// Each unreadable record must be consumed to its last byte. If any were misread, the red square's
// record would be read from the wrong place.
TEST(FilePrinterTest, RecordsThatCannotBeDrawnAreSkippedWhole) {
  TMemoryStream stream;
  TPageStreamWriter w(&stream);
  WritePageStart(w);
  // A CopyRect, whose canvas a stream cannot hold.
  w.WriteByte(pcCopyRect);
  w.WriteRect(0, 0, 1, 1);
  w.WriteInt32(12345);
  w.WriteRect(0, 0, 1, 1);
  // Pictures of a kind no class reads.
  w.WriteByte(pcDraw);
  w.WriteGraphicData(4, std::vector<uint8_t>(10, 0x55));
  w.WritePoint(1, 1);
  w.WriteByte(pcBitmapMode);
  w.WriteByte(0);
  w.WriteByte(pcPrintBitmap);
  w.WriteGraphicData(9, std::vector<uint8_t>(7, 0xAA));
  w.WritePoint(4, 4);
  w.WriteSingle(1);
  w.WriteSingle(1);
  // Then a red square: drawn, so the reader stayed in step.
  w.WriteByte(pcBrushColor);
  w.WriteInt32(clRed);
  w.WriteByte(pcBrushStyle);
  w.WriteByte(bsSolid);
  w.WriteByte(pcFillRect);
  // One inch square at Resolution 100 gives 100 x 100 = 10000 red pixels. The white count shows
  // that nothing else drew a pixel.
  w.WriteRect(2, 2, 3, 3);
  w.WriteByte(pcPageEnd);
  w.Flush();
  TReplay replay(&stream);
  replay.Printer.Execute();
  ASSERT_EQ(replay.Device.Pages.size(), 1u);
  EXPECT_EQ(CountColor(replay.Device.Pages[0], 0xFF0000), 100 * 100);
  EXPECT_EQ(CountColor(replay.Device.Pages[0], 0xFFFFFF), 850 * 1100 - 100 * 100);
}

TEST(FilePrinterTest, APatternSwitchedOffIsDropped) {
  // Each case builds its own stream. SCOPED_TRACE labels which one failed.
  for (const bool switchedOff : {false, true}) {
    SCOPED_TRACE(switchedOff ? "switched off" : "kept");
    TMemoryStream stream;
    TPageStreamWriter w(&stream);
    WritePageStart(w);
    w.WriteByte(pcBrushColor);
    w.WriteInt32(clRed);
    w.WriteByte(pcBrushStyle);
    w.WriteByte(bsSolid);
    w.WriteByte(pcBrushBitmap);
    // Flag 1 is followed by graphic data; flag 0 carries none.
    w.WriteByte(1);
    w.WriteGraphicData(gkBitmap, BitmapBytes(8, clBlue, clYellow));
    if (switchedOff) {
      w.WriteByte(pcBrushBitmap);
      w.WriteByte(0);
    }
    w.WriteByte(pcFillRect);
    w.WriteRect(2, 2, 3, 3);
    w.WriteByte(pcPageEnd);
    w.Flush();
    TReplay replay(&stream);
    replay.Printer.Execute();
    ASSERT_EQ(replay.Device.Pages.size(), 1u);
    // With the pattern on, the fill shows the blue and yellow checkerboard, so no pixel is red.
    // Switched off, the solid red fill covers the 10000 pixels of the square.
    EXPECT_EQ(CountColor(replay.Device.Pages[0], 0xFF0000), switchedOff ? 100 * 100 : 0);
  }
}

TEST(FilePrinterTest, AFontWiderThanRecordedShrinksUntilItFits) {
  double height = 0;
  double natural = 0;
  // A recorded width of 1000 inches is far wider than needed, so no shrinking occurs. Width then
  // gives the natural width of the reference text at 0.5 inch.
  FitFont(1000, height, natural);
  EXPECT_DOUBLE_EQ(height, 0.5);
  ASSERT_GT(natural, 1);

  // Recorded on this device: the same width, the same font.
  double width = 0;
  FitFont(natural, height, width);
  EXPECT_DOUBLE_EQ(height, 0.5);

  // Recorded narrower: smaller, 1.1 pixels at a time, until it fits.
  const double recorded = natural * 0.8;
  FitFont(recorded, height, width);
  EXPECT_LT(height, 0.5);
  EXPECT_GT(height, 0.3);
  // The recorded width passes through a single-precision float, hence the small tolerance.
  EXPECT_LE(width, recorded * (1 + 1e-6));

  // Narrower than any size can draw: shrinking stops helping, the recorded height comes back.
  FitFont(0.001, height, width);
  EXPECT_DOUBLE_EQ(height, 0.5);
}

// The hook runs while the job is printing and tries to change the stream mode. The refusal is
// caught inside the hook, so the job itself completes, and only the first message is kept.
TEST(FilePrinterTest, SettingsOfAJobInProgressAreRefused) {
  TMemoryStream stream;
  RecordBars(stream, 2);
  TReplay replay(&stream);
  std::string refused;
  Application->OnProcessMessages = [&replay, &refused](TObject*) {
    if (!refused.empty()) return;
    try {
      replay.Printer.SetStreamMode(smFile);
    } catch (const EPagePress& e) {
      refused = e.Message();
    }
  };
  replay.Printer.Execute();
  Application->OnProcessMessages = nullptr;
  EXPECT_EQ(refused, "Invalid method call.  PagePress already printing.");
}

// A stream file that cannot be opened is reported through the dialog service rather than thrown,
// and no BeginDoc reaches the device. The scripted service is swapped in and the previous one
// restored.
TEST(FilePrinterTest, AStreamThatCannotBeOpenedStartsNoJob) {
  TScriptedDialogService dialogs;
  TDialogService* previous = SetDialogService(&dialogs);
  TPageCaptureDevice device(Resolution);
  TFilePrinter replay;
  replay.SetDevice(&device);
  replay.SetStreamMode(smFile);
  replay.SetFileName("/nonexistent/report.vsn");
  replay.Execute();
  replay.SetDevice(nullptr);
  SetDialogService(previous);
  EXPECT_TRUE(device.Log.empty());
  EXPECT_FALSE(replay.Printing());
  ASSERT_EQ(dialogs.Count(dkShowError), 1);
  EXPECT_EQ(dialogs.Calls().at(0).Text, "Error initializing input stream \"/nonexistent/report.vsn\"");

  // In user mode with no stream, the refusal is thrown before any document is begun.
  TFilePrinter user;
  user.SetDevice(&device);
  user.SetStreamMode(smUser);
  try {
    user.Execute();
    ADD_FAILURE() << "a job started without a stream";
  } catch (const EPagePress& e) {
    EXPECT_EQ(e.Message(), "StreamMode is smUser but Stream is nil");
  }
  user.SetDevice(nullptr);
  EXPECT_TRUE(device.Log.empty());
}

// The device must receive exactly the recorded bytes: nothing for length 0, then the five bytes
// and the string. The red square after them shows that reading resumed at the right place.
TEST(FilePrinterTest, RecordedRawDataIsSentExactlyAsRecorded) {
  TMemoryStream stream;
  TPageStreamWriter w(&stream);
  WritePageStart(w);
  // A recorded length of 0 sends nothing, never the rest of the page stream.
  w.WriteByte(pcPrintDataStream);
  w.WriteInt32(0);
  w.WriteByte(pcPrintDataStream);
  w.WriteInt32(5);
  w.WriteBytes("ABCDE", 5);
  w.WriteByte(pcPrintData);
  w.WriteString("raw");
  w.WriteByte(pcBrushColor);
  w.WriteInt32(clRed);
  w.WriteByte(pcFillRect);
  w.WriteRect(2, 2, 3, 3);
  w.WriteByte(pcPageEnd);
  w.Flush();
  TReplay replay(&stream);
  replay.Printer.Execute();
  EXPECT_EQ(replay.Device.Data, (std::vector<std::string>{"ABCDE", "raw"}));
  ASSERT_EQ(replay.Device.Pages.size(), 1u);
  EXPECT_EQ(CountColor(replay.Device.Pages[0], 0xFF0000), 100 * 100);
}
