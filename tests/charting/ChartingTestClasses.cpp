// Linked into every one of the charting library's test programs: the forms the tests read name its
// classes, which are registered before the first test as a program registers them before it reads forms.
#include <gtest/gtest.h>

#include "charting/ChartingClasses.h"

namespace {
class TChartingClasses : public ::testing::Environment {
public:
  void SetUp() override { RegisterChartingClasses(); }
};
[[maybe_unused]] ::testing::Environment* const kClasses = ::testing::AddGlobalTestEnvironment(new TChartingClasses);
}  // namespace
