#include "reportsystem/VXSystemWidgets.h"

#include <QApplication>

#include "reportsystem/VXPreviewForm.h"
#include "reportsystem/VXSetupForm.h"
#include "reportsystem/VXStatusForm.h"
#include "reportsystem/VXSystemWindows.h"

namespace pagepress {

bool InstallReportSystemWindows() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  TReportSystemWindows windows;
  windows.Setup = SetupFormHandler;
  windows.Status = StatusFormHandler;
  windows.Preview = PreviewFormHandler;
  SetReportSystemWindows(std::move(windows));
  return true;
}

}  // namespace pagepress
