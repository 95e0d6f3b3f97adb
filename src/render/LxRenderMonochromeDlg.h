#pragma once
// TLxRenderMonochromeDlg: the setup dialog of a picture render that can save its pages in
// black and white (the BMP and GIF renders; widgets library): the picture dialog with the
// check box "Monochrome" on its tab "Quality && Scaling".
#include <QCheckBox>

#include "render/LxRenderGraphicDlg.h"

namespace pagepress {

template <typename TRender>
class TLxRenderMonochromeDlg : public TLxRenderGraphicDlg {
public:
  TRender* Render() const { return static_cast<TRender*>(TLxRenderGraphicDlg::Render()); }
  void SetRender(TRender* Value) { TLxRenderGraphicDlg::SetRender(Value); }

  // ===== Controls =====
  QCheckBox* MonochromeBox() const { return FMonochrome; }

protected:
  TLxRenderMonochromeDlg(const char* Title, QWidget* Parent)
      : TLxRenderGraphicDlg(Title, "Quality && Scaling", Parent), FMonochrome(AddOption("Monochrome")) {}

  void LoadControls() override {
    FMonochrome->setChecked(Render()->Monochrome());
    TLxRenderGraphicDlg::LoadControls();
  }
  void StoreControls() override {
    Render()->SetMonochrome(FMonochrome->isChecked());
    TLxRenderGraphicDlg::StoreControls();
  }

private:
  QCheckBox* FMonochrome;
};

}  // namespace pagepress
