// Real printing: reports and snapshots printed on a cups-pdf queue of a private CUPS
// scheduler, checked in the PDF files the queue writes (text, pages, their order). Skipped,
// with the reason, where the machine cannot run a scheduler.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Examples.h"
#include "engine/VXPrinterDevice.h"
#include "platform/Stream.h"
#include "platform/StringList.h"
#include "stream/VXFPrint.h"
#include "stream/VXFiler.h"
#include "stream/VXPagePress.h"
#include "stream/VXStreamReader.h"
#include "support/CupsPdfQueue.h"
#include "support/ExternalTools.h"

using namespace pagepress;

namespace {

// Runs a command; its standard output and error, and its exit code.
std::string RunCommand(const std::string& Command, int& ExitCode) {
  // Appending 2>&1 merges standard error into the returned output, so tool error messages can be
  // checked.
  const testtools::TCommandResult result = testtools::RunCommand(Command + " 2>&1");
  ExitCode = result.ExitCode;
  return result.Output;
}

// A page above 0 limits pdftotext to that one page through -f and -l. The final "-" sends the text
// to standard output. The exit code is ignored.
std::string PdfText(const std::string& File, int Page = 0) {
  int code = 0;
  const std::string pages = Page > 0 ? " -f " + std::to_string(Page) + " -l " + std::to_string(Page) : "";
  return RunCommand("pdftotext" + pages + " '" + File + "' -", code);
}

// Returns -1 when pdfinfo prints no "Pages:" line. std::stoi skips the spaces after the
// six-character label.
int PdfPages(const std::string& File) {
  int code = 0;
  const std::string info = RunCommand("pdfinfo '" + File + "'", code);
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// For each page whether it lies on its side (wider than high), from pdfinfo's lines
// "Page    1 size: 595.276 x 841.89 pts (A4)".
std::vector<bool> PdfLandscapePages(const std::string& File, int Pages) {
  // Only lines starting with "Page " and containing " size:" count. The "x" between the numbers is
  // read into times and discarded. 595.276 x 841.89 gives false, and the reverse order gives true.
  int code = 0;
  std::istringstream info(RunCommand("pdfinfo -f 1 -l " + std::to_string(Pages) + " '" + File + "'", code));
  std::vector<bool> pages;
  std::string line;
  while (std::getline(info, line)) {
    const size_t size = line.find(" size:");
    if (line.rfind("Page ", 0) != 0 || size == std::string::npos) continue;
    std::istringstream numbers(line.substr(size + 6));
    double width = 0;
    double height = 0;
    std::string times;
    numbers >> width >> times >> height;
    pages.push_back(width > height);
  }
  return pages;
}

bool Contains(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

class PrintingTest : public ::testing::Test {
protected:
  // The test is skipped with the scheduler's reason when the queue cannot start. Otherwise a
  // printer device is installed as the global device and the private queue is selected on it by
  // name.
  void SetUp() override {
    std::string reason;
    Queue = TCupsPdfQueue::Start(reason);
    if (!Queue) GTEST_SKIP() << "printing cannot be tested on this machine: " << reason;
    SetGlobalDevice(std::make_unique<TVXPrinterDevice>());
    Printer = static_cast<TVXPrinterDevice*>(GlobalDevice());
    ASSERT_TRUE(Printer->SelectPrinterByName(Queue->Name(), true));
    ASSERT_FALSE(Printer->NoPrinters());
  }
  void TearDown() override {
    // The global device is released before the queue stops.
    SetGlobalDevice(nullptr);
    Queue.reset();
  }

  std::string TempName(const std::string& Suffix) const {
    // The process id keeps names from colliding between test processes sharing the temporary
    // directory.
    return ::testing::TempDir() + "pagepress-print-" + std::to_string(::getpid()) + Suffix;
  }

  // A snapshot of Pages pages recorded on the printer; page N reads "Snapshot page N".
  void RecordSnapshot(TStream& Stream, int Pages, int Landscape = 0) {
    // SetOrientation runs after page Landscape - 1 is printed, so it turns page Landscape onward.
    // The default 0 never matches, since page + 1 is at least 2.
    TReportFiler filer;
    filer.SetStreamMode(smUser);
    filer.SetStream(&Stream);
    filer.SetTitle("Snapshot");
    filer.OnPrint = [&](TObject*) {
      for (int page = 1; page <= Pages; ++page) {
        if (page > 1) filer.NewPage();
        filer.SetFont("Arial", 20);
        filer.PrintXY(1, 1, "Snapshot page " + std::to_string(page));
        if (page + 1 == Landscape) filer.SetOrientation(poLandScape);
      }
    };
    filer.Execute();
  }

  void SaveSnapshot(const std::string& FileName, int Pages) {
    TMemoryStream stream;
    RecordSnapshot(stream, Pages);
    stream.SaveToFile(FileName);
  }

  std::string Tool(const std::string& Arguments, int& ExitCode) const {
    // CUPS_SERVER points the command-line tool at the private scheduler instead of the machine's
    // default one.
    return RunCommand("CUPS_SERVER=" + Queue->Server() + " " + PAGEPRESS_TOOL + " " + Arguments, ExitCode);
  }

  std::unique_ptr<TCupsPdfQueue> Queue;
  TVXPrinterDevice* Printer = nullptr;
};

}  // namespace

// DeviceListCode gives each list entry's numeric code. A4 is 9 and US Letter 1, the same values
// dmPaperSize holds below. The three bins carry 1, 2 and 4.
TEST_F(PrintingTest, TheDeviceListsTheQueueWithItsPapersAndBins) {
  EXPECT_GE(Printer->Printers()->IndexOf(Queue->Name()), 0);
  EXPECT_EQ(Printer->DeviceName(), Queue->Name());
  EXPECT_EQ(Printer->DriverName(), "Generic CUPS-PDF Printer (w/ options)");
  EXPECT_EQ(Printer->PortName(), "cups-pdf:/" + Queue->Name());
  EXPECT_EQ(Printer->XDPI(), 300);

  TStrings* papers = Printer->Papers();
  ASSERT_NE(papers, nullptr);
  const int a4 = papers->IndexOf("A4");
  const int letter = papers->IndexOf("US Letter");
  ASSERT_GE(a4, 0);
  ASSERT_GE(letter, 0);
  EXPECT_EQ(DeviceListCode(papers, a4), 9);
  EXPECT_EQ(DeviceListCode(papers, letter), 1);

  TStrings* bins = Printer->Bins();
  ASSERT_NE(bins, nullptr);
  ASSERT_EQ(bins->Count(), 3);
  EXPECT_EQ(bins->Strings(0), "Top");
  EXPECT_EQ(bins->Strings(1), "Bottom");
  EXPECT_EQ(bins->Strings(2), "Manual");
  EXPECT_EQ(DeviceListCode(bins, 0), 1);
  EXPECT_EQ(DeviceListCode(bins, 1), 2);
  EXPECT_EQ(DeviceListCode(bins, 2), 4);
  EXPECT_TRUE(Printer->SupportsBin(2));
  EXPECT_FALSE(Printer->SupportsBin(7));
  EXPECT_TRUE(Printer->SupportsDuplex());
  EXPECT_TRUE(Printer->SupportsCollate());

  int code = 0;
  const std::string listing = Tool("printers", code);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Contains(listing, "* " + Queue->Name())) << listing;
  EXPECT_TRUE(Contains(listing, "A4")) << listing;
  EXPECT_TRUE(Contains(listing, "bins:   Top, Bottom, Manual")) << listing;
}

TEST_F(PrintingTest, SettingsFollowWhatTheQueueOffers) {
  // Both 9999 + 1 and 0 are rejected, leaving the copies at 9999. SelectBin with false accepts
  // "BOT" as a partial name for Bottom, source 2. With true it needs the full name.
  const int most = Printer->MaxCopies();
  EXPECT_EQ(most, 9999);
  Printer->SetCopies(most);
  EXPECT_EQ(Printer->GetCopies(), most);
  Printer->SetCopies(most + 1);
  Printer->SetCopies(0);
  EXPECT_EQ(Printer->GetCopies(), most);

  EXPECT_TRUE(Printer->SelectBin("BOT", false));
  EXPECT_EQ(Printer->DevMode()->dmDefaultSource, 2);
  EXPECT_FALSE(Printer->SelectBin("BOT", true));
  EXPECT_TRUE(Printer->SelectBin("Manual", true));
  EXPECT_EQ(Printer->DevMode()->dmDefaultSource, 4);

  // The queue's default paper is A4: asking for it again changes nothing.
  EXPECT_EQ(Printer->DevMode()->dmPaperSize, 9);
  // SetPaperSize returns false when the size is unchanged. US Letter at 300 dpi is 8.5 * 300 =
  // 2550 by 11 * 300 = 3300 pixels.
  EXPECT_FALSE(Printer->SetPaperSize(9, 0, 0));
  EXPECT_TRUE(Printer->SetPaperSize(1, 0, 0));
  EXPECT_EQ(Printer->PageWidth(), 2550);
  EXPECT_EQ(Printer->PageHeight(), 3300);
  TPoint smallest;
  TPoint largest;
  Printer->GetPaperExtents(smallest, largest);
  // A user width beyond the largest extent is refused and dmPaperSize stays 1. The 1000 by 1500
  // size reads as tenths of a millimetre: 100 mm / 25.4 * 300 ≈ 1181. Landscape then makes the
  // width 150 mm, or 1772.
  EXPECT_FALSE(Printer->SetPaperSize(DMPAPER_USER, largest.X + 10, 1000));
  EXPECT_EQ(Printer->DevMode()->dmPaperSize, 1);
  EXPECT_TRUE(Printer->SetPaperSize(DMPAPER_USER, 1000, 1500));
  EXPECT_EQ(Printer->PageWidth(), 1181);

  Printer->SetOrientation(poLandScape);
  EXPECT_EQ(Printer->PageWidth(), 1772);
  Printer->SetDuplex(2);
  EXPECT_EQ(Printer->GetDuplex(), 2);
}

TEST_F(PrintingTest, TheDirectEngineRunsAnExampleReportOnThePrinter) {
  // The filer runs the report into memory only to learn its page count. TPagePress then prints it
  // directly, and the PDF must have the same number of pages.
  TReportFiler filer;  // the page count the report has on this printer
  TMemoryStream recorded;
  filer.SetStreamMode(smUser);
  filer.SetStream(&recorded);
  const TExampleReport* example = FindExampleReport("lines");
  ASSERT_NE(example, nullptr);
  example->Prepare(filer);
  filer.Execute();

  TPagePress report;
  example->Prepare(report);
  report.Execute();
  const std::vector<std::string> files = Queue->WaitForOutput(1);
  ASSERT_EQ(files.size(), 1u);
  const std::string text = PdfText(files[0]);
  EXPECT_TRUE(Contains(text, "PagePress text lines")) << text;
  EXPECT_TRUE(Contains(text, "Fixed pitch: 0123456789")) << text;
  EXPECT_TRUE(Contains(text, "Right-aligned at the right margin")) << text;
  EXPECT_EQ(PdfPages(files[0]), filer.PagesWritten());
}

TEST_F(PrintingTest, TheReplayPrintsASelectionInReverseOrder) {
  TMemoryStream stream;
  RecordSnapshot(stream, 5);
  TFilePrinter replay;
  replay.SetStreamMode(smUser);
  replay.SetStream(&stream);
  // "2-4,R" selects pages 2 to 4 and reverses them, so the PDF runs 4, 3, 2.
  replay.SetPageSelection("2-4,R");
  replay.Execute();
  const std::vector<std::string> files = Queue->WaitForOutput(1);
  ASSERT_EQ(files.size(), 1u);
  ASSERT_EQ(PdfPages(files[0]), 3);
  EXPECT_TRUE(Contains(PdfText(files[0], 1), "Snapshot page 4"));
  EXPECT_TRUE(Contains(PdfText(files[0], 2), "Snapshot page 3"));
  EXPECT_TRUE(Contains(PdfText(files[0], 3), "Snapshot page 2"));
}

TEST_F(PrintingTest, PrintingToAFileWritesTheJobWithTheRecordedOrientations) {
  const std::string output = TempName(".pdf");
  TMemoryStream stream;
  RecordSnapshot(stream, 3, 3);
  TFilePrinter replay;
  replay.SetStreamMode(smUser);
  replay.SetStream(&stream);
  // With an output file name set, the job goes to that file and no queue job is submitted. The
  // test afterwards clears the name on the global printer.
  replay.SetOutputFileName(output);
  replay.Execute();
  Printer->SetOutputFileName("");
  EXPECT_EQ(Queue->JobsEverSubmitted(), 0);
  ASSERT_EQ(PdfPages(output), 3);
  // Landscape from page 3 on: opcode 87 on page 2 turns the page after it.
  EXPECT_EQ(PdfLandscapePages(output, 3), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(Contains(PdfText(output, 3), "Snapshot page 3"));
  std::remove(output.c_str());
}

TEST_F(PrintingTest, RawDataReachesThePrinterAsItIs) {
  // A PostScript program larger than a 16-bit count: cups-pdf turns it into a page only
  // when it arrives unchanged, with nothing in front of it.
  std::string program =
      "%!PS\n/Helvetica findfont 24 scalefont setfont 72 700 moveto (Raw bytes arrived) show\n";
  while (program.size() < 70000) program += "% filler to pass sixty-four kilobytes\n";
  program += "showpage\n";
  TPagePress report;
  report.OnPrint = [&report, &program](TObject*) { report.PrintData(program); };
  report.Execute();
  const std::vector<std::string> files = Queue->WaitForOutput(1);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(Contains(PdfText(files[0]), "Raw bytes arrived"));
  // The empty page that carried the data is not printed as a document of its own.
  EXPECT_EQ(Queue->JobsEverSubmitted(), 1);
}

TEST_F(PrintingTest, ADamagedSnapshotPrintsNothing) {
  TMemoryStream stream;
  RecordSnapshot(stream, 3);
  // Page 3's text record gets a code the format does not know.
  TPageStreamReader reader(&stream);
  reader.ReadHeader();
  reader.GotoPage(3);
  TStreamRecord record;
  int64_t offset = -1;
  // The last print-left record on page 3 gives the offset of its code byte.
  while (reader.ReadRecord(record))
    if (record.Code == pcPrintLeft) offset = record.Offset;
  ASSERT_GT(offset, 0);
  // Overwriting that code byte must make both the in-process replay and the print tool fail. The
  // tool exits with 1, and the queue receives no job.
  static_cast<uint8_t*>(stream.Memory())[offset] = 0x5A;
  const std::string snapshot = TempName("-damaged.vsn");
  stream.SaveToFile(snapshot);

  TFilePrinter replay;
  replay.SetStreamMode(smUser);
  replay.SetStream(&stream);
  try {
    replay.Execute();
    FAIL() << "a damaged snapshot was printed";
  } catch (const EPagePress& e) {
    EXPECT_EQ(e.Message(), "Unexpected code found in report file.");
  }
  int code = 0;
  const std::string output = Tool("print '" + snapshot + "' --printer " + Queue->Name(), code);
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(Contains(output, "Unexpected code found in report file.")) << output;
  EXPECT_EQ(Queue->JobsEverSubmitted(), 0);
  std::remove(snapshot.c_str());
}

TEST_F(PrintingTest, ThePrintCommandPrintsASnapshot) {
  const std::string snapshot = TempName(".vsn");
  SaveSnapshot(snapshot, 4);
  int code = 0;
  // The tool prints pages 2 and 3 in reverse order.
  std::string output =
      Tool("print '" + snapshot + "' --printer " + Queue->Name() + " --pages 2-3,R --copies 1", code);
  EXPECT_EQ(code, 0) << output;
  const std::vector<std::string> files = Queue->WaitForOutput(1);
  ASSERT_EQ(files.size(), 1u);
  ASSERT_EQ(PdfPages(files[0]), 2);
  EXPECT_TRUE(Contains(PdfText(files[0], 1), "Snapshot page 3"));
  EXPECT_TRUE(Contains(PdfText(files[0], 2), "Snapshot page 2"));

  output = Tool("print '" + snapshot + "' --printer NoSuchQueue", code);
  // An unknown printer exits with 3, and a copies value that is not a number, or above 9999, exits
  // with 2. None of these submits a job, so only the first command reaches the queue.
  EXPECT_EQ(code, 3);
  EXPECT_TRUE(Contains(output, "no printer named 'NoSuchQueue'")) << output;
  output = Tool("print '" + snapshot + "' --copies none", code);
  EXPECT_EQ(code, 2);
  output = Tool("print '" + snapshot + "' --copies 10000", code);
  EXPECT_EQ(code, 2);
  EXPECT_TRUE(Contains(output, "makes at most 9999 copies")) << output;
  EXPECT_EQ(Queue->JobsEverSubmitted(), 1);
  std::remove(snapshot.c_str());
}

TEST_F(PrintingTest, ThePrintCommandRunsAnExampleReportStraightOntoThePrinter) {
  int code = 0;
  // The tool runs the named example report directly onto the printer and names the report and
  // queue in its output.
  const std::string output = Tool("print --sample lines --printer " + Queue->Name(), code);
  EXPECT_EQ(code, 0) << output;
  EXPECT_TRUE(Contains(output, "printed lines on " + Queue->Name())) << output;
  const std::vector<std::string> files = Queue->WaitForOutput(1);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(Contains(PdfText(files[0]), "PagePress text lines"));
}

TEST_F(PrintingTest, TheReplayTakesThePrinterSettingsTheSnapshotWasRecordedWith) {
  // These settings are in force while the snapshot is recorded.
  Printer->SetPaperSize(1, 0, 0);  // US Letter
  Printer->SelectBin("Bottom", true);
  Printer->SetCopies(2);
  Printer->SetCollate(true);
  TMemoryStream stream;
  RecordSnapshot(stream, 1);
  for (const bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignoring the stream's settings" : "with the stream's settings");
    // Selecting the queue again restores its defaults before each replay.
    Printer->SelectPrinterByName(Queue->Name(), true);  // the queue's defaults again
    ASSERT_EQ(Printer->DevMode()->dmPaperSize, 9);
    TFilePrinter replay;
    replay.SetStreamMode(smUser);
    replay.SetStream(&stream);
    replay.SetIgnoreStreamSettings(ignore);
    // Asking the replay for its page count is what applies the snapshot's settings checked next.
    EXPECT_EQ(replay.PageCount(), 1);
    // The paper always follows the snapshot; bin, copies and collation only when asked to.
    EXPECT_EQ(Printer->DevMode()->dmPaperSize, 1);
    EXPECT_EQ(Printer->DevMode()->dmDefaultSource, ignore ? 1 : 2);
    EXPECT_EQ(Printer->GetCopies(), ignore ? 1 : 2);
    EXPECT_EQ(Printer->GetCollate(), !ignore);
  }
}
