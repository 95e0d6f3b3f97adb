// pagepress preview: shows a snapshot file in the preview window.
#include <cstdio>

#include "Commands.h"
#include "platform/Exceptions.h"
#include "platform/FileUtils.h"
#include "platform/WidgetDialogService.h"
#include "render/LxRenderProgressDlg.h"
#include "render/LxRenderSetupDialogs.h"
#include "reportsystem/VXSystemWidgets.h"

using namespace pagepress;

int PreviewCommand(const TArguments& Args) {
  const TCommandLine line(Args, {});
  if (line.HelpAsked()) {
    PrintCommandHelp(*FindToolCommand("preview"));
    return 0;
  }
  line.ExpectPositionals(1, 1, "FILE.vsn");
  const std::string fileName = line.Positionals()[0];
  // The display is checked before the file, so without a display the exit code is 2 even for a
  // missing file.
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "pagepress preview: the preview is a window and needs a display "
                 "(neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    return 2;
  }
  // A missing file exits 1 before any window is set up.
  if (!FileExists(fileName)) {
    std::fprintf(stderr, "pagepress preview: cannot read '%s': no such file\n", fileName.c_str());
    return 1;
  }
  // The || chain stops at the first installer that fails, in this order: dialog service, report
  // windows, setup dialogs, progress window.
  if (!InstallWidgetDialogService() || !InstallReportSystemWindows() || !InstallRenderSetupDialogs() ||
      !InstallRenderProgressWindow()) {
    std::fprintf(stderr, "pagepress preview: the windows could not be set up\n");
    return 1;
  }
  try {
    // Exit 0 follows once this call returns; an Exception from it becomes exit 1 with the file
    // named.
    PreviewSnapshotFile(fileName);
  } catch (const Exception& e) {
    std::fprintf(stderr, "pagepress preview: '%s': %s\n", fileName.c_str(), e.Message().c_str());
    return 1;
  }
  return 0;
}
