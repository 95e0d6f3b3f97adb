#pragma once
// TLxRenderTextDlg: the setup dialog of the text render, "Text Render Setup" (widgets
// library). The tabs "Main" and "File && Formatting": one file per page, page breaks, page
// end lines and the line spacing.
#include "render/LxRenderTextGridDlg.h"
#include "writers/LxRender_Text.h"

namespace pagepress {

class TLxRenderTextDlg : public TLxRenderTextGridDlg {
public:
  explicit TLxRenderTextDlg(QWidget* Parent = nullptr);
  ~TLxRenderTextDlg() override;

  TLxRenderText* Render() const { return static_cast<TLxRenderText*>(TLxRenderTextGridDlg::Render()); }
  void SetRender(TLxRenderText* Value) { TLxRenderTextGridDlg::SetRender(Value); }

  // ===== Controls =====
  QCheckBox* SeparateFilePerPageBox() const { return FSeparateFilePerPage; }
  QCheckBox* PageBreaksBox() const { return FPageBreaks; }
  QCheckBox* PageEndLinesBox() const { return FPageEndLines; }

protected:
  void LoadControls() override;
  void StoreControls() override;

private:
  QCheckBox* FSeparateFilePerPage = nullptr;
  QCheckBox* FPageBreaks = nullptr;
  QCheckBox* FPageEndLines = nullptr;
};

}  // namespace pagepress
