/*
 * Builds the send-mail dialog in code: a two-column grid of captions and edit boxes, a message box
 * that stretches, and a Send button. It then fixes the frame to the designed client size and
 * centres it. ShowModal maps the dialog's result to the platform's modal result, and showEvent
 * moves focus to the host field each time the dialog appears.
 */
#include "EMailData.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "FixedDialog.h"

namespace pagepress {

namespace {

// Designed client size in pixels; FixClientSize grows it when the layout needs more room.
constexpr int DesignWidth = 377;
constexpr int DesignHeight = 415;

}  // namespace

TfrmEMailData::TfrmEMailData(QWidget* Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("frmEMailData"));
  setWindowTitle(QStringLiteral("Send Mail"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  // Column 1 takes all extra width, so the edit boxes widen while the captions keep their size.
  grid->setColumnStretch(1, 1);
  // Who gets the mail, then the server that sends it, then what it says.
  edTo = AddField(grid, 0, "To: ", "To", lblTo);
  edCC = AddField(grid, 1, "CC: ", "CC", lblCC);
  edBCC = AddField(grid, 2, "BCC: ", "BCC", lblBCC);
  edFrom = AddField(grid, 3, "From: ", "From", lblFrom);
  // Rows 4 and 8 hold no widgets; their 6-pixel minimum height separates the three groups of
  // fields.
  grid->setRowMinimumHeight(4, 6);
  edHost = AddField(grid, 5, "Host: ", "Host", lblHost);
  edUserID = AddField(grid, 6, "UserID: ", "UserID", lblUserID);
  edPassword = AddField(grid, 7, "Password: ", "Password", lblPassword);
  edPassword->setEchoMode(QLineEdit::Password);
  grid->setRowMinimumHeight(8, 6);
  edSubject = AddField(grid, 9, "Subject: ", "Subject", lblSubject);

  memoBody = new QPlainTextEdit(this);
  memoBody->setObjectName(QStringLiteral("memoBody"));
  memoBody->setTabChangesFocus(true);
  // Room for a few lines of the message at any font size.
  memoBody->setMinimumHeight(memoBody->fontMetrics().lineSpacing() * 5 + 2 * memoBody->frameWidth());

  btnSend = new QPushButton(QStringLiteral("Send"), this);
  btnSend->setObjectName(QStringLiteral("btnSend"));
  btnSend->setDefault(true);
  btnSend->setMinimumWidth(fontMetrics().averageCharWidth() * 12);
  // Only Send accepts the dialog, and because it is the default button, Enter presses it too;
  // Escape or the close button reject, which ShowModal reports as mrCancel.
  connect(btnSend, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnSend);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(8);
  layout->addLayout(grid);
  // Stretch factor 1 gives the message box all the height the fixed frame leaves over.
  layout->addWidget(memoBody, 1);
  layout->addLayout(buttons);

  FixClientSize(*this, DesignWidth, DesignHeight);
  CentreOnScreen(*this);
}

TfrmEMailData::~TfrmEMailData() = default;

QLineEdit* TfrmEMailData::AddField(QGridLayout* Grid, int Row, const char* Caption, const char* Name,
                                   QLabel*& Label) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QStringLiteral("ed") + QLatin1String(Name));
  // An address of usual length in view at any font size.
  edit->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
  Label = new QLabel(QString::fromLatin1(Caption), this);
  Label->setObjectName(QStringLiteral("lbl") + QLatin1String(Name));
  Label->setBuddy(edit);
  Grid->addWidget(Label, Row, 0, Qt::AlignLeft | Qt::AlignVCenter);
  Grid->addWidget(edit, Row, 1);
  return edit;
}

TModalResult TfrmEMailData::ShowModal() {
  return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TfrmEMailData::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  edHost->setFocus(Qt::OtherFocusReason);
}

}  // namespace pagepress
