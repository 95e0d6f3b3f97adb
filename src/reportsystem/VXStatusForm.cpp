/*
 * Shows the report system's progress window: a label the running engine writes into through a
 * TWidgetStatusLabel adapter, and one button whose effect depends on FWaitingForOK.
 * StatusFormHandler drives the window in the order create, show, wait, free; WaitForOK blocks in a
 * local event loop until the button is pressed.
 */
#include "reportsystem/VXStatusForm.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "engine/VXBase.h"
#include "engine/VXStatusLabel.h"
#include "platform/QtBridge.h"
#include "reportsystem/VXSystem.h"

namespace pagepress {

namespace {

// These are untranslated texts, because SetButtonCaption passes them through Trans.
const char* const CancelCaption = "Cancel";
const char* const OkCaption = "Ok";

// The engine's status line, shown in a Qt label.
class TWidgetStatusLabel : public TVXStatusLabel {
public:
  explicit TWidgetStatusLabel(QLabel* Label) : FLabel(Label) {}
  std::string Caption() const override { return QStringToAnsi(FLabel->text()); }
  void SetCaption(const std::string& Value) override { FLabel->setText(AnsiToQString(Value)); }

private:
  QLabel* FLabel;
};

}  // namespace

TVXStatusForm::TVXStatusForm(TReportSystem* ReportSystem, QWidget* Parent)
    : QDialog(Parent), FReportSystem(ReportSystem) {
  // A fixed dialog frame with a title and no title-bar buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(AnsiToQString(ReportSystem->TitleStatus()));
  setModal(false);

  FLabel = new QLabel(this);
  FLabel->setAlignment(Qt::AlignCenter);
  // The label is about 40 average characters wide, so changing status lines do not resize the
  // window.
  FLabel->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
  FStatusLabel = std::make_unique<TWidgetStatusLabel>(FLabel);

  FButton = new QPushButton(this);
  FButton->setDefault(true);
  FButton->setMinimumWidth(fontMetrics().averageCharWidth() * 12);
  SetButtonCaption(CancelCaption);
  QObject::connect(FButton, &QPushButton::clicked, this, [this] { ButtonClick(); });

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(FButton);
  buttonRow->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->setSpacing(12);
  layout->addWidget(FLabel);
  layout->addLayout(buttonRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The window is sized first so that rect() is final when it is centred on the primary screen's
  // work area.
  adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TVXStatusForm::~TVXStatusForm() = default;

void TVXStatusForm::SetButtonCaption(const std::string& Caption) {
  FButton->setText(AnsiToQString(Trans(Caption)));
}

void TVXStatusForm::ButtonClick() {
  if (FWaitingForOK) {
    FDone = true;
    return;
  }
  // With no engine current, between the system's steps, Cancel does nothing.
  if (TBaseReport* engine = FReportSystem->BaseReport()) engine->AbortReport();
}

void TVXStatusForm::WaitForOK() {
  SetButtonCaption(OkCaption);
  FDone = false;
  FWaitingForOK = true;
  QEventLoop wait;
  // Qt calls slots in the order they were connected, so the constructor's ButtonClick connection
  // sets FDone before this one checks it and ends the loop. This connection is removed when the
  // local loop is destroyed.
  QObject::connect(FButton, &QPushButton::clicked, &wait, [this, &wait] {
    if (FDone) wait.quit();
  });
  if (!isVisible()) show();
  wait.exec();
  FWaitingForOK = false;
}

// Escape takes the button's path, so it cancels the job or ends the wait instead of hiding the
// window.
void TVXStatusForm::reject() {
  ButtonClick();
}

void StatusFormHandler(TReportSystem* ReportSystem, TOverrideMode OverrideMode, TObject*& OverrideForm) {
  auto* form = static_cast<TVXStatusForm*>(OverrideForm);
  // After a failed omCreate the later steps, omFree included, find no form and do nothing.
  if (OverrideMode != omCreate && form == nullptr) return;
  switch (OverrideMode) {
    case omCreate:
      OverrideForm = new TVXStatusForm(ReportSystem);
      break;
    case omShow:
      // The system sets BaseReport before its omShow step, so the engine current at show time
      // writes to this window.
      if (TBaseReport* engine = ReportSystem->BaseReport()) engine->SetStatusLabel(form->StatusLabel());
      form->SetButtonCaption(CancelCaption);
      form->show();
      break;
    case omWait:
      // omWait only blocks when soWaitForOK is set; otherwise it returns at once.
      if (ReportSystem->SystemOptions().Contains(soWaitForOK)) form->WaitForOK();
      break;
    case omFree:
      delete form;
      OverrideForm = nullptr;
      break;
  }
}

}  // namespace pagepress
