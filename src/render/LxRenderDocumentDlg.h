#pragma once
// TLxRenderDocumentDlg: the setup dialog base of the document renders (widgets library).
// Adds the tab "Content": which graphics to include, the format and JPEG quality of
// exported images, author and keywords. Dialogs that show this tab fill an empty Author
// with the user's login name as soon as they are shown, in the render itself: the name
// stays even when the dialog is cancelled.
#include "render/LxRenderMainDlg.h"
#include "render/LxRender_Document.h"

class QLabel;

namespace pagepress {

class TLxRenderDocumentDlg : public TLxRenderMainDlg {
public:
  explicit TLxRenderDocumentDlg(QWidget* Parent = nullptr);
  ~TLxRenderDocumentDlg() override;

  TLxRenderDocument* Render() const { return static_cast<TLxRenderDocument*>(TLxRenderMainDlg::Render()); }
  void SetRender(TLxRenderDocument* Value) { TLxRenderMainDlg::SetRender(Value); }

  // ===== Controls =====
  QWidget* ContentTab() const { return FContentTab; }
  QCheckBox* IncludeLinesBox() const { return FIncludeLines; }
  QCheckBox* IncludeNonRectShapesBox() const { return FIncludeNonRectShapes; }
  // The group headed by the check box "Include Images".
  QGroupBox* ImageGroup() const { return FImageGroup; }
  QLabel* ExportImageFormatLabel() const { return FExportImageFormatLabel; }
  QComboBox* ExportImageFormatList() const { return FExportImageFormat; }
  QLabel* JPEGQualityLabel() const { return FJPEGQualityLabel; }
  QLineEdit* JPEGQualityEdit() const { return FJPEGQuality; }
  QLineEdit* AuthorEdit() const { return FAuthor; }
  QLineEdit* KeywordsEdit() const { return FKeywords; }

protected:
  void LoadControls() override;
  // The JPEG quality must be a whole number from 1 to 100.
  bool CheckControls() override;
  bool ApplyCheckedSettings(TLxRenderRollback& Rollback) override;
  void StoreControls() override;

private:
  void UpdateImageGroupState();
  // The JPEG quality typed, when it is a whole number from 1 to 100.
  bool ReadJPEGQuality(int& Quality) const;

  QWidget* FContentTab = nullptr;
  QCheckBox* FIncludeLines = nullptr;
  QCheckBox* FIncludeNonRectShapes = nullptr;
  QGroupBox* FImageGroup = nullptr;
  QLabel* FExportImageFormatLabel = nullptr;
  QComboBox* FExportImageFormat = nullptr;
  QLabel* FJPEGQualityLabel = nullptr;
  QLineEdit* FJPEGQuality = nullptr;
  QLineEdit* FAuthor = nullptr;
  QLineEdit* FKeywords = nullptr;
};

}  // namespace pagepress
