#pragma once
// TLxRenderEMF and TLxRenderWMF: one metafile per page holding the page as one bitmap (the
// metafile's area filled white, the page raster drawn at its top-left corner), as an
// enhanced or a Windows metafile.
#include "writers/LxRender_Graphic.h"

namespace pagepress {

// What the two metafile renders share.
class TLxRenderMetafile : public TLxRenderGraphic {
public:
  TLxRenderMetafile(TComponent* AOwner, bool Enhanced);
  std::string ClassName() const override { return "TLxRenderMetafile"; }

protected:
  void SavePage(TBitmap* Page, TStream* Stream) override;

private:
  bool FEnhanced;
};

class TLxRenderEMF : public TLxRenderMetafile {
public:
  explicit TLxRenderEMF(TComponent* AOwner = nullptr);
  std::string ClassName() const override { return "TLxRenderEMF"; }
};

class TLxRenderWMF : public TLxRenderMetafile {
public:
  explicit TLxRenderWMF(TComponent* AOwner = nullptr);
  std::string ClassName() const override { return "TLxRenderWMF"; }
};

}  // namespace pagepress
