/*
 * Stores, converts and looks up the values of a query's named parameters. Every setter goes
 * through Set, which records the value and the type and marks the parameter bound. The As readers
 * convert from whatever kind is held. TParams owns its TParam objects, finds them by name without
 * regard to case, and Rebuild keeps the list in step with the names in the SQL text.
 */
#include "data/Params.h"

#include <cmath>

#include "data/DBErrors.h"
#include "data/SqlDateTime.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "platform/FloatFormat.h"
#include "platform/Format.h"
#include "platform/StringUtils.h"

namespace pagepress {

void TParam::Set(const TFieldValue& Value, TFieldType Type) {
  FValue = Value;
  FDataType = Type;
  FBound = true;
}

void TParam::SetValue(const TFieldValue& Value) {
  switch (Value.Kind()) {
    case TFieldValue::vkBoolean:
      Set(Value, ftBoolean);
      break;
    case TFieldValue::vkInteger:
      Set(Value, ftLargeint);
      break;
    case TFieldValue::vkFloat:
      Set(Value, ftFloat);
      break;
    case TFieldValue::vkDateTime:
      Set(Value, ftDateTime);
      break;
    case TFieldValue::vkText:
      Set(Value, ftString);
      break;
    case TFieldValue::vkBytes:
      Set(Value, ftBlob);
      break;
    case TFieldValue::vkNull:
      Set(Value, FDataType);
      // A null value keeps the type the parameter already had, so a cleared parameter still binds
      // with its old type.
      break;
  }
}

int TParam::AsInteger() const {
  switch (FValue.Kind()) {
    case TFieldValue::vkBoolean:
    case TFieldValue::vkInteger:
      return static_cast<int>(FValue.Integer());
    case TFieldValue::vkFloat:
      // Rounds to the nearest integer under the current rounding mode, so 2.7 gives 3.
      return static_cast<int>(std::nearbyint(FValue.Float()));
    case TFieldValue::vkText:
      return StrToInt(FValue.Text());
    default:
      return 0;
  }
}

double TParam::AsFloat() const {
  switch (FValue.Kind()) {
    case TFieldValue::vkBoolean:
    case TFieldValue::vkInteger:
      return static_cast<double>(FValue.Integer());
    case TFieldValue::vkFloat:
    case TFieldValue::vkDateTime:
      return FValue.Float();
    case TFieldValue::vkText:
      return StrToFloat(FValue.Text());
    default:
      return 0;
  }
}

TDateTime TParam::AsDateTime() const {
  // A float is read as a date-time as it stands, and text must parse; null, boolean, integer and
  // bytes give 0.
  if (FValue.Kind() == TFieldValue::vkDateTime || FValue.Kind() == TFieldValue::vkFloat)
    return FValue.Float();
  TDateTime value = 0;
  if (FValue.Kind() == TFieldValue::vkText && !TryParseSqlDateTime(FValue.Text(), value))
    throw EConvertError("'" + FValue.Text() + "' is not a valid date and time (parameter '" + FName + "')");
  return value;
}

std::string TParam::AsString() const {
  switch (FValue.Kind()) {
    case TFieldValue::vkNull:
      return "";
    case TFieldValue::vkBoolean:
      return FValue.Boolean() ? "True" : "False";
    case TFieldValue::vkInteger:
      return IntToStr(FValue.Integer());
    case TFieldValue::vkFloat:
      return FloatToStr(FValue.Float());
    case TFieldValue::vkDateTime:
      // The text depends on the declared type, so the same value set by SetAsDate and by
      // SetAsDateTime may print differently.
      return SqlDateTimeText(FValue.Float(), FDataType);
    default:
      // Text and bytes both return the stored string unchanged.
      return FValue.Text();
  }
}

TParam* TParams::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(Format("List index out of bounds (%d)", {Index}));
  return FItems[static_cast<size_t>(Index)].get();
}

TParam* TParams::FindParam(const std::string& Name) const {
  for (const auto& param : FItems)
    if (SameText(param->Name(), Name)) return param.get();
  return nullptr;
}

TParam* TParams::ParamByName(const std::string& Name) const {
  TParam* param = FindParam(Name);
  if (!param) DatabaseError("Parameter '" + Name + "' not found");
  return param;
}

void TParams::Rebuild(const std::vector<std::string>& Names) {
  std::vector<std::unique_ptr<TParam>> items;
  for (const std::string& name : Names) {
    bool seen = false;
    // A name used twice in the SQL gets one entry: only its first occurrence counts, compared
    // without case.
    for (const auto& item : items) seen = seen || SameText(item->Name(), name);
    if (seen) continue;
    std::unique_ptr<TParam> kept;
    // Moving an old parameter out leaves a null slot, which the check skips. Parameters that are
    // never moved are freed when FItems is replaced.
    for (auto& old : FItems)
      if (old && SameText(old->Name(), name)) kept = std::move(old);
    // Example: FItems [A, B] rebuilt with Names [b, C, b] gives [B with its old value and
    // spelling, a new C], and A is dropped.
    items.push_back(kept ? std::move(kept) : std::make_unique<TParam>(name));
  }
  FItems = std::move(items);
}

}  // namespace pagepress
