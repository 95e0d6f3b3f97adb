#pragma once
// The printer-setup dialog of programs with windows: the toolkit's print dialog behind the
// core's printer-setup hook (platform/Printers.h). Part of the widgets library;
// InstallWidgetDialogService installs it with the other dialogs.
namespace pagepress {

// Makes the toolkit's print dialog the printer-setup dialog.
void InstallWidgetPrintDialog();

}  // namespace pagepress
