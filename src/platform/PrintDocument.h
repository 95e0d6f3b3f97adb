#pragma once
// TPrintDocument: one printed document. Its pages are drawn on a TPrinterCanvas through the
// platform's printer into a temporary PDF file (vectors, text as text); when the document
// ends the file goes to the printer queue as one job, or becomes the print-to-file output.
// Raw data (bytes for the printer itself) goes to the queue as a raw job of its own, before
// the pages, so it reaches the printer exactly as given. An aborted document sends nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Printers.h"

namespace pagepress {

class TPrinterCanvas;

// How one page is laid out. Sizes in tenths of a millimetre: the paper as it stands upright,
// the margins (the strips the printer cannot reach) as the page stands once turned.
struct TPrintPageFormat {
  int Width = 2159;  // 8.5 by 11 inches
  int Length = 2794;
  bool Landscape = false;
  int MarginLeft = 0;
  int MarginTop = 0;
  int MarginRight = 0;
  int MarginBottom = 0;
  int XDPI = 300;
  int YDPI = 300;
};

class TPrintDocument {
public:
  // Canvas (not owned) receives the pages. With OutputFileName set nothing goes to the queue:
  // the file receives the job's data (raw data first, then the pages).
  TPrintDocument(TPrinterCanvas* Canvas, TPrintJobOptions Options, std::string OutputFileName);
  // A document that was not finished is aborted.
  ~TPrintDocument();
  TPrintDocument(const TPrintDocument&) = delete;
  TPrintDocument& operator=(const TPrintDocument&) = delete;

  // Starts a page (the previous one ends); the canvas draws on it until EndPage.
  void StartPage(const TPrintPageFormat& Format);
  void EndPage();
  bool PageOpen() const { return FPageOpen; }
  int PageCount() const { return FPageCount; }
  // Bytes for the printer as they are, sent before the pages.
  void AddRawData(const void* Buffer, size_t Length);
  // Ends the document and sends it. A document with raw data and pages that nothing was
  // drawn on sends only its raw data. Raises EPrinter (or the file's error); the temporary
  // file is removed in every case.
  void Finish();
  // Drops the document: nothing is sent, no output file is written.
  void Abort();

private:
  void OpenPrinter(const TPrintPageFormat& Format);
  void Close();
  void WriteOutputFile(bool WithPages);

  struct TQtPrinter;
  TPrinterCanvas* FCanvas;
  TPrintJobOptions FOptions;
  std::string FOutputFileName;
  std::string FTempFileName;
  std::unique_ptr<TQtPrinter> FPrinter;
  std::vector<uint8_t> FRawData;
  bool FPageOpen = false;
  int FPageCount = 0;
  int FDrawn = 0;
  bool FClosed = false;
};

}  // namespace pagepress
