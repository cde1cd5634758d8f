// Item-ID list operations and the conversions between lists, paths, names and special folders.

#include "shell/RzShellUtils.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/classes/ComObj.h"
#include "platform/system/CodePages.h"
#include "platform/system/FileNameText.h"
#include "platform/system/OsError.h"

namespace {

// Fetched once, kept for the life of the process.
IMalloc_NRC* TheShellMalloc() {
  // The initializer runs on the first call only, so whatever SHGetMalloc leaves in result, null
  // included, is the answer from then on.
  static IMalloc_NRC* malloc = [] {
    IMalloc* result = nullptr;
    SHGetMalloc(&result);
    return result;
  }();
  return malloc;
}

// Built byte by byte, low byte first, because items have any length and a prefix may sit at an odd
// address: 0x14 0x00 reads as 20.
Word ItemLength(const Byte* At) { return static_cast<Word>(At[0] | (At[1] << 8)); }

// The bytes of a list before its terminator; 0 for null.
Integer ItemsLength(PCItemIDList Pidl) { return std::max(PidlSize(Pidl) - 2, 0); }

// Null does not count as empty here, so callers that treat both as the desktop test for null
// themselves.
bool IsEmpty(PCItemIDList Pidl) { return Pidl != nullptr && PidlSize(Pidl) == 2; }

}  // namespace

IMalloc_NRC* ShellMalloc() { return TheShellMalloc(); }
void* ShellMemAlloc(NativeUInt Size) { return TheShellMalloc()->Alloc(Size); }
void ShellMemFree(void* Block) {
  if (Block != nullptr) TheShellMalloc()->Free(Block);
}

// The caller owns the reference that comes back and must release it.
HRESULT GetDesktopFolder(IShellFolder_NRC*& Folder) { return SHGetDesktopFolder(&Folder); }

HRESULT GetShellFolderOfPidl(PCItemIDList Pidl, IShellFolder_NRC*& Folder) {
  Folder = nullptr;
  IShellFolder_NRC* desktop = nullptr;
  HRESULT result = GetDesktopFolder(desktop);
  if (Failed(result)) return result;
  // The desktop reference itself passes to the caller here, so this path must not release it;
  // below, it is released whether or not the binding worked.
  if (Pidl == nullptr || IsEmpty(Pidl)) {
    Folder = desktop;
    return result;
  }
  void* bound = nullptr;
  result = desktop->BindToObject(Pidl, nullptr, IShellFolder::IID, &bound);
  Folder = Succeeded(result) ? static_cast<IShellFolder_NRC*>(bound) : nullptr;
  desktop->_Release();
  return result;
}

// Walks the length prefixes, each of which counts its own two bytes, until a zero prefix ends the
// list. Items of 20 and 30 bytes give 2 + 20 + 30 = 52; the empty list gives 2 and null gives 0.
Integer PidlSize(PCItemIDList Pidl) {
  if (Pidl == nullptr) return 0;
  const Byte* at = reinterpret_cast<const Byte*>(Pidl);
  Integer size = 2;
  for (Word cb = ItemLength(at); cb != 0; cb = ItemLength(at)) {
    size += cb;
    at += cb;
  }
  return size;
}

PItemIDList CopyPidl(IMalloc_NRC* Malloc, PCItemIDList Pidl) { return ConcatPidls(Malloc, Pidl, nullptr); }

// First loses its terminator and one new terminator closes the result: lists of 52 and 22 bytes
// join into 50 + 20 + 2 = 72. Null or empty arguments add no bytes, which is what makes CopyPidl
// work; null comes back when the allocation fails.
PItemIDList ConcatPidls(IMalloc_NRC* Malloc, PCItemIDList First, PCItemIDList Second) {
  Integer first = ItemsLength(First), second = ItemsLength(Second);
  IMalloc_NRC* allocator = Malloc != nullptr ? Malloc : TheShellMalloc();
  auto* block = static_cast<Byte*>(allocator->Alloc(static_cast<NativeUInt>(first + second + 2)));
  if (block == nullptr) return nullptr;
  // The length test also keeps a null list away from memcpy, which may not be given a null pointer
  // even for zero bytes.
  if (first != 0) std::memcpy(block, First, static_cast<std::size_t>(first));
  if (second != 0) std::memcpy(block + first, Second, static_cast<std::size_t>(second));
  block[first + second] = 0;
  block[first + second + 1] = 0;
  return reinterpret_cast<PItemIDList>(block);
}

