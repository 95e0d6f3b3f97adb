// Fields: the data type each SQL type gives, the readings of a value as integer, float,
// date-time, text and bytes, and the display text with and without a display format.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "TestDatabase.h"
#include "data/DBErrors.h"
#include "data/Field.h"
#include "data/Table.h"
#include "platform/Bitmap.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/StringList.h"

using namespace pagepress;

namespace {

// Each test gets a new database with a kinds table holding one row with a value in each column and
// a second row with only id, plus a pagepress_fields catalogue: money as Currency with width 9,
// notes with width 40, real_ with format "#,##0.0". FTable is open on kinds at the first row.
class FieldFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // FormatSettings is global: it is saved, replaced by TFormatSettings::Create's settings so
    // texts such as "$1,234.50" and "3/5/2024" come out the same on every machine, and restored in
    // TearDown.
    FSavedSettings = FormatSettings;
    FormatSettings = TFormatSettings::Create();
    // The catalogue's 'KINDS' and 'Notes' differ in case from the table's names yet notes gets
    // width 40, so catalogue entries match without regard to letter case.
    FDatabase = std::make_unique<TTestDatabase>(std::initializer_list<const char*>{
        "CREATE TABLE kinds (id INTEGER PRIMARY KEY, small SMALLINT, whole INTEGER, big BIGINT, "
        "real_ DOUBLE PRECISION, money DOUBLE PRECISION, day DATE, moment TIMESTAMP, clock TIME, flag "
        "BOOLEAN, "
        "name VARCHAR(12), notes TEXT, picture BYTEA, price NUMERIC(10,2))",
        "INSERT INTO kinds VALUES (1, -7, 123456, 9000000000, 1234.5678, 1234.5, '2024-03-05', "
        "'2024-03-05 14:30:15', '08:15:00', 1, 'Café', 'Line one\nLine two', x'00FF10', 19.99)",
        "INSERT INTO kinds (id) VALUES (2)",
        "CREATE TABLE pagepress_fields (table_name VARCHAR(64), field_name VARCHAR(64), field_type "
        "VARCHAR(16), "
        "display_width INTEGER, display_format VARCHAR(40))",
        "INSERT INTO pagepress_fields VALUES ('kinds', 'money', 'Currency', 9, NULL)",
        "INSERT INTO pagepress_fields VALUES ('KINDS', 'Notes', NULL, 40, NULL)",
        "INSERT INTO pagepress_fields VALUES ('kinds', 'real_', NULL, NULL, '#,##0.0')"});
    // The catalogue rows are written over the open connection; reconnecting lets the database read
    // them, since the field catalogue is read on connecting.
    FDatabase->Reconnect();
    FTable.SetDatabaseName(FDatabase->Name());
    FTable.SetTableName("kinds");
    FTable.Open();
  }
  void TearDown() override { FormatSettings = FSavedSettings; }

  TField* Field(const char* Name) { return FTable.FieldByName(Name); }
  // Moves to the row with only id set; a failed ASSERT returns from this helper only, and the test
  // goes on from there.
  void GoToNullRow() {
    FTable.Next();
    ASSERT_FALSE(FTable.Eof());
  }

  TFormatSettings FSavedSettings;
  std::unique_ptr<TTestDatabase> FDatabase;
  TTable FTable;
};

// What one column must give: its data type, AsString, DisplayText with the catalogue's format,
// then DisplayText once the program sets Format.
struct TFieldRule {
  const char* Field;
  TFieldType Type;
  const char* AsString;
  const char* DisplayText;  // catalogue format (if any) applied
  const char* Format;       // a display format set by the program
  const char* Formatted;    // DisplayText with that format
  friend void PrintTo(const TFieldRule& Case, std::ostream* Out) { *Out << Case.Field; }
};

class FieldRuleTest : public FieldFixture, public ::testing::WithParamInterface<TFieldRule> {};

}  // namespace

TEST_P(FieldRuleTest, TypeTextAndDisplayText) {
  const TFieldRule& rule = GetParam();
  TField* field = Field(rule.Field);
  // Types are compared through FieldTypeName, so a mismatch prints names rather than enum numbers.
  EXPECT_EQ(FieldTypeName(field->DataType()), FieldTypeName(rule.Type));
  EXPECT_EQ(field->AsString(), rule.AsString);
  EXPECT_EQ(field->DisplayText(), rule.DisplayText);
  field->SetDisplayFormat(rule.Format);
  EXPECT_EQ(field->DisplayText(), rule.Formatted);
}

