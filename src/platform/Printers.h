#pragma once
// The system's printers: the queues of the print service (CUPS), what each queue offers
// (papers, paper sources, two-sided printing, collation, copies, resolution), jobs sent to a
// queue, and the printer-setup dialog hook. Queues are reached through Qt's print support
// and, where Qt has no public call (paper sources, copies, resolution, raw jobs, the default
// destination), through libcups. Nothing here needs a window; without a reachable scheduler
// every list is empty.
//
// Sizes are in tenths of a millimetre, as printer settings records keep them. Paper codes
// are the platform's paper numbers (1 letter, 9 A4, ...) where a paper has one, otherwise
// numbers from PrinterOwnCodeBase on, in the queue's order; bin codes likewise (1 upper,
// 2 lower, 4 manual, ...).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Exceptions.h"

namespace pagepress {

// A failure of the print service (a job refused, a queue gone), naming the queue.
class EPrinter : public Exception {
  using Exception::Exception;
};

// Codes for papers and bins that have no platform number: this base plus their position.
constexpr int PrinterOwnCodeBase = 1000;
// The paper code of a size the user gives.
constexpr int PrinterUserPaperCode = 256;

struct TPrinterQueue {
  std::string Name;          // the queue name
  std::string MakeAndModel;  // the driver's description
  std::string DeviceUri;     // where the queue sends its jobs
  bool IsDefault = false;    // the print service's default destination
};

// A paper the queue offers: size when upright, and the strips the printer cannot reach.
struct TPrinterPaper {
  std::string Name;  // as the driver shows it ("A4", "US Letter")
  std::string Key;   // the job option's value ("A4", "Letter")
  int Code = 0;
  int Width = 0;
  int Length = 0;
  int MarginLeft = 0;
  int MarginTop = 0;
  int MarginRight = 0;
  int MarginBottom = 0;
};

// A paper source ("bin") of the queue.
struct TPrinterBin {
  std::string Name;  // readable ("Top", "Large Capacity")
  std::string Key;   // the job option's value ("top", "large-capacity")
  int Code = 0;
};

struct TPrinterCapabilities {
  bool Valid = false;  // false: the queue could not be asked
  std::vector<TPrinterPaper> Papers;
  int DefaultPaper = -1;  // index into Papers
  std::vector<TPrinterBin> Bins;
  bool Duplex = false;   // two-sided printing
  bool Collate = false;  // collated copies
  int MaxCopies = 1;
  int XDPI = 0;
  int YDPI = 0;
  // Sizes the queue accepts for a user paper; all 0 when it takes none.
  bool UserPaper = false;
  int MinWidth = 0;
  int MinLength = 0;
  int MaxWidth = 0;
  int MaxLength = 0;
};

// The print service to ask from this thread on: "host:port", or the path of its local
// socket; empty goes back to the system's configured one. Devices that listed printers
// before keep their lists.
void SetPrintServer(const std::string& Server);

// Every queue of the print service, in its order; empty when no scheduler answers.
std::vector<TPrinterQueue> PrinterQueues();
// The print service's default destination (the user's choice first); empty when none.
std::string DefaultPrinterQueue();
// What Queue offers; Valid is false when the queue could not be asked.
TPrinterCapabilities PrinterQueueCapabilities(const std::string& Queue);

// The settings a job is sent with.
struct TPrintJobOptions {
  std::string Queue;
  std::string Title;
  int Copies = 1;
  bool Collate = false;
  int Duplex = 0;        // 0 one-sided, 1 long edge (vertical), 2 short edge (horizontal)
  std::string PaperKey;  // empty: the queue's default paper
  int PaperWidth = 0;    // a user paper when both are set (tenths of a millimetre)
  int PaperLength = 0;
  std::string BinKey;  // empty: the queue's default source
};

// Sends a document file (application/pdf) as one job; returns the job's number. Raises
// EPrinter with the queue's name and the print service's reason when the job is refused.
int SubmitPrintFile(const TPrintJobOptions& Options, const std::string& FileName);
// Sends Data to the queue as a raw job (application/vnd.cups-raw): the bytes reach the
// printer as they are. Returns the job's number; raises EPrinter as SubmitPrintFile does.
int SubmitRawJob(const TPrintJobOptions& Options, const std::vector<uint8_t>& Data);

// What the printer-setup dialog shows and answers.
struct TPrinterSetup {
  std::string Queue;
  int Orientation = 0;  // 0 portrait, 1 landscape
  std::string PaperKey;
  int PaperWidth = 0;  // tenths of a millimetre, upright
  int PaperLength = 0;
  int Copies = 1;
  bool Collate = false;
  int Duplex = 0;  // as TPrintJobOptions
};

// Shows Setup in a dialog and answers the user's choice in it; false when cancelled.
using TPrinterSetupDialogHook = std::function<bool(TPrinterSetup& Setup)>;
// Installs the dialog (the widgets library installs one); an empty hook removes it.
void SetPrinterSetupDialogHook(TPrinterSetupDialogHook Hook);
// Runs the installed dialog; without one (headless) false at once.
bool ShowPrinterSetupDialog(TPrinterSetup& Setup);

}  // namespace pagepress
