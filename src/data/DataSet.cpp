/*
 * Implements a forward-only dataset with a single row buffer. Open calls the subclass's OpenCursor
 * and reads the first row, and Next fetches each later row into the same buffer. First, and any
 * access after MarkStale, rebuild the cursor through Refresh. FState, FEof, FBof, FRecNo and
 * FStale together describe the position, and Close resets them before it calls CloseCursor and
 * InternalClose.
 */
#include "data/DataSet.h"

#include "data/DBErrors.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/StringList.h"
#include "platform/StringUtils.h"

namespace pagepress {

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() = default;

std::string TDataSet::Description() const {
  return Name().empty() ? "dataset" : "dataset '" + Name() + "'";
}

void TDataSet::SetActive(bool Value) {
  if (Value)
    Open();
  else
    Close();
}

void TDataSet::Open() {
  // Calling Open on a dataset that is already open does nothing.
  if (Active()) return;
  OpenCursor();
  // The state becomes dsBrowse before ReadFirst, so Active() is true and the Close in the handler
  // is not skipped by its own guard.
  FState = dsBrowse;
  try {
    ReadFirst();
  } catch (...) {
    Close();
    throw;
  }
}

void TDataSet::Close() {
  if (!Active()) return;
  // The fields are kept, so settings made on them survive a reopen.
  FState = dsInactive;
  FStale = false;
  FBuffer.clear();
  FEof = FBof = true;
  FRecNo = 0;
  CloseCursor();
  InternalClose();
}

void TDataSet::CheckActive() const {
  if (!Active()) DatabaseError("Cannot perform this operation on a closed dataset: " + Description());
}

void TDataSet::CheckInactive() const {
  if (Active()) DatabaseError("Cannot perform this operation on an open dataset: " + Description());
}

void TDataSet::ReadFirst() {
  // The buffer is sized to the field count with default values, so a first fetch that fails leaves
  // null values.
  FBuffer.assign(FFields.size(), TFieldValue());
  FEof = !FetchRow(FBuffer);
  FBof = true;
  // An empty result gives RecNo 0 with both Eof and Bof true.
  FRecNo = FEof ? 0 : 1;
  FStale = false;
}

void TDataSet::Refresh() {
  try {
    // If the reopen fails, Close resets everything and the error propagates to the caller.
    CloseCursor();
    OpenCursor();
    ReadFirst();
  } catch (...) {
    Close();
    throw;
  }
}

void TDataSet::MarkStale() {
  if (Active()) FStale = true;
}

void TDataSet::First() {
  CheckActive();
  // InternalFirst runs before the check below, so a subclass can still mark itself stale here.
  InternalFirst();
  // A cursor that has not moved stands on the first record already.
  if (FStale || FRecNo > 1 || (FEof && FRecNo > 0))
    Refresh();
  else
    FBof = true;
}

void TDataSet::Next() {
  CheckActive();
  if (FStale) Refresh();
  if (FEof) return;
  if (FetchRow(FBuffer)) {
    ++FRecNo;
    FBof = false;
  } else {
    // FRecNo is not increased here, so RecNo stays at the number of the last record.
    FEof = true;
  }
}

bool TDataSet::Eof() {
  // A closed dataset reports Eof, Bof and IsEmpty as true and RecNo as 0.
  if (!Active()) return true;
  if (FStale) Refresh();
  return FEof;
}

bool TDataSet::Bof() {
  if (!Active()) return true;
  if (FStale) Refresh();
  return FBof;
}

bool TDataSet::IsEmpty() {
  if (!Active()) return true;
  if (FStale) Refresh();
  return FRecNo == 0;
}

int TDataSet::RecNo() {
  if (!Active()) return 0;
  if (FStale) Refresh();
  return FRecNo;
}

TField* TDataSet::Fields(int Index) const {
  if (Index < 0 || Index >= FieldCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
  return FFields[static_cast<size_t>(Index)].get();
}

TField* TDataSet::FindField(const std::string& FieldName) const {
  for (const auto& field : FFields)
    if (SameText(field->FieldName(), FieldName)) return field.get();
  return nullptr;
}

TField* TDataSet::FieldByName(const std::string& FieldName) const {
  TField* field = FindField(FieldName);
  if (!field) {
    // A closed dataset with no fields yet gets a message saying it is not open.
    if (!Active() && FFields.empty())
      DatabaseError("Field '" + FieldName + "' not found: " + Description() + " is not open");
    DatabaseError("Field '" + FieldName + "' not found in " + Description());
  }
  return field;
}

void TDataSet::GetFieldNames(TStrings* List) const {
  List->BeginUpdate();
  List->Clear();
  for (const auto& field : FFields) List->Add(field->FieldName());
  List->EndUpdate();
}

const TFieldValue& TDataSet::GetFieldValue(const TField* Field) {
  // The refresh happens only in dsBrowse.
  if (FStale && FState == dsBrowse) Refresh();
  // FieldNo is 1-based, so field 1 reads FBuffer[0]. Any index past the buffer, such as on a
  // closed dataset with an empty buffer, returns the static null value.
  const size_t index = static_cast<size_t>(Field->FieldNo() - 1);
  static const TFieldValue Null;
  return index < FBuffer.size() ? FBuffer[index] : Null;
}

void TDataSet::SetFieldValue(TField* Field, const TFieldValue& Value) {
  (void)Value;
  // The base class always raises this error, whatever Value is.
  DatabaseError("Cannot change " + Field->Description() + ": the dataset is not in edit or key mode");
}

void TDataSet::BindFields(const std::vector<TFieldDef>& Defs) {
  // The columns count as the same when their names match case-insensitively, in the same order. In
  // that case the existing TField objects are redefined in place. Otherwise they are rebuilt with
  // FieldNo set to i + 1.
  bool same = Defs.size() == FFields.size();
  for (size_t i = 0; same && i < Defs.size(); ++i) same = SameText(Defs[i].Name, FFields[i]->FieldName());
  if (same) {
    for (size_t i = 0; i < Defs.size(); ++i) FFields[i]->Redefine(Defs[i]);
    return;
  }
  // Clearing destroys the old TField objects, so field pointers taken earlier no longer refer to
  // this dataset's fields.
  FFields.clear();
  for (size_t i = 0; i < Defs.size(); ++i)
    FFields.push_back(std::make_unique<TField>(this, Defs[i], static_cast<int>(i) + 1));
}

}  // namespace pagepress
