// The report system driven through its Override* window handlers, with a printer that keeps
// what reaches it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/VXDevice.h"
#include "engine/VXStatusLabel.h"
#include "platform/FileUtils.h"
#include "platform/ScriptedDialogService.h"
#include "platform/Stream.h"
#include "reportsystem/VXSystem.h"
#include "reportsystem/VXSystemWindows.h"
#include "stream/TestScrollBox.h"
#include "stream/VXFPreview.h"
#include "stream/VXFPrint.h"
#include "stream/VXFiler.h"
#include "stream/VXPagePress.h"
#include "support/ExternalTools.h"
#include "writers/LxRender_PDF.h"
#include "writers/LxRender_Text.h"

using namespace pagepress;

namespace {

// A printer that can make CopyLimit copies itself and notes the documents, pages and
// print-to-file names it gets.
class TNotingPrinter : public TVXRenderDevice {
public:
  // MaxCopies returns CopyLimit, which is 1 unless a test raises it. With the default, a request
  // for three copies has to be made by the system. Documents counts BeginDoc calls. Pages counts
  // only outputs made with Print true.
  bool HasPrinters() override { return true; }
  int MaxCopies() override { return CopyLimit; }
  void BeginDoc() override { ++Documents; }
  void NewPageOutput(bool Print) override {
    if (Print) ++Pages;
  }
  void SetOutputFileName(const std::string& Name) override { OutputFiles.push_back(Name); }

