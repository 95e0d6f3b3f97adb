/*
 * Supplies five fixed sample rows and connects a table printer to them. Each column's row handler
 * copies one field of the current row into its memo buffer. The printer's init and next-row events
 * move RowCounter, which selects that row. The handlers capture the TSimpleTable, so it must
 * outlive the printer's run.
 */
#include "reports/SimpleTable.h"

#include "platform/FloatFormat.h"
#include "platform/Font.h"
#include "tables/VXTableColumn.h"
#include "tables/VXTablePrinter.h"
#include "tables/VXTableSection.h"

namespace pagepress {

const std::array<TSampleRow, 5>& SampleRows() {
  // Built once, on the first call; every call returns the same array.
  static const std::array<TSampleRow, 5> rows = {{
      {"Anne Whitfield", "(555) 201-4417", 5.5,
       "Leads the packing team on the early shift and trains new staff."},
      {"Bernard Okafor", "(555) 348-9022", 6.25,
       "Drives the delivery van on the northern route three days a week."},
      {"Carla Mendes", "(555) 772-1380", 5.75, "Keeps the stock records and orders paper, toner and labels."},
      {"Dmitri Volkov", "(555) 913-0564", 6, "Looks after the printers and the network in both offices."},
      {"Emily Tan", "(555) 460-2291", 5.2,
       "Answers customer calls and books the repair visits for the week."},
  }};
  return rows;
}

namespace {

TTableColumn* AddColumn(TTablePrinter& Printer, const char* Description, const char* Heading, double Width) {
  TTableColumn* column = Printer.CreateColumn(Description);
  column->SetHeading(Heading);
  column->SetWidth(Width);
  column->SetMargin(0.05);
  column->SetOverflowReplace("*");
  // Each column's text is centred vertically in its row.
  column->SetJustifyVert(pjMiddle);
  return column;
}

}  // namespace

TSimpleTable::TSimpleTable(TTablePrinter& TablePrinter1) {
  TablePrinter1.SetStartPos(0.5);
  TFont* font = TablePrinter1.Font();
  font->SetName("Arial");
  font->SetSize(10);
  font->SetColor(clBlack);

  // TablePrinter1NameRowSetup, TablePrinter1PhoneRowSetup, TablePrinter1HeightRowSetup and
  // TablePrinter1NotesRowSetup
  AddColumn(TablePrinter1, "Name", "Name", 2.0)->OnRowSetup = [this](TTableColumn* Column) {
    Column->MemoBuf()->SetText(CurrentRow().Name);
  };
  TTableColumn* phone = AddColumn(TablePrinter1, "Phone #", "Phone #", 1.5);
  phone->SetJustify(pjCenter);
  phone->OnRowSetup = [this](TTableColumn* Column) { Column->MemoBuf()->SetText(CurrentRow().Phone); };
  AddColumn(TablePrinter1, "Height", "Height (ft)", 1.0)->OnRowSetup = [this](TTableColumn* Column) {
    Column->MemoBuf()->SetText(FloatToStr(CurrentRow().Height));
  };
  TTableColumn* notes = AddColumn(TablePrinter1, "Notes", "Notes", 3.0);
  notes->SetOverflowMethod(omWrap);
  notes->OnRowSetup = [this](TTableColumn* Column) { Column->MemoBuf()->SetText(CurrentRow().Note); };

  TTableSection* title = TablePrinter1.CreateSection("Report Header", stReportHeader);
  title->Font()->SetName("Arial");
  title->Font()->SetSize(20);
  title->Font()->SetStyle(TFontStyles{fsBold});
  title->SetJustify(pjCenter);
  title->SetBoxLines(blNone);
  title->SetText("TTablePrinter Sample Report");
  TablePrinter1.CreateSection("Body Header", stBodyHeader)->SetOutputType(otHeadings);

  // TablePrinter1InitTable and TablePrinter1GetNextRow
  TablePrinter1.OnInitTable = [this](TTablePrinter*, bool& Valid) {
    // Init starts at row 1. Next-row raises the counter and stays valid only below 6: rows 2, 3, 4
    // and 5 are printed and 6 ends the table, five rows in all.
    RowCounter = 1;
    Valid = true;
  };
  TablePrinter1.OnGetNextRow = [this](TTablePrinter*, bool& Valid) {
    RowCounter = static_cast<int16_t>(RowCounter + 1);
    Valid = RowCounter < 6;
  };
}

const TSampleRow& TSimpleTable::CurrentRow() const {
  // RowCounter 1 to 5 maps to index 0 to 4; the counter must be in that range whenever a row
  // handler runs.
  return SampleRows()[static_cast<size_t>(RowCounter - 1)];
}

}  // namespace pagepress
