#pragma once
// The try/finally of the shells: a step that must run whatever happened before it (unbinding
// an engine, the "after" events of a cycle, the body footer).
#include <exception>

namespace pagepress {

// Runs Body, then Finally whatever happened; a failure of Body wins over one of Finally.
template <typename TBody, typename TFinally>
void WithFinally(TBody Body, TFinally Finally) {
  try {
    Body();
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    try {
      Finally();
    } catch (...) {
      // The first failure is the one the caller hears about.
    }
    std::rethrow_exception(failure);
  }
  Finally();
}

}  // namespace pagepress
