// The printer device where the print service has no printer to offer (the test programs see
// a print service that does not exist): it answers as the printer-less device and refuses
// nothing it would not refuse with a printer. With a real queue: tests/stream/PrintingTest.
#include <gtest/gtest.h>

#include "engine/VXDefine.h"
#include "engine/VXPrinterDevice.h"
#include "platform/Printers.h"
#include "platform/StringList.h"

using namespace pagepress;

TEST(PrinterDeviceTest, WithoutPrintersItAnswersAsThePrinterlessDevice) {
  TVXPrinterDevice device;
  EXPECT_TRUE(device.NoPrinters());
  EXPECT_FALSE(device.HasPrinters());
  EXPECT_EQ(device.Printers()->Count(), 0);
  EXPECT_EQ(device.PrinterIndex(), -2);
  EXPECT_EQ(device.MaxCopies(), 1);
  EXPECT_EQ(device.GetCopies(), 1);
  device.SetCopies(3);
  EXPECT_EQ(device.GetCopies(), 1);
  EXPECT_EQ(device.DevMode(), nullptr);
  EXPECT_EQ(device.Bins(), nullptr);
  EXPECT_EQ(device.Papers(), nullptr);
  EXPECT_FALSE(device.SelectBin("Upper", false));
  EXPECT_FALSE(device.SetPaperSize(9, 0, 0));
  // The printer-less device's page: 8.5 by 11 inches at 600 pixels per inch.
  EXPECT_EQ(device.XDPI(), 600);
  EXPECT_EQ(device.PageWidth(), 5100);
  EXPECT_EQ(device.PageHeight(), 6600);
  EXPECT_EQ(device.TextWidth("abc"), TVXRenderDevice().TextWidth("abc"));
}

TEST(PrinterDeviceTest, WithoutPrintersADocumentDoesNothing) {
  TVXPrinterDevice device;
  device.BeginDoc();
  EXPECT_FALSE(device.Printing());
  const char data[] = "raw";
  device.PrintData(data, 3);
  EXPECT_FALSE(device.PageOpen());
}

TEST(PrinterDeviceTest, SelectingAPrinterThatDoesNotExistFindsNone) {
  TVXPrinterDevice device;
  EXPECT_FALSE(device.SelectPrinterByName("Nowhere", true));
  EXPECT_FALSE(device.SelectPrinterByName("Nowhere", false));
  device.SelectPrinterIndex(-1);
  EXPECT_TRUE(device.NoPrinters());
  EXPECT_EQ(device.DeviceName(), "");
}

TEST(PrinterDeviceTest, PageOperationsOutsideADocumentAreRefused) {
  TVXPrinterDevice device;
  for (auto operation :
       {+[](TVXPrinterDevice& D) { D.NewPage(); }, +[](TVXPrinterDevice& D) { D.EndDoc(); },
        +[](TVXPrinterDevice& D) { D.AbortDoc(); }, +[](TVXPrinterDevice& D) { D.NewPageOutput(true); }}) {
    try {
      operation(device);
      FAIL() << "a page operation outside a document was accepted";
    } catch (const EPagePress& e) {
      EXPECT_EQ(e.Message(), "Invalid method call.  Device is not printing.");
    }
  }
}

TEST(PrinterDeviceTest, HeadlessThePrinterSetupDialogAnswersFalseAtOnce) {
  TVXPrinterDevice device;
  EXPECT_FALSE(device.PrinterSetupDialog());
  TPrinterSetup setup;
  EXPECT_FALSE(ShowPrinterSetupDialog(setup));
}

TEST(PrinterDeviceTest, AnInstalledSetupDialogChoosesThePrinterAndItsSettings) {
  TVXPrinterDevice device;
  TPrinterSetup shown;
  SetPrinterSetupDialogHook([&shown](TPrinterSetup& Setup) {
    shown = Setup;
    Setup.Queue = "Nowhere";
    return true;
  });
  // Confirmed, but the chosen printer does not exist: the device stays without one.
  EXPECT_TRUE(device.PrinterSetupDialog());
  SetPrinterSetupDialogHook(nullptr);
  EXPECT_EQ(shown.Queue, "");
  EXPECT_TRUE(device.NoPrinters());
}

TEST(PrinterDeviceTest, TheGlobalDeviceIsThePrinterDevice) {
  SetGlobalDevice(nullptr);
  EXPECT_NE(dynamic_cast<TVXPrinterDevice*>(GlobalDevice()), nullptr);
  EXPECT_FALSE(GlobalDevice()->HasPrinters());
}
