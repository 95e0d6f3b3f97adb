// Tables: index order, key ranges over one and two fields, key search, and the forward
// cursor's positions.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "TestDatabase.h"
#include "data/DBErrors.h"
#include "data/Query.h"
#include "data/Table.h"
#include "platform/DateTime.h"

using namespace pagepress;

namespace {

// cust has a one-field key, sale a three-field primary key, and loose no key at all, which the
// ATableWithoutIndexHasNoRanges test relies on.
class TableFixture : public ::testing::Test {
protected:
  TableFixture()
      : FDatabase(
            {"CREATE TABLE cust (id INTEGER PRIMARY KEY, region VARCHAR(2), name VARCHAR(20))",
             "INSERT INTO cust VALUES (1, 'N', 'Ada'), (2, 'S', 'Bo'), (3, 'N', 'Cy'), (4, 'E', 'Di'), (5, "
             "'S', 'Ed')",
             "CREATE TABLE sale (region VARCHAR(2), custid INTEGER, saleno INTEGER, amount DOUBLE PRECISION, "
             "saleday DATE, PRIMARY KEY (region, custid, saleno))",
             "INSERT INTO sale VALUES ('E', 4, 1, 10, '2024-01-10'), ('N', 1, 1, 20, '2024-01-11'), "
             "('N', 1, 2, 30, '2024-02-01'), ('N', 3, 1, 40, '2024-02-15'), ('S', 2, 1, 50, '2024-03-01'), "
             "('S', 5, 1, 60, '2024-03-02'), ('S', 5, 2, 70, '2024-03-20')",
             "CREATE TABLE loose (a INTEGER, b VARCHAR(3))", "INSERT INTO loose VALUES (1, 'x')"}) {}

  // The index is set before Open. An empty value gives primary-key order, as the first test shows.
  void OpenTable(TTable& Table, const char* Name, const char* Index = "") {
    Table.SetDatabaseName(FDatabase.Name());
    Table.SetTableName(Name);
    Table.SetIndexFieldNames(Index);
    Table.Open();
  }

  // The values of one field from the current record to the end, joined by commas.
  static std::string Column(TTable& Table, const char* Field) {
    std::string text;
    // Reading starts at the current record and ends at Eof, so callers position the table first,
    // for example with ApplyRange, FindKey or First.
    for (; !Table.Eof(); Table.Next())
      text += (text.empty() ? "" : ",") + Table.FieldByName(Field)->AsString();
    return text;
  }

  // Only EDatabaseError is caught and turned into its message; a call that throws nothing gives
  // "(no error)".
  static std::string ErrorOf(const std::function<void()>& Action) {
    try {
      Action();
    } catch (const EDatabaseError& error) {
      return error.Message();
    }
    return "(no error)";
  }

  TTestDatabase FDatabase;
  TTable FCust;
  TTable FSale;
};

}  // namespace

// Changing IndexFieldNames puts the table back at the first record in the new order, so Column
// needs no First. Field names ignore case and are separated by semicolons: regions E, N, N, S, S,
// ordered by name within each region, give Di,Ada,Cy,Bo,Ed.
TEST_F(TableFixture, RowsComeInPrimaryKeyOrIndexOrder) {
  OpenTable(FCust, "cust");
  EXPECT_EQ(Column(FCust, "id"), "1,2,3,4,5");
  FCust.SetIndexFieldNames("name");
  EXPECT_EQ(Column(FCust, "name"), "Ada,Bo,Cy,Di,Ed");
  FCust.SetIndexFieldNames("REGION;Name");
  EXPECT_EQ(Column(FCust, "name"), "Di,Ada,Cy,Bo,Ed");
}

// SetRangeStart and SetRangeEnd make the field assignments that follow set the bounds. ApplyRange
// returns to dsBrowse at the first record in the range, and CancelRange brings back the whole
// table from its first record.
TEST_F(TableFixture, RangeOverOneKeyField) {
  OpenTable(FCust, "cust", "region");
  FCust.SetRangeStart();
  FCust.FieldByName("region")->SetAsString("N");
  FCust.SetRangeEnd();
  FCust.FieldByName("region")->SetAsString("N");
  FCust.ApplyRange();
  EXPECT_EQ(FCust.State(), dsBrowse);
  EXPECT_EQ(FCust.FieldByName("name")->AsString(), "Ada");
  EXPECT_EQ(Column(FCust, "name"), "Ada,Cy");
  FCust.CancelRange();
  EXPECT_EQ(Column(FCust, "name"), "Di,Ada,Cy,Bo,Ed");
}

