#include "render/LxRenderTextDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "render/LxRenderDialogUtils.h"

namespace pagepress {

TLxRenderTextDlg::TLxRenderTextDlg(QWidget* Parent) : TLxRenderDocumentDlg(Parent) {
  setWindowTitle(DialogText("Text Render Setup"));
  RemoveTab(BackgroundTab());
  RemoveTab(ContentTab());

  QVBoxLayout* layout = nullptr;
  FFormattingTab = AddTab("File && Formatting", layout);
  FSeparateFilePerPage = new QCheckBox(DialogText("Separate File Per Page"), FFormattingTab);
  FPageBreaks = new QCheckBox(DialogText("Page Breaks"), FFormattingTab);
  FPageEndLines = new QCheckBox(DialogText("Page End Lines"), FFormattingTab);
  layout->addWidget(FSeparateFilePerPage);
  layout->addWidget(FPageBreaks);
  layout->addWidget(FPageEndLines);
  auto* form = new QFormLayout;
  FLineSpacing = new QComboBox(FFormattingTab);
  FLineSpacing->setObjectName(QStringLiteral("LineSpacing"));
  FillLineSpacingList(FLineSpacing);
  form->addRow(DialogText("Line Spacing"), FLineSpacing);
  layout->addLayout(form);
  layout->addStretch(1);
}

TLxRenderTextDlg::~TLxRenderTextDlg() = default;

void TLxRenderTextDlg::LoadControls() {
  TLxRenderText* render = Render();
  FSeparateFilePerPage->setChecked(render->SeparateFilePerPage());
  FPageBreaks->setChecked(render->PageBreaks());
  FPageEndLines->setChecked(render->PageEndLines());
  SelectItem(FLineSpacing, render->LineSpacing());
  TLxRenderDocumentDlg::LoadControls();
}

void TLxRenderTextDlg::StoreControls() {
  TLxRenderText* render = Render();
  render->SetSeparateFilePerPage(FSeparateFilePerPage->isChecked());
  render->SetPageBreaks(FPageBreaks->isChecked());
  render->SetPageEndLines(FPageEndLines->isChecked());
  render->SetLineSpacing(static_cast<TTextLineSpacing>(SelectedValue(FLineSpacing, render->LineSpacing())));
  TLxRenderDocumentDlg::StoreControls();
}

}  // namespace pagepress
