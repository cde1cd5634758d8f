#pragma once
// The message of the library error a call raises, or "(nothing raised)".

#include "modbus/ModbusBuffer.h"

template <class F>
String ErrorOf(F f) {
  try {
    f();
  } catch (const EModbusError& e) {
    return e.Message();
  }
  return u"(nothing raised)";
}
