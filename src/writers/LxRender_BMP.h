#pragma once
// TLxRenderBMP: one bitmap file per page (24 bits per pixel, or 1 bit with Monochrome).
#include "writers/LxRender_Graphic.h"

namespace pagepress {

class TLxRenderBMP : public TLxRenderGraphic {
public:
  explicit TLxRenderBMP(TComponent* AOwner = nullptr);
  std::string ClassName() const override { return "TLxRenderBMP"; }

  // ===== Published properties =====
  bool Monochrome() const { return FMonochrome; }
  void SetMonochrome(bool Value) { FMonochrome = Value; }

protected:
  void SavePage(TBitmap* Page, TStream* Stream) override;

private:
  bool FMonochrome = false;
};

}  // namespace pagepress
