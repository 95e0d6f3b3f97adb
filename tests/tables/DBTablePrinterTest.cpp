// The dataset table printer: rows from a dataset, master-detail by key ranges on one and two
// key fields, lookup columns, the cell text of every field type with and without a
// DisplayFormat, the row-source events taking over their steps, and a master-detail report
// over the demonstration database read back through pdftotext and compared with a query of
// the same data.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <regex>
#include <sstream>

#include "TableTestSupport.h"
#include "data/DBErrors.h"
#include "data/Field.h"
#include "data/Query.h"
#include "data/Table.h"
#include "dataaccess/TestDatabase.h"
#include "platform/AnsiCodePage.h"
#include "platform/Bitmap.h"
#include "platform/FormatSettings.h"
#include "platform/TempDir.h"
#include "tables/VXDBMemoBuf.h"
#include "tables/VXDBTablePrinter.h"

using namespace pagepress;
using namespace tabletest;

namespace {

// Each printed text row with its runs of blanks made one blank, in page order.
std::vector<std::string> PrintedRows(TTablePrinter& Printer) {
  // Each page's lines are squeezed in order: runs of whitespace become one blank and blank lines
  // are dropped, so "101   bolts" compares as "101 bolts" whatever the column widths.
  std::vector<std::string> rows;
  for (const std::string& page : RecordTextPages([&](TReportFiler& R) { Printer.Execute(&R); })) {
    for (const std::string& line : Lines(page)) {
      std::istringstream words(line);
      std::string word, row;
      while (words >> word) row += (row.empty() ? "" : " ") + word;
      if (!row.empty()) rows.push_back(row);
    }
  }
  return rows;
}

// Widths are in the printer's units; 1.5 fits the short test values.
TDBTableColumn* AddField(TTablePrinter& Printer, const std::string& FieldName, double Width = 1.5) {
  auto* column = static_cast<TDBTableColumn*>(Printer.CreateColumn(FieldName));
  column->SetFieldName(FieldName);
  column->SetWidth(Width);
  column->SetBoxLines(blNone);
  return column;
}

void UseArial(TTablePrinter& Printer) {
  Printer.Font()->SetName("Arial");
  Printer.Font()->SetSize(10);
}

using TRows = std::vector<std::string>;

// Customers with their orders (one key field), places with their staff (two key fields).
class DBTablePrinterTest : public ::testing::Test {
protected:
  // The global FormatSettings is saved and replaced with fresh defaults, so cell texts such as
  // "3/5/2024" do not depend on what an earlier test left; TearDown puts the saved value back.
  // Order 104 belongs to customer 9, who does not exist, so it can only show up through a wrong
  // key range.
  void SetUp() override {
    FSavedSettings = FormatSettings;
    FormatSettings = TFormatSettings::Create();
    FDatabase = std::make_unique<TTestDatabase>(std::initializer_list<const char*>{
        "CREATE TABLE customers (custno INTEGER PRIMARY KEY, company VARCHAR(20))",
        "INSERT INTO customers VALUES (1, 'Alpha'), (2, 'Beta'), (3, 'Gamma')",
        "CREATE TABLE orders (orderno INTEGER PRIMARY KEY, custno INTEGER, item VARCHAR(12))",
        "CREATE INDEX orders_custno ON orders (custno)",
        "INSERT INTO orders VALUES (101, 1, 'bolts'), (102, 1, 'nuts'), (103, 3, 'gears'), (104, 9, "
        "'springs')",
        "CREATE TABLE places (country VARCHAR(2), city VARCHAR(12), PRIMARY KEY (country, city))",
        "INSERT INTO places VALUES ('DE', 'Berlin'), ('DE', 'Bonn'), ('FR', 'Paris')",
        "CREATE TABLE staff (country VARCHAR(2), city VARCHAR(12), person VARCHAR(12), PRIMARY KEY "
        "(country, city, person))",
        // Dora shares Bonn's city but not its country, Eve Paris's city but not its country.
        "INSERT INTO staff VALUES ('DE', 'Berlin', 'Anna'), ('DE', 'Bonn', 'Ben'), ('FR', 'Paris', "
        "'Chloe'), ('FR', 'Bonn', 'Dora'), ('DE', 'Paris', 'Eve')"});
  }
  void TearDown() override { FormatSettings = FSavedSettings; }

