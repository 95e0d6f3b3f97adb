// Every test program sees no printers but the ones a test sets up itself: the print service
// is one that does not exist, whatever the machine has installed (a printer driver package
// may add a queue to the system's scheduler while the suite is being set up). Tests that
// print start a scheduler of their own and point the print service at it.
#include <cstdlib>

namespace {

const int IsolatedPrintService = [] {
  ::setenv("CUPS_SERVER", "/nonexistent/pagepress-tests-print-service.sock", 1);
  return 0;
}();

}  // namespace
