// The filer's job and page cycle: the bytes of the header and page records, the page chain
// with page selection and aborted pages, the stream modes and the 16-bit page count.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FilerRun.h"
#include "engine/VXDefine.h"
#include "platform/FileUtils.h"

using namespace pagepress;

namespace {

// After the 48 header bytes comes the 19-byte page record, and the stream ends at the last page's
// end code. A user stream is left positioned at its end.
TEST(FilerJobTest, AOnePageStreamBeginsWithTheDocumentedBytes) {
  TFilerRun run;
  run.Run([](TReportFiler&) {});
  const std::vector<uint8_t> bytes = run.Bytes();
  // "Z", version 2017, empty title, PageCount 1, FirstPage 1, LastPage 9999, 8.5 x 11 in,
  // four zero margins, portrait, bin 265, no collate, simplex, 1 copy, paper 1, no custom
  // size, no output file name.
  std::vector<uint8_t> header = {0x5A, 0xE1, 0x07, 0x00, 0x01, 0x00, 0x01, 0x00, 0x0F,
                                 0x27, 0x00, 0x00, 0x08, 0x41, 0x00, 0x00, 0x30, 0x41};
  // The 16 zero bytes are the four margins as 4-byte singles.
  header.insert(header.end(), 16, 0x00);
  const std::vector<uint8_t> printer = {0x00, 0x09, 0x01, 0x00, 0x00, 0x01, 0x00,
                                        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  header.insert(header.end(), printer.begin(), printer.end());
  // 18 + 16 + 14 = 48 header bytes.
  ASSERT_EQ(header.size(), 48u);
  ASSERT_GT(bytes.size(), 48u + 19u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 48), header);
  // The opcode is followed by two zero Int32 links, page number 1, and 8.5 and 11 as singles, the
  // same float bytes as the header's paper size.
  const std::vector<uint8_t> page = {0x50, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
                                     0x00, 0x00, 0x00, 0x08, 0x41, 0x00, 0x00, 0x30, 0x41};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 48, bytes.begin() + 48 + 19), page);
  EXPECT_EQ(bytes.back(), pcPageEnd) << "nothing follows the last page";
  EXPECT_EQ(run.Stream.Position(), run.Stream.Size()) << "a user stream is left after the last byte";
}

// Each page, the first and every new one, opens with the same full run of state records and, here
// with nothing drawn, ends right after it. The values match too, not only the codes.
TEST(FilerJobTest, EveryPageStartsWithTheWholeState) {
  TFilerRun run;
  const auto pages = run.Run([](TReportFiler& F) { F.NewPage(); });
  const std::vector<uint8_t> state = {41, 42, 43, 51, 52, 53, 63, 55, 57, 56, 58, 59, 60,
                                      61, 62, 54, 71, 72, 73, 74, 28, 29, 26, 27, 82};
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(CodesOf(pages[0]), state);
  EXPECT_EQ(CodesOf(pages[1]), state);
  EXPECT_EQ(pages[1][3].Text, "Arial");
  EXPECT_FLOAT_EQ(pages[1][20].Singles[0], 100.0f);
}

// Each page prints its own name; FirstPage, LastPage and PageSelection decide what is kept.
std::vector<std::string> PrintNamedPages(TFilerRun& Run, int Pages) {
  const auto pages = Run.Run([Pages](TReportFiler& F) {
    for (int page = 1; page <= Pages; ++page) {
      if (page > 1) F.NewPage();
      F.PrintXY(1, 1, "page " + std::to_string(page));
    }
  });
  std::vector<std::string> texts;
  for (const auto& page : pages) {
    const auto pageTexts = TextsOf(page);
    texts.push_back(pageTexts.empty() ? "" : pageTexts.front());
  }
  return texts;
}

// Page 2 is not written, and the chain links page 1 straight to page 3. That page is numbered 2
// because page numbers count stream pages, not report pages.
TEST(FilerJobTest, APageOutsideTheSelectionLeavesNoBytesAndTheChainSkipsIt) {
  TFilerRun run;
  run.Filer.SetPageSelection("1,3");
  EXPECT_EQ(PrintNamedPages(run, 3), (std::vector<std::string>{"page 1", "page 3"}));
  EXPECT_EQ(run.Text().find("page 2"), std::string::npos);
  TPageStreamReader reader(&run.Stream);
  EXPECT_EQ(reader.ReadHeader().PageCount, 2);
  const TPageHeader first = reader.GotoPage(1);
  const TPageHeader second = reader.GotoPage(2);
  EXPECT_EQ(first.NextPage, second.Offset);
  EXPECT_EQ(second.PrevPage, first.Offset);
  EXPECT_EQ(second.NextPage, 0);
  EXPECT_EQ(second.PageNumber, 2) << "page numbers count the pages in the stream";
  EXPECT_EQ(TextsOf(ReadPageRecords(reader)), (std::vector<std::string>{"page 3"}));
}

