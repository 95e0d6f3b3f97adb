// The system's printers over CUPS: Qt's print support lists the queues and their papers;
// libcups answers what Qt keeps private (paper sources, copies, collation, resolution, the
// default destination) and carries the jobs.
#include "platform/Printers.h"

#include <cups/cups.h>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "platform/QtBridge.h"

namespace pagepress {

namespace {

// ===== libcups helpers =====

struct TCupsOptions {
  // Owns a libcups option array: cupsAddOption grows Options and returns the new Count, and the
  // destructor frees both together. Copying is deleted so the array is freed exactly once.
  int Count = 0;
  cups_option_t* Options = nullptr;
  TCupsOptions() = default;
  TCupsOptions(const TCupsOptions&) = delete;
  TCupsOptions& operator=(const TCupsOptions&) = delete;
  ~TCupsOptions() { cupsFreeOptions(Count, Options); }
  void Add(const std::string& Name, const std::string& Value) {
    // cupsAddOption may reallocate the array through &Options. A name already present has its
    // value replaced rather than getting a second entry.
    Count = cupsAddOption(Name.c_str(), Value.c_str(), Count, &Options);
  }
};

// Lets a unique_ptr release a response from cupsDoRequest with ippDelete.
struct TIppDeleter {
  void operator()(ipp_t* Ipp) const { ippDelete(Ipp); }
};
using TIppPointer = std::unique_ptr<ipp_t, TIppDeleter>;

// Count is 1 because this deleter only wraps the single destination that cupsGetNamedDest returns.
struct TDestsDeleter {
  int Count = 1;
  void operator()(cups_dest_t* Dests) const { cupsFreeDests(Count, Dests); }
};

// Gives a fixed reason when libcups has no message, so an EPrinter text never ends in an empty
// reason.
std::string CupsError() {
  const char* text = cupsLastErrorString();
  return text != nullptr && *text != '\0' ? std::string(text)
                                          : std::string("the print service gave no reason");
}

// The queue's own address, as the scheduler announces it.
std::string QueueUri(const std::string& Queue) {
  // Uses the address the scheduler announces for the named destination, if it announces one.
  std::unique_ptr<cups_dest_t, TDestsDeleter> dest(
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, Queue.c_str(), nullptr));
  if (dest) {
    if (const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options))
      return uri;
  }
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", Queue.c_str());
  return uri;
}

// The printer attributes Qt does not offer, in one request.
TIppPointer QueueAttributes(const std::string& Queue) {
  // These are the only attributes asked for; ReadBins and ReadJobLimits look up exactly these
  // names.
  static const char* const Wanted[] = {"media-source-supported", "copies-supported",
                                       "multiple-document-handling-supported", "printer-resolution-default"};
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  const std::string uri = QueueUri(Queue);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(Wanted)), nullptr, Wanted);
  // cupsDoRequest frees the request itself, so only the response needs an owner.
  TIppPointer response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
  // Status codes above the last success code are errors. Such a response is dropped and the caller
  // gets nullptr, as it does when there is no answer at all.
  if (response && ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE) response.reset();
  return response;
}

// "large-capacity" reads "Large Capacity".
std::string ReadableKeyword(const std::string& Keyword) {
  // Each '-' or '_' becomes a space and starts a new word. Only the first letter of a word is
  // raised, so "manual_feed" reads "Manual Feed"; empty input gives empty text.
  std::string text;
  bool wordStart = true;
  for (const char c : Keyword) {
    if (c == '-' || c == '_') {
      text += ' ';
      wordStart = true;
      continue;
    }
    // The cast to unsigned char keeps toupper defined for bytes above 127.
    text += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = false;
  }
  return text;
}

// The platform's bin number of a paper source keyword, 0 for none.
int BinCodeOf(const std::string& Keyword) {
  // Several keywords share a code (top and upper, bottom and lower). When a queue lists both, the
  // later one falls back to an own code in ReadBins.
  static const std::map<std::string, int> Codes = {
      {"top", 1},      {"upper", 1}, {"bottom", 2},  {"lower", 2},           {"middle", 3}, {"manual", 4},
      {"envelope", 5}, {"auto", 7},  {"tractor", 8}, {"large-capacity", 11}, {"main", 14},  {"alternate", 15},
  };
  const auto hit = Codes.find(Keyword);
  return hit == Codes.end() ? 0 : hit->second;
}

