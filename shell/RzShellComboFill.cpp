// The shell combo's entries: the desktop, its folders, Computer's drives and the chain down to the
// selected folder, with captions and icons of the entries off the chain made when drawn.

#include <algorithm>

#include "platform/classes/ComObj.h"
#include "platform/shellns/ShellFileInfo.h"
#include "shell/RzBusyScopes.h"
#include "shell/RzShellCombo.h"
#include "shell/RzShellCtrls.h"

using Rz::TRzImageComboBoxItem;

namespace {

// The attributes an entry is made from: has-subfolder, folder, file-system ancestor, file system,
// share, link, hidden, ghosted and slow (the chain below a path entry does not ask for the
// file-system bit: it is not filtered).
constexpr DWORD kEntryAttributes = 0xF00BC000u, kPathEntryAttributes = 0xB00BC000u;
// The name a folder shows in an address bar, within its parent.
constexpr DWORD kAddressBarName = 0x4001u;

// Non-null also marks a sort in progress, which is how SortPidls detects a call from inside its
// own comparison.
IShellFolder_NRC* gSortFolder = nullptr;  // the folder whose order SortPidls applies

// Raises when the folder cannot be opened. The caller owns the returned reference and must release
// it.
IShellFolder_NRC* BindFolder(IShellFolder_NRC* Parent, PCItemIDList RelIdList) {
  void* folder = nullptr;
  OleCheck(Parent->BindToObject(RelIdList, nullptr, IShellFolder::IID, &folder));
  return static_cast<IShellFolder_NRC*>(folder);
}

bool SameItem(IShellFolder_NRC* Folder, PCItemIDList A, PCItemIDList B) {
  // CompareIDs puts the order into the low 16 bits, with 0 for equal; a failed comparison counts
  // as different.
  const HRESULT hr = Folder->CompareIDs(0, A, B);
  return Succeeded(hr) && (hr & 0xFFFF) == 0;
}

DWORD AttributesOf(IShellFolder_NRC* Folder, PCItemIDList RelIdList, DWORD Request) {
  PCItemIDList items[1] = {RelIdList};
  DWORD attributes = Request;
  // On failure the item counts as having no attributes, so AddFolderItems leaves it out unless
  // scoNonFilesystemAncestors is set.
  if (Failed(Folder->GetAttributesOf(1, items, &attributes))) attributes = 0;
  return attributes;
}

}  // namespace

void SortPidls(IShellFolder_NRC* Folder, std::vector<PItemIDList>& List) {
  if (gSortFolder != nullptr) throw Exception(u"Recursive call to SortPidls");
  gSortFolder = Folder;
  try {
    std::stable_sort(List.begin(), List.end(), [](PItemIDList A, PItemIDList B) {
      const HRESULT hr = gSortFolder->CompareIDs(0, A, B);
      // The low word is a signed number: 0xFFFF reads as -1 and puts A before B, while 1 does not.
      // A failed comparison answers "not less".
      return Succeeded(hr) && static_cast<SmallInt>(hr & 0xFFFF) < 0;
    });
  } catch (...) {
    gSortFolder = nullptr;
    throw;
  }
  gSortFolder = nullptr;
}

void TRzCustomShellCombo::FillItems() {
  if (!HandleAllocated()) return;
  TRaised ignoring(FIgnoreChanges);
  ItemsBeginUpdate();
  try {
    SetItemIndex(-1);
    ClearItems();
    TRzIdListArray path(FSelectedFolder->IdList());
    IShellFolder_NRC* desktop = nullptr;
    OleCheck(GetDesktopFolder(desktop));
    try {
      // Level -1 asks for the desktop entry itself, followed by the desktop's folders.
      AddFolderItems(desktop, nullptr, path, -1);
    } catch (...) {
      desktop->_Release();
      throw;
    }
    desktop->_Release();
    // Nothing is selected yet when the path is empty, as for the desktop itself, or when it was
    // not met among the folders; the desktop entry is then shown.
    if (ItemIndex() < 0 && Count() > 0) SetItemIndex(0);
  } catch (...) {
    ItemsEndUpdate();
    throw;
  }
  ItemsEndUpdate();
}

