// pagepress printers: the printer queues of the print service with their drivers, where they
// print, the papers and bins they offer; the default destination is marked with "*".
#include <cstdio>
#include <string>

#include "Commands.h"
#include "engine/VXPrinterDevice.h"
#include "platform/Printers.h"
#include "platform/StringList.h"

using namespace pagepress;

namespace {

std::string Joined(TStrings* List) {
  std::string text;
  for (int i = 0; List != nullptr && i < List->Count(); ++i) text += (i > 0 ? ", " : "") + List->Strings(i);
  return text.empty() ? "(none)" : text;
}

}  // namespace

int PrintersCommand(const TArguments& Args) {
  const TCommandLine line(Args, {});
  if (line.HelpAsked()) {
    PrintCommandHelp(*FindToolCommand("printers"));
    return 0;
  }
  line.ExpectPositionals(0, 0, "");
  TVXPrinterDevice device;
  TStrings* printers = device.Printers();
  if (printers->Count() == 0) {
    std::printf("No printers are defined.\n");
    return 0;
  }
  const std::string preferred = DefaultPrinterQueue();
  std::printf("Printers (* marks the default):\n");
  for (int i = 0; i < printers->Count(); ++i) {
    device.SelectPrinterIndex(i);
    const char mark = device.DeviceName() == preferred ? '*' : ' ';
    std::printf("%c %s\n", mark, device.DeviceName().c_str());
    std::printf("    driver: %s\n", device.DriverName().c_str());
    std::printf("    device: %s\n", device.PortName().c_str());
    std::printf("    papers: %s\n", Joined(device.Papers()).c_str());
    std::printf("    bins:   %s\n", Joined(device.Bins()).c_str());
  }
  return 0;
}
