#include "TChartTestForm.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "DemoReportSystem.h"
#include "chart/ChartWidget.h"
#include "platform/Forms.h"

namespace pagepress {

namespace {

constexpr int ClientWidth = 547;
constexpr int ClientHeight = 449;
// The bottom panel that holds the Print button; the chart has the rest (547 by 408).
constexpr int PanelHeight = 41;

void CentreOnScreen(QWidget* Window) {
  if (QScreen* screen = QGuiApplication::primaryScreen())
    Window->move(screen->availableGeometry().center() - Window->rect().center());
}

}  // namespace

TfrmTChartTest::TfrmTChartTest(QWidget* Owner) : QDialog(Owner), Series1(FChart.Series1) {
  setWindowTitle("TChart Test");
  // A fixed dialog frame: a title and a close button, no resizing.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(ClientWidth, ClientHeight);

  TestChart = new TChartWidget(&FChart.TestChart, this);
  PrintBtn = new QPushButton("&Print", this);
  PrintBtn->setDefault(true);
  PrintBtn->setMinimumWidth(fontMetrics().averageCharWidth() * 12);
  QObject::connect(PrintBtn, &QPushButton::clicked, this, [this] {
    try {
      PrintBtnClick();
    } catch (...) {
      Application->HandleException(this);
    }
  });

  auto* panel = new QWidget(this);
  panel->setFixedHeight(PanelHeight);
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->setContentsMargins(8, 0, 8, 0);
  panelLayout->addStretch();
  panelLayout->addWidget(PrintBtn);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(TestChart, 1);
  layout->addWidget(panel);
  // The chart has its size from now on, shown or not.
  layout->activate();

  ConfigureReportSystem(ReportSystem1, 1.0);
  ReportSystem1.OnBeforePrint = [this](TObject* Sender) { ReportSystem1BeforePrint(Sender); };
  ReportSystem1.OnPrint = [this](TObject* Sender) { ReportSystem1Print(Sender); };
  CentreOnScreen(this);
}

TfrmTChartTest::~TfrmTChartTest() = default;

void TfrmTChartTest::PrintBtnClick() {
  ReportSystem1.Execute();
}

void TfrmTChartTest::ReportSystem1BeforePrint(TObject* Sender) {
  FChart.ReportSystem1BeforePrint(Sender);
}

void TfrmTChartTest::ReportSystem1Print(TObject* Sender) {
  // The chart prints with the aspect it has on the screen.
  FChart.ChartWidth = TestChart->width();
  FChart.ChartHeight = TestChart->height();
  FChart.ReportSystem1Print(Sender);
}

}  // namespace pagepress