// Traced examples: real_ shows "1,234.6" through the catalogue's "#,##0.0", and "0.00" replaces
// that to give "1234.57"; money's "$1,234.50" comes from its Currency type; flag, name and notes
// keep their texts whatever format is set.
INSTANTIATE_TEST_SUITE_P(
    Types, FieldRuleTest,
    ::testing::Values(TFieldRule{"small", ftSmallint, "-7", "-7", "000", "-007"},
                      TFieldRule{"whole", ftInteger, "123456", "123456", "#,##0", "123,456"},
                      TFieldRule{"big", ftLargeint, "9000000000", "9000000000", "#,##0", "9,000,000,000"},
                      TFieldRule{"real_", ftFloat, "1234.5678", "1,234.6", "0.00", "1234.57"},
                      TFieldRule{"money", ftCurrency, "1234.5", "$1,234.50", "0.0", "1234.5"},
                      TFieldRule{"price", ftBCD, "19.99", "19.99", "0.000", "19.990"},
                      TFieldRule{"day", ftDate, "3/5/2024", "3/5/2024", "dd mmm yyyy", "05 Mar 2024"},
                      TFieldRule{"moment", ftDateTime, "3/5/2024 2:30:15 PM", "3/5/2024 2:30:15 PM",
                                 "yyyy-mm-dd hh:nn", "2024-03-05 14:30"},
                      TFieldRule{"clock", ftTime, "8:15:00 AM", "8:15:00 AM", "hh:nn", "08:15"},
                      TFieldRule{"flag", ftBoolean, "True", "True", "0.00", "True"},
                      TFieldRule{"name", ftString, "Caf\xE9", "Caf\xE9", "0.00", "Caf\xE9"},
                      TFieldRule{"notes", ftMemo, "Line one\nLine two", "(MEMO)", "0.00", "(MEMO)"}),
    [](const ::testing::TestParamInfo<TFieldRule>& Info) { return std::string(Info.param.Field); });

// In the null row, texts are empty and numbers zero; memo and blob fields still show a
// placeholder, in mixed case here ("(Memo)", "(Blob)") where the first row's values show "(MEMO)"
// and "(BLOB)".
TEST_F(FieldFixture, NullValuesReadAsEmptyAndZero) {
  GoToNullRow();
  for (const char* name : {"small", "real_", "money", "day", "name"}) {
    TField* field = Field(name);
    EXPECT_TRUE(field->IsNull()) << name;
    EXPECT_EQ(field->AsString(), "") << name;
    EXPECT_EQ(field->DisplayText(), "") << name;
    EXPECT_EQ(field->AsFloat(), 0.0) << name;
  }
  EXPECT_EQ(Field("whole")->AsInteger(), 0);
  EXPECT_EQ(Field("notes")->DisplayText(), "(Memo)");
  EXPECT_EQ(Field("picture")->DisplayText(), "(Blob)");
}

// AsInteger rounds 1234.5678 to 1235; 9000000000 is beyond the 32-bit range, so AsInteger throws
// EConvertError while AsLargeInt reads it; a date's AsFloat is the EncodeDate number of its day.
TEST_F(FieldFixture, NumbersConvertBetweenIntegerAndFloat) {
  EXPECT_EQ(Field("real_")->AsInteger(), 1235);
  EXPECT_DOUBLE_EQ(Field("whole")->AsFloat(), 123456.0);
  EXPECT_EQ(Field("big")->AsLargeInt(), 9000000000LL);
  EXPECT_THROW(Field("big")->AsInteger(), EConvertError);
  EXPECT_TRUE(Field("flag")->AsBoolean());
  EXPECT_DOUBLE_EQ(Field("day")->AsFloat(), EncodeDate(2024, 3, 5));
}

TEST_F(FieldFixture, DatesReadAsDateTime) {
  EXPECT_DOUBLE_EQ(Field("day")->AsDateTime(), EncodeDate(2024, 3, 5));
  // Time is a fraction of a day, not exact in binary, hence the 1e-9 tolerance.
  EXPECT_NEAR(Field("moment")->AsDateTime(), EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 15, 0), 1e-9);
  EXPECT_NEAR(Field("clock")->AsDateTime(), EncodeTime(8, 15, 0, 0), 1e-9);
}

// Two kinds of error: a text that is not an integer gives EConvertError quoting the value, and a
// type with no integer reading gives EDatabaseError naming the type; both name field, table and
// database.
TEST_F(FieldFixture, ReadingsAFieldHasNotAreErrorsNamingTheField) {
  try {
    Field("name")->AsInteger();
    FAIL() << "no error";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(),
              "'Caf\xE9' is not a valid integer value (field 'name' of table 'kinds' of database "
              "'TESTDB')");
  }
  try {
    Field("day")->AsInteger();
    FAIL() << "no error";
  } catch (const EDatabaseError& error) {
    EXPECT_EQ(error.Message(),
              "The field 'day' of table 'kinds' of database 'TESTDB' (Date) cannot be used as an integer");
  }
  EXPECT_THROW(Field("real_")->AsDateTime(), EDatabaseError);
  EXPECT_THROW(Field("picture")->AsFloat(), EDatabaseError);
}

