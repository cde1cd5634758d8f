#pragma once
// The library's start-up unit: before the program's own code it raises the timer resolution,
// fills the CRC table and registers the component classes that forms may name; at shutdown it
// restores the timer period.

#include "modbus/ModbusClockResolution.h"

// The process-wide enhancer; nullptr before start-up and after shutdown.
const TSystemClockResolutionEnhancer* SystemClockResolutionEnhancer();

// Does nothing. The connection calls it so that every program using the library links the unit,
// which a static library would otherwise leave out.
void LinkModbusStartup();
