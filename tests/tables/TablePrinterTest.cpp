// The table printer: sections, rows split across pages under repeated headings, totals that
// add up, details per master row, what happens to text wider than its cell, and the binding
// to the engine. The printed pages are read back through the text writer (and pdftotext where
// sizes matter) and checked against the data.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>

#include "TableTestSupport.h"
#include "platform/FloatFormat.h"
#include "platform/FormatSettings.h"
#include "tables/VXDetailShell.h"
#include "tables/VXTablePrinter.h"

using namespace pagepress;
using namespace tabletest;

namespace {

// Rows 0..Count-1 through the row events; Row tells the setup events which row is laid out.
void FeedRows(TTablePrinter& Table, int& Row, int Count) {
  // Row is captured by reference, so the column setup events read the same counter these events
  // move. A Count of zero makes the first row invalid, and no row prints.
  Table.OnInitTable = [&Row, Count](TTablePrinter*, bool& Valid) {
    Row = 0;
    Valid = Row < Count;
  };
  // The counter is raised before the test, so rows 0..Count-1 each print once. With Count 3, the
  // calls give Row 1, 2 and 3, and the third call returns false.
  Table.OnGetNextRow = [&Row, Count](TTablePrinter*, bool& Valid) { Valid = ++Row < Count; };
}

// The heading also names the column. In the binding test, a width of 2 reads back as 5.08 in
// centimetres and as 2 again after the run, so widths given here are in inches.
TTableColumn* AddColumn(TTablePrinter& Table, const std::string& Heading, double Width,
                        TPrintJustify Justify = pjLeft) {
  TTableColumn* column = Table.CreateColumn(Heading);
  column->SetHeading(Heading);
  column->SetWidth(Width);
  column->SetJustify(Justify);
  return column;
}

TTableSection* AddSection(TTablePrinter& Table, TSectionType Type, TOutputType Output,
                          const std::string& Text = "") {
  // An empty text still gives the section a non-empty name. The text is then set as given, empty
  // or not.
  TTableSection* section = Table.CreateSection(Text.empty() ? "Section" : Text, Type);
  section->SetOutputType(Output);
  section->SetText(Text);
  // With box lines off, the section prints only its text and adds no rules to the read-back pages.
  section->SetBoxLines(blNone);
  return section;
}

// A label column: its totals cells show a text instead of adding anything.
void MakeLabel(TTableColumn* Column, const std::map<TOutputType, std::string>& Labels) {
  // Totals must be on for the column to get footer cells. The empty OnAddTotal means the text is
  // never added up. The labels map is read with at(), which throws std::out_of_range for an output
  // kind it lacks, so each totals kind the column prints in needs a label.
  Column->SetTotals(true);
  Column->OnAddTotal = [](TTableColumn*) {};
  Column->OnFooterSetup = [Labels](TTableColumn* C) { C->MemoBuf()->SetText(Labels.at(C->OutputKind())); };
}

// The tests that measure text set Arial 10 on the report as well, so their widths match what the
// table prints.
void UseArial(TTablePrinter& Table, int Size = 10) {
  Table.Font()->SetName("Arial");
  Table.Font()->SetSize(Size);
}

// One unit on every side, in the report's units at the time this runs.
void StandardMargins(TReportFiler& R) {
  R.SetMarginLeft(1);
  R.SetMarginRight(1);
  R.SetMarginTop(1);
  R.SetMarginBottom(1);
}

// The value mixes a repeating part with a growing part, so each page total differs. Row 20 gives
// 1.25*3 + 10 = 13.75, and row 16 gives 20 + 8 = 28.
double Amount(int Row) {
  return 1.25 * (Row % 17) + 0.5 * Row;
}

}  // namespace

// Row events are never assigned, so no row is laid out. Of the eight sections, only the six that
// do not depend on rows are expected, in report order; the group header and footer are absent.
TEST(TablePrinter, WithoutRowEventsPrintsItsSectionsAndNoRows) {
  TTablePrinter table;
  UseArial(table);
  AddColumn(table, "Item", 2);
  const std::vector<std::pair<TSectionType, std::string>> sections = {
      {stReportHeader, "Report header"}, {stPageHeader, "Page header"},    {stBodyHeader, "Body header"},
      {stGroupHeader, "Group header"},   {stGroupFooter, "Group footer"},  {stBodyFooter, "Body footer"},
      {stPageFooter, "Page footer"},     {stReportFooter, "Report footer"}};
  for (const auto& [type, text] : sections) AddSection(table, type, otText, text);
  const auto pages = RecordTextPages([&](TReportFiler& R) { table.Execute(&R); }, StandardMargins);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> rows;
  // Rows are trimmed, so the check ignores how far each section text is indented.
  for (const std::string& row : Lines(pages[0])) rows.push_back(Trim(row));
  EXPECT_EQ(rows, (std::vector<std::string>{"Report header", "Page header", "Body header", "Body footer",
                                            "Page footer", "Report footer"}));
}

