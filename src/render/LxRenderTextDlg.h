#pragma once
// TLxRenderTextDlg: the setup dialog of the text render, "Text Render Setup" (widgets
// library). The tabs "Main" and "File && Formatting": one file per page, page breaks, page
// end lines and the line spacing.
#include "render/LxRenderDocumentDlg.h"
#include "writers/LxRender_Text.h"

namespace pagepress {

class TLxRenderTextDlg : public TLxRenderDocumentDlg {
public:
  explicit TLxRenderTextDlg(QWidget* Parent = nullptr);
  ~TLxRenderTextDlg() override;

  TLxRenderText* Render() const { return static_cast<TLxRenderText*>(TLxRenderDocumentDlg::Render()); }
  void SetRender(TLxRenderText* Value) { TLxRenderDocumentDlg::SetRender(Value); }

  // ===== Controls =====
  QWidget* FormattingTab() const { return FFormattingTab; }
  QCheckBox* SeparateFilePerPageBox() const { return FSeparateFilePerPage; }
  QCheckBox* PageBreaksBox() const { return FPageBreaks; }
  QCheckBox* PageEndLinesBox() const { return FPageEndLines; }
  QComboBox* LineSpacingList() const { return FLineSpacing; }

protected:
  void LoadControls() override;
  void StoreControls() override;

private:
  QWidget* FFormattingTab = nullptr;
  QCheckBox* FSeparateFilePerPage = nullptr;
  QCheckBox* FPageBreaks = nullptr;
  QCheckBox* FPageEndLines = nullptr;
  QComboBox* FLineSpacing = nullptr;
};

}  // namespace pagepress