  // Each call adds a new TTable to FTables. The returned pointer stays valid until the fixture
  // ends, even when the vector grows, because the tables live behind unique_ptr.
  TTable* Table(const std::string& Name) {
    FTables.push_back(std::make_unique<TTable>());
    FTables.back()->SetDatabaseName(FDatabase->Name());
    FTables.back()->SetTableName(Name);
    return FTables.back().get();
  }

  // customers as master (custno, company) with orders as detail (orderno, item).
  void CustomersWithOrders(TDBTablePrinter& Master, TDBTablePrinter& Detail) {
    UseArial(Master);
    Master.SetDataSet(Table("customers"));
    AddField(Master, "custno", 0.8);
    AddField(Master, "company");
    UseArial(Detail);
    Detail.SetDataSet(Table("orders"));
    Detail.SetStartPos(0.5);
    AddField(Detail, "orderno", 0.8);
    AddField(Detail, "item");
    Master.SetDetailTablePrinter(&Detail);
  }

  TFormatSettings FSavedSettings;
  std::unique_ptr<TTestDatabase> FDatabase;
  std::vector<std::unique_ptr<TTable>> FTables;
};

}  // namespace

// Rows print in the table's primary-key order, one per record.
TEST_F(DBTablePrinterTest, PrintsEveryRecordOfItsDataSet) {
  TDBTablePrinter printer;
  UseArial(printer);
  printer.SetDataSet(Table("customers"));
  AddField(printer, "custno", 0.8);
  AddField(printer, "company");
  EXPECT_EQ(PrintedRows(printer), (TRows{"1 Alpha", "2 Beta", "3 Gamma"}));
  // The dataset stays open after the report.
  EXPECT_TRUE(printer.DataSet()->Active());
}

// With no records, the heading and footer sections still print, and no row lines appear between
// them.
TEST_F(DBTablePrinterTest, EmptyDataSetPrintsItsSectionsAndNoRows) {
  FDatabase->Execute("DELETE FROM customers");
  TDBTablePrinter printer;
  UseArial(printer);
  printer.SetDataSet(Table("customers"));
  AddField(printer, "company")->SetHeading("Company");
  printer.CreateSection("Headings", stBodyHeader)->SetOutputType(otHeadings);
  TTableSection* footer = printer.CreateSection("Footer", stBodyFooter);
  footer->SetText("End of list");
  footer->SetBoxLines(blNone);
  EXPECT_EQ(PrintedRows(printer), (TRows{"Company", "End of list"}));
}

// Beta (2) has no orders and prints no detail lines. Order 104 of customer 9 matches no master and
// never prints.
TEST_F(DBTablePrinterTest, DetailPrintsTheRecordsOfOneKeyField) {
  TDBTablePrinter master, detail;
  CustomersWithOrders(master, detail);
  detail.SetMasterKey("custno");
  detail.SetDetailKey("custno");
  EXPECT_EQ(PrintedRows(master),
            (TRows{"1 Alpha", "101 bolts", "102 nuts", "2 Beta", "3 Gamma", "103 gears"}));
  // The range of the last master record stays on the detail's table.
  TTable* orders = static_cast<TTable*>(detail.DataSet());
  orders->First();
  EXPECT_EQ(orders->FieldByName("orderno")->AsInteger(), 103);
  orders->Next();
  EXPECT_TRUE(orders->Eof());
}

// Both key fields must match. Dora (FR, Bonn) and Eve (DE, Paris) match no place on both fields,
// so neither is printed.
TEST_F(DBTablePrinterTest, DetailPrintsTheRecordsOfTwoKeyFields) {
  TDBTablePrinter master, detail;
  UseArial(master);
  master.SetDataSet(Table("places"));
  AddField(master, "country", 0.5);
  AddField(master, "city");
  UseArial(detail);
  detail.SetDataSet(Table("staff"));
  AddField(detail, "person");
  master.SetDetailTablePrinter(&detail);
  detail.SetMasterKey("country;city");
  detail.SetDetailKey("country;city");
  EXPECT_EQ(PrintedRows(master), (TRows{"DE Berlin", "Anna", "DE Bonn", "Ben", "FR Paris", "Chloe"}));
}

