/*
 * Byte streams over POSIX descriptors, with failures turned into Windows-style error codes and the
 * framework's exceptions. A stream either opens a file by name, through checks, an optional lock
 * and emptying, or duplicates a descriptor the caller already holds. The buffered stream gathers
 * small writes in memory and passes them to the plain stream's calls. Reading, seeking, sizing and
 * destruction flush that memory first, so the file position and the pending bytes stay in step.
 */
#include "platform/system/FileStream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/system/Exceptions.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileWriteRefusal.h"
#include "platform/system/OsError.h"

namespace {

// The framework names the file by its full path in its messages.
String FullPath(const std::string& name) {
  std::error_code ec;
  // Made absolute and normalized as text only, so it also works for a file that does not exist; on
  // error the name is shown as given.
  auto path = std::filesystem::absolute(std::filesystem::path(name), ec);
  if (ec) return FileNameToString(name);
  return FileNameToString(path.lexically_normal().string());
}

struct OpenFailure {
  DWORD code;
  String reason;
};

OpenFailure FailureFromErrno(int err) {
  DWORD code = Win32ErrorFromErrno(err);
  return {code, SysErrorMessage(code)};
}

// fmCreate gets no O_TRUNC, because OpenLocked empties the file itself. An access value that is
// neither write nor read-write falls back to reading.
int AccessFlags(Word mode) {
  if ((mode & 0xFF00) == fmCreate) return O_RDWR | O_CREAT;
  switch (mode & 3) {
    case fmOpenWrite: return O_WRONLY;
    case fmOpenReadWrite: return O_RDWR;
    default: return O_RDONLY;
  }
}

// 0 means no lock is asked for. flock is advisory: an opener that takes no lock is neither stopped
// by one nor noticed by others.
int LockFor(Word mode) {
  switch (mode & 0xF0) {
    case fmShareExclusive: return LOCK_EX;
    case fmShareDenyWrite: return LOCK_SH;
    default: return 0;
  }
}

// Opens, locks and (for fmCreate) empties the file; on failure returns -1 and fills failure.
// The lock is taken before truncating so a file another opener holds exclusively is not emptied.
int OpenLocked(const std::string& name, Word mode, OpenFailure& failure) {
  int fd;
  do fd = ::open(name.c_str(), AccessFlags(mode) | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    failure = FailureFromErrno(errno);
    return -1;
  }
  struct stat info {};
  // Opening a directory for reading succeeds on POSIX, so it is turned down here with the code a
  // write open would give.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    failure = FailureFromErrno(EISDIR);
    return -1;
  }
  // LOCK_NB makes a held lock fail at once instead of waiting for its holder.
  if (int lock = LockFor(mode); lock != 0 && ::flock(fd, lock | LOCK_NB) != 0) {
    // Saved first, since close may change errno.
    int err = errno;
    ::close(fd);
    failure = err == EWOULDBLOCK
                  ? OpenFailure{ERROR_SHARING_VIOLATION,
                                u"The process cannot access the file because it is being used by "
                                u"another process."}
                  : FailureFromErrno(err);
    return -1;
  }
  if ((mode & 0xFF00) == fmCreate && ::ftruncate(fd, 0) != 0) {
    failure = FailureFromErrno(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

TFileStream::TFileStream(const String& fileName, Word mode) : FFileName(fileName) {
  std::string name = FileNameToBytes(fileName);
  // An embedded zero would make the system open a different, shorter name.
  bool validName = !name.empty() && name.find('\0') == std::string::npos;
  // Preset for a name that fails the check, which is never passed to open; OpenLocked overwrites
  // it on its own failures.
  OpenFailure failure{ERROR_INVALID_NAME, SysErrorMessage(ERROR_INVALID_NAME)};
  if (validName) FHandle = OpenLocked(name, mode, failure);
  if (FHandle >= 0) return;
  SetLastError(failure.code);
  const String path = NameInMessage(validName ? FullPath(name) : fileName);
  if ((mode & 0xFF00) == fmCreate)
    throw EFCreateError(u"Cannot create file \"%s\". %s", {path, failure.reason});
  throw EFOpenError(u"Cannot open file \"%s\". %s", {path, failure.reason});
}

// The caller keeps its handle and closes it itself; this stream closes only the duplicate. Both
// share one file position, so writing through one moves the other. Nothing is locked or emptied
// here.
TFileStream::TFileStream(int handle, const String& fileName) : FFileName(fileName) {
  FHandle = ::fcntl(handle, F_DUPFD_CLOEXEC, 0);
  if (FHandle >= 0) return;
  const OpenFailure failure = FailureFromErrno(errno);
  SetLastError(failure.code);
  throw EFOpenError(u"Cannot open file \"%s\". %s", {NameInMessage(fileName), failure.reason});
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

// Loops because one read may deliver less than asked. With 30 bytes left and count 100, it gets
// 30, then 0, and returns 30. An error also just ends the loop, so a short count does not tell it
// from the end of the file.
Integer TFileStream::Read(void* buffer, Integer count) {
  if (count <= 0) return 0;
  auto* out = static_cast<char*>(buffer);
  Integer done = 0;
  while (done < count) {
    ssize_t n = ::read(FHandle, out + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<Integer>(n);
  }
  return done;
}

Integer TFileStream::Write(const void* buffer, Integer count) {
  if (count <= 0) return 0;
  const auto* in = static_cast<const char*>(buffer);
  Integer done = 0;
  while (done < count) {
    ssize_t n = ::write(FHandle, in + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    // A write that moves nothing without an error has run out of room: errno says so to the
    // caller that sees the count fall short.
    if (n == 0) errno = ENOSPC;
    if (n <= 0) break;
    done += static_cast<Integer>(n);
  }
  return done;
}

// A failure returns -1 and sets the last error; nothing is thrown.
Int64 TFileStream::Seek(Int64 offset, TSeekOrigin origin) {
  int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
  off_t result = ::lseek(FHandle, static_cast<off_t>(offset), whence);
  if (result < 0) SetLastErrorFromErrno(errno);
  return result;
}

Int64 TFileStream::Size() {
  struct stat info {};
  if (::fstat(FHandle, &info) != 0) return TStream::Size();
  return info.st_size;
}

// Cuts the file or extends it with zero bytes, then leaves the position at the new end. A negative
// size never reaches ftruncate and is reported as EINVAL.
void TFileStream::SetSize(Int64 value) {
  if (value < 0 || ::ftruncate(FHandle, static_cast<off_t>(value)) != 0) {
    int err = value < 0 ? EINVAL : errno;
    SetLastErrorFromErrno(err);
    RaiseLastOSError();
  }
  Seek(value, soBeginning);
}

// A size of zero or less becomes 1, which sends each write straight to the file.
TBufferedFileStream::TBufferedFileStream(const String& fileName, Word mode, Integer bufferSize)
    : TFileStream(fileName, mode), FBufferSize(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 1) {
  FBuffer.reserve(FBufferSize);
}

// Bytes still in FBuffer are not yet in the file behind the caller's handle: flush or destroy this
// stream before finishing that file.
TBufferedFileStream::TBufferedFileStream(int handle, const String& fileName, Integer bufferSize)
    : TFileStream(handle, fileName), FBufferSize(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 1) {
  FBuffer.reserve(FBufferSize);
}

TBufferedFileStream::~TBufferedFileStream() {
  try {
    FlushBuffer();
  } catch (const EStreamError&) {
    // Nobody is left to tell; FlushBuffer before the end reports it.
  }
}

// Bytes that could not be written are dropped as well, so a later flush or the destructor does not
// write them a second time at a wrong place.
void TBufferedFileStream::FlushBuffer() {
  if (FBuffer.empty()) return;
  // Handed over once, whether the file takes it or not.
  struct TEmptied {
    std::string& Buffer;
    ~TEmptied() { Buffer.clear(); }
  } emptied{FBuffer};
  const Integer size = static_cast<Integer>(FBuffer.size());
  if (TFileStream::Write(FBuffer.data(), size) != size)
    throw EWriteError(u"Stream write error: %s", {WriteRefusalText(errno, false)});
}

// With a size of 4096 and 4000 bytes held, 200 more flush the 4000 and are then held themselves. A
// count of at least the buffer size goes directly to the file; the buffer is empty by then, so
// order is kept. A returned count may mean only that the bytes are held, and a failure can surface
// in a later call.
Integer TBufferedFileStream::Write(const void* buffer, Integer count) {
  if (count <= 0) return 0;
  if (FBuffer.size() + static_cast<std::size_t>(count) > FBufferSize) FlushBuffer();
  if (static_cast<std::size_t>(count) >= FBufferSize) return TFileStream::Write(buffer, count);
  FBuffer.append(static_cast<const char*>(buffer), static_cast<std::size_t>(count));
  return count;
}

Integer TBufferedFileStream::Read(void* buffer, Integer count) {
  FlushBuffer();
  return TFileStream::Read(buffer, count);
}

// Flushed before moving, or the held bytes would land at the new position.
Int64 TBufferedFileStream::Seek(Int64 offset, TSeekOrigin origin) {
  FlushBuffer();
  return TFileStream::Seek(offset, origin);
}

Int64 TBufferedFileStream::Size() {
  FlushBuffer();
  return TFileStream::Size();
}

// Held bytes belong before the cut; written afterwards, they would land at the new end and
// lengthen the file again.
void TBufferedFileStream::SetSize(Int64 value) {
  FlushBuffer();
  TFileStream::SetSize(value);
}

