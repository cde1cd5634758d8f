// Linked into every one of the serial-port library's test programs: the forms the tests read name its
// classes, which are registered before the first test as a program registers them before it reads forms.
#include <gtest/gtest.h>

#include "serialport/SerialPortClasses.h"

namespace {
class TSerialPortClasses : public ::testing::Environment {
public:
  void SetUp() override { RegisterSerialPortClasses(); }
};
[[maybe_unused]] ::testing::Environment* const kClasses = ::testing::AddGlobalTestEnvironment(new TSerialPortClasses);
}  // namespace
