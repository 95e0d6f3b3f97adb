#pragma once
// The ledger written with PagePress: recorded with the report filer into a page stream,
// then rendered to PDF.
#include <string>

namespace ledger {

// Records Rows rows into the snapshot StreamFile; with InMemory the filer builds the stream
// in memory (smMemory) and saves it at the end, else it writes the file as it goes (smFile).
void RecordPagePress(int Rows, const std::string& StreamFile, bool InMemory);
// Renders the snapshot StreamFile to PdfFile, with or without compressed content streams.
void RenderPagePress(const std::string& StreamFile, const std::string& PdfFile, bool Compress);

}  // namespace ledger
