/*
 * Requests the finest period the Windows multimedia timer offers for as long as the object lives.
 */
#include "modbus/ModbusClockResolution.h"

#include <algorithm>

#include "modbus/ModbusStrings.h"
#include "platform/system/Clock.h"

TSystemClockResolutionEnhancer::TSystemClockResolutionEnhancer() {
  TIMECAPS caps;
  if (timeGetDevCaps(&caps, sizeof caps) == TIMERR_NOERROR) {
    FTimerInterval = std::min(caps.wPeriodMin, caps.wPeriodMax);
    if (timeBeginPeriod(FTimerInterval) != TIMERR_NOERROR) FTimerInterval = 0;
  }
  if (FTimerInterval == 0) RaiseModbusError(SClockResolutionFailed);
}

TSystemClockResolutionEnhancer::~TSystemClockResolutionEnhancer() {
  if (FTimerInterval != 0) {
    // Windows expects each timeBeginPeriod to be matched by a timeEndPeriod with the same value,
    // hence the stored interval.
    timeEndPeriod(FTimerInterval);
    FTimerInterval = 0;
  }
}
