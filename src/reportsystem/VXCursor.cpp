/*
 * Keeps a stack of the cursors it replaced: each PushCursor saves the screen cursor before showing
 * a new one, and each PopCursor shows the latest saved cursor again.
 */
#include "reportsystem/VXCursor.h"

namespace pagepress {

void TVXCursor::PushCursor(TCursor Cursor) {
  FStack.push_back(Screen->Cursor());
  Screen->SetCursor(Cursor);
}

void TVXCursor::Busy() {
  PushCursor(crHourGlass);
}

void TVXCursor::PopCursor() {
  if (FStack.empty()) return;
  const TCursor previous = FStack.back();
  FStack.pop_back();
  Screen->SetCursor(previous);
}

namespace {
TVXCursor CursorInstance;
}  // namespace

TVXCursor* VXCursor = &CursorInstance;

}  // namespace pagepress
