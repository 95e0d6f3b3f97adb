// The Excel writer: cells on the character grid, numbers as numeric cells, alignment, line
// spacing, the worksheet's last row, read back by python3-xlrd and LibreOffice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "OfficeReaders.h"
#include "platform/FormatSettings.h"
#include "platform/ScriptedDialogService.h"
#include "render/RenderTestSupport.h"
#include "writers/LxBiffRecords.h"
#include "writers/LxRender_Excel.h"

using namespace pagepress;
using namespace officereaders;

namespace {

// Turns off the setup dialog and the progress display so that the render runs without a user. The
// stream is rewound because one recorded stream may be rendered more than once.
void RenderExcel(TLxRenderExcel& Render, TMemoryStream& Stream, const std::string& FileName) {
  Render.SetShowSetupDialog(false);
  Render.SetShowProgress(false);
  Stream.SetPosition(0);
  Render.PrintRender(&Stream, FileName);
}

// Every cell as xlrd reads it: "row,col" -> "type:value:alignment" (type 1 text, 2 number).
std::map<std::string, std::string> ReadWithXlrd(const std::string& FileName) {
  // The script prints one line for each non-empty cell (ctype 0 is empty) as
  // row,col=type:repr(value):horizontal alignment. The alignment comes from the cell's XF record,
  // which xlrd fills in only with formatting_info.
  const std::string script =
      "import xlrd,sys\n"
      "wb=xlrd.open_workbook(sys.argv[1],formatting_info=True)\n"
      "s=wb.sheet_by_index(0)\n"
      "for r in range(s.nrows):\n"
      "  for c in range(s.ncols):\n"
      "    x=s.cell(r,c)\n"
      "    if x.ctype: "
      "print(\"%d,%d=%d:%s:%d\"%(r,c,x.ctype,repr(x.value),wb.xf_list[x.xf_index].alignment.hor_align))\n";
  const TRun run = officereaders::Run(std::string(Python) + " -c " + Quoted(script) + " " + Quoted(FileName));
  std::map<std::string, std::string> cells;
  // A failing script is reported but its output is still parsed, so the map may be partial or
  // empty.
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  size_t start = 0;
  // Splits the output at newlines. A last line without a newline is still taken, lines without '='
  // are skipped, and a repeated key keeps the later value.
  while (start < run.Output.size()) {
    size_t end = run.Output.find('\n', start);
    if (end == std::string::npos) end = run.Output.size();
    const std::string line = run.Output.substr(start, end - start);
    const size_t equals = line.find('=');
    if (equals != std::string::npos) cells[line.substr(0, equals)] = line.substr(equals + 1);
    start = end + 1;
  }
  return cells;
}

// The cells of the file's records: (row, column) of each cell record, in file order.
std::vector<std::pair<int, int>> CellPositions(const std::string& Bytes) {
  std::vector<std::pair<int, int>> cells;
  size_t at = 0;
  // Walks the records as a 16-bit type and a 16-bit length followed by length bytes of data. Only
  // types 2, 3 and 4 are taken as cell records, with row and column in their first four data
  // bytes.
  while (at + 4 <= Bytes.size()) {
    uint16_t type = 0;
    uint16_t length = 0;
    std::memcpy(&type, Bytes.data() + at, 2);
    std::memcpy(&length, Bytes.data() + at + 2, 2);
    if ((type == 2 || type == 3 || type == 4) && at + 8 <= Bytes.size()) {
      uint16_t row = 0;
      uint16_t column = 0;
      std::memcpy(&row, Bytes.data() + at + 4, 2);
      std::memcpy(&column, Bytes.data() + at + 6, 2);
      cells.emplace_back(row, column);
    }
    // Each record is stepped over by its stated length, so a length that runs past the end stops
    // the loop.
    at += 4 + length;
  }
  return cells;
}

// Restores the process's number settings after a test that fixes them.
class TNumberSettings {
public:
  // Changes the process-wide FormatSettings for the object's lifetime. The destructor restores the
  // whole saved copy, so a failed assertion cannot leave the separators changed for later tests.
  TNumberSettings(char Thousands, char Decimal) : FSaved(FormatSettings) {
    FormatSettings.ThousandSeparator = Thousands;
    FormatSettings.DecimalSeparator = Decimal;
  }
  ~TNumberSettings() { FormatSettings = FSaved; }

private:
  TFormatSettings FSaved;
};

}  // namespace