// 150 rows need at least three pages. Each page must repeat the headings and end with a page
// total, and the body footer prints the grand total once.
TEST(TablePrinter, SplitsRowsAcrossPagesUnderRepeatedHeadingsWithTotalsThatAddUp) {
  constexpr int RowCount = 150;
  int row = 0;
  TTablePrinter table;
  UseArial(table);
  FeedRows(table, row, RowCount);
  TTableColumn* number = AddColumn(table, "No", 0.6, pjRight);
  TTableColumn* item = AddColumn(table, "Item", 2.5);
  item->SetMargin(0.2);  // well apart from the numbers on the text writer's grid
  TTableColumn* amount = AddColumn(table, "Amount", 1.2, pjRight);
  // Row is zero-based, so number and item print row + 1. That is why the check compares with
  // Amount(expectedRow - 1).
  number->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(std::to_string(row + 1)); };
  item->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText("Item " + std::to_string(row + 1)); };
  // Two decimals are what the data-row pattern requires, and the page sums are built from these
  // printed values.
  amount->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(FormatFloat("0.00", Amount(row))); };
  amount->SetTotals(true);
  amount->SetDisplayFormat("0.00");
  // The item column supplies the words "Page total" and "Grand total" in the two totals rows, with
  // the amount total beside them.
  MakeLabel(item, {{otPageTotals, "Page total"}, {otGrandTotals, "Grand total"}});
  AddSection(table, stBodyHeader, otHeadings);
  AddSection(table, stBodyFooter, otGrandTotals);
  TTableSection* footer = AddSection(table, stPageFooter, otPageTotals);
  // The page footer is placed from the page top at a fixed offset, not after the last row, so the
  // rows above it decide where each page breaks.
  footer->Section()->SetTopMethod(dmPage);
  footer->Section()->SetTop(10.25);
  TMemoryStream stream;
  RecordReport(
      stream, [&](TReportFiler& R) { table.Execute(&R); }, StandardMargins);
  const auto pages = TextPages(stream);
  ASSERT_GE(pages.size(), 3u);

  // A data row is anchored at both ends: number, "Item n", then an amount with exactly two
  // decimals. Any row that matches neither this pattern nor a totals label fails the test.
  const std::regex dataRow(R"(^\s*(\d+)\s+Item (\d+)\s+(\d+\.\d\d)$)");
  const std::regex pageTotal(R"(Page total\s+(\d+\.\d\d))");
  const std::regex grandTotal(R"(Grand total\s+(\d+\.\d\d))");
  // expectedRow carries over from page to page, so a row lost or printed twice at a break shows up
  // as a mismatch.
  int expectedRow = 1;
  double grand = 0;
  bool grandPrinted = false;
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const std::vector<std::string> rows = Lines(pages[p]);
    ASSERT_FALSE(rows.empty());
    // Every page starts with the heading row.
    EXPECT_EQ(Trim(rows[0]).substr(0, 2), "No") << rows[0];
    EXPECT_NE(rows[0].find("Item"), std::string::npos);
    EXPECT_NE(rows[0].find("Amount"), std::string::npos);
    double pageSum = 0;
    bool pageTotalPrinted = false;
    // Row 0 was checked as the heading row, so scanning starts below it.
    for (size_t r = 1; r < rows.size(); ++r) {
      std::smatch match;
      if (std::regex_match(rows[r], match, dataRow)) {
        EXPECT_EQ(std::stoi(match[1]), expectedRow);
        EXPECT_EQ(std::stoi(match[2]), expectedRow);
        EXPECT_NEAR(std::stod(match[3]), Amount(expectedRow - 1), 1e-9);
        pageSum += std::stod(match[3]);
        grand += std::stod(match[3]);
        ++expectedRow;
      } else if (std::regex_search(rows[r], match, pageTotal)) {
        // Half a cent allows for the total being rounded to two decimals when printed.
        EXPECT_NEAR(std::stod(match[1]), pageSum, 0.005);
        pageTotalPrinted = true;
      } else if (std::regex_search(rows[r], match, grandTotal)) {
        // By the time the grand total prints, grand holds every row read so far, which must be all
        // of them.
        EXPECT_NEAR(std::stod(match[1]), grand, 0.005);
        grandPrinted = true;
      } else {
        ADD_FAILURE() << "unexpected row: " << rows[r];
      }
    }
    // This is checked on every page, the last one included, so the last page also carries a page
    // total.
    EXPECT_TRUE(pageTotalPrinted);
  }
  // 151 means rows 1..150 each arrived once and in order.
  EXPECT_EQ(expectedRow, RowCount + 1);
  EXPECT_TRUE(grandPrinted);
  // The column's own running total must equal the sum read from the printed pages.
  EXPECT_NEAR(amount->GrandTotal(), grand, 1e-6);
}

