/*
 * Binds a table shell to the engine it prints with. BindEngine uses the report passed in, or falls
 * back to Engine, which may be a report system or a TBaseReport. An engine that is already
 * printing is stored in FReport and the caller prints at once. An idle engine gets the shell's
 * print handler and is run, and it calls Execute back later. Free notifications clear FEngine and
 * FReport when those components are destroyed.
 */
#include "tables/VXBaseShell.h"

#include "engine/VXBase.h"
#include "reportsystem/VXSystem.h"

namespace pagepress {

TBaseShell::TBaseShell(TComponent* AOwner)
    : TVXBaseComponent(AOwner), FSelf(std::make_shared<TBaseShell*>(this)) {}

TBaseShell::~TBaseShell() = default;

void TBaseShell::SetEngine(TVXComponent* Value) {
  if (FEngine == Value) return;
  if (FEngine != nullptr) RemoveFreeNotification(FEngine);
  FEngine = Value;
  if (FEngine != nullptr) FreeNotification(FEngine);
}

void TBaseShell::Notification(TComponent* AComponent, TOperation Operation) {
  TVXBaseComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FEngine) FEngine = nullptr;
  if (AComponent == FReport) FReport = nullptr;
}

TNotifyEvent TBaseShell::PrintHandler() {
  // Only this shell owns FSelf, so once the shell is destroyed lock() returns null and the handler
  // returns without acting.
  std::weak_ptr<TBaseShell*> self = FSelf;
  return [self](TObject* Sender) {
    const std::shared_ptr<TBaseShell*> shell = self.lock();
    if (!shell) return;
    (*shell)->Execute(dynamic_cast<TBaseReport*>(Sender));
  };
}

bool TBaseShell::RunEngine(TBaseReport* Report) {
  if (Report->Printing()) {
    FReport = Report;
    return true;
  }
  // This replaces any OnPrint handler already set; the run calls Execute back with the engine as
  // Sender.
  Report->OnPrint = PrintHandler();
  Report->Execute();
  return false;
}

bool TBaseShell::RunReportSystem(TReportSystem* System) {
  // A system that is running a job already prints this shell into its current engine.
  if (TBaseReport* current = System->BaseReport(); current != nullptr && current->Printing()) {
    FReport = current;
    return true;
  }
  System->OnPrint = PrintHandler();
  System->Execute();
  return false;
}

bool TBaseShell::BindEngine(TBaseReport* Report) {
  if (Report != nullptr) return RunEngine(Report);
  if (FEngine == nullptr) RaiseError(Trans("No reporting engine provided for report shell."));
  // A report system runs the whole road (setup, generation, delivery) and calls the shell
  // back from the engine it generates with.
  if (auto* system = dynamic_cast<TReportSystem*>(FEngine)) return RunReportSystem(system);
  auto* engine = dynamic_cast<TBaseReport*>(FEngine);
  if (engine == nullptr) throw EInvalidCast(Trans("Invalid class typecast"));
  return RunEngine(engine);
}

}  // namespace pagepress
