#pragma once
// PagePress windows: the core library plus everything that needs Qt Widgets.
#include "PagePress.h"
#include "platform/WidgetDialogService.h"
#include "platform/WidgetPrintDialog.h"
#include "render/LxRenderProgressDlg.h"
#include "render/LxRenderSetupDialogs.h"
#include "reportsystem/VXSystemWidgets.h"
#include "stream/VXScrollArea.h"

namespace pagepress {}  // namespace pagepress