// Only country is copied from master to detail. Each DE place gets every DE person in staff-key
// order: Berlin gets Anna, Ben, Eve, and Bonn gets Anna, Ben, Eve again. Paris gets FR Bonn Dora
// before FR Paris Chloe.
TEST_F(DBTablePrinterTest, MasterKeyLongerThanDetailKeyCopiesOnlyTheFirstPair) {
  TDBTablePrinter master, detail;
  UseArial(master);
  master.SetDataSet(Table("places"));
  AddField(master, "city");
  UseArial(detail);
  detail.SetDataSet(Table("staff"));
  AddField(detail, "person");
  master.SetDetailTablePrinter(&detail);
  detail.SetMasterKey("country;city");
  detail.SetDetailKey("country");
  // Every person of the master's country, whatever the city; in the order of the detail key
  // and then the staff table's primary key.
  EXPECT_EQ(PrintedRows(master),
            (TRows{"Berlin", "Anna", "Ben", "Eve", "Bonn", "Anna", "Ben", "Eve", "Paris", "Dora", "Chloe"}));
}

// An empty list gives no names, while "a;;b" keeps an empty name between the semicolons. Names
// longer than 40 characters are cut to 40 by the setters.
TEST_F(DBTablePrinterTest, KeyListsAreSplitAtSemicolonsAndCutToFortyCharacters) {
  EXPECT_EQ(KeyFieldNames("country;city"), (std::vector<std::string>{"country", "city"}));
  EXPECT_EQ(KeyFieldNames("custno"), (std::vector<std::string>{"custno"}));
  EXPECT_EQ(KeyFieldNames(""), (std::vector<std::string>{}));
  EXPECT_EQ(KeyFieldNames("a;;b"), (std::vector<std::string>{"a", "", "b"}));
  TDBTablePrinter printer;
  printer.SetDetailKey(std::string(45, 'k'));
  EXPECT_EQ(printer.DetailKey(), std::string(40, 'k'));
  TDBTableColumn column;
  column.SetFieldName(std::string(41, 'f'));
  column.SetLookupKey(std::string(50, 'l'));
  EXPECT_EQ(column.FieldName().size(), 40u);
  EXPECT_EQ(column.LookupKey().size(), 40u);
}

// The plain master has no dataset. Its two rows come from the events: OnInitTable resets row to 0
// and is valid, and OnGetNextRow stays valid while ++row < 2. The dataset-based detail never
// prints a line.
TEST_F(DBTablePrinterTest, DetailOfAPlainTablePrinterPrintsNothing) {
  TTablePrinter master;
  UseArial(master);
  int row = 0;
  master.OnInitTable = [&](TTablePrinter*, bool& Valid) { Valid = (row = 0) < 2; };
  master.OnGetNextRow = [&](TTablePrinter*, bool& Valid) { Valid = ++row < 2; };
  TTableColumn* label = master.CreateColumn("Label");
  label->SetBoxLines(blNone);
  label->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText("Row " + std::to_string(row + 1)); };
  TDBTablePrinter detail;
  UseArial(detail);
  detail.SetDataSet(Table("orders"));
  AddField(detail, "item");
  detail.SetMasterKey("custno");
  detail.SetDetailKey("custno");
  master.SetDetailTablePrinter(&detail);
  EXPECT_EQ(PrintedRows(master), (TRows{"Row 1", "Row 2"}));
}

// The detail's query has a parameter instead of key fields. The handler reopens it for each
// customer, and the descending order shows that the handler's rows are used as they are: 102
// before 101.
TEST_F(DBTablePrinterTest, OnInitMasterTakesOverTheKeyRange) {
  TDBTablePrinter master, detail;
  CustomersWithOrders(master, detail);
  // A query the handler reopens with the master's key; no key fields are given at all.
  TQuery orders;
  orders.SetDatabaseName(FDatabase->Name());
  orders.SQL()->SetText("select orderno, item from orders where custno = :cust order by orderno desc");
  detail.SetDataSet(&orders);
  detail.OnInitMaster = [&](TTablePrinter*, bool& Valid) {
    const int custno = master.DataSet()->FieldByName("custno")->AsInteger();
    orders.Close();
    orders.ParamByName("cust")->SetAsInteger(custno);
    orders.Open();
    // Valid false skips the detail for Beta entirely, including sections an empty detail would
    // print.
    Valid = custno != 2;  // Beta's orders are not wanted, not even an empty detail
  };
  EXPECT_EQ(PrintedRows(master),
            (TRows{"1 Alpha", "102 nuts", "101 bolts", "2 Beta", "3 Gamma", "103 gears"}));
}

