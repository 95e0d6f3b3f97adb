#pragma once
// TLxRenderBMPDlg: the setup dialog of the bitmap render, "BMP Render Setup" (widgets
// library): page range, background, "Monochrome" and the scale factors.
#include "render/LxRenderMonochromeDlg.h"
#include "writers/LxRender_BMP.h"

namespace pagepress {

class TLxRenderBMPDlg : public TLxRenderMonochromeDlg<TLxRenderBMP> {
public:
  explicit TLxRenderBMPDlg(QWidget* Parent = nullptr) : TLxRenderMonochromeDlg("BMP Render Setup", Parent) {}
};

}  // namespace pagepress