// A tall wrapped cell at the bottom of a page: split line by line under the repeated
// headings, or moved whole to the next page when it may not be split.
class TablePrinterSplit : public ::testing::TestWithParam<bool> {};

TEST_P(TablePrinterSplit, ContinuesATallCellOnTheNextPage) {
  const bool split = GetParam();
  std::vector<std::string> memoLines;
  for (int i = 1; i <= 20; ++i) memoLines.push_back("Line" + std::to_string(i));
  std::string memo;
  // Each CRLF is a forced line break, so the one cell is twenty lines tall.
  for (const std::string& line : memoLines) memo += line + "\r\n";
  TTablePrinter table;
  UseArial(table);
  int row = 0;
  FeedRows(table, row, 1);
  TTableColumn* key = AddColumn(table, "Key", 1);
  TTableColumn* text = AddColumn(table, "Text", 2);
  text->SetOverflowMethod(omWrap);
  // The parameter decides whether the cell may be split across pages or must move whole.
  text->SetSplitRow(split);
  key->OnRowSetup = [](TTableColumn* C) { C->MemoBuf()->SetText("Tall"); };
  text->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(memo); };
  AddSection(table, stBodyHeader, otHeadings);
  TMemoryStream stream;
  RecordReport(
      stream,
      [&](TReportFiler& R) {
        // Start the table ten lines above the bottom margin.
        R.SetLineNum(44);
        table.Execute(&R);
      },
      StandardMargins);
  const auto pages = TextPages(stream);
  // Exactly two pages: the twenty lines need more room than the ten lines left on the first page.
  ASSERT_EQ(pages.size(), 2u);
  std::vector<std::string> printed;
  for (const auto& page : pages) {
    for (const std::string& row : Lines(page)) {
      // Keeping the text from "Line" on drops the key column and the spacing before it.
      const size_t at = row.find("Line");
      if (at != std::string::npos) printed.push_back(row.substr(at));
    }
  }
  EXPECT_EQ(printed, memoLines);  // nothing lost, nothing twice
  // Headings on page 2 come first.
  EXPECT_NE(Lines(pages[1])[0].find("Text"), std::string::npos) << pages[1];
  if (split) {
    // The newline keeps "Line10" to "Line19" from matching "Line1". In the split case, the key
    // "Tall" prints beside the first part on page 1.
    EXPECT_NE(pages[0].find("Line1\n"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("Tall"), std::string::npos);
  } else {
    // Whole: nothing of the row is on page 1, and the key appears with the row on page 2.
    EXPECT_EQ(pages[0].find("Line1\n"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("Tall"), std::string::npos);
  }
}

// Names the two instances after the parameter, so a failure shows Split or Whole.
INSTANTIATE_TEST_SUITE_P(SplitRow, TablePrinterSplit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                           return Info.param ? std::string("Split") : std::string("Whole");
                         });

