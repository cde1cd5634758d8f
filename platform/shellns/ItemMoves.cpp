#include "platform/shellns/ItemMoves.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace shellns {

namespace fs = std::filesystem;

namespace {

// The file system makes no hard links (vfat, many FUSE file systems), or none of this file for
// this user (protected hard links): a refusal that says nothing about the move itself. (ENOTSUP
// is EOPNOTSUPP here.) EMLINK is not one: that file system makes links, and says why not this one.
bool MakesNoLink(int Error) { return Error == EPERM || Error == EOPNOTSUPP || Error == ENOSYS; }

}  // namespace

int RenameNoReplace(const std::string& From, const std::string& To) {
  if (renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system cannot refuse a taken name by itself (NFS, most FUSE file systems).
  struct stat from {};
  if (lstat(From.c_str(), &from) != 0) return errno;
  if (!S_ISDIR(from.st_mode)) {
    // A second name is never made over another, and the first then goes; where it may not go
    // (a folder that keeps its items), the move is refused and the second goes instead.
    if (link(From.c_str(), To.c_str()) == 0) {
      if (unlink(From.c_str()) == 0) return 0;
      const int error = errno;
      unlink(To.c_str());
      return error;
    }
    if (!MakesNoLink(errno)) return errno;
  }
  // A look that the name is free, then a plain rename. A folder could replace only an empty
  // folder made in between (the kernel refuses it over anything else), a file only an item made
  // in that moment. What the flags' refusal hid (a folder moved into itself) is refused again.
  struct stat to {};
  if (lstat(To.c_str(), &to) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return rename(From.c_str(), To.c_str()) == 0 ? 0 : errno;
}

std::error_code MoveItem(const fs::path& From, const fs::path& To) {
  const int renamed = RenameNoReplace(From, To);
  if (renamed != EXDEV) return {renamed, std::generic_category()};
  // The copy is whole before it takes To's name, in a folder whose name no one else can take.
  std::string holder = (To.parent_path() / ".moving-XXXXXX").string();
  if (mkdtemp(holder.data()) == nullptr) return {errno, std::generic_category()};
  const fs::path copy = fs::path(holder) / To.filename();
  std::error_code error;
  fs::copy(From, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
  if (!error) error.assign(RenameNoReplace(copy, To), std::generic_category());
  std::error_code ignored;
  fs::remove_all(holder, ignored);
  if (!error) fs::remove_all(From, error);
  return error;
}

}  // namespace shellns
