// Linked into every one of the platform's test programs: the forms the tests read name its
// classes, which are registered before the first test as a program registers them before it reads forms.
#include <gtest/gtest.h>

#include "platform/controls/PlatformClasses.h"

namespace {
class TPlatformClasses : public ::testing::Environment {
public:
  void SetUp() override { RegisterPlatformClasses(); }
};
[[maybe_unused]] ::testing::Environment* const kClasses = ::testing::AddGlobalTestEnvironment(new TPlatformClasses);
}  // namespace
