#pragma once
// The setup dialogs of the renders (widgets library). InstallRenderSetupDialogs puts every
// format's dialog behind the render library's setup-dialog hook: from then on a render whose
// ShowSetupDialog is set shows its dialog before it generates, and Cancel there cancels the
// generation.
namespace pagepress {

// Needs the widget application (see InstallWidgetDialogService); false when there is none
// and nothing was installed.
bool InstallRenderSetupDialogs();

}  // namespace pagepress
