#pragma once
// TPagePress: the engine that runs a report straight onto the printer (the global device).
// The job is one document of the selected printer; pages outside the selection are not
// started. Without a printer the job does not start: "No printers are defined, aborting
// print job." is shown and the engine stays idle. With a device of its own attached (a
// bitmap, a test device) it draws there instead.
#include <string>

#include "stream/VXCanvas.h"

namespace pagepress {

class TPagePress : public TCanvasReport {
public:
  explicit TPagePress(TComponent* AOwner = nullptr);
  ~TPagePress() override;
  std::string ClassName() const override { return "TPagePress"; }

  void BeginJob() override;
  void NewPage() override;
  void EndJob() override;
};

}  // namespace pagepress