// With LastPage 2, page 3 is dropped, page 2 ends the chain, and the header records 2.
TEST(FilerJobTest, ALastPageOutsideTheRangeEndsTheChainEarlier) {
  TFilerRun run;
  run.Filer.SetLastPage(2);
  EXPECT_EQ(PrintNamedPages(run, 3), (std::vector<std::string>{"page 1", "page 2"}));
  TPageStreamReader reader(&run.Stream);
  EXPECT_EQ(reader.ReadHeader().LastPage, 2);
  EXPECT_EQ(reader.GotoPage(2).NextPage, 0);
}

// AbortPage drops page 2's drawing and anything drawn after it until the next NewPage. The
// following page is numbered 2 and linked from page 1.
TEST(FilerJobTest, AnAbortedPageIsDiscardedAndNotCounted) {
  TFilerRun run;
  const auto pages = run.Run([](TReportFiler& F) {
    F.PrintXY(1, 1, "one");
    F.NewPage();
    F.PrintXY(1, 1, "gone");
    F.AbortPage();
    F.PrintXY(1, 2, "also gone");
    F.NewPage();
    F.PrintXY(1, 1, "two");
  });
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(TextsOf(pages[1]), (std::vector<std::string>{"two"}));
  EXPECT_EQ(run.Text().find("gone"), std::string::npos);
  TPageStreamReader reader(&run.Stream);
  EXPECT_EQ(reader.ReadHeader().PageCount, 2);
  const TPageHeader second = reader.GotoPage(2);
  EXPECT_EQ(second.PageNumber, 2);
  EXPECT_EQ(reader.GotoPage(1).NextPage, second.Offset);
}

TEST(FilerJobTest, AnAbortedLastPageEndsTheChainAtThePageBefore) {
  TFilerRun run;
  const auto pages = run.Run([](TReportFiler& F) {
    F.PrintXY(1, 1, "one");
    F.NewPage();
    F.PrintXY(1, 1, "gone");
    F.AbortPage();
  });
  ASSERT_EQ(pages.size(), 1u);
  TPageStreamReader reader(&run.Stream);
  EXPECT_EQ(reader.ReadHeader().PageCount, 1);
  EXPECT_EQ(reader.GotoPage(1).NextPage, 0);
  EXPECT_EQ(run.Text().find("gone"), std::string::npos);
}

// AbortReport throws EAbort. Page 2 is still closed with its end code and counted in the header,
// but nothing drawn after the abort is kept.
TEST(FilerJobTest, AnAbortedReportStillEndsItsLastPage) {
  TFilerRun run;
  EXPECT_THROW(run.Run([](TReportFiler& F) {
    F.PrintXY(1, 1, "one");
    F.NewPage();
    F.PrintXY(1, 1, "two");
    F.AbortReport();
    F.PrintXY(1, 2, "never");
  }),
               EAbort);
  EXPECT_FALSE(run.Filer.Printing());
  const auto pages = ReadAllPages(&run.Stream);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].back().Code, pcPageEnd);
  EXPECT_EQ(TextsOf(pages[1]), (std::vector<std::string>{"two"}));
  TPageStreamReader reader(&run.Stream);
  EXPECT_EQ(reader.ReadHeader().PageCount, 2);
  EXPECT_EQ(reader.GotoPage(2).NextPage, 0);
}

