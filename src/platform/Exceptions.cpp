/*
 * Defines Abort, which always throws an EAbort carrying its default message.
 */
#include "platform/Exceptions.h"

namespace pagepress {

void Abort() {
  throw EAbort();
}

}  // namespace pagepress
