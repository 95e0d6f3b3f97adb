// The demonstration's windows are tested in this program too, so the widget application is
// made before any test runs: whichever test comes first, nothing makes a plain GUI
// application that widgets could not use.
#include <gtest/gtest.h>

#include "widgets/WidgetApplication.h"

namespace {

class TWidgetEnvironment : public ::testing::Environment {
public:
  void SetUp() override { MakeWidgetApplication(); }
};

[[maybe_unused]] ::testing::Environment* const WidgetEnvironment =
    ::testing::AddGlobalTestEnvironment(new TWidgetEnvironment);

}  // namespace
