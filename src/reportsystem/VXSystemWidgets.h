#pragma once
// Puts the report system's windows (widgets library) behind the hooks of its built-in
// handlers: from then on TReportSystem::Execute asks for the destination in TVXSetupForm and
// shows TVXStatusForm while it generates and prints, and shows the report in TVXPreviewForm.
#include <string>

namespace pagepress {

// Needs the widget application (see InstallWidgetDialogService); false when there is none
// and nothing was installed.
bool InstallReportSystemWindows();

// Shows the snapshot FileName in a preview window of its own and returns when the window is
// closed. Needs the widget application; raises when the file is not a page stream.
void PreviewSnapshotFile(const std::string& FileName);

}  // namespace pagepress
