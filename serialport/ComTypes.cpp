/*
 * Converts the library's enumerations to and from the driver's event bits and the setting names.
 * Each table is indexed by the enumeration's own value, so one lookup by position serves each
 * conversion to a name or bit, and a search that returns the position serves the way back. The
 * order of a table must therefore follow its enumeration in ComTypes.h: a value inserted in one
 * and not the other shifts all that follow. The name tables are also handed out as lists, where a
 * position again stands for a value.
 */
#include "serialport/ComTypes.h"

#include <vector>

#include "platform/comm/Comm.h"
#include "platform/system/StringUtils.h"

namespace CPort {

namespace {

// In the order of TComEvent, not of the bits: evRing is 3, and entry 3 is EV_RING.
constexpr DWORD kEventMasks[] = {EV_RXCHAR, EV_TXEMPTY, EV_RXFLAG, EV_RING, EV_BREAK,
                                 EV_CTS,    EV_DSR,     EV_ERR,    EV_RLSD, EV_RX80FULL};

// br9600 has the value 7, and entry 7 is "9600".
const std::vector<String> kBaudRateNames{u"Custom", u"110",   u"300",   u"600",    u"1200",   u"2400",
                                         u"4800",   u"9600",  u"14400", u"19200",  u"38400",  u"56000",
                                         u"57600",  u"115200", u"128000", u"256000"};
const std::vector<String> kStopBitsNames{u"1", u"1.5", u"2"};
const std::vector<String> kDataBitsNames{u"5", u"6", u"7", u"8"};
const std::vector<String> kParityNames{u"None", u"Odd", u"Even", u"Mark", u"Space"};
const std::vector<String> kFlowControlNames{u"Hardware", u"Software", u"None", u"Custom"};
const std::vector<String> kDTRNames{u"Disable", u"Enable", u"Handshake"};
const std::vector<String> kRTSNames{u"Disable", u"Enable", u"Handshake", u"Toggle"};

template <class E>
String NameOf(const std::vector<String>& names, E value) {
  const auto index = static_cast<std::size_t>(value);
  // A value outside the table gives an empty text; a negative one turns into a huge index and ends
  // here too.
  return index < names.size() ? names[index] : String();
}

template <class E>
E ValueOf(const std::vector<String>& names, const String& name, E fallback) {
  // Both sides are upper-cased, so "even" finds "Even". Blanks are not trimmed: " Even" gives the
  // fallback.
  const String upper = UpperCase(name);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (UpperCase(names[i]) == upper) return static_cast<E>(i);
  return fallback;
}

}  // namespace

// Indexes the table without a range check, so Event must be one of the ten declared events.
DWORD EventMask(TComEvent Event) { return kEventMasks[Event]; }

DWORD EventsToMask(TComEvents Events) {
  DWORD mask = 0;
  // Relies on evRxChar being the first event and evRx80Full the last; an event added outside that
  // range would be skipped here and in MaskToEvents.
  for (int e = evRxChar; e <= evRx80Full; ++e)
    if (Events.Contains(static_cast<TComEvent>(e))) mask |= kEventMasks[e];
  return mask;
}

// Bits that have no entry in the table are dropped, so the set can be empty for a mask that is not
// zero.
TComEvents MaskToEvents(DWORD Mask) {
  TComEvents events;
  for (int e = evRxChar; e <= evRx80Full; ++e)
    if (Mask & kEventMasks[e]) events.Include(static_cast<TComEvent>(e));
  return events;
}

String BaudRateToStr(TBaudRate BaudRate) { return NameOf(kBaudRateNames, BaudRate); }
String StopBitsToStr(TStopBits StopBits) { return NameOf(kStopBitsNames, StopBits); }
String DataBitsToStr(TDataBits DataBits) { return NameOf(kDataBitsNames, DataBits); }
String ParityToStr(TParityBits Parity) { return NameOf(kParityNames, Parity); }
String FlowControlToStr(TFlowControl FlowControl) { return NameOf(kFlowControlNames, FlowControl); }
String DTRToStr(TDTRFlowControl DTRFlowControl) { return NameOf(kDTRNames, DTRFlowControl); }
String RTSToStr(TRTSFlowControl RTSFlowControl) { return NameOf(kRTSNames, RTSFlowControl); }

// A rate not in the table, such as "12345", gives br9600 and not brCustom.
TBaudRate StrToBaudRate(const String& Str) { return ValueOf(kBaudRateNames, Str, br9600); }
TStopBits StrToStopBits(const String& Str) { return ValueOf(kStopBitsNames, Str, sbOneStopBit); }
TDataBits StrToDataBits(const String& Str) { return ValueOf(kDataBitsNames, Str, dbEight); }
TParityBits StrToParity(const String& Str) { return ValueOf(kParityNames, Str, prNone); }
// Falls back to fcCustom because SetFlowControl then leaves the flags as they are.
TFlowControl StrToFlowControl(const String& Str) { return ValueOf(kFlowControlNames, Str, fcCustom); }
TDTRFlowControl StrToDTR(const String& Str) { return ValueOf(kDTRNames, Str, dtrDisable); }
TRTSFlowControl StrToRTS(const String& Str) { return ValueOf(kRTSNames, Str, rtsDisable); }

const std::vector<String>& BaudRateNames() { return kBaudRateNames; }
const std::vector<String>& StopBitsNames() { return kStopBitsNames; }
const std::vector<String>& DataBitsNames() { return kDataBitsNames; }
const std::vector<String>& ParityNames() { return kParityNames; }
const std::vector<String>& FlowControlNames() { return kFlowControlNames; }

}  // namespace CPort
