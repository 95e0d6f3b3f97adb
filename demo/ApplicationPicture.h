#pragma once
// The fixed picture the main window shows of the application: a printed page with the
// program's name beside it.
#include <QPixmap>

namespace pagepress {

// The picture at Height pixels (its width follows from the name's length in the window's
// font); DevicePixelRatio keeps it sharp on scaled screens.
QPixmap ApplicationPicture(int Height, const QFont& Font, qreal DevicePixelRatio = 1.0);

}  // namespace pagepress
