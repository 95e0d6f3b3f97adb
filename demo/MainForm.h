#pragma once
// TfrmMain: the demonstration's main window. It lists the catalogue of reports with a
// description of each; Print runs the selected one through a report system, whose preview
// window saves it through any of the ten renders this window owns. Two check boxes switch
// the renders' setup dialog and progress window for all of them at once, and one OnEMail
// handler collects the mail details in the send-mail window (no mail is sent).
//
// The program creates the window first and the data module after it; LinkDataModule then
// connects the window's report layouts to the data module's datasets.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Object.h"
#include "reportsystem/VXSystem.h"
#include "writers/LxRender_BMP.h"
#include "writers/LxRender_Excel.h"
#include "writers/LxRender_GIF.h"
#include "writers/LxRender_HTML.h"
#include "writers/LxRender_JPEG.h"
#include "writers/LxRender_Metafile.h"
#include "writers/LxRender_PDF.h"
#include "writers/LxRender_RTF.h"
#include "writers/LxRender_Text.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace pagepress {

class TCatalogueReports;
class TdmMain;
class TLxEMailInfo;
class TLxRender;
class TVXRender;

class TfrmMain : public QWidget, public TObject {
public:
  explicit TfrmMain(QWidget* Parent = nullptr);
  ~TfrmMain() override;
  std::string ClassName() const override { return "TfrmMain"; }

  // Connects the report layouts and the report systems' handlers to Data's datasets. Print
  // does nothing before.
  void LinkDataModule(TdmMain& Data);
  // The report side of the window (table printers, shells, report handlers); nullptr until
  // LinkDataModule.
  TCatalogueReports* Reports() const { return FReports.get(); }

  // ===== Handlers =====
  void FormCreate();
  void lbReportsClick();
  void btnPrintClick();
  void chkShowSetupDialogClick();
  void chkShowProgressClick();
  void Label10Click();
  void LxRenderEMail(TVXRender* Render, TLxEMailInfo* EMailInfo, bool& Continue);

  // The ten renders, in the order of the window's table.
  std::vector<TLxRender*> Renders();
  // The renders that draw the logo behind every page (all but the Excel and text renders).
  std::vector<TLxRender*> BackgroundRenders();
  // Where the logo the renders show came from (see LogoFile.h).
  const std::string& LogoFile() const { return FLogoFile; }

  // ===== Controls (owned by the window) =====
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QListWidget* lbReports = nullptr;
  QPlainTextEdit* memoDescription = nullptr;
  QPushButton* btnPrint = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QCheckBox* chkShowSetupDialog = nullptr;
  QCheckBox* chkShowProgress = nullptr;
  QLabel* Label10 = nullptr;
  QFrame* Panel2 = nullptr;
  QLabel* Image2 = nullptr;
  // The hidden canvas the logo is drawn on.
  TBitmap Image1;

  // ===== Components =====
  TReportSystem ReportSystem;
  TReportSystem ReportSystem1;
  TLxRenderPDF LxRenderPDF1;
  TLxRenderHTML LxRenderHTML1;
  TLxRenderRTF LxRenderRTF1;
  TLxRenderExcel LxRenderExcel1;
  TLxRenderText LxRenderText1;
  TLxRenderGIF LxRenderGIF1;
  TLxRenderJPEG LxRenderJPEG1;
  TLxRenderBMP LxRenderBMP1;
  TLxRenderEMF LxRenderEMF1;
  TLxRenderWMF LxRenderWMF1;

private:
  void BuildControls();
  QWidget* BuildCatalogueColumn();
  QWidget* BuildDescriptionColumn();
  QFrame* BuildInstructionPanel();
  QFrame* BuildLogoPanel();
  void SetUpReportSystems();
  void SetUpRenders();
  void FitListToCatalogue();
  void LoadLogo();

  std::unique_ptr<TCatalogueReports> FReports;
  std::string FLogoFile;
};

// The web address the link label shows, and the download page a click opens.
extern const char* const DemoWebAddress;
extern const char* const DemoDownloadPage;

}  // namespace pagepress