void ReadBins(ipp_t* Attributes, TPrinterCapabilities& Caps) {
  ipp_attribute_t* sources = ippFindAttribute(Attributes, "media-source-supported", IPP_TAG_ZERO);
  // A queue that does not report its sources has no bins.
  if (sources == nullptr) return;
  std::set<int> used;
  for (int i = 0; i < ippGetCount(sources); ++i) {
    const char* keyword = ippGetString(sources, i, nullptr);
    // A missing keyword is skipped, but its index still counts, so own codes stay tied to
    // positions in the attribute.
    if (keyword == nullptr) continue;
    TPrinterBin bin;
    bin.Key = keyword;
    bin.Name = ReadableKeyword(bin.Key);
    bin.Code = BinCodeOf(bin.Key);
    // Unknown or already used codes become PrinterOwnCodeBase plus the index. For example, with
    // "top" then "upper", top keeps 1 and upper becomes 1001. This keeps codes unique within a
    // queue.
    if (bin.Code == 0 || used.count(bin.Code) != 0) bin.Code = PrinterOwnCodeBase + i;
    used.insert(bin.Code);
    Caps.Bins.push_back(bin);
  }
}

// Each attribute is optional; a missing one leaves the defaults (MaxCopies 1, Collate false,
// resolution 0).
void ReadJobLimits(ipp_t* Attributes, TPrinterCapabilities& Caps) {
  if (ipp_attribute_t* copies = ippFindAttribute(Attributes, "copies-supported", IPP_TAG_RANGE)) {
    int upper = 1;
    // Only the upper bound of the first range is used. std::max turns a bound below 1 into 1.
    ippGetRange(copies, 0, &upper);
    Caps.MaxCopies = std::max(1, upper);
  }
  if (ipp_attribute_t* handling =
          ippFindAttribute(Attributes, "multiple-document-handling-supported", IPP_TAG_ZERO)) {
    // Collation is reported only when the collated keyword is among the supported values.
    Caps.Collate = ippContainsString(handling, "separate-documents-collated-copies") != 0;
  }
  if (ipp_attribute_t* resolution =
          ippFindAttribute(Attributes, "printer-resolution-default", IPP_TAG_RESOLUTION)) {
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int x = ippGetResolution(resolution, 0, &y, &units);
    // Dots per centimetre become dots per inch: 118 per cm × 2.54 = 299.72, rounded to 300.
    const double perInch = units == IPP_RES_PER_CM ? 2.54 : 1.0;
    Caps.XDPI = static_cast<int>(std::lround(x * perInch));
    Caps.YDPI = static_cast<int>(std::lround(y * perInch));
  }
}

// ===== Papers through Qt =====

int Tenths(double Millimetres) {
  // Rounds to tenths of a millimetre: 215.9 mm gives 2159.
  return static_cast<int>(std::lround(Millimetres * 10.0));
}

double MillimetresOf(double Value, QPageLayout::Unit Unit) {
  switch (Unit) {
    case QPageLayout::Millimeter:
      return Value;
    case QPageLayout::Point:
      return Value * 25.4 / 72.0;
    case QPageLayout::Inch:
      return Value * 25.4;
    case QPageLayout::Pica:
      return Value * 25.4 / 6.0;
    case QPageLayout::Didot:
      return Value * 0.376;
    case QPageLayout::Cicero:
      return Value * 4.512;
  }
  // A unit not listed above passes through unchanged.
  return Value;
}

// The platform's paper numbers: a number goes to the paper that is its own size by name
// (US Letter, not ANSI A, which measures the same), then to the first other paper of that
// size; every other paper gets a number of its own.
std::vector<int> PaperCodes(const QList<QPageSize>& Sizes) {
  // A code of 0 marks a paper as not yet numbered. Seeding used with PrinterUserPaperCode keeps
  // every queue paper off the user-paper code.
  std::vector<int> codes(static_cast<size_t>(Sizes.size()), 0);
  std::set<int> used{PrinterUserPaperCode};
  // The first pass gives a number only to the paper that is its named size. The second pass gives
  // a still-free number to the first remaining paper of that size.
  for (const bool byName : {true, false}) {
    for (qsizetype i = 0; i < Sizes.size(); ++i) {
      const int number = Sizes[i].windowsId();
      if (codes[i] != 0 || number <= 0 || used.count(number) != 0) continue;
      // QPageSize::id maps the number back to its standard size, whose key must match. This picks
      // Letter over ANSI A.
      if (byName && Sizes[i].key() != QPageSize(QPageSize::id(number)).key()) continue;
      codes[i] = number;
      used.insert(number);
    }
  }
  // Papers without a platform number, or that lost it to another paper, get base plus index: the
  // paper at index 2 gets 1002.
  for (qsizetype i = 0; i < Sizes.size(); ++i)
    if (codes[i] == 0) codes[i] = PrinterOwnCodeBase + static_cast<int>(i);
  return codes;
}