// Key values are matched to the index fields in order. Fewer values than fields bound only the
// leading fields, and an empty End leaves the range open at the top.
struct TRangeCase {
  const char* Name;
  std::vector<TFieldValue> Start;
  std::vector<TFieldValue> End;
  const char* Amounts;  // the amounts of the sales in the range, in index order
  friend void PrintTo(const TRangeCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class SaleRangeTest : public TableFixture, public ::testing::WithParamInterface<TRangeCase> {};

// In region;custid order the amounts run E4:10, N1:20,30, N3:40, S2:50, S5:60,70.
TEST_P(SaleRangeTest, KeyRangeOverTwoIndexFields) {
  OpenTable(FSale, "sale", "region;custid");
  FSale.SetRange(GetParam().Start, GetParam().End);
  EXPECT_EQ(Column(FSale, "amount"), GetParam().Amounts);
}

// Both bounds are inclusive: (N,3) to (S,2) gives 40 and 50. The key (N,2) has no rows.
INSTANTIATE_TEST_SUITE_P(Cases, SaleRangeTest,
                         ::testing::Values(TRangeCase{"BothFieldsEqual", {"N", 1}, {"N", 1}, "20,30"},
                                           TRangeCase{"FirstFieldOnly", {"S"}, {"S"}, "50,60,70"},
                                           TRangeCase{"SpanOfFirstField", {"E"}, {"N"}, "10,20,30,40"},
                                           TRangeCase{"SpanOfBothFields", {"N", 3}, {"S", 2}, "40,50"},
                                           TRangeCase{"StartOnly", {"S", 5}, {}, "60,70"},
                                           TRangeCase{"NothingInRange", {"N", 2}, {"N", 2}, ""}),
                         [](const ::testing::TestParamInfo<TRangeCase>& Info) {
                           return std::string(Info.param.Name);
                         });

// In an empty range the table is at both Bof and Eof, RecNo is 0, and the fields are null.
TEST_F(TableFixture, EmptyRangeHasNoRecord) {
  OpenTable(FSale, "sale", "region");
  FSale.SetRange({"W"}, {"W"});
  EXPECT_TRUE(FSale.Eof());
  EXPECT_TRUE(FSale.Bof());
  EXPECT_TRUE(FSale.IsEmpty());
  EXPECT_EQ(FSale.RecNo(), 0);
  EXPECT_TRUE(FSale.FieldByName("amount")->IsNull());
}

// Date bounds are inclusive: 2024-02-01, 02-15 and 03-01 give 30, 40 and 50.
TEST_F(TableFixture, RangeOverADateField) {
  OpenTable(FSale, "sale", "saleday");
  FSale.SetRange({TFieldValue::DateTime(EncodeDate(2024, 2, 1))},
                 {TFieldValue::DateTime(EncodeDate(2024, 3, 1))});
  EXPECT_EQ(Column(FSale, "amount"), "30,40,50");
}

// Assign copies the master's current values into the key buffer. The loop fills the start bound
// first and then the end bound with the same values, so the range is exactly region N, custid 3.
TEST_F(TableFixture, MasterValuesCopiedIntoTheDetailRange) {
  OpenTable(FCust, "cust");
  OpenTable(FSale, "sale", "region;custid");
  FCust.Next();
  FCust.Next();  // Cy, region N, id 3
  for (bool end : {false, true}) {
    end ? FSale.SetRangeEnd() : FSale.SetRangeStart();
    FSale.FieldByName("region")->Assign(FCust.FieldByName("region"));
    FSale.FieldByName("custid")->Assign(FCust.FieldByName("id"));
  }
  FSale.ApplyRange();
  EXPECT_EQ(Column(FSale, "amount"), "40");
}

TEST_F(TableFixture, ChangingTheIndexCancelsTheRange) {
  OpenTable(FCust, "cust", "region");
  FCust.SetRange({"S"}, {"S"});
  FCust.SetIndexFieldNames("id");
  EXPECT_EQ(Column(FCust, "id"), "1,2,3,4,5");
}

// FindKey moves to the match, and Next goes on in index order. A failed FindKey leaves the
// position unchanged. FindNearest goes to the first key not below the value, so "Bz" lands on Cy.
TEST_F(TableFixture, KeySearchFindsAndReadsOnInIndexOrder) {
  OpenTable(FCust, "cust", "name");
  EXPECT_TRUE(FCust.FindKey({"Cy"}));
  EXPECT_EQ(FCust.FieldByName("id")->AsInteger(), 3);
  FCust.Next();
  EXPECT_EQ(FCust.FieldByName("name")->AsString(), "Di");
  // Not found: the table stays where it was.
  EXPECT_FALSE(FCust.FindKey({"Zed"}));
  EXPECT_EQ(FCust.FieldByName("name")->AsString(), "Di");
  FCust.FindNearest({"Bz"});
  EXPECT_EQ(FCust.FieldByName("name")->AsString(), "Cy");
  FCust.First();
  EXPECT_EQ(Column(FCust, "name"), "Ada,Bo,Cy,Di,Ed");
}

// Key searches see only the records inside the range: (N,1) lies outside it, and (S,5) lands on
// its first sale, 60.
TEST_F(TableFixture, KeySearchStaysInsideTheRange) {
  OpenTable(FSale, "sale", "region;custid");
  FSale.SetRange({"S"}, {"S"});
  EXPECT_FALSE(FSale.FindKey({"N", 1}));
  EXPECT_TRUE(FSale.FindKey({"S", 5}));
  EXPECT_EQ(Column(FSale, "amount"), "60,70");
}

// SetKey shows an empty key buffer in the fields, and Cancel shows the current record again.
// EditKey reopens the earlier buffer holding "Ed", and GotoKey then moves to it, which is id 5.
TEST_F(TableFixture, FieldsShowTheKeyWhileItIsEdited) {
  OpenTable(FCust, "cust", "name");
  FCust.SetKey();
  EXPECT_EQ(FCust.State(), dsSetKey);
  EXPECT_TRUE(FCust.FieldByName("name")->IsNull());
  FCust.FieldByName("name")->SetAsString("Ed");
  EXPECT_EQ(FCust.FieldByName("name")->AsString(), "Ed");
  FCust.Cancel();
  EXPECT_EQ(FCust.FieldByName("name")->AsString(), "Ada");
  FCust.EditKey();
  EXPECT_EQ(FCust.FieldByName("name")->AsString(), "Ed");
  EXPECT_TRUE(FCust.GotoKey());
  EXPECT_EQ(FCust.FieldByName("id")->AsInteger(), 5);
}

// RecNo counts from 1, and a freshly opened table is at Bof. Once Eof is reached, further Next
// calls leave RecNo and the fields on the last record, until First returns to the start.
TEST_F(TableFixture, ForwardCursorPositions) {
  OpenTable(FCust, "cust");
  EXPECT_TRUE(FCust.Bof());
  EXPECT_EQ(FCust.RecNo(), 1);
  for (int i = 0; i < 4; ++i) FCust.Next();
  EXPECT_FALSE(FCust.Eof());
  EXPECT_EQ(FCust.RecNo(), 5);
  FCust.Next();
  EXPECT_TRUE(FCust.Eof());
  // Past the end the fields keep the last record.
  EXPECT_EQ(FCust.FieldByName("name")->AsString(), "Ed");
  FCust.Next();
  EXPECT_EQ(FCust.RecNo(), 5);
  FCust.First();
  EXPECT_FALSE(FCust.Eof());
  EXPECT_EQ(FCust.FieldByName("name")->AsString(), "Ada");
}

// A range needs an index. The message names the table, the fixture's database and the setting to
// change.
TEST_F(TableFixture, ATableWithoutIndexHasNoRanges) {
  OpenTable(FSale, "loose");
  EXPECT_EQ(
      ErrorOf([&] { FSale.SetRange({1}, {1}); }),
      "table 'loose' of database 'TESTDB' has no index for ranges or key searches: set IndexFieldNames");
}

// An unknown field in IndexFieldNames makes Open fail, names the field, and leaves the table
// closed.
TEST_F(TableFixture, UnknownIndexFieldIsNamed) {
  EXPECT_EQ(ErrorOf([&] { OpenTable(FCust, "cust", "region;zone"); }),
            "Field 'zone' not found in table 'cust' of database 'TESTDB' (IndexFieldNames)");
  EXPECT_FALSE(FCust.Active());
}

// Key operations on a table that is not open throw, naming the table and the database.
TEST_F(TableFixture, KeyOperationsNeedAnOpenTable) {
  FCust.SetDatabaseName(FDatabase.Name());
  FCust.SetTableName("cust");
  EXPECT_EQ(ErrorOf([&] { FCust.SetKey(); }),
            "Cannot perform this operation on a closed dataset: table 'cust' of database 'TESTDB'");
}

// Table names match ignoring case, and an extension such as .DB is dropped.
TEST_F(TableFixture, TableNamesIgnoreCaseAndFileExtensions) {
  OpenTable(FCust, "CUST.DB");
  EXPECT_EQ(Column(FCust, "id"), "1,2,3,4,5");
}

// Each customer's orders are read through a range on CustNo and counted, then compared with a
// count(*) query run with the same number. The demonstration data is expected to have 55
// customers, with at least one order in all.
TEST(DemoTableTest, CustomerOrdersThroughARangeMatchAQuery) {
  TTable customer, orders;
  customer.SetDatabaseName("DBDEMOS");
  customer.SetTableName("customer");
  customer.Open();
  orders.SetDatabaseName("DBDEMOS");
  orders.SetTableName("orders");
  orders.SetIndexFieldNames("CustNo");
  orders.Open();
  TQuery count;
  count.SetDatabaseName("DBDEMOS");
  count.SQL()->SetText("select count(*) from orders where custno = :P0");
  int customers = 0, total = 0;
  for (; !customer.Eof(); customer.Next(), ++customers) {
    orders.SetRangeStart();
    orders.FieldByName("CustNo")->Assign(customer.FieldByName("CustNo"));
    orders.SetRangeEnd();
    orders.FieldByName("CustNo")->Assign(customer.FieldByName("CustNo"));
    orders.ApplyRange();
    int n = 0;
    for (; !orders.Eof(); orders.Next(), ++n)
      EXPECT_EQ(orders.FieldByName("CustNo")->AsFloat(), customer.FieldByName("CustNo")->AsFloat());
    count.Close();
    count.Params()->Items(0)->SetAsFloat(customer.FieldByName("CustNo")->AsFloat());
    count.Open();
    EXPECT_EQ(n, count.Fields(0)->AsInteger());
    total += n;
  }
  EXPECT_EQ(customers, 55);
  EXPECT_GT(total, 0);
}
