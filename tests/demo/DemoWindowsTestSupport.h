#pragma once
// What the tests of the demonstration's windows share: the main window linked to the data
// module, report systems that write a snapshot file instead of asking, and reading a
// snapshot's page count.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "MainDataMod.h"
#include "MainForm.h"
#include "platform/Stream.h"
#include "reportsystem/VXSystem.h"
#include "stream/VXStreamReader.h"

// The main window as the program makes it: the window first, then the data module, then
// the links between them.
class TMainWindowFixture : public testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<pagepress::TfrmMain>();
    Data = std::make_unique<pagepress::TdmMain>();
    Form->LinkDataModule(*Data);
  }
  void TearDown() override {
    Form.reset();
    Data.reset();
  }

  std::unique_ptr<pagepress::TfrmMain> Form;
  std::unique_ptr<pagepress::TdmMain> Data;
};

// Makes System write its report as the snapshot FileName, without setup or status window,
// and counts the runs of its setup step.
inline void WriteSnapshotInstead(pagepress::TReportSystem& System, const std::string& FileName, int& Runs) {
  using namespace pagepress;
  System.OverrideSetup = [FileName, &Runs](TReportSystem* S, TOverrideMode Mode, TObject*&) {
    if (Mode != omShow) return;
    ++Runs;
    S->SetReportDest(rdFile);
    S->SetPrinterFile(false);
    S->SetOutputFileName(FileName);
  };
  System.OverrideStatus = [](TReportSystem*, TOverrideMode, TObject*&) {};
}

inline int SnapshotPageCount(const std::string& FileName) {
  using namespace pagepress;
  TMemoryStream stream;
  stream.LoadFromFile(FileName);
  TPageStreamReader reader(&stream);
  return reader.ReadHeader().PageCount;
}

// The application's font at PointSize for as long as the object lives; the usual font comes
// back however the test ends.
class TApplicationFontSize {
public:
  explicit TApplicationFontSize(int PointSize) : FUsual(QApplication::font()) {
    QFont large = FUsual;
    large.setPointSize(PointSize);
    QApplication::setFont(large);
  }
  ~TApplicationFontSize() { QApplication::setFont(FUsual); }
  TApplicationFontSize(const TApplicationFontSize&) = delete;
  TApplicationFontSize& operator=(const TApplicationFontSize&) = delete;

private:
  QFont FUsual;
};

// Keeps a picture of Window as Name among the screenshots, for people to look at.
inline void KeepPicture(QWidget& Window, const char* Name) {
  std::filesystem::create_directories(PAGEPRESS_SCREENSHOT_DIR);
  Window.grab().save(QString::fromLatin1(PAGEPRESS_SCREENSHOT_DIR "/") + QLatin1String(Name));
}
