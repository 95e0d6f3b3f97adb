/*
 * Each scaled page raster that SavePage receives is written to the page's stream by
 * SaveBitmapAsGIF, turned monochrome first when Monochrome is set.
 */
#include "writers/LxRender_GIF.h"

#include "platform/Bitmap.h"
#include "platform/GifWriter.h"

namespace pagepress {

TLxRenderGIF::TLxRenderGIF(TComponent* AOwner) : TLxRenderGraphic(AOwner) {
  SetDisplayName("GIF Image File (*.gif)");
  SetFileExtension("*.gif");
}

void TLxRenderGIF::SavePage(TBitmap* Page, TStream* Stream) {
  if (FMonochrome) Page->SetMonochrome(true);
  SaveBitmapAsGIF(Page, Stream);
}

}  // namespace pagepress
