// Sessions and aliases: the aliases file, the built-in demonstration alias, passwords, and
// the errors for what is missing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <ostream>

#include "data/AliasFile.h"
#include "data/DBErrors.h"
#include "data/Database.h"
#include "data/DemoDatabase.h"
#include "data/Session.h"
#include "data/Table.h"
#include "platform/StringList.h"
#include "platform/TempDir.h"

using namespace pagepress;

namespace {

// The temporary ofstream is closed at the end of its statement, so the file is complete before the
// returned path is read.
std::string WriteFile(const TTempDir& Dir, const std::string& Name, const std::string& Text) {
  const std::string file = Dir.File(Name);
  std::ofstream(file) << Text;
  return file;
}

// Only EDatabaseError is caught and turned into its message; other exceptions pass through. A call
// that throws nothing gives "(no error)".
std::string ErrorOf(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EDatabaseError& error) {
    return error.Message();
  }
  return "(no error)";
}

}  // namespace

TEST(AliasFileTest, ReadsSectionsKeysAndComments) {
  TTempDir dir;
  const std::string file = WriteFile(dir, "aliases.conf",
                                     "# demonstration servers\n"
                                     "[Orders]\n"
                                     "Driver = QPSQL\n"
                                     "Database=orders\n"
                                     "Host=/run/pg\n"
                                     "Port=5433\n"
                                     "User=report\n"
                                     "\n"
                                     "; a local file\n"
                                     "[local]\n"
                                     "Driver=QSQLITE\n"
                                     "Database=data/local.sqlite\n");
  const std::vector<TAliasEntry> aliases = ReadAliasFile(file);
  ASSERT_EQ(aliases.size(), 2u);
  EXPECT_EQ(aliases[0].Name, "Orders");
  EXPECT_EQ(aliases[0].Driver, "QPSQL");
  EXPECT_EQ(aliases[0].Database, "orders");
  EXPECT_EQ(aliases[0].Host, "/run/pg");
  EXPECT_EQ(aliases[0].Port, 5433);
  EXPECT_EQ(aliases[0].User, "report");
  EXPECT_EQ(aliases[0].Source, file + ":2");
  // A relative SQLite file lies beside the aliases file.
  EXPECT_EQ(aliases[1].Database, dir.Path() + "/data/local.sqlite");
}

// A missing file gives an empty list, not an error, unlike a malformed one.
TEST(AliasFileTest, MissingFileHasNoAliases) {
  EXPECT_TRUE(ReadAliasFile("/nonexistent/pagepress/aliases.conf").empty());
}

// One malformed alias file, with a piece of text that its error message must contain.
struct TBadAliasFile {
  const char* Name;
  const char* Text;
  const char* Expected;  // part of the message
  friend void PrintTo(const TBadAliasFile& Case, std::ostream* Out) { *Out << Case.Name; }
};

class AliasFileErrorTest : public ::testing::TestWithParam<TBadAliasFile> {};

// Each error must name the file's path as well as the problem. Line numbers count from 1.
TEST_P(AliasFileErrorTest, NamesFileLineAndProblem) {
  TTempDir dir;
  const std::string file = WriteFile(dir, "aliases.conf", GetParam().Text);
  const std::string message = ErrorOf([&] { ReadAliasFile(file); });
  EXPECT_NE(message.find(file), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().Expected), std::string::npos) << message;
}

// In the Twice case, [PG] and [pg] clash, so alias names are compared ignoring case and the second
// one is reported. NoDriver is reported by alias name rather than by line.
INSTANTIATE_TEST_SUITE_P(
    Cases, AliasFileErrorTest,
    ::testing::Values(
        TBadAliasFile{"Password", "[PG]\nDriver=QPSQL\nPassword=secret\n", "line 3: passwords do not belong"},
        TBadAliasFile{"UnknownKey", "[PG]\nDriver=QPSQL\nServer=x\n", "line 3: unknown key 'Server'"},
        TBadAliasFile{"NoEquals", "[PG]\nDriver QPSQL\n", "line 2: expected Key=Value"},
        TBadAliasFile{"KeyBeforeSection", "Driver=QPSQL\n", "line 1: a key outside"},
        TBadAliasFile{"BadPort", "[PG]\nDriver=QPSQL\nPort=http\n", "'http' is not a port number"},
        TBadAliasFile{"NoDriver", "[PG]\nDatabase=x\n", "alias 'PG' has no Driver"},
        TBadAliasFile{"Twice", "[PG]\nDriver=QPSQL\n[pg]\nDriver=QPSQL\n",
                      "line 3: alias 'pg' appears twice"}),
    [](const ::testing::TestParamInfo<TBadAliasFile>& Info) { return std::string(Info.param.Name); });

// The alias is upper-cased, and its dash and space become underscores after the
// PAGEPRESS_PASSWORD_ prefix: "Orders-2024 pg" gives ..._ORDERS_2024_PG.
TEST(AliasFileTest, PasswordVariableNamesTheAlias) {
  EXPECT_EQ(PasswordVariableName("Orders-2024 pg"), "PAGEPRESS_PASSWORD_ORDERS_2024_PG");
}

// With no alias file, the only alias is the built-in DBDEMOS, found ignoring case, and its
// DATABASE parameter is the demonstration database file.
TEST(SessionTest, KnowsTheBuiltInDemonstrationAlias) {
  TSession session;
  session.SetAliasFile("");
  TStringList names;
  session.GetAliasNames(&names);
  ASSERT_EQ(names.Count(), 1);
  EXPECT_EQ(names[0], "DBDEMOS");
  EXPECT_TRUE(session.IsAlias("dbdemos"));
  EXPECT_EQ(session.GetAliasDriverName("DBDEMOS"), "QSQLITE");
  TStringList params;
  session.GetAliasParams("DBDEMOS", &params);
  EXPECT_EQ(params.Values("DATABASE"), DemoDatabaseFileName());
}

