#pragma once
// The COM error exception: a failed HRESULT turned into EOleSysError by OleCheck.

#include "platform/classes/Interface.h"
#include "platform/system/Exceptions.h"

class EOleSysError : public EOleError {
public:
  // The message gives the code in hexadecimal, with its meaning for the general codes.
  explicit EOleSysError(HRESULT Code);
  // What failed, in the caller's words alone: the code is for the program (ErrorCode), not the user.
  EOleSysError(const String& What, HRESULT Code);
  String ClassName() const override { return u"EOleSysError"; }
  HRESULT ErrorCode() const { return FErrorCode; }

private:
  HRESULT FErrorCode;
};

// Raises EOleSysError when Result is a failure.
void OleCheck(HRESULT Result);