Integer ComparePidls(PCItemIDList A, PCItemIDList B) {
  constexpr Integer kCannotCompare = 2147483647;
  if (A == nullptr && B == nullptr) return 0;
  // Swapping the arguments gives -1 again, so with null or empty lists the result tells only that
  // they differ, not which comes first.
  if (A == nullptr || B == nullptr) return -1;
  if (IsEmpty(A) && IsEmpty(B)) return 0;
  if (IsEmpty(A) || IsEmpty(B)) return -1;
  IShellFolder_NRC* desktop = nullptr;
  if (Failed(GetDesktopFolder(desktop))) return kCannotCompare;
  HRESULT result = desktop->CompareIDs(0, A, B);
  desktop->_Release();
  // The order is a signed number in the low 16 bits of the HRESULT: 0xFFFF becomes -1. Without the
  // narrowing cast it would read as 65535.
  return Succeeded(result) ? static_cast<SmallInt>(result & 0xFFFF) : kCannotCompare;
}

bool SameItem(PCItemIDList A, PCItemIDList B) {
  const bool desktopA = A == nullptr || IsEmpty(A), desktopB = B == nullptr || IsEmpty(B);
  // Settled before ComparePidls, which would answer -1 for a null list against an empty one.
  if (desktopA || desktopB) return desktopA == desktopB;
  return ComparePidls(A, B) == 0;
}

Integer ComparePidlBytes(PCItemIDList A, PCItemIDList B) {
  Integer sizeA = PidlSize(A), sizeB = PidlSize(B);
  const Byte* a = reinterpret_cast<const Byte*>(A);
  const Byte* b = reinterpret_cast<const Byte*>(B);
  // Null has size 0, so the loop never reads through it. A shorter list with the same items
  // differs at its terminator: the empty list against one starting with a 20-byte item gives 0 -
  // 20 = -20.
  for (Integer i = 0; i < std::min(sizeA, sizeB); ++i)
    if (a[i] != b[i]) return a[i] - b[i];
  return sizeA - sizeB;
}

// An item's bytes carry its size and time, which change whenever the folder's contents do: the
// levels are compared as the desktop compares items, by name.
bool LiesUnder(PCItemIDList List, PCItemIDList Folder) {
  TRzIdListArray folder(Folder), list(List);
  // With four items in List and two in Folder, below is 2 and GoUp(2) leaves the first two for the
  // comparison. A negative value means List is too short, and GoUp is then not called.
  const Integer below = list.ItemCount() - folder.ItemCount();
  if (folder.ItemCount() == 0) return true;
  return below >= 0 && ComparePidls(list.GoUp(below), Folder) == 0;
}

HRESULT PathToPidl(const String& Path, PItemIDList& Pidl) {
  Pidl = nullptr;
  IShellFolder_NRC* desktop = nullptr;
  HRESULT result = GetDesktopFolder(desktop);
  if (Failed(result)) return result;
  // The whole path or none: cut, it would name another place.
  if (FileNameToBytes(Path).size() >= PATH_MAX) {
    desktop->_Release();
    return HResultFromWin32(ERROR_FILENAME_EXCED_RANGE);
  }
  const String& name = Path;
  Cardinal eaten = 0;
  DWORD attributes = 0;
  try {
    // Pidl may already be set when this throws, so the handler frees and clears it, leaving the
    // caller no dangling list.
    result = desktop->ParseDisplayName(nullptr, nullptr, name.c_str(), &eaten, &Pidl, &attributes);
  } catch (...) {
    ShellMemFree(Pidl);
    Pidl = nullptr;
    desktop->_Release();
    throw;
  }
  desktop->_Release();
  return result;
}

String PidlToPath(PCItemIDList Pidl) {
  // Paths are carried whole up to the system's limit: a path of PATH_MAX bytes has no more units.
  std::vector<WideChar> buffer(PATH_MAX + 1);
  static const Byte kEmpty[2] = {0, 0};
  // A null list is passed as two zero bytes, the empty list, and so reads as the desktop. The size
  // given counts characters, not bytes.
  if (!SHGetPathFromIDListEx(Pidl != nullptr ? Pidl : reinterpret_cast<PCItemIDList>(kEmpty), buffer.data(),
                             static_cast<DWORD>(buffer.size()), 0))
    return u"";
  return buffer.data();
}

HRESULT GetSpecialFolderPidl(HWND Wnd, TCSIDL Csidl, PItemIDList& Pidl) {
  // The mask keeps values within 0 to 127; the enum ends at 62, so its values pass unchanged,
  // csidlDrives as 17.
  return SHGetSpecialFolderLocation(Wnd, static_cast<Integer>(Csidl) & 0x7F, &Pidl);
}

