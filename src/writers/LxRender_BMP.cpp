/*
 * Each page raster that SavePage receives is saved to the page's stream as a bitmap, switched to
 * monochrome first when Monochrome is set.
 */
#include "writers/LxRender_BMP.h"

#include "platform/Bitmap.h"

namespace pagepress {

TLxRenderBMP::TLxRenderBMP(TComponent* AOwner) : TLxRenderGraphic(AOwner) {
  SetDisplayName("Bitmap File (*.bmp)");
  SetFileExtension("*.bmp");
}

void TLxRenderBMP::SavePage(TBitmap* Page, TStream* Stream) {
  if (FMonochrome) Page->SetMonochrome(true);
  Page->SaveToStream(Stream);
}

}  // namespace pagepress
