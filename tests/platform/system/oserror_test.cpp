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
  EXPECT_EQ(odd, ERRNO_CODE_FLAG | EPROTO);
  EXPECT_EQ(SysErrorMessage(odd), UTF8ToString(std::strerror(EPROTO)));
}

TEST(OsError, LastErrorBelongsToTheThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  DWORD seenByOther = 1;
  std::thread([&] { seenByOther = GetLastError(); SetLastError(ERROR_DISK_FULL); }).join();
  EXPECT_EQ(seenByOther, ERROR_SUCCESS);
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
    RaiseLastOSError(0);
    FAIL() << "no exception";
  } catch (const EOSError& e) {
    EXPECT_EQ(e.ErrorCode, 0u);
    EXPECT_EQ(e.Message(), u"A call to an OS function failed");
  }
  EXPECT_EQ(SysErrorMessage(ERROR_INSUFFICIENT_BUFFER), u"The data area passed to a system call is too small.");
  EXPECT_EQ(SysErrorMessage(424242), u"");
}
