/*
 * Holds the two parallel tables of the report catalogue, names and descriptions, where index i of
 * each belongs to the TCatalogueEntry of value i. Each table is a function-local static built on
 * its first call and returned by reference, so callers share one copy that lives until the program
 * ends. Adding or moving an entry means changing CatalogueCount, the enum and both tables
 * together: std::array accepts fewer initialisers than its size and fills the rest with empty
 * strings without any error, while too many fail to compile.
 */
#include "ReportCatalogue.h"

namespace pagepress {

// The names in TCatalogueEntry order, e.g. CatalogueNames()[ceInvoice] is "Invoice".
const std::array<std::string, CatalogueCount>& CatalogueNames() {
  // Built once on the first call; C++ makes that first initialisation safe even if two threads
  // call at once.
  static const std::array<std::string, CatalogueCount> names = {"Colored Text Lines",
                                                                "Text Columns",
                                                                "Text Columns as Tables",
                                                                "Database Table",
                                                                "Boxes with Text",
                                                                "Master-Detail Report",
                                                                "Invoice",
                                                                "BioLife from DBDEMOS",
                                                                "Envelopes",
                                                                "Simple Table",
                                                                "Chart",
                                                                "Database Reports"};
  return names;
}

const std::array<std::string, CatalogueCount>& CatalogueDescriptions() {
  // Parallel to CatalogueNames: the description at index i is for the name at index i. Adjacent
  // string literals join into one string, so a sentence can be split across lines freely.
  static const std::array<std::string, CatalogueCount> descriptions = {
      "The Report contains 4 lines of text. The Report demonstrates how you can have printing code outside "
      "the OnPrint event for TReportSystem.",
      "The Report contains two columns of text. The title is underlined. Report has 2 pages.",
      "The Report contains two tables placed vertically. Each table has two columns with text and numbers. "
      "Report has 2 pages.",
      "The Report contains one table with 5 columns. Some cells in the table are colored. Report has 2 "
      "pages.",
      "The Report contains text within rectangles. Smaller Rectangles are enclosed within bigger rectangles. "
      "Report has a single page.",
      "Master-Detail Report. The Report has Complex tables. Title cells are colored. Report has 6 pages.",
      "The Report is a sample Invoice. It contains text, lines and boxes. Some text is in italics. Report "
      "has "
      "a single page.",
      "Report is the familiar BioLife.db from DBDEMOS. Report demonstrates text, tables and graphics. Report "
      "has 10 pages.",
      "The Report contains addresses to print on envelopes. Report has 55 pages.",
      "The Report contains a simple table. Report is generated using TTablePrinter. Report has a single "
      "page.",
      "The Report contains a chart. Report is generated using TChart component.",
      "Starts a general Database application. By selecting the Alias Name, Table Name and Fields, the "
      "application gets information from the corresponding DB and creates a Report. Please note that "
      "graphics are not handled properly."};
  return descriptions;
}

}  // namespace pagepress
