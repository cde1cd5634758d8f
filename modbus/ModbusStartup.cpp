/*
 * Ties the library's process-wide setup to a start-up unit and owns the clock enhancer between
 * start and shutdown.
 */
#include "modbus/ModbusStartup.h"

#include <memory>

#include "modbus/ModbusClasses.h"
#include "modbus/ModbusConnection.h"
#include "platform/classes/UnitRegistry.h"

namespace {
// Empty outside the unit's lifetime, so the accessor below then returns nullptr.
std::unique_ptr<TSystemClockResolutionEnhancer> gClockResolutionEnhancer;

TUnit gModbusCommUnit(
    u"ModbusComm", 100,
    [] {
      gClockResolutionEnhancer = std::make_unique<TSystemClockResolutionEnhancer>();
      InitCRC16Table();
      RegisterModbusClasses();
    },
    [] { gClockResolutionEnhancer.reset(); });
}  // namespace

const TSystemClockResolutionEnhancer* SystemClockResolutionEnhancer() { return gClockResolutionEnhancer.get(); }

void LinkModbusStartup() {}
