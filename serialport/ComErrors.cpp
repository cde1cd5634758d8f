/*
 * Turns a library error code into its text and builds the exception message from it, with the
 * system's cause added when there is one.
 */
#include "serialport/ComErrors.h"

#include <array>

#include "platform/system/Format.h"
#include "platform/system/OsError.h"

namespace CPort {

namespace {
// Indexed by code minus 1, so the order must match the CError_ constants: code 3 takes entry 2,
// the ReadFile text.
const std::array<String, 24> kErrorTexts{
    u"Unable to open com port",
    u"WriteFile function failed",
    u"ReadFile function failed",
    u"Invalid Async parameter",
    u"PurgeComm function failed",
    u"Unable to get async status",
    u"SetCommState function failed",
    u"SetCommTimeouts failed",
    u"SetupComm function failed",
    u"ClearCommError function failed",
    u"GetCommModemStatus function failed",
    u"EscapeCommFunction function failed",
    u"TransmitCommChar function failed",
    u"Cannot set property while connected",
    u"EnumPorts function failed",
    u"Failed to store settings",
    u"Failed to load settings",
    u"Link (un)registration failed",
    u"Cannot change led state if ComPort is selected",
    u"Cannot wait for event if event thread is created",
    u"WaitForEvent method failed",
    u"A component is linked to OnRxBuf event",
    u"Registry error",
    u"Port Not Open",
};
}  // namespace

const String& ComErrorText(Integer Code) {
  // Static, because the method returns a reference that must outlive the call.
  static const String none;
  return Code >= 1 && Code <= static_cast<Integer>(kErrorTexts.size()) ? kErrorTexts[Code - 1] : none;
}

// The code's text becomes part of the format string, so the texts must not contain a percent sign.
// Code 3 with system error 5 begins "ReadFile function failed (Error: 5): ".
EComPort::EComPort(Integer ACode, Integer AWinCode)
    : Exception(Format(ComErrorText(ACode) + u" (Error: %d): %s", {AWinCode, OsErrorCause(static_cast<DWORD>(AWinCode))})),
      FWinCode(AWinCode),
      FCode(ACode) {}

EComPort::EComPort(Integer ACode) : Exception(ComErrorText(ACode)), FWinCode(-1), FCode(ACode) {}

}  // namespace CPort
