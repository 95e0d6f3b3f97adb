/*
 * Drives a print job on the device: BeginJob sets the document title and opens the document and
 * its first page, NewPage closes the current page and reloads the device metrics, and EndJob ends
 * or aborts the document. Each step is given as lambdas to the base class's job sequences.
 */
#include "stream/VXPagePress.h"

#include "engine/VXDevice.h"

namespace pagepress {

TPagePress::TPagePress(TComponent* AOwner) : TCanvasReport(AOwner) {}

TPagePress::~TPagePress() = default;

void TPagePress::BeginJob() {
  CheckNotPrinting();
  // Without a printer the job stops here, before any device call.
  if (PrinterMissing()) {
    ReportNoPrinters();
    return;
  }
  BeginJobSequence(
      [this] {
        Device()->SetTitle(Title());
        Device()->BeginDoc();
      },
      [this] { Device()->NewPageOutput(true); });
}

void TPagePress::NewPage() {
  NewPageSequence([] {},
                  [this] {
                    // The device closes the page and starts the next only when it is output.
                    Device()->NewPageOutput(!SkipPage());
                    LoadDeviceMetrics();
                  });
}

void TPagePress::EndJob() {
  EndJobSequence([this](bool Aborted) {
    TVXBaseDevice* device = Device();
    // Nothing is ended or aborted unless the device reports that it is still printing.
    if (!device->Printing()) return;
    if (Aborted) {
      device->AbortDoc();
    } else {
      device->EndDoc();
    }
  });
}

}  // namespace pagepress
