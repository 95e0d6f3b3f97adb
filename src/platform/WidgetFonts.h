#pragma once
// Internal to the widgets library: fonts of the platform layer as the widget toolkit's fonts
// and back (face name, point size and style; the toolkit's fonts carry no colour).
#include <QFont>

namespace pagepress {

class TFont;

// Name, size in points (at least 1) and style of Font.
QFont FontToQFont(TFont* Font);
// Font takes the name, size and style of Source and keeps its colour.
void AssignQFont(const QFont& Source, TFont* Font);

}  // namespace pagepress
