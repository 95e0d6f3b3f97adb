/*
 * Each window is made on the stack over Owner, run with exec, and destroyed when its function
 * returns.
 */
#include "AdhocprnForm.h"
#include "SideWindows.h"
#include "TChartTestForm.h"

namespace pagepress {

void ShowChartWindow(QWidget* Owner) {
  TfrmTChartTest window(Owner);
  window.exec();
}

void ShowAdHocWindow(QWidget* Owner) {
  TfrmAdhocprn window(Owner);
  window.exec();
}

}  // namespace pagepress
