// The library's start-up and shutdown: the clock-resolution enhancer and the CRC table.

#include <memory>

#include "modbus/ModbusClockResolution.h"
#include "platform/classes/UnitRegistry.h"

namespace {
std::unique_ptr<TSystemClockResolutionEnhancer> gClockResolutionEnhancer;

TUnit gModbusCommUnit(
    u"ModbusComm", 100,
    [] {
      gClockResolutionEnhancer = std::make_unique<TSystemClockResolutionEnhancer>();
      InitCRC16Table();
    },
    [] { gClockResolutionEnhancer.reset(); });
}  // namespace

const TSystemClockResolutionEnhancer* SystemClockResolutionEnhancer() { return gClockResolutionEnhancer.get(); }
