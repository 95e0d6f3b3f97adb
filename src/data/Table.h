#pragma once
// TTable: the rows of one database table in the order of an index, optionally limited to a
// range of index keys, with search by key.
//
// The index is IndexFieldNames ("CustNo;OrderNo"), or the primary key when that is empty.
// Ranges and key searches work like editing: SetRangeStart (or SetKey) puts the table in
// key mode, the program assigns the index fields (FieldByName("CustNo")->SetAsInteger(5)),
// and ApplyRange (or GotoKey) uses the values. Leading index fields with values make the
// key: with two index fields and only the first assigned, the key is the first field.
#include <string>
#include <vector>

#include "data/DBDataSet.h"

namespace pagepress {

class TTable : public TDBDataSet {
public:
  explicit TTable(TComponent* AOwner = nullptr);
  ~TTable() override;
  std::string ClassName() const override { return "TTable"; }

  const std::string& TableName() const { return FTableName; }
  // Raises EDatabaseError while the table is open.
  void SetTableName(const std::string& Value);
  const std::string& IndexFieldNames() const { return FIndexFieldNames; }
  // Changing the index cancels the range; an open table then reads from its first record.
  void SetIndexFieldNames(const std::string& Value);

  // Ranges: the table shows only the records whose index key lies between the start and
  // the end key (both included).
  void SetRangeStart();
  void SetRangeEnd();
  // As SetRangeStart and SetRangeEnd but keeping the values assigned before.
  void EditRangeStart();
  void EditRangeEnd();
  // Uses the start and end keys; the table stands on the first record of the range.
  void ApplyRange();
  // Shows every record again (when a range was applied, from the first record).
  void CancelRange();
  // SetRangeStart, the start values to the index fields in order, the same for the end,
  // ApplyRange.
  void SetRange(const std::vector<TFieldValue>& StartValues, const std::vector<TFieldValue>& EndValues);

  // Key search: the table moves to the first record whose key equals the search key and
  // reads on from there in index order; when there is none, it stays where it was.
  void SetKey();
  void EditKey();
  bool GotoKey();
  // Moves to the first record whose key is at least the search key.
  void GotoNearest();
  // SetKey, the values to the index fields in order, GotoKey.
  bool FindKey(const std::vector<TFieldValue>& KeyValues);
  void FindNearest(const std::vector<TFieldValue>& KeyValues);
  // Leaves key mode without using the values.
  void Cancel();

  std::string Description() const override;
  const TFieldValue& GetFieldValue(const TField* Field) override;
  void SetFieldValue(TField* Field, const TFieldValue& Value) override;

protected:
  TSqlStatement SelectStatement() override;
  void InternalFirst() override;
  void InternalClose() override;

private:
  enum TKeyIndex { kiLookup, kiRangeStart, kiRangeEnd };
  struct TKeyBuffer {
    std::vector<TFieldValue> Values;
    std::vector<bool> Assigned;
  };
  // One index column of a key with its value.
  struct TKeyPart {
    std::string Column;  // quoted for the database
    TFieldType Type = ftUnknown;
    TFieldValue Value;
  };
  using TKey = std::vector<TKeyPart>;

  void EditKeyBuffer(TKeyIndex Index, bool Clear);
  void AssignIndexValues(const std::vector<TFieldValue>& Values, const char* Operation);
  std::vector<TField*> IndexFields();
  std::vector<std::string> IndexColumnNames(const std::string& Table);
  TKey KeyOf(const TKeyBuffer& Buffer);
  std::string RealTableName();
  void AddRangeConditions(TSqlStatement& Statement, bool& HasWhere) const;
  void ResetPosition();

  std::string FTableName;
  std::string FIndexFieldNames;
  TKeyBuffer FKeys[3];
  TKeyIndex FKeyIndex = kiLookup;
  bool FRangeApplied = false;
  TKey FRangeStart;
  TKey FRangeEnd;
  // After a key search: the key the cursor reads from.
  TKey FStartAt;
};

}  // namespace pagepress
