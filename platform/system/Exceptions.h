#pragma once
// The exception classes of the framework. Every one carries a message; the "Fmt" constructor
// builds it with Format, as CreateFmt does.

#include <exception>
#include <string>

#include "platform/system/Types.h"

class Exception : public TObject, public std::exception {
public:
  explicit Exception(const String& message);
  Exception(const String& format, TVarRecs args);  // CreateFmt

  const String& Message() const { return FMessage; }
  void SetMessage(const String& message);
  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer value) { FHelpContext = value; }

  // The message in UTF-8, for C++ code and test output.
  const char* what() const noexcept override { return FWhat.c_str(); }

private:
  String FMessage;
  std::string FWhat;
  Integer FHelpContext = 0;
};

#define FG_DECLARE_EXCEPTION(Name, Base)                  \
  class Name : public Base {                              \
  public:                                                 \
    using Base::Base;                                     \
    String ClassName() const override { return u"" #Name; } \
  }

// EAbort is the silent exception: the application's default handler never shows it.
FG_DECLARE_EXCEPTION(EAbort, Exception);
// A failed Assert: a program error that the code checks for.
FG_DECLARE_EXCEPTION(EAssertionFailed, Exception);
FG_DECLARE_EXCEPTION(EConvertError, Exception);
FG_DECLARE_EXCEPTION(EInvalidCast, Exception);
FG_DECLARE_EXCEPTION(EInvalidOperation, Exception);
FG_DECLARE_EXCEPTION(EInvalidPointer, Exception);
FG_DECLARE_EXCEPTION(EOutOfMemory, Exception);
FG_DECLARE_EXCEPTION(EOleError, Exception);
FG_DECLARE_EXCEPTION(EVariantError, Exception);
FG_DECLARE_EXCEPTION(EPropertyError, Exception);
FG_DECLARE_EXCEPTION(EComponentError, Exception);
FG_DECLARE_EXCEPTION(EThread, Exception);
FG_DECLARE_EXCEPTION(ENotSupportedException, Exception);
FG_DECLARE_EXCEPTION(EIniFileException, Exception);
FG_DECLARE_EXCEPTION(ERegistryException, Exception);

FG_DECLARE_EXCEPTION(EListError, Exception);
FG_DECLARE_EXCEPTION(EStringListError, EListError);

FG_DECLARE_EXCEPTION(EStreamError, Exception);
FG_DECLARE_EXCEPTION(EFCreateError, EStreamError);
FG_DECLARE_EXCEPTION(EFOpenError, EStreamError);
FG_DECLARE_EXCEPTION(EFilerError, EStreamError);
FG_DECLARE_EXCEPTION(EReadError, EFilerError);
FG_DECLARE_EXCEPTION(EWriteError, EFilerError);
FG_DECLARE_EXCEPTION(EClassNotFound, EFilerError);

FG_DECLARE_EXCEPTION(EIntError, Exception);
FG_DECLARE_EXCEPTION(EDivByZero, EIntError);
FG_DECLARE_EXCEPTION(ERangeError, EIntError);
FG_DECLARE_EXCEPTION(EIntOverflow, EIntError);
FG_DECLARE_EXCEPTION(EMathError, Exception);
FG_DECLARE_EXCEPTION(EInvalidOp, EMathError);
FG_DECLARE_EXCEPTION(EZeroDivide, EMathError);
FG_DECLARE_EXCEPTION(EOverflow, EMathError);
FG_DECLARE_EXCEPTION(EUnderflow, EMathError);

// An operating-system failure: the Win32 error code and its system text.
class EOSError : public Exception {
public:
  using Exception::Exception;
  String ClassName() const override { return u"EOSError"; }
  DWORD ErrorCode = 0;
};

// Raises EAbort.
[[noreturn]] void Abort();
