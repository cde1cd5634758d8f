#pragma once
// The Modbus communication library: serial Modbus RTU/ASCII master, server and monitor.
//   TModbusConnection  the serial link, its worker thread and hidden window
//   TModbusClient      the master and its requests; results arrive as events on the main thread
//   TModbusServer      the slave, answering through permission, get and set events

#include "modbus/ModbusBuffer.h"
#include "modbus/ModbusClient.h"
#include "modbus/ModbusClientDecode.h"
#include "modbus/ModbusClockResolution.h"
#include "modbus/ModbusConnection.h"
#include "modbus/ModbusFraming.h"
#include "modbus/ModbusServer.h"
#include "modbus/ModbusStartup.h"
#include "modbus/ModbusStrings.h"
#include "modbus/ModbusThread.h"
#include "modbus/ModbusTransaction.h"
#include "modbus/ModbusTypes.h"
