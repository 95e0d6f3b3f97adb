// pagepress print: replays a snapshot (a page stream on disk) on a printer, or runs one of the
// example reports straight onto it. Exit codes: 0 printed, 1 the job failed (an unreadable or
// damaged snapshot, a job the print service refused), 2 wrong arguments, 3 no printer to
// print on (none defined, or none of that name).
#include <cstdio>
#include <memory>

#include "Commands.h"
#include "Examples.h"
#include "engine/VXPrinterDevice.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "stream/VXFPrint.h"
#include "stream/VXPagePress.h"

using namespace pagepress;

namespace {

constexpr int ExitPrinterMissing = 3;

struct TPrintRequest {
  std::string Input;
  std::string Sample;
  std::string Printer;
  std::string Pages;
  int Copies = 0;
};

void Usage() {
  std::fprintf(stderr,
               "usage: pagepress print FILE.vsn [--printer NAME] [--pages RANGE] [--copies N]\n"
               "       pagepress print --sample NAME [--printer NAME] [--pages RANGE] [--copies N]\n");
}

bool ReadRequest(const TArguments& Args, TPrintRequest& Request) {
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    const bool hasValue = i + 1 < Args.size();
    if (arg == "--printer" && hasValue) {
      Request.Printer = Args[++i];
    } else if (arg == "--pages" && hasValue) {
      Request.Pages = Args[++i];
    } else if (arg == "--sample" && hasValue) {
      Request.Sample = Args[++i];
    } else if (arg == "--copies" && hasValue) {
      Request.Copies = StrToIntDef(Args[++i], 0);
      if (Request.Copies < 1) return false;
    } else if (arg.rfind("-", 0) != 0 && Request.Input.empty()) {
      Request.Input = arg;
    } else {
      return false;
    }
  }
  return Request.Input.empty() != Request.Sample.empty();
}

// Selects the printer asked for; false (with the reason on standard error) when there is none.
bool SelectPrinter(TVXPrinterDevice& Device, const std::string& Name) {
  if (!Name.empty() && !Device.SelectPrinterByName(Name, true)) {
    if (Device.Printers()->Count() == 0) {
      std::fprintf(stderr, "pagepress print: No printers are defined, aborting print job.\n");
    } else {
      std::fprintf(stderr, "pagepress print: no printer named '%s' (pagepress printers lists them)\n",
                   Name.c_str());
    }
    return false;
  }
  if (Device.NoPrinters()) {
    std::fprintf(stderr, "pagepress print: No printers are defined, aborting print job.\n");
    return false;
  }
  return true;
}

int PrintSnapshot(const TPrintRequest& Request) {
  std::unique_ptr<TFileStream> stream;
  try {
    stream = std::make_unique<TFileStream>(Request.Input, fmOpenRead | fmShareDenyWrite);
  } catch (const Exception& e) {
    std::fprintf(stderr, "pagepress print: %s\n", e.Message().c_str());
    return 1;
  }
  TFilePrinter printer;
  printer.SetStreamMode(smUser);
  printer.SetStream(stream.get());
  printer.SetPageSelection(Request.Pages);
  printer.ExecuteCustom(0, 0, Request.Copies);
  return 0;
}

int PrintSample(const TPrintRequest& Request) {
  const TExampleReport* example = FindExampleReport(Request.Sample);
  if (example == nullptr) {
    std::fprintf(stderr, "pagepress print: no example named '%s' (pagepress sample lists them)\n",
                 Request.Sample.c_str());
    return 2;
  }
  TPagePress report;
  example->Prepare(report);
  report.SetPageSelection(Request.Pages);
  if (Request.Copies > 0) report.SetCopies(Request.Copies);
  report.Execute();
  return 0;
}

}  // namespace

int PrintCommand(const TArguments& Args) {
  TPrintRequest request;
  if (!ReadRequest(Args, request)) {
    Usage();
    return 2;
  }
  auto* device = dynamic_cast<TVXPrinterDevice*>(GlobalDevice());
  if (device == nullptr || !SelectPrinter(*device, request.Printer)) return ExitPrinterMissing;
  const int result = request.Sample.empty() ? PrintSnapshot(request) : PrintSample(request);
  if (result == 0) {
    std::printf("printed %s on %s\n", request.Sample.empty() ? request.Input.c_str() : request.Sample.c_str(),
                device->DeviceName().c_str());
  }
  return result;
}
