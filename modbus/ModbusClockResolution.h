#pragma once
// Raises the system timer resolution to the device minimum for the library's lifetime, which the
// millisecond-scale RTU silence timing relies on. One instance lives between the library's
// start-up and shutdown (ModbusStartup.h).

#include "modbus/ModbusBuffer.h"

class TSystemClockResolutionEnhancer : public TObject {
public:
  // "Failed to enhance system clock resolution" when the period can be neither read nor set.
  TSystemClockResolutionEnhancer();
  ~TSystemClockResolutionEnhancer() override;
  TSystemClockResolutionEnhancer(const TSystemClockResolutionEnhancer&) = delete;
  TSystemClockResolutionEnhancer& operator=(const TSystemClockResolutionEnhancer&) = delete;

  // The period in milliseconds this object requested; 0 when none.
  Cardinal TimerInterval() const { return FTimerInterval; }

private:
  Cardinal FTimerInterval = 0;
};
