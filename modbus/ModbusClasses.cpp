/*
 * Hands the component classes to the registry from the initialiser of a local static, which runs
 * only once.
 */
#include "modbus/ModbusClasses.h"

#include "modbus/ModbusClient.h"
#include "modbus/ModbusConnection.h"
#include "modbus/ModbusServer.h"
#include "platform/classes/ClassRegistry.h"

void RegisterModbusClasses() {
  static const bool registered = [] {
    RegisterClasses<TModbusConnection, TModbusClient, TModbusServer>();
    return true;
  }();
  (void)registered;
}
