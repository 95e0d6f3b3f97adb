#pragma once
// Small code-based reports that show the engine at work: they are what `pagepress sample`
// records and renders, and what a reader looks at to see how report code is written.
//
// Each example prepares a report engine (margins, events); running the engine's Execute
// then prints it. Any engine will do: the file engine records it as a page stream.
#include <string>
#include <vector>

namespace pagepress {
class TBaseReport;
}

struct TExampleReport {
  const char* Name;
  const char* Description;
  // Sets up Report; Report must outlive the run.
  void (*Prepare)(pagepress::TBaseReport& Report);
};

// Every example, in the order they are listed.
const std::vector<TExampleReport>& ExampleReports();
// The example of that name (letter case does not matter), or nullptr.
const TExampleReport* FindExampleReport(const std::string& Name);

// ===== The examples =====
// Headings and paragraphs in a few fonts, left, centred and right.
void PrepareTextLinesReport(pagepress::TBaseReport& Report);
// A long list in three columns over several pages, each with a "Page x of y" footer.
void PrepareColumnsReport(pagepress::TBaseReport& Report);
// A price list in boxed tab cells with a header row and a total.
void PrepareTabTableReport(pagepress::TBaseReport& Report);
// An invoice from a detail shell: letterhead, shaded and boxed tab cells, totals, headings
// again on page 2, "Page x of y".
void PrepareInvoiceReport(pagepress::TBaseReport& Report);
// A product catalogue over several pages from two table printers: groups with sub totals,
// wrapped descriptions, headings on every page, grand totals.
void PrepareLongTableReport(pagepress::TBaseReport& Report);
// Customers and their orders: a master table printer and its detail, both fed from events.
void PrepareMasterDetailReport(pagepress::TBaseReport& Report);
