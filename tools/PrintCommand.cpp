// pagepress print: replays a snapshot (a page stream on disk) on a printer, or runs one of the
// example reports straight onto it. Exit codes: 0 printed, 1 the job failed (an unreadable or
// damaged snapshot, a job the print service refused), 2 a mistake in the command line, 3 no
// printer to print on (none defined, or none of that name).
#include <cstdio>
#include <memory>
#include <string>

#include "Commands.h"
#include "Examples.h"
#include "engine/VXPrinterDevice.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Stream.h"
#include "stream/VXFPrint.h"
#include "stream/VXPagePress.h"
#include "stream/VXStreamReader.h"

using namespace pagepress;

namespace {

constexpr int ExitPrinterMissing = 3;
constexpr int MaxSamplePages = 9999;

struct TPrintRequest {
  std::string Input;
  std::string Sample;
  std::string Printer;
  std::string Pages;
  int Copies = 0;  // 0: as the snapshot or the printer has it
};

// The printer asked for (the default one when no name is given); false, with the reason on
// standard error, when there is none.
bool SelectPrinter(TVXPrinterDevice& Device, const TPrintRequest& Request) {
  const std::string noPrinters = "pagepress print: No printers are defined, aborting print job.\n";
  if (!Request.Printer.empty() && !Device.SelectPrinterByName(Request.Printer, true)) {
    if (Device.Printers()->Count() == 0) {
      std::fputs(noPrinters.c_str(), stderr);
    } else {
      std::fprintf(stderr, "pagepress print: no printer named '%s' (pagepress printers lists them)\n",
                   Request.Printer.c_str());
    }
    return false;
  }
  if (Device.NoPrinters()) {
    std::fputs(noPrinters.c_str(), stderr);
    return false;
  }
  if (Request.Copies > Device.MaxCopies()) {
    throw EUsage(Format("--copies %d: printer %s makes at most %d copies",
                        {Request.Copies, Device.DeviceName(), Device.MaxCopies()}));
  }
  return true;
}

// Whether the page selection picks one of pages 1..PageCount; a selection that is not one
// is a mistake in the command line.
bool SelectsAPage(const std::string& Pages, int PageCount) {
  TFilePrinter selection;
  selection.SetPageSelection(Pages);
  // Every page is asked, so that a mistake behind a match shows too.
  bool selected = false;
  try {
    for (int page = 1; page <= PageCount; ++page)
      if (selection.PageInRange(page)) selected = true;
  } catch (const EConvertError& e) {
    throw EUsage("--pages " + Pages + ": " + e.Message());
  }
  return selected;
}

// Opens the snapshot and checks that the page selection picks at least one of its pages;
// nullptr (with the reason on standard error) when it cannot be read.
std::unique_ptr<TFileStream> OpenSnapshot(const TPrintRequest& Request) {
  std::unique_ptr<TFileStream> stream;
  int pageCount = 0;
  try {
    stream = std::make_unique<TFileStream>(Request.Input, fmOpenRead | fmShareDenyWrite);
    TPageStreamReader reader(stream.get());
    pageCount = reader.ReadHeader().PageCount;
  } catch (const Exception& e) {
    std::fprintf(stderr, "pagepress print: cannot read '%s': %s\n", Request.Input.c_str(),
                 e.Message().c_str());
    return nullptr;
  }
  if (SelectsAPage(Request.Pages, pageCount)) return stream;
  const std::string pages = Format("%d page%s", {pageCount, pageCount == 1 ? "" : "s"});
  throw EUsage(Request.Pages.empty() ? "'" + Request.Input + "' holds no page"
                                     : "--pages " + Request.Pages + " selects no page of '" + Request.Input +
                                           "' (" + pages + ")");
}

TPrintRequest ReadRequest(const TCommandLine& Line) {
  TPrintRequest request;
  request.Sample = Line.Value("--sample");
  request.Printer = Line.Value("--printer");
  request.Pages = Line.Value("--pages");
  if (request.Sample.empty()) {
    Line.ExpectPositionals(1, 1, "FILE.vsn (or --sample NAME)");
    request.Input = Line.Positionals()[0];
  } else {
    Line.ExpectPositionals(0, 0, "");
    if (FindExampleReport(request.Sample) == nullptr)
      throw EUsage("no example named '" + request.Sample + "' (pagepress sample lists them)");
    // A report's page count is known only once it ran: any page it could have will do.
    if (!request.Pages.empty() && !SelectsAPage(request.Pages, MaxSamplePages))
      throw EUsage("--pages " + request.Pages + " selects no page");
  }
  if (Line.Has("--copies") && (!TryStrToInt(Line.Value("--copies"), request.Copies) || request.Copies < 1))
    throw EUsage("--copies needs a number from 1 on, not '" + Line.Value("--copies") + "'");
  return request;
}

void PrintSnapshot(TFileStream& Stream, const TPrintRequest& Request) {
  TFilePrinter printer;
  printer.SetStreamMode(smUser);
  printer.SetStream(&Stream);
  printer.SetPageSelection(Request.Pages);
  printer.ExecuteCustom(0, 0, Request.Copies);
}

void PrintSample(const TPrintRequest& Request) {
  TPagePress report;
  FindExampleReport(Request.Sample)->Prepare(report);
  report.SetPageSelection(Request.Pages);
  if (Request.Copies > 0) report.SetCopies(Request.Copies);
  report.Execute();
}

}  // namespace

int PrintCommand(const TArguments& Args) {
  const TCommandLine line(
      Args, {{"--printer", "", true}, {"--pages", "", true}, {"--copies", "", true}, {"--sample", "", true}});
  if (line.HelpAsked()) {
    PrintCommandHelp(*FindToolCommand("print"));
    return 0;
  }
  const TPrintRequest request = ReadRequest(line);
  std::unique_ptr<TFileStream> snapshot;
  if (request.Sample.empty()) {
    snapshot = OpenSnapshot(request);
    if (!snapshot) return 1;
  }
  auto* device = dynamic_cast<TVXPrinterDevice*>(GlobalDevice());
  if (device == nullptr || !SelectPrinter(*device, request)) return ExitPrinterMissing;
  if (snapshot) {
    PrintSnapshot(*snapshot, request);
  } else {
    PrintSample(request);
  }
  std::printf("printed %s on %s\n", snapshot ? request.Input.c_str() : request.Sample.c_str(),
              device->DeviceName().c_str());
  return 0;
}
