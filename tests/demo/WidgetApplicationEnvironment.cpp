// The demonstration's window tests need the widget application, and it must be the first
// application object of the process: it is made before any test of this program runs.
#include <gtest/gtest.h>

#include "widgets/WidgetApplication.h"

namespace {

class TWidgetApplicationEnvironment : public testing::Environment {
public:
  void SetUp() override { MakeWidgetApplication(); }
};

[[maybe_unused]] testing::Environment* const WidgetApplication =
    testing::AddGlobalTestEnvironment(new TWidgetApplicationEnvironment);

}  // namespace