void ReadPapers(const QPrinterInfo& Info, TPrinterCapabilities& Caps) {
  // The margins a page size leaves are the print device's, which only a printer bound to
  // the queue tells.
  QPrinter printer(Info, QPrinter::HighResolution);
  const QPageSize preferred = Info.defaultPageSize();
  const QList<QPageSize> sizes = Info.supportedPageSizes();
  const std::vector<int> codes = PaperCodes(sizes);
  for (qsizetype i = 0; i < sizes.size(); ++i) {
    const QPageSize& size = sizes[i];
    TPrinterPaper paper;
    paper.Name = QStringToAnsi(size.name());
    paper.Key = size.key().toStdString();
    paper.Code = codes[static_cast<size_t>(i)];
    const QSizeF millimetres = size.size(QPageSize::Millimeter);
    paper.Width = Tenths(millimetres.width());
    paper.Length = Tenths(millimetres.height());
    // Orientation is reset before each size so the margins belong to the upright paper that Width
    // and Length describe.
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(size);
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF margins = layout.minimumMargins();
    paper.MarginLeft = Tenths(MillimetresOf(margins.left(), layout.units()));
    paper.MarginTop = Tenths(MillimetresOf(margins.top(), layout.units()));
    paper.MarginRight = Tenths(MillimetresOf(margins.right(), layout.units()));
    paper.MarginBottom = Tenths(MillimetresOf(margins.bottom(), layout.units()));
    // The first paper whose key matches the queue's default becomes DefaultPaper.
    if (Caps.DefaultPaper < 0 && size.key() == preferred.key()) Caps.DefaultPaper = static_cast<int>(i);
    Caps.Papers.push_back(paper);
  }
  // With no match, the first paper is the default. An empty list leaves -1.
  if (Caps.DefaultPaper < 0 && !Caps.Papers.empty()) Caps.DefaultPaper = 0;
  Caps.UserPaper = Info.supportsCustomPageSizes();
  // The user-paper limits are filled only when custom sizes are accepted; otherwise they stay 0.
  if (Caps.UserPaper) {
    const QSizeF smallest = Info.minimumPhysicalPageSize().size(QPageSize::Millimeter);
    const QSizeF largest = Info.maximumPhysicalPageSize().size(QPageSize::Millimeter);
    Caps.MinWidth = Tenths(smallest.width());
    Caps.MinLength = Tenths(smallest.height());
    Caps.MaxWidth = Tenths(largest.width());
    Caps.MaxLength = Tenths(largest.height());
  }
}

bool HasDuplex(const QPrinterInfo& Info) {
  for (const QPrinter::DuplexMode mode : Info.supportedDuplexModes()) {
    // Either two-sided mode counts as duplex.
    if (mode == QPrinter::DuplexLongSide || mode == QPrinter::DuplexShortSide) return true;
  }
  return false;
}

// ===== Jobs =====

// Tenths of a millimetre as millimetres: "210" or "210.5".
std::string MillimetreText(int Value) {
  const std::string whole = std::to_string(Value / 10);
  // 2105 gives "210" plus "." plus "5", that is "210.5"; 2100 gives "210".
  return Value % 10 == 0 ? whole : whole + "." + std::to_string(std::abs(Value % 10));
}

void AddJobOptions(const TPrintJobOptions& Options, TCupsOptions& Cups) {
  // A copy count below 1 is sent as 1.
  Cups.Add("copies", std::to_string(std::max(1, Options.Copies)));
  Cups.Add("multiple-document-handling",
           Options.Collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
  static const char* const Sides[] = {"one-sided", "two-sided-long-edge", "two-sided-short-edge"};
  // Duplex is clamped into the table: 5 sends two-sided-short-edge and -1 sends one-sided.
  Cups.Add("sides", Sides[std::clamp(Options.Duplex, 0, 2)]);
  // A user size wins over PaperKey: 2100 by 2970 sends "Custom.210x297mm".
  if (Options.PaperWidth > 0 && Options.PaperLength > 0) {
    Cups.Add("media", "Custom." + MillimetreText(Options.PaperWidth) + "x" +
                          MillimetreText(Options.PaperLength) + "mm");
  } else if (!Options.PaperKey.empty()) {
    Cups.Add("media", Options.PaperKey);
  }
  if (!Options.BinKey.empty()) Cups.Add("media-source", Options.BinKey);
}

[[noreturn]] void RaiseJobError(const TPrintJobOptions& Options) {
  throw EPrinter("Printer " + Options.Queue + " refused the job: " + CupsError());
}

TPrinterSetupDialogHook& SetupDialogHook() {
  // A function-local static is created on first use, so the hook exists before any caller can
  // install or run it.
  static TPrinterSetupDialogHook hook;
  return hook;
}

}  // namespace

