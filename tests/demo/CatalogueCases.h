/*
 * Gives, for each catalogue entry, the page count and the texts the demo tests check.
 * CatalogueCases builds its table once on the first call and returns the same vector after that,
 * so test suites can take it by reference through ValuesIn. operator<< prints an entry by its
 * catalogue name, so a failing parameterized test names the entry rather than its fields. An
 * entry's Index does two jobs: it is the position in CatalogueNames and CatalogueDescriptions, and
 * it is the entry the tests record.
 */
#pragma once
// What every catalogue entry gives: its page count (as its description states it) and texts
// that must appear in it, whatever the output format.
#include <ostream>
#include <string>
#include <vector>

#include "ReportCatalogue.h"

struct TCatalogueCase {
  // One of the ce values. The tests use it both to index CatalogueNames and CatalogueDescriptions
  // and to choose the entry to record.
  int Index;
  // Checked in three places: against the recorded page count, against the "Report has N pages."
  // phrase, and against the number of files that picture renders write.
  int Pages;
  std::vector<std::string> Texts;  // each must appear in the text of the whole report
};

// at() throws std::out_of_range for an Index outside the names list.
inline std::ostream& operator<<(std::ostream& Out, const TCatalogueCase& Case) {
  return Out << pagepress::CatalogueNames().at(static_cast<size_t>(Case.Index));
}

inline const std::vector<TCatalogueCase>& CatalogueCases() {
  // A function-local static, built once, so the reference stays valid for the whole test run. The
  // chart entry lists no texts, so only its page count and its picture are checked.
  static const std::vector<TCatalogueCase> cases = {
      {pagepress::ceColoredTextLines,
       1,
       {"This is the output from procedure OutputProc1 !", "This is the output from procedure OutputProc2 !",
        "This is the output from procedure OutputProc3 !",
        "This is the output from procedure OutputProc4 !"}},
      {pagepress::ceTextColumns, 2, {"CUSTOMER LISTING", "COMPANY NAME", "Page 1 of 2", "Page 2 of 2"}},
      {pagepress::ceTextColumnsAsTables,
       2,
       {"CUSTOMER LISTING", "COMPANY NAME", "Page 1 of 2", "Page 2 of 2"}},
      {pagepress::ceDatabaseTable,
       2,
       {"SYMBOL", "CO_NAME", "EXCHANGE", "CUR_PRICE", "RATING", "HIGH", "MED", "LOW"}},
      {pagepress::ceBoxesWithText,
       1,
       {"Special Case", "Administrative Duties", "HANDLING ENLISTED PERSONNEL", "OS"}},
      {pagepress::ceMasterDetail,
       6,
       {"Master-Detail Report using TQuery", "CustNo", "Company", "SaleDate", "ItemsTotal"}},
      {pagepress::ceInvoice,
       1,
       {"ABC Company", "JOB INVOICE", "No: 003735", "AnyCity, U.S.A.", "JOB NAME / NUMBER",
        "DESCRIPTION OF WORK", "TOTAL MATERIALS", "OTHER CHARGES", "LABOR", "TOTAL LABOR", "WORK ORDERED BY",
        "9999.99"}},
      {pagepress::ceBioLife, 10, {"Name", "Picture", "Description"}},
      {pagepress::ceEnvelopes, 55, {"ABC Incorporated", "123 N. Anywhere St #554", "Somewhere, US 12345"}},
      {pagepress::ceSimpleTable,
       1,
       {"TTablePrinter Sample Report", "Name", "Phone #", "Height (ft)", "Notes"}},
      {pagepress::ceChart, 1, {}},
  };
  return cases;
}