// Three customers are the master rows. The detail runs once per customer, and the order amounts
// give the subtotals 30.75, 24.75 and 100.
TEST(TablePrinter, PrintsADetailForEveryMasterRowWithItsGroupSectionsAndSubTotals) {
  const std::vector<std::string> customers = {"Alpha", "Beta", "Gamma"};
  const std::vector<std::vector<double>> orders = {{10.5, 20.25}, {7, 8, 9.75}, {100}};
  int customer = 0;
  int order = 0;
  TTablePrinter master;
  TTablePrinter detail;
  UseArial(master);
  UseArial(detail);
  FeedRows(master, customer, static_cast<int>(customers.size()));
  AddColumn(master, "Customer", 3)->OnRowSetup = [&](TTableColumn* C) {
    C->MemoBuf()->SetText("Customer " + customers[static_cast<size_t>(customer)]);
  };
  AddSection(master, stGroupHeader, otText, "Group header");
  AddSection(master, stGroupFooter, otText, "Group footer");
  master.SetDetailTablePrinter(&detail);
  // The detail starts at 0.5, so its rows are indented from the master's.
  detail.SetStartPos(0.5);
  // The master link is checked while the detail is bound; the binding test shows it is cleared
  // after the run.
  detail.OnInitMaster = [&](TTablePrinter* D, bool&) { EXPECT_EQ(D->MasterPrinter(), &master); };
  // The detail reads customer, the master's current row, so it must be set up again for each
  // master row. An empty order list would leave that customer without order rows.
  detail.OnInitTable = [&](TTablePrinter*, bool& Valid) {
    order = 0;
    Valid = !orders[static_cast<size_t>(customer)].empty();
  };
  detail.OnGetNextRow = [&](TTablePrinter*, bool& Valid) {
    // Same pattern as FeedRows, but the count depends on the current customer. Beta's three orders
    // give order 0, 1 and 2.
    Valid = ++order < static_cast<int>(orders[static_cast<size_t>(customer)].size());
  };
  TTableColumn* label = AddColumn(detail, "Order", 1.5);
  label->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText("Order " + std::to_string(order + 1)); };
  // Only the subtotal row shows a label. Other totals kinds are not printed by this detail, so the
  // at() lookup is never reached for them.
  MakeLabel(label, {{otSubTotals, "Subtotal"}});
  TTableColumn* amount = AddColumn(detail, "Amount", 1.2, pjRight);
  amount->SetTotals(true);
  amount->SetDisplayFormat("0.00");
  amount->OnRowSetup = [&](TTableColumn* C) {
    C->MemoBuf()->SetText(
        FormatFloat("0.00", orders[static_cast<size_t>(customer)][static_cast<size_t>(order)]));
  };
  AddSection(detail, stBodyHeader, otHeadings);
  AddSection(detail, stBodyFooter, otSubTotals);
  // A detail's report and page sections are never printed.
  AddSection(detail, stReportHeader, otText, "Detail report header");
  AddSection(detail, stPageHeader, otText, "Detail page header");
  const auto pages = RecordTextPages([&](TReportFiler& R) { master.Execute(&R); }, StandardMargins);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> rows;
  for (const std::string& row : Lines(pages[0])) rows.push_back(Trim(row));
  std::vector<std::string> expected;
  // The expected order per customer: group header, master row, detail headings, one row per order,
  // detail subtotal, group footer.
  for (size_t c = 0; c < customers.size(); ++c) {
    expected.push_back("Group header");
    expected.push_back("Customer " + customers[c]);
    expected.push_back("Order");  // the heading row: Order, then Amount at the right
    double sum = 0;
    for (size_t o = 0; o < orders[c].size(); ++o) {
      expected.push_back("Order " + std::to_string(o + 1));
      sum += orders[c][o];
    }
    // For Beta this is "Subtotal 24.75", from 7 + 8 + 9.75.
    expected.push_back("Subtotal " + FormatFloat("0.00", sum));
    expected.push_back("Group footer");
  }
  ASSERT_EQ(rows.size(), expected.size()) << pages[0];
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows carry the amount at the right; compare the words.
    const std::vector<std::string> words = Lines(std::regex_replace(rows[i], std::regex(R"(\s{2,})"), "\n"));
    const std::string first = words.front();
    // rfind with position 0 is a prefix test. Subtotal rows are compared as label plus amount, and
    // all other rows only by their first cell.
    if (expected[i].rfind("Subtotal", 0) == 0) {
      EXPECT_EQ(words.front() + " " + words.back(), expected[i]);
    } else {
      EXPECT_EQ(first, expected[i]) << rows[i];
    }
  }
  // Neither "Detail report header" nor "Detail page header" reached the page.
  EXPECT_EQ(pages[0].find("Detail"), std::string::npos);
  // The detail's grand total ran across all masters; its sub total is the last master's.
  EXPECT_NEAR(amount->GrandTotal(), 155.5, 1e-9);
  EXPECT_NEAR(amount->SubTotal(), 100, 1e-9);
}

// Each overflow method finishes on a cell narrower than one character.
class TablePrinterNarrowCell : public ::testing::TestWithParam<TOverflowMethod> {};

// The case comments below state what each method prints. The test also fails if a method never
// ends on a cell with no room.
TEST_P(TablePrinterNarrowCell, FinishesAndKeepsWhatTheMethodPromises) {
  const TOverflowMethod method = GetParam();
  TTablePrinter table;
  UseArial(table);
  int row = 0;
  FeedRows(table, row, 1);
  TTableColumn* narrow = AddColumn(table, "N", 0.1);  // the margins take it all
  narrow->SetOverflowMethod(method);
  narrow->OnRowSetup = [](TTableColumn* C) { C->MemoBuf()->SetText("Hello you"); };
  int overflows = 0;
  // Counts the overflow event, which only omUser is expected to raise.
  narrow->OnOverflow = [&](TTableColumn*) { ++overflows; };
  const auto pages = RecordTextPages([&](TReportFiler& R) { table.Execute(&R); }, StandardMargins);
  std::string printed;
  for (const auto& page : pages) {
    // Each printed line is trimmed and followed by "|", so no output at all gives an empty string.
    for (const std::string& line : Lines(page)) printed += Trim(line) + "|";
  }
  switch (method) {
    case omWrap:
    case omUser:
      EXPECT_EQ(printed, "H|e|l|l|o|y|o|u|");  // one character a line, the blank dropped
      // Wrap and User lay the text out alike. Only User raises the event, once for the cell and
      // not once per line.
      EXPECT_EQ(overflows, method == omUser ? 1 : 0);
      break;
    case omTruncateWord:
      EXPECT_EQ(printed, "H|");  // one character is the least a line takes
      break;
    case omTruncateChar:  // cut to the room left, which is none
    case omReplace:
    case omShrink:
      EXPECT_EQ(printed, "");  // not one replacement character fits; nothing fits
      break;
  }
}

