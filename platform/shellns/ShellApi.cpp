// The entry points: the desktop folder, special folders and the path of a list.

#include <cstring>

#include "platform/shellns/ShellFolder.h"
#include "platform/shellns/UserFolders.h"
#include "platform/system/FileNameText.h"

using namespace shellns;

// The caller owns the returned reference and must release it.
HRESULT SHGetDesktopFolder(IShellFolder** Folder) {
  if (Folder == nullptr) return E_INVALIDARG;
  *Folder = static_cast<IShellFolder2*>(TShellFolder::CreateDesktop());
  return S_OK;
}

HRESULT SHGetSpecialFolderLocation(HWND, Integer Csidl, PItemIDList* List) {
  if (List == nullptr) return E_INVALIDARG;
  *List = nullptr;
  TItemRecord item;
  item.IsFolderLike = true;
  switch (Csidl) {
    // The desktop is the root of the namespace, so its list is the empty one.
    case CSIDL_DESKTOP: *List = JoinLists({}); return *List != nullptr ? S_OK : E_OUTOFMEMORY;
    case CSIDL_DRIVES: item.Kind = ikComputer; break;
    case CSIDL_NETWORK: item.Kind = ikNetwork; break;
    case CSIDL_BITBUCKET: item.Kind = ikTrash; break;
    default: {
      auto path = SpecialFolderPath(Csidl);
      if (!path) return E_INVALIDARG;
      // Other folders exist as real paths, so the desktop parses the path into a list as it would
      // typed text.
      IShellFolder* desktop = nullptr;
      SHGetDesktopFolder(&desktop);
      String name = FileNameToString(*path);
      HRESULT result = desktop->ParseDisplayName(nullptr, nullptr, name.c_str(), nullptr, List, nullptr);
      desktop->_Release();
      return result;
    }
  }
  *List = MakeItemList(item);
  return *List != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Walks down from the desktop, holding one folder reference at a time and asking each folder for
// the path of the item in it. An empty list gives the desktop's own path.
std::optional<std::string> shellns::ItemListPath(PCItemIDList List) {
  TShellFolder* folder = TShellFolder::CreateDesktop();
  std::optional<std::string> path = folder->Path();
  for (PCItemIDList at = List; !IsEmptyList(at) && folder != nullptr; at = NextItem(at)) {
    auto record = ReadItem(at);
    if (!record) {
      path.reset();
      break;
    }
    path = folder->ChildPath(*record);
    bool last = IsEmptyList(NextItem(at));
    // The last item is not opened as a folder, so it may be a file: a list of three items opens
    // two folders below the desktop.
    TShellFolder* child = last ? nullptr : folder->ChildFolder(*record);
    folder->_Release();
    folder = child;
    if (!last && child == nullptr) path.reset();  // items below something that is no folder
  }
  // Still set after an empty list or an unreadable item; a completed walk has already released it.
  if (folder != nullptr) folder->_Release();
  return path;
}

bool SHGetPathFromIDListEx(PCItemIDList List, WideChar* Path, DWORD Size, DWORD) {
  if (Path == nullptr || Size == 0) return false;
  // Set before the lookup, so a failure leaves an empty string.
  Path[0] = 0;
  const std::optional<std::string> path = ItemListPath(List);
  if (!path) return false;
  // Bytes that are not UTF-8 stay in the text, escaped, so the path names the same file.
  const String text = FileNameToString(*path);
  // Size counts the terminator: 260 characters fit a Size of 261, but 261 do not.
  if (text.size() >= Size) return false;
  std::memcpy(Path, text.c_str(), (text.size() + 1) * sizeof(WideChar));
  return true;
}

// Path must have room for 261 characters, terminator included.
bool SHGetPathFromIDListW(PCItemIDList List, WideChar* Path) { return SHGetPathFromIDListEx(List, Path, 261, 0); }
