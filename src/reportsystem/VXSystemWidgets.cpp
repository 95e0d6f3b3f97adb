#include "reportsystem/VXSystemWidgets.h"

#include <QApplication>

#include "reportsystem/VXSetupForm.h"
#include "reportsystem/VXStatusForm.h"
#include "reportsystem/VXSystemWindows.h"

namespace pagepress {

bool InstallReportSystemWindows() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  TReportSystemWindows windows = ReportSystemWindows();
  windows.Setup = SetupFormHandler;
  windows.Status = StatusFormHandler;
  SetReportSystemWindows(std::move(windows));
  return true;
}

}  // namespace pagepress
