// The list of examples.
#include "Examples.h"

#include "platform/StringUtils.h"

using namespace pagepress;

const std::vector<TExampleReport>& ExampleReports() {
  // Built once, on the first call, in the order shown. Pointers returned by FindExampleReport
  // point into this vector and stay valid for the program's life.
  static const std::vector<TExampleReport> examples = {
      {"lines", "headings and paragraphs in a few fonts, left, centred and right", PrepareTextLinesReport},
      {"columns", "a long list in three columns with \"Page x of y\" footers", PrepareColumnsReport},
      {"table", "a price list in boxed tab cells with a total", PrepareTabTableReport},
      {"invoice", "a two-page invoice from a detail shell, with totals and \"Page x of y\"", PrepareInvoiceReport},
      {"longtable", "a catalogue table: groups, wrapped descriptions, sub and grand totals", PrepareLongTableReport},
      {"masterdetail", "customers and their orders from a master and a detail table printer",
       PrepareMasterDetailReport},
  };
  return examples;
}

const TExampleReport* FindExampleReport(const std::string& Name) {
  for (const TExampleReport& example : ExampleReports()) {
    // A linear search with SameText, so letter case is ignored; the first match is returned.
    if (SameText(example.Name, Name)) return &example;
  }
  return nullptr;
}
