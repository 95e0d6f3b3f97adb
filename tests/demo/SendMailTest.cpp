// The send-mail window and the main window's OnEMail handler: the window's fields go into
// the e-mail request, whatever closed the window, and a render that e-mails after it has
// written its file shows the window once.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "DemoWindowsTestSupport.h"
#include "EMailData.h"
#include "platform/ScriptedDialogService.h"
#include "platform/StringList.h"
#include "render/LxRender_Main.h"
#include "render/RenderTestSupport.h"
#include "widgets/ModalDialogs.h"

using namespace pagepress;

namespace {

std::vector<std::string> Entries(const TStringList& List) {
  std::vector<std::string> entries;
  for (int i = 0; i < List.Count(); ++i) entries.push_back(List[i]);
  return entries;
}

struct TMailAnswer {
  QString To = QStringLiteral("anne@example.com");
  QString CC = QStringLiteral("bob@example.com");
  QString BCC = QStringLiteral("carol@example.com");
  QString From = QStringLiteral("reports@example.com");
  QString Host = QStringLiteral("smtp.example.com");
  QString UserID = QStringLiteral("reports");
  QString Password = QStringLiteral("s3cret");
  QString Subject = QStringLiteral("Monthly figures");
  QString Body = QStringLiteral("Dear Anne,\nthe figures are attached.\nRegards");
  bool Send = true;  // false: the window is closed with Escape
};

// Fills the next send-mail window as a user would and closes it.
void AnswerSendMail(const TMailAnswer& Answer, int& Shown) {
  // WhenModalShown registers a callback that runs later, when the next modal window opens during
  // the handler call. Answer is captured by copy, so the temporary TMailAnswer{} passed in one
  // test is still valid then. Shown is captured by reference, so the counter it points at must
  // outlive the call; the fixture's member does.
  WhenModalShown([Answer, &Shown](QWidget* Modal) {
    auto* form = dynamic_cast<TfrmEMailData*>(Modal);
    // A failed ASSERT here leaves only the callback, not the test, so the counting and typing
    // below are skipped.
    ASSERT_NE(form, nullptr) << "the send-mail window was expected";
    ++Shown;
    EXPECT_EQ(form->focusWidget(), form->edHost) << "the server's address is asked first";
    // keyClicks sends real key events to the field, so the text arrives through typing as a user's
    // would.
    QTest::keyClicks(form->edHost, Answer.Host);
    // The address fields take setText, which puts in the whole text at once, line breaks included;
    // the two-line address test relies on this.
    form->edTo->setText(Answer.To);
    form->edCC->setText(Answer.CC);
    form->edBCC->setText(Answer.BCC);
    QTest::keyClicks(form->edFrom, Answer.From);
    QTest::keyClicks(form->edUserID, Answer.UserID);
    QTest::keyClicks(form->edPassword, Answer.Password);
    QTest::keyClicks(form->edSubject, Answer.Subject);
    // The two line breaks give the three Body lines that the first test expects.
    form->memoBody->setPlainText(Answer.Body);
    if (Answer.Send)
      QTest::mouseClick(form->btnSend, Qt::LeftButton);
    else
      QTest::keyClick(form, Qt::Key_Escape);
  });
}

// Request is what the handler fills. Continue starts true, so a test can see the handler clear it.
// Shown counts how many times the send-mail window appeared.
class SendMailTest : public TMainWindowFixture {
protected:
  TLxEMailInfo Request;
  bool Continue = true;
  int Shown = 0;
};

TEST_F(SendMailTest, TheWindowsFieldsMakeTheRequest) {
  AnswerSendMail(TMailAnswer{}, Shown);
  // The handler is called directly, as a render would call it, with the PDF render as the sender.
  Form->LxRenderEMail(&Form->LxRenderPDF1, &Request, Continue);
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(Request.Host, "smtp.example.com");
  EXPECT_EQ(Request.UserID, "reports");
  EXPECT_EQ(Request.Password, "s3cret");
  EXPECT_EQ(Request.FromAddress, "reports@example.com");
  EXPECT_EQ(Request.Subject, "Monthly figures");
  // Body is split at line breaks, so each line of the memo becomes one list entry.
  EXPECT_EQ(Entries(*Request.Body),
            (std::vector<std::string>{"Dear Anne,", "the figures are attached.", "Regards"}));
  EXPECT_EQ(Entries(*Request.ToList), std::vector<std::string>{"anne@example.com"});
  EXPECT_EQ(Entries(*Request.CCList), std::vector<std::string>{"bob@example.com"});
  EXPECT_EQ(Entries(*Request.BCCList), std::vector<std::string>{"carol@example.com"});
  EXPECT_FALSE(Continue) << "the handler runs once";
}

TEST_F(SendMailTest, AnAddressTextOfTwoLinesGivesTwoEntries) {
  TMailAnswer answer;
  // Two lines in the To field must become two ToList entries. Emptying CC checks that an empty
  // text adds nothing to its list.
  answer.To = QStringLiteral("anne@example.com\nbob@example.com");
  answer.CC = QString();
  AnswerSendMail(answer, Shown);
  Form->LxRenderEMail(&Form->LxRenderPDF1, &Request, Continue);
  EXPECT_EQ(Entries(*Request.ToList), (std::vector<std::string>{"anne@example.com", "bob@example.com"}));
  EXPECT_TRUE(Entries(*Request.CCList).empty()) << "an empty text gives no entry";
}

// Escape closes the window with Cancel, yet the request is still filled: the fields are read
// whatever the modal result.
TEST_F(SendMailTest, ClosingTheWindowWithoutSendingStillFillsTheRequest) {
  TMailAnswer answer;
  answer.Send = false;
  AnswerSendMail(answer, Shown);
  Form->LxRenderEMail(&Form->LxRenderPDF1, &Request, Continue);
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(Request.Host, "smtp.example.com");
  EXPECT_EQ(Entries(*Request.ToList), std::vector<std::string>{"anne@example.com"});
  EXPECT_FALSE(Continue);
}

TEST_F(SendMailTest, ARenderThatEMailsShowsTheWindowOnceAfterItsFileIsWritten) {
  TTempFolder folder;
  TMemoryStream stream;
  // Records a two-page snapshot into the stream; PrintRender then plays it into the text file.
  RecordPages(stream, 2);
  TScriptedDialogService dialogs;
  TLxRenderText& render = Form->LxRenderText1;
  // With no setup dialog and no progress window, the only modal window left is the send-mail one,
  // so Shown counts just that window.
  render.SetShowSetupDialog(false);
  render.SetShowProgress(false);
  render.SetEMailAfterGenerate(true);
  const std::string output = folder.File("mailed.txt");
  bool writtenWhenAsked = false;
  WhenModalShown([&](QWidget* Modal) {
    auto* form = dynamic_cast<TfrmEMailData*>(Modal);
    ASSERT_NE(form, nullptr);
    ++Shown;
    // Tests whether the output file exists at the moment the window opens, which shows the render
    // wrote it before asking.
    writtenWhenAsked = FileExists(output);
    form->edTo->setText(QStringLiteral("anne@example.com"));
    QTest::mouseClick(form->btnSend, Qt::LeftButton);
  });
  // Rewinds the stream so the render reads the snapshot from its start.
  stream.SetPosition(0);
  render.PrintRender(&stream, output);
  EXPECT_EQ(Shown, 1);
  EXPECT_TRUE(writtenWhenAsked);
  ASSERT_NE(render.EMailInfo(), nullptr);
  EXPECT_EQ(Entries(*render.EMailInfo()->ToList), std::vector<std::string>{"anne@example.com"});
  // The written file is attached by its full path, and it is the only attachment.
  EXPECT_EQ(Entries(*render.EMailInfo()->Attachments), std::vector<std::string>{output});
  // The scripted dialog service records every dialog it is asked to show; zero errors means the
  // render and the e-mail step raised none.
  EXPECT_EQ(dialogs.Count(dkShowError), 0);
}

// ===== The window itself =====

TEST(SendMailWindow, IsTheFixedSendMailDialog) {
  TfrmEMailData form;
  EXPECT_EQ(form.windowTitle().toStdString(), "Send Mail");
  // A minimum size equal to the maximum size means the user cannot resize the window.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_GE(form.width(), 377);
  EXPECT_GE(form.height(), 415);
  const std::vector<std::pair<QLabel*, const char*>> labels = {{form.lblTo, "To: "},
                                                               {form.lblCC, "CC: "},
                                                               {form.lblBCC, "BCC: "},
                                                               {form.lblFrom, "From: "},
                                                               {form.lblHost, "Host: "},
                                                               {form.lblUserID, "UserID: "},
                                                               {form.lblPassword, "Password: "},
                                                               {form.lblSubject, "Subject: "}};
  // Each label must show its caption and have a buddy field.
  for (const auto& [label, caption] : labels) {
    EXPECT_EQ(label->text().toStdString(), caption);
    EXPECT_NE(label->buddy(), nullptr) << caption;
  }
  EXPECT_EQ(form.btnSend->text().toStdString(), "Send");
  EXPECT_EQ(form.edPassword->echoMode(), QLineEdit::Password);
}

TEST(SendMailWindow, AtALargeFontItGrowsAndCutsNoCaption) {
  // The font size is set before the form is built, so the form lays itself out at 16 points.
  const TApplicationFontSize large(16);
  TfrmEMailData form;
  EXPECT_GT(form.height(), 415);
  form.show();
  // Waits until the window is shown, so the widths and heights are the ones the layout actually
  // gave.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (QLabel* label : {form.lblTo, form.lblPassword, form.lblSubject})
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
  EXPECT_GE(form.btnSend->width(), form.btnSend->sizeHint().width());
  EXPECT_GE(form.memoBody->height(), 3 * form.memoBody->fontMetrics().height()) << "room for a few lines";
  KeepPicture(form, "demo-send-mail-window-16pt.png");
}

// The same form is shown twice, checking that Send returns mrOk and that Escape returns mrCancel.
TEST(SendMailWindow, SendClosesItWithOK) {
  TfrmEMailData form;
  WhenModalShown([&](QWidget*) { QTest::mouseClick(form.btnSend, Qt::LeftButton); });
  EXPECT_EQ(form.ShowModal(), mrOk);
  WhenModalShown([&](QWidget* Modal) { QTest::keyClick(Modal, Qt::Key_Escape); });
  EXPECT_EQ(form.ShowModal(), mrCancel);
}

}  // namespace
