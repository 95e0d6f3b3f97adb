#pragma once
// TVXStatusForm: the small modeless window the report system shows while it generates or
// prints: a centred label the running engine writes its status line into, and one button.
// While the job runs the button reads "Cancel" and aborts the report system's current
// engine; when the system waits for confirmation it reads "Ok" and ends the wait.
// Part of the widgets library.
#include <QDialog>
#include <memory>
#include <string>

#include "reportsystem/VXSystem.h"

class QLabel;
class QPushButton;

namespace pagepress {

class TVXStatusLabel;

class TVXStatusForm : public QDialog, public TObject {
public:
  explicit TVXStatusForm(TReportSystem* ReportSystem, QWidget* Parent = nullptr);
  ~TVXStatusForm() override;
  std::string ClassName() const override { return "TVXStatusForm"; }

  TReportSystem* ReportSystem() const { return FReportSystem; }
  // The label an engine writes its status line into (owned by the window).
  TVXStatusLabel* StatusLabel() const { return FStatusLabel.get(); }
  QLabel* Label() const { return FLabel; }
  QPushButton* Button() const { return FButton; }

  // The button's caption: "Cancel" while a job runs, "Ok" while waiting for confirmation.
  void SetButtonCaption(const std::string& Caption);
  // What the button (or Escape) does: aborts the running engine, or, while waiting for
  // confirmation, sets the done flag.
  void ButtonClick();
  bool Done() const { return FDone; }
  // Switches the button to "Ok" and handles window events until the user presses it.
  void WaitForOK();

protected:
  // Escape presses the button instead of hiding the window.
  void reject() override;

private:
  TReportSystem* FReportSystem;
  QLabel* FLabel = nullptr;
  QPushButton* FButton = nullptr;
  std::unique_ptr<TVXStatusLabel> FStatusLabel;
  bool FWaitingForOK = false;
  bool FDone = false;
};

// The report system's status step on TVXStatusForm: creates, shows, waits for and frees it.
void StatusFormHandler(TReportSystem* ReportSystem, TOverrideMode OverrideMode, TObject*& OverrideForm);

}  // namespace pagepress