// The detail's "Orders:" header does not print either, so refusing in OnInitMaster skips the whole
// detail, sections included.
TEST_F(DBTablePrinterTest, OnInitMasterThatRefusesPrintsNoDetail) {
  TDBTablePrinter master, detail;
  CustomersWithOrders(master, detail);
  detail.SetMasterKey("custno");
  detail.SetDetailKey("custno");
  TTableSection* header = detail.CreateSection("Orders", stBodyHeader);
  header->SetText("Orders:");
  header->SetBoxLines(blNone);
  detail.OnInitMaster = [](TTablePrinter*, bool& Valid) { Valid = false; };
  EXPECT_EQ(PrintedRows(master), (TRows{"1 Alpha", "2 Beta", "3 Gamma"}));
}

// The handler opens the table and moves to the second record. Because the printer does not rewind,
// Alpha is skipped.
TEST_F(DBTablePrinterTest, OnInitTableTakesOverOpeningAndTheFirstRecord) {
  TDBTablePrinter printer;
  UseArial(printer);
  TTable* customers = Table("customers");
  printer.SetDataSet(customers);
  AddField(printer, "company");
  // The handler starts at the second record; the printer neither opens nor rewinds.
  printer.OnInitTable = [&](TTablePrinter*, bool& Valid) {
    customers->Open();
    customers->Next();
    Valid = true;
  };
  EXPECT_EQ(PrintedRows(printer), (TRows{"Beta", "Gamma"}));
  // A handler that finds no rows: the dataset is left closed.
  customers->Close();
  // When the handler returns Valid false on a closed table, nothing prints and the printer does
  // not open the table.
  printer.OnInitTable = [](TTablePrinter*, bool& Valid) { Valid = false; };
  EXPECT_EQ(PrintedRows(printer), TRows{});
  EXPECT_FALSE(customers->Active());
}

// The printer prints 101 first. The handler then moves twice, to 103, and then from 104 to Eof,
// where Valid becomes false. So 102 and 104 are never printed.
TEST_F(DBTablePrinterTest, OnGetNextRowTakesOverMovingOn) {
  TDBTablePrinter printer;
  UseArial(printer);
  TTable* orders = Table("orders");
  printer.SetDataSet(orders);
  AddField(printer, "orderno");
  printer.OnGetNextRow = [&](TTablePrinter*, bool& Valid) {
    orders->Next();
    if (!orders->Eof()) orders->Next();  // every other record
    Valid = !orders->Eof();
  };
  EXPECT_EQ(PrintedRows(printer), (TRows{"101", "103"}));
}

// Rows of customer 1 (bolts, nuts) are left out; gears (customer 3) and springs (customer 9)
// remain.
TEST_F(DBTablePrinterTest, OnValidateRowLeavesOutRecords) {
  TDBTablePrinter printer;
  UseArial(printer);
  TTable* orders = Table("orders");
  printer.SetDataSet(orders);
  AddField(printer, "item");
  printer.OnValidateRow = [&](TTablePrinter*, bool& Valid) {
    Valid = orders->FieldByName("custno")->AsInteger() != 1;
  };
  EXPECT_EQ(PrintedRows(printer), (TRows{"gears", "springs"}));
}

// The middle column looks up custno in customers and shows company, so Alpha and Gamma appear
// between item and orderno.
TEST_F(DBTablePrinterTest, LookupColumnShowsTheFoundRecordAndNothingWhenThereIsNone) {
  TDBTablePrinter printer;
  UseArial(printer);
  printer.SetDataSet(Table("orders"));
  AddField(printer, "item");
  TDBTableColumn* company = AddField(printer, "custno");
  company->SetLookupDataSet(Table("customers"));
  company->SetLookupKey("custno");
  company->SetLookupDisplay("company");
  AddField(printer, "orderno");
  // Customer 9 does not exist: the company cell stays empty and the row still prints.
  EXPECT_EQ(PrintedRows(printer),
            (TRows{"bolts Alpha 101", "nuts Alpha 102", "gears Gamma 103", "springs 104"}));
}

