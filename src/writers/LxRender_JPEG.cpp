/*
 * Encodes each rendered page bitmap as one JPEG written to the given stream, setting quality,
 * grayscale and progressive mode on the encoder before the page is assigned and saved.
 */
#include "writers/LxRender_JPEG.h"

#include <algorithm>

#include "platform/Bitmap.h"

namespace pagepress {

TLxRenderJPEG::TLxRenderJPEG(TComponent* AOwner) : TLxRenderGraphic(AOwner) {
  SetDisplayName("JPEG Image File (*.jpg)");
  SetFileExtension("*.jpeg;*.jpg");
}

void TLxRenderJPEG::SetQuality(TJPEGQualityRange Value) {
  // Out-of-range values are clamped, e.g. 0 becomes 1 and 150 becomes 100.
  FQuality = std::clamp(Value, 1, 100);
}

void TLxRenderJPEG::SavePage(TBitmap* Page, TStream* Stream) {
  TJPEGImage jpeg;
  jpeg.SetCompressionQuality(FQuality);
  jpeg.SetGrayscale(FGrayscale);
  jpeg.SetProgressiveEncoding(FProgressiveEncoding);
  jpeg.Assign(Page);
  jpeg.SaveToStream(Stream);
}

}  // namespace pagepress