void SetPrintServer(const std::string& Server) {
  // An empty name passes nullptr, which returns libcups to its configured server.
  cupsSetServer(Server.empty() ? nullptr : Server.c_str());
}

std::vector<TPrinterQueue> PrinterQueues() {
  // The Qt application must exist before QPrinterInfo lists printers.
  EnsureGuiApplication();
  std::map<std::string, std::string> uris;
  cups_dest_t* dests = nullptr;
  // Device addresses are collected from libcups by queue name and freed before Qt's list is
  // walked.
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) {
    const char* uri = cupsGetOption("device-uri", dests[i].num_options, dests[i].options);
    uris[dests[i].name] = uri != nullptr ? uri : "";
  }
  cupsFreeDests(count, dests);
  const std::string preferred = DefaultPrinterQueue();
  std::vector<TPrinterQueue> queues;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    TPrinterQueue queue;
    queue.Name = QStringToAnsi(info.printerName());
    queue.MakeAndModel = QStringToAnsi(info.makeAndModel());
    // operator[] gives an empty address for a queue that libcups did not list.
    queue.DeviceUri = uris[info.printerName().toStdString()];
    queue.IsDefault = info.printerName().toStdString() == preferred;
    queues.push_back(queue);
  }
  return queues;
}

std::string DefaultPrinterQueue() {
  // A null name asks libcups for the default destination.
  std::unique_ptr<cups_dest_t, TDestsDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
  return dest ? std::string(dest->name) : std::string();
}

TPrinterCapabilities PrinterQueueCapabilities(const std::string& Queue) {
  EnsureGuiApplication();
  TPrinterCapabilities caps;
  const QPrinterInfo info = QPrinterInfo::printerInfo(AnsiToQString(Queue));
  // An unknown queue returns empty capabilities with Valid false.
  if (info.isNull()) return caps;
  ReadPapers(info, caps);
  caps.Duplex = HasDuplex(info);
  // A failed attribute request leaves bins empty and limits at their defaults, yet Valid is still
  // set.
  if (TIppPointer attributes = QueueAttributes(Queue)) {
    ReadBins(attributes.get(), caps);
    ReadJobLimits(attributes.get(), caps);
  }
  caps.Valid = true;
  return caps;
}

int SubmitPrintFile(const TPrintJobOptions& Options, const std::string& FileName) {
  TCupsOptions cups;
  AddJobOptions(Options, cups);
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, Options.Queue.c_str(), FileName.c_str(),
                                 Options.Title.c_str(), cups.Count, cups.Options);
  // libcups returns 0 for a refused job, so any number not above 0 raises.
  if (job <= 0) RaiseJobError(Options);
  return job;
}

int SubmitRawJob(const TPrintJobOptions& Options, const std::vector<uint8_t>& Data) {
  TCupsOptions cups;
  // A raw job carries only the copy count; the other options are not sent.
  cups.Add("copies", std::to_string(std::max(1, Options.Copies)));
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, Options.Queue.c_str(), Options.Title.c_str(), cups.Count,
                                cups.Options);
  if (job <= 0) RaiseJobError(Options);
  // The final argument marks this as the job's last document. Only HTTP_STATUS_CONTINUE allows the
  // body to be written.
  bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, Options.Queue.c_str(), job, Options.Title.c_str(),
                                CUPS_FORMAT_RAW, 1) == HTTP_STATUS_CONTINUE;
  // Written in blocks: the request body streams, so no size limit applies.
  constexpr size_t Block = 65536;
  // The loop stops at the first failed block. Empty Data writes nothing but still finishes the
  // document.
  for (size_t at = 0; sent && at < Data.size(); at += Block) {
    const size_t count = std::min(Block, Data.size() - at);
    sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(Data.data() + at), count) ==
           HTTP_STATUS_CONTINUE;
  }
  // The document is finished even after a failed write, so the request is closed either way.
  const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, Options.Queue.c_str()) == IPP_STATUS_OK;
  if (!sent || !finished) {
    // The reason is read before cancelling, because the cancel call replaces libcups' last error.
    const std::string reason = CupsError();
    // The failed job is cancelled and purged so it does not stay in the queue.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, Options.Queue.c_str(), job, 1);
    throw EPrinter("Printer " + Options.Queue + " refused the job: " + reason);
  }
  return job;
}

void SetPrinterSetupDialogHook(TPrinterSetupDialogHook Hook) {
  // Moving in an empty hook removes the dialog.
  SetupDialogHook() = std::move(Hook);
}

bool ShowPrinterSetupDialog(TPrinterSetup& Setup) {
  const TPrinterSetupDialogHook& hook = SetupDialogHook();
  // With no hook installed, the answer is false, as if the dialog had been cancelled.
  return hook ? hook(Setup) : false;
}

}  // namespace pagepress
