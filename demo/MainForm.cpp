/*
 * Builds the main window in code and ties it to the report machinery: two report systems, ten
 * renders whose setup, progress and e-mail behaviour the window controls, and a catalogue list
 * whose selection is copied into a TCatalogueReports. The constructor builds the controls,
 * configures the systems and renders, then fills the list and loads the logo. LinkDataModule must
 * follow before catalogue reports can print; until then FReports is empty and only the chart and
 * ad hoc entries work. Every Qt signal goes through Guarded, so handler exceptions reach the
 * application's error handling.
 */
#include "MainForm.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <functional>

#include "ApplicationPicture.h"
#include "CatalogueReports.h"
#include "DemoReportSystem.h"
#include "EMailData.h"
#include "FixedDialog.h"
#include "LogoFile.h"
#include "MainDataMod.h"
#include "ReportCatalogue.h"
#include "SideWindows.h"
#include "platform/Dialogs.h"
#include "platform/FileUtils.h"
#include "platform/Font.h"
#include "platform/Forms.h"
#include "platform/Picture.h"
#include "platform/QtBridge.h"
#include "platform/StringList.h"

namespace pagepress {

const char* const DemoWebAddress = "www.lumenary.example";
const char* const DemoDownloadPage = "https://www.lumenary.example/pagepress/download";

namespace {

// Designed client size; FixClientSize in the constructor enlarges it to whatever the layouts need.
constexpr int DesignWidth = 524;
constexpr int DesignHeight = 410;

// Qt must never see an exception: a handler's failure is shown as the application shows
// errors, and the window goes on.
std::function<void()> Guarded(TObject* Sender, std::function<void()> Handler) {
  // Sender and the handler are captured by value, so the returned callable holds its own copies
  // and outlives the call that made it.
  return [Sender, Handler = std::move(Handler)] {
    try {
      Handler();
    } catch (...) {
      // Every exception type ends here, not only the platform's Exception, and control then
      // returns to the event loop.
      Application->HandleException(Sender);
    }
  };
}

QLabel* NewLabel(QWidget* Parent, const char* Name, const char* Caption) {
  auto* label = new QLabel(QString::fromLatin1(Caption), Parent);
  label->setObjectName(QLatin1String(Name));
  return label;
}

// Both main systems get identical settings; only their names and the handlers installed later
// differ.
void SetUpReportSystem(TReportSystem& System, const char* Name) {
  System.SetName(Name);
  ConfigureMainReportSystem(System);
}

void SetUpRender(TLxRender& Render, const char* Name, const char* DisplayName, const char* FileExtension) {
  Render.SetName(Name);
  Render.SetDisplayName(DisplayName);
  Render.SetFileExtension(FileExtension);
}

void SetFont(TFont& Font, const char* Name, int Size, TColor Color) {
  Font.SetName(Name);
  Font.SetSize(Size);
  Font.SetColor(Color);
}

// The per-user folder for the program's own files (the logo when the program's folder is
// read-only).
std::string UserDataFolder() {
  // Qt builds this path from the application name, which main sets before the window is made. The
  // folder may not exist yet; LoadOrMakeLogo creates it when it saves there.
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

}  // namespace

TfrmMain::TfrmMain(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("PagePress Demonstration"));
  // A fixed dialog frame: a title bar with minimise and close.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // Order matters. The controls must exist before FormCreate fills the list and description, and
  // the renders must be set up before LoadLogo gives them the background. Sizing comes last, so
  // the layout's minimum already includes the list fitted to the catalogue.
  BuildControls();
  SetUpReportSystems();
  SetUpRenders();
  FormCreate();
  FixClientSize(*this, DesignWidth, DesignHeight);
  CentreOnScreen(*this);
}

TfrmMain::~TfrmMain() = default;

// ===== Building the window =====

void TfrmMain::BuildControls() {
  auto* columns = new QHBoxLayout;
  columns->setSpacing(12);
  // Stretch factors 5 and 7 split the extra width between the list column and the description
  // column.
  columns->addWidget(BuildCatalogueColumn(), 5);
  columns->addWidget(BuildDescriptionColumn(), 7);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 12);
  layout->setSpacing(10);
  layout->addLayout(columns, 1);
  layout->addWidget(BuildInstructionPanel());
}

QWidget* TfrmMain::BuildCatalogueColumn() {
  auto* column = new QWidget(this);
  Label1 = NewLabel(column, "Label1", "Available Reports");
  lbReports = new QListWidget(column);
  lbReports->setObjectName(QStringLiteral("lbReports"));
  lbReports->setSelectionMode(QAbstractItemView::SingleSelection);
  Label1->setBuddy(lbReports);
  // Every change of the current row, by mouse or keyboard, updates the description and the
  // selected entry.
  QObject::connect(lbReports, &QListWidget::currentRowChanged, this,
                   Guarded(this, [this] { lbReportsClick(); }));

  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(Label1);
  layout->addWidget(lbReports, 1);
  return column;
}