TEST(ExcelRender, TheFileBeginsAndEndsWithItsFixedRecords) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, 1);
  TLxRenderExcel render;
  RenderExcel(render, stream, folder.File("report.xls"));
  const std::string bytes = ReadFileBytes(folder.File("report.xls"));
  // The first 14 bytes must match exactly and the next 10 must be zero. The file must end with the
  // 4-byte record checked on the last line.
  const std::string begin("\x09\x08\x06\x00\x00\x00\x10\x00\x00\x00\x00\x02\x0A\x00", 14);
  EXPECT_EQ(bytes.substr(0, 14), begin);
  EXPECT_EQ(bytes.substr(14, 10), std::string(10, '\0'));
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x0A\x00\x00\x00", 4));
}

TEST(ExcelRender, TextsThatReadAsNumbersBecomeNumericCells) {
  // The expected values depend on these separators. With ',' as the thousands separator and '.' as
  // the decimal separator, '1,234' reads as 1234.
  TNumberSettings settings(',', '.');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1,234", "2:1234.0"},
      {"12.50", "2:12.5"},
      {"-7", "2:-7.0"},
      {"3,000,000,000", "1:'3,000,000,000'"},
      {"1E5", "2:100000.0"},
      {"Total", "1:'Total'"},
      {"70000", "2:70000.0"},
      {" 42 ", "2:42.0"},
      {"12/31/2023", "1:'12/31/2023'"},
  };
  TMemoryStream stream;
  RecordReport(stream, [&](TReportFiler& R) {
    // Each case goes on its own line, half an inch below the last and 1 inch from the left. With
    // lsNoBlank, case i lands in row i + 1, which the key below expects.
    for (size_t i = 0; i < cases.size(); ++i) R.PrintXY(1, 1 + 0.5 * static_cast<double>(i), cases[i].first);
  });
  TTempFolder folder;
  TLxRenderExcel render;
  render.SetLineSpacing(lsNoBlank);
  RenderExcel(render, stream, folder.File("numbers.xls"));
  const auto cells = ReadWithXlrd(folder.File("numbers.xls"));
  // Column: 1 inch = 96 pixels over a column of 8 x 8.43 pixels.
  const int column = static_cast<int>(std::nearbyint(96 / render.ColumnWidth()));
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string key = std::to_string(i + 1) + "," + std::to_string(column);
    ASSERT_EQ(cells.count(key), 1u) << cases[i].first;
    // Only the type and the value are compared. Cutting at the last ':' drops the alignment, so
    // '2:1234.0:0' becomes '2:1234.0'.
    EXPECT_EQ(cells.at(key).substr(0, cells.at(key).rfind(':')), cases[i].second) << cases[i].first;
  }
}

TEST(ExcelRender, RightAlignedAndCentredColumnsKeepTheirAlignment) {
  // The same report is rendered with cell attributes on and then off. Without them, every cell
  // keeps xlrd's general alignment, 0.
  for (bool attributes : {true, false}) {
    TMemoryStream stream;
    RecordReport(stream, [](TReportFiler& R) {
      R.SetFont("Arial", 10);
      R.PrintXY(1, 1, "Name");
      R.PrintRight("Amount", 5);
      R.PrintCenter("Date", 7);
    });
    TTempFolder folder;
    TLxRenderExcel render;
    render.SetSetCellAttributes(attributes);
    RenderExcel(render, stream, folder.File("aligned.xls"));
    const auto cells = ReadWithXlrd(folder.File("aligned.xls"));
    ASSERT_EQ(cells.size(), 3u);
    std::map<std::string, int> alignments;
    // The key is the text between the first and last quote of the repr. It maps to the number
    // after the last ':', where xlrd gives 3 for right, 2 for centred and 0 for general.
    for (const auto& [key, value] : cells)
      alignments[value.substr(value.find('\'') + 1, value.rfind('\'') - value.find('\'') - 1)] =
          std::stoi(value.substr(value.rfind(':') + 1));
    EXPECT_EQ(alignments["Name"], 0);
    EXPECT_EQ(alignments["Amount"], attributes ? 3 : 0);
    EXPECT_EQ(alignments["Date"], attributes ? 2 : 0);
  }
}

