#include "render/LxPictureBudget.h"

#include <algorithm>
#include <cmath>

namespace pagepress {

TSize PictureRaster(double Width, double Height) {
  double scale = 1;
  scale = std::min(scale, LxMaxPictureSide / Width);
  scale = std::min(scale, LxMaxPictureSide / Height);
  scale = std::min(scale, std::sqrt(LxMaxPicturePixels / (Width * Height)));
  // Rounded down, so that the raster stays within the budget (the small allowance keeps a
  // product such as 9600 x 4096 / 9600 from landing just below its whole value).
  const auto side = [scale](double Pixels) {
    return static_cast<int>(std::max(1.0, scale < 1 ? std::floor(Pixels * scale + 1e-6) : Pixels));
  };
  return TSize{side(Width), side(Height)};
}

}  // namespace pagepress
