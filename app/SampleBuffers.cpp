/*
 * Keeps times and readings in step, so one index serves both vectors.
 */
#include "app/SampleBuffers.h"

void TSampleBuffers::Clear() {
  FTimes.clear();
  FReadings.clear();
}

bool TSampleBuffers::Add(float Seconds, const String& Reading) {
  if (Full()) return false;
  FTimes.push_back(Seconds);
  FReadings.push_back(Reading);
  return true;
}