// The page count must fit a signed 16-bit value, so 32767 pages is the limit. The loop variable
// equals the page already begun, and NewPage at 32767 would open page 32768, which throws.
// GotoPage(40000) lands on the last page, 32767.
TEST(FilerJobTest, TooManyPagesRaiseInsteadOfWrapping) {
  TFilerRun run;
  run.Filer.SetLastPage(40000);
  int pages = 0;
  try {
    run.Run([&pages](TReportFiler& F) {
      for (pages = 1; pages <= 32768; ++pages) F.NewPage();
    });
    FAIL() << "no failure";
  } catch (const EPagePress& e) {
    EXPECT_EQ(e.Message(), "Too many pages for a page stream.");
  }
  EXPECT_EQ(pages, 32767) << "page 32768 is the first that does not fit";
  EXPECT_FALSE(run.Filer.Printing());
  TPageStreamReader reader(&run.Stream);
  EXPECT_EQ(reader.ReadHeader().PageCount, 32767);
  EXPECT_EQ(reader.GotoPage(40000).PageNumber, 32767);
}

TEST(FilerJobTest, ALongReportKeepsEveryPageUnlessLastPageIsSet) {
  // Left at its default, LastPage does not cut a report at page 9999.
  TFilerRun run;
  run.Run([](TReportFiler& F) {
    // 10000 NewPage calls after page 1 give 10001 pages.
    for (int page = 2; page <= 10001; ++page) F.NewPage();
  });
  TPageStreamReader reader(&run.Stream);
  EXPECT_EQ(reader.ReadHeader().PageCount, 10001);
  EXPECT_EQ(reader.Header().LastPage, 9999);
  EXPECT_EQ(reader.GotoPage(10001).PageNumber, 10001);
  // Set, even to the default value, it is honoured; an engine assigned from it keeps it.
  TFilerRun limited;
  // An explicit SetLastPage sets LastPageSet even at the default value. Assign copies the flag,
  // while a default filer has it clear; so this run stops at 9999 pages.
  limited.Filer.SetLastPage(9999);
  TReportFiler copy;
  copy.Assign(&limited.Filer);
  EXPECT_TRUE(copy.LastPageSet());
  EXPECT_FALSE(TReportFiler().LastPageSet());
  limited.Run([](TReportFiler& F) {
    for (int page = 2; page <= 10001; ++page) F.NewPage();
  });
  TPageStreamReader limitedReader(&limited.Stream);
  EXPECT_EQ(limitedReader.ReadHeader().PageCount, 9999);
}

// ===== Stream modes =====

// The same small report in every mode gives the same bytes.
void SmallReport(TReportFiler& Filer) {
  // Only the title and a two-page body are set, so each caller picks the stream mode.
  Filer.SetTitle("Modes");
  Filer.OnPrint = [&Filer](TObject*) {
    Filer.PrintXY(1, 1, "first");
    Filer.NewPage();
    Filer.PrintXY(1, 1, "second");
  };
}

std::vector<uint8_t> FileBytes(const std::string& FileName) {
  TMemoryStream stream;
  stream.LoadFromFile(FileName);
  return std::vector<uint8_t>(stream.Memory(), stream.Memory() + stream.Size());
}

// The user stream starts with 29 stale bytes. The files of the other modes must equal its final
// bytes exactly, which holds only if the stale bytes were not kept.
TEST(FilerJobTest, AllFourStreamModesWriteTheSameStream) {
  TMemoryStream user;
  user.WriteBuffer("stale bytes of an earlier use", 29);
  TReportFiler userFiler;
  SmallReport(userFiler);
  userFiler.SetStreamMode(smUser);
  userFiler.SetStream(&user);
  userFiler.Execute();
  EXPECT_EQ(user.Position(), user.Size());
  const std::vector<uint8_t> expected(user.Memory(), user.Memory() + user.Size());
  ASSERT_EQ(ReadAllPages(&user).size(), 2u);

  const std::string folder = GetTempPath();
  for (TStreamMode mode : {smMemory, smFile, smTempFile}) {
    TReportFiler filer;
    SmallReport(filer);
    filer.SetStreamMode(mode);
    // An empty name in smTempFile mode gets a generated file in the temp folder whose name starts
    // with "VX". The other modes get one file per mode.
    filer.SetFileName(mode == smTempFile ? "" : folder + "filer-mode-" + std::to_string(mode) + ".vsn");
    filer.Execute();
    const std::string name = filer.FileName();
    ASSERT_TRUE(FileExists(name)) << "mode " << mode;
    if (mode == smTempFile) {
      EXPECT_EQ(ExtractFilePath(name), folder);
      EXPECT_EQ(ExtractFileName(name).substr(0, 2), "VX");
    }
    EXPECT_EQ(FileBytes(name), expected) << "mode " << mode;
    DeleteFile(name);
  }
}

