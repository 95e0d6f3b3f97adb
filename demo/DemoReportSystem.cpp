/*
 * Sets up a report system's windows, filer and printer in two layers. ConfigureReportSystem holds
 * what every demonstration system shares. ConfigureMainReportSystem calls it with a half-inch
 * margin and then adds the main window's options, so the shared settings are applied first.
 */
#include "DemoReportSystem.h"

#include "reportsystem/VXSystem.h"

namespace pagepress {

void ConfigureReportSystem(TReportSystem& System, double PrinterMargin) {
  System.SetTitleSetup("Report Setup");
  System.SetTitleStatus("Report Status");
  System.SetTitlePreview("Report Preview");
  // The filer's status window shows this line while pages are generated; the filer fills in %p.
  System.SystemFiler()->SetStatusFormat("Generating page %p");

  TSystemPreview* preview = System.SystemPreview();
  preview->SetFormState(wsMaximized);
  preview->SetMarginMethod(mmScaled);
  preview->SetRulerType(rtBothIn);
  preview->SetZoomFactor(100);

  TSystemPrinter* printer = System.SystemPrinter();
  printer->SetMarginLeft(PrinterMargin);
  printer->SetMarginRight(PrinterMargin);
  printer->SetMarginTop(PrinterMargin);
  printer->SetMarginBottom(PrinterMargin);
  printer->SetScaleX(100);
  printer->SetScaleY(100);
  printer->SetStatusFormat("Printing page %p");
  printer->SetTitle("PagePress Report");
  printer->SetUnitsFactor(1);
}

void ConfigureMainReportSystem(TReportSystem& System) {
  ConfigureReportSystem(System, 0.5);
  System.SetSystemOptions(TSystemOptions{soUseFiler, soShowStatus, soAllowPrintFromPreview, soPreviewModal});
  System.SystemFiler()->SetAccuracyMethod(amAppearance);
  System.SystemPreview()->SetMarginPercent(5);
  System.SystemPreview()->SetShadowDepth(3);
}

}  // namespace pagepress
