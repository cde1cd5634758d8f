/*
 * Keeps one Win32-style last-error code per thread, together with the errno it came from, and
 * turns codes into texts and exceptions. A failed POSIX call enters through SetLastErrorFromErrno,
 * which maps the errno through a table and stores both numbers; errnos without an entry are
 * carried inside the code behind a flag bit. The text functions walk the same table backwards, and
 * RaiseLastOSError puts the resulting text into an EOSError. The two thread-local values must
 * change together, or a message would name the cause of an earlier failure.
 */
#include "platform/system/OsError.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/system/Exceptions.h"

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;
// The errno behind lastError when it came from one (0 otherwise): several errno values share a
// Win32 code, and a message should name the one met.
thread_local int lastErrno = 0;

struct ErrnoCode {
  int err;
  DWORD code;
};

// First match wins in both directions, so the errno named first for a code supplies its text.
constexpr ErrnoCode errnoCodes[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EBUSY, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},
    {EEXIST, ERROR_ALREADY_EXISTS},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {EBADF, ERROR_INVALID_HANDLE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EXDEV, ERROR_NOT_SAME_DEVICE},
    {EROFS, ERROR_WRITE_PROTECT},
    {ETXTBSY, ERROR_SHARING_VIOLATION},
    {ENOTSUP, ERROR_NOT_SUPPORTED},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {EPIPE, ERROR_BROKEN_PIPE},
    {ENOSPC, ERROR_DISK_FULL},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {EFBIG, ERROR_FILE_TOO_LARGE},
    {ECANCELED, ERROR_OPERATION_ABORTED},
    {EIO, ERROR_IO_DEVICE},
    {ENXIO, ERROR_DEVICE_NOT_CONNECTED},
    {ENODEV, ERROR_DEVICE_NOT_CONNECTED},
    {ETIMEDOUT, ERROR_TIMEOUT},
    {ELOOP, ERROR_CANT_RESOLVE_FILENAME},
    {ENOSYS, ERROR_INVALID_FUNCTION},
};

// SysErrorMessage searches these before errnoCodes, so a code in both tables, such as
// ERROR_OPERATION_ABORTED, gets the fixed text there, while OsErrorCause gives the text of
// ECANCELED.
struct CodeText {
  DWORD code;
  const char16_t* text;
};

// Codes the platform reports itself, without an errno behind them.
constexpr CodeText ownTexts[] = {
    {ERROR_SUCCESS, u"The operation completed successfully."},
    {ERROR_NO_MORE_FILES, u"There are no more files."},
    {ERROR_GEN_FAILURE, u"A device attached to the system is not functioning."},
    {ERROR_HANDLE_EOF, u"Reached the end of the file."},
    {ERROR_FILE_EXISTS, u"The file exists."},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, u"The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_BUSY, u"The requested resource is in use."},
    {ERROR_OPERATION_ABORTED, u"The I/O operation has been aborted because of either a thread exit or an application request."},
    {ERROR_IO_INCOMPLETE, u"Overlapped I/O event is not in a signaled state."},
    {ERROR_IO_PENDING, u"Overlapped I/O operation is in progress."},
    {ERROR_INVALID_FLAGS, u"Invalid flags."},
    {ERROR_NO_UNICODE_TRANSLATION,
     u"No mapping for the Unicode character exists in the target multi-byte code page."},
};

String ErrnoText(int err) {
  char buffer[256];
  // The GNU strerror_r returns the text, which may or may not live in the buffer.
  const char* text = strerror_r(err, buffer, sizeof buffer);
  // The text may point into the local buffer, so it is converted before the function returns.
  return UTF8ToString(text);
}

}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD code) {
  // Putting back the code just read keeps its errno.
  if (code != lastError) lastErrno = 0;
  lastError = code;
}

// Several errnos fold into one code: EACCES, EPERM, EBUSY and EISDIR all give 5. One without an
// entry keeps its number under the flag: EINTR, 4 on Linux, gives 0x20000004, from which the text
// functions mask the 4 back out.
DWORD Win32ErrorFromErrno(int err) {
  if (err == 0) return ERROR_SUCCESS;
  for (const auto& e : errnoCodes)
    if (e.err == err) return e.code;
  return ERRNO_CODE_FLAG | static_cast<DWORD>(err);
}

void SetLastErrorFromErrno(int err) {
  lastError = Win32ErrorFromErrno(err);
  lastErrno = err;
}

// Looks only at the code, not at lastErrno: after an EBUSY failure, code 5 still gives the text of
// EACCES, the first entry for 5. OsErrorCause is the one that would name EBUSY.
String SysErrorMessage(DWORD code) {
  if (code & ERRNO_CODE_FLAG) return ErrnoText(static_cast<int>(code & ~ERRNO_CODE_FLAG));
  for (const auto& t : ownTexts)
    if (t.code == code) return t.text;
  for (const auto& e : errnoCodes)
    if (e.code == code) return ErrnoText(e.err);
  return String();
}

String OsErrorCause(DWORD code) {
  int err = 0;
  if (code & ERRNO_CODE_FLAG)
    err = static_cast<int>(code & ~ERRNO_CODE_FLAG);
  else if (code == lastError && lastErrno != 0)
    err = lastErrno;
  else
    for (const auto& e : errnoCodes)
      if (e.code == code) {
        err = e.err;
        break;
      }
  // No errno was found, so the code is one of the platform's own or unknown; the latter gives "".
  if (err == 0) return SysErrorMessage(code);
  // glibc returns null for a number it has no name for; the text then stands alone.
  const char* name = strerrorname_np(err);
  return name != nullptr ? ErrnoText(err) + u" (" + UTF8ToString(name) + u")" : ErrnoText(err);
}

void RaiseLastOSError() { RaiseLastOSError(GetLastError()); }

void RaiseLastOSError(DWORD code) {
  // Code 0 means no error was recorded, so there is no number or system text to show.
  if (code == 0) {
    EOSError error(u"A call to an OS function failed");
    throw error;
  }
  String number = UTF8ToString(std::to_string(code));
  EOSError error(u"System Error.  Code: " + number + u".\n" + SysErrorMessage(code));
  error.ErrorCode = code;
  throw error;
}
