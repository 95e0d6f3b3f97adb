#pragma once
// EDatabaseError: every failure of the data-access layer (unknown alias, table or field, a
// database that cannot be opened, a statement the database refuses). The message names
// what is missing or wrong and where.
#include <string>

#include "platform/Exceptions.h"

namespace pagepress {

class EDatabaseError : public Exception {
  using Exception::Exception;
};

[[noreturn]] void DatabaseError(const std::string& Message);

}  // namespace pagepress
