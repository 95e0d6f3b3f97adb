#pragma once
// The preview window's own tool bar pictures (zoom in and out, fit the page or its width,
// print), drawn at the tool bar's icon size in pixels so that they stay sharp at any size.
#include <QIcon>

namespace pagepress {

QIcon MagnifierIcon(bool Plus, int Size);
QIcon FitPageIcon(int Size);
QIcon FitWidthIcon(int Size);
QIcon PrinterIcon(int Size);

}  // namespace pagepress
