#pragma once
// TLxRenderExcelDlg: the setup dialog of the Excel render, "Excel Render Setup" (widgets
// library). The tabs "Main" and "Formatting": whether cells carry the alignment of their
// text, and the line spacing.
#include "render/LxRenderTextGridDlg.h"
#include "writers/LxRender_Excel.h"

namespace pagepress {

class TLxRenderExcelDlg : public TLxRenderTextGridDlg {
public:
  explicit TLxRenderExcelDlg(QWidget* Parent = nullptr);
  ~TLxRenderExcelDlg() override;

  TLxRenderExcel* Render() const { return static_cast<TLxRenderExcel*>(TLxRenderTextGridDlg::Render()); }
  void SetRender(TLxRenderExcel* Value) { TLxRenderTextGridDlg::SetRender(Value); }

  // ===== Controls =====
  QCheckBox* SetCellAttributesBox() const { return FSetCellAttributes; }

protected:
  void LoadControls() override;
  void StoreControls() override;

private:
  QCheckBox* FSetCellAttributes = nullptr;
};

}  // namespace pagepress
