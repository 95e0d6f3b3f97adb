#pragma once
// The picture budget every writer keeps to. A snapshot may stretch a small picture over
// hundreds of inches; drawn at its full size such a picture would need gigabytes. A writer
// therefore draws a picture at most LxMaxPicturePixels pixels large and no side longer than
// LxMaxPictureSide, and lets its page (PDF, HTML, RTF) or its canvas (the picture renders)
// scale that raster up to the size the picture is shown at.
#include "platform/Types.h"

namespace pagepress {

constexpr double LxMaxPicturePixels = 4096.0 * 4096.0;
constexpr double LxMaxPictureSide = 16384;

// The raster a picture shown Width by Height pixels (whole, at least 1) is drawn at: the
// size itself within the budget, otherwise the largest size of the same proportions that
// fits.
TSize PictureRaster(double Width, double Height);

}  // namespace pagepress
