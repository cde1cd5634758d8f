#pragma once
// TTemporaryFileStream: a buffered stream in a temporary file without a name. It is written,
// read, sought and patched like a memory stream, but its bytes stay on disk, so a writer that
// must see its whole output before finishing it (a compound file, a workbook) keeps memory flat
// however large the output grows. The file goes with the stream, or with the process.

#include "platform/system/FileStream.h"

// A new empty file in GetTempPath() that never has a name another process could find once this
// call returns, so that a process killed while it writes leaves nothing behind: made with no name
// where the file system allows it, else under a new name that is removed at once. Its descriptor,
// the caller's to close; EFCreateError naming the folder when no file can be made there.
int OpenUnnamedTemporaryFile();

class TTemporaryFileStream : public TBufferedFileStream {
public:
  // In GetTempPath(); EFCreateError naming the folder when no file can be made there.
  TTemporaryFileStream();

private:
  explicit TTemporaryFileStream(int Handle);
};
