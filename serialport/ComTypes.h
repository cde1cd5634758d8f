#pragma once
// The serial-port library's value types: line settings, events, line signals, line errors and
// driver state flags, and the names of the settings with their conversions (used by the port,
// the port lists, the settings store and the set-up dialog).
//
// The library lives in the namespace CPort: the Modbus library has line-setting enumerations of
// the same names (TBaudRate, br9600, fcNone ...) with other values, and a program uses both.

#include <vector>

#include "platform/system/Set.h"
#include "platform/system/Types.h"

namespace CPort {

enum TBaudRate {
  brCustom, br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400, br56000, br57600,
  br115200, br128000, br256000
};
enum TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
enum TDataBits { dbFive, dbSix, dbSeven, dbEight };
enum TParityBits { prNone, prOdd, prEven, prMark, prSpace };
enum TFlowControl { fcHardware, fcSoftware, fcNone, fcCustom };
enum TDTRFlowControl { dtrDisable, dtrEnable, dtrHandshake };
enum TRTSFlowControl { rtsDisable, rtsEnable, rtsHandshake, rtsToggle };

enum TComEvent { evRxChar, evTxEmpty, evRxFlag, evRing, evBreak, evCTS, evDSR, evError, evRLSD, evRx80Full };
using TComEvents = Set<TComEvent>;
inline constexpr TComEvents AllComEvents{evRxChar, evTxEmpty, evRxFlag, evRing, evBreak,
                                         evCTS,    evDSR,     evError,  evRLSD, evRx80Full};

enum TComSignal { csCTS, csDSR, csRing, csRLSD };
using TComSignals = Set<TComSignal>;

enum TComError { ceFrame, ceRxParity, ceOverrun, ceBreak, ceIO, ceMode, ceRxOver, ceTxFull };
using TComErrors = Set<TComError>;

enum TComStateFlag { fCtlHold, fDsrHold, fRlsHold, fXoffHold, fXOffSent, fEof, fTxim };
using TComStateFlags = Set<TComStateFlag>;

enum TSyncMethod { smThreadSync, smWindowSync, smNone };
enum TStoredProp { spBasic, spFlowControl, spBuffer, spTimeouts, spParity, spOthers };
using TStoredProps = Set<TStoredProp>;
enum TStoreType { stRegistry, stIniFile };

// The driver's event-mask bit of an event, and the events of a mask.
DWORD EventMask(TComEvent Event);
DWORD EventsToMask(TComEvents Events);
TComEvents MaskToEvents(DWORD Mask);

// Setting names. A name converts back without regard to case; a name that is not in the table
// gives the setting's default (br9600, sbOneStopBit, dbEight, prNone, fcCustom, dtrDisable,
// rtsDisable).
String BaudRateToStr(TBaudRate BaudRate);
String StopBitsToStr(TStopBits StopBits);
String DataBitsToStr(TDataBits DataBits);
String ParityToStr(TParityBits Parity);
String FlowControlToStr(TFlowControl FlowControl);
String DTRToStr(TDTRFlowControl DTRFlowControl);
String RTSToStr(TRTSFlowControl RTSFlowControl);
TBaudRate StrToBaudRate(const String& Str);
TStopBits StrToStopBits(const String& Str);
TDataBits StrToDataBits(const String& Str);
TParityBits StrToParity(const String& Str);
TFlowControl StrToFlowControl(const String& Str);
TDTRFlowControl StrToDTR(const String& Str);
TRTSFlowControl StrToRTS(const String& Str);

// All names of a setting, in the order of its values.
const std::vector<String>& BaudRateNames();
const std::vector<String>& StopBitsNames();
const std::vector<String>& DataBitsNames();
const std::vector<String>& ParityNames();
const std::vector<String>& FlowControlNames();

}  // namespace CPort
