#pragma once
// Deleting to the freedesktop trash: the file moves into the trash's "files" folder and an
// ".trashinfo" record beside it says where it came from and when, so any trash viewer can list
// and restore it.

#include <string>

namespace shellns {

// Moves Path (a file or a whole folder) to the home trash when it is on the same mount, else to
// the mount's own ".Trash-<uid>" folder. 0 on success, else the errno of the failing step.
int MoveToTrash(const std::string& Path);

}  // namespace shellns
