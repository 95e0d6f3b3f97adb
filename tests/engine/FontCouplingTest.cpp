// The font record's coupling to the canvas font during a job, and settings that only a
// printer takes.
#include <gtest/gtest.h>

#include "engine/RecordingReport.h"

using namespace pagepress;

namespace {

// A fresh report's font record is Arial at 10 points, with a height of 10/72 inch. Ascent and
// descent each start as half the height, before anything is measured.
TEST(FontCouplingTest, StartsAsArialTenPoints) {
  TRecordingReport report;
  const TFontRecord& font = report.FontRecord();
  EXPECT_EQ(font.Name, "Arial");
  EXPECT_DOUBLE_EQ(font.Size, 10);
  EXPECT_DOUBLE_EQ(font.Height, 10.0 / 72);
  EXPECT_DOUBLE_EQ(font.Ascent, font.Height / 2);
  EXPECT_DOUBLE_EQ(font.Descent, font.Height / 2);
  EXPECT_EQ(font.Charset, 1);
}

// During Execute, changes to the canvas font in OnPrint are copied into the font record. The
// handler installed before the job is still called once for each of the four setters. After the
// job, the record stops following the canvas font and the old handler is back.
TEST(FontCouplingTest, CanvasFontChangesReachTheRecordOnlyDuringTheJob) {
  TRecordingReport report;
  TFont* canvasFont = report.OwnDevice()->Canvas()->Font();
  int ownHandlerCalls = 0;
  canvasFont->OnChange = [&](TObject*) { ++ownHandlerCalls; };
  report.OnPrint = [&](TObject*) {
    EXPECT_EQ(canvasFont->PixelsPerInch(), 600);
    canvasFont->SetName("Courier New");
    // A height of -100 at 600 pixels per inch is 100/600 = 1/6 inch, and 1/6 × 72 gives the 12
    // points checked below.
    canvasFont->SetHeight(-100);  // 100 pixels at 600 per inch: 12 points
    canvasFont->SetStyle({fsBold, fsUnderline});
    canvasFont->SetColor(clRed);
  };
  report.Execute();
  const TFontRecord& font = report.FontRecord();
  EXPECT_EQ(font.Name, "Courier New");
  EXPECT_NEAR(font.Height, 100.0 / 600, 1e-12);
  EXPECT_NEAR(font.Size, 12, 1e-9);
  EXPECT_TRUE(font.Bold);
  EXPECT_TRUE(font.Underline);
  EXPECT_FALSE(font.Italic);
  EXPECT_EQ(font.Color, clRed);
  // The handler that was installed before the job kept being called, and is back now.
  EXPECT_EQ(ownHandlerCalls, 4);
  // After the job, this change still reaches the old handler (count 5), but the record keeps
  // "Courier New".
  canvasFont->SetName("Liberation Serif");
  EXPECT_EQ(ownHandlerCalls, 5);
  EXPECT_EQ(report.FontRecord().Name, "Courier New");
}

// A 70-character face name set on the canvas font arrives in the record as its first 60
// characters.
TEST(FontCouplingTest, LongFaceNamesAreCutToSixtyCharacters) {
  TRecordingReport report;
  report.OnPrint = [&](TObject*) { report.Canvas()->Font()->SetName(std::string(70, 'F')); };
  report.Execute();
  EXPECT_EQ(report.FontRecord().Name, std::string(60, 'F'));
}

// Without a printer, the orientation is kept on the report only. The device still answers 0, and
// the page width stays at portrait's 8.5 inches.
TEST(NoPrinterSettingsTest, OrientationWithoutPrinterIsOnlyRecorded) {
  TRecordingReport report;
  report.SetOrientation(poLandScape);
  EXPECT_EQ(report.Orientation(), poLandScape);
  EXPECT_EQ(report.OwnDevice()->GetOrientation(), 0);
  EXPECT_DOUBLE_EQ(report.PageWidth(), 8.5);
}

// Inside a job, the requested orientation is held back. Orientation() reports portrait until
// NewPage applies the change.
TEST(NoPrinterSettingsTest, OrientationRequestedDuringTheJobWaitsForTheNextPage) {
  TRecordingReport report;
  report.OnPrint = [&](TObject*) {
    report.SetOrientation(poLandScape);
    EXPECT_EQ(report.Orientation(), poPortrait);
    report.NewPage();
    EXPECT_EQ(report.Orientation(), poLandScape);
  };
  report.Execute();
}

// Without a printer, the output file name reads back empty. Copies are stored on the report, while
// the device keeps 1.
TEST(NoPrinterSettingsTest, OutputFileNameIsIgnoredWithoutPrinter) {
  TRecordingReport report;
  report.SetOutputFileName("out.prn");
  EXPECT_EQ(report.OutputFileName(), "");
  report.SetCopies(3);
  EXPECT_EQ(report.Copies(), 3);
  EXPECT_EQ(report.OwnDevice()->GetCopies(), 1);
}

}  // namespace
