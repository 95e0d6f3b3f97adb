#pragma once
// The settings the demonstration's report systems share: window titles, the status lines, a
// maximised preview with rulers in inches, inches as the report unit and PrinterMargin inches
// of margin on every side. The main window's two systems add their own options on top.
namespace pagepress {

class TReportSystem;

void ConfigureReportSystem(TReportSystem& System, double PrinterMargin);

// The main window's report systems: the shared settings with half an inch of margin, a
// status window, printing from the preview, a modal preview with a shadow and a 5 % margin,
// and the filer's appearance accuracy.
void ConfigureMainReportSystem(TReportSystem& System);

}  // namespace pagepress
