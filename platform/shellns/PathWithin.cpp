/*
 * Decides containment by climbing from the resolved inner folder to the root, comparing file
 * identities on the way rather than path text.
 */
#include "platform/shellns/PathWithin.h"

#include <sys/stat.h>

namespace shellns {

namespace fs = std::filesystem;

namespace {

std::optional<TFileIdentity> IdentityOf(const fs::path& Path, bool FollowLinks) {
  struct stat info {};
  if ((FollowLinks ? stat(Path.c_str(), &info) : lstat(Path.c_str(), &info)) != 0) return std::nullopt;
  return TFileIdentity{info.st_dev, info.st_ino};
}

}  // namespace

std::optional<TFileIdentity> IdentityOf(const fs::path& Path) { return IdentityOf(Path, true); }

bool IsWithin(const fs::path& Inner, const fs::path& Outer) {
  const auto outer = IdentityOf(Outer, false);
  std::error_code error;
  const fs::path resolved = fs::canonical(Inner, error);
  // An unset outer must stop here: a folder whose lstat fails also yields nullopt, and the two
  // would compare equal.
  if (!outer || error) return false;
  for (fs::path folder = resolved;; folder = folder.parent_path()) {
    if (IdentityOf(folder, false) == outer) return true;
    if (folder == folder.parent_path()) return false;
  }
}

}  // namespace shellns
