// Stands in for the chart and ad hoc report windows until they are built: both say so in a
// message box.
#include "SideWindows.h"
#include "platform/Dialogs.h"

namespace pagepress {

namespace {

void SayNotBuilt() {
  ShowMessage("This window is not built yet.");
}

}  // namespace

void ShowChartWindow(QWidget* /*Owner*/) {
  SayNotBuilt();
}

void ShowAdHocWindow(QWidget* /*Owner*/) {
  SayNotBuilt();
}

}  // namespace pagepress
