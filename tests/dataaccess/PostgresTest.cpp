// The alias mechanism reaches a PostgreSQL server through the QPSQL driver: a throw-away
// server gets the demonstration data from the same scripts, and every table reads the
// same there as from the SQLite database.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "DemoDatabaseBuilder.h"
#include "PostgresServer.h"
#include "data/DBErrors.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/Table.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"
#include "platform/TempDir.h"
#include "render/RenderTestSupport.h"
#include "tables/VXDBTablePrinter.h"
#include "writers/LxRender_PDF.h"
#include "writers/PdfTestTools.h"

using namespace pagepress;

namespace {

const char* const ServerPassword = "reef-42-secret";

// A session whose aliases file names the server as PGDEMOS.
class TServerSession {
public:
  // The session's name holds the process id; its alias file, kept in a temporary folder for the
  // session's life, names the server's socket folder as host plus its port and user, but no
  // password, which the tests give through the environment or OnPassword.
  explicit TServerSession(const TPostgresServer& Server) {
    FSession.SetSessionName("postgres-test-" + std::to_string(getpid()));
    const std::string file = FTemp.File("aliases.conf");
    std::ofstream(file) << "[PGDEMOS]\nDriver=QPSQL\nDatabase=" << TPostgresServer::Database()
                        << "\nHost=" << Server.SocketFolder() << "\nPort=" << Server.Port()
                        << "\nUser=" << TPostgresServer::User() << "\n";
    FSession.SetAliasFile(file);
  }
  TSession& Session() { return FSession; }

private:
  TTempDir FTemp;
  TSession FSession;
};

// Sets an environment variable for the life of the object.
class TEnvironment {
public:
  // The destructor unsets the variable rather than restoring an earlier value; FName keeps the
  // pointer, so Name must outlive the object, as string literals do.
  TEnvironment(const char* Name, const char* Value) : FName(Name) { setenv(Name, Value, 1); }
  ~TEnvironment() { unsetenv(FName); }

private:
  const char* FName;
};

// First the field definitions must agree: names without regard to case, type, width and format.
// Then both datasets are walked in step, comparing each field's display text and bytes; Expected's
// rows drive the loop, a missing row ends the check, extra rows are reported, and an empty
// Expected fails.
void ExpectSameRows(TDataSet& Expected, TDataSet& Actual, const std::string& What) {
  ASSERT_EQ(Expected.FieldCount(), Actual.FieldCount()) << What;
  for (int i = 0; i < Expected.FieldCount(); ++i) {
    TField* e = Expected.Fields(i);
    TField* a = Actual.Fields(i);
    EXPECT_TRUE(SameText(e->FieldName(), a->FieldName())) << What << ": " << e->FieldName();
    EXPECT_EQ(FieldTypeName(e->DataType()), FieldTypeName(a->DataType())) << What << ": " << e->FieldName();
    EXPECT_EQ(e->DisplayWidth(), a->DisplayWidth()) << What << ": " << e->FieldName();
    EXPECT_EQ(e->DisplayFormat(), a->DisplayFormat()) << What << ": " << e->FieldName();
  }
  int row = 0;
  for (; !Expected.Eof(); Expected.Next(), Actual.Next(), ++row) {
    ASSERT_FALSE(Actual.Eof()) << What << ": row " << row << " is missing";
    for (int i = 0; i < Expected.FieldCount(); ++i) {
      EXPECT_EQ(Expected.Fields(i)->DisplayText(), Actual.Fields(i)->DisplayText())
          << What << " row " << row << " field " << Expected.Fields(i)->FieldName();
      EXPECT_EQ(Expected.Fields(i)->AsBytes(), Actual.Fields(i)->AsBytes())
          << What << " row " << row << " field " << Expected.Fields(i)->FieldName();
    }
  }
  EXPECT_TRUE(Actual.Eof()) << What << ": the server has more rows";
  EXPECT_GT(row, 0) << What;
}

// The customers with their orders, printed by dataset table printers from the database of
// that name in that session and rendered to PDF: the text pdftotext reads from it.
std::string CustomerOrdersReport(const std::string& SessionName, const std::string& DatabaseName) {
  TTable customer, orders;
  for (TTable* table : {&customer, &orders}) {
    table->SetSessionName(SessionName);
    table->SetDatabaseName(DatabaseName);
  }
  customer.SetTableName("customer");
  orders.SetTableName("orders");
  TDBTablePrinter master, detail;
  master.SetDataSet(&customer);
  master.SetDetailTablePrinter(&detail);
  detail.SetDataSet(&orders);
  detail.SetMasterKey("CustNo");
  detail.SetDetailKey("CustNo");
  detail.SetStartPos(0.5);
  auto column = [](TTablePrinter& Printer, const char* Field, double Width) {
    // CreateColumn returns the base column type; the cast relies on a dataset table printer
    // creating TDBTableColumn columns.
    auto* c = static_cast<TDBTableColumn*>(Printer.CreateColumn(Field));
    c->SetFieldName(Field);
    c->SetHeading(Field);
    c->SetWidth(Width);
  };
  column(master, "CustNo", 0.8);
  column(master, "Company", 2.5);
  column(master, "LastInvoiceDate", 1.5);
  column(detail, "OrderNo", 0.8);
  column(detail, "SaleDate", 1.2);
  column(detail, "ItemsTotal", 1.2);
  column(detail, "AmountPaid", 1.2);
  master.CreateSection("Headings", stBodyHeader)->SetOutputType(otHeadings);
  TMemoryStream stream;
  RecordReport(stream, [&](TReportFiler& R) { master.Execute(&R); });
  TTempFolder folder;
  TLxRenderPDF render;
  render.SetShowSetupDialog(false);
  render.PrintRender(&stream, folder.File("orders.pdf"));
  return pdftest::PdfToText(folder.File("orders.pdf"));
}

}  // namespace

