#pragma once
// TLxRenderMetafileDlg: the setup dialog of the EMF and WMF renders, "Metafile Render Setup"
// (widgets library): page range, background and, on the tab "Scaling", the scale factors.
#include "render/LxRenderGraphicDlg.h"
#include "writers/LxRender_Metafile.h"

namespace pagepress {

class TLxRenderMetafileDlg : public TLxRenderGraphicDlg {
public:
  explicit TLxRenderMetafileDlg(QWidget* Parent = nullptr)
      : TLxRenderGraphicDlg("Metafile Render Setup", "Scaling", Parent) {}

  TLxRenderMetafile* Render() const { return static_cast<TLxRenderMetafile*>(TLxRenderGraphicDlg::Render()); }
  void SetRender(TLxRenderMetafile* Value) { TLxRenderGraphicDlg::SetRender(Value); }
};

}  // namespace pagepress
