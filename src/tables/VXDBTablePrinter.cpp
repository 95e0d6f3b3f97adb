/*
 * Supplies a table printer's rows from a dataset. InitTable opens the dataset and moves to its
 * first record, and GetNextRow steps to the next one; each step hands over to the base class when
 * its application event is assigned. As a detail, InitMaster narrows its own indexed table to a
 * range whose start and end both hold the master record's key values, copied pair by pair from the
 * MasterKey fields to the DetailKey fields. The dataset is held without ownership and is cleared
 * through free notification when it is destroyed.
 */
#include "tables/VXDBTablePrinter.h"

#include "data/DBErrors.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "data/Table.h"
#include "engine/VXDefine.h"

namespace pagepress {

// A null dataset and a dataset of any other class both raise the cast error; the message shows the
// dataset's description, or "no dataset".
TTable* AsIndexedTable(TDataSet* DataSet) {
  auto* table = dynamic_cast<TTable*>(DataSet);
  if (table == nullptr) {
    const std::string what = DataSet != nullptr ? DataSet->Description() : std::string("no dataset");
    throw EInvalidCast(Trans("Invalid class typecast") + " (" + what + " is not an indexed table)");
  }
  return table;
}

void EnsureOpen(TDataSet* DataSet) {
  if (!DataSet->Active()) DataSet->Open();
}

// Empty names between separators are kept, but a trailing ";" adds none: "A;;B" gives "A", "",
// "B"; "A;" gives "A"; an empty list gives no names.
std::vector<std::string> KeyFieldNames(const std::string& List) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start < List.size()) {
    const size_t end = List.find(';', start);
    const size_t stop = end == std::string::npos ? List.size() : end;
    names.push_back(CutFieldName(List.substr(start, stop - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return names;
}

TDBTablePrinter::TDBTablePrinter(TComponent* AOwner) : TTablePrinter(AOwner) {}

TDBTablePrinter::~TDBTablePrinter() {
  // Drops the free-notification link, so the dataset does not notify a printer that no longer
  // exists.
  SetDataSet(nullptr);
}

void TDBTablePrinter::SetDataSet(TDataSet* Value) {
  // Setting the same dataset again leaves its registration as it is.
  if (Value == FDataSet) return;
  if (FDataSet != nullptr) RemoveFreeNotification(FDataSet);
  FDataSet = Value;
  if (FDataSet != nullptr) FreeNotification(FDataSet);
}

void TDBTablePrinter::SetMasterKey(const std::string& Value) {
  FMasterKey = CutFieldName(Value);
}

void TDBTablePrinter::SetDetailKey(const std::string& Value) {
  FDetailKey = CutFieldName(Value);
}

void TDBTablePrinter::Notification(TComponent* AComponent, TOperation Operation) {
  TTablePrinter::Notification(AComponent, Operation);
  // Once the pointer is cleared, RequiredDataSet reports the missing dataset instead of returning
  // a destroyed one.
  if (Operation == opRemove && AComponent == FDataSet) FDataSet = nullptr;
}

TDataSet* TDBTablePrinter::RequiredDataSet() const {
  if (FDataSet == nullptr) DatabaseError("Table printer '" + Name() + "' has no DataSet to print");
  return FDataSet;
}

TTableColumn* TDBTablePrinter::CreateColumn(const std::string& Description) {
  auto* column = new TDBTableColumn(ItemOwner());  // owned by ItemOwner()
  column->SetName(ItemName(Description));
  column->SetDescription(Description);
  column->SetParent(this);
  return column;
}

// ===== Row source =====

void TDBTablePrinter::InitMaster(bool& Valid, TTablePrinter* Master) {
  TTablePrinter::InitMaster(Valid, Master);
  // The base call has already let the handler set Valid.
  if (OnInitMaster) return;  // the handler has decided
  Valid = false;
  auto* master = dynamic_cast<TDBTablePrinter*>(Master);
  if (master == nullptr) return;  // only a dataset table printer has keys to follow
  // Raises a cast error when this printer's dataset is not an indexed table.
  ApplyKeyRange(AsIndexedTable(RequiredDataSet()), master->RequiredDataSet());
  Valid = true;
}

void TDBTablePrinter::ApplyKeyRange(TTable* Detail, TDataSet* MasterRows) {
  EnsureOpen(Detail);
  // The index has to be on the detail key before the range is built, because the range is taken on
  // the current index; CancelRange drops the previous master record's range.
  Detail->SetIndexFieldNames(FDetailKey);
  Detail->CancelRange();
  Detail->SetRangeStart();
  // Start and end receive the same values, so only records whose keys equal the master's stay in
  // range.
  CopyKeys(Detail, MasterRows);
  Detail->SetRangeEnd();
  CopyKeys(Detail, MasterRows);
  Detail->ApplyRange();
}

void TDBTablePrinter::CopyKeys(TTable* Detail, TDataSet* MasterRows) const {
  TTable* master = AsIndexedTable(MasterRows);
  const std::vector<std::string> detailNames = KeyFieldNames(FDetailKey);
  const std::vector<std::string> masterNames = KeyFieldNames(FMasterKey);
  // Pairs beyond the shorter list are ignored; each call also casts the master's dataset and
  // raises when it is not an indexed table.
  for (size_t i = 0; i < detailNames.size() && i < masterNames.size(); ++i)
    Detail->FieldByName(detailNames[i])->Assign(master->FieldByName(masterNames[i]));
}

void TDBTablePrinter::InitTable(bool& Valid) {
  if (OnInitTable) {
    TTablePrinter::InitTable(Valid);
    return;
  }
  TDataSet* rows = RequiredDataSet();
  EnsureOpen(rows);
  rows->First();
  // An empty dataset gives Valid false, so no row prints.
  Valid = !rows->Eof();
}

void TDBTablePrinter::GetNextRow(bool& Valid) {
  if (OnGetNextRow) {
    TTablePrinter::GetNextRow(Valid);
    return;
  }
  TDataSet* rows = RequiredDataSet();
  rows->Next();
  Valid = !rows->Eof();
}

}  // namespace pagepress
