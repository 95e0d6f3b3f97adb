#pragma once
// TDataSet: a set of records read forward, one current record at a time, with fields to
// read it by name.
//
// Rows are fetched on demand: only the current record is held, so walking a table of any
// length needs the same memory. First re-reads from the start when the cursor has moved.
// After Next has passed the last record, Eof is true and the fields keep the last record.
#include <memory>
#include <string>
#include <vector>

#include "data/Field.h"
#include "data/FieldDef.h"
#include "data/FieldValue.h"
#include "platform/Component.h"

namespace pagepress {

class TStrings;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey };

// Classes that implement the row source close the dataset in their own destructor.
class TDataSet : public TComponent {
public:
  explicit TDataSet(TComponent* AOwner = nullptr);
  ~TDataSet() override;
  std::string ClassName() const override { return "TDataSet"; }

  bool Active() const { return FState != dsInactive; }
  void SetActive(bool Value);
  void Open();
  void Close();
  TDataSetState State() const { return FState; }

  void First();
  void Next();
  bool Eof();
  bool Bof();
  // True when the dataset has no record.
  bool IsEmpty();
  // 1-based number of the current record; 0 when there is none.
  int RecNo();

  int FieldCount() const { return static_cast<int>(FFields.size()); }
  // Raises EListError when Index is out of range.
  TField* Fields(int Index) const;
  // The field of that name (case-insensitive), or nullptr.
  TField* FindField(const std::string& FieldName) const;
  // Raises EDatabaseError naming the field and the dataset when there is no such field.
  TField* FieldByName(const std::string& FieldName) const;
  void GetFieldNames(TStrings* List) const;

  // How messages name the dataset: "table 'customer'", "query 'qryOrders'".
  virtual std::string Description() const;

  // The value a field shows: the current record's, or in key-editing states the key's.
  virtual const TFieldValue& GetFieldValue(const TField* Field);
  // Datasets that take values (a table's key and range) override; others refuse.
  virtual void SetFieldValue(TField* Field, const TFieldValue& Value);

protected:
  // The row source the concrete dataset supplies: OpenCursor starts reading from the first
  // row and describes the columns through BindFields; FetchRow fills Row with the next row
  // and returns false (leaving Row alone) when there is none; CloseCursor stops reading.
  virtual void OpenCursor() = 0;
  virtual bool FetchRow(std::vector<TFieldValue>& Row) = 0;
  virtual void CloseCursor() = 0;
  // Called by First before it moves: a dataset that reads from somewhere other than its
  // first record (a table after a key search) marks itself stale here.
  virtual void InternalFirst() {}
  // Called by Close after the cursor is closed: a dataset drops what belonged to the
  // open cursor (a table its range and search position).
  virtual void InternalClose() {}

  // Called by OpenCursor: makes the fields, or keeps the existing ones when the columns
  // have the same names (so settings made on them survive a reopen).
  void BindFields(const std::vector<TFieldDef>& Defs);
  // The rows must be read again from the start before the next access (a new range or
  // order); the dataset then stands on its first record.
  void MarkStale();
  void SetState(TDataSetState Value) { FState = Value; }
  // Raises EDatabaseError when the dataset is closed.
  void CheckActive() const;
  // Raises EDatabaseError when the dataset is open.
  void CheckInactive() const;

private:
  void ReadFirst();
  void Refresh();

  TDataSetState FState = dsInactive;
  std::vector<std::unique_ptr<TField>> FFields;
  std::vector<TFieldValue> FBuffer;
  bool FEof = true;
  bool FBof = true;
  bool FStale = false;
  int FRecNo = 0;
};

}  // namespace pagepress
