// Dataset table printers over the demonstration database: a master-detail report of the
// customers and their orders rendered to PDF and read back with pdftotext, row for row against
// a query of the same data; and reports whose data cannot be reached, which fail with an error
// naming what is missing and leave no half-written file (an older file of that name stays).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "TableTestSupport.h"
#include "data/DBErrors.h"
#include "data/Database.h"
#include "data/Field.h"
#include "data/Query.h"
#include "data/Table.h"
#include "dataaccess/RefusingSocket.h"
#include "platform/AnsiCodePage.h"
#include "platform/FormatSettings.h"
#include "tables/VXDBTablePrinter.h"

using namespace pagepress;
using namespace tabletest;

namespace {

// The non-empty lines of Text with their runs of blanks made one blank.
std::vector<std::string> SqueezedLines(const std::string& Text) {
  // Each line is split into words by stream extraction, which skips every run of whitespace, and
  // the words are joined with single blanks. A line of only blanks gives an empty row and is
  // dropped, so "  1221    Kauai  Dive " becomes "1221 Kauai Dive" and a blank line disappears.
  std::vector<std::string> rows;
  for (const std::string& line : Lines(Text)) {
    std::istringstream words(line);
    std::string word, row;
    while (words >> word) row += (row.empty() ? "" : " ") + word;
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

TDBTableColumn* AddField(TTablePrinter& Printer, const std::string& FieldName, const std::string& Heading,
                         double Width, const std::string& Format = "") {
  // The cast relies on a TDBTablePrinter creating TDBTableColumn objects from CreateColumn. An
  // empty Format sets no DisplayFormat, so the field's own text shows.
  auto* column = static_cast<TDBTableColumn*>(Printer.CreateColumn(FieldName));
  column->SetFieldName(FieldName);
  column->SetHeading(Heading);
  column->SetWidth(Width);
  column->SetDisplayFormat(Format);
  column->SetBoxLines(blNone);
  return column;
}

void UseArial(TTablePrinter& Printer) {
  Printer.Font()->SetName("Arial");
  Printer.Font()->SetSize(10);
}

// The table is owned by Holder and the printer only gets the raw pointer, so Holder must outlive
// the report. Assigning a new table destroys any table Holder already held.
TTable* OpenableTable(std::unique_ptr<TTable>& Holder, const std::string& Database, const std::string& Name) {
  Holder = std::make_unique<TTable>();
  Holder->SetDatabaseName(Database);
  Holder->SetTableName(Name);
  return Holder.get();
}

}  // namespace

TEST(DBTablePrinterReport, CustomersWithTheirOrdersMatchAQueryOfTheSameData) {
  std::unique_ptr<TTable> customers, orders;
  TDBTablePrinter master, detail;
  UseArial(master);
  // The detail starts further right (1.0) than the master (0.5), so its rows are set off from
  // their customer.
  master.SetStartPos(0.5);
  master.SetDataSet(OpenableTable(customers, "DBDEMOS", "customer"));
  AddField(master, "CustNo", "Customer", 1.0, "0");
  AddField(master, "Company", "Company", 3.0);
  // Only the master has a headings section; its "Customer Company" line is counted per page below
  // and kept out of the compared rows.
  master.CreateSection("Headings", stBodyHeader)->SetOutputType(otHeadings);
  UseArial(detail);
  detail.SetStartPos(1.0);
  detail.SetDataSet(OpenableTable(orders, "DBDEMOS", "orders"));
  // With both keys on CustNo, each customer's detail range holds only that customer's orders.
  detail.SetMasterKey("CustNo");
  detail.SetDetailKey("CustNo");
  AddField(detail, "OrderNo", "Order", 1.0);
  AddField(detail, "SaleDate", "Sold", 1.5, "yyyy-mm-dd");
  AddField(detail, "ItemsTotal", "Total", 1.5, "0.00")->SetJustify(pjRight);
  master.SetDetailTablePrinter(&detail);

  TMemoryStream stream;
  RecordReport(stream, [&](TReportFiler& R) { master.Execute(&R); });
  TTempFolder folder;
  const std::string pdf = folder.File("orders.pdf");
  RenderPdf(stream, pdf);
  const std::string text = pdftest::PdfToText(pdf);
  // pdftotext ends each page with a form feed, so counting them counts pages; the headings check
  // further down depends on this count.
  EXPECT_GE(Occurrences(text, "\f"), 3) << "a report of several pages";

  // The same rows as the database gives them, formatted by SQL itself.
  TQuery query;
  // The left join keeps customers without orders, with a null OrderNo. printf('%d'),
  // strftime('%Y-%m-%d') and printf('%.2f') give the same text as the column formats "0",
  // "yyyy-mm-dd" and "0.00". The ordering follows master, then detail.
  query.SetDatabaseName("DBDEMOS");
  query.SQL()->SetText(
      "select printf('%d', c.CustNo) as cust, c.Company as company, o.OrderNo as orderno, "
      "strftime('%Y-%m-%d', o.SaleDate) as sold, printf('%.2f', o.ItemsTotal) as total "
      "from customer c left join orders o on o.CustNo = c.CustNo order by c.CustNo, o.OrderNo");
  query.Open();
  std::vector<std::string> expected;
  std::string lastCustomer;
  int orderCount = 0;
  // A customer line is added only when the customer number changes, so a customer with two orders
  // gives one customer line and two order lines.
  for (; !query.Eof(); query.Next()) {
    const std::string customer = query.FieldByName("cust")->AsString();
    if (customer != lastCustomer) {
      // The company text from the database is converted to UTF-8, because pdftotext writes UTF-8.
      expected.push_back(customer + " " + AnsiToUtf8(query.FieldByName("company")->AsString()));
      lastCustomer = customer;
    }
    // A null order number comes from the left join for a customer with no orders: it keeps the
    // customer line and adds no order line.
    if (query.FieldByName("orderno")->IsNull()) continue;
    expected.push_back(query.FieldByName("orderno")->AsString() + " " +
                       query.FieldByName("sold")->AsString() + " " + query.FieldByName("total")->AsString());
    ++orderCount;
  }
  // The expected list has one line per customer (55) plus one per order. A wrong join or grouping
  // stops the test here, before the long comparison.
  ASSERT_EQ(expected.size(), 55u + orderCount);

  std::vector<std::string> printed;
  int headings = 0;
  for (const std::string& row : SqueezedLines(text)) {
    if (row == "Customer Company") {
      ++headings;  // on every page
      continue;
    }
    printed.push_back(row);
  }
  // The heading line repeats on each page, so there are as many headings as form feeds.
  EXPECT_EQ(headings, Occurrences(text, "\f"));
  // The rows are compared in order, so a detail printed under the wrong customer, or out of order,
  // fails.
  EXPECT_EQ(printed, expected);
}

// ===== Data that cannot be reached =====

namespace {

class DBTablePrinterFailure : public ::testing::Test {
protected:
  // The printer is set up without a DataSet; each test sets the data it cannot reach.
  void SetUp() override {
    UseArial(FPrinter);
    FPrinter.SetName("CustomerList");
    // The column is kept so that MissingField can point it at another field name.
    FColumn = AddField(FPrinter, "Company", "Company", 3.0);
    // A report of that name exists from an earlier run.
    pdftest::WriteFileBytes(Output(), "an earlier report");
  }

  std::string Output() const { return FFolder.File("customers.vsn"); }

  // Runs the report into Output and returns the error it fails with.
  std::string FailingReport() {
    // The filer writes straight to Output in file mode, so the checks afterwards show whether a
    // failing run leaves that file alone.
    TReportFiler filer;
    filer.SetStreamMode(smFile);
    filer.SetFileName(Output());
    // The handler captures filer and the fixture by reference. It prints one line before the table
    // printer runs, so something has already been written when the data fails.
    filer.OnPrint = [&](TObject*) {
      filer.PrintLn("Customers");
      FPrinter.Execute(&filer);
    };
    try {
      filer.Execute();
    } catch (const Exception& error) {
      return error.Message();
    }
    // This text stands in for a run that ended without an exception; a successful report returns
    // it.
    return "(no error)";
  }

  // Each part must appear somewhere in the message. Afterwards the earlier file must hold its old
  // bytes and must be the only file in the folder.
  void ExpectFailure(std::initializer_list<std::string> Parts) {
    const std::string message = FailingReport();
    for (const std::string& part : Parts)
      EXPECT_NE(message.find(part), std::string::npos) << message << "\nmissing: " << part;
    // Nothing half-written: the earlier file is untouched and no other file is left.
    EXPECT_EQ(pdftest::ReadFileBytes(Output()), "an earlier report");
    EXPECT_EQ(FFolder.Files(), std::vector<std::string>{"customers.vsn"});
  }

  // FFolder is declared first, so it is destroyed last, after the table and database that refer to
  // files in it.
  TTempFolder FFolder;
  TDBTablePrinter FPrinter;
  TDBTableColumn* FColumn = nullptr;
  // The table and database live in the fixture so they stay alive while the printer uses them
  // during FailingReport.
  std::unique_ptr<TTable> FTable;
  std::unique_ptr<TDatabase> FDatabase;
};

}  // namespace

// "DBDEMOZ" is not a known alias; the message must name it.
TEST_F(DBTablePrinterFailure, MissingAlias) {
  FPrinter.SetDataSet(OpenableTable(FTable, "DBDEMOZ", "customer"));
  ExpectFailure({"Unknown database alias 'DBDEMOZ'"});
}

TEST_F(DBTablePrinterFailure, MissingTable) {
  FPrinter.SetDataSet(OpenableTable(FTable, "DBDEMOS", "customers_old"));
  ExpectFailure({"Table 'customers_old' not found in database 'DBDEMOS'"});
}

// The customer table opens, but the column asks for a field it lacks; the message names the field,
// the table and the database.
TEST_F(DBTablePrinterFailure, MissingField) {
  FPrinter.SetDataSet(OpenableTable(FTable, "DBDEMOS", "customer"));
  FColumn->SetFieldName("Discount");
  ExpectFailure({"Field 'Discount' not found in table 'customer' of database 'DBDEMOS'"});
}

// No DataSet is set at all; the message uses the Name given in SetUp.
TEST_F(DBTablePrinterFailure, MissingDataSet) {
  ExpectFailure({"Table printer 'CustomerList' has no DataSet"});
}

// The file's contents are plain text, long enough to be read, so opening fails on the contents
// rather than on a missing file.
TEST_F(DBTablePrinterFailure, FileThatIsNotSQLite) {
  const std::string notes = FFolder.File("notes.db");
  pdftest::WriteFileBytes(notes, "Plain notes, not an SQLite database at all; long enough to be read.\n");
  // The TDatabase registers the alias "NOTES" with the SQLite driver on that file, and the table
  // reaches it through that alias name.
  FDatabase = std::make_unique<TDatabase>();
  FDatabase->SetDatabaseName("NOTES");
  FDatabase->SetDriverName("QSQLITE");
  FDatabase->Params()->SetValues("DATABASE", notes);
  FPrinter.SetDataSet(OpenableTable(FTable, "NOTES", "customer"));
  // ExpectFailure is not used here because the folder also holds notes.db, so the list of files is
  // checked by hand.
  const std::string message = FailingReport();
  EXPECT_NE(message.find("Cannot open database 'NOTES' (QSQLITE " + notes + ")"), std::string::npos)
      << message;
  EXPECT_NE(message.find("file is not a database"), std::string::npos) << message;
  EXPECT_EQ(pdftest::ReadFileBytes(Output()), "an earlier report");
  EXPECT_EQ(FFolder.Files(), (std::vector<std::string>{"customers.vsn", "notes.db"}));
}

TEST_F(DBTablePrinterFailure, ServerThatRefusesTheConnection) {
  // The socket refuses connections; its host and port are given to the PostgreSQL driver, so the
  // failure is a refused connection and not an unknown host.
  TRefusingSocket server;
  FDatabase = std::make_unique<TDatabase>();
  FDatabase->SetDatabaseName("REFUSING");
  FDatabase->SetDriverName("QPSQL");
  FDatabase->Params()->SetValues("DATABASE", "dbdemos");
  FDatabase->Params()->SetValues("HOST", server.Host());
  FDatabase->Params()->SetValues("PORT", std::to_string(TRefusingSocket::Port));
  FPrinter.SetDataSet(OpenableTable(FTable, "REFUSING", "customer"));
  ExpectFailure({"Cannot connect to database 'REFUSING'", "Connection refused"});
}

// A run that reaches the data replaces the earlier bytes and still leaves only the one file in the
// folder.
TEST_F(DBTablePrinterFailure, ReportThatSucceedsReplacesTheEarlierFile) {
  FPrinter.SetDataSet(OpenableTable(FTable, "DBDEMOS", "customer"));
  EXPECT_EQ(FailingReport(), "(no error)");
  EXPECT_EQ(FFolder.Files(), std::vector<std::string>{"customers.vsn"});
  TMemoryStream stream;
  stream.LoadFromFile(Output());
  // The first page of the written file must contain a company name from the customer table, which
  // shows the report output replaced the placeholder.
  EXPECT_NE(Occurrences(TextPages(stream).front(), "Reef Runner Scuba Supply"), 0);
}
