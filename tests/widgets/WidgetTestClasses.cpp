// Linked into every one of the widget toolkit's test programs: the forms the tests read name its
// classes, which are registered before the first test as a program registers them before it reads forms.
#include <gtest/gtest.h>

#include "widgets/WidgetClasses.h"

namespace {
class TWidgetClasses : public ::testing::Environment {
public:
  void SetUp() override { RegisterWidgetClasses(); }
};
[[maybe_unused]] ::testing::Environment* const kClasses = ::testing::AddGlobalTestEnvironment(new TWidgetClasses);
}  // namespace
