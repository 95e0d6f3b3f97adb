#pragma once
// Internal: the pixels of any canvas as an image, for the canvases that copy from another
// canvas (CopyRect).
#include <QImage>

#include "platform/Types.h"

namespace pagepress {

class TCanvas;

// The pixels of SourceRect of Source (corners in any order, both included). A raster canvas
// answers its whole image with Origin (0, 0); any other canvas is read pixel by pixel into
// an image whose pixel (0, 0) stands at Origin, where the pixels the canvas does not answer
// stay fully transparent. A null image when nothing lies inside the canvas.
QImage CanvasImage(TCanvas* Source, const TRect& SourceRect, TPoint& Origin);

}  // namespace pagepress
