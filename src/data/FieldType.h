#pragma once
// The data types of dataset fields, and how SQL column types map onto them.
#include <string>

namespace pagepress {

enum TFieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftBytes,
  ftVarBytes,
  ftAutoInc,
  ftBlob,
  ftMemo,
  ftGraphic,
  ftFmtMemo,
  ftParadoxOle,
  ftDBaseOle,
  ftTypedBinary,
  ftCursor,
  ftFixedChar,
  ftWideString,
  ftLargeint
};

// The groups the field rules distinguish.
bool IsIntegerType(TFieldType Type);   // small integer, integer, word, auto-increment, large integer
bool IsFloatType(TFieldType Type);     // float, currency, BCD
bool IsDateTimeType(TFieldType Type);  // date, time, date-time
bool IsTextType(TFieldType Type);      // string, fixed and wide strings
bool IsMemoType(TFieldType Type);      // memo and formatted memo
bool IsBlobType(TFieldType Type);      // every binary large object, memos included

// "String", "Smallint", ... "Largeint": the type's name without its prefix.
std::string FieldTypeName(TFieldType Type);
// The type of that name (case-insensitive, with or without the "ft" prefix); ftUnknown when
// there is none.
TFieldType FieldTypeFromName(const std::string& Name);

// The type a declared SQL column type stands for ("VARCHAR(20)" is a string of size 20,
// "SMALLINT" a small integer, "TEXT" a memo, "TIMESTAMP" a date-time, "BYTEA" a blob);
// ftUnknown when the declaration says nothing we know. Size receives the declared length
// of character types (0 otherwise).
TFieldType FieldTypeFromSqlType(const std::string& Declared, int& Size);

// The width, in characters, a field of that type shows when nothing else is said.
int DefaultDisplayWidth(TFieldType Type, int Size);

}  // namespace pagepress
