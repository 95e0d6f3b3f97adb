// The render base: the page filter, output names, the generation sequence with its events,
// e-mail and open requests, setup dialogs, progress, and aborting (Cancel, failed file
// creation, damaged streams) without touching files the generation did not create.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/Bitmap.h"
#include "platform/ScriptedDialogService.h"
#include "render/LxRender_Main.h"

using namespace pagepress;

namespace {

using TLog = std::vector<std::string>;

// Tests the render base, TLxRender, mostly through TTestWriter, a small writer subclass that logs
// every event it sees. A test usually records a few pages into a memory stream with RecordPages
// and runs PrintRender into a TTempFolder. It then compares the logged event sequence, the files
// left in the folder and the calls counted by TScriptedDialogService. Setup-dialog and
// progress-window hooks are global and keyed outside the render, so each test that sets one clears
// it again after its run. FileMessage is the advice that must open the error text when an output
// file cannot be created.
const std::string FileMessage =
    "File could not be created!\r\n\r\nPossible cause: It could be in use by some other application.\r\n\r\n"
    "Solution: Re-try the failed operation after closing the other application or specify another file name.";

// A minimal writer in the usual shape: the base names the files, the writer opens the first
// one, runs the converter and writes one line per page at its end.
class TTestWriter : public TLxRender {
public:
  // Events in arrival order: the four document and page handlers, plus one "Bitmap:WxH" entry for
  // each image that reaches PrintBitmapRect.
  TLog Log;
  // Whether the output was still open after the base PageBegin of page WatchPage returned.
  int WatchPage = 0;
  bool OutputOpenAfterPageBegin = false;

  // The setup dialog is turned off so PrintRender runs without a hook, and the page handlers read
  // the converter's current page, so they are only meaningful while the converter runs.
  TTestWriter() {
    SetDisplayName("Test (*.tst)");
    SetFileExtension("*.tst");
    SetShowSetupDialog(false);
    OnDocBegin = [this](TVXRender*) { Log.push_back("OnDocBegin"); };
    OnDocEnd = [this](TVXRender*) { Log.push_back("OnDocEnd"); };
    OnPageBegin = [this](TVXRender*) { Log.push_back("OnPageBegin:" + Page()); };
    OnPageEnd = [this](TVXRender*) { Log.push_back("OnPageEnd:" + Page()); };
  }
  std::string ClassName() const override { return "TTestWriter"; }
  std::string Page() const { return std::to_string(Converter()->CurrentPage()); }

  // The base names the output files and may cancel through the setup dialog, so nothing is opened
  // when Cancelled is set. If OpenOutputFile fails, the base has already reported the error, so
  // RunConverter is skipped and no event fires.
  void PrintRender(TStream* Stream, const std::string& OutputFileName) override {
    TLxRender::PrintRender(Stream, OutputFileName);
    if (Cancelled()) return;
    if (!OpenOutputFile(OutputFiles()->Strings(0))) return;
    RunConverter(Stream);
  }
  // The base PageBegin fires OnPageBegin, where a test may call AbortRender, so this records
  // whether the output survived that call for the page being watched.
  void PageBegin() override {
    TLxRender::PageBegin();
    if (Converter()->CurrentPage() == WatchPage) OutputOpenAfterPageBegin = OutputStream() != nullptr;
  }
  // Only pages inside the filter write a line, and they do so before the base PageEnd.
  // RenderedPageNo counts only those pages: with filter "2-3", page 2 writes "as number 1".
  void PageEnd() override {
    if (CurrentPageInRange()) PrintLn("page " + Page() + " as number " + std::to_string(RenderedPageNo()));
    TLxRender::PageEnd();
  }
  // Logs the bitmap size so a test can see what the decode handler produced.
  void PrintBitmapRect(TBitmap* Bitmap, double, double, double, double) override {
    Log.push_back("Bitmap:" + std::to_string(Bitmap->Width()) + "x" + std::to_string(Bitmap->Height()));
  }
};

// Runs a PageCount-page report through the filter and collects each page that gets OnPageBegin.
// Because that event fires only for pages in the filter, the result is exactly the selected pages.
// The check confirms that RenderedPageNo is their 1-based running count.
std::vector<int> RenderedPages(const std::string& Pages, int PageCount) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, PageCount);
  TTestWriter writer;
  writer.SetPages(Pages);
  std::vector<int> pages;
  writer.OnPageBegin = [&](TVXRender*) {
    pages.push_back(writer.Converter()->CurrentPage());
    EXPECT_EQ(writer.RenderedPageNo(), static_cast<int>(pages.size()));
  };
  writer.PrintRender(&stream, folder.File("out.tst"));
  return pages;
}

