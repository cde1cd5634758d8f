// The recording's sample buffers: samples in order, and nothing past the capacity.

#include <gtest/gtest.h>

#include "app/SampleBuffers.h"

namespace {

TEST(SampleBuffers, KeepSamplesInOrderAndRefuseSamplesPastTheCapacity) {
  TSampleBuffers buffers(3);
  EXPECT_TRUE(buffers.Add(0.0f, u"1.00"));
  EXPECT_TRUE(buffers.Add(0.1f, u"2.00"));
  // Two of three slots are taken, so this catches a Full that reports one sample early.
  EXPECT_FALSE(buffers.Full());
  EXPECT_TRUE(buffers.Add(0.2f, u"3.00"));
  EXPECT_TRUE(buffers.Full());
  EXPECT_FALSE(buffers.Add(0.3f, u"4.00"));
  // The refused fourth sample must leave no trace in either buffer, so the last reading and time
  // are still the third's.
  EXPECT_EQ(buffers.Count(), 3u);
  EXPECT_EQ(buffers.Readings().back(), u"3.00");
  EXPECT_EQ(buffers.Times().back(), 0.2f);
  buffers.Clear();
  EXPECT_EQ(buffers.Count(), 0u);
  // Succeeds only if clearing also lifts the full state.
  EXPECT_TRUE(buffers.Add(0.0f, u"5.00"));
  EXPECT_EQ(TSampleBuffers().Capacity(), 1'000'000u);
}

}  // namespace
