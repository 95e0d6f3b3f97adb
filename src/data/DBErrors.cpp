/*
 * Raises every data-access failure as EDatabaseError carrying Message.
 */
#include "data/DBErrors.h"

namespace pagepress {

void DatabaseError(const std::string& Message) {
  throw EDatabaseError(Message);
}

}  // namespace pagepress