TEST(ExcelRender, RowsFollowTheLineSpacingAndRunOnAcrossPages) {
  TMemoryStream stream;
  RecordReport(stream, [](TReportFiler& R) {
    R.PrintXY(1, 1, "a");
    R.PrintXY(3, 1, "b");
    R.PrintXY(1, 2, "c");
    R.NewPage();
    R.PrintXY(1, 1, "d");
  });
  TTempFolder folder;
  TLxRenderExcel oneBlank;
  RenderExcel(oneBlank, stream, folder.File("spaced.xls"));
  const auto positions = CellPositions(ReadFileBytes(folder.File("spaced.xls")));
  ASSERT_EQ(positions.size(), 4u);
  // Rows 2 and 4 on the first page (two runs share the first), 6 on the second.
  EXPECT_EQ(positions[0].first, 2);
  EXPECT_EQ(positions[1].first, 2);
  EXPECT_EQ(positions[2].first, 4);
  EXPECT_EQ(positions[3].first, 6);

  TLxRenderExcel actual;
  actual.SetLineSpacing(lsActual);
  RenderExcel(actual, stream, folder.File("actual.xls"));
  const auto real = CellPositions(ReadFileBytes(folder.File("actual.xls")));
  ASSERT_EQ(real.size(), 4u);
  // With lsActual, rows follow pixel height. Text 1 inch down lands in row round(96 / RowHeight),
  // and each page adds round(1056 / RowHeight) rows. With a RowHeight of 20 this gives row 5, then
  // round(4.8 + 53) = 58 on page 2.
  const double rowHeight = actual.RowHeight();
  const int rowsPerPage = static_cast<int>(std::nearbyint(11 * 96 / rowHeight));
  EXPECT_EQ(real[0].first, static_cast<int>(std::nearbyint(96 / rowHeight)));
  EXPECT_EQ(real[3].first, static_cast<int>(std::nearbyint(96 / rowHeight + rowsPerPage)));
}

TEST(ExcelRender, TextWiderThanItsPositionStartsInTheFirstColumn) {
  TMemoryStream stream;
  // Sixty W's and a word, right-aligned at half an inch, are wider than the space left of that
  // point. The cell must therefore start in column 0.
  RecordReport(stream, [](TReportFiler& R) { R.PrintRight(std::string(60, 'W') + " right", 0.5); });
  TTempFolder folder;
  TLxRenderExcel render;
  RenderExcel(render, stream, folder.File("left.xls"));
  const auto positions = CellPositions(ReadFileBytes(folder.File("left.xls")));
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions[0].second, 0);
}

