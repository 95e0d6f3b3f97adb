#include "reportsystem/VXSystemWidgets.h"

#include <QApplication>

#include "engine/VXDefine.h"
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

void PreviewSnapshotFile(const std::string& FileName) {
  // A system made in code has no window titles; this one has the built-in texts, so that the
  // setup window the print command opens is titled too.
  TReportSystem system;
  system.SetTitleSetup(Trans("Output Options"));
  system.SetTitleStatus(Trans("Report Status"));
  system.SetTitlePreview(Trans("Report Preview"));
  TVXPreviewForm form(&system);
  form.resize(system.SystemPreview()->FormWidth(), system.SystemPreview()->FormHeight());
  // A window of its own starts maximised, as the preview window does.
  form.setWindowState(Qt::WindowMaximized);
  form.LoadFile(FileName);
  form.ShowModal();
}

}  // namespace pagepress
