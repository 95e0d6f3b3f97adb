#pragma once
// TLxRenderGIF: one GIF image per page: GIF89a with a palette of at most 256 colours, or
// black and white with Monochrome.
#include "writers/LxRender_Graphic.h"

namespace pagepress {

class TLxRenderGIF : public TLxRenderGraphic {
public:
  explicit TLxRenderGIF(TComponent* AOwner = nullptr);
  std::string ClassName() const override { return "TLxRenderGIF"; }

  // ===== Published properties =====
  bool Monochrome() const { return FMonochrome; }
  void SetMonochrome(bool Value) { FMonochrome = Value; }

protected:
  void SavePage(TBitmap* Page, TStream* Stream) override;

private:
  bool FMonochrome = false;
};

}  // namespace pagepress
