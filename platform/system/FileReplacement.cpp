#include "platform/system/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"
#include "platform/system/Format.h"
#include "platform/system/StringUtils.h"

namespace {

String ErrnoText(int code) { return UTF8ToString(std::strerror(code)); }

// The permissions a file made now would get.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

TFileReplacement::TFileReplacement(const String& Target) : FTarget(Target) {
  struct stat info{};
  const bool exists = stat(FileNameToBytes(Target).c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    FInPlace = true;
    FFileName = Target;
    return;
  }
  // Through a link, the file it points at is the one replaced; the link stays.
  String file = Target;
  char resolved[PATH_MAX];
  if (exists && realpath(FileNameToBytes(Target).c_str(), resolved)) file = FileNameToString(resolved);
  FFileName = GetTempFileName(ExtractFileDir(ExpandFileName(file)), ExtractFileName(file) + u".");
  if (FFileName.empty())
    throw EFCreateError(u"Cannot create file %s: no new file can be made in its folder (%s)",
                        {NameInMessage(Target), ErrnoText(errno)});
  chmod(FileNameToBytes(FFileName).c_str(), exists ? (info.st_mode & 07777) : NewFileMode());
}

TFileReplacement::~TFileReplacement() {
  if (!FInPlace && !FCommitted) unlink(FileNameToBytes(FFileName).c_str());
}

void TFileReplacement::Commit() {
  if (FInPlace || FCommitted) return;
  const std::string from = FileNameToBytes(FFileName);
  // The bytes are on the disk before the name moves to them.
  const int fd = open(from.c_str(), O_RDONLY);
  const bool synced = fd >= 0 && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  std::string to = FileNameToBytes(FTarget);
  char resolved[PATH_MAX];
  if (realpath(to.c_str(), resolved)) to = resolved;
  if (!synced || std::rename(from.c_str(), to.c_str()) != 0)
    throw EWriteError(u"Error writing output file %s: %s. The file there before is left as it was",
                      {FTarget, ErrnoText(errno)});
  FCommitted = true;
}

void NameUnwrittenFile(Exception& E, const String& Target) {
  if (Target.empty() || E.Message().find(Target) != String::npos) return;
  E.SetMessage(Format(u"%s\n%s was not written; a file there before is left as it was.", {E.Message(), Target}));
}

void TFileReplacement::NameTarget(Exception& E) const {
  if (!FInPlace) E.SetMessage(StringReplace(E.Message(), FFileName, FTarget, {rfReplaceAll}));
  NameUnwrittenFile(E, FTarget);
}

void ReplaceFile(const String& Target, const std::function<void(const String& FileName)>& Write) {
  TFileReplacement file(Target);
  try {
    Write(file.FileName());
    file.Commit();
  } catch (Exception& e) {
    file.NameTarget(e);
    throw;
  }
}