// Inclusive range; it is empty when First is greater than Last.
std::vector<int> Range(int First, int Last) {
  std::vector<int> pages;
  for (int page = First; page <= Last; ++page) pages.push_back(page);
  return pages;
}

// ===== Pages =====

TEST(RenderPagesTest, TheFilterSelectsNumbersAndRanges) {
  // For "1,3,5-12" over 20 pages, the result is 1, 3, then 5 through 12, which is ten pages.
  std::vector<int> tenOfTwenty{1, 3, 5, 6, 7, 8, 9, 10, 11, 12};
  const struct {
    std::string Pages;
    int PageCount;
    std::vector<int> Rendered;
  } cases[] = {
      {"", 4, Range(1, 4)},   {"3", 5, {3}},          {"1,3,5-12", 20, tenOfTwenty},
      {"5-", 7, {5, 6, 7}},   {"-2", 7, {1, 2}},      {"9-4", 10, {}},
      {"0", 5, {}},           {"3,", 5, {3}},         {"300-302", 400, {300, 301, 302}},
      {"2,2,4-4", 5, {2, 4}}, {"99999999999", 3, {}},
  };
  // An empty filter takes every page. "5-" runs to the last page and "-2" starts at page 1. A
  // reversed range "9-4", page "0" and a number too big for an int all select nothing without an
  // error. A trailing comma is accepted, and duplicates in "2,2,4-4" render once.
  for (const auto& c : cases)
    EXPECT_EQ(RenderedPages(c.Pages, c.PageCount), c.Rendered) << "Pages " << c.Pages;
}

// Each malformed value leaves the previous filter "4-6" in place and raises exactly one error
// dialog. Calls are cleared before every value so the count belongs to that value alone.
TEST(RenderPagesTest, ARefusedValueIsReportedAndThePreviousValueStays) {
  TScriptedDialogService dialogs;
  TLxRender render;
  render.SetPages("4-6");
  const char* refused[] = {",3", "1,,2", "1-,2", "a", "-", "1;2", "3 4"};
  for (const char* value : refused) {
    dialogs.ClearCalls();
    render.SetPages(value);
    EXPECT_EQ(render.Pages(), "4-6") << value;
    ASSERT_EQ(dialogs.Count(dkShowError), 1) << value;
    EXPECT_EQ(
        dialogs.Last(dkShowError).Text,
        "Pages should contain page numbers and/or page ranges\r\nseparated by commas. For example, 1,3,5-12");
  }
  // Surrounding spaces are trimmed rather than refused: "  2 " becomes "2", and a blank value
  // becomes the empty filter meaning all pages.
  dialogs.ClearCalls();
  render.SetPages("  2 ");
  EXPECT_EQ(render.Pages(), "2");
  render.SetPages(" ");
  EXPECT_EQ(render.Pages(), "");
  EXPECT_EQ(dialogs.Count(dkShowError), 0);
}

// ===== Names =====

TEST(RenderNamesTest, TheFirstOutputNameTakesTheGivenExtensionOrTheRendersOwn) {
  // A name without an extension, or with a trailing dot, takes the first pattern of the render's
  // list, ".html". An extension the caller gives is kept. A dot in a folder name ("a.b/") is not
  // taken as an extension. OutputFileName keeps the name exactly as given.
  TTempFolder folder;
  TMemoryStream stream;
  const struct {
    std::string Given;
    std::string Expected;
  } cases[] = {{"report", "report.html"},
               {"report.dat", "report.dat"},
               {"report.", "report.html"},
               {"a.b/report", "report.html"}};
  for (const auto& c : cases) {
    // A fresh render for each case, so OutputFiles never carries names over from an earlier case.
    TLxRender render;
    render.SetShowSetupDialog(false);
    render.SetFileExtension("*.html;*.htm");
    render.PrintRender(&stream, folder.File(c.Given));
    ASSERT_EQ(render.OutputFiles()->Count(), 1) << c.Given;
    // The expected path keeps everything up to and including the last '/' of the given name; when
    // there is no slash, rfind gives npos, and npos + 1 wraps to 0, so the prefix is empty.
    EXPECT_EQ(render.OutputFiles()->Strings(0),
              folder.File(c.Given.substr(0, c.Given.rfind('/') + 1) + c.Expected))
        << c.Given;
    EXPECT_EQ(render.OutputFileName(), folder.File(c.Given));
  }
  // The base names files but creates none.
  EXPECT_TRUE(folder.Files().empty());
}

