/*
 * Fills a table column's cell from a database field of the row that its dataset table printer is
 * on. Text cells come straight from FieldName or, when a lookup dataset is set, from LookupDisplay
 * of the lookup row whose LookupKey equals the row's FieldName. Memo fields are loaded into the
 * memo buffer as they are. Other fields are formatted with DisplayFormat when they are small
 * integer, float or date-time types, and use their display text otherwise. Field names are cut to
 * MaxFieldNameLength when set, and the lookup dataset's destruction clears the pointer to it.
 */
#include "tables/VXDBTableColumn.h"

#include "data/DBErrors.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "data/Table.h"
#include "platform/DateTime.h"
#include "platform/FloatFormat.h"
#include "tables/VXDBMemoBuf.h"
#include "tables/VXDBTablePrinter.h"

namespace pagepress {

namespace {

// The types whose value a DisplayFormat formats as a number; the other integer types (large
// integers, auto-increment) show their display text.
bool FormatsAsInteger(TFieldType Type) {
  return Type == ftSmallint || Type == ftInteger || Type == ftWord;
}

}  // namespace

std::string CutFieldName(const std::string& Name) {
  // Names no longer than MaxFieldNameLength bytes are kept unchanged.
  return Name.substr(0, TDBTableColumn::MaxFieldNameLength);
}

TDBTableColumn::TDBTableColumn(TComponent* AOwner) : TTableColumn(AOwner) {}

TDBTableColumn::~TDBTableColumn() {
  // Setting the lookup dataset to nullptr also removes the free notification registered with it.
  SetLookupDataSet(nullptr);
}

void TDBTableColumn::SetFieldName(const std::string& Value) {
  FFieldName = CutFieldName(Value);
}

void TDBTableColumn::SetLookupDataSet(TDataSet* Value) {
  if (Value == FLookupDataSet) return;
  if (FLookupDataSet != nullptr) RemoveFreeNotification(FLookupDataSet);
  FLookupDataSet = Value;
  if (FLookupDataSet != nullptr) FreeNotification(FLookupDataSet);
}

void TDBTableColumn::SetLookupKey(const std::string& Value) {
  FLookupKey = CutFieldName(Value);
}

void TDBTableColumn::SetLookupDisplay(const std::string& Value) {
  FLookupDisplay = CutFieldName(Value);
}

void TDBTableColumn::Notification(TComponent* AComponent, TOperation Operation) {
  TTableColumn::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FLookupDataSet) FLookupDataSet = nullptr;
}

TDataSet* TDBTableColumn::RowDataSet() const {
  if (auto* printer = dynamic_cast<TDBTablePrinter*>(Parent())) return printer->RequiredDataSet();
  // A column whose parent is not a TDBTablePrinter fails with a message naming the column and the
  // field.
  DatabaseError("Column '" + Name() + "' shows field '" + FFieldName +
                "' but does not belong to a dataset table printer");
}

void TDBTableColumn::LoadCellText() {
  if (OutputKind() != otText) {
    TTableColumn::LoadCellText();
    return;
  }
  MemoBuf()->Clear();
  if (FLookupDataSet != nullptr) {
    // The lookup's result is ignored: when no key matches, the cell stays empty after the Clear
    // above.
    LoadLookupText(RowDataSet());
  } else if (!FFieldName.empty()) {
    LoadFieldText(RowDataSet()->FieldByName(FFieldName));
  }
}

bool TDBTableColumn::LoadLookupText(TDataSet* Rows) {
  TTable* lookup = AsIndexedTable(FLookupDataSet);
  EnsureOpen(lookup);
  // The index is set for every cell, before SetKey and GotoKey search by it.
  lookup->SetIndexFieldNames(FLookupKey);
  lookup->SetKey();
  lookup->FieldByName(FLookupKey)->Assign(Rows->FieldByName(FFieldName));
  if (!lookup->GotoKey()) return false;
  LoadFieldText(lookup->FieldByName(FLookupDisplay));
  return true;
}

void TDBTableColumn::LoadFieldText(TField* Field) {
  const TFieldType type = Field->DataType();
  if (IsMemoType(type)) {
    LoadMemoFieldInto(MemoBuf(), Field);
    return;
  }
  const std::string& pattern = DisplayFormat();
  // A value that is not there shows as an empty cell, not as a formatted zero or 1899-12-30.
  if (pattern.empty() || Field->IsNull()) {
    MemoBuf()->SetEngineText(Field->DisplayText());
  } else if (FormatsAsInteger(type)) {
    MemoBuf()->SetEngineText(FormatFloat(pattern, Field->AsInteger()));
  } else if (IsFloatType(type)) {
    MemoBuf()->SetEngineText(FormatFloat(pattern, Field->AsFloat()));
  } else if (IsDateTimeType(type)) {
    MemoBuf()->SetEngineText(FormatDateTime(pattern, Field->AsDateTime()));
  } else {
    MemoBuf()->SetEngineText(Field->DisplayText());
  }
}

}  // namespace pagepress
