#pragma once
// The library's failures: the 24 error codes with their kinds and texts, and EComPort.

#include "platform/system/Exceptions.h"

namespace CPort {

// Kind of a failure; code = ordinal + 1.
enum TComExceptions {
  CE_OpenFailed, CE_WriteFailed, CE_ReadFailed, CE_InvalidAsync, CE_PurgeFailed, CE_AsyncCheck,
  CE_SetStateFailed, CE_TimeoutsFailed, CE_SetupComFailed, CE_ClearComFailed, CE_ModemStatFailed,
  CE_EscapeComFailed, CE_TransmitFailed, CE_ConnChangeProp, CE_EnumPortsFailed, CE_StoreFailed,
  CE_LoadFailed, CE_RegFailed, CE_LedStateFailed, CE_ThreadCreated, CE_WaitFailed, CE_HasLink,
  CE_RegError, CEPortNotOpen
};

// Library error codes 1 to 24.
enum : Integer {
  CError_OpenFailed = 1, CError_WriteFailed, CError_ReadFailed, CError_InvalidAsync, CError_PurgeFailed,
  CError_AsyncCheck, CError_SetStateFailed, CError_TimeoutsFailed, CError_SetupComFailed,
  CError_ClearComFailed, CError_ModemStatFailed, CError_EscapeComFailed, CError_TransmitFailed,
  CError_ConnChangeProp, CError_EnumPortsFailed, CError_StoreFailed, CError_LoadFailed, CError_RegFailed,
  CError_LedStateFailed, CError_ThreadCreated, CError_WaitFailed, CError_HasLink, CError_RegError,
  CError_PortNotOpen
};

// The text of a library code ("Unable to open com port" for 1); "" outside 1..24.
const String& ComErrorText(Integer Code);

class EComPort : public Exception {
public:
  // A failure with the system's error code: the message is the code's text followed by
  // " (Error: <code>): " and the Linux cause ("Input/output error (EIO)").
  EComPort(Integer ACode, Integer AWinCode);
  // A failure of the library's own checks: the plain text, WinCode -1.
  explicit EComPort(Integer ACode);
  String ClassName() const override { return u"EComPort"; }

  Integer WinCode() const { return FWinCode; }
  Integer Code() const { return FCode; }

private:
  Integer FWinCode;
  Integer FCode;
};

}  // namespace CPort
