// Queries: named parameters in the SQL text, statements that change data, and the
// demonstration query of a customer's orders.
#include <gtest/gtest.h>

#include <ostream>

#include "TestDatabase.h"
#include "data/DBErrors.h"
#include "data/Query.h"
#include "data/SqlParams.h"
#include "data/Table.h"

using namespace pagepress;

struct TParamCase {
  const char* Name;
  const char* Sql;
  const char* Positional;
  const char* Names;  // occurrences joined by commas
  // PrintTo lets gtest print a failing case by its Name alone, instead of dumping the bytes of the
  // struct.
  friend void PrintTo(const TParamCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class SqlParamsTest : public ::testing::TestWithParam<TParamCase> {};

// ParseSqlParams keeps one entry in Occurrences for each place a name appears, so a repeated name
// is listed again. For example, the Repeated case gives "x,x,Y_2" and three question marks.
TEST_P(SqlParamsTest, NamedParametersBecomePlaceholders) {
  const TSqlParamText parsed = ParseSqlParams(GetParam().Sql);
  EXPECT_EQ(parsed.Sql, GetParam().Positional);
  std::string names;
  // The comma is left out before the first name, so a text with no parameters gives "", which is
  // what the QuotedName and LoneColon cases expect.
  for (const std::string& name : parsed.Occurrences) names += (names.empty() ? "" : ",") + name;
  EXPECT_EQ(names, GetParam().Names);
}

// Only a colon followed by a name, outside quotes and comments, becomes a question mark. Colons
// inside single-quoted strings (even after a doubled quote), double-quoted identifiers, line and
// block comments, the :: cast and a bare colon all stay as text. The last argument names each test
// after its case, so the names must stay unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlParamsTest,
    ::testing::Values(
        TParamCase{"One", "select * from orders where custno=:P0", "select * from orders where custno=?",
                   "P0"},
        TParamCase{"Repeated", "where a = :x or b = :x and c = :Y_2", "where a = ? or b = ? and c = ?",
                   "x,x,Y_2"},
        TParamCase{"InsideString", "where t = '10:30' and n = :n", "where t = '10:30' and n = ?", "n"},
        TParamCase{"QuotedName", "select \"a:b\" from t", "select \"a:b\" from t", ""},
        TParamCase{"DoubledQuote", "where s = 'it''s :no' and k = :k", "where s = 'it''s :no' and k = ?",
                   "k"},
        TParamCase{"Cast", "select d::text from t where d > :d", "select d::text from t where d > ?", "d"},
        TParamCase{"LineComment", "select 1 -- :no\nwhere x = :yes", "select 1 -- :no\nwhere x = ?", "yes"},
        TParamCase{"BlockComment", "select /* :no */ :yes", "select /* :no */ ?", "yes"},
        TParamCase{"LoneColon", "select 'a' || : from t", "select 'a' || : from t", ""}),
    [](const ::testing::TestParamInfo<TParamCase>& Info) { return std::string(Info.param.Name); });

namespace {

// Each test gets a fresh item table of three rows: pen 1.5, ink 4.25 and pad 3. The last two share
// the day 2024-05-02.
class QueryFixture : public ::testing::Test {
protected:
  QueryFixture()
      : FDatabase({"CREATE TABLE item (id INTEGER PRIMARY KEY, label VARCHAR(10), price DOUBLE PRECISION, "
                   "day DATE)",
                   "INSERT INTO item VALUES (1, 'pen', 1.5, '2024-05-01'), (2, 'ink', 4.25, '2024-05-02'), "
                   "(3, 'pad', 3, '2024-05-02')"}) {
    FQuery.SetDatabaseName(FDatabase.Name());
  }
  // Labels opens the query, reads every row's label and closes it again. A test can therefore
  // change the text or the parameters and call it once more to rerun the query from its first row.
  std::string Labels() {
    std::string text;
    for (FQuery.Open(); !FQuery.Eof(); FQuery.Next())
      text += (text.empty() ? "" : ",") + FQuery.FieldByName("label")->AsString();
    FQuery.Close();
    return text;
  }

