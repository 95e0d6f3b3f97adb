// Output files are never lost: a render (text, PDF, HTML, RTF) or a recording that fails, is
// cancelled or cannot write leaves a file of the same name exactly as it was (and nothing else
// behind), and one that succeeds replaces it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>

#include "RenderTestSupport.h"
#include "platform/Exceptions.h"
#include "platform/PendingFile.h"
#include "platform/ScriptedDialogService.h"
#include "support/TestNames.h"
#include "writers/LxRender_HTML.h"
#include "writers/LxRender_PDF.h"
#include "writers/LxRender_RTF.h"
#include "writers/LxRender_Text.h"

using namespace pagepress;

namespace {

// Each failure case first writes this text into the target, and it must read back byte for byte
// afterwards.
const std::string Yesterday = "yesterday's document, which must survive";

// While it lives, no file of this process may grow beyond Bytes: writes past that fail with
// "File too large" instead of filling the disk, which is how a full disk looks to the program.
class TFileSizeLimit {
public:
  // SIGXFSZ is ignored first. By default that signal ends the process when a write passes the
  // limit; while it is ignored, the write fails with EFBIG instead. Only the soft limit changes,
  // and the old limit is kept for the destructor.
  explicit TFileSizeLimit(rlim_t Bytes) {
    FPreviousHandler = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &FPrevious);
    rlimit limit = FPrevious;
    limit.rlim_cur = Bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit is lifted before the old handler returns. That way no write made between the two
  // steps can raise the signal once the default action is back.
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FPrevious);
    ::signal(SIGXFSZ, FPreviousHandler);
  }
  // Copying is deleted because each copy would restore the saved limit and handler again when
  // destroyed.
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
  rlimit FPrevious{};
  sighandler_t FPreviousHandler = SIG_DFL;
};

// A report of a few pages with enough on them that its PDF and its snapshot are some
// kilobytes long.
void BusyReport(TReportFiler& R) {
  // Four pages, each with 30 lines from 0.3 to 9.0 and a frame. NewPage is called only between
  // pages.
  for (int page = 1; page <= 4; ++page) {
    if (page > 1) R.NewPage();
    for (int line = 1; line <= 30; ++line)
      R.PrintXY(1, line * 0.3, "Page " + std::to_string(page) + ", line " + std::to_string(line));
    R.Rectangle(1, 1, 7, 10);
  }
}

// The snapshot of BusyReport, cut inside its last page: readers fail there, after the
// writers have written the first pages.
void DamagedSnapshot(TMemoryStream& Stream) {
  TMemoryStream whole;
  RecordReport(whole, BusyReport);
  Stream.Clear();
  // Everything but the last 40 bytes is copied, so a reader gets through the early pages and then
  // hits the end of the data.
  Stream.WriteBuffer(whole.Memory(), whole.Size() - 40);
  // Rewound so the render reads the snapshot from its first byte.
  Stream.SetPosition(0);
}

template <typename TRender>
void Convert(TStream* Snapshot, const std::string& Target, const std::function<void(TRender&)>& Setup = {}) {
  TRender render;
  // With no setup dialog and no progress window, the render runs without a user.
  render.SetShowSetupDialog(false);
  render.SetShowProgress(false);
  // Setup runs before PrintRender, so its event handlers are in place for the whole render.
  if (Setup) Setup(render);
  render.PrintRender(Snapshot, Target);
}

// Converts a damaged snapshot: the render raises the reader's error.
template <typename TRender>
void ConvertDamaged(const std::string& Target) {
  TMemoryStream snapshot;
  DamagedSnapshot(snapshot);
  EXPECT_THROW(Convert<TRender>(&snapshot, Target), EReadError);
}

// Converts a sound snapshot and cancels on page 2.
template <typename TRender>
void ConvertCancelled(const std::string& Target) {
  TMemoryStream snapshot;
  RecordReport(snapshot, BusyReport);
  Convert<TRender>(&snapshot, Target, [](TRender& Render) {
    Render.OnPageBegin = [&Render](TVXRender*) {
      // Render refers to the object that Convert owns, which lives until PrintRender returns. Page
      // 1 has already been written when page 2 begins, so the abort comes with output under way.
      if (Render.Converter()->CurrentPage() == 2) Render.AbortRender();
    };
  });
}

