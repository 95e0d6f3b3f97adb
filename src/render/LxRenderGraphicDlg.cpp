/*
 * Shared base of the picture-render setup dialogs: it adds an options tab with the two scale
 * factor edits. Subclasses insert their own fields above the factors through AddField.
 * CheckControls refuses text that is not a number and reports the conversion error.
 * ApplyCheckedSettings then writes each changed factor, reads it back to detect a refusal, and
 * records an undo step for each factor that took.
 */
#include "render/LxRenderGraphicDlg.h"

#include <QFormLayout>
#include <QLineEdit>

#include "platform/Conversions.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FloatFormat.h"
#include "platform/QtBridge.h"
#include "render/LxRenderDialogUtils.h"

namespace pagepress {

namespace {

// Creates one factor edit, named so it can be found by object name, sized for numbers, and set to
// accept decimal keystrokes.
QLineEdit* MakeScaleEdit(QWidget* Parent, const char* Name) {
  auto* edit = new QLineEdit(Parent);
  edit->setObjectName(QString::fromLatin1(Name));
  FitNumberEdit(edit);
  AcceptDecimalKeys(edit);
  return edit;
}

}  // namespace

TLxRenderGraphicDlg::TLxRenderGraphicDlg(const char* Title, const char* TabCaption, QWidget* Parent)
    : TLxRenderMainDlg(Parent) {
  setWindowTitle(DialogText(Title));
  FScalingTab = AddOptionsTab(TabCaption);
  FScaleX = MakeScaleEdit(FScalingTab.Page, "ScaleX");
  FScaleY = MakeScaleEdit(FScalingTab.Page, "ScaleY");
  FScalingTab.Fields->addRow(DialogText("Scale X"), FScaleX);
  FScalingTab.Fields->addRow(DialogText("Scale Y"), FScaleY);
}

TLxRenderGraphicDlg::~TLxRenderGraphicDlg() = default;

void TLxRenderGraphicDlg::AddField(const char* Caption, QWidget* Field) {
  // Each call inserts at the current count and then increments it, so format fields stay in the
  // order they were added and above the factors. For example, after two calls the fields sit in
  // rows 0 and 1, and "Scale X" has moved to row 2.
  FScalingTab.Fields->insertRow(FOwnFields++, DialogText(Caption), Field);
}

void TLxRenderGraphicDlg::LoadControls() {
  FScaleX->setText(AnsiToQString(FloatToStr(Render()->ScaleX())));
  FScaleY->setText(AnsiToQString(FloatToStr(Render()->ScaleY())));
  TLxRenderMainDlg::LoadControls();
}

bool TLxRenderGraphicDlg::ReadScale(const QLineEdit* Edit, double& Value, bool Report) {
  try {
    // Only EConvertError is caught; any other exception from the conversion propagates.
    Value = StrToFloat(EditText(Edit));
    return true;
  } catch (const EConvertError& e) {
    if (Report) DialogService()->ShowError(e.Message());
    return false;
  }
}

bool TLxRenderGraphicDlg::CheckControls() {
  // X is checked before Y, so when both are bad, only X is reported and focused.
  for (QLineEdit* edit : {FScaleX, FScaleY}) {
    double value = 0;
    if (!ReadScale(edit, value, true)) {
      FocusOption(edit);
      return false;
    }
  }
  return TLxRenderMainDlg::CheckControls();
}

bool TLxRenderGraphicDlg::ApplyCheckedSettings(TLxRenderRollback& Rollback) {
  TLxRenderGraphic* render = Render();
  struct TScale {
    QLineEdit* Edit;
    double (TLxRenderGraphic::*Get)() const;
    void (TLxRenderGraphic::*Set)(double);
  };
  for (const TScale& scale : {TScale{FScaleX, &TLxRenderGraphic::ScaleX, &TLxRenderGraphic::SetScaleX},
                              TScale{FScaleY, &TLxRenderGraphic::ScaleY, &TLxRenderGraphic::SetScaleY}}) {
    double value = 0;
    // The result is ignored because CheckControls has already refused text that is not a number.
    ReadScale(scale.Edit, value, false);
    const double previous = (render->*scale.Get)();
    // An unchanged factor is neither written nor recorded in the rollback.
    if (value == previous) continue;
    // The render refuses a factor it cannot scale by, with its own message.
    (render->*scale.Set)(value);
    // The read-back shows whether the render accepted the value; a refusal focuses that edit and
    // stops before Y or the base dialog is applied.
    if ((render->*scale.Get)() != value) {
      FocusOption(scale.Edit);
      return false;
    }
    // The setter pointer is captured by value, so this step restores this factor even after the
    // loop moves on.
    Rollback.Add([render, set = scale.Set, previous] { (render->*set)(previous); });
  }
  return TLxRenderMainDlg::ApplyCheckedSettings(Rollback);
}

}  // namespace pagepress