void TRzCustomShellCombo::AddFolderItems(IShellFolder_NRC* Folder, PCItemIDList ParentAbsIdList,
                                         TRzIdListArray& PathArray, Integer Level) {
  PItemIDList computer = nullptr;
  OleCheck(GetSpecialFolderPidl(OwnerWindow(), csidlDrives, computer));
  PItemIDList parent = nullptr;
  std::vector<PItemIDList> items;
  IEnumIDList_NRC* enumerator = nullptr;
  auto freeAll = [&] {
    for (PItemIDList item : items) ShellMemFree(item);
    if (enumerator != nullptr) enumerator->_Release();
    ShellMemFree(parent);
    ShellMemFree(computer);
  };
  try {
    // The desktop becomes entry 0 at indent 0, and its folders follow at level 1. The parent goes
    // back to nullptr once freed, so that freeAll does not free it twice and the children's
    // absolute lists start from nothing.
    if (Level < 0) {
      // The desktop's list is the empty one.
      parent = CopyPidl(nullptr, nullptr);
      String name;
      GetAbsPidlDisplayName(parent, name);
      AddEntry(Folder, nullptr, nullptr, 0, 0, name, GetPidlIconIndex(parent, SHGFI_SMALLICON));
      ShellMemFree(parent);
      parent = nullptr;
      Level = 1;
    } else {
      parent = CopyPidl(nullptr, ParentAbsIdList);
    }
    // An ancestor that cannot be read lists nothing here; the list says why when it is shown.
    if (Failed(Folder->EnumObjects(nullptr, SHCONTF_FOLDERS, &enumerator))) enumerator = nullptr;
    PItemIDList item = nullptr;
    Cardinal fetched = 0;
    while (enumerator != nullptr && enumerator->Next(1, &item, &fetched) == S_OK && fetched == 1) items.push_back(item);
    SortPidls(Folder, items);

    // Turned off once the path has been followed, so later siblings are no longer compared with
    // it.
    bool followPath = true;
    for (PItemIDList relative : items) {
      const DWORD attributes = AttributesOf(Folder, relative, kEntryAttributes);
      const bool fileSystem = (attributes & (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR)) != 0;
      if (!(FOptions.Contains(scoNonFilesystemAncestors) || fileSystem) ||
          !DoAddItem(Folder, parent, Level, attributes, relative))
        continue;
      // Level counts from 1 and the path from 0. Take a path of Computer, drive and folder:
      // Computer matches item 0 at level 1 but is not the selected one, as the path has 3 items;
      // the drive matches item 1 at level 2, and AddPathItems adds the folder at level 3. The
      // count is tested first to keep the index in range.
      const bool onPath = followPath && PathArray.ItemCount() >= Level &&
                          SameItem(Folder, PathArray.Item(Level - 1), relative);
      const bool selected = onPath && PathArray.ItemCount() == Level;
      // A direct child of the desktop has the same relative and absolute list, so the two can be
      // compared at level 1.
      const bool isComputer = Level == 1 && ComparePidls(relative, computer) == 0;
      PItemIDList absolute = ConcatPidls(nullptr, parent, relative);
      try {
        if (selected) {
          String name;
          GetPidlDisplayName(Folder, relative, nkInFolder, name);
          AddEntry(Folder, parent, relative, attributes, Level, name,
                   GetPidlIconIndex(absolute, SHGFI_SMALLICON | SHGFI_OPENICON));
          SetItemIndex(Count() - 1);
          followPath = false;
        } else {
          // The empty caption and image -1 are the marks by which GetItemData knows what it still
          // has to fill in.
          AddEntry(Folder, parent, relative, attributes, Level, String(), -1);
          if (onPath && !isComputer) {
            AddPathItems(Folder, absolute, relative, PathArray, Level);
            followPath = false;
          }
        }
        // Every drive is listed, with the path followed inside them.
        if (isComputer) {
          // The recursion goes one step deep, because an item at level 2 cannot count as Computer.
          IShellFolder_NRC* drives = BindFolder(Folder, relative);
          try {
            AddFolderItems(drives, absolute, PathArray, Level + 1);
          } catch (...) {
            drives->_Release();
            throw;
          }
          drives->_Release();
        }
      } catch (...) {
        ShellMemFree(absolute);
        throw;
      }
      ShellMemFree(absolute);
    }
  } catch (...) {
    freeAll();
    throw;
  }
  freeAll();
}

