#include "platform/system/TemporaryFileStream.h"

#include "platform/system/Exceptions.h"
#include "platform/system/FileUtils.h"

namespace {

String NewTemporaryFile() {
  const String folder = GetTempPath();
  const String name = GetTempFileName(folder, u"fg");
  if (name.empty())
    throw EFCreateError(u"Cannot create a temporary file in %s: make TMPDIR name a writable folder with free space",
                        {folder});
  return name;
}

}  // namespace

TTemporaryFileStream::TTemporaryFileStream() : TBufferedFileStream(NewTemporaryFile(), fmOpenReadWrite | fmShareExclusive) {
  // Open, the file lives on without its name until the stream closes it.
  DeleteFile(FileName());
}
