// The folder test and the attribute query of the shell item data.

#include "platform/system/FileNameText.h"
#include "shell/RzShellItemData.h"

#include <sys/stat.h>

#include "platform/classes/SystemServices.h"
#include "platform/shellns/MountTable.h"

namespace {

// Whether Path lies on a mount the namespace marks removable (the longest mount point holding it).
bool OnRemovableDrive(const String& PathName) {
  const std::string path = FileNameToBytes(PathName);
  const shellns::TMountEntry* best = nullptr;
  const auto mounts = shellns::CurrentMounts();
  for (const shellns::TMountEntry& mount : mounts) {
    const std::string& point = mount.MountPoint;
    const bool holds = point == "/" || path == point || path.starts_with(point + "/");
    if (holds && (best == nullptr || point.size() > best->MountPoint.size())) best = &mount;
  }
  return best != nullptr && (best->Flags & shellns::mfRemovable) != 0;
}

}  // namespace

bool IsFolderItem(DWORD Attributes, bool FilesCanBeFolders) {
  if ((Attributes & SFGAO_FOLDER) == 0) return false;
  return FilesCanBeFolders || (Attributes & SFGAO_STREAM) == 0;
}

DWORD ShellItemAttributes(IShellFolder_NRC* Parent, PCItemIDList RelativeList, const String& PathName, DWORD Request) {
  // Asking about a drive without a medium must not bring up an error box.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  DWORD attributes = Request;
  if (PathName.size() > 3 && OnRemovableDrive(PathName)) attributes &= ~DWORD{SFGAO_READONLY};
  if (Parent != nullptr) {
    const DWORD asked = attributes;
    // The answer is taken as it is: a failed query leaves the request in place.
    if (Failed(Parent->GetAttributesOf(1, &RelativeList, &attributes))) attributes = asked;
  }
  SetErrorMode(oldMode);
  return attributes;
}
