#pragma once
// The demonstration's catalogue: twelve reports, each with the description the main window
// shows for it. An entry's index is its place in the list of available reports.
#include <array>
#include <string>

namespace pagepress {

constexpr int CatalogueCount = 12;

// The indexes of the entries, in catalogue order.
enum TCatalogueEntry {
  ceColoredTextLines,
  ceTextColumns,
  ceTextColumnsAsTables,
  ceDatabaseTable,
  ceBoxesWithText,
  ceMasterDetail,
  ceInvoice,
  ceBioLife,
  ceEnvelopes,
  ceSimpleTable,
  ceChart,
  ceDatabaseReports
};

const std::array<std::string, CatalogueCount>& CatalogueNames();
const std::array<std::string, CatalogueCount>& CatalogueDescriptions();

}  // namespace pagepress
