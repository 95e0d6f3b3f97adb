// The demonstration database holds what the catalogue reports rely on, and its scripts
// split into statements the same way on every database.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <ostream>
#include <set>

#include "DemoDatabaseBuilder.h"
#include "TestDatabase.h"
#include "data/DBErrors.h"
#include "data/Query.h"
#include "data/Table.h"
#include "platform/StringList.h"

using namespace pagepress;

namespace {

// Runs Sql as a query on DBDEMOS and returns the first column of its first row as an integer, so
// Sql must give at least one row whose first value reads as an integer, as a count(*) does.
int Count(const std::string& Sql) {
  TQuery query;
  query.SetDatabaseName("DBDEMOS");
  query.SQL()->SetText(Sql);
  query.Open();
  return query.Fields(0)->AsInteger();
}

}  // namespace

// Exact counts pin the customer and biolife tables; parts, master and orders only need enough rows
// for what is printed from them.
TEST(DemoDatabaseTest, TablesHoldTheRowsTheReportsNeed) {
  EXPECT_EQ(Count("select count(*) from customer"), 55);  // one envelope each
  EXPECT_EQ(Count("select count(*) from biolife"), 28);
  EXPECT_GE(Count("select count(*) from parts"), 24);  // the invoice lists 24 parts
  EXPECT_GT(Count("select count(*) from master"), 0);
  EXPECT_GT(Count("select count(*) from orders"), 0);
}

// The subquery counts orders whose custno matches no customer; zero means every order can be
// joined to its customer.
TEST(DemoDatabaseTest, EveryOrderBelongsToACustomer) {
  EXPECT_EQ(Count("select count(*) from orders where custno not in (select custno from customer)"), 0);
}

TEST(DemoDatabaseTest, CustomersCoverTheEnvelopeCases) {
  TTable customer;
  customer.SetDatabaseName("DBDEMOS");
  customer.SetTableName("customer");
  customer.Open();
  int us = 0, abroad = 0, noSecondLine = 0, noState = 0;
  // The conditional yields a reference to one of the two counters, so each row adds one to exactly
  // one of us and abroad; the bool from empty() adds 0 or 1 to the other counters.
  for (; !customer.Eof(); customer.Next()) {
    (customer.FieldByName("COUNTRY")->AsString() == "US" ? us : abroad) += 1;
    noSecondLine += customer.FieldByName("ADDR2")->AsString().empty();
    noState += customer.FieldByName("STATE")->AsString().empty();
    EXPECT_FALSE(customer.FieldByName("COMPANY")->AsString().empty());
    EXPECT_FALSE(customer.FieldByName("CITY")->AsString().empty());
  }
  // Each branch must occur at least once: a US and a non-US address, one without a second address
  // line, one without a state.
  EXPECT_GT(us, 0);
  EXPECT_GT(abroad, 0);
  EXPECT_GT(noSecondLine, 0);
  EXPECT_GT(noState, 0);
}

TEST(DemoDatabaseTest, StocksCoverTheRatingsAndEmptyNames) {
  TTable master;
  master.SetDatabaseName("DBDEMOS");
  master.SetTableName("master.dbf");
  master.Open();
  std::set<std::string> ratings;
  int unnamed = 0;
  for (; !master.Eof(); master.Next()) {
    ratings.insert(master.FieldByName("RATING")->AsString());
    unnamed += master.FieldByName("CO_NAME")->AsString().empty();
    EXPECT_LE(master.FieldByName("SYMBOL")->AsString().size(), 7u);
  }
  // The set keeps distinct ratings: each of A, B and C must be present once, and a size above 3
  // means at least one rating besides them.
  for (const char* rating : {"A", "B", "C"}) EXPECT_EQ(ratings.count(rating), 1u) << rating;
  EXPECT_GT(ratings.size(), 3u);  // ratings the report prints unchanged
  EXPECT_EQ(unnamed, 2);
}

