#pragma once
// Test helpers for the tables: reports recorded with the file engine and read back through
// independent renders — the plain-text writer (one string per page, one line per text row)
// and the PDF writer with poppler's pdftotext.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/StringUtils.h"
#include "render/RenderTestSupport.h"
#include "writers/LxRender_PDF.h"
#include "writers/LxRender_Text.h"
#include "writers/PdfTestTools.h"

namespace tabletest {

// The pages of a recorded report as the text writer lays them out: one string per page,
// rows without their trailing blanks, no blank rows.
inline std::vector<std::string> TextPages(TMemoryStream& Stream) {
  TTempFolder folder;
  TLxRenderText render;
  render.SetShowSetupDialog(false);
  render.SetLineSpacing(lsNoBlank);
  render.SetPageEndLines(false);
  render.SetPageBreaks(true);
  Stream.SetPosition(0);
  render.PrintRender(&Stream, folder.File("report.txt"));
  const std::string bytes = ReadFileBytes(folder.File("report.txt"));
  std::vector<std::string> pages;
  std::string page;
  std::istringstream lines(bytes);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "\f") {
      pages.push_back(page);
      page.clear();
      continue;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) page += line + "\n";
  }
  if (!page.empty()) pages.push_back(page);
  return pages;
}

// Records Body with the file engine and returns its pages through the text writer.
inline std::vector<std::string> RecordTextPages(const std::function<void(TReportFiler&)>& Body,
                                                const std::function<void(TReportFiler&)>& Setup = {}) {
  TMemoryStream stream;
  RecordReport(stream, Body, Setup);
  return TextPages(stream);
}

// Runs Body as a report with the file engine (for what it does to the engine, not its pages).
inline void RunReport(const std::function<void(TReportFiler&)>& Body) {
  TMemoryStream stream;
  RecordReport(stream, Body);
}

// Renders a recorded report to FileName as PDF.
inline void RenderPdf(TMemoryStream& Stream, const std::string& FileName) {
  TLxRenderPDF render;
  render.SetShowSetupDialog(false);
  Stream.SetPosition(0);
  render.PrintRender(&Stream, FileName);
}

// The lines of Text (split on LF).
inline std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

inline int Occurrences(const std::string& Text, const std::string& Needle) {
  return pdftest::CountOf(Text, Needle);
}

// The decimal numbers of Text (with an optional minus and decimals) in order.
inline std::vector<double> Numbers(const std::string& Text) {
  std::vector<double> numbers;
  const std::regex number(R"(-?\d+(\.\d+)?)");
  for (std::sregex_iterator it(Text.begin(), Text.end(), number), end; it != end; ++it)
    numbers.push_back(std::stod(it->str()));
  return numbers;
}

}  // namespace tabletest
