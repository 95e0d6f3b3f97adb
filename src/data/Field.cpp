/*
 * Reads one column of the dataset's current record on every call, holding no value itself. Each As
 * method converts the kind stored in the value through one private reading (IntegerOf, FloatOf and
 * so on) that switches on that kind, with null read as 0, false or empty text. Writes pass through
 * Converted, which uses the same readings to shape the value to the field's declared type before
 * handing it to the dataset. DisplayText and AssignTo build on these readings for reports,
 * pictures and string lists. A text that cannot be read raises EConvertError; a kind with no
 * reading at all goes to CannotUseAs.
 */
#include "data/Field.h"

#include <cmath>
#include <limits>

#include "data/DBErrors.h"
#include "data/DataSet.h"
#include "data/SqlDateTime.h"
#include "platform/Bitmap.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "platform/FloatFormat.h"
#include "platform/Format.h"
#include "platform/Graphic.h"
#include "platform/Stream.h"
#include "platform/StringList.h"
#include "platform/StringUtils.h"

namespace pagepress {

namespace {

// Numbers stored as text are read the way databases write them, whatever the locale.
const TFormatSettings& SqlNumberSettings() {
  // A function-local static, so it is created once on first use.
  static const TFormatSettings settings = TFormatSettings::Create();
  return settings;
}

bool TryTextToBoolean(const std::string& Text, bool& Value) {
  // Case and surrounding spaces are ignored, so " yes " reads as true; any other text, such as
  // "2", is rejected.
  const std::string t = UpperCase(Trim(Text));
  if (t == "TRUE" || t == "T" || t == "YES" || t == "Y" || t == "1") {
    Value = true;
    return true;
  }
  if (t == "FALSE" || t == "F" || t == "NO" || t == "N" || t == "0") {
    Value = false;
    return true;
  }
  return false;
}

}  // namespace

// The display label starts empty, so DisplayName falls back to the field name.
TField::TField(TDataSet* ADataSet, const TFieldDef& Def, int AFieldNo)
    : FDataSet(ADataSet),
      FFieldName(Def.Name),
      FDataType(Def.DataType),
      FSize(Def.Size),
      FFieldNo(AFieldNo),
      FDisplayWidth(Def.DisplayWidth),
      FDisplayFormat(Def.DisplayFormat) {}

void TField::Redefine(const TFieldDef& Def) {
  // Only the type and size change; name, number and display settings are kept.
  FDataType = Def.DataType;
  FSize = Def.Size;
}

std::string TField::DisplayName() const {
  return FDisplayLabel.empty() ? FFieldName : FDisplayLabel;
}

int TField::DisplayWidth() const {
  // A width of 0 or less means the type's default; for example, ftString with size 0 gives 20.
  return FDisplayWidth > 0 ? FDisplayWidth : DefaultDisplayWidth(FDataType, FSize);
}

std::string TField::Description() const {
  return "field '" + FFieldName + "' of " + FDataSet->Description();
}

void TField::CannotUseAs(const char* What) const {
  DatabaseError("The " + Description() + " (" + FieldTypeName(FDataType) + ") cannot be used as " + What);
}

TFieldValue TField::Value() const {
  return FDataSet->GetFieldValue(this);
}

bool TField::IsNull() const {
  return FDataSet->GetFieldValue(this).IsNull();
}

int TField::AsInteger() const {
  const int64_t value = IntegerOf(FDataSet->GetFieldValue(this));
  // The value is read as 64 bits and then range-checked, so 3000000000 raises EConvertError
  // instead of wrapping.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    throw EConvertError(Format("%d is out of the integer range (%s)", {value, Description()}));
  return static_cast<int>(value);
}

int64_t TField::AsLargeInt() const {
  return IntegerOf(FDataSet->GetFieldValue(this));
}

double TField::AsFloat() const {
  return FloatOf(FDataSet->GetFieldValue(this));
}

TDateTime TField::AsDateTime() const {
  return DateTimeOf(FDataSet->GetFieldValue(this));
}

bool TField::AsBoolean() const {
  return BooleanOf(FDataSet->GetFieldValue(this));
}

std::string TField::AsString() const {
  return StringOf(FDataSet->GetFieldValue(this));
}

std::string TField::AsBytes() const {
  const TFieldValue& v = FDataSet->GetFieldValue(this);
  // Blob and text kinds return their stored bytes unchanged; other kinds go through StringOf, so a
  // null gives "".
  if (v.Kind() == TFieldValue::vkBytes || v.Kind() == TFieldValue::vkText) return v.Text();
  return StringOf(v);
}

int64_t TField::IntegerOf(const TFieldValue& V) const {
  switch (V.Kind()) {
    case TFieldValue::vkNull:
      return 0;
    case TFieldValue::vkBoolean:
    case TFieldValue::vkInteger:
      return V.Integer();
    case TFieldValue::vkFloat: {
      // nearbyint follows the default round-to-nearest-even mode, so 2.5 gives 2 and 3.5 gives 4.
      const double rounded = std::nearbyint(V.Float());
      // 9.2e18 lies just below the int64 maximum (about 9.22e18), so the cast cannot overflow. NaN
      // fails the comparison and raises.
      if (!(std::fabs(rounded) < 9.2e18))
        throw EConvertError(FloatToStr(V.Float()) + " is out of the integer range (" + Description() + ")");
      return static_cast<int64_t>(rounded);
    }
    case TFieldValue::vkText: {
      int64_t value = 0;
      if (!TryStrToInt64(V.Text(), value))
        throw EConvertError("'" + V.Text() + "' is not a valid integer value (" + Description() + ")");
      return value;
    }
    default:
      // Date-time and byte values land here. CannotUseAs never returns, so the function needs no
      // return after it.
      CannotUseAs("an integer");
  }
}

double TField::FloatOf(const TFieldValue& V) const {
  switch (V.Kind()) {
    case TFieldValue::vkNull:
      return 0;
    case TFieldValue::vkBoolean:
    case TFieldValue::vkInteger:
      return static_cast<double>(V.Integer());
    case TFieldValue::vkFloat:
    case TFieldValue::vkDateTime:
      // A date-time value comes back as its stored number.
      return V.Float();
    case TFieldValue::vkText: {
      double value = 0;
      if (!TryStrToFloat(V.Text(), value, SqlNumberSettings()))
        throw EConvertError("'" + V.Text() + "' is not a valid floating point value (" + Description() + ")");
      return value;
    }
    default:
      CannotUseAs("a floating-point number");
  }
}

TDateTime TField::DateTimeOf(const TFieldValue& V) const {
  switch (V.Kind()) {
    case TFieldValue::vkNull:
      return 0;
    case TFieldValue::vkDateTime:
      // Only date-time and text kinds are read; numbers are rejected here, and Converted handles
      // floats itself.
      return V.Float();
    case TFieldValue::vkText: {
      TDateTime value = 0;
      if (!TryParseSqlDateTime(V.Text(), value))
        throw EConvertError("'" + V.Text() + "' is not a valid date and time (" + Description() + ")");
      return value;
    }
    default:
      CannotUseAs("a date and time");
  }
}

bool TField::BooleanOf(const TFieldValue& V) const {
  switch (V.Kind()) {
    case TFieldValue::vkNull:
      return false;
    case TFieldValue::vkBoolean:
    case TFieldValue::vkInteger:
      // The boolean kind shares the Integer accessor; any non-zero value is true.
      return V.Integer() != 0;
    case TFieldValue::vkFloat:
      return V.Float() != 0;
    case TFieldValue::vkText: {
      bool value = false;
      if (!TryTextToBoolean(V.Text(), value))
        throw EConvertError("'" + V.Text() + "' is not a valid boolean value (" + Description() + ")");
      return value;
    }
    default:
      CannotUseAs("a boolean");
  }
}

std::string TField::StringOf(const TFieldValue& V) const {
  switch (V.Kind()) {
    case TFieldValue::vkNull:
      return "";
    case TFieldValue::vkBoolean:
      return V.Boolean() ? "True" : "False";
    case TFieldValue::vkInteger:
      return IntToStr(V.Integer());
    case TFieldValue::vkFloat:
      return FloatToStr(V.Float());
    case TFieldValue::vkDateTime:
      // The field's declared type decides whether the same number is shown as a date, a time or
      // both.
      if (FDataType == ftDate) return DateToStr(V.Float());
      if (FDataType == ftTime) return TimeToStr(V.Float());
      return DateTimeToStr(V.Float());
    case TFieldValue::vkText:
    case TFieldValue::vkBytes:
      return V.Text();
  }
  // Reached only for a kind that none of the cases lists.
  return "";
}

std::string TField::DisplayText() const {
  // The blob check comes before the null check, so a null blob still shows a name. An empty
  // graphic gives "(Graphic)"; one with bytes gives "(GRAPHIC)".
  if (IsBlob()) {
    const bool empty = AsBytes().empty();
    const char* name = IsMemoType(FDataType) ? "Memo" : FDataType == ftGraphic ? "Graphic" : "Blob";
    return "(" + (empty ? std::string(name) : UpperCase(name)) + ")";
  }
  if (IsNull()) return "";
  if (!FDisplayFormat.empty()) {
    // Integer types are formatted through FormatFloat as doubles. A DisplayFormat on any other
    // type falls through to the default text.
    if (IsIntegerType(FDataType)) return FormatFloat(FDisplayFormat, static_cast<double>(AsLargeInt()));
    if (IsFloatType(FDataType)) return FormatFloat(FDisplayFormat, AsFloat());
    if (IsDateTimeType(FDataType)) return FormatDateTime(FDisplayFormat, AsDateTime());
  }
  // Without a format, currency uses 15 significant digits and the global number of currency
  // decimals.
  if (FDataType == ftCurrency) return FloatToStrF(AsFloat(), ffCurrency, 15, FormatSettings.CurrencyDecimals);
  return AsString();
}

TFieldValue TField::Converted(const TFieldValue& V) const {
  if (V.IsNull()) return V;
  if (IsIntegerType(FDataType)) return TFieldValue(IntegerOf(V));
  if (IsFloatType(FDataType)) return TFieldValue(FloatOf(V));
  if (IsDateTimeType(FDataType))
    return TFieldValue::DateTime(V.Kind() == TFieldValue::vkFloat ? V.Float() : DateTimeOf(V));
  if (FDataType == ftBoolean) return TFieldValue(BooleanOf(V));
  if (IsTextType(FDataType) || IsMemoType(FDataType)) return TFieldValue(StringOf(V));
  // Bytes stay bytes; any other kind is stored as its text.
  if (IsBlob()) return TFieldValue::Bytes(V.Kind() == TFieldValue::vkBytes ? V.Text() : StringOf(V));
  // Types in none of the groups, such as ftUnknown or ftCursor, store the value unchanged.
  return V;
}

void TField::SetValue(const TFieldValue& Value) {
  FDataSet->SetFieldValue(this, Converted(Value));
}

void TField::SaveToStream(TStream* Stream) const {
  const std::string bytes = AsBytes();
  // Nothing is written for an empty or null value.
  if (!bytes.empty()) Stream->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TField::Assign(TPersistent* Source) {
  if (auto* field = dynamic_cast<TField*>(Source)) {
    // The source's current value is converted to this field's type by SetValue.
    SetValue(field->Value());
    return;
  }
  TComponent::Assign(Source);
}

void TField::AssignTo(TPersistent* Dest) {
  // Only blob fields load into a picture. An empty blob resets a bitmap to 0 by 0 and leaves any
  // other graphic unchanged.
  if (auto* graphic = dynamic_cast<TGraphic*>(Dest); graphic && IsBlob()) {
    TMemoryStream stream;
    SaveToStream(&stream);
    stream.SetPosition(0);
    if (stream.Size() > 0)
      graphic->LoadFromStream(&stream);
    else if (auto* bitmap = dynamic_cast<TBitmap*>(graphic))
      bitmap->SetSize(0, 0);
    return;
  }
  if (auto* strings = dynamic_cast<TStrings*>(Dest)) {
    // Any field, not only a memo, fills a string list with its AsString text.
    strings->SetText(AsString());
    return;
  }
  TComponent::AssignTo(Dest);
}

}  // namespace pagepress