QWidget* TfrmMain::BuildDescriptionColumn() {
  auto* column = new QWidget(this);
  Label2 = NewLabel(column, "Label2", "Report Description");
  memoDescription = new QPlainTextEdit(column);
  memoDescription->setObjectName(QStringLiteral("memoDescription"));
  memoDescription->setReadOnly(true);
  memoDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memoDescription->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memoDescription->setTabChangesFocus(true);
  Label2->setBuddy(memoDescription);

  chkShowSetupDialog = new QCheckBox(QStringLiteral("Show Render Setup Dialog"), column);
  chkShowSetupDialog->setObjectName(QStringLiteral("chkShowSetupDialog"));
  chkShowSetupDialog->setChecked(true);
  // Connected after setChecked, so building the window does not push the checkbox state to the
  // renders; their own defaults stand until the user toggles it.
  QObject::connect(chkShowSetupDialog, &QCheckBox::toggled, this,
                   Guarded(this, [this] { chkShowSetupDialogClick(); }));
  chkShowProgress = new QCheckBox(QStringLiteral("Show Render Progress"), column);
  chkShowProgress->setObjectName(QStringLiteral("chkShowProgress"));
  chkShowProgress->setChecked(true);
  QObject::connect(chkShowProgress, &QCheckBox::toggled, this,
                   Guarded(this, [this] { chkShowProgressClick(); }));

  btnPrint = new QPushButton(QStringLiteral("&Print"), column);
  btnPrint->setObjectName(QStringLiteral("btnPrint"));
  btnPrint->setToolTip(QStringLiteral("Print currently selected report"));
  btnPrint->setDefault(true);
  // A minimum of twelve average characters keeps the button wide enough however short its caption
  // renders.
  btnPrint->setMinimumWidth(fontMetrics().averageCharWidth() * 12);
  QObject::connect(btnPrint, &QPushButton::clicked, this, Guarded(this, [this] { btnPrintClick(); }));

  // The switches on the left, Print on the right, on the level of the last switch.
  auto* switches = new QVBoxLayout;
  switches->setSpacing(2);
  switches->addWidget(chkShowSetupDialog);
  switches->addWidget(chkShowProgress);
  auto* actions = new QHBoxLayout;
  actions->addLayout(switches);
  actions->addStretch();
  actions->addWidget(btnPrint, 0, Qt::AlignBottom);

  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(Label2);
  layout->addWidget(memoDescription, 1);
  layout->addSpacing(4);
  layout->addLayout(actions);
  layout->addSpacing(6);
  layout->addWidget(BuildLogoPanel());
  return column;
}

QFrame* TfrmMain::BuildInstructionPanel() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::StyledPanel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Label3 = NewLabel(Panel1, "Label3", "To render Vellum reports to other file formats - ");
  QFont heading = Label3->font();
  heading.setBold(true);
  Label3->setFont(heading);
  Label4 = NewLabel(Panel1, "Label4", "1. Select one of the Available Reports");
  Label5 = NewLabel(Panel1, "Label5", "2. Click Print");
  Label6 = NewLabel(Panel1, "Label6", "3. Choose Preview and click OK");
  Label7 = NewLabel(Panel1, "Label7", "4. Click Save report");
  Label8 = NewLabel(Panel1, "Label8", "5. Choose Folder, enter Filename, choose File Type and click Save");

  auto* layout = new QVBoxLayout(Panel1);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(2);
  layout->addWidget(Label3);
  layout->addSpacing(2);
  // Each numbered step is indented 10 pixels under the bold heading.
  for (QLabel* step : {Label4, Label5, Label6, Label7, Label8}) {
    step->setIndent(10);
    layout->addWidget(step);
  }
  return Panel1;
}