// Converts a sound snapshot onto a disk that is full after 2 KB: the render shows that the
// output could not be written, naming it.
template <typename TRender>
void ConvertOntoAFullDisk(const std::string& Target) {
  TMemoryStream snapshot;
  RecordReport(snapshot, BusyReport);
  // Collects the dialogs the render shows, so the error message can be checked.
  TScriptedDialogService dialogs;
  {
    // The limit lives only around the render, so the reads afterwards run without it.
    TFileSizeLimit limit(2048);
    Convert<TRender>(&snapshot, Target);
  }
  // Exactly one error dialog is expected. Its text starts with the fixed words and names both the
  // target and the system's reason.
  ASSERT_EQ(dialogs.Count(dkShowError), 1);
  const std::string message = dialogs.Last(dkShowError).Text;
  EXPECT_EQ(message.rfind("File could not be written!", 0), 0u) << message;
  EXPECT_NE(message.find(Target), std::string::npos) << message;
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
}

// Records BusyReport with the file engine into Target.
void Record(TStreamMode Mode, const std::string& Target, const std::function<void(TReportFiler&)>& Body) {
  TReportFiler filer;
  filer.SetStreamMode(Mode);
  filer.SetFileName(Target);
  // OnPrint hands the filer to Body, so Execute runs the report body on this filer.
  filer.OnPrint = [&filer, &Body](TObject*) { Body(filer); };
  filer.Execute();
}

// A report that fails on its third page.
void RecordFailing(TStreamMode Mode, const std::string& Target) {
  // BusyReport's four pages and two more page breaks come before the throw, so output has been
  // produced by the time it fails. The exception must pass out of Execute as an Exception.
  EXPECT_THROW(Record(Mode, Target,
                      [](TReportFiler& F) {
                        BusyReport(F);
                        F.NewPage();
                        F.NewPage();
                        throw Exception("The database went away");
                      }),
               Exception);
}

void RecordAborted(TStreamMode Mode, const std::string& Target) {
  // After AbortReport the body goes on with NewPage, and EAbort must come out of Execute.
  EXPECT_THROW(Record(Mode, Target,
                      [](TReportFiler& F) {
                        BusyReport(F);
                        F.AbortReport();
                        F.NewPage();
                      }),
               EAbort);
}

void RecordOntoAFullDisk(TStreamMode Mode, const std::string& Target) {
  // A 2 KB limit stops the recording partway through BusyReport.
  TFileSizeLimit limit(2048);
  try {
    Record(Mode, Target, BusyReport);
    FAIL() << "no failure";
  } catch (const EWriteError& e) {
    // The write error names the target, not a temporary file.
    EXPECT_NE(e.Message().find(Target), std::string::npos) << e.Message();
  }
}

// One row of the parameterised test: a case name, the target's file name inside the folder, and
// the failing action, which receives the target's full path.
struct TFailureCase {
  const char* Name;
  const char* Target;
  std::function<void(const std::string& Target)> Fail;
};

class FailedOutputTest : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(FailedOutputTest, LeavesTheExistingFileAsItWas) {
  TTempFolder folder;
  // Each case gets a fresh folder, so the listing below holds only what that case left.
  const std::string target = folder.File(GetParam().Target);
  WriteFileBytes(target, Yesterday);
  // Fail runs the failing render or recording, checking the error it expects where it has one.
  GetParam().Fail(target);
  EXPECT_EQ(ReadFileBytes(target), Yesterday);
  // No temporary file is left beside it.
  EXPECT_EQ(folder.Files(), std::vector<std::string>{GetParam().Target});
}

