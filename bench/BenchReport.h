#pragma once
// The long text report the PDF and preview benchmarks record (fifty lines a page); the
// memory and file helpers come from BenchMemory.h.
#include <string>

#include "BenchMemory.h"
#include "stream/VXFiler.h"

namespace bench {

using namespace pagepress;
using namespace benchsupport;

constexpr int LinesPerPage = 50;

const char* const Words[] = {"invoice", "customer", "quantity", "amount", "delivery", "order",
                             "balance", "account",  "payment",  "total",  "period",   "item"};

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