  int CopyLimit = 1;
  int Documents = 0;
  int Pages = 0;
  std::vector<std::string> OutputFiles;
};

// A status label that keeps every line it showed.
class TNotingLabel : public TVXStatusLabel {
public:
  // The label writes into a vector owned by the fixture, so its lines outlive it; the status
  // handler deletes the label at omFree. Caption gives the last line shown, or an empty string
  // before any.
  explicit TNotingLabel(std::vector<std::string>& Lines) : FLines(Lines) {}
  std::string Caption() const override { return FLines.empty() ? std::string() : FLines.back(); }
  void SetCaption(const std::string& Value) override { FLines.push_back(Value); }

private:
  std::vector<std::string>& FLines;
};

// Only a name is made, not a file. The process id keeps runs in separate processes apart in the
// shared gtest temporary folder.
std::string TempName(const std::string& Name) {
  return ::testing::TempDir() + "pagepress-system-" + std::to_string(::getpid()) + "-" + Name;
}

std::string ReadFile(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string CommandOutput(const std::string& Command) {
  return testtools::RunCommand(Command).Output;
}

// The stream file is read back by a playback engine in file mode, and its pages are counted. The
// fixture's report gives 3.
int StreamPages(const std::string& FileName) {
  TFilePrinter reader;
  reader.SetStreamMode(smFile);
  reader.SetFileName(FileName);
  return reader.PageCount();
}

class ReportSystemTest : public ::testing::Test {
protected:
  // The global device owns the printer. Printer is a raw pointer kept for checks, and it stays
  // valid until TearDown clears the device.
  void SetUp() override {
    auto printer = std::make_unique<TNotingPrinter>();
    Printer = printer.get();
    SetGlobalDevice(std::move(printer));
    System = std::make_unique<TReportSystem>();
    // Three pages, each with a line to find in the outputs.
    System->OnPrint = [this](TObject* Sender) {
      auto* report = static_cast<TBaseReport*>(Sender);
      Engines.push_back(report->ClassName());
      for (int page = 1; page <= 3; ++page) {
        if (page > 1) report->NewPage();
        report->PrintXY(1, 1, "Report line on page " + std::to_string(page));
      }
    };
    // Form is the same reference across the handler's calls. omCreate makes the label, omShow
    // hands it to the running report, and omFree deletes it. Each mode is recorded so tests can
    // compare the sequence.
    System->OverrideStatus = [this](TReportSystem* S, TOverrideMode Mode, TObject*& Form) {
      StatusSteps.push_back(Mode);
      if (Mode == omCreate) Form = new TNotingLabel(StatusLines);
      if (Mode == omShow) S->BaseReport()->SetStatusLabel(static_cast<TNotingLabel*>(Form));
      if (Mode == omFree) delete static_cast<TNotingLabel*>(Form);
    };
  }
  // The system is released before the device it may still refer to. Then the files listed by Keep
  // are deleted.
  void TearDown() override {
    System.reset();
    SetGlobalDevice(nullptr);
    for (const std::string& file : Files) DeleteFile(file);
  }

  // The setup step chooses Dest and, for a file, its name and kind.
  void ChooseInSetup(TReportDest Dest, const std::string& FileName = "", bool PrinterFile = true,
                     TVXRender* Render = nullptr) {
    // The choices are captured by value, so the stored handler still has them after this method
    // returns. Only omShow applies them; the other modes are just recorded.
    System->OverrideSetup = [=, this](TReportSystem* S, TOverrideMode Mode, TObject*&) {
      SetupSteps.push_back(Mode);
      if (Mode != omShow) return;
      S->SetReportDest(Dest);
      S->SetOutputFileName(FileName);
      S->SetPrinterFile(PrinterFile);
      S->SetRenderObject(Render);
    };
  }

  // A preview handler that shows the stream in a preview engine, as the preview window does.
  void PreviewWithEngine(const std::function<void(TFilePreview&)>& WhileShown) {
    // The scroll box, replay engine and preview live on the stack only during omShow. WhileShown
    // is the one place where they can be inspected.
    System->OverridePreview = [=, this](TReportSystem* S, TOverrideMode Mode, TObject*&) {
      PreviewSteps.push_back(Mode);
      if (Mode != omShow) return;
      TTestScrollBox box(600, 400);
      TFilePrinter replay;
      TFilePreview preview;
      preview.SetScrollBox(&box);
      S->PreparePreview(&replay, &preview);
      S->StartPreview(&preview);
      WhileShown(preview);
    };
  }

  // Keep returns its argument so that a name can be registered for deletion and used in the same
  // expression.
  std::string Keep(const std::string& File) {
    Files.push_back(File);
    return File;
  }

  TNotingPrinter* Printer = nullptr;
  std::unique_ptr<TReportSystem> System;
  std::vector<std::string> Engines;
  std::vector<int> StatusSteps;
  std::vector<int> SetupSteps;
  std::vector<int> PreviewSteps;
  std::vector<std::string> StatusLines;
  std::vector<std::string> Files;
};

}  // namespace

// With no setups allowed, the setup handler is never called. The report runs once on the direct
// engine: 1 document of 3 pages. The status window gets omWait as well.
TEST_F(ReportSystemTest, DirectPrintingRunsTheReportOnceOnThePrinterWithoutAStream) {
  System->SetDefaultDest(rdPrinter);
  System->SetSystemSetups(TSystemSetups{});
  System->Execute();
  EXPECT_EQ(Engines, (std::vector<std::string>{"TPagePress"}));
  EXPECT_EQ(Printer->Documents, 1);
  EXPECT_EQ(Printer->Pages, 3);
  EXPECT_EQ(StatusSteps, (std::vector<int>{omCreate, omShow, omWait, omFree}));
  EXPECT_FALSE(System->Aborted());
  EXPECT_TRUE(SetupSteps.empty());
}

// Three copies against a limit of 1: the report is generated once into the stream and then printed
// three times, giving 3 documents × 3 pages = 9. The status format's placeholders show up as "copy
// 1 of 3, page 3"; only the last-page lines are kept for comparison.
TEST_F(ReportSystemTest, CopiesThePrinterCannotMakeAreGeneratedOnceAndPrintedOneByOne) {
  System->SetDefaultDest(rdPrinter);
  System->SetSystemSetups(TSystemSetups{});
  System->SystemPrinter()->SetCopies(3);
  System->SystemPrinter()->SetStatusFormat("copy %C of %S, page %P");
  System->Execute();
  EXPECT_TRUE(System->SystemCopies());
  EXPECT_EQ(Engines, (std::vector<std::string>{"TReportFiler"}));
  EXPECT_EQ(Printer->Documents, 3);
  EXPECT_EQ(Printer->Pages, 9);
  std::vector<std::string> lastLines;
  for (const std::string& line : StatusLines)
    if (line.rfind("copy", 0) == 0 && line.find("page 3") != std::string::npos) lastLines.push_back(line);
  EXPECT_EQ(lastLines,
            (std::vector<std::string>{"copy 1 of 3, page 3", "copy 2 of 3, page 3", "copy 3 of 3, page 3"}));
  // The label went with the status window, and the system forgot it.
  EXPECT_EQ(System->StatusLabel(), nullptr);
}

// A limit of 99 covers the three copies, so the printer makes them. The system prints once on the
// direct engine.
TEST_F(ReportSystemTest, CopiesThePrinterMakesItselfGoToThePrinterOnce) {
  Printer->CopyLimit = 99;
  System->SetDefaultDest(rdPrinter);
  System->SetSystemSetups(TSystemSetups{});
  System->SystemPrinter()->SetCopies(3);
  System->Execute();
  EXPECT_FALSE(System->SystemCopies());
  EXPECT_EQ(Engines, (std::vector<std::string>{"TPagePress"}));
  EXPECT_EQ(Printer->Documents, 1);
}

// rdFile with PrinterFile false writes the stream itself. A name without an extension gets ".vsn",
// and the bare name is never created. The status window has no omWait step here, unlike direct
// printing.
TEST_F(ReportSystemTest, TheSnapshotDestinationWritesTheStreamWithVsnAppendedAndPrintsNothing) {
  const std::string name = TempName("snapshot");
  Keep(name + ".vsn");
  ChooseInSetup(rdFile, name, false);
  System->Execute();
  EXPECT_EQ(SetupSteps, (std::vector<int>{omCreate, omShow, omWait, omFree}));
  EXPECT_EQ(System->OutputFileName(), name + ".vsn");
  EXPECT_EQ(StreamPages(name + ".vsn"), 3);
  EXPECT_FALSE(FileExists(name));
  EXPECT_EQ(Printer->Documents, 0);
  EXPECT_EQ(StatusSteps, (std::vector<int>{omCreate, omShow, omFree}));
}

// "kept.snap" already has an extension, so the name is used exactly as given.
TEST_F(ReportSystemTest, ASnapshotNameWithAnExtensionIsKept) {
  const std::string name = Keep(TempName("kept.snap"));
  ChooseInSetup(rdFile, name, false);
  System->Execute();
  EXPECT_EQ(StreamPages(name), 3);
}

// Aborting during omShow still lets the setup window go through omWait and omFree. After that, no
// engine runs and no status window is made.
TEST_F(ReportSystemTest, ACancelledSetupGeneratesNothing) {
  System->OverrideSetup = [this](TReportSystem* S, TOverrideMode Mode, TObject*&) {
    SetupSteps.push_back(Mode);
    if (Mode == omShow) S->SetAborted(true);
  };
  System->Execute();
  EXPECT_TRUE(System->Aborted());
  EXPECT_TRUE(Engines.empty());
  EXPECT_EQ(SetupSteps, (std::vector<int>{omCreate, omShow, omWait, omFree}));
  EXPECT_TRUE(StatusSteps.empty());
}

// In temporary-file mode, the stream file exists while the preview is shown and is gone once
// Execute returns. OnPreviewShow's sender is the preview engine itself.
TEST_F(ReportSystemTest, ATemporaryStreamFileLivesWhileThePreviewIsOpen) {
  System->SystemFiler()->SetStreamMode(smTempFile);
  std::string temporary;
  int pages = 0;
  TObject* setupSender = nullptr;
  TObject* shownSender = nullptr;
  System->OnPreviewSetup = [&](TObject* Sender) { setupSender = Sender; };
  System->OnPreviewShow = [&](TObject* Sender) { shownSender = Sender; };
  PreviewWithEngine([&](TFilePreview& Preview) {
    temporary = System->SystemFiler()->FileName();
    EXPECT_TRUE(FileExists(temporary));
    pages = Preview.PageCount();
    EXPECT_TRUE(Preview.Started());
    EXPECT_EQ(shownSender, &Preview);
  });
  System->Execute();
  EXPECT_EQ(PreviewSteps, (std::vector<int>{omCreate, omShow, omWait, omFree}));
  EXPECT_EQ(pages, 3);
  EXPECT_NE(setupSender, nullptr);
  ASSERT_FALSE(temporary.empty());
  EXPECT_FALSE(FileExists(temporary));
  // Generation ended before the preview: its status window was closed then.
  EXPECT_EQ(StatusSteps, (std::vector<int>{omCreate, omShow, omFree}));
}

// The preview is expected to take the zoom, ruler and shadow settings from the system's record. It
// reads a memory stream of the system's own, so the caller's stream is back afterwards and has
// stayed empty.
TEST_F(ReportSystemTest, ThePreviewGetsTheSystemsPreviewSettingsAndTheMemoryStream) {
  TMemoryStream callersStream;
  System->SystemFiler()->SetStream(&callersStream);
  System->SystemPreview()->SetZoomFactor(50);
  System->SystemPreview()->SetRulerType(rtBothIn);
  System->SystemPreview()->SetShadowDepth(3);
  PreviewWithEngine([&](TFilePreview& Preview) {
    EXPECT_EQ(Preview.ZoomFactor(), 50);
    EXPECT_EQ(Preview.RulerLeft(), 20);
    EXPECT_EQ(Preview.ShadowDepth(), 3);
    EXPECT_EQ(Preview.StreamMode(), smUser);
    EXPECT_NE(Preview.Stream(), &callersStream);
    EXPECT_EQ(Preview.PageCount(), 3);
  });
  System->Execute();
  EXPECT_EQ(PreviewSteps.size(), 4u);
  EXPECT_EQ(System->SystemFiler()->Stream(), &callersStream) << "the caller's stream is back after the run";
  EXPECT_EQ(callersStream.Size(), 0) << "the system generated into its own memory stream";
}

// No OverridePreview is set, so the built-in handler runs and throws EPagePress. The temporary
// file is still removed, and the handler is left stored in OverridePreview.
TEST_F(ReportSystemTest, WithoutAPreviewWindowThePreviewEndsWithAClearError) {
  System->SystemFiler()->SetStreamMode(smTempFile);
  try {
    System->Execute();
    FAIL() << "a headless preview has no window to wait for";
  } catch (const EPagePress& e) {
    EXPECT_EQ(e.Message(), "no preview window is available");
  }
  const std::string temporary = System->SystemFiler()->FileName();
  ASSERT_FALSE(temporary.empty());
  EXPECT_FALSE(FileExists(temporary));
  EXPECT_TRUE(static_cast<bool>(System->OverridePreview))
      << "the built-in handler was stored at its first use";
}

// An exception from OnPrint passes out of Execute. Before it does, the engine is gone, the status
// window is freed, the temporary file is removed and the filer's stream is cleared. Because
// printing goes through the filer, the printer never begins a document.
TEST_F(ReportSystemTest, AnExceptionInOnPrintLeavesNoEngineWindowOrTemporaryFile) {
  System->SetDefaultDest(rdPrinter);
  System->SetSystemOptions(System->SystemOptions() + TSystemOptions{soUseFiler});
  System->SystemFiler()->SetStreamMode(smTempFile);
  System->OnPrint = [](TObject* Sender) {
    static_cast<TBaseReport*>(Sender)->PrintLn("before the failure");
    throw std::runtime_error("report code failed");
  };
  EXPECT_THROW(System->Execute(), std::runtime_error);
  EXPECT_EQ(System->BaseReport(), nullptr);
  EXPECT_EQ(StatusSteps, (std::vector<int>{omCreate, omShow, omFree}));
  const std::string temporary = System->SystemFiler()->FileName();
  ASSERT_FALSE(temporary.empty());
  EXPECT_FALSE(FileExists(temporary));
  EXPECT_EQ(Printer->Documents, 0);
  EXPECT_EQ(System->SystemFiler()->Stream(), nullptr);
}

// Generation fails before any preview, so the preview handler sees no mode at all. The caller's
// stream is put back on the filer.
TEST_F(ReportSystemTest, AnExceptionInOnPrintReleasesTheSystemsMemoryStream) {
  TMemoryStream callersStream;
  System->SystemFiler()->SetStream(&callersStream);
  System->OnPrint = [](TObject*) { throw EPagePress("stop"); };
  PreviewWithEngine([](TFilePreview&) { FAIL() << "nothing to preview"; });
  EXPECT_THROW(System->Execute(), EPagePress);
  EXPECT_EQ(System->SystemFiler()->Stream(), &callersStream);
  EXPECT_TRUE(PreviewSteps.empty());
}

// Two runs on one fixture. First, the snapshot is written in temporary-file mode; it must not be
// treated as a temporary file.
TEST_F(ReportSystemTest, AUsersSnapshotIsNeverDeleted) {
  // After a snapshot destination in temporary-file mode the snapshot stays.
  const std::string snapshot = Keep(TempName("users.vsn"));
  System->SystemFiler()->SetStreamMode(smTempFile);
  System->SetSystemOptions(System->SystemOptions() + TSystemOptions{soUseFiler});
  ChooseInSetup(rdFile, snapshot, false);
  System->Execute();
  EXPECT_TRUE(FileExists(snapshot));
  EXPECT_EQ(StreamPages(snapshot), 3);
  // Delivering that snapshot without generating it leaves it where it is.
  System->SetSystemOptions(System->SystemOptions() + TSystemOptions{soNoGenerate});
  System->SystemFiler()->SetFileName(snapshot);
  ChooseInSetup(rdPreview);
  int pages = 0;
  PreviewWithEngine([&](TFilePreview& Preview) { pages = Preview.PageCount(); });
  Engines.clear();
  System->Execute();
  EXPECT_TRUE(Engines.empty()) << "nothing was generated";
  EXPECT_EQ(pages, 3);
  EXPECT_TRUE(FileExists(snapshot));
  EXPECT_EQ(System->SystemFiler()->FileName(), snapshot);
}

// A standalone filer records two pages into the caller's stream. With soNoGenerate, that exact
// stream is previewed and then left on the filer.
TEST_F(ReportSystemTest, WithoutGenerationTheCallersMemoryStreamIsPreviewed) {
  TMemoryStream recorded;
  {
    TReportFiler filer;
    filer.SetStreamMode(smUser);
    filer.SetStream(&recorded);
    filer.OnPrint = [&filer](TObject*) {
      filer.PrintXY(1, 1, "one");
      filer.NewPage();
      filer.PrintXY(1, 1, "two");
    };
    filer.Execute();
  }
  System->SystemFiler()->SetStream(&recorded);
  System->SetSystemOptions(System->SystemOptions() + TSystemOptions{soNoGenerate});
  int pages = 0;
  PreviewWithEngine([&](TFilePreview& Preview) {
    EXPECT_EQ(Preview.Stream(), &recorded);
    pages = Preview.PageCount();
  });
  System->Execute();
  EXPECT_TRUE(Engines.empty());
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(System->SystemFiler()->Stream(), &recorded);
}

// The same printer-to-file choice is tried once on the direct engine and once through the stream.
// In both cases the printer must receive the named output file.
TEST_F(ReportSystemTest, PrinterFileSendsThePrintersOutputToTheNamedFile) {
  struct TCase {
    const char* Name;
    bool UseFiler;
    const char* Engine;
  };
  const TCase cases[] = {{"direct", false, "TPagePress"}, {"through the stream", true, "TReportFiler"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Engines.clear();
    Printer->OutputFiles.clear();
    const std::string output = TempName("printer.prn");
    ChooseInSetup(rdFile, output, true);
    // SetSystemOptions replaces the whole set. soShowStatus is kept, and adding soUseFiler
    // switches the engine from TPagePress to TReportFiler.
    TSystemOptions options{soShowStatus};
    if (c.UseFiler) options.Include(soUseFiler);
    System->SetSystemOptions(options);
    System->Execute();
    EXPECT_EQ(Engines, (std::vector<std::string>{c.Engine}));
    ASSERT_FALSE(Printer->OutputFiles.empty());
    EXPECT_EQ(Printer->OutputFiles.back(), output);
  }
}

// Each format is written in memory and temporary-file modes. The mode number is in the file name,
// so every case writes a file of its own. PDF output is read through pdftotext, text output
// directly, and the printer never gets a document.
TEST_F(ReportSystemTest, RenderDestinationsWriteTheirFormat) {
  TLxRenderPDF pdf;
  TLxRenderText text;
  struct TCase {
    const char* Name;
    TVXRender* Render;
    const char* Extension;
  };
  const TCase cases[] = {{"pdf", &pdf, ".pdf"}, {"text", &text, ".txt"}};
  for (const TCase& c : cases) {
    for (TStreamMode mode : {smMemory, smTempFile}) {
      SCOPED_TRACE(std::string(c.Name) + " mode " + std::to_string(mode));
      const std::string output = Keep(TempName(std::string("render") + std::to_string(mode) + c.Extension));
      System->SystemFiler()->SetStreamMode(mode);
      ChooseInSetup(rdFile, output, false, c.Render);
      System->Execute();
      ASSERT_TRUE(FileExists(output));
      const std::string content =
          c.Render == &pdf ? CommandOutput("pdftotext '" + output + "' -") : ReadFile(output);
      for (int page = 1; page <= 3; ++page)
        EXPECT_NE(content.find("Report line on page " + std::to_string(page)), std::string::npos) << content;
      EXPECT_EQ(Printer->Documents, 0);
    }
  }
  // After the render runs, the filer holds no stream, in either stream mode.
  EXPECT_EQ(System->SystemFiler()->Stream(), nullptr);
}

// Destroying the render object clears the system's pointer to it, so the system holds no dangling
// render.
TEST_F(ReportSystemTest, ADestroyedRenderIsForgotten) {
  auto render = std::make_unique<TLxRenderText>();
  System->SetRenderObject(render.get());
  render.reset();
  EXPECT_EQ(System->RenderObject(), nullptr);
}

// ===== Option records =====

TEST(SystemOptionsTest, ZoomFactorIsKeptWithin10And200) {
  // Values outside the range are clamped: 5 gives 10 and 250 gives 200. The ends and fractional
  // values inside the range, such as 75.5, are kept.
  TSystemPreview preview;
  const std::pair<double, double> cases[] = {{5, 10}, {250, 200}, {10, 10}, {200, 200}, {75.5, 75.5}};
  for (const auto& [given, expected] : cases) {
    preview.SetZoomFactor(given);
    EXPECT_EQ(preview.ZoomFactor(), expected) << given;
  }
}

// A factor of 25.4 selects unMM. Zero and negative factors are ignored, leaving 25.4. Any other
// factor, such as 10, makes the units unUser. Choosing a unit sets its factor (cm 2.54, point 72),
// and TabShade is clamped to 0..100.
TEST(SystemOptionsTest, UnitsAndUnitsFactorFollowEachOther) {
  TSystemPrinter printer;
  printer.SetUnitsFactor(25.4);
  EXPECT_EQ(printer.Units(), unMM);
  printer.SetUnitsFactor(0);
  EXPECT_EQ(printer.Units(), unMM);
  EXPECT_EQ(printer.UnitsFactor(), 25.4);
  printer.SetUnitsFactor(-3);
  EXPECT_EQ(printer.UnitsFactor(), 25.4);
  printer.SetUnitsFactor(10);
  EXPECT_EQ(printer.Units(), unUser);
  printer.SetUnits(unCM);
  EXPECT_EQ(printer.UnitsFactor(), 2.54);
  printer.SetUnits(unPoint);
  EXPECT_EQ(printer.UnitsFactor(), 72);
  printer.SetTabShade(150);
  EXPECT_EQ(printer.TabShade(), 100);
  printer.SetTabShade(-5);
  EXPECT_EQ(printer.TabShade(), 0);
}

// A record made in code starts with these defaults, and the system starts with no captions.
TEST(SystemOptionsTest, TheRecordsStartWithTheirDefaults) {
  TSystemPrinter printer;
  EXPECT_EQ(printer.StatusFormat(), "Printing page %p");
  EXPECT_EQ(printer.Title(), "PagePress Report");
  EXPECT_EQ(printer.LastPage(), 9999);
  EXPECT_EQ(printer.LineHeightMethod(), lhmFont);
  TSystemFiler filer;
  EXPECT_EQ(filer.StatusFormat(), "Generating page %p");
  EXPECT_EQ(filer.StreamMode(), smMemory);
  EXPECT_EQ(filer.EngineStreamMode(), smUser);
  TSystemPreview preview;
  EXPECT_EQ(preview.FormWidth(), 615);
  EXPECT_EQ(preview.FormHeight(), 450);
  TReportSystem system;
  EXPECT_EQ(system.TitleSetup(), "") << "a system made in code has no captions";
  EXPECT_EQ(system.DefaultDest(), rdPreview);
  EXPECT_TRUE(system.SystemSetups().Contains(ssAllowPreviewSetup));
  EXPECT_EQ(system.SystemOptions(), (TSystemOptions{soShowStatus, soAllowPrintFromPreview, soPreviewModal}));
  EXPECT_TRUE(system.PrinterFile());
}

// Each refused combination, monochrome with shadows or shadows with monochrome, leaves the record
// unchanged and shows one message through the scripted dialog service, so two in all.
TEST(SystemOptionsTest, MonochromeAndShadowsExcludeEachOtherInTheRecord) {
  TScriptedDialogService dialogs;
  TSystemPreview preview;
  preview.SetShadowDepth(2);
  preview.SetMonochrome(true);
  EXPECT_FALSE(preview.Monochrome());
  preview.SetShadowDepth(0);
  preview.SetMonochrome(true);
  preview.SetShadowDepth(4);
  EXPECT_EQ(preview.ShadowDepth(), 0);
  EXPECT_EQ(dialogs.Count(dkShowMessage), 2);
}

// The margin is given in the record's unit, so 25.4 mm becomes one inch on the engine. The filer
// record is applied after the printer record, and the engine ends with the filer's status format.
TEST(SystemOptionsTest, ApplyingTheRecordsCopiesTheirSettings) {
  TSystemPrinter printer;
  printer.SetUnits(unMM);
  printer.SetMarginLeft(25.4);
  printer.SetCopies(2);
  printer.SetTitle("Applied");
  printer.SetTabShade(30);
  TSystemFiler filer;
  filer.SetFileName("named.vsn");
  filer.SetStreamMode(smFile);
  filer.SetIgnoreFormatCodes(true);
  TReportFiler engine;
  printer.ApplyTo(&engine);
  filer.ApplyTo(&engine);
  EXPECT_EQ(engine.Units(), unMM);
  EXPECT_DOUBLE_EQ(engine.XUnitsToInch(engine.MarginLeft()), 1.0) << "margins are given in the record's unit";
  EXPECT_EQ(engine.Copies(), 2);
  EXPECT_EQ(engine.Title(), "Applied");
  EXPECT_EQ(engine.TabShade(), 30);
  EXPECT_EQ(engine.FileName(), "named.vsn");
  EXPECT_EQ(engine.StreamMode(), smFile);
  EXPECT_TRUE(engine.IgnoreFormatCodes());
  EXPECT_EQ(engine.StatusFormat(), "Generating page %p");
}
