#pragma once
// The widget application of the window tests, drawn off screen so that the tests run with
// or without a display. It must be the first application object of the process (a plain
// GUI application, made by anything that measures fonts, cannot become one later), so every
// suite makes it before its first test, whichever suite runs first.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/WidgetDialogService.h"

inline void MakeWidgetApplication() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ASSERT_TRUE(pagepress::InstallWidgetDialogService());
}