INSTANTIATE_TEST_SUITE_P(
    RendersAndFiler, FailedOutputTest,
    ::testing::Values(TFailureCase{"PdfDamagedSnapshot", "report.pdf", ConvertDamaged<TLxRenderPDF>},
                      TFailureCase{"TextDamagedSnapshot", "report.txt", ConvertDamaged<TLxRenderText>},
                      TFailureCase{"PdfCancelled", "report.pdf", ConvertCancelled<TLxRenderPDF>},
                      TFailureCase{"TextCancelled", "report.txt", ConvertCancelled<TLxRenderText>},
                      TFailureCase{"PdfFullDisk", "report.pdf", ConvertOntoAFullDisk<TLxRenderPDF>},
                      TFailureCase{"TextFullDisk", "report.txt", ConvertOntoAFullDisk<TLxRenderText>},
                      TFailureCase{"HtmlDamagedSnapshot", "report.html", ConvertDamaged<TLxRenderHTML>},
                      TFailureCase{"RtfDamagedSnapshot", "report.rtf", ConvertDamaged<TLxRenderRTF>},
                      TFailureCase{"HtmlCancelled", "report.html", ConvertCancelled<TLxRenderHTML>},
                      TFailureCase{"RtfCancelled", "report.rtf", ConvertCancelled<TLxRenderRTF>},
                      TFailureCase{"HtmlFullDisk", "report.html", ConvertOntoAFullDisk<TLxRenderHTML>},
                      TFailureCase{"RtfFullDisk", "report.rtf", ConvertOntoAFullDisk<TLxRenderRTF>},
                      TFailureCase{"TextPageFileDamagedSnapshot", "report0002.txt",
                                   [](const std::string& Target) {
                                     // The conversion goes to report.txt with one file per page,
                                     // while the file written beforehand and checked afterwards is
                                     // report0002.txt beside it. That file must survive the
                                     // damaged read, and the folder check requires that report.txt
                                     // is not left behind.
                                     TMemoryStream snapshot;
                                     DamagedSnapshot(snapshot);
                                     const std::string first = ExtractFilePath(Target) + "report.txt";
                                     EXPECT_THROW(Convert<TLxRenderText>(&snapshot, first,
                                                                         [](TLxRenderText& R) {
                                                                           R.SetSeparateFilePerPage(true);
                                                                         }),
                                                  EReadError);
                                   }},
                      TFailureCase{"FileModeReportFails", "report.vsn",
                                   [](const std::string& Target) { RecordFailing(smFile, Target); }},
                      TFailureCase{"MemoryModeReportFails", "report.vsn",
                                   [](const std::string& Target) { RecordFailing(smMemory, Target); }},
                      TFailureCase{"FileModeAborted", "report.vsn",
                                   [](const std::string& Target) { RecordAborted(smFile, Target); }},
                      TFailureCase{"MemoryModeAborted", "report.vsn",
                                   [](const std::string& Target) { RecordAborted(smMemory, Target); }},
                      TFailureCase{"FileModeFullDisk", "report.vsn",
                                   [](const std::string& Target) { RecordOntoAFullDisk(smFile, Target); }},
                      TFailureCase{"MemoryModeFullDisk", "report.vsn",
                                   [](const std::string& Target) { RecordOntoAFullDisk(smMemory, Target); }}),
    testnames::TNamedCase());

TEST(OutputSafetyTest, ASuccessfulRunReplacesTheFileAndEventsSeeTheFinalName) {
  TTempFolder folder;
  const std::string target = folder.File("report.pdf");
  WriteFileBytes(target, Yesterday);
  TMemoryStream snapshot;
  RecordReport(snapshot, BusyReport);
  std::string seenAtDocEnd;
  Convert<TLxRenderPDF>(&snapshot, target, [&](TLxRenderPDF& R) {
    // OnDocEnd reads the target by its final name. Its first 8 bytes must already be the new PDF's
    // header, not the old text.
    R.OnDocEnd = [&](TVXRender*) { seenAtDocEnd = ReadFileBytes(target).substr(0, 8); };
  });
  EXPECT_EQ(seenAtDocEnd, "%PDF-1.3");
  // Only the PDF is left; no temporary file remains beside it.
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"report.pdf"});

  const std::string snapshotFile = folder.File("report.vsn");
  WriteFileBytes(snapshotFile, Yesterday);
  // Recording in file mode replaces the old snapshot file in the same way, and afterwards the file
  // starts with "Z" instead of the old text.
  Record(smFile, snapshotFile, BusyReport);
  EXPECT_EQ(ReadFileBytes(snapshotFile).substr(0, 1), "Z");
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"report.pdf", "report.vsn"}));
}

