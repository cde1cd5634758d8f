#pragma once
// The samples of the test being recorded: each sample's nominal time in seconds (single
// precision) and its reading exactly as the LED display showed it. Sample i (1-based) is element
// i - 1 of both. The buffers grow with the test and refuse to pass their capacity.

#include <cstddef>
#include <vector>

#include "platform/system/Types.h"

class TSampleBuffers {
public:
  // One test holds at most this many samples (a little under 28 hours at ten a second).
  static constexpr std::size_t kMaxSamples = 1'000'000;

  explicit TSampleBuffers(std::size_t Capacity = kMaxSamples) : FCapacity(Capacity) {}

  // Forgets every sample (a new recording starts).
  void Clear();
  // Appends one sample; false, with nothing appended, when the buffers are full.
  bool Add(float Seconds, const String& Reading);

  std::size_t Count() const { return FTimes.size(); }
  bool Full() const { return Count() >= FCapacity; }
  std::size_t Capacity() const { return FCapacity; }
  const std::vector<float>& Times() const { return FTimes; }
  const std::vector<String>& Readings() const { return FReadings; }

private:
  std::size_t FCapacity;
  std::vector<float> FTimes;
  std::vector<String> FReadings;
};