void TRzCustomShellCombo::AddPathItems(IShellFolder_NRC* Folder, PCItemIDList AbsIdList, PCItemIDList RelIdList,
                                       TRzIdListArray& PathArray, Integer Level) {
  IShellFolder_NRC* current = BindFolder(Folder, RelIdList);
  PItemIDList parent = CopyPidl(nullptr, AbsIdList);
  try {
    const Integer last = PathArray.ItemCount();
    // p is both the entry's indent and its place in the path counted from 1. AddFolderItems calls
    // this only when the path goes deeper than Level, so at least one entry is added.
    for (Integer p = Level + 1; p <= last; ++p) {
      PItemIDList relative = CopyPidl(nullptr, PathArray.Item(p - 1));
      PItemIDList absolute = ConcatPidls(nullptr, parent, relative);
      try {
        const DWORD attributes = AttributesOf(current, relative, kPathEntryAttributes);
        if (p == last)
          AddEntry(current, parent, relative, attributes, p, GetDisplayNameWithFlags(current, relative, kAddressBarName),
                   GetPidlIconIndex(absolute, SHGFI_SMALLICON | SHGFI_OPENICON));
        else
          AddEntry(current, parent, relative, attributes, p, String(), -1);
        // The next folder is reached through the current one, so it is bound before the release;
        // if binding throws, current is still valid for the outer handler. The entry just made
        // holds its own reference.
        IShellFolder_NRC* next = BindFolder(current, relative);
        current->_Release();
        current = next;
      } catch (...) {
        ShellMemFree(relative);
        ShellMemFree(absolute);
        throw;
      }
      ShellMemFree(relative);
      ShellMemFree(parent);
      // Ownership of absolute passes to parent here, so it is freed on the next round or after the
      // loop, not together with relative.
      parent = absolute;
    }
  } catch (...) {
    current->_Release();
    ShellMemFree(parent);
    throw;
  }
  current->_Release();
  ShellMemFree(parent);
  // The entry added last is the selected folder.
  SetItemIndex(Count() - 1);
}

TRzImageComboBoxItem* TRzCustomShellCombo::AddEntry(IShellFolder_NRC* Folder, PCItemIDList ParentAbsIdList,
                                                    PCItemIDList RelIdList, DWORD Attributes, Integer Level,
                                                    const String& Caption, Integer Image) {
  // The unique_ptr frees the data if adding the entry fails. The address goes into FOwnData before
  // the entry gets it, since OwnData would otherwise take it for the application's and leave it
  // unfreed.
  auto data = std::make_unique<TRzShellComboData>(this);
  data->InitIdLists(Folder, ParentAbsIdList, RelIdList);
  TRzImageComboBoxItem* entry = AddItem(Caption, Image, Level);
  FOwnData.insert(data.get());
  entry->SetData(data.release());
  // An item that is both shared and a link gets the share overlay.
  if (Attributes & SFGAO_SHARE) entry->SetOverlayIndex(0);
  else if (Attributes & SFGAO_LINK) entry->SetOverlayIndex(1);
  return entry;
}

// Entries off the chain get their caption and icon when first drawn.
void TRzCustomShellCombo::GetItemData(TRzImageComboBoxItem* Item) {
  TRzShellComboData* data = OwnData(Item->Data());
  if (data == nullptr) return;
  if (Item->Caption().empty()) {
    String name;
    // A size above 2 means at least one item before the terminator. The desktop entry has no
    // relative list, so it is named by its absolute one.
    if (data->ParentIShf() != nullptr && data->RelativeIdList() != nullptr && PidlSize(data->RelativeIdList()) > 2)
      GetPidlDisplayName(data->ParentIShf(), data->RelativeIdList(), nkInFolder, name);
    else
      GetAbsPidlDisplayName(data->AbsoluteIdList(), name);
    Item->SetCaption(name);
  }
  if (Item->ImageIndex() == -1) Item->SetImageIndex(GetPidlIconIndex(data->AbsoluteIdList(), SHGFI_SMALLICON));
}