// In memory mode the report is built first, and the missing file name only fails when the stream
// is saved at the end. OnAfterPrint still fires and printing stops.
TEST(FilerJobTest, AMemoryStreamWithoutFileNameFailsAtTheEndAndStillFiresOnAfterPrint) {
  TReportFiler filer;
  filer.SetStreamMode(smMemory);
  bool afterPrint = false;
  bool recorded = false;
  filer.OnPrint = [&filer, &recorded](TObject*) {
    filer.PrintXY(1, 1, "built");
    recorded = true;
  };
  filer.OnAfterPrint = [&afterPrint](TObject*) { afterPrint = true; };
  EXPECT_THROW(filer.Execute(), EStreamError);
  EXPECT_TRUE(recorded);
  EXPECT_TRUE(afterPrint);
  EXPECT_FALSE(filer.Printing());
}

TEST(FilerJobTest, UserModeWithoutAStreamIsRefused) {
  TReportFiler filer;
  filer.SetStreamMode(smUser);
  try {
    filer.Execute();
    FAIL() << "no failure";
  } catch (const EPagePress& e) {
    EXPECT_EQ(e.Message(), "StreamMode is smUser but Stream is nil");
  }
  EXPECT_FALSE(filer.Printing());
}

// Creating the file fails before OnPrint runs, and the filer can run a new job afterwards.
TEST(FilerJobTest, AFileThatCannotBeCreatedStopsTheJobBeforeItStarts) {
  TReportFiler filer;
  filer.SetStreamMode(smFile);
  filer.SetFileName(GetTempPath() + "no-such-folder/x/report.vsn");
  bool printed = false;
  filer.OnPrint = [&printed](TObject*) { printed = true; };
  EXPECT_THROW(filer.Execute(), EFCreateError);
  EXPECT_FALSE(printed);
  EXPECT_FALSE(filer.Printing());
  // The filer is usable again afterwards.
  TMemoryStream stream;
  filer.SetStreamMode(smUser);
  filer.SetStream(&stream);
  filer.Execute();
  EXPECT_TRUE(printed);
}

TEST(FilerJobTest, AReportThatFailsLeavesNoFileAndKeepsTheEarlierOne) {
  // The process id keeps the folder separate for each test process.
  const std::string folder = GetTempPath() + "filer-failure-" + std::to_string(::getpid()) + "/";
  ForceDirectories(folder);
  const std::string name = folder + "report.vsn";
  {
    TFileStream earlier(name, fmCreate);
    earlier.WriteBuffer("earlier", 7);
  }
  // In both file and memory modes, a report that throws midway leaves the earlier file's seven
  // bytes untouched.
  for (TStreamMode mode : {smFile, smMemory}) {
    TReportFiler filer;
    filer.SetStreamMode(mode);
    filer.SetFileName(name);
    filer.OnPrint = [&filer](TObject*) {
      filer.PrintXY(1, 1, "half a report");
      filer.NewPage();
      throw EConvertError("the report's data is wrong");
    };
    EXPECT_THROW(filer.Execute(), EConvertError) << "mode " << mode;
    EXPECT_FALSE(filer.Printing());
    EXPECT_EQ(FileBytes(name), std::vector<uint8_t>({'e', 'a', 'r', 'l', 'i', 'e', 'r'})) << "mode " << mode;
  }
  // Nothing else is left in the folder; a report that succeeds replaces the earlier file.
  TReportFiler filer;
  SmallReport(filer);
  filer.SetStreamMode(smFile);
  filer.SetFileName(name);
  filer.Execute();
  {
    TFileStream written(name, fmOpenRead);
    EXPECT_EQ(ReadAllPages(&written).size(), 2u);
  }
  EXPECT_TRUE(DeleteFile(name));
  // RemoveDir succeeds only on an empty folder, so no extra file from the runs remains.
  EXPECT_TRUE(RemoveDir(folder)) << "a part file was left behind";
}

// Drawing calls made outside Execute are refused with EPagePress.
TEST(FilerJobTest, DrawingOutsideAJobIsRefused) {
  TReportFiler filer;
  try {
    filer.Rectangle(0, 0, 1, 1);
    FAIL() << "no failure";
  } catch (const EPagePress& e) {
    EXPECT_EQ(e.Message(), "Invalid method call.  PagePress is not printing.");
  }
}

}  // namespace
