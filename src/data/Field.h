#pragma once
// TField: one column of a dataset's current record, read as the type the report needs.
//
// Values are engine text (Windows-1252) where they are text. Reading never changes the
// record; writing is allowed only where the dataset takes values (a table's search key or
// range bounds). Every error names the field and its dataset.
#include <cstdint>
#include <string>

#include "data/FieldDef.h"
#include "data/FieldValue.h"
#include "platform/Component.h"
#include "platform/DateTime.h"

namespace pagepress {

class TDataSet;
class TStream;

class TField : public TComponent {
public:
  TField(TDataSet* ADataSet, const TFieldDef& Def, int AFieldNo);
  std::string ClassName() const override { return "TField"; }

  TDataSet* DataSet() const { return FDataSet; }
  const std::string& FieldName() const { return FFieldName; }
  // 1-based position in the dataset.
  int FieldNo() const { return FFieldNo; }
  TFieldType DataType() const { return FDataType; }
  int Size() const { return FSize; }
  bool IsBlob() const { return IsBlobType(FDataType); }

  // The caption reports show for the field: DisplayLabel when set, else the field name.
  std::string DisplayName() const;
  const std::string& DisplayLabel() const { return FDisplayLabel; }
  void SetDisplayLabel(const std::string& Value) { FDisplayLabel = Value; }
  // Characters the field needs on screen or paper; the type's default unless set.
  int DisplayWidth() const;
  void SetDisplayWidth(int Value) { FDisplayWidth = Value; }
  // A number pattern (FormatFloat) for numeric fields, a date-time pattern
  // (FormatDateTime) for date and time fields; ignored by other types.
  const std::string& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const std::string& Value) { FDisplayFormat = Value; }

  TFieldValue Value() const;
  bool IsNull() const;
  // Numbers round half to even into integers; text converts when it holds a number.
  // A value that cannot be read as the type raises EConvertError (a text that is no
  // number) or EDatabaseError (a type that has no such reading, such as a date read as an
  // integer).
  int AsInteger() const;
  int64_t AsLargeInt() const;
  double AsFloat() const;
  TDateTime AsDateTime() const;
  bool AsBoolean() const;
  std::string AsString() const;
  // The raw bytes of a blob (picture bytes; for a memo its text); other fields give AsString.
  std::string AsBytes() const;
  // The text a report shows: DisplayFormat applied to numbers and dates, "(MEMO)",
  // "(GRAPHIC)" or "(BLOB)" for large objects (in mixed case when they are empty).
  std::string DisplayText() const;

  void SetValue(const TFieldValue& Value);
  void SetAsInteger(int Value) { SetValue(TFieldValue(Value)); }
  void SetAsLargeInt(int64_t Value) { SetValue(TFieldValue(Value)); }
  void SetAsFloat(double Value) { SetValue(TFieldValue(Value)); }
  void SetAsDateTime(TDateTime Value) { SetValue(TFieldValue::DateTime(Value)); }
  void SetAsBoolean(bool Value) { SetValue(TFieldValue(Value)); }
  void SetAsString(const std::string& Value) { SetValue(TFieldValue(Value)); }
  void Clear() { SetValue(TFieldValue()); }

  // Writes AsBytes to Stream at its position.
  void SaveToStream(TStream* Stream) const;

  // Copies the value of another field (Source a TField); other sources as TPersistent does.
  void Assign(TPersistent* Source) override;

  // Updates the definition when the dataset reopens with the same columns; settings made
  // by the program (label, width, format) stay.
  void Redefine(const TFieldDef& Def);

  // "field 'CustNo' of table 'orders'": how messages name this field.
  std::string Description() const;

protected:
  // A picture field assigns itself to a picture (TGraphic), a memo to a string list.
  void AssignTo(TPersistent* Dest) override;

private:
  // The value converted to the kind this field's type stores.
  TFieldValue Converted(const TFieldValue& Value) const;
  // The readings of a value under this field's rules.
  int64_t IntegerOf(const TFieldValue& V) const;
  double FloatOf(const TFieldValue& V) const;
  TDateTime DateTimeOf(const TFieldValue& V) const;
  bool BooleanOf(const TFieldValue& V) const;
  std::string StringOf(const TFieldValue& V) const;
  [[noreturn]] void CannotUseAs(const char* What) const;

  TDataSet* FDataSet;
  std::string FFieldName;
  TFieldType FDataType;
  int FSize;
  int FFieldNo;
  int FDisplayWidth;
  std::string FDisplayFormat;
  std::string FDisplayLabel;
};

}  // namespace pagepress
