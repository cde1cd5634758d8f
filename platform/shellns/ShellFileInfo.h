#pragma once
// What the shell tells about one item outside its folder: its system icon index (and the image
// list it indexes), its type name and its display name.

#include "platform/shellns/ShlObj.h"

struct SHFILEINFOW {
  void* hIcon = nullptr;
  Integer iIcon = 0;
  DWORD dwAttributes = 0;
  WideChar szDisplayName[260] = {};
  WideChar szTypeName[80] = {};
};

enum : Cardinal {
  SHGFI_LARGEICON = 0x0, SHGFI_SMALLICON = 0x1, SHGFI_OPENICON = 0x2, SHGFI_PIDL = 0x8,
  SHGFI_USEFILEATTRIBUTES = 0x10, SHGFI_DISPLAYNAME = 0x200, SHGFI_TYPENAME = 0x400,
  SHGFI_SYSICONINDEX = 0x4000,
};

// Path is a path, or with SHGFI_PIDL an absolute item-ID list. With SHGFI_SYSICONINDEX the answer
// is the system image list of the size asked (small or large) and Info->iIcon its index; else
// non-zero for success. 0 when the item cannot be found.
NativeUInt SHGetFileInfoW(const WideChar* Path, DWORD FileAttributes, SHFILEINFOW* Info, Cardinal InfoSize,
                         Cardinal Flags);
