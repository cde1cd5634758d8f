/*
 * Keeps a list that pairs entry names with descriptors of unnamed temporary files. The list owns
 * the descriptors: replacing, removing or clearing a part closes its file, so a descriptor from
 * Create or Find must not be used after that.
 */
#include "export/package/QExport4PackageParts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/system/TemporaryFileStream.h"

namespace QExport4 {

int TPackageParts::Create(const String& Entry) {
  // Opened before the list changes, so a failure here leaves an older part intact.
  const int fd = OpenUnnamedTemporaryFile();
  const auto it = std::find_if(FParts.begin(), FParts.end(), [&](const TPart& p) { return p.Entry == Entry; });
  if (it == FParts.end()) {
    FParts.push_back({Entry, fd});
  } else {
    close(it->Handle);
    // Swapping the handle in place keeps the entry's position.
    it->Handle = fd;
  }
  return fd;
}

int TPackageParts::Find(const String& Entry) const {
  for (const TPart& part : FParts)
    if (part.Entry == Entry) return part.Handle;
  return -1;
}

Int64 TPackageParts::Size(const String& Entry) const {
  struct stat info{};
  const int fd = Find(Entry);
  return fd >= 0 && fstat(fd, &info) == 0 ? static_cast<Int64>(info.st_size) : -1;
}

bool TPackageParts::Remove(const String& Entry) {
  const auto it = std::find_if(FParts.begin(), FParts.end(), [&](const TPart& p) { return p.Entry == Entry; });
  if (it == FParts.end()) return false;
  close(it->Handle);
  FParts.erase(it);
  return true;
}

void TPackageParts::Clear() {
  for (const TPart& part : FParts) close(part.Handle);
  FParts.clear();
}

}  // namespace QExport4
