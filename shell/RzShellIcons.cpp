// System icon indexes and the system image lists, and the versions the controls test.

#include "platform/classes/ComObj.h"
#include "platform/shellns/ShellFileInfo.h"
#include "shell/RzShellUtils.h"

namespace {

constexpr WideChar kRoot[] = u"/";

}  // namespace

bool IsWinNT() { return true; }

// The provider behaves as shell and common controls of version 6.0: archives are files, not
// folders, and the tree keeps its tool tips.
TFileVersion ComCtl32Version() { return {0x00060000, 0}; }
TFileVersion Shell32Version() { return {0x00060000, 0}; }

Integer GetPidlIconIndex(PCItemIDList Pidl, Cardinal Flags) {
  static const Byte kDesktop[2] = {0, 0};
  SHFILEINFOW info;
  PCItemIDList list = Pidl != nullptr ? Pidl : reinterpret_cast<PCItemIDList>(kDesktop);
  try {
    SHGetFileInfoW(reinterpret_cast<const WideChar*>(list), 0, &info, sizeof info, Flags | SHGFI_SYSICONINDEX | SHGFI_PIDL);
  } catch (...) {
    return 0;
  }
  return info.iIcon;
}

Integer GetPathIconIndex(const String& Path, Cardinal Flags) {
  SHFILEINFOW info;
  SHGetFileInfoW(Path.c_str(), 0, &info, sizeof info, Flags | SHGFI_SYSICONINDEX);
  return info.iIcon;
}

Integer GetSpecialFolderIconIndex(TCSIDL Csidl, Cardinal Flags) {
  PItemIDList pidl = nullptr;
  OleCheck(GetSpecialFolderPidl(nullptr, Csidl, pidl));
  Integer index = GetPidlIconIndex(pidl, Flags);
  ShellMemFree(pidl);
  return index;
}

// The provider's lists carry the link and share overlays from the start, so nothing is added.
HIMAGELIST GetSystemImageList(Integer Kind) {
  Cardinal flags = (Kind == 0 ? SHGFI_SMALLICON : SHGFI_LARGEICON) | SHGFI_SYSICONINDEX;
  SHFILEINFOW info;
  NativeUInt list = SHGetFileInfoW(kRoot, 0, &info, sizeof info, flags);
  if (list == 0) {
    static const Byte kDesktop[2] = {0, 0};
    list = SHGetFileInfoW(reinterpret_cast<const WideChar*>(kDesktop), 0, &info, sizeof info, flags | SHGFI_PIDL);
  }
  return reinterpret_cast<HIMAGELIST>(list);
}
