#pragma once
// The windows behind the report system's built-in setup, status and preview handlers. The
// widgets library installs them; a headless program has none, and the built-in handlers then
// do without: setup keeps DefaultDest, the status step shows nothing, and a preview fails with
// "no preview window is available".
#include "reportsystem/VXSystem.h"

namespace pagepress {

struct TReportSystemWindows {
  // Each runs the window's part of a built-in handler step (see TReportSystemEvent). The
  // status window is only asked for when the system's options show status.
  TReportSystemEvent Setup;
  TReportSystemEvent Status;
  TReportSystemEvent Preview;
};

// The installed windows (none by default).
const TReportSystemWindows& ReportSystemWindows();
// Installs Windows and returns the ones installed before.
TReportSystemWindows SetReportSystemWindows(TReportSystemWindows Windows);

// The built-in handlers the report system stores in an unassigned Override* event.
void BuiltInSetupHandler(TReportSystem* ReportSystem, TOverrideMode OverrideMode, TObject*& OverrideForm);
void BuiltInStatusHandler(TReportSystem* ReportSystem, TOverrideMode OverrideMode, TObject*& OverrideForm);
void BuiltInPreviewHandler(TReportSystem* ReportSystem, TOverrideMode OverrideMode, TObject*& OverrideForm);

}  // namespace pagepress
