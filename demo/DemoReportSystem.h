#pragma once
// The settings every report system of the demonstration shares: window titles, the status
// lines, a maximised preview with rulers in inches, inches as the report unit and
// PrinterMargin inches of margin on every side.
namespace pagepress {

class TReportSystem;

void ConfigureReportSystem(TReportSystem& System, double PrinterMargin);

}  // namespace pagepress
