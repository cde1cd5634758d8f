#pragma once
// The drop target of a file-system folder: dragged files (as "Shell IDList Array" in this process,
// as a URI list from other programs, or as CF_HDROP) are copied, moved or linked into the folder.
//
// The effect follows the keys: Ctrl+Shift links, Ctrl copies, Shift moves; with no key a drag
// moves within one mount and copies across mounts. An effect the source does not allow gives way
// to the first allowed of copy, move, link. An item dropped on itself, or moved to the folder it
// already is in, is no drop. The target does the whole transfer: a moved file is gone from its
// source once Drop returns, and a name already taken in the folder gives the newcomer a free name
// ("name (2).ext"). Items that cannot go (a folder copied or moved below itself, through any link,
// or a failed copy) are named in one box with why, owned by the window dropped on; the rest go.
//
// A drop made with the right button (MK_RBUTTON in the drop's key state) first shows a menu at the
// drop point: "Move here", "Copy here", "Create link here" (those that can take place, the keys'
// choice in bold) and "Cancel"; the pick is done, Cancel or Escape does nothing.

#include <string>
#include <vector>

#include "platform/controls/ActiveX.h"
#include "platform/shellns/RefCounted.h"
#include "platform/shellns/ShlObj.h"

namespace shellns {

// The clipboard format of an item-ID list array (registered on first use).
CLIPFORMAT ShellIdListFormat();
// The local paths of the files a data object carries ("Shell IDList Array", a URI list or
// CF_HDROP); empty when it carries none.
std::vector<std::string> DraggedPaths(IDataObject* Data);
// The IUnknown side of the namespace's drop targets: born with one reference, the caller's.
class TShellDropTarget : public TRefCounted, public IDropTarget {
public:
  HRESULT QueryInterface(const TGUID& Iid, void** Object) override;
  SHELLNS_REFCOUNTED_UNKNOWN()
};
// A new drop target (one reference, the caller's) for the folder at Path.
IDropTarget* CreateFolderDropTarget(const std::string& Path);

}  // namespace shellns