// The same report from SQLite and from the server must give identical text; pdftotext separates
// pages with form feeds, so at least 3 of them means several pages.
TEST(PostgresTest, DatasetReportPrintsTheSameTextFromTheServerAsFromSQLite) {
  TPostgresServer server(ServerPassword);
  if (!server.Running()) GTEST_SKIP() << server.Problem();
  TServerSession serverSession(server);
  // The server's password reaches the session through PAGEPRESS_PASSWORD_PGDEMOS for the alias
  // PGDEMOS, and is unset when the test ends.
  TEnvironment password("PAGEPRESS_PASSWORD_PGDEMOS", ServerPassword);
  TDatabase pg;
  pg.SetSession(&serverSession.Session());
  pg.SetDatabaseName("PGDEMOS");
  pg.SetAliasName("PGDEMOS");
  // The server gets its tables and rows from the same folder of scripts as the demonstration
  // database.
  BuildDemoDatabase(pg, PAGEPRESS_DBDEMOS_SCRIPTS);
  pg.Close();  // the field catalogue is read when the database connects
  pg.Open();

  const std::string fromSQLite = CustomerOrdersReport("Default", "DBDEMOS");
  const std::string fromServer = CustomerOrdersReport(serverSession.Session().SessionName(), "PGDEMOS");
  EXPECT_GE(pdftest::CountOf(fromSQLite, "\f"), 3) << "a report of several pages";
  EXPECT_NE(fromSQLite.find("Reef Runner Scuba Supply"), std::string::npos);
  EXPECT_EQ(fromServer, fromSQLite);
}

TEST(PostgresTest, DemonstrationDataReadsAlikeFromTheServerAndFromSQLite) {
  TPostgresServer server(ServerPassword);
  if (!server.Running()) GTEST_SKIP() << server.Problem();
  TServerSession serverSession(server);
  TEnvironment password("PAGEPRESS_PASSWORD_PGDEMOS", ServerPassword);

  TDatabase pg;
  pg.SetSession(&serverSession.Session());
  pg.SetDatabaseName("PGDEMOS");
  pg.SetAliasName("PGDEMOS");
  BuildDemoDatabase(pg, PAGEPRESS_DBDEMOS_SCRIPTS);
  pg.Close();  // the field catalogue is read when the database connects
  pg.Open();

  // Each table is opened by name on both databases and compared row by row.
  for (const char* name : {"master", "customer", "orders", "parts", "biolife"}) {
    TTable sqlite, postgres;
    sqlite.SetDatabaseName("DBDEMOS");
    postgres.SetSessionName(serverSession.Session().SessionName());
    postgres.SetDatabaseName("PGDEMOS");
    for (TTable* table : {&sqlite, &postgres}) {
      table->SetTableName(name);
      table->Open();
    }
    ExpectSameRows(sqlite, postgres, name);
  }

  // A query whose columns the server does not attribute to a table still finds the
  // catalogue's formats: the orders of the customer with the most orders.
  TQuery busiest;
  busiest.SetDatabaseName("DBDEMOS");
  // Customers ordered by their number of orders, highest first, ties to the lowest custno; the
  // first row is the busiest customer.
  busiest.SQL()->SetText("select custno from orders group by custno order by count(*) desc, custno");
  busiest.Open();
  const double custNo = busiest.Fields(0)->AsFloat();
  TQuery sqlite, postgres;
  sqlite.SetDatabaseName("DBDEMOS");
  postgres.SetSessionName(serverSession.Session().SessionName());
  postgres.SetDatabaseName("PGDEMOS");
  for (TQuery* query : {&sqlite, &postgres}) {
    // The same statement on both databases; :P0 is parameter 0 and gets the same custno on each.
    query->SQL()->SetText("select * from orders where custno=:P0 order by orderno");
    query->Params()->Items(0)->SetAsFloat(custNo);
    query->Open();
  }
  ExpectSameRows(sqlite, postgres, "orders of the busiest customer");
}

