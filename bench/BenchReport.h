#pragma once
// What the benchmarks share: the long text report they record (fifty lines a page), file
// names of their own, and the process's memory as the kernel reports it.
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/FileUtils.h"
#include "stream/VXFiler.h"

namespace bench {

using namespace pagepress;

constexpr int LinesPerPage = 50;

const char* const Words[] = {"invoice", "customer", "quantity", "amount", "delivery", "order",
                             "balance", "account",  "payment",  "total",  "period",   "item"};

inline std::string BenchFile(const std::string& Name) {
  return GetTempPath() + "pagepress-bench-" + std::to_string(::getpid()) + "-" + Name;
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

// The resident high-water mark since the last reset (VmHWM), in megabytes.
inline double HighWaterMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

inline double CurrentRssMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Pages of fifty text lines in two fonts: a heading, numbered lines of words and a
// right-aligned amount on each line.
inline void PrintTextReport(TReportFiler& R, int Pages) {
  for (int page = 1; page <= Pages; ++page) {
    if (page > 1) R.NewPage();
    R.SetFontName("Arial");
    R.SetFontSize(12);
    R.SetBold(true);
    R.SetYPos(0.75);
    R.PrintLeft("Account statement, page " + std::to_string(page), 0.75);
    R.SetBold(false);
    R.SetFontName("Times New Roman");
    R.SetFontSize(10);
    for (int line = 0; line < LinesPerPage; ++line) {
      R.SetYPos(1.1 + line * 0.18);
      std::string text = std::to_string(page * 100 + line) + " ";
      for (int w = 0; w < 8; ++w) text += std::string(Words[(page + line + w) % 12]) + " ";
      R.PrintLeft(text, 0.75);
      R.PrintRight(std::to_string((page * 37 + line * 11) % 1000) + ".00", 7.75);
    }
  }
}

// Records a report of Pages pages into FileName.
inline void Record(const std::string& FileName, int Pages) {
  TReportFiler filer;
  filer.SetStreamMode(smFile);
  filer.SetFileName(FileName);
  filer.SetTitle("Benchmark statement");
  filer.OnPrint = [&filer, Pages](TObject*) { PrintTextReport(filer, Pages); };
  filer.Execute();
}

}  // namespace bench
