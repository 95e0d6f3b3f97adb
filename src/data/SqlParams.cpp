#include "data/SqlParams.h"

#include <cctype>

namespace pagepress {

namespace {

bool IsNameChar(char C) {
  return std::isalnum(static_cast<unsigned char>(C)) || C == '_' || static_cast<unsigned char>(C) >= 0x80;
}

// Copies a quoted run starting at I (which holds Quote) to Out; a doubled quote stays
// inside. Returns the index after the closing quote.
size_t CopyQuoted(const std::string& Sql, size_t I, char Quote, std::string& Out) {
  Out += Sql[I++];
  while (I < Sql.size()) {
    Out += Sql[I];
    if (Sql[I++] == Quote) {
      if (I < Sql.size() && Sql[I] == Quote) {
        Out += Sql[I++];
        continue;
      }
      break;
    }
  }
  return I;
}

// Copies a comment starting at I up to and including End ("\n" or "*/").
size_t CopyUntil(const std::string& Sql, size_t I, const char* End, std::string& Out) {
  const size_t stop = Sql.find(End, I + 2);
  const size_t next = stop == std::string::npos ? Sql.size() : stop + std::char_traits<char>::length(End);
  Out.append(Sql, I, next - I);
  return next;
}

}  // namespace

TSqlParamText ParseSqlParams(const std::string& Sql) {
  TSqlParamText result;
  std::string& out = result.Sql;
  size_t i = 0;
  while (i < Sql.size()) {
    const char c = Sql[i];
    if (c == '\'' || c == '"') {
      i = CopyQuoted(Sql, i, c, out);
    } else if (c == '-' && i + 1 < Sql.size() && Sql[i + 1] == '-') {
      i = CopyUntil(Sql, i, "\n", out);
    } else if (c == '/' && i + 1 < Sql.size() && Sql[i + 1] == '*') {
      i = CopyUntil(Sql, i, "*/", out);
    } else if (c == ':' && i + 1 < Sql.size() && Sql[i + 1] == ':') {
      out += "::";
      i += 2;
    } else if (c == ':' && i + 1 < Sql.size() && IsNameChar(Sql[i + 1])) {
      size_t end = i + 1;
      while (end < Sql.size() && IsNameChar(Sql[end])) ++end;
      result.Occurrences.push_back(Sql.substr(i + 1, end - i - 1));
      out += '?';
      i = end;
    } else {
      out += c;
      ++i;
    }
  }
  return result;
}

}  // namespace pagepress
