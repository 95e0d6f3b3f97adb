#pragma once
// The memory one benchmark step needs: the kernel's high-water mark of resident memory is
// reset before the step (where the kernel allows it) and read after it, against the memory in
// use before the step.
#include <fstream>
#include <string>

class TPeakMemory {
public:
  // Starts a step: resets the high-water mark and notes the memory in use.
  void Start() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    FReset = static_cast<bool>(clear);
    FBefore = Status("VmRSS:");
  }
  // Whether Growth means anything (false where the kernel refuses the reset).
  bool Available() const { return FReset; }
  // Megabytes the step's peak lay above the memory in use when it started.
  double GrowthMB() const { return Status("VmHWM:") - FBefore; }

private:
  // A field of /proc/self/status in megabytes.
  static double Status(const std::string& Field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind(Field, 0) == 0) return std::stod(line.substr(Field.size())) / 1024.0;
    return 0;
  }

  bool FReset = false;
  double FBefore = 0;
};
