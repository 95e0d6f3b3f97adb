/*
 * Adds the text render's three page options to the shared text-grid dialog. It also copies them,
 * and the line spacing, between the controls and the render in both directions.
 */
#include "render/LxRenderTextDlg.h"

#include <QCheckBox>
#include <QComboBox>

#include "render/LxRenderDialogUtils.h"

namespace pagepress {

TLxRenderTextDlg::TLxRenderTextDlg(QWidget* Parent)
    : TLxRenderTextGridDlg("Text Render Setup", "File && Formatting", Parent) {
  FSeparateFilePerPage = AddOption("Separate File Per Page");
  FPageBreaks = AddOption("Page Breaks");
  FPageEndLines = AddOption("Page End Lines");
}

TLxRenderTextDlg::~TLxRenderTextDlg() = default;

// Fills this dialog's own controls first, then lets the base class load the controls it owns.
void TLxRenderTextDlg::LoadControls() {
  TLxRenderText* render = Render();
  FSeparateFilePerPage->setChecked(render->SeparateFilePerPage());
  FPageBreaks->setChecked(render->PageBreaks());
  FPageEndLines->setChecked(render->PageEndLines());
  SelectItem(LineSpacingList(), render->LineSpacing());
  TLxRenderTextGridDlg::LoadControls();
}

void TLxRenderTextDlg::StoreControls() {
  TLxRenderText* render = Render();
  render->SetSeparateFilePerPage(FSeparateFilePerPage->isChecked());
  render->SetPageBreaks(FPageBreaks->isChecked());
  render->SetPageEndLines(FPageEndLines->isChecked());
  // The list's selected value is cast back to TTextLineSpacing, and the render's present spacing
  // is passed to SelectedValue as the second argument.
  render->SetLineSpacing(
      static_cast<TTextLineSpacing>(SelectedValue(LineSpacingList(), render->LineSpacing())));
  // The base class stores its own controls after this class's fields are written.
  TLxRenderTextGridDlg::StoreControls();
}

}  // namespace pagepress
