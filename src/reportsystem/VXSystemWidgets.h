#pragma once
// Puts the report system's windows (widgets library) behind the hooks of its built-in
// handlers: from then on TReportSystem::Execute asks for the destination in TVXSetupForm and
// shows TVXStatusForm while it generates and prints, and shows the report in TVXPreviewForm.
namespace pagepress {

// Needs the widget application (see InstallWidgetDialogService); false when there is none
// and nothing was installed.
bool InstallReportSystemWindows();

}  // namespace pagepress
