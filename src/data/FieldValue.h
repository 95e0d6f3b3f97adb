#pragma once
// TFieldValue: one value of a field, a parameter or a search key, tagged with its kind.
// Text is engine text (Windows-1252); bytes are raw (pictures, binary data).
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/DateTime.h"

namespace pagepress {

class TFieldValue {
public:
  enum TKind { vkNull, vkBoolean, vkInteger, vkFloat, vkDateTime, vkText, vkBytes };

  TFieldValue() = default;
  // Integers (bool gives a boolean value), floating-point numbers and text convert
  // implicitly, so key values can be written as they are: FindKey({1221, "Smith"}).
  template <std::integral T>
  TFieldValue(T Value)
      : FKind(std::is_same_v<T, bool> ? vkBoolean : vkInteger), FInteger(static_cast<int64_t>(Value)) {}
  template <std::floating_point T>
  TFieldValue(T Value) : FKind(vkFloat), FFloat(static_cast<double>(Value)) {}
  TFieldValue(const char* Value) : FKind(vkText), FText(Value ? Value : "") {}
  TFieldValue(std::string Value) : FKind(vkText), FText(std::move(Value)) {}

  static TFieldValue DateTime(TDateTime Value);
  static TFieldValue Bytes(std::string Data);

  TKind Kind() const { return FKind; }
  bool IsNull() const { return FKind == vkNull; }
  bool Boolean() const { return FInteger != 0; }
  int64_t Integer() const { return FInteger; }
  // The floating-point value of a float or date-time value.
  double Float() const { return FFloat; }
  // The text of a text value, the bytes of a bytes value.
  const std::string& Text() const { return FText; }

  bool operator==(const TFieldValue& Other) const;

private:
  TKind FKind = vkNull;
  int64_t FInteger = 0;
  double FFloat = 0;
  std::string FText;
};

}  // namespace pagepress
