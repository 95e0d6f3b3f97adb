/*
 * TTable reads one table through generated SELECT statements. The index fields come from
 * IndexFieldNames or, when that is empty, the primary key; they set both the key order and the
 * order of the rows. In dsSetKey state, field reads and writes go to one of three key buffers
 * instead of the record. ApplyRange turns the range buffers into WHERE conditions, while GotoKey
 * and GotoNearest set FStartAt, a lower bound for the next SELECT. Each change calls MarkStale so
 * that the rows are read again.
 */
#include "data/Table.h"

#include <algorithm>
#include <utility>

#include "data/DBErrors.h"
#include "data/Database.h"
#include "platform/StringUtils.h"

namespace pagepress {

namespace {

// Splits on ";", trims each name and drops empty ones: " A ; ;B" gives {"A","B"}, and "" gives
// none.
std::vector<std::string> SplitNames(const std::string& Names) {
  std::vector<std::string> result;
  size_t start = 0;
  // The loop runs while start equals size as well, so the text after the last ";" is read.
  while (start <= Names.size()) {
    size_t end = Names.find(';', start);
    if (end == std::string::npos) end = Names.size();
    const std::string name = Trim(Names.substr(start, end - start));
    if (!name.empty()) result.push_back(name);
    start = end + 1;
  }
  return result;
}

// The first condition writes WHERE, every later one AND.
void Where(TSqlStatement& Statement, bool& HasWhere) {
  Statement.Add(HasWhere ? " AND " : " WHERE ");
  HasWhere = true;
}

// Every column equal to its value (a null value: the column is null).
void AddEquality(TSqlStatement& Statement, const std::vector<std::string>& Columns,
                 const std::vector<TFieldValue>& Values, const std::vector<TFieldType>& Types) {
  for (size_t i = 0; i < Columns.size(); ++i) {
    if (i) Statement.Add(" AND ");
    // A null needs IS NULL, because "= NULL" matches no row in SQL.
    if (Values[i].IsNull()) {
      Statement.Add(Columns[i] + " IS NULL");
    } else {
      Statement.Add(Columns[i] + " = ?");
      Statement.Bind(Values[i], Types[i]);
    }
  }
}

}  // namespace

TTable::TTable(TComponent* AOwner) : TDBDataSet(AOwner) {}

TTable::~TTable() {
  Close();
}

std::string TTable::Description() const {
  std::string text = "table '" + FTableName + "'";
  if (!DatabaseName().empty()) text += " of database '" + DatabaseName() + "'";
  return text;
}

void TTable::SetTableName(const std::string& Value) {
  CheckInactive();
  FTableName = Value;
}

void TTable::SetIndexFieldNames(const std::string& Value) {
  // The names compare case-insensitively, so changing only their case keeps the range and the
  // position.
  if (SameText(Value, FIndexFieldNames)) return;
  FIndexFieldNames = Value;
  FRangeApplied = false;
  FRangeStart.clear();
  FRangeEnd.clear();
  // The range and the start position were keyed on the old index columns, so both are dropped.
  ResetPosition();
}

void TTable::ResetPosition() {
  FStartAt.clear();
  if (State() == dsSetKey) SetState(dsBrowse);
  MarkStale();
}

std::string TTable::RealTableName() {
  TDatabase* database = ConnectDatabase();
  if (FTableName.empty()) DatabaseError("No table name given for " + Description());
  const std::string real = database->FindTableName(FTableName);
  // FindTableName gives the database's own spelling of the name, or empty when there is no such
  // table.
  if (real.empty()) DatabaseError("Table '" + FTableName + "' not found in " + database->Description());
  return real;
}

std::vector<std::string> TTable::IndexColumnNames(const std::string& Table) {
  TDatabase* database = ConnectDatabase();
  const std::vector<std::string> wanted = SplitNames(FIndexFieldNames);
  if (wanted.empty()) return database->PrimaryKeyNames(Table);
  const std::vector<std::string> columns = database->ColumnNames(Table);
  std::vector<std::string> names;
  for (const std::string& name : wanted) {
    std::string found;
    for (const std::string& column : columns)
      if (SameText(column, name)) found = column;
    if (found.empty())
      DatabaseError("Field '" + name + "' not found in " + Description() + " (IndexFieldNames)");
    names.push_back(found);
  }
  return names;
}

std::vector<TField*> TTable::IndexFields() {
  CheckActive();
  std::vector<std::string> names = SplitNames(FIndexFieldNames);
  // RealTableName raises when no table name is set or the table does not exist.
  if (names.empty()) names = Database()->PrimaryKeyNames(RealTableName());
  if (names.empty())
    DatabaseError(Description() + " has no index for ranges or key searches: set IndexFieldNames");
  std::vector<TField*> fields;
  for (const std::string& name : names) fields.push_back(FieldByName(name));
  return fields;
}

TTable::TKey TTable::KeyOf(const TKeyBuffer& Buffer) {
  TKey key;
  for (TField* field : IndexFields()) {
    // FieldNo counts from 1, while the buffers count from 0.
    const size_t index = static_cast<size_t>(field->FieldNo() - 1);
    // A key is a leading prefix of the index: for index (A,B,C) with A and C assigned, the key
    // holds A only.
    if (index >= Buffer.Assigned.size() || !Buffer.Assigned[index]) break;
    key.push_back({Database()->QuoteName(field->FieldName()), field->DataType(), Buffer.Values[index]});
  }
  return key;
}

void TTable::EditKeyBuffer(TKeyIndex Index, bool Clear) {
  CheckActive();
  TKeyBuffer& buffer = FKeys[Index];
  const size_t count = static_cast<size_t>(FieldCount());
  // Edit calls keep the buffer unless the field count has changed since it was filled.
  if (Clear || buffer.Values.size() != count) {
    buffer.Values.assign(count, TFieldValue());
    buffer.Assigned.assign(count, false);
  }
  // FKeyIndex picks the buffer that GetFieldValue and SetFieldValue use while in dsSetKey.
  FKeyIndex = Index;
  SetState(dsSetKey);
}

void TTable::SetRangeStart() {
  EditKeyBuffer(kiRangeStart, true);
}

void TTable::SetRangeEnd() {
  EditKeyBuffer(kiRangeEnd, true);
}

void TTable::EditRangeStart() {
  EditKeyBuffer(kiRangeStart, false);
}

void TTable::EditRangeEnd() {
  EditKeyBuffer(kiRangeEnd, false);
}

void TTable::ApplyRange() {
  CheckActive();
  SetState(dsBrowse);
  // A buffer that was never filled gives an empty key, which leaves that side of the range open.
  FRangeStart = KeyOf(FKeys[kiRangeStart]);
  FRangeEnd = KeyOf(FKeys[kiRangeEnd]);
  FRangeApplied = true;
  ResetPosition();
}

void TTable::CancelRange() {
  if (State() == dsSetKey) SetState(dsBrowse);
  if (!FRangeApplied) return;
  FRangeApplied = false;
  FRangeStart.clear();
  FRangeEnd.clear();
  ResetPosition();
}

void TTable::AssignIndexValues(const std::vector<TFieldValue>& Values, const char* Operation) {
  const std::vector<TField*> fields = IndexFields();
  // Fewer values than index fields are allowed; the rest stay unassigned, so the key is shorter.
  if (Values.size() > fields.size())
    DatabaseError(std::string(Operation) + " got " + std::to_string(Values.size()) + " values for the " +
                  std::to_string(fields.size()) + " index fields of " + Description());
  for (size_t i = 0; i < Values.size(); ++i) fields[i]->SetValue(Values[i]);
}

void TTable::SetRange(const std::vector<TFieldValue>& StartValues,
                      const std::vector<TFieldValue>& EndValues) {
  // Each SetRange clears both buffers, so no value remains from an earlier range.
  SetRangeStart();
  AssignIndexValues(StartValues, "SetRange");
  SetRangeEnd();
  AssignIndexValues(EndValues, "SetRange");
  ApplyRange();
}

void TTable::SetKey() {
  EditKeyBuffer(kiLookup, true);
}

void TTable::EditKey() {
  EditKeyBuffer(kiLookup, false);
}

void TTable::Cancel() {
  if (State() == dsSetKey) SetState(dsBrowse);
}

bool TTable::GotoKey() {
  CheckActive();
  SetState(dsBrowse);
  const TKey key = KeyOf(FKeys[kiLookup]);
  // At least the first index field must be assigned, or KeyOf returns nothing.
  if (key.empty())
    DatabaseError("No search key for " + Description() + ": assign the index fields after SetKey");
  TSqlStatement probe;
  probe.Add("SELECT 1 FROM " + Database()->QuoteName(RealTableName()));
  bool hasWhere = false;
  // The probe keeps the applied range, so a key outside the range is not found.
  AddRangeConditions(probe, hasWhere);
  Where(probe, hasWhere);
  std::vector<std::string> columns;
  std::vector<TFieldValue> values;
  std::vector<TFieldType> types;
  for (const TKeyPart& part : key) {
    columns.push_back(part.Column);
    values.push_back(part.Value);
    types.push_back(part.Type);
  }
  AddEquality(probe, columns, values, types);
  probe.Add(" LIMIT 1");
  // With no match the position stays unchanged.
  if (!StatementHasRows(probe)) return false;
  // The next SELECT starts at the first record whose key is at or after this one.
  FStartAt = key;
  MarkStale();
  return true;
}

void TTable::GotoNearest() {
  CheckActive();
  SetState(dsBrowse);
  // An empty key is allowed here and simply leaves no start bound.
  FStartAt = KeyOf(FKeys[kiLookup]);
  MarkStale();
}

bool TTable::FindKey(const std::vector<TFieldValue>& KeyValues) {
  SetKey();
  AssignIndexValues(KeyValues, "FindKey");
  return GotoKey();
}

void TTable::FindNearest(const std::vector<TFieldValue>& KeyValues) {
  SetKey();
  AssignIndexValues(KeyValues, "FindNearest");
  GotoNearest();
}

const TFieldValue& TTable::GetFieldValue(const TField* Field) {
  if (State() != dsSetKey) return TDBDataSet::GetFieldValue(Field);
  const TKeyBuffer& buffer = FKeys[FKeyIndex];
  const size_t index = static_cast<size_t>(Field->FieldNo() - 1);
  // Fields beyond the buffer read as this shared null value.
  static const TFieldValue Null;
  return index < buffer.Values.size() ? buffer.Values[index] : Null;
}

void TTable::SetFieldValue(TField* Field, const TFieldValue& Value) {
  if (State() != dsSetKey) {
    TDBDataSet::SetFieldValue(Field, Value);
    return;
  }
  TKeyBuffer& buffer = FKeys[FKeyIndex];
  const size_t index = static_cast<size_t>(Field->FieldNo() - 1);
  // Writes to fields beyond the buffer are ignored.
  if (index >= buffer.Values.size()) return;
  buffer.Values[index] = Value;
  buffer.Assigned[index] = true;
}

void TTable::InternalFirst() {
  // Going to the first record drops the start position, so reading begins at the start of the
  // range.
  if (!FStartAt.empty()) {
    FStartAt.clear();
    MarkStale();
  }
}

void TTable::InternalClose() {
  FRangeApplied = false;
  FRangeStart.clear();
  FRangeEnd.clear();
  FStartAt.clear();
  for (TKeyBuffer& buffer : FKeys) buffer = TKeyBuffer();
}

namespace {

// Columns after Key in index order: (c1 > v1) OR (c1 = v1 AND (c2 > v2 OR ...)), the last
// comparison with Inclusive "=" added. Op is ">" or "<". Parts from the first null value
// on are left out.
void AddBound(TSqlStatement& Statement, const std::vector<std::string>& Columns,
              const std::vector<TFieldValue>& Values, const std::vector<TFieldType>& Types, size_t Index,
              const char* Op) {
  // For columns (A,B) and ">" this builds "(A > ? OR (A = ? AND B >= ?))", binding A, A and then
  // B, in the order of the placeholders.
  const std::string& column = Columns[Index];
  if (Index + 1 == Columns.size()) {
    Statement.Add(column + " " + Op + "= ?");
    Statement.Bind(Values[Index], Types[Index]);
    return;
  }
  Statement.Add("(" + column + " " + Op + " ?");
  Statement.Bind(Values[Index], Types[Index]);
  Statement.Add(" OR (" + column + " = ?");
  Statement.Bind(Values[Index], Types[Index]);
  Statement.Add(" AND ");
  AddBound(Statement, Columns, Values, Types, Index + 1, Op);
  Statement.Add("))");
}

struct TKeyColumns {
  std::vector<std::string> Columns;
  std::vector<TFieldValue> Values;
  std::vector<TFieldType> Types;
};

template <typename TPart>
TKeyColumns Split(const std::vector<TPart>& Key, bool StopAtNull) {
  TKeyColumns result;
  for (const TPart& part : Key) {
    // Bounds stop at a null, because comparisons with null match nothing; equality keeps nulls so
    // that IS NULL can be used.
    if (StopAtNull && part.Value.IsNull()) break;
    result.Columns.push_back(part.Column);
    result.Values.push_back(part.Value);
    result.Types.push_back(part.Type);
  }
  return result;
}

}  // namespace

void TTable::AddRangeConditions(TSqlStatement& Statement, bool& HasWhere) const {
  if (!FRangeApplied) return;
  // Only the values are compared: with SetRange({5},{5}) the start and end keys match, giving "A =
  // ?".
  const bool sameKeys = FRangeStart.size() == FRangeEnd.size() &&
                        std::equal(FRangeStart.begin(), FRangeStart.end(), FRangeEnd.begin(),
                                   [](const TKeyPart& a, const TKeyPart& b) { return a.Value == b.Value; });
  // Two empty keys count as the same but add no condition; the bound loop then adds nothing
  // either.
  if (sameKeys && !FRangeStart.empty()) {
    const TKeyColumns key = Split(FRangeStart, false);
    Where(Statement, HasWhere);
    AddEquality(Statement, key.Columns, key.Values, key.Types);
    return;
  }
  // The start key gives a ">=" lower bound and the end key gives a "<=" upper bound.
  for (const auto& [bound, op] : {std::pair{&FRangeStart, ">"}, std::pair{&FRangeEnd, "<"}}) {
    const TKeyColumns key = Split(*bound, true);
    if (key.Columns.empty()) continue;
    Where(Statement, HasWhere);
    AddBound(Statement, key.Columns, key.Values, key.Types, 0, op);
  }
}

TSqlStatement TTable::SelectStatement() {
  TDatabase* database = ConnectDatabase();
  const std::string table = RealTableName();
  TSqlStatement statement;
  statement.Add("SELECT * FROM " + database->QuoteName(table));
  bool hasWhere = false;
  AddRangeConditions(statement, hasWhere);
  // The start bound is added after the range, so a nearest search stays inside it.
  const TKeyColumns start = Split(FStartAt, true);
  if (!start.Columns.empty()) {
    Where(statement, hasWhere);
    AddBound(statement, start.Columns, start.Values, start.Types, 0, ">");
  }
  // The primary key breaks ties, so that records of equal index keys come in the same
  // order on every database.
  std::vector<std::string> order = IndexColumnNames(table);
  // Primary key columns already among the index columns (case-insensitive) are not repeated.
  for (const std::string& column : database->PrimaryKeyNames(table))
    if (std::none_of(order.begin(), order.end(), [&](const std::string& o) { return SameText(o, column); }))
      order.push_back(column);
  // With index "Name" and primary key "Id" this appends " ORDER BY Name, Id" with the names
  // quoted; with neither, no ORDER BY is added.
  for (size_t i = 0; i < order.size(); ++i)
    statement.Add((i ? ", " : " ORDER BY ") + database->QuoteName(order[i]));
  return statement;
}

}  // namespace pagepress
