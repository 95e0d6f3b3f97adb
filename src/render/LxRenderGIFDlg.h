#pragma once
// TLxRenderGIFDlg: the setup dialog of the GIF render, "GIF Render Setup" (widgets library):
// page range, background, "Monochrome" and the scale factors.
#include "render/LxRenderMonochromeDlg.h"
#include "writers/LxRender_GIF.h"

namespace pagepress {

class TLxRenderGIFDlg : public TLxRenderMonochromeDlg<TLxRenderGIF> {
public:
  explicit TLxRenderGIFDlg(QWidget* Parent = nullptr) : TLxRenderMonochromeDlg("GIF Render Setup", Parent) {}
};

}  // namespace pagepress