TEST(DemoDatabaseTest, FishHaveNotesOfVaryingLength) {
  TTable biolife;
  biolife.SetDatabaseName("DBDEMOS");
  biolife.SetTableName("BIOLIFE.DB");
  biolife.Open();
  // shortest starts at 100000 so that the first note shorter than that replaces it.
  size_t shortest = 100000, longest = 0;
  for (; !biolife.Eof(); biolife.Next()) {
    // AsBytes gives the note's length in bytes, not in characters.
    const size_t length = biolife.FieldByName("Notes")->AsBytes().size();
    shortest = std::min(shortest, length);
    longest = std::max(longest, length);
    EXPECT_FALSE(biolife.FieldByName("Common_Name")->AsString().empty());
  }
  EXPECT_LT(shortest, 200u);  // a record that still takes the minimum height
  EXPECT_GT(longest, 700u);
}

// The second script fails on a table that does not exist; afterwards no transaction is open and no
// table exists, so the first script's CREATE TABLE and INSERT are undone along with the second's.
TEST(DemoDatabaseTest, AFailingScriptLeavesNothingBehind) {
  TTestDatabase target({}, "HALFBUILT");
  const std::string scripts = target.Folder() + "/scripts";
  // mkdir returns 0 only when the folder did not exist yet; ASSERT ends the test before any script
  // is written otherwise.
  ASSERT_EQ(::mkdir(scripts.c_str(), 0700), 0);
  std::ofstream(scripts + "/10-good.sql") << "CREATE TABLE good (x INTEGER);\nINSERT INTO good VALUES (1);\n";
  std::ofstream(scripts + "/20-bad.sql") << "INSERT INTO good VALUES (2);\nINSERT INTO missing VALUES (3);\n";
  try {
    BuildDemoDatabase(target.Database(), scripts);
    FAIL() << "no error";
  } catch (const EDatabaseError& error) {
    // The message must name the failing script's full path and quote its statement without the
    // semicolon.
    EXPECT_NE(error.Message().find("Script " + scripts +
                                   "/20-bad.sql: The statement \"INSERT INTO missing VALUES (3)\""),
              std::string::npos)
        << error.Message();
  }
  EXPECT_FALSE(target.Database().InTransaction());
  TStringList tables;
  target.Database().GetTableNames(&tables);
  EXPECT_EQ(tables.Count(), 0) << tables.CommaText();
}

// One SplitSqlScript case: a name used when gtest prints the case and as the test's name suffix,
// the script, and the statements expected, each without its semicolon and surrounding whitespace.
struct TScriptCase {
  const char* Name;
  const char* Script;
  std::vector<std::string> Statements;
  friend void PrintTo(const TScriptCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class SplitSqlScriptTest : public ::testing::TestWithParam<TScriptCase> {};

TEST_P(SplitSqlScriptTest, StatementsEndAtSemicolonsOutsideQuotesAndComments) {
  EXPECT_EQ(SplitSqlScript(GetParam().Script), GetParam().Statements);
}

// Semicolons inside single-quoted strings (also after a doubled quote) and inside double-quoted
// names do not end a statement; a "--" comment runs to the line's end and its semicolons are
// dropped; a last statement without a semicolon is kept; blanks between semicolons give no
// statement.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitSqlScriptTest,
    ::testing::Values(
        TScriptCase{"Two",
                    "create table a (x int);\ninsert into a values (1);\n",
                    {"create table a (x int)", "insert into a values (1)"}},
        TScriptCase{"SemicolonInString", "insert into a values ('x;y');", {"insert into a values ('x;y')"}},
        TScriptCase{
            "DoubledQuote", "insert into a values ('it''s; ok');", {"insert into a values ('it''s; ok')"}},
        TScriptCase{"QuotedName", "select \"a;b\" from t;", {"select \"a;b\" from t"}},
        TScriptCase{"Comments", "-- first; not a statement\nselect 1; -- trailing;\n", {"select 1"}},
        TScriptCase{"NoFinalSemicolon", "select 1", {"select 1"}}, TScriptCase{"Empty", " ;; \n", {}}),
    [](const ::testing::TestParamInfo<TScriptCase>& Info) { return std::string(Info.param.Name); });