// Names are looked up by the enum's numeric value, so this array must follow the enum's order,
// starting at zero, with one entry for each instantiated value.
std::string MethodName(const ::testing::TestParamInfo<TOverflowMethod>& Info) {
  static const char* const names[] = {"TruncateWord", "TruncateChar", "Replace", "Wrap", "Shrink", "User"};
  return names[Info.param];
}

INSTANTIATE_TEST_SUITE_P(Methods, TablePrinterNarrowCell,
                         ::testing::Values(omTruncateWord, omTruncateChar, omReplace, omWrap, omShrink,
                                           omUser),
                         MethodName);

TEST(TablePrinter, ReplacesTruncatesAndShrinksTextWiderThanItsCell) {
  TTablePrinter table;
  UseArial(table);
  int row = 0;
  FeedRows(table, row, 1);
  TTableColumn* stars = AddColumn(table, "Stars", 0.6);
  stars->SetOverflowMethod(omReplace);
  TTableColumn* hashes = AddColumn(table, "Hashes", 0.6);
  hashes->SetOverflowMethod(omReplace);
  // "Stars" keeps the default replacement, which the PDF check below expects to be asterisks.
  // "Hashes" uses a three-character string instead.
  hashes->SetOverflowReplace("###");
  TTableColumn* words = AddColumn(table, "Words", 1);
  words->SetOverflowMethod(omTruncateWord);
  // A truncated word cell ends with "..." after the last whole word that fits.
  words->SetOverflowAppend("...");
  for (TTableColumn* column : {stars, hashes}) {
    column->OnRowSetup = [](TTableColumn* C) { C->MemoBuf()->SetText("1234567890 1234567890"); };
  }
  words->OnRowSetup = [](TTableColumn* C) { C->MemoBuf()->SetText("alpha beta gamma"); };
  double starsWidth = 0;
  double oneMore = 0;
  // The skip comes after the table is built but before any report is recorded.
  if (!pdftest::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
  TMemoryStream stream;
  RecordReport(
      stream,
      [&](TReportFiler& R) {
        R.SetFont("Arial", 10);
        // Two words and the periods fit in the third column; the third word does not.
        words->SetWidth(R.TextWidth("alpha beta...") + 0.1 + 0.02);
        table.Execute(&R);
        // The stars are measured in the table's own font, the one the cells print in.
        R.AssignFont(table.Font());
        const double room = 0.6 - 0.1;
        std::string asterisks;
        while (R.TextWidth(asterisks + "*") < room) asterisks += "*";
        starsWidth = static_cast<double>(asterisks.size());
        oneMore = R.TextWidth(asterisks + "*") - room;
      },
      StandardMargins);
  // The words as the PDF holds them (narrow asterisks do not fit the text writer's grid).
  TTempFolder folder;
  RenderPdf(stream, folder.File("overflow.pdf"));
  const std::string line = pdftest::PdfToText(folder.File("overflow.pdf"), false);
  EXPECT_GE(oneMore, 0);
  const size_t firstStar = line.find('*');
  ASSERT_NE(firstStar, std::string::npos) << line;
  // The run of asterisks must be exactly the number that fits, no more and no fewer.
  EXPECT_EQ(line.find_first_not_of('*', firstStar) - firstStar, static_cast<size_t>(starsWidth)) << line;
  EXPECT_NE(line.find("###"), std::string::npos) << line;
  // Four hashes in a row would mean the three-character replacement was repeated to fill the cell.
  EXPECT_EQ(line.find("####"), std::string::npos) << line;
  EXPECT_NE(line.find("alpha beta..."), std::string::npos) << line;
  // Truncating by word drops "gamma" whole, not only in part.
  EXPECT_EQ(line.find("gamma"), std::string::npos) << line;
}

// "Shrunk" needs a size between its minimum and 10. "Floor" would need less than 6, so it stays at
// 6 and is cut.
TEST(TablePrinter, ShrinksAFontInTenthsOfAPointButNotBelowTheMinimum) {
  if (!pdftest::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
  TTablePrinter table;
  UseArial(table);
  int row = 0;
  FeedRows(table, row, 1);
  TTableColumn* normal = AddColumn(table, "Normal", 3);
  TTableColumn* shrunk = AddColumn(table, "Shrunk", 1.1);
  shrunk->SetOverflowMethod(omShrink);
  shrunk->SetMinFontSize(6);
  TTableColumn* floor = AddColumn(table, "Floor", 0.6);
  floor->SetOverflowMethod(omShrink);
  floor->SetMinFontSize(6);
  normal->OnRowSetup = [](TTableColumn* C) { C->MemoBuf()->SetText("Reference"); };
  shrunk->OnRowSetup = [](TTableColumn* C) { C->MemoBuf()->SetText("Squeezed text here"); };
  floor->OnRowSetup = [](TTableColumn* C) { C->MemoBuf()->SetText("Floored and cut text"); };
  TMemoryStream stream;
  double neededSize = 0;
  RecordReport(
      stream,
      [&](TReportFiler& R) {
        R.SetFont("Arial", 10);
        // The size at which the text just fits the 1-inch room.
        neededSize = 10 * 1.0 / R.TextWidth("Squeezed text here");
        table.Execute(&R);
      },
      StandardMargins);
  // These bounds make sure the squeezed cell really shrinks and stays above the 6-point minimum.
  ASSERT_GT(neededSize, 6.5);
  ASSERT_LT(neededSize, 9.5);
  TTempFolder folder;
  RenderPdf(stream, folder.File("shrink.pdf"));
  const std::string boxes =
      pdftest::RunCommand("pdftotext -bbox " + pdftest::Quote(folder.File("shrink.pdf")) + " -").Output;
  auto heightOf = [&boxes](const std::string& Word) {
    // Captures yMin and yMax of the word's box. Box height stands in for font size, and a missing
    // word gives 0.
    const std::regex word(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">)re" + Word +
                          "<");
    std::smatch match;
    if (!std::regex_search(boxes, match, word)) return 0.0;
    return std::stod(match[2]) - std::stod(match[1]);
  };
  const double reference = heightOf("Reference");
  ASSERT_GT(reference, 0) << boxes;
  // The PDF carries whole point sizes: the squeezed text prints at the size that fits, rounded.
  EXPECT_LT(heightOf("Squeezed") / reference, 0.96);
  // Allows the printed size to be up to one point below the computed one, for rounding to whole
  // points.
  EXPECT_GT(heightOf("Squeezed") / reference, (neededSize - 1) / 10);
  // The floored cell prints at the 6-point minimum, 0.6 of the 10-point reference.
  EXPECT_NEAR(heightOf("Floored") / reference, 0.6, 0.03);
  // find and rfind agree only when ">text<" appears at most once. That one is the squeezed cell's,
  // so the floored cell's "text" was cut off.
  EXPECT_EQ(boxes.find(">text<"), boxes.rfind(">text<"));  // the floored cell was cut short
}

TEST(TablePrinter, ReadsWidthsInTheEngineUnitsOnlyWhileBoundAndReleasesItsDetail) {
  TTablePrinter master;
  TTablePrinter detail;
  master.SetDetailTablePrinter(&detail);
  int row = 0;
  FeedRows(master, row, 2);
  AddColumn(master, "Master", 2);
  TTableColumn* column = AddColumn(detail, "Detail", 2);
  // A shade percent above 100 is stored as 100.
  column->SetShadePercent(150);
  EXPECT_EQ(column->ShadePercent(), 100);
  // The margin is given in hundredths: 10 becomes 0.1.
  column->SetMargin100(10);
  EXPECT_NEAR(column->Margin(), 0.1, 1e-12);
  std::vector<double> widthsWhileBound;
  detail.OnInitTable = [&](TTablePrinter*, bool& Valid) {
    // Widths are sampled while the detail runs under a centimetre report, once per master row, so
    // two samples. The detail prints no rows.
    widthsWhileBound.push_back(column->Width());
    Valid = false;
  };
  auto run = [&] {
    TMemoryStream stream;
    RecordReport(
        stream, [&](TReportFiler& R) { master.Execute(&R); }, [](TReportFiler& R) { R.SetUnits(unCM); });
  };
  run();
  ASSERT_EQ(widthsWhileBound.size(), 2u);
  // 2 inches read in centimetres: 2 * 2.54 = 5.08.
  EXPECT_NEAR(widthsWhileBound[0], 5.08, 1e-9);
  // After the run, both the report and the master link are cleared, and the width reads in inches
  // again.
  EXPECT_EQ(detail.Report(), nullptr);
  EXPECT_EQ(detail.MasterPrinter(), nullptr);
  EXPECT_NEAR(column->Width(), 2, 1e-12);
  // Also when the run fails after the detail was bound.
  master.OnGetNextRow = [&](TTablePrinter*, bool&) { throw EPagePress("no more rows"); };
  EXPECT_THROW(run(), EPagePress);
  EXPECT_EQ(detail.Report(), nullptr);
  EXPECT_EQ(master.Report(), nullptr);
  EXPECT_NEAR(column->Width(), 2, 1e-12);
}

TEST(TablePrinter, RefusesADetailThatIsNotATablePrinterBeforePrinting) {
  TTablePrinter master;
  TDetailShell notATable;
  master.SetDetailTablePrinter(&notATable);
  AddSection(master, stReportHeader, otText, "Report header");
  TMemoryStream stream;
  // The cast fails before the report header prints, so nothing reaches the page and the master
  // does not stay bound.
  EXPECT_THROW(RecordReport(stream, [&](TReportFiler& R) { master.Execute(&R); }), EInvalidCast);
  const auto pages = TextPages(stream);
  EXPECT_TRUE(pages.empty() || pages[0].empty());
  EXPECT_EQ(master.Report(), nullptr);
}

TEST(TablePrinter, ReadsTotalsWithTheLocalesDecimalSeparator) {
  // FormatSettings is process-wide, so it is restored on both the failing and the passing path.
  // Otherwise later tests would parse with a comma separator.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  TTablePrinter table;
  UseArial(table);
  int row = 0;
  FeedRows(table, row, 2);
  TTableColumn* amount = AddColumn(table, "Amount", 1.5, pjRight);
  amount->SetTotals(true);
  amount->SetDisplayFormat("#,##0.00");
  // "1.234,5" read with these separators is 1234.5, and adding -0.25 gives 1234.25. "#,##0.00"
  // prints that as "1.234,25".
  amount->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(row == 0 ? "1.234,5" : "-0,25"); };
  AddSection(table, stBodyFooter, otGrandTotals);
  std::vector<std::string> pages;
  try {
    pages = RecordTextPages([&](TReportFiler& R) { table.Execute(&R); }, StandardMargins);
  } catch (...) {
    FormatSettings = saved;
    throw;
  }
  FormatSettings = saved;
  EXPECT_NEAR(amount->GrandTotal(), 1234.25, 1e-9);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("1.234,25"), std::string::npos) << pages[0];
}