TEST(ExcelRender, AReportLongerThanAWorksheetEndsWithAnErrorAndKeepsItsFirstRows) {
  constexpr int Lines = 70000;
  TMemoryStream stream;
  RecordReport(stream, [](TReportFiler& R) {
    R.SetFont("Courier New", 8);
    // Fifty lines a page: the engine never starts a page by itself, and the stream reader
    // treats lines far below the page as damaged input.
    for (int i = 1; i <= Lines; ++i) {
      if (i > 1 && (i - 1) % 50 == 0) R.NewPage();
      R.PrintLn("Line " + std::to_string(i));
    }
  });
  TScriptedDialogService dialogs;
  TTempFolder folder;
  TLxRenderExcel render;
  render.SetLineSpacing(lsNoBlank);
  RenderExcel(render, stream, folder.File("long.xls"));
  // The TScriptedDialogService created above records the dialogs. Exactly one error must be shown,
  // and its text must mention 65536.
  ASSERT_EQ(dialogs.Count(dkShowError), 1);
  EXPECT_NE(dialogs.Last(dkShowError).Text.find("65536"), std::string::npos);
  const std::string bytes = ReadFileBytes(folder.File("long.xls"));
  const auto positions = CellPositions(bytes);
  // Rows 1 to 65535 hold the first 65535 lines in order; nothing wrapped back to the top.
  ASSERT_EQ(positions.size(), 65535u);
  // Only every 997th cell is checked, to keep the loop short. Cell i must be in row i + 1.
  for (size_t i = 0; i < positions.size(); i += 997) EXPECT_EQ(positions[i].first, static_cast<int>(i) + 1);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x0A\x00\x00\x00", 4));
  EXPECT_NE(bytes.find("Line 1\x04"), std::string::npos);  // the first text, then the next record
  EXPECT_NE(bytes.find("Line 65535"), std::string::npos);
  EXPECT_EQ(bytes.find("Line 65536"), std::string::npos);

  if (!Have("soffice")) GTEST_SKIP() << "LibreOffice is needed for the reading check";
  const TRun run = LibreOfficeConvert({folder.File("long.xls")}, "csv", folder.Path());
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  const std::string csv = ReadFileBytes(folder.File("long.csv"));
  EXPECT_EQ(csv.substr(0, csv.find("Line 2")).find("Line 1"), csv.find("Line 1"));
  EXPECT_NE(csv.find("Line 65535"), std::string::npos);
}

// Through the command-line tool, which lists the new formats and records its examples.
TEST(ExcelRender, TheExampleReportsOpenInXlrdAndLibreOffice) {
  // Each listed line must appear exactly as written, spacing included.
  const TRun formats = officereaders::Run(Quoted(PAGEPRESS_TOOL) + " formats");
  for (const char* line :
       {"xls      Excel Document (*.xls)", "bmp      Bitmap File (*.bmp)", "jpeg,jpg JPEG Image File",
        "gif      GIF Image File", "emf      Enhanced Metafile", "wmf      Windows Metafile"})
    EXPECT_NE(formats.Output.find(line), std::string::npos) << line;
  TTempFolder folder;
  std::vector<std::string> files;
  for (const char* example : {"lines", "columns", "table"}) {
    const std::string file = folder.File(std::string(example) + ".xls");
    const TRun run = officereaders::Run(Quoted(PAGEPRESS_TOOL) + " sample " + example + " " + Quoted(file));
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // More than three cells shows that each sample produced a real sheet. The table's contents are
    // checked below in LibreOffice's CSV.
    EXPECT_GT(ReadWithXlrd(file).size(), 3u) << example;
    files.push_back(file);
  }
  if (!Have("soffice")) GTEST_SKIP() << "LibreOffice is needed for the reading check";
  const TRun run = LibreOfficeConvert(files, "csv", folder.Path());
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  const std::string table = ReadFileBytes(folder.File("table.csv"));
  EXPECT_NE(table.find("Office supplies"), std::string::npos);
  EXPECT_NE(table.find("144.4"), std::string::npos);
  EXPECT_NE(ReadFileBytes(folder.File("columns.csv")).find("Page 1 of"), std::string::npos);
}

TEST(ExcelRender, RecordsOfTheFormat) {
  EXPECT_EQ(BiffIntegerCell(1, 2, caRight, 1234),
            std::string("\x02\x00\x09\x00\x01\x00\x02\x00\x00\x00\x03\xD2\x04", 13));
  // A 300-character text: 8 + 255 bytes of data holding the first 255 characters.
  const std::string text = BiffTextCell(0, 0, caGeneral, std::string(300, 'x'));
  ASSERT_EQ(text.size(), 4u + 263u);
  // The record length is read from bytes 2 and 3, low byte first: 263 = 8 + 255.
  EXPECT_EQ(static_cast<uint8_t>(text[2]) | (static_cast<uint8_t>(text[3]) << 8), 263);
  // The byte at offset 11 must be 255, the number of characters kept out of 300.
  EXPECT_EQ(static_cast<uint8_t>(text[11]), 255);
}
