#pragma once
// TfrmEMailData: the send-mail window. It collects what an e-mail request needs (addresses,
// the mail server and its login, subject and body) and has no code of its own: the main
// window's OnEMail handler reads its fields after it closes. "Send" closes it with OK.
#include <QDialog>
#include <string>

#include "platform/Dialogs.h"
#include "platform/Object.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pagepress {

class TfrmEMailData : public QDialog, public TObject {
public:
  explicit TfrmEMailData(QWidget* Owner = nullptr);
  ~TfrmEMailData() override;
  std::string ClassName() const override { return "TfrmEMailData"; }

  // Shows the window modally; mrOk when Send closed it, mrCancel otherwise.
  TModalResult ShowModal();

  // ===== Controls (owned by the window) =====
  QLabel* lblTo = nullptr;
  QLineEdit* edTo = nullptr;
  QLabel* lblCC = nullptr;
  QLineEdit* edCC = nullptr;
  QLabel* lblBCC = nullptr;
  QLineEdit* edBCC = nullptr;
  QLabel* lblFrom = nullptr;
  QLineEdit* edFrom = nullptr;
  QLabel* lblHost = nullptr;
  QLineEdit* edHost = nullptr;
  QLabel* lblUserID = nullptr;
  QLineEdit* edUserID = nullptr;
  QLabel* lblPassword = nullptr;
  QLineEdit* edPassword = nullptr;
  QLabel* lblSubject = nullptr;
  QLineEdit* edSubject = nullptr;
  QPlainTextEdit* memoBody = nullptr;
  QPushButton* btnSend = nullptr;

protected:
  // The server's address is what the user fills in first.
  void showEvent(QShowEvent* Event) override;

private:
  // A caption and its edit box in row Row; the edit is named "ed" + Name, the caption
  // "lbl" + Name.
  QLineEdit* AddField(QGridLayout* Grid, int Row, const char* Caption, const char* Name, QLabel*& Label);
};

}  // namespace pagepress
