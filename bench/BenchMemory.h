#pragma once
// Memory and scratch files for the benchmarks: the process's resident memory, its peak, a
// resettable high-water mark so that one step's own peak can be read, and per-process
// temporary file names.
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/FileUtils.h"

namespace benchsupport {

inline std::string BenchFile(const std::string& Name) {
  return pagepress::GetTempPath() + "pagepress-bench-" + std::to_string(::getpid()) + "-" + Name;
}

// Peak resident memory of the process so far (getrusage), in megabytes.
inline double PeakRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// Resets the kernel's high-water mark of resident memory, so that a step's own peak can be
// read afterwards; false where the kernel does not allow it.
inline bool ResetPeakRss() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return static_cast<bool>(clear);
}

inline double StatusValueMB(const char* Key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = Key;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  return 0;
}

// The resident high-water mark since the last reset (VmHWM), in megabytes.
inline double HighWaterMB() {
  return StatusValueMB("VmHWM:");
}

inline double CurrentRssMB() {
  return StatusValueMB("VmRSS:");
}

}  // namespace benchsupport
