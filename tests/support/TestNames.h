#pragma once
// Readable, stable names for the cases of parameterised suites. Without a name GoogleTest
// numbers the cases and lists each one with its parameter printed as raw object bytes, which
// change from build to build; with one the case is "Suite.Test/Name" everywhere (ctest too).
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testnames {

// Text as a name: letters and digits are kept, everything else is dropped and the letter
// after it is capitalised ("Times New Roman" gives "TimesNewRoman", "MS Sans Serif" gives
// "MSSansSerif"). Never empty.
inline std::string TestName(const std::string& Text) {
  std::string name;
  bool capital = false;
  for (char c : Text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) {
      name += capital ? static_cast<char>(std::toupper(u)) : c;
      capital = false;
    } else {
      capital = true;
    }
  }
  return name.empty() ? "Empty" : name;
}

// A whole number as a name part: "Minus5" for -5.
inline std::string NumberName(long long Value) {
  return Value < 0 ? "Minus" + std::to_string(-Value) : std::to_string(Value);
}

// The generator for cases that carry their own Name.
struct TNamedCase {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& Info) const {
    return TestName(Info.param.Name);
  }
};

}  // namespace testnames
