/*
 * Turns each rendered page bitmap into a metafile of the page's pixel size, saved to the stream. A
 * canvas on the metafile fills its area white, then draws the bitmap at the origin. The EMF and
 * WMF renders differ only in the enhanced flag they pass to the shared base.
 */
#include "writers/LxRender_Metafile.h"

#include "platform/Bitmap.h"
#include "platform/Metafile.h"

namespace pagepress {

TLxRenderMetafile::TLxRenderMetafile(TComponent* AOwner, bool Enhanced)
    : TLxRenderGraphic(AOwner), FEnhanced(Enhanced) {}

void TLxRenderMetafile::SavePage(TBitmap* Page, TStream* Stream) {
  TMetafile metafile;
  metafile.SetEnhanced(FEnhanced);
  metafile.SetWidth(Page->Width());
  metafile.SetHeight(Page->Height());
  {
    TMetafileCanvas canvas(&metafile);
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(TRect{0, 0, Page->Width(), Page->Height()});
    canvas.Draw(0, 0, Page);
  }
  metafile.SaveToStream(Stream);
}

TLxRenderEMF::TLxRenderEMF(TComponent* AOwner) : TLxRenderMetafile(AOwner, true) {
  SetDisplayName("Enhanced Metafile (*.emf)");
  SetFileExtension("*.emf");
}

TLxRenderWMF::TLxRenderWMF(TComponent* AOwner) : TLxRenderMetafile(AOwner, false) {
  SetDisplayName("Windows Metafile (*.wmf)");
  SetFileExtension("*.wmf");
}

}  // namespace pagepress