// OnMakeReportFileName is asked once, with PageNo 1, even though the filter starts at page 2. The
// name the handler returns is the only file created. The page numbering inside that file still
// starts at 1.
TEST(RenderNamesTest, TheApplicationMayRenameTheFirstFileWhichIsAlwaysPageOne) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, 3);
  TTestWriter writer;
  writer.SetPages("2-3");
  std::vector<int> pageNumbers;
  writer.OnMakeReportFileName = [&](TVXRender*, std::string& FileName, int PageNo) {
    pageNumbers.push_back(PageNo);
    FileName = folder.File("renamed.out");
  };
  writer.PrintRender(&stream, folder.File("report.tst"));
  EXPECT_EQ(pageNumbers, std::vector<int>{1});
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"renamed.out"});
  EXPECT_EQ(ReadFileBytes(folder.File("renamed.out")), "page 2 as number 1\r\npage 3 as number 2\r\n");
}

// ===== The generation =====

TEST(RenderGenerationTest, EventsFireInOrderAndOnlyForPagesInTheFilter) {
  // Page 2 lies outside "1,3", so it gets neither page event nor a line. PagesInRange counts the
  // two pages that were rendered.
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, 3);
  TTestWriter writer;
  writer.SetPages("1,3");
  writer.PrintRender(&stream, folder.File("out.tst"));
  EXPECT_EQ(writer.Log,
            (TLog{"OnDocBegin", "OnPageBegin:1", "OnPageEnd:1", "OnPageBegin:3", "OnPageEnd:3", "OnDocEnd"}));
  EXPECT_EQ(writer.PagesInRange(), 2);
  EXPECT_EQ(ReadFileBytes(folder.File("out.tst")), "page 1 as number 1\r\npage 3 as number 2\r\n");
}

// Filter "7-9" matches none of the three pages, yet the writer opens its file before converting.
// So the document events still fire and an empty file remains.
TEST(RenderGenerationTest, AFilterWithoutPagesStillMakesTheFileAndTheDocumentEvents) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, 3);
  TTestWriter writer;
  writer.SetPages("7-9");
  writer.PrintRender(&stream, folder.File("out.tst"));
  EXPECT_EQ(writer.Log, (TLog{"OnDocBegin", "OnDocEnd"}));
  EXPECT_TRUE(FileExists(folder.File("out.tst")));
  EXPECT_EQ(FileSize(folder.File("out.tst")), 0);
}

// Continue arrives false on every call. The handler asks again twice, so there are three requests,
// all sharing one TLxEMailInfo. That object attaches the first output file, has a sent date set,
// and leaves recipients and subject empty. Opening after generation asks the shell once, for the
// first file.
TEST(RenderGenerationTest, EMailRequestsRepeatWhileTheHandlerAsksAndOpenUsesTheFirstFile) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, 2);
  TScriptedDialogService dialogs;
  TTestWriter writer;
  writer.SetEMailAfterGenerate(true);
  writer.SetOpenAfterGenerate(true);
  std::vector<TLxEMailInfo*> requests;
  writer.OnEMail = [&](TVXRender*, TLxEMailInfo* Info, bool& Continue) {
    EXPECT_FALSE(Continue);
    requests.push_back(Info);
    Continue = requests.size() < 3;
  };
  writer.PrintRender(&stream, folder.File("out.tst"));
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0], requests[2]);
  ASSERT_EQ(writer.EMailInfo(), requests[0]);
  ASSERT_EQ(writer.EMailInfo()->Attachments->Count(), 1);
  EXPECT_EQ(writer.EMailInfo()->Attachments->Strings(0), folder.File("out.tst"));
  EXPECT_GT(writer.EMailInfo()->SentDate, 0);
  EXPECT_TRUE(writer.EMailInfo()->ToList->Count() == 0 && writer.EMailInfo()->Subject.empty());
  ASSERT_EQ(dialogs.Count(dkShellOpen), 1);
  EXPECT_EQ(dialogs.Last(dkShellOpen).Text, folder.File("out.tst"));
}

