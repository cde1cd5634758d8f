// The data of a shell-combo entry.

#include "platform/classes/ComObj.h"
#include "shell/RzShellItemData.h"

TRzShellComboData::~TRzShellComboData() {
  if (FThisIshf != nullptr) FThisIshf->_Release();
  if (FIShfParent != nullptr) FIShfParent->_Release();
  ShellMemFree(FParentPidl);
  ShellMemFree(FRelPidl);
  ShellMemFree(FAbsPidl);
}

// Copies the lists and adds a reference to the parent folder, so the caller may free its own
// afterwards. Earlier values are not freed here, so call it once per object.
void TRzShellComboData::InitIdLists(IShellFolder_NRC* ParentFolder, PCItemIDList ParentList, PCItemIDList RelList) {
  FParentPidl = CopyPidl(nullptr, ParentList);
  FRelPidl = CopyPidl(nullptr, RelList);
  if (ParentFolder != nullptr) ParentFolder->_AddRef();
  FIShfParent = ParentFolder;
  FAbsPidl = ConcatPidls(nullptr, ParentList, RelList);
}

// Binds on the first call and keeps the folder; this object owns the reference, so callers must
// not release it. A size of 2 is the bare terminator, an empty list, which means the desktop.
IShellFolder_NRC* TRzShellComboData::ThisIShf() {
  if (FThisIshf != nullptr) return FThisIshf;
  if (FAbsPidl == nullptr || PidlSize(FAbsPidl) <= 2) {
    OleCheck(GetDesktopFolder(FThisIshf));
    return FThisIshf;
  }
  if (FIShfParent == nullptr) OleCheck(E_NOINTERFACE);
  void* folder = nullptr;
  OleCheck(FIShfParent->BindToObject(FRelPidl, nullptr, IShellFolder::IID, &folder));
  FThisIshf = static_cast<IShellFolder_NRC*>(folder);
  return FThisIshf;
}
