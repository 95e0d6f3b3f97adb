/*
 * Groups the field types, names them, and maps declared SQL column types to them by substring
 * tests. TypeNames is indexed by enum value, so its order and its size of ftLargeint + 1 must
 * match TFieldType; both FieldTypeName and FieldTypeFromName rely on this. FieldTypeFromSqlType
 * tests the most specific patterns first, because many type names contain shorter ones.
 */
#include "data/FieldType.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/StringUtils.h"

namespace pagepress {

namespace {

// Each entry sits at the index of its enum value; inserting an enum member without adding a name
// here shifts every later lookup.
constexpr std::array<const char*, ftLargeint + 1> TypeNames = {
    "Unknown",     "String", "Smallint",  "Integer",    "Word",     "Boolean",    "Float",
    "Currency",    "BCD",    "Date",      "Time",       "DateTime", "Bytes",      "VarBytes",
    "AutoInc",     "Blob",   "Memo",      "Graphic",    "FmtMemo",  "ParadoxOle", "DBaseOle",
    "TypedBinary", "Cursor", "FixedChar", "WideString", "Largeint"};

bool Contains(const std::string& Text, const char* Part) {
  return Text.find(Part) != std::string::npos;
}

// The first number in parentheses: 20 for "VARCHAR(20)", 0 when there is none.
int DeclaredLength(const std::string& Declared) {
  const size_t open = Declared.find('(');
  if (open == std::string::npos) return 0;
  // atoi reads the digits after '(' and stops at the first non-digit, so "NUMERIC(10,2)" gives 10
  // and "CHAR()" gives 0.
  return std::atoi(Declared.c_str() + open + 1);
}

}  // namespace

bool IsIntegerType(TFieldType Type) {
  return Type == ftSmallint || Type == ftInteger || Type == ftWord || Type == ftAutoInc || Type == ftLargeint;
}

bool IsFloatType(TFieldType Type) {
  return Type == ftFloat || Type == ftCurrency || Type == ftBCD;
}

bool IsDateTimeType(TFieldType Type) {
  return Type == ftDate || Type == ftTime || Type == ftDateTime;
}

bool IsTextType(TFieldType Type) {
  return Type == ftString || Type == ftFixedChar || Type == ftWideString;
}

bool IsMemoType(TFieldType Type) {
  return Type == ftMemo || Type == ftFmtMemo;
}

bool IsBlobType(TFieldType Type) {
  return Type == ftBlob || Type == ftMemo || Type == ftGraphic || Type == ftFmtMemo || Type == ftParadoxOle ||
         Type == ftDBaseOle || Type == ftTypedBinary || Type == ftBytes || Type == ftVarBytes;
}

std::string FieldTypeName(TFieldType Type) {
  // Values outside the enum's range fall back to "Unknown" instead of reading past the array.
  if (Type < ftUnknown || Type > ftLargeint) return TypeNames[ftUnknown];
  return TypeNames[Type];
}

TFieldType FieldTypeFromName(const std::string& Name) {
  std::string bare = Trim(Name);
  // The prefix is stripped only when something follows it, so "ftString", "FTSTRING" and "string"
  // all give ftString.
  if (bare.size() > 2 && SameText(bare.substr(0, 2), "ft")) bare = bare.substr(2);
  for (size_t i = 0; i < TypeNames.size(); ++i)
    if (SameText(bare, TypeNames[i])) return static_cast<TFieldType>(i);
  return ftUnknown;
}

TFieldType FieldTypeFromSqlType(const std::string& Declared, int& Size) {
  // Example: "varchar(20)" becomes "VARCHAR(20)" and matches nothing until the CHAR test, which
  // sets Size to 20 and, because it contains VAR, returns ftString.
  const std::string type = UpperCase(Trim(Declared));
  Size = 0;
  if (type.empty()) return ftUnknown;
  // Longer names first: "TIMESTAMP" holds "TIME", "SMALLINT" and "BIGINT" hold "INT".
  if (Contains(type, "TIMESTAMP") || Contains(type, "DATETIME")) return ftDateTime;
  if (Contains(type, "DATE")) return ftDate;
  if (Contains(type, "TIME")) return ftTime;
  if (Contains(type, "SMALLINT") || Contains(type, "INT2") || Contains(type, "TINYINT")) return ftSmallint;
  if (Contains(type, "BIGINT") || Contains(type, "INT8")) return ftLargeint;
  // INT counts only at the start, so a name that merely contains it, such as "POINT", is not an
  // integer; INTEGER and MEDIUMINT count anywhere.
  if (type.rfind("INT", 0) == 0 || Contains(type, "INTEGER") || Contains(type, "MEDIUMINT")) return ftInteger;
  if (Contains(type, "BOOL")) return ftBoolean;
  if (Contains(type, "MONEY") || Contains(type, "CURRENCY")) return ftCurrency;
  if (Contains(type, "NUMERIC") || Contains(type, "DECIMAL")) return ftBCD;
  if (Contains(type, "REAL") || Contains(type, "FLOA") || Contains(type, "DOUB")) return ftFloat;
  // Picture names are tested before BLOB and BINARY, so they become ftGraphic rather than plain
  // blobs.
  if (Contains(type, "GRAPHIC") || Contains(type, "IMAGE") || Contains(type, "PICTURE")) return ftGraphic;
  if (Contains(type, "BLOB") || Contains(type, "BYTEA") || Contains(type, "BINARY")) return ftBlob;
  if (Contains(type, "CLOB") || Contains(type, "TEXT") || Contains(type, "MEMO")) return ftMemo;
  // Size is set only for character types; every other branch leaves it at 0.
  if (Contains(type, "CHAR")) {
    Size = DeclaredLength(type);
    return Contains(type, "VAR") || Contains(type, "VARYING") ? ftString : ftFixedChar;
  }
  return ftUnknown;
}

int DefaultDisplayWidth(TFieldType Type, int Size) {
  switch (Type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
      // Character types show their declared length, or 20 when that length is unknown.
      return Size > 0 ? Size : 20;
    case ftSmallint:
    case ftWord:
      return 6;
    case ftInteger:
    case ftAutoInc:
      return 11;
    case ftLargeint:
      return 15;
    case ftBoolean:
      return 5;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
      return 10;
    case ftDateTime:
      return 18;
    default:
      return 10;
  }
}

}  // namespace pagepress
