#pragma once
// TVXCursor: a stack of mouse cursors, so that nested long operations can each show the busy
// cursor and give back the one they found. The cursor itself is the screen's application-wide
// cursor (shown by the widgets library when it is installed, only remembered without it).
#include <vector>

#include "platform/Forms.h"

namespace pagepress {

class TVXCursor : public TObject {
public:
  std::string ClassName() const override { return "TVXCursor"; }

  // Remembers the screen's current cursor and shows Cursor.
  void PushCursor(TCursor Cursor);
  // PushCursor with the busy (hourglass) cursor.
  void Busy();
  // Shows the cursor remembered last and forgets it; nothing when none is remembered.
  void PopCursor();
  int Depth() const { return static_cast<int>(FStack.size()); }

private:
  std::vector<TCursor> FStack;
};

// The one cursor stack of the program, alive from start-up to shutdown.
extern TVXCursor* VXCursor;

}  // namespace pagepress
