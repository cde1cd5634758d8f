#pragma once
// Puts the Modbus components (connection, client, server) in the class registry for the forms that
// name them; later calls do nothing (see RegisterPlatformClasses). The library's start-up unit calls
// it too.
void RegisterModbusClasses();
