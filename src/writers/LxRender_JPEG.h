#pragma once
// TLxRenderJPEG: one JPEG image per page, with the encoder's grayscale, progressive and
// quality settings.
#include "platform/JPEGImage.h"
#include "writers/LxRender_Graphic.h"

namespace pagepress {

class TLxRenderJPEG : public TLxRenderGraphic {
public:
  explicit TLxRenderJPEG(TComponent* AOwner = nullptr);
  std::string ClassName() const override { return "TLxRenderJPEG"; }

  // ===== Published properties =====
  bool Grayscale() const { return FGrayscale; }
  void SetGrayscale(bool Value) { FGrayscale = Value; }
  bool ProgressiveEncoding() const { return FProgressiveEncoding; }
  void SetProgressiveEncoding(bool Value) { FProgressiveEncoding = Value; }
  // 1 (smallest) to 100 (best); other values are brought within that range.
  TJPEGQualityRange Quality() const { return FQuality; }
  void SetQuality(TJPEGQualityRange Value);

protected:
  void SavePage(TBitmap* Page, TStream* Stream) override;

private:
  bool FGrayscale = false;
  bool FProgressiveEncoding = true;
  TJPEGQualityRange FQuality = 100;
};

}  // namespace pagepress
