#pragma once
// Named parameters in SQL text: ":P0", ":CustNo". A colon starts a parameter only outside
// quoted strings, quoted names and comments, and not as part of a "::" cast.
#include <string>
#include <vector>

namespace pagepress {

struct TSqlParamText {
  // The SQL with every parameter replaced by "?".
  std::string Sql;
  // The parameter names in the order they occur (a name used twice appears twice).
  std::vector<std::string> Occurrences;
};

TSqlParamText ParseSqlParams(const std::string& Sql);

}  // namespace pagepress
