/*
 * Copies a region of a canvas into a QImage. A raster canvas with a target hands back its target's
 * whole image. Any other canvas is read pixel by pixel into a transparent ARGB image clipped to
 * the device size, and Origin reports where that image's top-left pixel sits on the canvas.
 */
#include "platform/CanvasImage.h"

#include <algorithm>

#include "platform/BitmapImage.h"
#include "platform/Canvas.h"
#include "platform/Coverage.h"
#include "platform/QtBridge.h"
#include "platform/RasterCanvas.h"

namespace pagepress {

QImage CanvasImage(TCanvas* Source, const TRect& SourceRect, TPoint& Origin) {
  Origin = TPoint{};
  if (auto* raster = dynamic_cast<TRasterCanvas*>(Source); raster != nullptr && raster->Target() != nullptr)
    return raster->Target()->Image;
  // The corners are put in order and right and bottom are made exclusive, so both corners are
  // included: Left 5 and Right 2 give columns 2 to 5, a width of 4.
  const TRect r{std::min(SourceRect.Left, SourceRect.Right), std::min(SourceRect.Top, SourceRect.Bottom),
                std::max(SourceRect.Left, SourceRect.Right) + 1,
                std::max(SourceRect.Top, SourceRect.Bottom) + 1};
  const TRect area = IntersectRects(r, TRect{0, 0, Source->DeviceSize().cx, Source->DeviceSize().cy});
  Origin = TPoint{area.Left, area.Top};
  if (area.IsEmpty()) return QImage();
  QImage pixels(area.Width(), area.Height(), QImage::Format_ARGB32);
  pixels.fill(Qt::transparent);
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (const TColor c = Source->Pixels(x, y); c != -1)
        pixels.setPixel(x - area.Left, y - area.Top, ColorToQRgb(c));
  return pixels;
}

}  // namespace pagepress
