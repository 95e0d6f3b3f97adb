#pragma once
// Records a catalogue entry into a page stream without any window: the entry runs on file
// engines set up as the demonstration's report systems are (0.5 in margins, inches), the
// chart on one with 1 in margins, as the chart window's report system has.
#include <string>
#include <vector>

namespace pagepress {

class TdmMain;
class TStream;

// Entries 0 to 10 print without a window of their own; entry 11 needs the user's choice of
// alias, table and fields.
bool CanRecordCatalogueEntry(int Index);
// Writes the entry's report into Stream (a page stream, from Stream's position).
void RecordCatalogueEntry(int Index, TdmMain& Data, TStream& Stream);

// Records every entry that can be recorded and renders each to a PDF file in Folder (made
// when missing); returns the files written, in catalogue order. Raises on the first failure,
// naming the entry.
std::vector<std::string> WriteCatalogueAsPdf(TdmMain& Data, const std::string& Folder);
// The file name an entry's PDF gets: its number and its name ("08-Envelopes.pdf").
std::string CataloguePdfName(int Index);

}  // namespace pagepress
