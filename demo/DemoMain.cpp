// pagepress-demo: the demonstration program. Its main window lists the catalogue of reports;
// Print runs the selected one through a report system (setup, status and preview windows),
// and the preview saves it in any format of the ten renders. It needs a display: without
// one it says so and exits with 2 (pagepress-demo-headless writes the reports without one).
#include <QApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "MainDataMod.h"
#include "MainForm.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/WidgetDialogService.h"
#include "render/LxRenderProgressDlg.h"
#include "render/LxRenderSetupDialogs.h"
#include "reportsystem/VXSystemWidgets.h"

using namespace pagepress;

namespace {

// The window systems to try, in order; the offscreen platform last, so that a display that
// cannot be opened is noticed instead of ending the program inside the toolkit.
void ChoosePlatforms() {
  if (std::getenv("QT_QPA_PLATFORM") != nullptr) return;
  std::string platforms;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  if (wayland != nullptr && *wayland != '\0') platforms += "wayland;";
  if (x11 != nullptr && *x11 != '\0') platforms += "xcb;";
  platforms += "offscreen";
  setenv("QT_QPA_PLATFORM", platforms.c_str(), 1);
}

bool InstallWindows() {
  return InstallWidgetDialogService() && InstallReportSystemWindows() && InstallRenderSetupDialogs() &&
         InstallRenderProgressWindow();
}

}  // namespace

int main() {
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "pagepress-demo: the demonstration shows windows and needs a display (neither DISPLAY nor "
                 "WAYLAND_DISPLAY is set); pagepress-demo-headless FOLDER writes its reports without one\n");
    return 2;
  }
  ChoosePlatforms();
  if (!InstallWindows() || QGuiApplication::platformName() == QLatin1String("offscreen")) {
    std::fprintf(stderr, "pagepress-demo: the display could not be opened\n");
    return 2;
  }
  QGuiApplication::setApplicationName(QStringLiteral("pagepress-demo"));
  Application->SetTitle("PagePress Demonstration");

  try {
    TfrmMain frmMain;
    const std::unique_ptr<TdmMain> data = std::make_unique<TdmMain>();
    frmMain.LinkDataModule(*data);
    frmMain.show();
    QApplication::exec();
  } catch (const Exception& e) {
    ShowError(e.Message());
    return 1;
  }
  return 0;
}
