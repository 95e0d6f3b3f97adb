#pragma once
// The memory one benchmark step needs: the kernel's high-water mark of resident memory is
// reset before the step (where the kernel allows it) and read after it, against the memory in
// use before the step.
#include "BenchMemory.h"

class TPeakMemory {
public:
  // Starts a step: resets the high-water mark and notes the memory in use.
  void Start() {
    FReset = benchsupport::ResetPeakRss();
    FBefore = benchsupport::CurrentRssMB();
  }
  // Whether Growth means anything (false where the kernel refuses the reset).
  bool Available() const { return FReset; }
  // Megabytes the step's peak lay above the memory in use when it started.
  double GrowthMB() const { return benchsupport::HighWaterMB() - FBefore; }

private:
  bool FReset = false;
  double FBefore = 0;
};
