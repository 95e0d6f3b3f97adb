/*
 * Connects the Excel render to the text-grid dialog: it adds one "Set Cell Attributes" option and
 * moves that option and the inherited line spacing list between the widgets and the render.
 */
#include "render/LxRenderExcelDlg.h"

#include <QCheckBox>
#include <QComboBox>

#include "render/LxRenderDialogUtils.h"

namespace pagepress {

TLxRenderExcelDlg::TLxRenderExcelDlg(QWidget* Parent)
    : TLxRenderTextGridDlg("Excel Render Setup", "Formatting", Parent) {
  FSetCellAttributes = AddOption("Set Cell Attributes");
}

TLxRenderExcelDlg::~TLxRenderExcelDlg() = default;

void TLxRenderExcelDlg::LoadControls() {
  TLxRenderExcel* render = Render();
  FSetCellAttributes->setChecked(render->SetCellAttributes());
  // The line spacing list belongs to the base dialog, but its value lives on the Excel render, so
  // it is filled here.
  SelectItem(LineSpacingList(), render->LineSpacing());
  TLxRenderTextGridDlg::LoadControls();
}

void TLxRenderExcelDlg::StoreControls() {
  TLxRenderExcel* render = Render();
  render->SetSetCellAttributes(FSetCellAttributes->isChecked());
  render->SetLineSpacing(
      static_cast<TTextLineSpacing>(SelectedValue(LineSpacingList(), render->LineSpacing())));
  TLxRenderTextGridDlg::StoreControls();
}

}  // namespace pagepress