// The hook is keyed by class name. mrCancel sets Cancelled, fires no event and creates no file,
// while mrOk lets the run go on. The hook captures this iteration's locals by reference, so it is
// replaced each time and cleared before they go out of scope.
TEST(RenderGenerationTest, ACancelledSetupDialogCreatesNothingAndFiresNothing) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, 2);
  for (TModalResult answer : {mrCancel, mrOk}) {
    int shown = 0;
    SetRenderSetupDialogHook("TTestWriter", [&](TLxRender* Render) {
      EXPECT_EQ(Render->ClassName(), "TTestWriter");
      ++shown;
      return answer;
    });
    TTestWriter writer;
    writer.SetShowSetupDialog(true);
    writer.PrintRender(&stream, folder.File("out.tst"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(writer.Cancelled(), answer == mrCancel);
    EXPECT_EQ(writer.Log.empty(), answer == mrCancel);
    EXPECT_EQ(FileExists(folder.File("out.tst")), answer == mrOk);
  }
  SetRenderSetupDialogHook("TTestWriter", nullptr);
  // Without a dialog for its class a render generates at once.
  TTestWriter writer;
  writer.SetShowSetupDialog(true);
  EXPECT_EQ(writer.ExecuteSetupDialog(), mrOk);
}

// Without OnDecodeImage, the encoded image record is dropped and the writer never sees a bitmap.
// Once the handler sizes the bitmap to 5x2, PrintBitmapRect receives it between the page events.
TEST(RenderGenerationTest, EncodedImagesReachTheWriterOnlyThroughTheDecodeHandler) {
  TMemoryStream stream;
  TMemoryStream jpeg;
  jpeg.WriteBuffer("ENCODED", 7);
  RecordReport(stream, [&](TReportFiler& R) {
    // Rewound so the whole seven encoded bytes are recorded.
    jpeg.SetPosition(0);
    R.PrintImageRect(1, 1, 2, 2, &jpeg, "JPG");
  });
  TTempFolder folder;
  TTestWriter writer;
  writer.PrintRender(&stream, folder.File("a.tst"));
  EXPECT_EQ(writer.Log, (TLog{"OnDocBegin", "OnPageBegin:1", "OnPageEnd:1", "OnDocEnd"}));
  writer.Log.clear();
  writer.OnDecodeImage = [](TObject*, TStream* Image, const std::string& Type, TBitmap* Bitmap) {
    EXPECT_EQ(Type, "JPG");
    EXPECT_EQ(Image->Size(), 7);
    Bitmap->SetSize(5, 2);
  };
  // The report stream must be rewound, because the first run left it at its end.
  stream.SetPosition(0);
  writer.PrintRender(&stream, folder.File("b.tst"));
  EXPECT_EQ(writer.Log, (TLog{"OnDocBegin", "OnPageBegin:1", "Bitmap:5x2", "OnPageEnd:1", "OnDocEnd"}));
}

// SetVersion is ignored; the test checks only the fixed prefix and that the value does not change.
TEST(RenderGenerationTest, TheLibraryVersionCannotBeChanged) {
  TLxRender render;
  EXPECT_EQ(render.Version().rfind("1.0 [4.05", 0), 0u) << render.Version();
  const std::string before = render.Version();
  render.SetVersion("9.9");
  EXPECT_EQ(render.Version(), before);
}

// ===== Aborting =====

TEST(RenderAbortTest, CancelOnlyRequestsAndTheFilesGoWhenTheOperationHasReturned) {
  // AbortRender called from page 2's OnPageBegin only requests the stop. The output stays open
  // through that handler and through the rest of the base PageBegin. No further page or document
  // events fire. Once PrintRender has returned, the created file is gone, no e-mail or shell open
  // happens, and OutputStream is null.
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, 3);
  TScriptedDialogService dialogs;
  TTestWriter writer;
  writer.SetEMailAfterGenerate(true);
  writer.SetOpenAfterGenerate(true);
  int emails = 0;
  writer.OnEMail = [&](TVXRender*, TLxEMailInfo*, bool&) { ++emails; };
  bool openDuringCancel = false;
  writer.WatchPage = 2;
  writer.OnPageBegin = [&](TVXRender*) {
    writer.Log.push_back("OnPageBegin:" + writer.Page());
    if (writer.Converter()->CurrentPage() != 2) return;
    writer.AbortRender();
    writer.AbortRender();  // a second press changes nothing
    openDuringCancel = writer.OutputStream() != nullptr;
  };
  writer.PrintRender(&stream, folder.File("out.tst"));
  EXPECT_TRUE(openDuringCancel);
  EXPECT_TRUE(writer.OutputOpenAfterPageBegin) << "the file went while the writer's PageBegin still ran";
  EXPECT_TRUE(writer.Cancelled());
  EXPECT_EQ(writer.Log, (TLog{"OnDocBegin", "OnPageBegin:1", "OnPageEnd:1", "OnPageBegin:2"}));
  EXPECT_TRUE(folder.Files().empty());
  EXPECT_EQ(emails, 0);
  EXPECT_EQ(dialogs.Count(dkShellOpen), 0);
  EXPECT_EQ(writer.OutputStream(), nullptr);
}