TEST(TablePrinter, NamesItsItemsAfterItselfAndDeletesThem) {
  TComponent owner;
  // The owner takes the table, so the unique_ptr below is the only delete.
  auto* table = new TTablePrinter(&owner);  // owned by owner
  table->SetName("Orders");
  TTableColumn* column = table->CreateColumn("Unit price");
  // The item name is the table's name plus the caption, with spaces and other non-alphanumeric
  // characters dropped, as both expectations show.
  EXPECT_EQ(column->Name(), "OrdersUnitprice");
  // Items belong to the table's owner, not to the table itself.
  EXPECT_EQ(column->Owner(), &owner);
  column->SetDescription("Net price (EUR)");
  EXPECT_EQ(column->Name(), "OrdersNetpriceEUR");
  TTableSection* section = table->CreateSection("Totals", stBodyFooter);
  EXPECT_EQ(table->SectionOf(stBodyFooter), section);
  section->SetSectionType(stBodyHeader);  // a section's place is given once
  EXPECT_EQ(section->SectionType(), stBodyFooter);
  EXPECT_EQ(table->ColumnCount(), 1);
  // Three components: the table, its column and its section.
  EXPECT_EQ(owner.ComponentCount(), 3);
  std::unique_ptr<TTablePrinter> doomed(table);
  // Deleting the table also removes the column and section from the owner.
  doomed.reset();
  EXPECT_EQ(owner.ComponentCount(), 0);
}