TEST_F(FieldFixture, BlobsGiveTheirBytes) {
  EXPECT_EQ(Field("picture")->DataType(), ftBlob);
  EXPECT_EQ(Field("picture")->DisplayText(), "(BLOB)");
  // The three bytes include a zero, so the expected string is built with an explicit length of 3.
  EXPECT_EQ(Field("picture")->AsBytes(), std::string("\0\xFF\x10", 3));
  EXPECT_EQ(Field("notes")->AsBytes(), "Line one\nLine two");
  TMemoryStream stream;
  Field("picture")->SaveToStream(&stream);
  EXPECT_EQ(stream.Size(), 3);
  TStringList lines;
  // Assigning a memo field to a string list splits its text at the newline into two lines.
  lines.Assign(Field("notes"));
  EXPECT_EQ(lines.Count(), 2);
  EXPECT_EQ(lines[1], "Line two");
}

// name's width is its VARCHAR(12) size, small's 6 comes from its type, notes and money take the
// catalogue's 40 and 9, and SetDisplayWidth overrides any of them.
TEST_F(FieldFixture, DisplayWidthComesFromTheCatalogueOrTheType) {
  EXPECT_EQ(Field("name")->Size(), 12);
  EXPECT_EQ(Field("name")->DisplayWidth(), 12);
  EXPECT_EQ(Field("small")->DisplayWidth(), 6);
  EXPECT_EQ(Field("notes")->DisplayWidth(), 40);
  EXPECT_EQ(Field("money")->DisplayWidth(), 9);
  Field("money")->SetDisplayWidth(15);
  EXPECT_EQ(Field("money")->DisplayWidth(), 15);
}

// A format and label set by the program are kept across Close and Open of the same table object.
TEST_F(FieldFixture, SettingsOfTheProgramSurviveReopening) {
  Field("whole")->SetDisplayFormat("#,##0");
  Field("whole")->SetDisplayLabel("Whole number");
  FTable.Close();
  FTable.Open();
  EXPECT_EQ(Field("whole")->DisplayText(), "123,456");
  EXPECT_EQ(Field("whole")->DisplayName(), "Whole number");
}

// Setting a value on a browsed table throws and the field still reads its stored value.
TEST_F(FieldFixture, ValuesOfABrowsedTableCannotBeChanged) {
  EXPECT_THROW(Field("whole")->SetAsInteger(5), EDatabaseError);
  EXPECT_EQ(Field("whole")->AsInteger(), 123456);
}

// Expected type, width and display format of DBDEMOS columns; an empty Format means the column has
// no display format.
TEST(DemoFieldTest, TypesFormatsAndWidthsOfTheDemonstrationTables) {
  struct TExpected {
    const char* Table;
    const char* Field;
    TFieldType Type;
    int Width;
    const char* Format;
  };
  for (const TExpected& e :
       {TExpected{"master", "SYMBOL", ftString, 7, ""}, TExpected{"master", "CO_NAME", ftString, 20, ""},
        TExpected{"master", "INDUSTRY", ftSmallint, 4, ""},
        TExpected{"master", "CUR_PRICE", ftFloat, 8, "0.00"},
        TExpected{"orders", "SaleDate", ftDateTime, 10, "mm/dd/yyyy"},
        TExpected{"orders", "ItemsTotal", ftCurrency, 10, "#,##0.00"},
        TExpected{"orders", "OrderNo", ftInteger, 6, ""}, TExpected{"biolife", "Notes", ftMemo, 50, ""},
        TExpected{"biolife", "Graphic", ftGraphic, 10, ""},
        TExpected{"biolife", "Species Name", ftString, 40, ""}}) {
    TTable table;
    table.SetDatabaseName("DBDEMOS");
    table.SetTableName(e.Table);
    table.Open();
    TField* field = table.FieldByName(e.Field);
    EXPECT_EQ(FieldTypeName(field->DataType()), FieldTypeName(e.Type)) << e.Field;
    EXPECT_EQ(field->DisplayWidth(), e.Width) << e.Field;
    EXPECT_EQ(field->DisplayFormat(), e.Format) << e.Field;
  }
}

// Each of the 28 biolife rows holds a picture that loads into a 120 × 120 bitmap and displays as
// "(GRAPHIC)".
TEST(DemoFieldTest, PicturesLoadIntoABitmap) {
  TTable biolife;
  biolife.SetDatabaseName("DBDEMOS");
  biolife.SetTableName("biolife");
  biolife.Open();
  int pictures = 0;
  for (; !biolife.Eof(); biolife.Next()) {
    TBitmap bitmap;
    bitmap.Assign(biolife.FieldByName("Graphic"));
    EXPECT_EQ(bitmap.Width(), 120);
    EXPECT_EQ(bitmap.Height(), 120);
    EXPECT_EQ(biolife.FieldByName("Graphic")->DisplayText(), "(GRAPHIC)");
    ++pictures;
  }
  EXPECT_EQ(pictures, 28);
}