// A progress window that presses Cancel when a given page is shown.
class TFakeProgress : public TLxRenderProgress {
public:
  // CancelAt -1 never matches, because the current values reported start at 0.
  TFakeProgress(TLxRender* Render, TLog& Log, int CancelAt)
      : FRender(Render), FLog(Log), FCancelAt(CancelAt) {}
  // Logging on destruction shows when the render releases the window it got from the hook.
  ~TFakeProgress() override { FLog.push_back("closed"); }
  void SetTotal(int Value) override { FLog.push_back("total " + std::to_string(Value)); }
  // Calling AbortRender from inside a progress update shows that the window's Cancel has the same
  // effect as a direct call.
  void SetCurrent(int Value) override {
    FLog.push_back("current " + std::to_string(Value));
    if (Value == FCancelAt) FRender->AbortRender();
  }
  void Show() override { FLog.push_back("show"); }

private:
  TLxRender* FRender;
  // A reference to the test's log, which outlives the window because the render destroys it before
  // PrintRender returns.
  TLog& FLog;
  int FCancelAt;
};

// The total is the number of pages in the filter: "2-4" over four pages gives 3. Current starts at
// 0 before Show, then advances once per rendered page. Cancelling at 2 stops before "current 3",
// still closes the window, leaves no file and skips OnDocEnd.
TEST(RenderAbortTest, TheProgressWindowCountsRenderedPagesAndItsCancelStopsTheRun) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, 4);
  for (int cancelAt : {-1, 2}) {
    TLog progress;
    SetRenderProgressHook(
        [&](TLxRender* Render) { return std::make_unique<TFakeProgress>(Render, progress, cancelAt); });
    TTestWriter writer;
    writer.SetPages("2-4");
    writer.PrintRender(&stream, folder.File("out.tst"));
    // Cleared right after the run, because the hook captures this iteration's log and cancelAt by
    // reference.
    SetRenderProgressHook(nullptr);
    if (cancelAt < 0) {
      EXPECT_EQ(progress, (TLog{"total 3", "current 0", "show", "total 3", "current 1", "total 3",
                                "current 2", "total 3", "current 3", "closed"}));
      EXPECT_TRUE(FileExists(folder.File("out.tst")));
    } else {
      EXPECT_EQ(progress, (TLog{"total 3", "current 0", "show", "total 3", "current 1", "total 3",
                                "current 2", "closed"}));
      EXPECT_TRUE(folder.Files().empty());
      EXPECT_EQ(std::count(writer.Log.begin(), writer.Log.end(), "OnDocEnd"), 0);
    }
  }
  // Without ShowProgress no window is asked for.
  TLog progress;
  // With SetShowProgress(false), the hook is never called, so the log stays empty.
  SetRenderProgressHook(
      [&](TLxRender* Render) { return std::make_unique<TFakeProgress>(Render, progress, -1); });
  TTestWriter quiet;
  quiet.SetShowProgress(false);
  quiet.PrintRender(&stream, folder.File("quiet.tst"));
  SetRenderProgressHook(nullptr);
  EXPECT_TRUE(progress.empty());
}

