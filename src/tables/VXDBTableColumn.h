#pragma once
// TDBTableColumn: a table column whose data cells show a field of the current record of its
// dataset table printer, optionally translated through a lookup table (the value is searched
// among the lookup table's LookupKey values and LookupDisplay is shown instead).
//
// How a field becomes cell text depends on its type: numbers and dates are formatted with the
// column's DisplayFormat when it has one, memos are loaded into the memo buffer as they are
// (so their formatting codes, and rich text when RichTextNext is set, are honoured), and
// everything else shows the field's display text.
#include <string>

#include "tables/VXTableColumn.h"

namespace pagepress {

class TDataSet;
class TField;

class TDBTableColumn : public TTableColumn {
public:
  // Field names are cut to this many characters.
  static constexpr size_t MaxFieldNameLength = 40;

  explicit TDBTableColumn(TComponent* AOwner = nullptr);
  ~TDBTableColumn() override;
  std::string ClassName() const override { return "TDBTableColumn"; }

  // ===== Properties =====
  // The field of the printer's DataSet shown in the column.
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& Value);
  // The table in which the field's value is looked up. Not owned; cleared when it is
  // destroyed.
  TDataSet* LookupDataSet() const { return FLookupDataSet; }
  void SetLookupDataSet(TDataSet* Value);
  // The lookup table's index field matched with the value.
  const std::string& LookupKey() const { return FLookupKey; }
  void SetLookupKey(const std::string& Value);
  // The lookup table's field shown instead of the value.
  const std::string& LookupDisplay() const { return FLookupDisplay; }
  void SetLookupDisplay(const std::string& Value);

  // Data rows: the field's (or the looked-up) text; other rows as every column.
  void LoadCellText() override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // The printer's dataset; a clear error when there is none.
  TDataSet* RowDataSet() const;
  // Loads the cell from the lookup table; false (cell left empty) when the value is not there.
  bool LoadLookupText(TDataSet* Rows);
  // The field rule: Field's value as cell text.
  void LoadFieldText(TField* Field);

  std::string FFieldName;
  TDataSet* FLookupDataSet = nullptr;
  std::string FLookupKey;
  std::string FLookupDisplay;
};

// Name cut to the longest field name datasets and key lists take.
std::string CutFieldName(const std::string& Name);

}  // namespace pagepress
