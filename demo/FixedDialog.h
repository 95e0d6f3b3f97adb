#pragma once
// Window geometry shared by the demonstration's windows: a fixed dialog frame whose client
// area has its designed size, grown where the layout needs more room (a large desktop font),
// centred on the screen.
class QWidget;

namespace pagepress {

// Fixes Window's size to ClientWidth x ClientHeight, or to the size its layout needs when
// that is larger in either direction. The window cannot be resized by the user.
void FixClientSize(QWidget& Window, int ClientWidth, int ClientHeight);

// Moves Window to the middle of the primary screen's free area.
void CentreOnScreen(QWidget& Window);

}  // namespace pagepress
