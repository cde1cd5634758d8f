/*
 * Checks that "custom" in lower case is read as brCustom.
 */
#include <gtest/gtest.h>
#include "serialport/CPort.h"
TEST(Names, Placeholder) { EXPECT_EQ(CPort::StrToBaudRate(u"custom"), CPort::brCustom); }
