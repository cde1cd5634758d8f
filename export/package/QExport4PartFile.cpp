/*
 * Streams one package part into its temporary file through a C stdio buffer. The stream works on a
 * duplicate descriptor, so closing it leaves the part readable through TPackageParts. Errors
 * surface in Write, Seek, AppendPart or Close, all through RaiseWriteError, which takes the reason
 * from errno.
 */
#include "export/package/QExport4PartFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/system/Exceptions.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"
#include "platform/system/FileWriteRefusal.h"

namespace QExport4 {

// The parts are written in the temporary folder first.
void RaiseWriteError() {
  throw EWriteError(u"Error writing output file: a part of it could not be written in the temporary folder %s: %s",
                    {NameInMessage(GetTempPath()), WriteRefusalText(errno != 0 ? errno : EIO, false)});
}

namespace {

// A buffered stream over a copy of the part's descriptor, which stays the parts'.
std::FILE* OpenPart(TPackageParts& Parts, const String& Entry) {
  // fclose will close only this copy; the original stays open for AppendPart and the zip step.
  const int copy = fcntl(Parts.Create(Entry), F_DUPFD_CLOEXEC, 0);
  std::FILE* file = copy < 0 ? nullptr : fdopen(copy, "wb");
  if (!file) {
    if (copy >= 0) close(copy);
    RaiseWriteError();
  }
  return file;
}

}  // namespace

TPartFile::TPartFile(TPackageParts& Parts, const String& Entry)
    : FFile(OpenPart(Parts, Entry)), FWriter(this), FParts(Parts) {
  // setvbuf must come before any other operation on the stream.
  std::setvbuf(FFile, nullptr, _IOFBF, 1 << 16);
}

TPartFile::~TPartFile() {
  // The result is dropped here, so a caller must use Close to learn of a failed flush.
  if (FFile) std::fclose(FFile);
}

Integer TPartFile::Read(void*, Integer) { return 0; }

Integer TPartFile::Write(const void* buffer, Integer count) {
  if (!FFile) RaiseWriteError();
  if (count > 0 && std::fwrite(buffer, 1, static_cast<std::size_t>(count), FFile) != static_cast<std::size_t>(count))
    RaiseWriteError();
  return count;
}

Int64 TPartFile::Seek(Int64 offset, TSeekOrigin origin) {
  // Only asked where it stands (position and size of a write-only stream).
  if (offset == 0 && origin != soBeginning) return std::ftell(FFile);
  if (std::fseek(FFile, static_cast<long>(offset), origin == soBeginning ? SEEK_SET : origin == soEnd ? SEEK_END
                                                                                                      : SEEK_CUR) != 0)
    RaiseWriteError();
  return std::ftell(FFile);
}

void TPartFile::AppendPart(const String& Entry) {
  const int in = FParts.Find(Entry);
  if (in < 0) {
    // Sets the reason RaiseWriteError reports, as Find leaves errno alone.
    errno = ENOENT;
    RaiseWriteError();
  }
  std::vector<char> buffer(1 << 16);
  for (off_t at = 0;;) {
    // pread takes its own position, so reading starts at 0 although writing left the shared file
    // offset at the end.
    const ssize_t n = pread(in, buffer.data(), buffer.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseWriteError();
    if (n == 0) return;
    Write(buffer.data(), static_cast<Integer>(n));
    at += n;
  }
}

void TPartFile::Close() {
  if (!FFile) return;
  const int rc = std::fclose(FFile);
  // Cleared before raising, so that the destructor does not close the stream twice.
  FFile = nullptr;
  if (rc != 0) RaiseWriteError();
}

}  // namespace QExport4
