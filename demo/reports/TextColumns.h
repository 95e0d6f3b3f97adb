#pragma once
// "Text Columns" and "Text Columns as Tables": the company names of the stock master table in
// two columns per page, as plain lines or as two boxed cells (name and price) per line, under
// a "COMPANY NAME" heading in every column and a "Page x of y" footer on every page.
namespace pagepress {

class TBaseReport;
class TDataSet;

// The column heading: fired by the engine at the top of every column.
void PrintCompanyNameHeading(TBaseReport& Report);
// The centred footer, on the line whose bottom lies 0.5 in above the page's bottom edge,
// while the body keeps 0.75 in free.
void PrintPageOfFooter(TBaseReport& Report);

// Master stands at its first record; the reports walk it to its end.
void PrintTextColumns(TBaseReport& Report, TDataSet& Master);
void PrintTextColumnsAsTables(TBaseReport& Report, TDataSet& Master);

}  // namespace pagepress
