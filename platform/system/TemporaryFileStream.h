#pragma once
// TTemporaryFileStream: a buffered stream in a temporary file without a name. It is written,
// read, sought and patched like a memory stream, but its bytes stay on disk, so a writer that
// must see its whole output before finishing it (a compound file, a workbook) keeps memory flat
// however large the output grows. The file goes with the stream, or with the process.

#include "platform/system/FileStream.h"

class TTemporaryFileStream : public TBufferedFileStream {
public:
  // In GetTempPath(); EFCreateError naming the folder when no file can be made there.
  TTemporaryFileStream();
};
