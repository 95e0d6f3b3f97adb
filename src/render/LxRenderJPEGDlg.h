#pragma once
// TLxRenderJPEGDlg: the setup dialog of the JPEG render, "JPEG Render Setup" (widgets
// library): page range, background and, on the tab "Quality && Scaling", grayscale,
// progressive encoding, the quality and the scale factors. A quality that is not a whole
// number from 1 to 100 is reported and keeps the dialog open.
#include "render/LxRenderGraphicDlg.h"
#include "writers/LxRender_JPEG.h"

namespace pagepress {

class TLxRenderJPEGDlg : public TLxRenderGraphicDlg {
public:
  explicit TLxRenderJPEGDlg(QWidget* Parent = nullptr);
  ~TLxRenderJPEGDlg() override;

  TLxRenderJPEG* Render() const { return static_cast<TLxRenderJPEG*>(TLxRenderGraphicDlg::Render()); }
  void SetRender(TLxRenderJPEG* Value) { TLxRenderGraphicDlg::SetRender(Value); }

  // ===== Controls =====
  QCheckBox* GrayscaleBox() const { return FGrayscale; }
  QCheckBox* ProgressiveEncodingBox() const { return FProgressiveEncoding; }
  QLineEdit* QualityEdit() const { return FQuality; }
  QLabel* QualityHint() const { return FQualityHint; }

protected:
  void LoadControls() override;
  bool CheckControls() override;
  void StoreControls() override;

private:
  QCheckBox* FGrayscale = nullptr;
  QCheckBox* FProgressiveEncoding = nullptr;
  QLineEdit* FQuality = nullptr;
  QLabel* FQualityHint = nullptr;
};

}  // namespace pagepress
