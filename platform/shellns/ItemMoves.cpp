#include "platform/shellns/ItemMoves.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace shellns {

namespace fs = std::filesystem;

int RenameNoReplace(const std::string& From, const std::string& To) {
  if (renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int error = errno;
  if (error != EINVAL && error != ENOSYS) return error;
  // A file system that cannot refuse by itself: a second name is never made over another, and
  // the first then goes. A folder, which takes no second name, keeps the first refusal.
  if (link(From.c_str(), To.c_str()) != 0) return errno == EEXIST ? EEXIST : error;
  unlink(From.c_str());
  return 0;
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