QFrame* TfrmMain::BuildLogoPanel() {
  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFrameShape(QFrame::StyledPanel);
  Panel2->setFrameShadow(QFrame::Sunken);
  Image2 = new QLabel(Panel2);
  Image2->setObjectName(QStringLiteral("Image2"));
  // The picture is two and a half text lines tall, e.g. a 16-pixel line height gives 40 pixels;
  // the device pixel ratio is passed along with it.
  const int pictureHeight = fontMetrics().height() * 5 / 2;
  Image2->setPixmap(ApplicationPicture(pictureHeight, font(), devicePixelRatioF()));

  Label10 = new QLabel(Panel2);
  Label10->setObjectName(QStringLiteral("Label10"));
  Label10->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(QString::fromLatin1(DemoDownloadPage), QString::fromLatin1(DemoWebAddress)));
  Label10->setTextFormat(Qt::RichText);
  Label10->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // External links stay off, so activation goes through Label10Click inside Guarded instead of Qt
  // opening the link itself.
  Label10->setOpenExternalLinks(false);
  Label10->setCursor(Qt::PointingHandCursor);
  Label10->setToolTip(QString::fromLatin1(DemoDownloadPage));
  QObject::connect(Label10, &QLabel::linkActivated, this, Guarded(this, [this] { Label10Click(); }));

  auto* layout = new QHBoxLayout(Panel2);
  layout->setContentsMargins(8, 6, 10, 6);
  layout->addWidget(Image2, 0, Qt::AlignVCenter);
  layout->addStretch();
  layout->addWidget(Label10, 0, Qt::AlignRight | Qt::AlignBottom);
  return Panel2;
}

void TfrmMain::SetUpReportSystems() {
  SetUpReportSystem(ReportSystem, "ReportSystem");
  SetUpReportSystem(ReportSystem1, "ReportSystem1");
}

void TfrmMain::SetUpRenders() {
  // Each render gets its file-dialog display name and the extension patterns it accepts; the HTML
  // and JPEG renders accept two patterns.
  SetUpRender(LxRenderPDF1, "LxRenderPDF1", "Adobe Acrobat Document (*.pdf)", "*.pdf");
  SetUpRender(LxRenderHTML1, "LxRenderHTML1", "HTML Document (*.htm)", "*.html;*.htm");
  SetUpRender(LxRenderRTF1, "LxRenderRTF1", "RTF Document (*.rtf)", "*.rtf");
  SetUpRender(LxRenderExcel1, "LxRenderExcel1", "Excel Document (*.xls)", "*.xls");
  SetUpRender(LxRenderText1, "LxRenderText1", "Text File (*.txt)", "*.txt");
  SetUpRender(LxRenderGIF1, "LxRenderGIF1", "GIF File (*.gif)", "*.gif");
  SetUpRender(LxRenderJPEG1, "LxRenderJPEG1", "JPEG File (*.jpg)", "*.jpeg;*.jpg");
  SetUpRender(LxRenderBMP1, "LxRenderBMP1", "Bitmap File (*.bmp)", "*.bmp");
  SetUpRender(LxRenderEMF1, "LxRenderEMF1", "Enhanced Metafile (*.emf)", "*.emf");
  SetUpRender(LxRenderWMF1, "LxRenderWMF1", "Windows Metafile (*.wmf)", "*.wmf");

  TFont defaultFont;
  SetFont(defaultFont, "Arial", 10, clWindowText);
  LxRenderHTML1.SetDefaultFont(&defaultFont);
  TFont linkFont;
  SetFont(linkFont, "Wingdings", 18, clBlue);
  LxRenderHTML1.SetLinkFont(&linkFont);
  LxRenderText1.SetPageBreaks(false);
  LxRenderText1.SetPageEndLines(false);
  for (TLxRenderGraphic* picture : std::initializer_list<TLxRenderGraphic*>{
           &LxRenderGIF1, &LxRenderJPEG1, &LxRenderBMP1, &LxRenderEMF1, &LxRenderWMF1}) {
    picture->SetScaleX(1);
    picture->SetScaleY(1);
  }
  // All ten renders share one e-mail handler, which fills the request from the send-mail dialog.
  for (TLxRender* render : Renders())
    render->OnEMail = [this](TVXRender* Render, TLxEMailInfo* EMailInfo, bool& Continue) {
      LxRenderEMail(Render, EMailInfo, Continue);
    };
}

std::vector<TLxRender*> TfrmMain::Renders() {
  return {&LxRenderPDF1, &LxRenderHTML1, &LxRenderRTF1, &LxRenderExcel1, &LxRenderText1,
          &LxRenderGIF1, &LxRenderJPEG1, &LxRenderBMP1, &LxRenderEMF1,   &LxRenderWMF1};
}

// Eight of the ten renders: LxRenderExcel1 and LxRenderText1 get no background image.
std::vector<TLxRender*> TfrmMain::BackgroundRenders() {
  return {&LxRenderPDF1,  &LxRenderHTML1, &LxRenderRTF1, &LxRenderBMP1,
          &LxRenderJPEG1, &LxRenderGIF1,  &LxRenderEMF1, &LxRenderWMF1};
}

