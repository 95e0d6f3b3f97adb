/*
 * Builds the shell shared by the text and Excel setup dialogs. It removes the background and
 * content tabs from the document dialog and adds one options tab under the given caption. A filled
 * line-spacing list goes into that tab's form.
 */
#include "render/LxRenderTextGridDlg.h"

#include <QComboBox>
#include <QFormLayout>

#include "render/LxRenderDialogUtils.h"

namespace pagepress {

TLxRenderTextGridDlg::TLxRenderTextGridDlg(const char* Title, const char* TabCaption, QWidget* Parent)
    : TLxRenderDocumentDlg(Parent) {
  setWindowTitle(DialogText(Title));
  RemoveTab(BackgroundTab());
  RemoveTab(ContentTab());
  FFormattingTab = AddOptionsTab(TabCaption);
  FLineSpacing = new QComboBox(FFormattingTab.Page);
  FLineSpacing->setObjectName(QStringLiteral("LineSpacing"));
  FillLineSpacingList(FLineSpacing);
  FFormattingTab.Fields->addRow(DialogText("Line Spacing"), FLineSpacing);
}

TLxRenderTextGridDlg::~TLxRenderTextGridDlg() = default;

}  // namespace pagepress
