#pragma once
// The library's value types: how a transaction ended, the exception a server reported, the record
// every completion event carries, the value arrays handed to events and the line-setting enums.

#include <vector>

#include "platform/system/Types.h"

// The order matters: the retry rule and the timeout counter compare values.
enum TServerReply { srNone, srInvalidFrame, srUnexpectedReply, srUnmatchedReply, srExceptionReply, srNormalReply };

// The ordinal of each value is the exception code it stands for.
enum TServerException {
  seUnknown, seIllegalCommand, seIllegalDataAddress, seIllegalDataValue, seServerFailure, seAcknowledge,
  seServerBusy, seNegativeAcknowledge, seMemoryParityError
};

// Codes 1 to 8 name themselves; any other code (0 included) is unknown.
inline TServerException ServerExceptionFromCode(Byte code) {
  return code >= 1 && code <= 8 ? static_cast<TServerException>(code) : seUnknown;
}

struct TTransactionInfo {
  Cardinal ID = 0;
  Byte Address = 0;
  void* UserData = nullptr;
  Cardinal Retries = 0;
  TServerReply Reply = srNone;
  TServerException Exception = seUnknown;
  Byte ExceptionCode = 0;
};

using TRegValues = std::vector<Word>;
using TBitValues = std::vector<bool>;
using TExceptionStatusValues = std::vector<bool>;
using TServerIdentificationData = std::vector<Byte>;
using TFrameData = std::vector<Byte>;

enum TBaudRate {
  br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400, br56000, br57600, br115200,
  br128000, br256000, brCustom
};
enum TDataBits { db7, db8 };
enum TParityScheme { psNone, psOdd, psEven };
enum TStopBits { sb1, sb2 };
enum TFlowControl { fcNone, fcRtsToggle, fcRtsCts, fcDtrDsr };
enum TConnectionMode { cmClient, cmServer, cmMonitor };
enum TTransmissionMode { tmRTU, tmASCII };
using TMaxRetries = Cardinal;
using TSerialPort = String;

// Bits per second of a rate other than brCustom.
Cardinal BaudRateValue(TBaudRate rate);

enum TDiagnosticAction {
  daReturnQueryData, daRestartCommsOption, daRestartCommsOptionAndClearEventLog, daReturnDiagnosticRegister,
  daForceListenOnlyMode, daClearCountersAndDiagnosticRegister, daReturnBusMessageCount, daReturnBusCommErrorCount,
  daReturnBusExceptionErrorCount, daReturnServerMessageCount, daReturnServerNoReplyCount,
  daReturnServerNegativeAcknowledgeCount, daReturnServerBusyCount, daReturnBusCharacterOverrunCount,
  daClearOverrunCounterAndFlag
};
Word DiagnosticSubFunction(TDiagnosticAction action);

enum TItemWriteStatus { iwsIllegalAddress, iwsIllegalValue, iwsAllowWrite };
