#include "platform/system/FolderLeftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system/Descriptors.h"

namespace {

// Short whatever the target's name, hidden from folder listings, and recognisable.
constexpr char kPrefix[] = ".fg-";
constexpr char kSuffix[] = ".tmp";
constexpr std::size_t kRandomLength = 6;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsTempName(const char* Name) {
  const std::size_t length = std::strlen(Name), prefix = sizeof kPrefix - 1, suffix = sizeof kSuffix - 1;
  return length == prefix + kRandomLength + suffix && std::strncmp(Name, kPrefix, prefix) == 0 &&
         std::strcmp(Name + prefix + kRandomLength, kSuffix) == 0;
}

// A file of this user's that no one holds locked, still under the name it was found by, goes.
// Another user's file of that name is theirs to remove, whatever it is.
void RemoveIfLeftOver(int Folder, const char* Name) {
  struct stat opened{}, named{};
  // Only a plain file is opened: opening a device can act on it.
  if (fstatat(Folder, Name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) || named.st_uid != geteuid())
    return;
  const int fd = openat(Folder, Name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  if (fstat(fd, &opened) == 0 && SameFile(opened, named) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      NamesOpenFile(Folder, Name, fd))
    unlinkat(Folder, Name, 0);
  close(fd);
}

}  // namespace

std::string NewTempName() {
  unsigned char random[kRandomLength];
  std::size_t got = 0;
  while (got < sizeof random) {
    const ssize_t n = getrandom(random + got, sizeof random - got, 0);
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  std::string name = kPrefix;
  for (unsigned char byte : random) name += kAlphabet[byte % (sizeof kAlphabet - 1)];
  return name + kSuffix;
}

std::string KeptCopyName(const std::string& Name, int Attempt, std::size_t Longest) {
  const std::string suffix = Attempt == 1 ? ".earlier" : ".earlier-" + std::to_string(Attempt);
  return Name.substr(0, Longest > suffix.size() ? Longest - suffix.size() : 0) + suffix;
}

int MakeLockedTempFile(int Folder, mode_t Mode, std::string& Name) {
  int fd = -1;
  Name = LinkUnderNewName([&](const std::string& name) {
    fd = openat(Folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
    return fd < 0 ? -1 : 0;
  });
  if (fd >= 0) flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

void RemoveLeftovers(int Folder) {
  const int listed = openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* folder = fdopendir(listed);
  if (!folder) {
    close(listed);
    return;
  }
  while (const dirent* entry = readdir(folder))
    if (IsTempName(entry->d_name)) RemoveIfLeftOver(listed, entry->d_name);
  closedir(folder);
}