// Session is the default session. Passing true as the fourth argument adds sqlite_master, which is
// hidden otherwise. The pattern "*ER*" matches lower-case names, and each call refills the list,
// so the last result holds exactly three names.
TEST(SessionTest, ListsTheDemonstrationTables) {
  TStringList tables;
  Session->GetTableNames("DBDEMOS", "", false, false, &tables);
  for (const char* table : {"biolife", "customer", "master", "orders", "parts"})
    EXPECT_GE(tables.IndexOf(table), 0) << table;
  EXPECT_LT(tables.IndexOf("sqlite_master"), 0);
  Session->GetTableNames("DBDEMOS", "", false, true, &tables);
  EXPECT_GE(tables.IndexOf("sqlite_master"), 0);
  Session->GetTableNames("DBDEMOS", "*ER*", false, false, &tables);
  EXPECT_EQ(tables.CommaText(), "customer,master,orders");
}

// A file entry named DBDEMOS replaces the built-in one, and its relative database resolves beside
// the file. Names come back sorted, ARCHIVE first.
TEST(SessionTest, AliasFileAddsAliasesAndMayReplaceTheBuiltInOne) {
  TTempDir dir;
  TSession session;
  session.SetAliasFile(WriteFile(dir, "aliases.conf",
                                 "[DBDEMOS]\nDriver=QSQLITE\nDatabase=mine.sqlite\n"
                                 "[ARCHIVE]\nDriver=QSQLITE\nDatabase=archive.sqlite\n"));
  TStringList names;
  session.GetAliasNames(&names);
  EXPECT_EQ(names.CommaText(), "ARCHIVE,DBDEMOS");
  EXPECT_EQ(session.FindAlias("DBDEMOS").Database, dir.File("mine.sqlite"));
}

// The table reaches the session through the name "Errors". The message names the alias, the
// aliases that are known, and the alias file, which does not exist.
TEST(SessionTest, UnknownAliasNamesTheAliasTheKnownOnesAndTheFile) {
  TTempDir dir;
  TSession session;
  session.SetSessionName("Errors");
  session.SetAliasFile(dir.File("missing.conf"));
  const std::string message = ErrorOf([&] {
    TTable table;
    table.SetSessionName("Errors");
    table.SetDatabaseName("NOSUCHALIAS");
    table.SetTableName("customer");
    table.Open();
  });
  EXPECT_NE(message.find("Unknown database alias 'NOSUCHALIAS'"), std::string::npos) << message;
  EXPECT_NE(message.find("known aliases: DBDEMOS"), std::string::npos) << message;
  EXPECT_NE(message.find(dir.File("missing.conf") + ", which does not exist"), std::string::npos) << message;
}

// The environment variable is read before the callback is asked, and the callback's Sender is the
// session. Because asked ends at 1, the callback is not called once the variable is set. The
// variable is cleared again at the end because the environment is shared by the whole process.
TEST(SessionTest, PasswordComesFromTheEnvironmentBeforeTheCallback) {
  TSession session;
  int asked = 0;
  session.OnPassword = [&](TObject* Sender, const std::string& AliasName, std::string& Password) {
    EXPECT_EQ(Sender, &session);
    ++asked;
    Password = "from-callback-for-" + AliasName;
  };
  unsetenv("PAGEPRESS_PASSWORD_ORDERS");
  EXPECT_EQ(session.AliasPassword("Orders"), "from-callback-for-Orders");
  setenv("PAGEPRESS_PASSWORD_ORDERS", "from-environment", 1);
  EXPECT_EQ(session.AliasPassword("Orders"), "from-environment");
  unsetenv("PAGEPRESS_PASSWORD_ORDERS");
  EXPECT_EQ(asked, 1);
}

// Two tables naming the same alias get the one temporary database that the session made for it,
// and it counts both as its datasets.
TEST(SessionTest, DatasetsShareTheDatabaseTheSessionMadeForAnAlias) {
  TTable a, b;
  for (TTable* table : {&a, &b}) {
    table->SetDatabaseName("DBDEMOS");
    table->SetTableName("parts");
    table->Open();
  }
  ASSERT_NE(a.Database(), nullptr);
  EXPECT_EQ(a.Database(), b.Database());
  EXPECT_TRUE(a.Database()->Temporary());
  EXPECT_EQ(a.Database()->DataSetCount(), 2);
  // Closing the database closes its datasets.
  a.Database()->Close();
  EXPECT_FALSE(a.Active());
  EXPECT_FALSE(b.Active());
}

// The table's DatabaseName names the TDatabase component, here SCRATCH over the DBDEMOS alias, not
// an alias. When that database is destroyed at the end of the block, the table is closed and its
// Database pointer becomes null.
TEST(SessionTest, DestroyedDatabaseClosesItsDatasets) {
  TTable table;
  {
    TDatabase database;
    database.SetDatabaseName("SCRATCH");
    database.SetAliasName("DBDEMOS");
    table.SetDatabaseName("SCRATCH");
    table.SetTableName("parts");
    table.Open();
    EXPECT_EQ(table.Database(), &database);
  }
  EXPECT_FALSE(table.Active());
  EXPECT_EQ(table.Database(), nullptr);
}