TEST(OutputSafetyTest, AReplacedFileKeepsItsPermissions) {
  TTempFolder folder;
  const std::string target = folder.File("report.txt");
  WriteFileBytes(target, Yesterday);
  // Owner read and write only, so the test can see whether the new file takes on the old one's
  // permissions.
  std::filesystem::permissions(target,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  TMemoryStream snapshot;
  RecordReport(snapshot, BusyReport);
  Convert<TLxRenderText>(&snapshot, target);
  // The content changed, so the file was replaced, yet its permissions are the same.
  EXPECT_NE(ReadFileBytes(target), Yesterday);
  EXPECT_EQ(std::filesystem::status(target).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(PendingFileTest, CommitReplacesDiscardRemovesAndErrorsNameTheTarget) {
  TTempFolder folder;
  const std::string target = folder.File("out.dat");
  WriteFileBytes(target, Yesterday);
  {
    TPendingFile pending(target);
    // The temporary file lies in the target's own folder.
    EXPECT_EQ(ExtractFilePath(pending.TemporaryName()), folder.Path());
    pending.CreateStream()->WriteBuffer("new", 3);
    // Until Commit, the target keeps its old bytes while the new ones sit in the temporary file.
    EXPECT_EQ(ReadFileBytes(target), Yesterday);
    EXPECT_EQ(ReadFileBytes(pending.TemporaryName()), "new");
    pending.Commit();
    // After Commit no temporary file is named.
    EXPECT_TRUE(pending.TemporaryName().empty());
  }
  EXPECT_EQ(ReadFileBytes(target), "new");
  {
    TPendingFile pending(target);
    // Destroyed without Commit, the pending file is removed together with what was written into
    // it, and the target keeps the committed bytes.
    WriteFileBytes(pending.TemporaryName(), "dropped");
  }
  EXPECT_EQ(ReadFileBytes(target), "new");
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"out.dat"});
  try {
    // Construction fails when the folder does not exist, and the error names the target and gives
    // the system's reason.
    TPendingFile pending(folder.File("missing/out.dat"));
    FAIL() << "created in a folder that does not exist";
  } catch (const EFCreateError& e) {
    EXPECT_NE(e.Message().find(folder.File("missing/out.dat")), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("No such file or directory"), std::string::npos) << e.Message();
  }
  // Write errors of its stream name the target, not the temporary file.
  {
    TPendingFile pending(target);
    const auto stream = pending.CreateStream();
    // The limit is set after the stream exists, so creation succeeds and the 8-byte write fails
    // after 4 bytes.
    TFileSizeLimit limit(4);
    try {
      stream->WriteBuffer("too long", 8);
      FAIL() << "no write error";
    } catch (const EWriteError& e) {
      // The message quotes the target's name, not the temporary file's.
      EXPECT_EQ(e.Message(), "Cannot write file \"" + target + "\". File too large");
    }
  }
  // A folder in the target's place is refused before anything is written.
  ForceDirectories(folder.File("taken"));
  try {
    // A directory at the target's path is refused in the constructor, and the directory is left in
    // place.
    TPendingFile pending(folder.File("taken"));
    FAIL() << "created over a folder";
  } catch (const EFCreateError& e) {
    EXPECT_NE(e.Message().find("Is a directory"), std::string::npos) << e.Message();
  }
  EXPECT_TRUE(DirectoryExists(folder.File("taken")));
  // A target that becomes a folder while the file is written cannot be replaced.
  TPendingFile late(folder.File("late"));
  // The folder appears only after construction, so the failure comes at Commit as EWriteError, and
  // the folder is kept.
  ForceDirectories(folder.File("late"));
  EXPECT_THROW(late.Commit(), EWriteError);
  EXPECT_TRUE(DirectoryExists(folder.File("late")));
}

}  // namespace
