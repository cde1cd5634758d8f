// Attributes of namespace items.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/shellns/ShellFolder.h"

namespace shellns {

namespace {

// How many entries the has-subfolder look reads before it gives up and says "no".
constexpr int kSubfolderLookLimit = 1024;

// Whether the mode grants Bit (a W_OK/X_OK-style mask of rwx) to this process, as the mode says it:
// the rights of the owner, group or others, without root's right to override them, so a file
// marked read-only reads as read-only to everyone.
bool ModeAllows(const struct stat& Info, int Bits) {
  mode_t mode = Info.st_mode;
  int granted;
  if (Info.st_uid == geteuid()) granted = (mode >> 6) & 7;
  else if (Info.st_gid == getegid() || group_member(Info.st_gid)) granted = (mode >> 3) & 7;
  else granted = mode & 7;
  return (granted & Bits) == Bits;
}

bool HasSubfolder(const std::string& Path) {
  DIR* dir = opendir(Path.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  int looked = 0;
  while (!found && looked++ < kSubfolderLookLimit) {
    dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (entry->d_type == DT_DIR) found = true;
    else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat info {};
      found = stat((Path + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
  }
  closedir(dir);
  return found;
}

std::string ParentOf(const std::string& Path) {
  std::size_t slash = Path.find_last_of('/');
  return slash == 0 || slash == std::string::npos ? "/" : Path.substr(0, slash);
}

DWORD FileAttributes(const std::string& Path, const TItemRecord& Child, DWORD Request, bool& Exists) {
  struct stat own {};
  Exists = lstat(Path.c_str(), &own) == 0;
  if (!Exists) return 0;
  struct stat target = own;
  bool linked = S_ISLNK(own.st_mode);
  bool dangling = linked && stat(Path.c_str(), &target) != 0;
  bool folder = !dangling && S_ISDIR(target.st_mode);
  DWORD attributes = SFGAO_CANCOPY | SFGAO_CANLINK | SFGAO_HASPROPSHEET | SFGAO_FILESYSTEM;
  if (folder) attributes |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_DROPTARGET;
  else attributes |= SFGAO_STREAM;
  if (linked) attributes |= SFGAO_LINK;
  if (Child.Kind == ikFile && Child.Name.starts_with('.')) attributes |= SFGAO_HIDDEN;
  if (!dangling && !ModeAllows(target, 2)) attributes |= SFGAO_READONLY;
  // Moving, renaming and deleting change the parent folder, so its rights decide them.
  struct stat parent {};
  if (Child.Kind == ikFile && stat(ParentOf(Path).c_str(), &parent) == 0 && ModeAllows(parent, 2 | 1))
    attributes |= SFGAO_CANMOVE | SFGAO_CANRENAME | SFGAO_CANDELETE;
  if (folder && (Request & SFGAO_HASSUBFOLDER) != 0 && HasSubfolder(Path)) attributes |= SFGAO_HASSUBFOLDER;
  return attributes;
}

}  // namespace

bool ItemAttributes(const TShellFolder& Folder, const TItemRecord& Child, DWORD Request, DWORD& Attributes) {
  Attributes = 0;
  switch (Child.Kind) {
    case ikComputer: Attributes = SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER; break;
    case ikNetwork: Attributes = SFGAO_FOLDER; break;
    case ikTrash: Attributes = SFGAO_FOLDER | SFGAO_DROPTARGET; break;
    case ikHome:
    case ikMount:
    case ikFile: {
      auto path = Folder.ChildPath(Child);
      bool exists = false;
      if (path) Attributes = FileAttributes(*path, Child, Request, exists);
      if ((Request & SFGAO_VALIDATE) != 0 && !exists) return false;
      if (Child.Kind == ikMount && (Child.Flags & mfRemovable) != 0) Attributes |= SFGAO_REMOVABLE;
      break;
    }
  }
  Attributes &= Request & ~SFGAO_VALIDATE;
  return true;
}

}  // namespace shellns
