// demo_window_show WINDOW: shows one of the demonstration's windows on the display, as a
// user finds it, for the screenshot tests. WINDOW is "adhoc" (the ad hoc report window with
// the demonstration's customer table chosen and three of its fields picked), "chart" (the
// chart window), "biolife" (the preview of the "BioLife from DBDEMOS" report) or "sendmail"
// (the send-mail window). The program ends when the window is closed; for the send-mail
// window its exit code is 0 when Send closed it, 1 otherwise.
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <cstdio>
#include <string>

#include "AdhocprnForm.h"
#include "CatalogueReports.h"
#include "DemoReportSystem.h"
#include "EMailData.h"
#include "MainDataMod.h"
#include "PagePressWidgets.h"
#include "TChartTestForm.h"
#include "platform/Exceptions.h"

using namespace pagepress;

namespace {

// Chooses Text in Combo as the user would.
void Choose(QComboBox* Combo, const char* Text) {
  const int index = Combo->findText(Text, Qt::MatchFixedString);
  Combo->setCurrentIndex(index);
  emit Combo->activated(index);
}

int ShowAdhoc() {
  TfrmAdhocprn window;
  Choose(window.ComboBox1, "DBDEMOS");
  Choose(window.ComboBox2, "customer");
  for (const char* field : {"Company", "City", "Country"})
    for (QListWidgetItem* item : window.ListBox1->findItems(field, Qt::MatchFixedString))
      item->setSelected(true);
  return window.exec();
}

int ShowChart() {
  TfrmTChartTest window;
  return window.exec();
}

// The BioLife report as the main window prints it, straight into the preview window.
int ShowBioLifePreview() {
  TdmMain data;
  TReportSystem reportSystem, reportSystem1;
  for (TReportSystem* system : {&reportSystem, &reportSystem1}) {
    ConfigureMainReportSystem(*system);
    system->SetSystemSetups(TSystemSetups{});
    system->SetDefaultDest(rdPreview);
    // The virtual display has no window manager to maximise the preview: it gets the size
    // of a maximised window itself.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    system->SystemPreview()->SetFormWidth(screen.width());
    system->SystemPreview()->SetFormHeight(screen.height());
  }
  TCatalogueReports reports(data);
  reports.ItemIndex = ceBioLife;
  reports.InstallHandlers1(reportSystem1);
  reports.PrintSelected(reportSystem, reportSystem1);
  return 0;
}

int ShowSendMail() {
  TfrmEMailData form;
  return form.ShowModal() == mrOk ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string window = argc == 2 ? argv[1] : "";
  if (window != "adhoc" && window != "chart" && window != "biolife" && window != "sendmail") {
    std::fprintf(stderr, "usage: demo_window_show adhoc|chart|biolife|sendmail\n");
    return 2;
  }
  if (!InstallWidgetDialogService() || !InstallReportSystemWindows()) {
    std::fprintf(stderr, "demo_window_show: no widget application\n");
    return 1;
  }
  try {
    if (window == "adhoc") return ShowAdhoc();
    if (window == "chart") return ShowChart();
    if (window == "sendmail") return ShowSendMail();
    return ShowBioLifePreview();
  } catch (const Exception& e) {
    std::fprintf(stderr, "demo_window_show: %s\n", e.Message().c_str());
    return 1;
  }
}
