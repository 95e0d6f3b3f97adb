#pragma once
// TLxRenderMainDlg: the base of every render setup dialog (widgets library). Tabs "Main"
// (the two after-generate switches and the page range) and "Background" (colour, picture
// and its placement), the library's name at the bottom left, OK and Cancel.
//
// A dialog edits its render directly: the controls are loaded from the render when the
// dialog is shown, and OK writes them back; Cancel writes nothing. Format dialogs derive
// from it, add their tabs and take part in the three steps of OK:
//   1. CheckControls: texts that must convert (numbers) are checked; nothing is written;
//   2. ApplyCheckedSettings: properties whose setters may refuse a value (page range, scale
//      factors) are assigned; a refusal (the render shows its message) undoes the ones
//      already assigned and keeps the dialog open;
//   3. StoreControls: everything else is written and the dialog closes with OK.
// In each step a format dialog does its own part first and calls its base last.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "render/LxRender_Main.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

namespace pagepress {

class TLxColorSwatch;
class TPicture;

// Undo steps for properties that OK has assigned before a later value was refused, run in
// reverse order, so that a refused OK leaves the render as it was.
class TLxRenderRollback {
public:
  void Add(std::function<void()> Undo) { FUndo.push_back(std::move(Undo)); }
  void Run();

private:
  std::vector<std::function<void()>> FUndo;
};

class TLxRenderMainDlg : public QDialog {
public:
  explicit TLxRenderMainDlg(QWidget* Parent = nullptr);
  ~TLxRenderMainDlg() override;

  TLxRender* Render() const { return FRender; }
  void SetRender(TLxRender* Value) { FRender = Value; }
  // Shows the dialog modally; mrOk or mrCancel.
  TModalResult Execute();
  // What the OK button does: writes the controls into the render and closes with OK, or
  // keeps the dialog open when the render (or a number check) refused a value.
  void OkClick();

  // ===== Controls =====
  QTabWidget* PageControl() const { return FPageControl; }
  QWidget* MainTab() const { return FMainTab; }
  QWidget* BackgroundTab() const { return FBackgroundTab; }
  QCheckBox* EMailAfterGenerateBox() const { return FEMailAfterGenerate; }
  QCheckBox* OpenAfterGenerateBox() const { return FOpenAfterGenerate; }
  QRadioButton* AllPagesButton() const { return FAllPages; }
  QRadioButton* SomePagesButton() const { return FSomePages; }
  QLineEdit* PagesEdit() const { return FPagesEdit; }
  QLabel* PageRangeHint() const { return FPageRangeHint; }
  QLabel* BackgroundColorLabel() const { return FBackgroundColorLabel; }
  TLxColorSwatch* BackgroundColorSwatch() const { return FBackgroundColor; }
  QLabel* ImagePreview() const { return FImagePreview; }
  QPushButton* SelectImageButton() const { return FSelectImage; }
  QPushButton* ClearImageButton() const { return FClearImage; }
  QLabel* DisplayTypeLabel() const { return FDisplayTypeLabel; }
  QComboBox* DisplayTypeList() const { return FDisplayType; }
  QLabel* LibraryLabel() const { return FLibraryLabel; }
  QPushButton* OkButton() const { return FOkButton; }
  QPushButton* CancelButton() const { return FCancelButton; }

  // The background picture the dialog shows (a working copy until OK).
  TPicture* BackgroundPicture() const { return FBackgroundPicture.get(); }
  // What "&Select Image" does: asks for a picture file and loads it into the preview.
  void SelectImageClick();
  // What "C&lear" does.
  void ClearImageClick();

protected:
  void showEvent(QShowEvent* Event) override;

  // The steps of showing and of OK (see the top of this file).
  virtual void LoadControls();
  virtual bool CheckControls();
  virtual bool ApplyCheckedSettings(TLxRenderRollback& Rollback);
  virtual void StoreControls();

  // A new tab page after the existing ones, with a vertical layout.
  QWidget* AddTab(const char* Caption, QVBoxLayout*& Layout);
  // A format's own tab laid out as the format tabs are: its check boxes at the top, then its
  // labelled fields (lists and edit boxes) in a form below them.
  struct TOptionsTab {
    QWidget* Page = nullptr;
    QVBoxLayout* Boxes = nullptr;
    QFormLayout* Fields = nullptr;
  };
  TOptionsTab AddOptionsTab(const char* Caption);
  // A check box at the end of the tab's check boxes.
  static QCheckBox* AddCheckBox(const TOptionsTab& Tab, const char* Caption);
  // Takes a tab page out of the dialog: its controls are then neither loaded nor stored.
  void RemoveTab(QWidget* Tab);
  bool TabShown(QWidget* Tab) const;
  // Brings Tab to the front and the focus to Control (a value there was refused).
  void FocusControl(QWidget* Tab, QWidget* Control);
  // The RTF dialog has no background colour.
  void HideBackgroundColor();

private:
  void BuildMainTab();
  void BuildBackgroundTab();
  void BuildButtons(QVBoxLayout* DialogLayout);
  void UpdatePageRangeState();
  void UpdateBackgroundState();
  void ShowBackgroundPreview();
  bool HasBackgroundPicture() const;

  TLxRender* FRender = nullptr;
  std::unique_ptr<TPicture> FBackgroundPicture;

  QTabWidget* FPageControl = nullptr;
  QWidget* FMainTab = nullptr;
  QWidget* FBackgroundTab = nullptr;
  QCheckBox* FEMailAfterGenerate = nullptr;
  QCheckBox* FOpenAfterGenerate = nullptr;
  QRadioButton* FAllPages = nullptr;
  QRadioButton* FSomePages = nullptr;
  QLineEdit* FPagesEdit = nullptr;
  QLabel* FPageRangeHint = nullptr;
  QLabel* FBackgroundColorLabel = nullptr;
  TLxColorSwatch* FBackgroundColor = nullptr;
  QGroupBox* FBackgroundImageGroup = nullptr;
  QLabel* FImagePreview = nullptr;
  QPushButton* FSelectImage = nullptr;
  QPushButton* FClearImage = nullptr;
  QLabel* FDisplayTypeLabel = nullptr;
  QComboBox* FDisplayType = nullptr;
  QLabel* FLibraryLabel = nullptr;
  QPushButton* FOkButton = nullptr;
  QPushButton* FCancelButton = nullptr;
};

}  // namespace pagepress
