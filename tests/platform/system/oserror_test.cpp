/*
 * Checks how system failures travel from errno to a Win32 style code, then to message text and
 * exceptions. The last error is kept per thread, together with the errno behind it, so that a
 * cause can be more precise than the code. Each step depends on what the same thread recorded
 * last, which makes the order of setting and asking significant.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/system/Exceptions.h"
#include "platform/system/OsError.h"

TEST(OsError, ErrnoMapsToTheWin32Codes) {
  struct Case { int err; DWORD code; };
  const Case cases[] = {
      {0, ERROR_SUCCESS},          {ENOENT, ERROR_FILE_NOT_FOUND}, {ENOTDIR, ERROR_PATH_NOT_FOUND},
      {EACCES, ERROR_ACCESS_DENIED}, {EPERM, ERROR_ACCESS_DENIED}, {EBUSY, ERROR_ACCESS_DENIED},
      {EEXIST, ERROR_ALREADY_EXISTS}, {ENOTEMPTY, ERROR_DIR_NOT_EMPTY}, {ENOSPC, ERROR_DISK_FULL},
      {EINVAL, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) EXPECT_EQ(Win32ErrorFromErrno(c.err), c.code) << c.err;
  // Without a Win32 counterpart the errno stays recognisable and keeps its text.
  DWORD odd = Win32ErrorFromErrno(EPROTO);
  // The flag marks the low part as a raw errno, so the message lookup can fall back to the
  // system's own text.
  EXPECT_EQ(odd, ERRNO_CODE_FLAG | EPROTO);
  EXPECT_EQ(SysErrorMessage(odd), UTF8ToString(std::strerror(EPROTO)));
}

TEST(OsError, LastErrorBelongsToTheThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  // Starts at a value other than ERROR_SUCCESS, so the check below proves that the new thread
  // really read a clean state.
  DWORD seenByOther = 1;
  std::thread([&] { seenByOther = GetLastError(); SetLastError(ERROR_DISK_FULL); }).join();
  EXPECT_EQ(seenByOther, ERROR_SUCCESS);
  // The other thread has set its own error by now, which must not have replaced this one.
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(OsError, RaiseLastOSErrorCarriesCodeAndText) {
  SetLastErrorFromErrno(ENOENT);
  try {
    RaiseLastOSError();
    FAIL() << "no exception";
  } catch (const EOSError& e) {
    EXPECT_EQ(e.ErrorCode, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(e.Message(), u"System Error.  Code: 2.\n" + UTF8ToString(std::strerror(ENOENT)));
  }
  try {
    // With code 0 there is no system text to quote, so a general message is used and no number
    // appears in it.
    RaiseLastOSError(0);
    FAIL() << "no exception";
  } catch (const EOSError& e) {
    EXPECT_EQ(e.ErrorCode, 0u);
    EXPECT_EQ(e.Message(), u"A call to an OS function failed");
  }
  EXPECT_EQ(SysErrorMessage(ERROR_INSUFFICIENT_BUFFER), u"The data area passed to a system call is too small.");
  // An unknown code gives empty text, not an exception.
  EXPECT_EQ(SysErrorMessage(424242), u"");
}

// The cause names the errno the thread's last failure met, which a shared Win32 code cannot
// (access denied stands for EACCES, EPERM and EBUSY alike); a code from elsewhere gets the
// errno it stands for.
TEST(OsError, TheCauseNamesTheErrnoMet) {
  struct Case {
    const char* Name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*Fail)();
    // The code passed to the lookup, which need not be the thread's last error. In "another
    // failure since" the last error has moved on to another code, so the remembered EBUSY no
    // longer applies and access denied falls back to EACCES.
    DWORD Code;
    const char* Cause;
  } cases[] = {
      {"busy", [] { SetLastErrorFromErrno(EBUSY); }, ERROR_ACCESS_DENIED, "Device or resource busy (EBUSY)"},
      {"busy, code put back", [] { SetLastErrorFromErrno(EBUSY); SetLastError(GetLastError()); },
       ERROR_ACCESS_DENIED, "Device or resource busy (EBUSY)"},
      {"another failure since", [] { SetLastErrorFromErrno(EBUSY); SetLastError(ERROR_INVALID_HANDLE); },
       ERROR_ACCESS_DENIED, "Permission denied (EACCES)"},
      {"set as a code", [] { SetLastError(ERROR_IO_DEVICE); }, ERROR_IO_DEVICE, "Input/output error (EIO)"},
      {"no Win32 code", [] { SetLastErrorFromErrno(ENOTTY); }, ERRNO_CODE_FLAG | ENOTTY,
       "Inappropriate ioctl for device (ENOTTY)"},
      {"the platform's own", [] { SetLastError(ERROR_INSUFFICIENT_BUFFER); }, ERROR_INSUFFICIENT_BUFFER,
       "The data area passed to a system call is too small."},
  };
  for (const Case& c : cases) {
    // Has to run on this thread directly before the lookup, since the recorded error carries over
    // from one case to the next.
    c.Fail();
    EXPECT_EQ(UTF8Encode(OsErrorCause(c.Code)), c.Cause) << c.Name;
  }
}
