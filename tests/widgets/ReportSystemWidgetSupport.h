#pragma once
// What the tests of the report system's windows share: a printer device with a usable
// printer (or none), installed as the global device for a test's lifetime.
#include <memory>
#include <string>

#include "engine/VXDevice.h"

namespace pagepress {

// A device that says a printer stands behind it, with the names the setup window shows. It
// prints nothing (the document and page operations of the render device do nothing).
class TTestPrinter : public TVXRenderDevice {
public:
  bool HasPrinters() override { return Installed; }
  std::string DeviceName() override { return Device; }
  std::string PortName() override { return Port; }
  int MaxCopies() override { return CopyLimit; }
  void BeginDoc() override { ++Documents; }

  bool Installed = true;
  std::string Device = "Office Laser";
  std::string Port = "LPT1:";
  // How many copies the driver makes itself.
  int CopyLimit = 1;
  int Documents = 0;
};

// Installs a TTestPrinter as the global device while it lives.
class TTestPrinterScope {
public:
  TTestPrinterScope() {
    auto printer = std::make_unique<TTestPrinter>();
    FPrinter = printer.get();
    SetGlobalDevice(std::move(printer));
  }
  ~TTestPrinterScope() { SetGlobalDevice(nullptr); }
  TTestPrinterScope(const TTestPrinterScope&) = delete;
  TTestPrinterScope& operator=(const TTestPrinterScope&) = delete;

  TTestPrinter* operator->() const { return FPrinter; }

private:
  TTestPrinter* FPrinter;
};

}  // namespace pagepress