  TTestDatabase FDatabase;
  TQuery FQuery;
};

}  // namespace

// ParamByName ignores case, since "LOW" finds low. With low 1.5 and high 5, pen is left out
// because > is strict, which leaves ink and pad in id order.
TEST_F(QueryFixture, ParametersFollowTheSqlText) {
  FQuery.SQL()->SetText("select * from item where price > :low and price < :high order by id");
  ASSERT_EQ(FQuery.ParamCount(), 2);
  EXPECT_EQ(FQuery.Params()->Items(0)->Name(), "low");
  FQuery.ParamByName("LOW")->SetAsFloat(1.5);
  FQuery.ParamByName("high")->SetAsInteger(5);
  EXPECT_EQ(Labels(), "ink,pad");
  // A new text keeps the values of the parameters it still has.
  FQuery.SQL()->SetText("select * from item where price > :low order by id");
  ASSERT_EQ(FQuery.ParamCount(), 1);
  EXPECT_DOUBLE_EQ(FQuery.ParamByName("low")->AsFloat(), 1.5);
  EXPECT_EQ(Labels(), "ink,pad");
}

// The date set with EncodeDate must compare equal to the stored DATE text, which matches the two
// rows of 2024-05-02.
TEST_F(QueryFixture, DateParametersMatchStoredDates) {
  FQuery.SQL()->SetText("select * from item where day = :day order by id");
  FQuery.ParamByName("day")->SetAsDate(EncodeDate(2024, 5, 2));
  EXPECT_EQ(Labels(), "ink,pad");
}

// Both occurrences of :n take the single value 3: id 3 and price 3 are both pad, so only pad comes
// back.
TEST_F(QueryFixture, RepeatedParameterTakesOneValue) {
  FQuery.SQL()->SetText("select * from item where id = :n or price = :n");
  FQuery.ParamByName("n")->SetAsInteger(3);
  EXPECT_EQ(Labels(), "pad");
}

// A string can stand for a date. Doubling the two rows of 2024-05-02 makes ink 8.5 and pad 6. The
// strict price > 6 then drops pad, so only ink is left.
TEST_F(QueryFixture, ExecSQLChangesRowsAndCountsThem) {
  FQuery.SQL()->SetText("update item set price = price * 2 where day = :d");
  FQuery.ParamByName("d")->SetAsString("2024-05-02");
  FQuery.ExecSQL();
  EXPECT_EQ(FQuery.RowsAffected(), 2);
  FQuery.SQL()->SetText("select * from item where price > 6");
  EXPECT_EQ(Labels(), "ink");
}

// Opening a statement that returns no rows throws EDatabaseError, and the query is still inactive
// afterwards.
TEST_F(QueryFixture, OpeningAStatementWithoutRowsIsAnError) {
  FQuery.SQL()->SetText("delete from item where id = 1");
  try {
    FQuery.Open();
    FAIL() << "no error";
  } catch (const EDatabaseError& error) {
    EXPECT_NE(error.Message().find("gives no rows to read"), std::string::npos) << error.Message();
  }
  EXPECT_FALSE(FQuery.Active());
}

// Each aggregate column takes the type of its value: count(*) reads as the integer 3, max(price)
// as 4.25, and min(label) as "ink", the first label in alphabetical order.
TEST_F(QueryFixture, ExpressionColumnsTakeTheirValueType) {
  FQuery.SQL()->SetText("select count(*) as n, max(price) as top, min(label) as first from item");
  FQuery.Open();
  EXPECT_EQ(FQuery.FieldByName("n")->AsInteger(), 3);
  EXPECT_DOUBLE_EQ(FQuery.FieldByName("top")->AsFloat(), 4.25);
  EXPECT_EQ(FQuery.FieldByName("first")->AsString(), "ink");
}

TEST(DemoQueryTest, OrdersOfOneCustomer) {
  TQuery customers, orders;
  customers.SetDatabaseName("DBDEMOS");
  customers.SQL()->SetText("select * from customer");
  orders.SetDatabaseName("DBDEMOS");
  orders.SQL()->SetText("select * from orders where custno=:P0");
  customers.Open();
  int withOrders = 0, withoutOrders = 0;
  for (; !customers.Eof(); customers.Next()) {
    // The detail query is closed before its only parameter, :P0 at index 0, gets the next
    // customer's number, then opened again, so each pass reads that customer's orders.
    orders.Close();
    orders.Params()->Items(0)->SetAsFloat(customers.FieldByName("CustNo")->AsFloat());
    orders.Open();
    (orders.IsEmpty() ? withoutOrders : withOrders) += 1;
    for (; !orders.Eof(); orders.Next()) {
      EXPECT_EQ(orders.FieldByName("custno")->AsFloat(), customers.FieldByName("custno")->AsFloat());
      // The catalogue's formats reach the query's fields as well.
      EXPECT_EQ(orders.FieldByName("SaleDate")->DisplayFormat(), "mm/dd/yyyy");
      EXPECT_EQ(orders.FieldByName("ItemsTotal")->DataType(), ftCurrency);
    }
  }
  // The demonstration customer table is expected to hold 55 rows, and each one counts once as a
  // customer with or without orders.
  EXPECT_EQ(withOrders + withoutOrders, 55);
  EXPECT_GT(withoutOrders, 0);  // the detail of some masters is empty
}
