/*
 * Builds the value kinds that have no implicit constructor, date-times and bytes, and compares two
 * values member by member.
 */
#include "data/FieldValue.h"

namespace pagepress {

TFieldValue TFieldValue::DateTime(TDateTime Value) {
  TFieldValue result;
  result.FKind = vkDateTime;
  result.FFloat = Value;
  return result;
}

TFieldValue TFieldValue::Bytes(std::string Data) {
  TFieldValue result;
  result.FKind = vkBytes;
  result.FText = std::move(Data);
  return result;
}

bool TFieldValue::operator==(const TFieldValue& Other) const {
  // Kind counts too, so TFieldValue(true) and TFieldValue(1) hold the same integer but are not
  // equal.
  return FKind == Other.FKind && FInteger == Other.FInteger && FFloat == Other.FFloat && FText == Other.FText;
}

}  // namespace pagepress
