#pragma once
// The context menu of file-system items: its commands at fixed offsets from the first identifier
// (the controls rely on rename being offset 18), their verbs, and what cut and copy leave on the
// desktop's clipboard for paste (in this program or another).

#include <string>
#include <vector>

#include "platform/shellns/ShlObj.h"

namespace shellns {

enum : Cardinal {
  CMF_NORMAL = 0, CMF_DEFAULTONLY = 1, CMF_VERBSONLY = 2, CMF_EXPLORE = 4, CMF_CANRENAME = 0x10,
};
enum : Cardinal { GCS_VERBA = 0, GCS_HELPTEXTA = 1, GCS_VALIDATEA = 2 };

// Command offsets.
enum : Cardinal {
  cmdOpen = 0, cmdDelete = 17, cmdRename = 18, cmdProperties = 19, cmdCut = 24, cmdCopy = 25, cmdPaste = 26,
  cmdNewFolder = 30,
};

// A context menu for the items at Paths (file-system paths, at least one). A new reference.
IContextMenu* CreateItemContextMenu(std::vector<std::string> Paths);
// The menu of the folder at Path for the empty space of its view: Paste (grayed while nothing
// waits), New Folder, Properties. A new reference.
IContextMenu* CreateFolderViewMenu(const std::string& Path);

// The files on the clipboard for paste, from this program's cut or copy or another's (a cut only
// when the copied-files text says so); empty when none are.
struct TShellClipboard {
  std::vector<std::string> Paths;
  bool Cut = false;
};
TShellClipboard ShellClipboard();

}  // namespace shellns
