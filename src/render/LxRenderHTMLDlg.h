#pragma once
// TLxRenderHTMLDlg: the setup dialog of the HTML render, "HTML Render Setup" (widgets
// library). The document dialog with two more tabs: "File Locations && Optimization" (the
// default report font, the image folder, the style options and the style sheet's name) and
// "File && Navigator Options" (one file per page and the navigator's colours and links, as
// texts in the link font or as pictures).
#include <memory>

#include "render/LxRenderDocumentDlg.h"
#include "writers/LxRender_HTML.h"

class QStackedWidget;

namespace pagepress {

class TFont;

class TLxRenderHTMLDlg : public TLxRenderDocumentDlg {
public:
  explicit TLxRenderHTMLDlg(QWidget* Parent = nullptr);
  ~TLxRenderHTMLDlg() override;

  TLxRenderHTML* Render() const { return static_cast<TLxRenderHTML*>(TLxRenderDocumentDlg::Render()); }
  void SetRender(TLxRenderHTML* Value) { TLxRenderDocumentDlg::SetRender(Value); }

  // One edit box of the navigator's links: First, Previous, Next, Last.
  enum TLinkSlot { lkFirst, lkPrevious, lkNext, lkLast };

  // ===== Controls: "File Locations && Optimization" =====
  QWidget* LocationsTab() const { return FLocationsTab; }
  QLabel* DefaultFontSample() const { return FDefaultFontSample; }
  QPushButton* DefaultFontButton() const { return FDefaultFontButton; }
  QLineEdit* ImageFolderEdit() const { return FImageFolder; }
  QPushButton* ImageFolderButton() const { return FImageFolderButton; }
  QCheckBox* OptimizeForIEBox() const { return FOptimizeForIE; }
  QCheckBox* OutputStylesToCSSFileBox() const { return FOutputStylesToCSSFile; }
  QGroupBox* CSSFileGroup() const { return FCSSFileGroup; }
  QLineEdit* CSSFileEdit() const { return FCSSFileName; }
  QPushButton* CSSFileButton() const { return FCSSFileButton; }
  QCheckBox* PageEndLinesBox() const { return FPageEndLines; }

  // ===== Controls: "File && Navigator Options" =====
  QWidget* NavigatorTab() const { return FNavigatorTab; }
  QCheckBox* SeparateFilePerPageBox() const { return FSeparateFilePerPage; }
  QCheckBox* ShowNavigatorBox() const { return FShowNavigator; }
  QGroupBox* NavigatorGroup() const { return FNavigatorGroup; }
  TLxColorSwatch* LinkBackColorSwatch() const { return FLinkBackColor; }
  TLxColorSwatch* LinkHoverForeColorSwatch() const { return FLinkHoverForeColor; }
  TLxColorSwatch* LinkHoverBackColorSwatch() const { return FLinkHoverBackColor; }
  QRadioButton* UseTextLinksButton() const { return FUseTextLinks; }
  QRadioButton* UseGraphicLinksButton() const { return FUseGraphicLinks; }
  // The text-links page and the graphic-links page, one of which shows.
  QStackedWidget* LinkPages() const { return FLinkPages; }
  QWidget* TextLinksPage() const { return FTextLinksPage; }
  QWidget* GraphicLinksPage() const { return FGraphicLinksPage; }
  QLineEdit* LinkTextEdit(TLinkSlot Slot) const { return FLinkText[Slot]; }
  QPushButton* LinkFontButton() const { return FLinkFontButton; }
  QLineEdit* LinkImageEdit(TLinkSlot Slot) const { return FLinkImage[Slot]; }
  QPushButton* LinkImageButton(TLinkSlot Slot) const { return FLinkImageButton[Slot]; }

  // The fonts the dialog works on until OK.
  TFont* WorkingLinkFont() const { return FLinkFont.get(); }
  TFont* WorkingDefaultFont() const { return FDefaultFont.get(); }

protected:
  void LoadControls() override;
  void StoreControls() override;

private:
  void BuildLocationsTab();
  void BuildNavigatorTab();
  QWidget* BuildTextLinksPage();
  QWidget* BuildGraphicLinksPage();
  void UpdateDependencies();
  void ShowLinkFont();
  void ShowDefaultFont();
  void SelectDefaultFont();
  void SelectLinkFont();
  void SelectImageFolder();
  void SelectCSSFile();
  void SelectLinkImage(TLinkSlot Slot);

  std::unique_ptr<TFont> FLinkFont;
  std::unique_ptr<TFont> FDefaultFont;

  QWidget* FLocationsTab = nullptr;
  QLabel* FDefaultFontSample = nullptr;
  QPushButton* FDefaultFontButton = nullptr;
  QLineEdit* FImageFolder = nullptr;
  QPushButton* FImageFolderButton = nullptr;
  QCheckBox* FOptimizeForIE = nullptr;
  QCheckBox* FOutputStylesToCSSFile = nullptr;
  QGroupBox* FCSSFileGroup = nullptr;
  QLineEdit* FCSSFileName = nullptr;
  QPushButton* FCSSFileButton = nullptr;
  QCheckBox* FPageEndLines = nullptr;

  QWidget* FNavigatorTab = nullptr;
  QCheckBox* FSeparateFilePerPage = nullptr;
  QCheckBox* FShowNavigator = nullptr;
  QGroupBox* FNavigatorGroup = nullptr;
  TLxColorSwatch* FLinkBackColor = nullptr;
  TLxColorSwatch* FLinkHoverForeColor = nullptr;
  TLxColorSwatch* FLinkHoverBackColor = nullptr;
  QRadioButton* FUseTextLinks = nullptr;
  QRadioButton* FUseGraphicLinks = nullptr;
  QStackedWidget* FLinkPages = nullptr;
  QWidget* FTextLinksPage = nullptr;
  QWidget* FGraphicLinksPage = nullptr;
  QLineEdit* FLinkText[4] = {};
  QPushButton* FLinkFontButton = nullptr;
  QLineEdit* FLinkImage[4] = {};
  QPushButton* FLinkImageButton[4] = {};
};

}  // namespace pagepress