// A row that moves to a new page gets the page below the cursor, whatever region the page
// header printed in the top margin left behind: it prints in one piece, and a cell placed at
// the bottom of the row lies beside the row's last line.
TEST(TablePrinter, PrintsARowThatMovedToANewPageInOnePiece) {
  TTablePrinter table;
  UseArial(table);
  int row = 0;
  FeedRows(table, row, 1);
  TTableColumn* tall = AddColumn(table, "Tall", 1.5);
  tall->SetOverflowMethod(omWrap);
  tall->SetSplitRow(false);
  tall->OnRowSetup = [](TTableColumn* C) {
    C->MemoBuf()->SetText("Line1\r\nLine2\r\nLine3\r\nLine4\r\nLine5");
  };
  TTableColumn* low = AddColumn(table, "Low", 1.5);
  low->SetJustifyVert(pjBottom);
  low->OnRowSetup = [](TTableColumn* C) { C->MemoBuf()->SetText("Bottom"); };
  TTableSection* header = AddSection(table, stPageHeader, otText, "Page header");
  // The page header sits at a fixed point from the page top, within the 1-unit top margin.
  header->Section()->SetTopMethod(dmPage);
  header->Section()->SetTop(0.4);
  const auto pages = RecordTextPages(
      [&](TReportFiler& R) {
        R.SetLineNum(52);  // three lines left: the five-line row moves on
        table.Execute(&R);
      },
      StandardMargins);
  ASSERT_EQ(pages.size(), 2u);
  // With splitting off, none of the five lines stays on page 1.
  EXPECT_EQ(pages[0].find("Line"), std::string::npos) << pages[0];
  for (const std::string& line : Lines(pages[1])) {
    // The bottom-justified cell must share the text line of the tall cell's last line, not the
    // first.
    if (line.find("Bottom") != std::string::npos) {
      EXPECT_NE(line.find("Line5"), std::string::npos) << pages[1];
    }
  }
  // "Bottom" printed once shows the row was not started on page 1 and printed again on page 2.
  EXPECT_EQ(Occurrences(pages[1], "Bottom"), 1);
}

