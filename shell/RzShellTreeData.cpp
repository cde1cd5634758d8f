// The data of a shell-tree node.

#include "platform/classes/ComObj.h"
#include "shell/RzShellCtrls.h"
#include "shell/RzShellItemData.h"

namespace {

// An item list ends in a two-byte zero size, so 2 bytes or fewer means no items at all, which
// stands for the desktop.
bool IsDesktopList(PCItemIDList List) { return List == nullptr || PidlSize(List) <= 2; }

void Release(IShellFolder_NRC*& Folder) {
  if (Folder != nullptr) Folder->_Release();
  Folder = nullptr;
}

void Free(PItemIDList& List) {
  ShellMemFree(List);
  List = nullptr;
}

}  // namespace

TRzShellTreeData::~TRzShellTreeData() {
  Release(FThisIshf);
  Release(FParentIShf);
  Free(FRelPidl);
  Free(FAbsPidl);
}

// List is relative to Parent when there is one; the absolute list then stays null until
// AbsoluteIdList needs it. Without a Parent, List is absolute. The old lists are freed before the
// copy, so List must not point into them.
void TRzShellTreeData::InitIdLists(TRzShellTreeData* Parent, PCItemIDList List) {
  FParent = Parent;
  Free(FRelPidl);
  Free(FAbsPidl);
  if (Parent != nullptr) {
    FRelPidl = CopyPidl(nullptr, List);
    return;
  }
  // A root keeps its whole list, and its last item as the list within the folder above it.
  TRzIdListArray items(List);
  // For a root at A\B this stores B, and the next line stores A\B. A list with no items is copied
  // as it is.
  FRelPidl = CopyPidl(nullptr, items.ItemCount() > 0 ? items.Item(items.ItemCount() - 1) : List);
  FAbsPidl = CopyPidl(nullptr, List);
}

// Joined on first use, climbing through the parents' lists to the root, and then cached. The node
// owns the result, so callers must not free it or hold it across Flush or SetRelativeIdList.
PCItemIDList TRzShellTreeData::AbsoluteIdList() {
  if (FAbsPidl == nullptr)
    FAbsPidl = FParent != nullptr ? ConcatPidls(nullptr, FParent->AbsoluteIdList(), FRelPidl) : CopyPidl(nullptr, FRelPidl);
  return FAbsPidl;
}

// Nodes below keep lists and folders built from the old name, so Rename flushes them before
// calling this.
void TRzShellTreeData::SetRelativeIdList(PCItemIDList List) {
  Free(FRelPidl);
  Free(FAbsPidl);
  Release(FThisIshf);
  FRelPidl = CopyPidl(nullptr, List);
  FAbsPidl = FParent != nullptr ? ConcatPidls(nullptr, FParent->AbsoluteIdList(), List) : CopyPidl(nullptr, List);
}

// The pointer is borrowed. A root binds again on every call, which releases the folder it returned
// before.
IShellFolder_NRC* TRzShellTreeData::ParentIShf() {
  if (FParent != nullptr) return FParent->ThisIShf();
  Release(FParentIShf);
  PItemIDList parent = nullptr, last = nullptr;
  if (Failed(GetParentFolderOfPidl(AbsoluteIdList(), FParentIShf, parent, last))) Release(FParentIShf);
  ShellMemFree(parent);
  ShellMemFree(last);
  return FParentIShf;
}

// A failed bind returns null and is not cached, so the next call tries again; for the desktop a
// failure raises an exception instead.
IShellFolder_NRC* TRzShellTreeData::ThisIShf() {
  if (FThisIshf != nullptr) return FThisIshf;
  if (IsDesktopList(AbsoluteIdList())) {
    OleCheck(GetDesktopFolder(FThisIshf));
    return FThisIshf;
  }
  IShellFolder_NRC* parent = ParentIShf();
  void* folder = nullptr;
  if (parent != nullptr && Succeeded(parent->BindToObject(FRelPidl, nullptr, IShellFolder::IID, &folder)))
    FThisIshf = static_cast<IShellFolder_NRC*>(folder);
  return FThisIshf;
}

DWORD TRzShellTreeData::Attributes() {
  return ShellItemAttributes(ParentIShf(), FRelPidl, PathName(), kTreeItemAttributeRequest);
}

bool TRzShellTreeData::Editable() {
  if (IsDesktopList(AbsoluteIdList()) || FParent == nullptr) return false;
  IShellFolder_NRC* parent = ParentIShf();
  if (parent == nullptr) return false;
  // On input these are the bits asked about, on output those the folder reports, so the mask must
  // include SFGAO_CANRENAME.
  DWORD attributes = 0x40000177;
  PCItemIDList items[] = {FRelPidl};
  return Succeeded(parent->GetAttributesOf(1, items, &attributes)) && (attributes & SFGAO_CANRENAME) != 0;
}

String TRzShellTreeData::PathName() {
  PCItemIDList list = AbsoluteIdList();
  return list != nullptr ? PidlToPath(list) : String();
}

bool TRzShellTreeData::IsRootDir() {
  const String path = PathName();
  return !path.empty() && IsDriveRoot(AbsoluteIdList(), path);
}

void TRzShellTreeData::Flush() {
  // A root keeps its absolute list: its relative list holds only the last item, so A\B would be
  // rebuilt as B.
  if (FParent != nullptr) Free(FAbsPidl);
  Release(FThisIshf);
}

// On success the caller owns a reference to DropTarget and must release it.
HRESULT TRzShellTreeData::GetIDropTarget(HWND Window, IDropTarget_NRC*& DropTarget) {
  DropTarget = nullptr;
  if (FParent != nullptr) {
    IShellFolder_NRC* folder = FParent->ThisIShf();
    if (folder == nullptr) return E_FAIL;
    PCItemIDList items[] = {FRelPidl};
    void* target = nullptr;
    const HRESULT result = folder->GetUIObjectOf(Window, 1, items, IDropTarget::IID, nullptr, &target);
    DropTarget = static_cast<IDropTarget_NRC*>(target);
    return result;
  }
  if (IsDesktopList(AbsoluteIdList())) return GetDesktopDropTarget(DropTarget);
  void* target = nullptr;
  const HRESULT result = GetDropTargetOfPidl(AbsoluteIdList(), IDropTarget::IID, target);
  DropTarget = static_cast<IDropTarget_NRC*>(target);
  return result;
}
