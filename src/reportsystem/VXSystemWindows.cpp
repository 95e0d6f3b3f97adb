// The report system's built-in window handlers and the hooks the widgets library fills.
#include "reportsystem/VXSystemWindows.h"

#include <utility>

namespace pagepress {

namespace {

TReportSystemWindows& InstalledWindows() {
  static TReportSystemWindows windows;
  return windows;
}

}  // namespace

const TReportSystemWindows& ReportSystemWindows() {
  return InstalledWindows();
}

TReportSystemWindows SetReportSystemWindows(TReportSystemWindows Windows) {
  return std::exchange(InstalledWindows(), std::move(Windows));
}

void BuiltInSetupHandler(TReportSystem* ReportSystem, TOverrideMode OverrideMode, TObject*& OverrideForm) {
  // Without a setup window the destination stays DefaultDest.
  if (const TReportSystemEvent& window = ReportSystemWindows().Setup)
    window(ReportSystem, OverrideMode, OverrideForm);
}

void BuiltInStatusHandler(TReportSystem* ReportSystem, TOverrideMode OverrideMode, TObject*& OverrideForm) {
  if (!ReportSystem->SystemOptions().Contains(soShowStatus)) return;
  if (const TReportSystemEvent& window = ReportSystemWindows().Status)
    window(ReportSystem, OverrideMode, OverrideForm);
}

void BuiltInPreviewHandler(TReportSystem* ReportSystem, TOverrideMode OverrideMode, TObject*& OverrideForm) {
  if (const TReportSystemEvent& window = ReportSystemWindows().Preview) {
    window(ReportSystem, OverrideMode, OverrideForm);
    return;
  }
  // Waiting for a window that cannot exist would hang the program.
  if (OverrideMode == omCreate) RaiseError(Trans("no preview window is available"));
}

}  // namespace pagepress