// When the lookup dataset or the printer's DataSet is destroyed, the pointer held to it becomes
// null, so no dangling pointer is left behind.
TEST_F(DBTablePrinterTest, LookupDataSetIsForgottenWhenItIsDestroyed) {
  TDBTableColumn column;
  {
    TTable lookup;
    column.SetLookupDataSet(&lookup);
    EXPECT_EQ(column.LookupDataSet(), &lookup);
  }
  EXPECT_EQ(column.LookupDataSet(), nullptr);
  TDBTablePrinter printer;
  {
    TTable rows;
    printer.SetDataSet(&rows);
  }
  EXPECT_EQ(printer.DataSet(), nullptr);
}

// The column name is the printer name plus the description with the blank dropped: "Orders" plus
// "Sale date" gives "OrdersSaledate". The column gets the printer's owner as its owner.
TEST_F(DBTablePrinterTest, CreateColumnMakesADatasetColumnNamedAfterThePrinter) {
  TComponent owner;
  auto* printer = new TDBTablePrinter(&owner);
  printer->SetName("Orders");
  TTableColumn* column = printer->CreateColumn("Sale date");
  ASSERT_NE(dynamic_cast<TDBTableColumn*>(column), nullptr);
  EXPECT_EQ(column->Name(), "OrdersSaledate");
  EXPECT_EQ(column->Description(), "Sale date");
  EXPECT_EQ(column->Owner(), &owner);
  EXPECT_EQ(printer->Column(1), column);
  // The renaming rule follows the description.
  column->SetDescription("Ship date");
  EXPECT_EQ(column->Name(), "OrdersShipdate");
}

// Key ranges need a TTable. A query with keys, whether as detail or as master, raises
// EInvalidCast, and the message names the query by its Name.
TEST_F(DBTablePrinterTest, DetailOrMasterThatIsNotAnIndexedTableIsAnInvalidCast) {
  TDBTablePrinter master, detail;
  CustomersWithOrders(master, detail);
  detail.SetMasterKey("custno");
  detail.SetDetailKey("custno");
  TQuery query;
  query.SetName("qryOrders");
  query.SetDatabaseName(FDatabase->Name());
  query.SQL()->SetText("select * from orders");
  detail.SetDataSet(&query);
  try {
    PrintedRows(master);
    FAIL() << "no error";
  } catch (const EInvalidCast& error) {
    EXPECT_NE(error.Message().find("Invalid class typecast"), std::string::npos) << error.Message();
    EXPECT_NE(error.Message().find("query 'qryOrders'"), std::string::npos) << error.Message();
  }
  detail.SetDataSet(Table("orders"));
  query.SQL()->SetText("select * from customers");
  master.SetDataSet(&query);
  EXPECT_THROW(PrintedRows(master), EInvalidCast);
}

// ===== The field rule =====