// A print event that prints the cell itself and leaves the height alone still ends the row.
TEST(TablePrinter, EndsARowWhosePrintEventLeavesTheHeightAlone) {
  TTablePrinter table;
  UseArial(table);
  int row = 0;
  FeedRows(table, row, 3);
  int printed = 0;
  TTableColumn* own = AddColumn(table, "Own", 2);
  own->OnRowSetup = [](TTableColumn* C) { C->MemoBuf()->SetText("x"); };
  // The event prints its own text and leaves both height values untouched. The row must still end,
  // or the next row's text would land on the same line.
  own->OnRowPrint = [&](TTableColumn*, double&, double&) {
    ++printed;
    // row is still the row being laid out, so the texts are numbered 1 to 3.
    table.Report()->PrintLeft("Printed by the event " + std::to_string(row + 1),
                              table.Report()->SectionLeft());
  };
  const auto pages = RecordTextPages([&](TReportFiler& R) { table.Execute(&R); }, StandardMargins);
  // One call per row, three rows.
  EXPECT_EQ(printed, 3);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Occurrences(pages[0], "Printed by the event"), 3) << pages[0];
}

TEST(TablePrinter, DoesNotStretchTheLastLineOfABlockParagraph) {
  if (!pdftest::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
  TTablePrinter table;
  UseArial(table);
  int row = 0;
  FeedRows(table, row, 1);
  TTableColumn* text = AddColumn(table, "Text", 3);
  text->SetOverflowMethod(omWrap);
  text->SetJustify(pjBlock);
  text->OnRowSetup = [](TTableColumn* C) {
    // One long paragraph that wraps over several lines, then a forced break and a one-word
    // paragraph.
    C->MemoBuf()->SetText(
        "one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
        "fifteen sixteen seventeen eighteen nineteen twenty\r\nend");
  };
  TMemoryStream stream;
  RecordReport(stream, [&](TReportFiler& R) { table.Execute(&R); });
  TTempFolder folder;
  RenderPdf(stream, folder.File("block.pdf"));
  const std::string boxes =
      pdftest::RunCommand("pdftotext -bbox " + pdftest::Quote(folder.File("block.pdf")) + " -").Output;
  // Keyed by rounded top y, so each map entry is one printed line. The value is the greatest xMax
  // on that line, which is where the line ends.
  std::map<double, double> lineEnds;
  const std::regex word(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="([\d.]+)")re");
  for (std::sregex_iterator it(boxes.begin(), boxes.end(), word), end; it != end; ++it) {
    const double y = std::round(std::stod((*it)[1]));
    lineEnds[y] = std::max(lineEnds[y], std::stod((*it)[2]));
  }
  ASSERT_GE(lineEnds.size(), 3u) << boxes;
  // PDF coordinates are in points, 72 to the inch. This is taken as where a stretched line ends.
  const double right = (3 - 0.05) * 72;  // the cell's right edge less its margin
  std::vector<double> ends;
  for (const auto& entry : lineEnds) ends.push_back(entry.second);
  // The lines of the first paragraph but its last are stretched to the edge; the last line
  // of each paragraph is not ("end" alone would be spread across the cell).
  for (size_t i = 0; i + 2 < ends.size(); ++i) EXPECT_NEAR(ends[i], right, 2.0) << "line " << i;
  // The paragraph's last line may fall short of the edge but must not pass it by more than a
  // point.
  EXPECT_LE(ends[ends.size() - 2], right + 1);
  // "end" must stay near the left, within 40 points of the cell's left margin at 0.05 inch.
  EXPECT_LT(ends.back(), 0.05 * 72 + 40);
}
