#pragma once
// TLxRenderRTFDlg: the setup dialog of the RTF render, "RTF Render Setup" (widgets library).
// The document dialog without a background colour; images are exported as JPEG or BMP and a
// background picture cannot be tiled.
#include "render/LxRenderDocumentDlg.h"
#include "writers/LxRender_RTF.h"

namespace pagepress {

class TLxRenderRTFDlg : public TLxRenderDocumentDlg {
public:
  explicit TLxRenderRTFDlg(QWidget* Parent = nullptr);
  ~TLxRenderRTFDlg() override;

  TLxRenderRTF* Render() const { return static_cast<TLxRenderRTF*>(TLxRenderDocumentDlg::Render()); }
  void SetRender(TLxRenderRTF* Value) { TLxRenderDocumentDlg::SetRender(Value); }
};

}  // namespace pagepress
