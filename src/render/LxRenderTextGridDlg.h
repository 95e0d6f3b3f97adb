#pragma once
// TLxRenderTextGridDlg: what the setup dialogs of the text and Excel renders share (widgets
// library). Both show only the tab "Main" and a tab of their own (no background, no content
// options: these writers output text on a character grid and nothing else), which holds
// the format's check boxes above the "Line Spacing" list.
#include "render/LxRenderDocumentDlg.h"
#include "render/LxRender_TextGrid.h"

namespace pagepress {

class TLxRenderTextGridDlg : public TLxRenderDocumentDlg {
public:
  ~TLxRenderTextGridDlg() override;

  // ===== Controls =====
  QWidget* FormattingTab() const { return FFormattingTab.Page; }
  QComboBox* LineSpacingList() const { return FLineSpacing; }

protected:
  // A dialog titled Title whose own tab is captioned TabCaption.
  TLxRenderTextGridDlg(const char* Title, const char* TabCaption, QWidget* Parent);
  // A check box of the format's tab, above the line spacing.
  QCheckBox* AddOption(const char* Caption) { return AddCheckBox(FFormattingTab, Caption); }

private:
  TOptionsTab FFormattingTab;
  QComboBox* FLineSpacing = nullptr;
};

}  // namespace pagepress
