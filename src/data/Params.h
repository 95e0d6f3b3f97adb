#pragma once
// TParam and TParams: the values of a query's named parameters (":P0", ":CustNo").
#include <memory>
#include <string>
#include <vector>

#include "data/FieldType.h"
#include "data/FieldValue.h"
#include "platform/DateTime.h"
#include "platform/Object.h"

namespace pagepress {

class TParam : public TObject {
public:
  explicit TParam(std::string AName) : FName(std::move(AName)) {}
  std::string ClassName() const override { return "TParam"; }

  const std::string& Name() const { return FName; }
  // The type the value is compared with; set by the typed setters.
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType Value) { FDataType = Value; }
  // True once a value (null included) has been given.
  bool Bound() const { return FBound; }
  bool IsNull() const { return FValue.IsNull(); }
  const TFieldValue& Value() const { return FValue; }
  // Sets the value; the type follows the value's kind.
  void SetValue(const TFieldValue& Value);

  int AsInteger() const;
  double AsFloat() const;
  TDateTime AsDateTime() const;
  std::string AsString() const;
  void SetAsInteger(int Value) { Set(TFieldValue(Value), ftInteger); }
  void SetAsFloat(double Value) { Set(TFieldValue(Value), ftFloat); }
  void SetAsCurrency(double Value) { Set(TFieldValue(Value), ftCurrency); }
  void SetAsString(const std::string& Value) { Set(TFieldValue(Value), ftString); }
  void SetAsBoolean(bool Value) { Set(TFieldValue(Value), ftBoolean); }
  void SetAsDate(TDateTime Value) { Set(TFieldValue::DateTime(Value), ftDate); }
  void SetAsTime(TDateTime Value) { Set(TFieldValue::DateTime(Value), ftTime); }
  void SetAsDateTime(TDateTime Value) { Set(TFieldValue::DateTime(Value), ftDateTime); }
  // Raw bytes for a blob column (a picture).
  void SetAsBlob(const std::string& Data) { Set(TFieldValue::Bytes(Data), ftBlob); }
  void Clear() { Set(TFieldValue(), FDataType); }

private:
  void Set(const TFieldValue& Value, TFieldType Type);

  std::string FName;
  TFieldType FDataType = ftUnknown;
  TFieldValue FValue;
  bool FBound = false;
};

class TParams : public TObject {
public:
  std::string ClassName() const override { return "TParams"; }

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError when Index is out of range.
  TParam* Items(int Index) const;
  TParam* operator[](int Index) const { return Items(Index); }
  // nullptr when there is none (names are case-insensitive).
  TParam* FindParam(const std::string& Name) const;
  // Raises EDatabaseError naming the parameter when there is none.
  TParam* ParamByName(const std::string& Name) const;

  // Makes the list hold exactly Names (first occurrences, in order); parameters that keep
  // their name keep their value.
  void Rebuild(const std::vector<std::string>& Names);

private:
  std::vector<std::unique_ptr<TParam>> FItems;
};

}  // namespace pagepress
