#include "export/package/QExport4PartFile.h"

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
                    {GetTempPath(), WriteRefusalText(errno != 0 ? errno : EIO, false)});
}

TPartFile::TPartFile(const String& FileName)
    : FFile(std::fopen(FileNameToBytes(FileName).c_str(), "wb")), FWriter(this), FFileName(FileName) {
  if (!FFile) throw Exception(u"Cannot create file %s", {FileName});
  std::setvbuf(FFile, nullptr, _IOFBF, 1 << 16);
}

TPartFile::~TPartFile() {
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

void TPartFile::AppendFile(const String& FileName) {
  std::FILE* in = std::fopen(FileNameToBytes(FileName).c_str(), "rb");
  if (!in) RaiseWriteError();
  std::vector<char> buffer(1 << 16);
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) Write(buffer.data(), static_cast<Integer>(n));
  const bool failed = std::ferror(in);
  std::fclose(in);
  if (failed) RaiseWriteError();
}

void TPartFile::Close() {
  if (!FFile) return;
  const int rc = std::fclose(FFile);
  FFile = nullptr;
  if (rc != 0) RaiseWriteError();
}

}  // namespace QExport4
