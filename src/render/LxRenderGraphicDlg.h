#pragma once
// TLxRenderGraphicDlg: what the setup dialogs of the picture renders share (widgets
// library): the tabs "Main" and "Background" of the base dialog and a tab of their own with
// the factors "Scale X" and "Scale Y" the page is scaled by when it is saved, below the
// format's own options.
//
// The factors show in the platform's general number format and are read back with a number
// conversion: a text that is not a number is reported and keeps the dialog open, and so does a
// factor the render refuses (it shows its own message); nothing is written then.
#include "render/LxRenderMainDlg.h"
#include "writers/LxRender_Graphic.h"

namespace pagepress {

class TLxRenderGraphicDlg : public TLxRenderMainDlg {
public:
  ~TLxRenderGraphicDlg() override;

  TLxRenderGraphic* Render() const { return static_cast<TLxRenderGraphic*>(TLxRenderMainDlg::Render()); }
  void SetRender(TLxRenderGraphic* Value) { TLxRenderMainDlg::SetRender(Value); }

  // ===== Controls =====
  QWidget* ScalingTab() const { return FScalingTab.Page; }
  QLineEdit* ScaleXEdit() const { return FScaleX; }
  QLineEdit* ScaleYEdit() const { return FScaleY; }

protected:
  // A dialog titled Title whose own tab is captioned TabCaption.
  TLxRenderGraphicDlg(const char* Title, const char* TabCaption, QWidget* Parent);

  // A check box of the format's own options, at the top of its tab.
  QCheckBox* AddOption(const char* Caption) { return AddCheckBox(FScalingTab, Caption); }
  // A labelled field of the format's own options, above the scale factors.
  void AddField(const char* Caption, QWidget* Field);
  // Brings the format's tab to the front with the focus on Control.
  void FocusOption(QWidget* Control) { FocusControl(FScalingTab.Page, Control); }

  void LoadControls() override;
  bool CheckControls() override;
  bool ApplyCheckedSettings(TLxRenderRollback& Rollback) override;

private:
  // The factor typed into Edit, when it reads as a number; otherwise false (and, when Report
  // is set, the conversion error is shown).
  static bool ReadScale(const QLineEdit* Edit, double& Value, bool Report);

  TOptionsTab FScalingTab;
  // Fields the format added above the factors.
  int FOwnFields = 0;
  QLineEdit* FScaleX = nullptr;
  QLineEdit* FScaleY = nullptr;
};

}  // namespace pagepress