String GetCSIDLPath(HWND Wnd, TCSIDL Csidl) {
  PItemIDList pidl = nullptr;
  // An empty result can mean either that the folder has no location or that its location has no
  // path.
  if (Failed(GetSpecialFolderPidl(Wnd, Csidl, pidl))) return u"";
  String path = PidlToPath(pidl);
  ShellMemFree(pidl);
  return path;
}

TCSIDL PidlToCSIDL(PCItemIDList Pidl) {
  // Numbers are tried in ascending order, so the lowest wins where several share a location. Those
  // without a location are skipped, and a failed comparison is nonzero and thus no match.
  for (Integer csidl = csidlDesktop; csidl <= csidlNone; ++csidl) {
    PItemIDList location = nullptr;
    if (Failed(GetSpecialFolderPidl(nullptr, static_cast<TCSIDL>(csidl), location))) continue;
    bool same = ComparePidls(Pidl, location) == 0;
    ShellMemFree(location);
    if (same) return static_cast<TCSIDL>(csidl);
  }
  return csidlNone;
}

void StrRetToString(PCItemIDList Pidl, const TStrRet& StrRet, String& Result) {
  switch (StrRet.uType) {
    case STRRET_WSTR: Result = StrRet.pOleStr != nullptr ? String(StrRet.pOleStr) : String(); break;
    case STRRET_OFFSET:
      // The text lies inside the item itself, so Pidl must be the very list whose name was asked
      // for.
      Result = Pidl == nullptr ? String() : AnsiToString(reinterpret_cast<const char*>(Pidl) + StrRet.uOffset);
      break;
    // The length is bounded because a name filling the whole array need not end in a null.
    case STRRET_CSTR: Result = AnsiToString(std::string_view(StrRet.cStr, strnlen(StrRet.cStr, sizeof StrRet.cStr))); break;
    default: break;
  }
}

String StrRetToString(PCItemIDList Pidl, const TStrRet& StrRet) {
  String result;
  StrRetToString(Pidl, StrRet, result);
  return result;
}

void FreeStrRet(TStrRet& StrRet) {
  // Only the wide form owns a separate block; clearing the pointer makes a second call do nothing.
  if (StrRet.uType == STRRET_WSTR && StrRet.pOleStr != nullptr) {
    CoTaskMemFree(StrRet.pOleStr);
    StrRet.pOleStr = nullptr;
  }
}

void GetPidlDisplayName(IShellFolder_NRC* Folder, PCItemIDList Pidl, TRzNameKind Kind, String& Name) {
  // Without a folder, Pidl is read relative to the desktop, by one recursive call.
  if (Folder == nullptr) {
    IShellFolder_NRC* desktop = nullptr;
    Name.clear();
    if (Failed(GetDesktopFolder(desktop))) return;
    String result;
    GetPidlDisplayName(desktop, Pidl, Kind, result);
    desktop->_Release();
    Name = result;
    return;
  }
  Name.clear();
  TStrRet strRet;
  // The type set beforehand asks for wide text, and the narrow form is tried if that fails.
  // StrRetToString then goes by the type found in strRet afterwards.
  strRet.uType = STRRET_WSTR;
  HRESULT result = Folder->GetDisplayNameOf(Pidl, NameKindFlags(Kind), &strRet);
  if (Failed(result)) {
    strRet.uType = STRRET_CSTR;
    result = Folder->GetDisplayNameOf(Pidl, NameKindFlags(Kind), &strRet);
  }
  if (Failed(result)) return;
  // The text must be copied out before FreeStrRet releases the block it comes from.
  StrRetToString(Pidl, strRet, Name);
  FreeStrRet(strRet);
}

void GetAbsPidlDisplayName(PCItemIDList Pidl, String& Name) {
  Name.clear();
  IShellFolder_NRC* desktop = nullptr;
  if (Failed(GetDesktopFolder(desktop))) return;
  TRzIdListArray items(Pidl);
  // The name is asked of the item's own parent: for three items, the folder of the first two is
  // bound and asked for the third. With one item or none, the desktop is asked directly.
  if (items.ItemCount() > 1) {
    void* parent = nullptr;
    HRESULT result = desktop->BindToObject(items.GoUp(1), nullptr, IShellFolder::IID, &parent);
    // Unlike the other failures here, which leave Name empty, this one raises; the desktop is
    // released first because the throw skips the release at the end.
    if (Failed(result)) {
      desktop->_Release();
      throw EOleSysError(result);
    }
    auto* folder = static_cast<IShellFolder_NRC*>(parent);
    GetPidlDisplayName(folder, items.Item(items.ItemCount() - 1), nkInFolder, Name);
    folder->_Release();
  } else {
    GetPidlDisplayName(desktop, Pidl, nkInFolder, Name);
  }
  desktop->_Release();
}
