// What goes wrong when a dataset opens: each error says what is missing and where.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "RefusingSocket.h"
#include "TestDatabase.h"
#include "data/DBErrors.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/Table.h"
#include "platform/TempDir.h"

using namespace pagepress;

namespace {

// Returns the message of the EDatabaseError that Action throws, or "(no error)" when it returns
// normally; any other exception passes on to the test.
std::string ErrorOf(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EDatabaseError& error) {
    return error.Message();
  }
  return "(no error)";
}

// Each part must occur somewhere in Message, so the tests fix the key phrases of a message rather
// than all of it; a failure prints the message and the missing part.
void ExpectMentions(const std::string& Message, std::initializer_list<std::string> Parts) {
  for (const std::string& part : Parts)
    EXPECT_NE(Message.find(part), std::string::npos) << Message << "\nmissing: " << part;
}

// Opens a database named BROKEN with the given driver and parameters and returns the error text;
// PORT is set only when nonzero, so 0 leaves it out.
std::string OpenDatabase(const std::string& Driver, const std::string& Database, const std::string& Host = "",
                         int Port = 0) {
  return ErrorOf([&] {
    TDatabase database;
    database.SetDatabaseName("BROKEN");
    database.SetDriverName(Driver);
    database.Params()->SetValues("DATABASE", Database);
    database.Params()->SetValues("HOST", Host);
    if (Port) database.Params()->SetValues("PORT", std::to_string(Port));
    database.Open();
  });
}

}  // namespace

// The message names the file and the database, and the failed open leaves no empty file at that
// path.
TEST(OpenErrorTest, MissingDatabaseFile) {
  TTempDir dir;
  const std::string file = dir.File("absent.sqlite");
  ExpectMentions(OpenDatabase("QSQLITE", file), {"Database file not found: " + file, "database 'BROKEN'"});
  // Nothing was created in its place.
  EXPECT_FALSE(std::ifstream(file).good());
}

// A plain text file is refused: the message gives the library's context first, then the driver's
// own reason.
TEST(OpenErrorTest, FileThatIsNotSQLite) {
  TTempDir dir;
  const std::string file = dir.File("notes.sqlite");
  std::ofstream(file) << "These are plain notes, not an SQLite database at all; long enough to be read.\n";
  ExpectMentions(OpenDatabase("QSQLITE", file),
                 {"Cannot open database 'BROKEN' (QSQLITE " + file + ")", "file is not a database"});
}

// Besides naming the unknown driver, the message mentions QSQLITE.
TEST(OpenErrorTest, DriverThatIsNotInstalled) {
  ExpectMentions(OpenDatabase("QNOSUCHDRIVER", "x"),
                 {"The database driver 'QNOSUCHDRIVER'", "is not available", "QSQLITE"});
}

// TRefusingSocket gives a host where TRefusingSocket::Port refuses connections; the message names
// host and port (5999) with the system's reason.
TEST(OpenErrorTest, ServerThatRefusesTheConnection) {
  TRefusingSocket server;
  ExpectMentions(
      OpenDatabase("QPSQL", "dbdemos", server.Host(), TRefusingSocket::Port),
      {"Cannot connect to database 'BROKEN' (QPSQL dbdemos, host " + server.Host() + ", port 5999)",
       "Connection refused"});
}

// The table is named with its database, and the failed open leaves the table inactive.
TEST(OpenErrorTest, MissingTableNamesTableAndDatabase) {
  TTable table;
  table.SetDatabaseName("DBDEMOS");
  table.SetTableName("invoices");
  ExpectMentions(ErrorOf([&] { table.Open(); }),
                 {"Table 'invoices' not found in database 'DBDEMOS' (QSQLITE"});
  EXPECT_FALSE(table.Active());
}

// FieldByName throws where FindField returns nullptr for the same name; "custno" is found though
// the column is spelt CustNo in the demonstration reports.
TEST(OpenErrorTest, MissingFieldNamesFieldAndTable) {
  TTable table;
  table.SetDatabaseName("DBDEMOS");
  table.SetTableName("customer");
  table.Open();
  ExpectMentions(ErrorOf([&] { table.FieldByName("CustomerNumber"); }),
                 {"Field 'CustomerNumber' not found in table 'customer' of database 'DBDEMOS'"});
  EXPECT_EQ(table.FindField("CustomerNumber"), nullptr);
  EXPECT_NE(table.FindField("custno"), nullptr);
}

// A query is named in the message by the Name set on it.
TEST(OpenErrorTest, MissingFieldOfAQueryNamesTheQuery) {
  TQuery query;
  query.SetName("qryOrders");
  query.SetDatabaseName("DBDEMOS");
  query.SQL()->SetText("select OrderNo from orders");
  query.Open();
  ExpectMentions(ErrorOf([&] { query.FieldByName("ItemsTotal"); }),
                 {"Field 'ItemsTotal' not found in query 'qryOrders'"});
}

// The statement is quoted and the database's reason follows, and the query stays inactive.
TEST(OpenErrorTest, StatementTheDatabaseRefuses) {
  TQuery query;
  query.SetDatabaseName("DBDEMOS");
  query.SQL()->SetText("select * from nowhere");
  ExpectMentions(ErrorOf([&] { query.Open(); }),
                 {"The statement \"select * from nowhere\" failed on database 'DBDEMOS'", "no such table"});
  EXPECT_FALSE(query.Active());
}

// A :P0 parameter with no value given stops the open.
TEST(OpenErrorTest, ParameterWithoutValue) {
  TQuery query;
  query.SetDatabaseName("DBDEMOS");
  query.SQL()->SetText("select * from orders where custno = :P0");
  ExpectMentions(ErrorOf([&] { query.Open(); }), {"No value for parameter 'P0'"});
}

TEST(OpenErrorTest, DatasetWithoutDatabaseName) {
  TTable table;
  table.SetTableName("customer");
  ExpectMentions(ErrorOf([&] { table.Open(); }), {"No database name given for table 'customer'"});
}

// Changing TableName of an open table throws and the name stays as it was.
TEST(OpenErrorTest, SettingsOfAnOpenDatasetAreRefused) {
  TTable table;
  table.SetDatabaseName("DBDEMOS");
  table.SetTableName("parts");
  table.Open();
  ExpectMentions(ErrorOf([&] { table.SetTableName("orders"); }), {"open dataset: table 'parts'"});
  EXPECT_EQ(table.TableName(), "parts");
}
