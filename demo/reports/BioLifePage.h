#pragma once
// "BioLife from DBDEMOS": one page per call of the engine's page event. Each fish gets a row
// of three boxed cells: its common name, its picture and its notes (at least eight lines). A
// fish that does not fit below the rows already on the page goes whole to the next page.
namespace pagepress {

class TBaseReport;
class TDataSet;

// Prints the rows that fit on this page and returns whether fish remain (the engine then
// starts a new page and calls again). Biolife stands at the next fish to print.
bool PrintBioLifePage(TBaseReport& Report, TDataSet& Biolife);

}  // namespace pagepress