// The parent folder does not exist, so opening fails. The single error dialog starts with
// FileMessage and continues with the system's reason naming the file. The run is marked cancelled,
// no event fires, and the missing folder is not created.
TEST(RenderAbortTest, AnOutputThatCannotBeCreatedIsReportedAndLeavesNoFile) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, 2);
  TScriptedDialogService dialogs;
  TTestWriter writer;
  writer.PrintRender(&stream, folder.File("missing/out.tst"));
  ASSERT_EQ(dialogs.Count(dkShowError), 1);
  // The general advice, then the system's reason, which names the file.
  EXPECT_EQ(dialogs.Last(dkShowError).Text.rfind(FileMessage + "\r\n\r\nCannot create file \"", 0), 0u)
      << dialogs.Last(dkShowError).Text;
  EXPECT_TRUE(writer.Cancelled());
  EXPECT_TRUE(writer.Log.empty());
  EXPECT_FALSE(DirectoryExists(folder.File("missing")));
}

// Both damaged streams make PrintRender throw to its caller. OnDocEnd, e-mail and shell open never
// happen. The run's own out.tst is removed, while keep.tst, which existed before the run, keeps
// its bytes.
TEST(RenderAbortTest, ADamagedStreamRaisesToTheCallerAndRemovesOnlyThisRunsFiles) {
  TTempFolder folder;
  TMemoryStream good;
  RecordPages(good, 3);
  // The same report cut in the middle of its last page, and one with a bad signature.
  TMemoryStream cut;
  // The last six bytes are dropped, cutting the report inside its last page.
  cut.WriteBuffer(good.Memory(), good.Size() - 6);
  TMemoryStream badHeader;
  badHeader.WriteBuffer("X", 1);
  // Only the first byte is replaced; the rest of the stream is copied unchanged.
  badHeader.WriteBuffer(good.Memory() + 1, good.Size() - 1);
  WriteFileBytes(folder.File("keep.tst"), "earlier");
  for (TMemoryStream* stream : {&cut, &badHeader}) {
    TScriptedDialogService dialogs;
    TTestWriter writer;
    writer.SetEMailAfterGenerate(true);
    writer.SetOpenAfterGenerate(true);
    writer.OnEMail = [](TVXRender*, TLxEMailInfo*, bool&) { ADD_FAILURE() << "e-mail after a failure"; };
    stream->SetPosition(0);
    EXPECT_THROW(writer.PrintRender(stream, folder.File("out.tst")), Exception);
    EXPECT_EQ(std::count(writer.Log.begin(), writer.Log.end(), "OnDocEnd"), 0);
    EXPECT_EQ(dialogs.Count(dkShellOpen), 0);
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"keep.tst"});
  }
  EXPECT_EQ(ReadFileBytes(folder.File("keep.tst")), "earlier");
}

// The second run on the same writer replaces OutputFiles with its own name. Its abort on the first
// page removes only second.tst, and first.tst keeps its content.
TEST(RenderAbortTest, ARenderRunTwiceKeepsTheFirstRunsFilesWhenTheSecondIsAborted) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, 2);
  TTestWriter writer;
  writer.PrintRender(&stream, folder.File("first.tst"));
  const std::string first = ReadFileBytes(folder.File("first.tst"));
  EXPECT_EQ(first, "page 1 as number 1\r\npage 2 as number 2\r\n");
  writer.OnPageBegin = [&](TVXRender*) { writer.AbortRender(); };
  stream.SetPosition(0);
  writer.PrintRender(&stream, folder.File("second.tst"));
  ASSERT_EQ(writer.OutputFiles()->Count(), 1);
  EXPECT_EQ(writer.OutputFiles()->Strings(0), folder.File("second.tst"));
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"first.tst"});
  // Aborting after a run has ended touches nothing.
  writer.OnPageBegin = nullptr;
  stream.SetPosition(0);
  writer.PrintRender(&stream, folder.File("third.tst"));
  // The third run has already returned, so this call must not remove third.tst.
  writer.AbortRender();
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"first.tst", "third.tst"}));
  EXPECT_EQ(ReadFileBytes(folder.File("first.tst")), first);
}

}  // namespace
