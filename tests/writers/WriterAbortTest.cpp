// What a cancelled or failed HTML or RTF generation leaves behind: none of its own files,
// and every file it did not write as it was (an older style sheet and page of the same
// names, a file that could not be written). One table of cases for both writers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

#include "BusyFile.h"
#include "EveryOperationReport.h"
#include "platform/Exceptions.h"
#include "platform/ScriptedDialogService.h"
#include "render/RenderTestSupport.h"
#include "writers/LxRender_HTML.h"
#include "writers/LxRender_RTF.h"

using namespace pagepress;

namespace {

enum TWriter { wrHtml, wrRtf };

// Files of an earlier run or of someone else, in the folder before the generation.
const std::vector<std::pair<std::string, std::string>> Earlier = {{"report.css", "an older style sheet"},
                                                                  {"report0003.html", "an older page three"},
                                                                  {"other.txt", "not ours"}};

std::vector<std::string> EarlierNames() {
  std::vector<std::string> names;
  for (const auto& [name, content] : Earlier) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

// Three pages, each with text and a picture (an image file in HTML).
void RecordThreePages(TMemoryStream& Stream) {
  RecordReport(Stream, [](TReportFiler& R) {
    const auto picture = everyop::Checkerboard(32, 32, clBlack, clWhite, 8);
    for (int page = 1; page <= 3; ++page) {
      if (page > 1) R.NewPage();
      everyop::TextLine(R, 1.0, "Page " + std::to_string(page));
      R.PrintBitmap(1, 2, 1, 1, picture.get());
    }
  });
}

struct TAbortCase {
  const char* Name;
  TWriter Writer;
  // Prepares the render, the folder and the stream; returns the output name to use.
  std::function<std::string(TLxRenderDocument&, TTempFolder&, TMemoryStream&)> Prepare;
  // The message shown, or empty for none.
  std::string Message;
  bool Raises = false;
};

std::string FileMessage() {
  return TLxRender::FileCreateErrorMessage("");
}

std::string Output(TTempFolder& Folder, TWriter Writer) {
  return Folder.File(Writer == wrHtml ? "report.html" : "report.rtf");
}

std::vector<TAbortCase> Cases() {
  std::vector<TAbortCase> cases;
  for (TWriter writer : {wrHtml, wrRtf}) {
    cases.push_back({"SetupDialogCancelled", writer,
                     [writer](TLxRenderDocument& Render, TTempFolder& Folder, TMemoryStream&) {
                       Render.SetShowSetupDialog(true);
                       SetRenderSetupDialogHook(Render.ClassName(), [](TLxRender*) { return mrCancel; });
                       return Output(Folder, writer);
                     },
                     "", false});
    cases.push_back({"CancelOnPageTwo", writer,
                     [writer](TLxRenderDocument& Render, TTempFolder& Folder, TMemoryStream&) {
                       Render.OnPageBegin = [&Render](TVXRender*) {
                         if (Render.Converter()->CurrentPage() == 2) Render.AbortRender();
                       };
                       return Output(Folder, writer);
                     },
                     "", false});
    cases.push_back({"CancelOnTheLastPage", writer,
                     [writer](TLxRenderDocument& Render, TTempFolder& Folder, TMemoryStream&) {
                       // Before the page's own file (HTML) is written: files this run
                       // has not written yet keep their earlier content.
                       Render.OnPageBegin = [&Render](TVXRender*) {
                         if (Render.Converter()->CurrentPage() == 3) Render.AbortRender();
                       };
                       return Output(Folder, writer);
                     },
                     "", false});
    cases.push_back({"OutputFolderMissing", writer,
                     [writer](TLxRenderDocument&, TTempFolder& Folder, TMemoryStream&) {
                       return Folder.File(writer == wrHtml ? "missing/report.html" : "missing/report.rtf");
                     },
                     FileMessage(), false});
    cases.push_back({"DamagedStream", writer,
                     [writer](TLxRenderDocument&, TTempFolder& Folder, TMemoryStream& Stream) {
                       // Cut inside the last page: the walk fails after files were written.
                       Stream.SetSize(Stream.Size() - 40);
                       return Output(Folder, writer);
                     },
                     "", true});
  }
  cases.push_back(
      {"LaterPageFileBusy", wrHtml,
       [](TLxRenderDocument&, TTempFolder& Folder, TMemoryStream&) { return Folder.File("report.html"); },
       FileMessage(), false});
  return cases;
}

// Test listings name a case, not its bytes.
void PrintTo(const TAbortCase& Case, std::ostream* Out) {
  *Out << (Case.Writer == wrHtml ? "Html" : "Rtf") << Case.Name;
}

class WriterAbortTest : public ::testing::TestWithParam<TAbortCase> {};

TEST_P(WriterAbortTest, LeavesNoFileOfTheRunAndTouchesNoOtherFile) {
  const TAbortCase& c = GetParam();
  TTempFolder folder;
  for (const auto& [name, content] : Earlier) WriteFileBytes(folder.File(name), content);
  TMemoryStream stream;
  RecordThreePages(stream);
  TScriptedDialogService dialogs;
  std::unique_ptr<TLxRenderDocument> render;
  if (c.Writer == wrHtml) {
    render = std::make_unique<TLxRenderHTML>();
  } else {
    render = std::make_unique<TLxRenderRTF>();
  }
  render->SetShowSetupDialog(false);
  render->SetShowProgress(false);
  render->SetOpenAfterGenerate(true);
  int docEnds = 0;
  render->OnDocEnd = [&](TVXRender*) { ++docEnds; };
  const std::string output = c.Prepare(*render, folder, stream);
  std::unique_ptr<TBusyFile> busy;
  if (std::string(c.Name) == "LaterPageFileBusy") {
    std::filesystem::remove(folder.File("report0003.html"));
    busy = std::make_unique<TBusyFile>(folder.File("report0003.html"));
    if (!TBusyFile::Busy(folder.File("report0003.html"))) GTEST_SKIP() << "cannot make a busy file here";
  }
  const std::string busyBefore = busy ? ReadFileBytes(folder.File("report0003.html")) : std::string();
  stream.SetPosition(0);
  if (c.Raises) {
    EXPECT_THROW(render->PrintRender(&stream, output), Exception);
  } else {
    render->PrintRender(&stream, output);
  }
  SetRenderSetupDialogHook(render->ClassName(), nullptr);

  EXPECT_EQ(folder.Files(), EarlierNames());
  for (const auto& [name, content] : Earlier) {
    if (busy && name == "report0003.html") continue;
    EXPECT_EQ(ReadFileBytes(folder.File(name)), content) << name;
  }
  if (busy) {
    EXPECT_EQ(ReadFileBytes(folder.File("report0003.html")), busyBefore);
  }
  if (c.Message.empty()) {
    EXPECT_EQ(dialogs.Count(dkShowError), 0);
  } else {
    ASSERT_EQ(dialogs.Count(dkShowError), 1);
    // The message, then the system's reason for a file that could not be created.
    EXPECT_EQ(dialogs.Last(dkShowError).Text.rfind(c.Message, 0), 0u) << dialogs.Last(dkShowError).Text;
  }
  EXPECT_TRUE(render->Cancelled());
  EXPECT_EQ(docEnds, 0);
  EXPECT_EQ(dialogs.Count(dkShellOpen), 0);
}

TEST(WriterAbortStyleSheetTest, AStyleSheetThatCannotBeWrittenIsReportedAndThePagesStay) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordThreePages(stream);
  TScriptedDialogService dialogs;
  TLxRenderHTML render;
  render.SetShowSetupDialog(false);
  render.SetCSSFileName(folder.File("report.css"));
  // A folder where the style sheet should go.
  ForceDirectories(folder.File("report.css"));
  render.PrintRender(&stream, folder.File("report.html"));
  ASSERT_EQ(dialogs.Count(dkShowError), 1);
  EXPECT_EQ(dialogs.Last(dkShowError).Text.rfind("CSS File could not be created!\r\n\r\n", 0), 0u);
  EXPECT_FALSE(render.Cancelled());
  EXPECT_TRUE(FileExists(folder.File("report0003.html")));
}

INSTANTIATE_TEST_SUITE_P(BothWriters, WriterAbortTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TAbortCase>& Info) {
                           return std::string(Info.param.Writer == wrHtml ? "Html" : "Rtf") + Info.param.Name;
                         });

}  // namespace