void TfrmMain::LinkDataModule(TdmMain& Data) {
  FReports = std::make_unique<TCatalogueReports>(Data);
  // Installing the handlers here lets the systems print before any Print click. PrintSelected
  // installs ReportSystem's handlers again because the BioLife entry clears its OnPrint.
  FReports->InstallHandlers(ReportSystem);
  FReports->InstallHandlers1(ReportSystem1);
  // FormCreate has already selected row 0, so the entry matches the description on show.
  FReports->ItemIndex = lbReports->currentRow();
}

// ===== Handlers =====

void TfrmMain::FormCreate() {
  for (const std::string& name : CatalogueNames()) lbReports->addItem(AnsiToQString(name));
  FitListToCatalogue();
  lbReports->setCurrentRow(0);
  // Also called directly, so the description is filled whether or not setting the row emitted
  // currentRowChanged; FReports is still null here, so only the text changes.
  lbReportsClick();
  LoadLogo();
}

void TfrmMain::FitListToCatalogue() {
  // Every name in view, at whatever size the desktop's font is.
  const int frame = 2 * lbReports->frameWidth();
  // The height is one row's hint times the number of rows plus both frame edges, e.g. 16-pixel
  // rows, 12 names and a 1-pixel frame give 16*12+2 = 194. The width adds one average character
  // beyond the widest name.
  lbReports->setMinimumHeight(lbReports->sizeHintForRow(0) * lbReports->count() + frame);
  lbReports->setMinimumWidth(lbReports->sizeHintForColumn(0) + frame +
                             lbReports->fontMetrics().averageCharWidth());
}

void TfrmMain::LoadLogo() {
  // Image1 is the surface the logo is drawn on when no file can be read; FLogoFile stays empty
  // when the logo lives only in memory.
  const TLogo logo = LoadOrMakeLogo(Image1, ExtractFilePath(Application->ExeName()), UserDataFolder());
  FLogoFile = logo.FileName;
  for (TLxRender* render : BackgroundRenders()) render->SetBackgroundImage(logo.Picture.get());
}

void TfrmMain::lbReportsClick() {
  const int index = lbReports->currentRow();
  // Rows outside the catalogue, such as -1 when nothing is selected, clear the description and set
  // the entry to none.
  const bool listed = index >= 0 && index < CatalogueCount;
  memoDescription->setPlainText(listed ? AnsiToQString(CatalogueDescriptions()[static_cast<size_t>(index)])
                                       : QString());
  if (FReports) FReports->ItemIndex = listed ? index : -1;
}

void TfrmMain::btnPrintClick() {
  const int index = lbReports->currentRow();
  // The row is read again here rather than taken from ItemIndex, which cannot be relied on until
  // LinkDataModule has run.
  if (index < 0 || index >= CatalogueCount) return;
  // The chart and ad hoc entries open their own windows and need no data module, so they are
  // handled before the FReports check.
  if (index == ceChart) return ShowChartWindow(this);
  if (index == ceDatabaseReports) return ShowAdHocWindow(this);
  if (!FReports) return;
  FReports->ItemIndex = index;
  FReports->PrintSelected(ReportSystem, ReportSystem1);
}

void TfrmMain::chkShowSetupDialogClick() {
  // The checkbox state applies to all ten renders at once.
  for (TLxRender* render : Renders()) render->SetShowSetupDialog(chkShowSetupDialog->isChecked());
}

void TfrmMain::chkShowProgressClick() {
  for (TLxRender* render : Renders()) render->SetShowProgress(chkShowProgress->isChecked());
}

void TfrmMain::Label10Click() {
  // The download page is opened by the platform's shell rather than by the label.
  ShellOpen(DemoDownloadPage);
}

void TfrmMain::LxRenderEMail(TVXRender* /*Render*/, TLxEMailInfo* EMailInfo, bool& Continue) {
  TfrmEMailData form(this);
  form.ShowModal();
  // Whatever closed the window, its fields make the request.
  EMailInfo->Host = QStringToAnsi(form.edHost->text());
  EMailInfo->UserID = QStringToAnsi(form.edUserID->text());
  EMailInfo->Password = QStringToAnsi(form.edPassword->text());
  EMailInfo->Body->SetText(QStringToAnsi(form.memoBody->toPlainText()));
  EMailInfo->FromAddress = QStringToAnsi(form.edFrom->text());
  EMailInfo->Subject = QStringToAnsi(form.edSubject->text());
  EMailInfo->ToList->SetText(QStringToAnsi(form.edTo->text()));
  EMailInfo->CCList->SetText(QStringToAnsi(form.edCC->text()));
  EMailInfo->BCCList->SetText(QStringToAnsi(form.edBCC->text()));
  Continue = false;
}

}  // namespace pagepress
