// show-send-mail-window: shows the demonstration's send-mail window on the display until it
// is closed, so that a test can look at it on a virtual display. Exit code 0 when Send
// closed it, 1 otherwise, 2 without a display.
#include <cstdio>

#include "EMailData.h"
#include "platform/WidgetDialogService.h"

using namespace pagepress;

int main() {
  if (!HasDisplay() || !InstallWidgetDialogService()) {
    std::fprintf(stderr, "show-send-mail-window needs a display\n");
    return 2;
  }
  TfrmEMailData form;
  return form.ShowModal() == mrOk ? 0 : 1;
}
