#pragma once
// The calling thread's last-error code with Win32 numbers, so callers can compare the codes they
// name (2 file not found, 5 access denied, 183 already exists...) whatever the POSIX errno was.

#include "platform/system/Types.h"

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD NO_ERROR = 0;
constexpr DWORD ERROR_INVALID_FUNCTION = 1;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_WRITE_PROTECT = 19;
constexpr DWORD ERROR_NOT_READY = 21;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_BROKEN_PIPE = 109;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_NOT_LOCKED = 158;
constexpr DWORD ERROR_BUSY = 170;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_FILE_TOO_LARGE = 223;
constexpr DWORD ERROR_OPERATION_ABORTED = 995;
constexpr DWORD ERROR_IO_INCOMPLETE = 996;
constexpr DWORD ERROR_IO_PENDING = 997;
constexpr DWORD ERROR_INVALID_FLAGS = 1004;
constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;
constexpr DWORD ERROR_IO_DEVICE = 1117;
constexpr DWORD ERROR_DEVICE_NOT_CONNECTED = 1167;
constexpr DWORD ERROR_TIMEOUT = 1460;
constexpr DWORD ERROR_CANT_RESOLVE_FILENAME = 1921;

// An errno value without a Win32 counterpart is reported as this bit plus the errno, which keeps
// the code distinct from every system code and keeps its system text available.
constexpr DWORD ERRNO_CODE_FLAG = 0x20000000;

DWORD GetLastError();
void SetLastError(DWORD code);

// The Win32 code for a POSIX errno value (0 for 0).
DWORD Win32ErrorFromErrno(int err);
// SetLastError(Win32ErrorFromErrno(err)); for the platform's own wrappers after a failed call.
void SetLastErrorFromErrno(int err);

// The system's text for a Win32 code: the errno text for codes that come from errno, a fixed
// English text for the platform's own codes, "" for a code nobody knows.
String SysErrorMessage(DWORD code);

// The Linux cause of a Win32 code, for messages: the errno's text and name ("Device or resource
// busy (EBUSY)"). The errno is the one the calling thread's last failure met when its last error
// is this code, else the one the code stands for; codes of the platform's own give their text.
String OsErrorCause(DWORD code);

// Raises EOSError for GetLastError() (or the given code): ErrorCode set, message
// "System Error.  Code: <n>.\n<text>"; "A call to an OS function failed" when the code is 0.
[[noreturn]] void RaiseLastOSError();
[[noreturn]] void RaiseLastOSError(DWORD code);
