#pragma once
// TSqlStatement: SQL text with "?" placeholders and the values bound to them in order.
// Each value carries the field type it is compared with, so that dates reach the database
// in the form it stores them.
#include <string>
#include <vector>

#include "data/FieldType.h"
#include "data/FieldValue.h"

namespace pagepress {

struct TSqlStatement {
  std::string Sql;  // UTF-8
  std::vector<TFieldValue> Params;
  std::vector<TFieldType> ParamTypes;

  // Appends Text to the SQL and Value to the parameters.
  void Add(const std::string& Text) { Sql += Text; }
  void Bind(const TFieldValue& Value, TFieldType Type) {
    Params.push_back(Value);
    ParamTypes.push_back(Type);
  }
};

}  // namespace pagepress
