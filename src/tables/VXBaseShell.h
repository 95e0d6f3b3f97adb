#pragma once
// TBaseShell: a component that prints a declared layout through an engine instead of through
// hand-written page code (detail shells, table printers). Execute binds the shell to an
// engine: one that is printing already is used at once; one that is idle runs a whole job
// with the shell as its print event. The engine may also be a report system: the shell then
// prints with the engine the system is running, or runs the system with itself as its print
// event.
#include <memory>

#include "engine/VXDefine.h"

namespace pagepress {

class TBaseReport;
class TReportSystem;

class TBaseShell : public TVXBaseComponent {
public:
  explicit TBaseShell(TComponent* AOwner = nullptr);
  ~TBaseShell() override;
  std::string ClassName() const override { return "TBaseShell"; }

  // The engine or report system to print with when Execute gets none (not owned; cleared
  // when it is destroyed).
  TVXComponent* Engine() const { return FEngine; }
  void SetEngine(TVXComponent* Value);
  // The engine the shell is printing with now; nullptr outside a run.
  TBaseReport* Report() const { return FReport; }

  // ===== Virtual operations, in slot order =====
  // Prints the layout with Report, or with Engine when Report is nullptr.
  virtual void Execute(TBaseReport* Report) = 0;

  // True when the shell may print now (Report is set); false when it started the engine
  // itself, which calls the shell back through its print event.
  bool BindEngine(TBaseReport* Report);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SetReport(TBaseReport* Value) { FReport = Value; }
  // The print handler a shell installs in an engine's OnPrint: it runs Execute with the
  // engine. It stays installed after the run and does nothing once the shell is gone.
  TNotifyEvent PrintHandler();

private:
  bool RunEngine(TBaseReport* Report);
  bool RunReportSystem(TReportSystem* System);

  TVXComponent* FEngine = nullptr;
  TBaseReport* FReport = nullptr;
  // Handlers left installed in engines hold a weak reference to this: they do nothing once
  // the shell is destroyed.
  std::shared_ptr<TBaseShell*> FSelf;
};

}  // namespace pagepress
