/*
 * Opens a nameless file in the temporary folder and hands its descriptor to the buffered stream
 * base, which works on its own copy.
 */
#include "platform/system/TemporaryFileStream.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/system/Exceptions.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"
#include "platform/system/StringUtils.h"

int OpenUnnamedTemporaryFile() {
  const String folder = GetTempPath();
  const std::string path = FileNameToBytes(folder);
  int fd = open(path.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  // These errors mean that O_TMPFILE is not supported here; others, such as a full disk, go
  // straight to the exception.
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
    std::string pattern = path + "fg-XXXXXX";
    fd = mkostemp(pattern.data(), O_CLOEXEC);
    // The open descriptor keeps the file alive after its name is gone.
    if (fd >= 0) unlink(pattern.c_str());
  }
  if (fd < 0)
    throw EFCreateError(u"Cannot create a temporary file in %s: %s. Make TMPDIR name a writable folder with free space",
                        {NameInMessage(folder), UTF8ToString(std::strerror(errno))});
  return fd;
}

TTemporaryFileStream::TTemporaryFileStream() : TTemporaryFileStream(OpenUnnamedTemporaryFile()) {}

// The stream holds a copy of the descriptor: the one made here is closed once the copy is made.
TTemporaryFileStream::TTemporaryFileStream(int Handle) try : TBufferedFileStream(Handle, GetTempPath()) {
  close(Handle);
} catch (...) {
  // Leaving this handler rethrows by itself, as in every constructor's function try block.
  close(Handle);
}
