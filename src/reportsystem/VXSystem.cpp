// TReportSystem: one run from the setup step to the delivered output.
#include "reportsystem/VXSystem.h"

#include <exception>

#include "engine/VXDevice.h"
#include "engine/VXStatusLabel.h"
#include "platform/FileUtils.h"
#include "platform/Stream.h"
#include "platform/StringList.h"
#include "reportsystem/VXSystemWindows.h"
#include "stream/VXFPreview.h"
#include "stream/VXFPrint.h"
#include "stream/VXFiler.h"
#include "stream/VXPagePress.h"
#include "stream/VXRender.h"

namespace pagepress {

namespace {

// The extension a snapshot file gets when its name has none.
const char* const SnapshotExtension = ".vsn";

// Runs Cleanup after Body, also when Body fails; a failure of Cleanup after a failed Body is
// dropped, so that the first failure reaches the caller.
template <typename TBody, typename TCleanup>
void WithCleanup(TBody&& Body, TCleanup&& Cleanup) {
  // After a successful Body, Cleanup runs outside the try, so a failure in Cleanup then reaches
  // the caller.
  try {
    Body();
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    try {
      Cleanup();
    } catch (...) {
    }
    std::rethrow_exception(failure);
  }
  Cleanup();
}

}  // namespace

TReportSystem::TReportSystem(TComponent* AOwner)
    : TVXBaseComponent(AOwner),
      FSystemFiler(std::make_unique<TSystemFiler>()),
      FSystemPreview(std::make_unique<TSystemPreview>()),
      FSystemPrinter(std::make_unique<TSystemPrinter>()),
      FMacroStrings(std::make_unique<TStringList>()) {}

// This removes the free notifications for the render and the status label before the system is
// destroyed.
TReportSystem::~TReportSystem() {
  SetRenderObject(nullptr);
  SetStatusLabel(nullptr);
}

TStrings* TReportSystem::MacroStrings() const {
  return FMacroStrings.get();
}

void TReportSystem::SetRenderObject(TVXRender* Value) {
  if (Value == FRenderObject) return;
  // The old object is unregistered first; the system then asks to be told when the new one is
  // destroyed, so that Notification can forget it.
  if (FRenderObject != nullptr) RemoveFreeNotification(FRenderObject);
  FRenderObject = Value;
  if (FRenderObject != nullptr) FreeNotification(FRenderObject);
}

void TReportSystem::SetStatusLabel(TVXStatusLabel* Value) {
  if (Value == FStatusLabel) return;
  if (FStatusLabel != nullptr) RemoveFreeNotification(FStatusLabel);
  FStatusLabel = Value;
  if (FStatusLabel != nullptr) FreeNotification(FStatusLabel);
}

void TReportSystem::Notification(TComponent* AComponent, TOperation Operation) {
  TVXBaseComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Neither pointer is owned, so a removed component is only forgotten here.
  if (AComponent == FRenderObject) FRenderObject = nullptr;
  if (AComponent == FStatusLabel) FStatusLabel = nullptr;
}

void TReportSystem::CopyEvents(TBaseReport* Engine) const {
  Engine->OnPrint = OnPrint;
  Engine->OnPrintPage = OnPrintPage;
  Engine->OnBeforePrint = OnBeforePrint;
  Engine->OnAfterPrint = OnAfterPrint;
  Engine->OnNewPage = OnNewPage;
  Engine->OnNewColumn = OnNewColumn;
  Engine->OnPrintHeader = OnPrintHeader;
  Engine->OnPrintFooter = OnPrintFooter;
  Engine->OnEndOfSection = OnEndOfSection;
  Engine->OnDecodeImage = OnDecodeImage;
}

// ===== The run =====

void TReportSystem::Execute() {
  // Every run starts from DefaultDest, and the setup step may then change the destination.
  FReportDest = FDefaultDest;
  FAborted = false;
  if (FSystemSetups.Contains(ssAllowSetup)) {
    if (!OverrideSetup) OverrideSetup = BuiltInSetupHandler;
    RunWindowSteps(OverrideSetup);
  }
  // A cancelled setup ends the run before any stream, engine or status window exists, so there is
  // nothing to clean up.
  if (FAborted) return;
  // Example: a device with MaxCopies 1 and a printer set to 3 copies gives true, so the stream is
  // generated once and PrintCopies prints it three times.
  FSystemCopies = GlobalDevice()->MaxCopies() <= 1 && FSystemPrinter->Copies() > 1;
  // The caller's stream is kept so that FinishRun can put it back after this run has swapped in
  // its own memory stream.
  TStream* callerStream = FSystemFiler->Stream();
  FTemporaryFile.clear();
  WithCleanup(
      [&] {
        const bool streamNeeded = StreamNeeded();
        // Without generation the caller's stream is the one delivered.
        const bool generating = streamNeeded && !FSystemOptions.Contains(soNoGenerate);
        if (generating && FSystemFiler->StreamMode() == smMemory) {
          FMemoryStream = std::make_unique<TMemoryStream>();
          FSystemFiler->SetStream(FMemoryStream.get());
        }
        if (streamNeeded) Generate();
        // An aborted generation delivers nothing.
        if (!FAborted) Deliver();
      },
      [&] { FinishRun(callerStream); });
}

bool TReportSystem::StreamNeeded() const {
  // Example: rdFile with PrinterFile false needs a stream for the snapshot or the render.
  // rdPrinter without soUseFiler and without system copies needs none and prints straight through
  // TPagePress.
  return FReportDest == rdPreview || FSystemOptions.Contains(soUseFiler) || FSystemCopies ||
         (FReportDest == rdFile && !FPrinterFile && !FSystemOptions.Contains(soNoGenerate));
}

void TReportSystem::FinishRun(TStream* CallerStream) {
  // FBaseReport is cleared first, so a status window's Cancel during CloseStatus cannot reach an
  // engine that is already gone.
  FBaseReport = nullptr;
  std::exception_ptr failure;
  // A failing CloseStatus is held back until the stream and the temporary file have been handled,
  // and is rethrown after that.
  try {
    CloseStatus();
  } catch (...) {
    failure = std::current_exception();
  }
  FSystemFiler->SetStream(CallerStream);
  FMemoryStream.reset();
  // Only the temporary file this run's filer made: never a file the caller named.
  if (!FTemporaryFile.empty()) {
    DeleteFile(FTemporaryFile);
    FTemporaryFile.clear();
  }
  if (failure) std::rethrow_exception(failure);
}

void TReportSystem::Deliver() {
  // PrinterFile wins over a render: when both are set, the file holds the printer driver's output.
  if (FReportDest == rdPrinter || (FReportDest == rdFile && FPrinterFile)) {
    Print();
  } else if (FReportDest == rdFile && FRenderObject != nullptr) {
    Render();
  } else if (FReportDest == rdFile) {
    // The snapshot file is written already.
    CloseStatus();
  } else {
    Preview();
  }
}

// ===== Generating the stream =====

void TReportSystem::Generate() {
  if (FSystemOptions.Contains(soNoGenerate)) return;
  // FAborted stays true if the filer raises, so a failed generation counts as aborted; after a
  // normal run the filer's own Aborted replaces it.
  FAborted = true;
  // This opens the status window for generation; StatusStep first closes any earlier one.
  StatusStep(omCreate);
  TReportFiler filer;
  FSystemPrinter->ApplyTo(&filer);
  FSystemFiler->ApplyTo(&filer);
  // A render reads the filer's configured stream, so the output is redirected here only for file
  // destinations without a render.
  if (FReportDest == rdFile && FRenderObject == nullptr) {
    if (FPrinterFile) {
      // Printing the stream later writes that file.
      filer.SetOutputFileName(FOutputFileName);
    } else {
      // The stream itself becomes the snapshot file.
      if (ExtractFileExt(FOutputFileName).empty()) FOutputFileName += SnapshotExtension;
      // Example: with OutputFileName "report" the snapshot goes to "report.vsn", while a name that
      // already has an extension keeps it.
      filer.SetStreamMode(smFile);
      filer.SetFileName(FOutputFileName);
    }
  }
  // The name is taken before Execute so that FinishGeneration can tell a temporary name the filer
  // chose from the caller's name.
  const std::string givenFileName = filer.FileName();
  CopyEvents(&filer);
  FBaseReport = &filer;
  WithCleanup(
      [&] {
        StatusStep(omShow);
        filer.Execute();
        // The replay and preview engines read this stream and need the same macro texts.
        FMacroStrings->Assign(filer.MacroStrings());
        FAborted = filer.Aborted();
      },
      [&] { FinishGeneration(filer, givenFileName); });
  // A preview shows the stream in its own window, so the status window closes now; when printing
  // it stays open and its label is reused.
  if (FReportDest == rdPreview) CloseStatus();
}

void TReportSystem::FinishGeneration(TReportFiler& Filer, const std::string& GivenFileName) {
  FBaseReport = nullptr;
  // The filer's label is kept for the printing step, and the free notification clears it if the
  // label is destroyed.
  SetStatusLabel(Filer.StatusLabel());
  // A temporary stream file becomes known to the engines that read it, and is this run's to
  // delete; any other name stays as the caller gave it.
  if (Filer.StreamMode() == smTempFile && Filer.FileName() != GivenFileName) {
    FSystemFiler->SetFileName(Filer.FileName());
    FTemporaryFile = Filer.FileName();
  }
}

// ===== Printing =====

void TReportSystem::Print() {
  FAborted = true;
  std::unique_ptr<TBaseReport> engine = CreatePrintEngine();
  FBaseReport = engine.get();
  WithCleanup(
      [&] {
        PrintCopies(*engine);
        FAborted = engine->Aborted();
        // Only a finished print waits for the user's confirmation, and the status window is still
        // open during that wait.
        if (!FAborted) StatusStep(omWait);
      },
      [&] {
        // FBaseReport is cleared before the engine is destroyed, so nothing points to a freed
        // engine while the status window closes.
        FBaseReport = nullptr;
        engine.reset();
        CloseStatus();
      });
}

std::unique_ptr<TBaseReport> TReportSystem::CreatePrintEngine() {
  const bool noGenerate = FSystemOptions.Contains(soNoGenerate);
  if (FSystemOptions.Contains(soUseFiler) || FSystemCopies) {
    // With soNoGenerate, no generation opened the status window, so it is opened here.
    if (noGenerate) StatusStep(omCreate);
    auto replay = std::make_unique<TFilePrinter>();
    replay->SetMacroStrings(FMacroStrings.get());
    replay->OnDecodeImage = OnDecodeImage;
    if (noGenerate) replay->SetIgnoreStreamSettings(true);
    FSystemPrinter->ApplyTo(replay.get());
    replay->SetUnits(unInch);
    FSystemFiler->ApplyTo(replay.get());
    // This is the label kept from the generating engine, so the same status window also shows the
    // printing.
    replay->SetStatusLabel(FStatusLabel);
    // FBaseReport is set before omShow, so the status handler's show step hands its label to this
    // engine.
    FBaseReport = replay.get();
    if (noGenerate) StatusStep(omShow);
    return replay;
  }
  // No stream was generated on this path, so the status window is opened here.
  StatusStep(omCreate);
  // The report runs again, straight onto the printer.
  auto direct = std::make_unique<TPagePress>();
  FSystemPrinter->ApplyTo(direct.get());
  CopyEvents(direct.get());
  direct->SetOutputFileName(FOutputFileName);
  FBaseReport = direct.get();
  StatusStep(omShow);
  return direct;
}

void TReportSystem::PrintCopies(TBaseReport& Engine) {
  int copies = 1;
  if (FSystemCopies) {
    // Example: Copies 3 sets the engine to 1 copy, TotalCopies to 3, and runs Execute with
    // CurrentCopy 1, 2 and 3. Without system copies there is one pass and the printer makes its
    // own copies.
    copies = Engine.Copies();
    Engine.SetCopies(1);
  }
  Engine.SetTotalCopies(copies);
  for (int copy = 1; copy <= copies; ++copy) {
    Engine.SetCurrentCopy(copy);
    Engine.Execute();
  }
}

// ===== Rendering =====

void TReportSystem::Render() {
  // A render writes without the status window.
  CloseStatus();
  TStream* input = FSystemFiler->Stream();
  std::unique_ptr<TStream> own;
  switch (FSystemFiler->StreamMode()) {
    case smMemory: {
      if (input == nullptr) RaiseError(Trans("StreamMode is smUser but Stream is nil"));
      // The memory stream is read through a copy of its own.
      auto copy = std::make_unique<TMemoryStream>();
      input->SetPosition(0);
      copy->CopyFrom(input, 0);
      own = std::move(copy);
      break;
    }
    case smUser:
      if (input == nullptr) RaiseError(Trans("StreamMode is smUser but Stream is nil"));
      break;
    case smFile:
    case smTempFile:
      // The file modes reopen the filer's file for reading and deny writes while it is open.
      own = std::make_unique<TFileStream>(FSystemFiler->FileName(), fmOpenRead | fmShareDenyWrite);
      break;
  }
  if (own) input = own.get();
  // Every input, a user stream included, is read from its start.
  input->SetPosition(0);
  FRenderObject->PrintRender(input, FOutputFileName);
}

// ===== Preview =====

void TReportSystem::Preview() {
  if (!OverridePreview) OverridePreview = BuiltInPreviewHandler;
  RunWindowSteps(OverridePreview);
}

void TReportSystem::PreparePreview(TFilePrinter* Replay, TFilePreview* Preview) {
  // The preview engine gets the same stream settings as the replay engine, and the preview
  // settings as well.
  for (TFilePrinter* engine : {Replay, static_cast<TFilePrinter*>(Preview)}) {
    if (engine == nullptr) continue;
    FSystemFiler->ApplyTo(engine);
    engine->SetMacroStrings(FMacroStrings.get());
    engine->OnDecodeImage = OnDecodeImage;
  }
  if (Preview == nullptr) return;
  FSystemPreview->ApplyTo(Preview);
  if (OnPreviewSetup) OnPreviewSetup(Preview);
}

void TReportSystem::StartPreview(TFilePreview* Preview) {
  Preview->Execute();
  if (OnPreviewShow) OnPreviewShow(Preview);
}

// ===== Window steps =====

void TReportSystem::RunWindowSteps(const TReportSystemEvent& Handler) {
  // The form pointer starts empty; the handler fills it at omCreate, and omFree receives whatever
  // it holds, also after a failed create.
  TObject* form = nullptr;
  WithCleanup(
      [&] {
        Handler(this, omCreate, form);
        Handler(this, omShow, form);
        Handler(this, omWait, form);
      },
      [&] { Handler(this, omFree, form); });
}

void TReportSystem::StatusStep(TOverrideMode Mode) {
  if (!OverrideStatus) OverrideStatus = BuiltInStatusHandler;
  if (Mode == omCreate) {
    // A new status window replaces any open one, and FStatusForm starts empty for the handler to
    // fill.
    CloseStatus();
    FStatusForm = nullptr;
    // FStatusOpen is set before the handler runs, so a failing create is still followed by omFree
    // through CloseStatus.
    FStatusOpen = true;
  }
  // FStatusOpen is cleared before the handler runs, so a later CloseStatus does not repeat a
  // failing omFree.
  if (Mode == omFree) FStatusOpen = false;
  OverrideStatus(this, Mode, FStatusForm);
  if (Mode == omFree) FStatusForm = nullptr;
}

void TReportSystem::CloseStatus() {
  if (FStatusOpen) StatusStep(omFree);
}

}  // namespace pagepress