TEST(PostgresTest, MasterAndDetailReadAtTheSameTime) {
  TPostgresServer server(ServerPassword);
  if (!server.Running()) GTEST_SKIP() << server.Problem();
  TServerSession serverSession(server);
  TEnvironment password("PAGEPRESS_PASSWORD_PGDEMOS", ServerPassword);
  TDatabase pg;
  pg.SetSession(&serverSession.Session());
  pg.SetDatabaseName("PGDEMOS");
  pg.SetAliasName("PGDEMOS");
  BuildDemoDatabase(pg, PAGEPRESS_DBDEMOS_SCRIPTS);

  // The server streams one result per connection: a detail opened for every master row
  // must not cut the master's rows short.
  TTable customer, orders;
  for (TTable* table : {&customer, &orders}) {
    table->SetSessionName(serverSession.Session().SessionName());
    table->SetDatabaseName("PGDEMOS");
  }
  customer.SetTableName("customer");
  orders.SetTableName("orders");
  // With an index on CustNo, SetRange limits orders to the current customer; the sum over all
  // customers equals the count of all orders only when no customer row is lost while the orders
  // are read.
  orders.SetIndexFieldNames("CustNo");
  customer.Open();
  orders.Open();
  int customers = 0, total = 0;
  for (; !customer.Eof(); customer.Next(), ++customers) {
    orders.SetRange({customer.FieldByName("CustNo")->AsFloat()}, {customer.FieldByName("CustNo")->AsFloat()});
    for (; !orders.Eof(); orders.Next()) ++total;
  }
  // 55 customers, the number DBDEMOS holds.
  EXPECT_EQ(customers, 55);
  TQuery count;
  count.SetSessionName(serverSession.Session().SessionName());
  count.SetDatabaseName("PGDEMOS");
  count.SQL()->SetText("select count(*) from orders");
  count.Open();
  EXPECT_EQ(total, count.Fields(0)->AsInteger());
}

TEST(PostgresTest, WrongPasswordIsRefusedWithTheServersReason) {
  TPostgresServer server(ServerPassword);
  if (!server.Running()) GTEST_SKIP() << server.Problem();
  TServerSession serverSession(server);
  // With the variable unset, the session asks OnPassword, which records the alias asked for and
  // gives a wrong password.
  unsetenv("PAGEPRESS_PASSWORD_PGDEMOS");
  std::string asked;
  serverSession.Session().OnPassword = [&](TObject*, const std::string& AliasName, std::string& Password) {
    asked = AliasName;
    Password = "not-the-password";
  };
  TDatabase pg;
  pg.SetSession(&serverSession.Session());
  pg.SetDatabaseName("PGDEMOS");
  pg.SetAliasName("PGDEMOS");
  try {
    pg.Open();
    FAIL() << "connected with a wrong password";
  } catch (const EDatabaseError& error) {
    // The message gives the library's context (database, driver, database name, socket folder as
    // host) and the server's own reason, and the database stays disconnected.
    EXPECT_NE(error.Message().find("Cannot connect to database 'PGDEMOS' (QPSQL postgres, host " +
                                   server.SocketFolder()),
              std::string::npos)
        << error.Message();
    EXPECT_NE(error.Message().find("password authentication failed"), std::string::npos) << error.Message();
  }
  EXPECT_EQ(asked, "PGDEMOS");
  EXPECT_FALSE(pg.Connected());
}