namespace {

// Name feeds the test name and PrintTo, so GoogleTest shows the case name rather than the struct's
// raw bytes.
struct TCellCase {
  const char* Name;
  const char* Field;
  const char* Format;  // the column's DisplayFormat
  const char* Text;    // the cell text
  friend void PrintTo(const TCellCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class DBCellTextTest : public ::testing::TestWithParam<TCellCase> {
protected:
  // The kinds table has one column per field type. Record 1 fills each one, and record 2 sets only
  // id, so its other fields are null. The pagepress_fields rows give word_, money and picture
  // another field type, and give shown its own display format.
  void SetUp() override {
    FSavedSettings = FormatSettings;
    FormatSettings = TFormatSettings::Create();
    FDatabase = std::make_unique<TTestDatabase>(std::initializer_list<const char*>{
        "CREATE TABLE kinds (id INTEGER PRIMARY KEY, small SMALLINT, whole INTEGER, word_ INTEGER, big "
        "BIGINT, real_ DOUBLE PRECISION, shown DOUBLE PRECISION, money DOUBLE PRECISION, price "
        "NUMERIC(10,2), "
        "day DATE, clock TIME, moment TIMESTAMP, flag BOOLEAN, name VARCHAR(12), notes TEXT, coded TEXT, "
        "picture BYTEA)",
        "INSERT INTO kinds VALUES (1, -7, 123456, 65000, 9000000000, 1234.5678, 1234.5678, 1234.5, 19.99, "
        "'2024-03-05', '08:15:00', '2024-03-05 14:30:15', 1, 'Café', 'Line one\nLine two', "
        "'Plain \x01"
        "B1\x04"
        "bold', x'00FF10')",
        "INSERT INTO kinds (id) VALUES (2)",
        "CREATE TABLE pagepress_fields (table_name VARCHAR(64), field_name VARCHAR(64), field_type "
        "VARCHAR(16), display_width INTEGER, display_format VARCHAR(40))",
        "INSERT INTO pagepress_fields VALUES ('kinds', 'word_', 'Word', NULL, NULL)",
        "INSERT INTO pagepress_fields VALUES ('kinds', 'money', 'Currency', NULL, NULL)",
        "INSERT INTO pagepress_fields VALUES ('kinds', 'shown', NULL, NULL, '#,##0.0')",
        "INSERT INTO pagepress_fields VALUES ('kinds', 'picture', 'Graphic', NULL, NULL)"});
    // The connection is renewed after the tables are written and before the table is first opened.
    FDatabase->Reconnect();
    FTable.SetDatabaseName(FDatabase->Name());
    FTable.SetTableName("kinds");
    FPrinter.SetDataSet(&FTable);
    // The column comes from the printer, so it is a TDBTableColumn bound to the printer's table.
    FColumn = static_cast<TDBTableColumn*>(FPrinter.CreateColumn("Cell"));
  }
  void TearDown() override { FormatSettings = FSavedSettings; }

  // The text the column loads for the current record of the table.
  std::string CellText(const std::string& Field, const std::string& Format) {
    if (!FTable.Active()) FTable.Open();
    FColumn->SetFieldName(Field);
    FColumn->SetDisplayFormat(Format);
    FColumn->SetOutputKind(otText);
    FColumn->LoadCellText();
    return FColumn->MemoBuf()->Text();
  }

  TFormatSettings FSavedSettings;
  std::unique_ptr<TTestDatabase> FDatabase;
  TTable FTable;
  TDBTablePrinter FPrinter;
  TDBTableColumn* FColumn = nullptr;
};

}  // namespace

TEST_P(DBCellTextTest, FieldBecomesCellText) {
  const TCellCase& c = GetParam();
  EXPECT_EQ(CellText(c.Field, c.Format), c.Text);
}

// The last argument names each case after its Name, so a case shows as
// "Types/DBCellTextTest.FieldBecomesCellText/DatePlain".
INSTANTIATE_TEST_SUITE_P(
    Types, DBCellTextTest,
    ::testing::Values(
        TCellCase{"SmallintPlain", "small", "", "-7"}, TCellCase{"SmallintFormatted", "small", "000", "-007"},
        TCellCase{"IntegerPlain", "whole", "", "123456"},
        TCellCase{"IntegerFormatted", "whole", "#,##0", "123,456"},
        TCellCase{"WordPlain", "word_", "", "65000"},
        TCellCase{"WordFormatted", "word_", "#,##0.0", "65,000.0"},
        TCellCase{"FloatPlain", "real_", "", "1234.5678"},
        TCellCase{"FloatRoundedToTwoDecimals", "real_", "0.00", "1234.57"},
        // Without a column format the field's own DisplayFormat shows.
        TCellCase{"FloatWithFieldFormat", "shown", "", "1,234.6"},
        TCellCase{"FloatColumnFormatWins", "shown", "0.000", "1234.568"},
        TCellCase{"CurrencyPlain", "money", "", "$1,234.50"},
        TCellCase{"CurrencyFormatted", "money", "0.0", "1234.5"}, TCellCase{"BCDPlain", "price", "", "19.99"},
        TCellCase{"BCDFormatted", "price", "0.000", "19.990"}, TCellCase{"DatePlain", "day", "", "3/5/2024"},
        TCellCase{"DateFormatted", "day", "dd mmm yyyy", "05 Mar 2024"},
        TCellCase{"TimePlain", "clock", "", "8:15:00 AM"},
        TCellCase{"TimeFormatted", "clock", "hh:nn", "08:15"},
        TCellCase{"DateTimePlain", "moment", "", "3/5/2024 2:30:15 PM"},
        TCellCase{"DateTimeFormatted", "moment", "yyyy-mm-dd hh:nn", "2024-03-05 14:30"},
        // Every other type shows its display text, whatever the format.
        TCellCase{"LargeintIgnoresFormat", "big", "#,##0", "9000000000"},
        TCellCase{"BooleanIgnoresFormat", "flag", "0.00", "True"},
        TCellCase{"StringIgnoresFormat", "name", "0.00", "Caf\xE9"},
        TCellCase{"GraphicShowsItsKind", "picture", "0.00", "(GRAPHIC)"},
        // A memo's text itself, not its display text "(MEMO)".
        TCellCase{"MemoPlain", "notes", "", "Line one\nLine two"},
        TCellCase{"MemoIgnoresFormat", "notes", "0.00", "Line one\nLine two"}),
    [](const ::testing::TestParamInfo<TCellCase>& Info) { return std::string(Info.param.Name); });

// Record 2 is null in every listed field. The cell stays empty with or without a format, even when
// a date format is given to a number.
TEST_F(DBCellTextTest, NullValuesGiveEmptyCellsWithOrWithoutFormat) {
  FTable.Open();
  FTable.Next();
  for (const char* field : {"small", "whole", "real_", "money", "day", "clock", "moment", "name"}) {
    EXPECT_EQ(CellText(field, ""), "") << field;
    EXPECT_EQ(CellText(field, "0.00"), "") << field;
  }
  EXPECT_EQ(CellText("small", "yyyy"), "");
}

// The displayed text leaves out the embedded codes, while the buffer still reports that it holds
// codes.
TEST_F(DBCellTextTest, MemoKeepsItsFormattingCodes) {
  EXPECT_EQ(CellText("coded", ""), "Plain bold");
  EXPECT_TRUE(FColumn->MemoBuf()->HasCodes());
}

// RichTextNext applies to one load only. The first load parses the RTF, and the second shows the
// raw RTF text.
TEST_F(DBCellTextTest, MemoIsRichTextWhenTheRowAsksForIt) {
  FDatabase->Execute("UPDATE kinds SET notes = '{\\rtf1\\ansi {\\b Strong} words}' WHERE id = 1");
  FColumn->MemoBuf()->RichTextNext = true;
  EXPECT_EQ(CellText("notes", ""), "Strong words");
  EXPECT_TRUE(FColumn->MemoBuf()->HasCodes());
  // One-shot: the next row's memo is plain text again.
  EXPECT_EQ(CellText("notes", ""), "{\\rtf1\\ansi {\\b Strong} words}");
}

// The stored bytes come through unchanged, both through the column and through a TDBMemoBuf loaded
// directly from the field.
TEST_F(DBCellTextTest, MemoTextIsTakenAsEngineText) {
  // "Ã©" in the code page is also a valid UTF-8 sequence; it must stay two characters.
  FDatabase->Execute("UPDATE kinds SET notes = 'Ã©' WHERE id = 1");
  EXPECT_EQ(CellText("notes", ""), "\xC3\xA9");
  TDBMemoBuf memo;
  memo.LoadMemoField(FTable.FieldByName("notes"));
  EXPECT_EQ(memo.Text(), "\xC3\xA9");
}

// Heading and grand-total rows do not read the field. The total 12.5 is formatted with the
// column's "0.00", which gives "12.50".
TEST_F(DBCellTextTest, HeadingAndTotalsRowsKeepTheirOwnText) {
  FColumn->SetHeading("Amount");
  FColumn->SetFieldName("real_");
  FColumn->SetDisplayFormat("0.00");
  FColumn->SetGrandTotal(12.5);
  FTable.Open();
  FColumn->SetOutputKind(otHeadings);
  FColumn->LoadCellText();
  EXPECT_EQ(FColumn->MemoBuf()->Text(), "Amount");
  FColumn->SetOutputKind(otGrandTotals);
  FColumn->LoadCellText();
  EXPECT_EQ(FColumn->MemoBuf()->Text(), "12.50");
}

// The error for an unknown field names both the field and the table.
TEST_F(DBCellTextTest, UnknownFieldNamesTheFieldAndTheTable) {
  try {
    CellText("discount", "");
    FAIL() << "no error";
  } catch (const EDatabaseError& error) {
    EXPECT_NE(error.Message().find("Field 'discount' not found in table 'kinds'"), std::string::npos)
        << error.Message();
  }
}

// The Graphic field of the demonstration biolife table holds a 120 by 120 picture, which
// LoadGraphicField decodes into the bitmap.
TEST(DBMemoBufTest, GraphicFieldLoadsIntoABitmap) {
  TTable biolife;
  biolife.SetDatabaseName("DBDEMOS");
  biolife.SetTableName("biolife");
  biolife.Open();
  TBitmap bitmap;
  LoadGraphicField(biolife.FieldByName("Graphic"), &bitmap);
  EXPECT_EQ(bitmap.Width(), 120);
  EXPECT_EQ(bitmap.Height(), 120);
}
