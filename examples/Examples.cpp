// The list of examples.
#include "Examples.h"

#include "platform/StringUtils.h"

using namespace pagepress;

const std::vector<TExampleReport>& ExampleReports() {
  static const std::vector<TExampleReport> examples = {
      {"lines", "headings and paragraphs in a few fonts, left, centred and right", PrepareTextLinesReport,
       nullptr},
      {"columns", "a long list in three columns with \"Page x of y\" footers", PrepareColumnsReport, nullptr},
      {"table", "a price list in boxed tab cells with a total", PrepareTabTableReport, nullptr},
      {"invoice", "a two-page invoice from a detail shell, with totals and \"Page x of y\"",
       PrepareInvoiceReport, nullptr},
      {"longtable", "a catalogue table: groups, wrapped descriptions, sub and grand totals",
       PrepareLongTableReport, nullptr},
      {"masterdetail", "customers and their orders from a master and a detail table printer",
       PrepareMasterDetailReport, nullptr},
      {"statement", "an account statement run by the report system, with header and footer events",
       PrepareStatementReport, PrepareStatementSystem},
  };
  return examples;
}

const TExampleReport* FindExampleReport(const std::string& Name) {
  for (const TExampleReport& example : ExampleReports()) {
    if (SameText(example.Name, Name)) return &example;
  }
  return nullptr;
}
