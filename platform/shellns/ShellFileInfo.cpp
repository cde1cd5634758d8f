// SHGetFileInfoW over the namespace: the item is found through the desktop, then asked for its
// icon, type and name.

#include "platform/shellns/ShellFileInfo.h"

#include <algorithm>
#include <cstring>

#include "platform/shellns/IconSet.h"
#include "platform/shellns/ShellFolder.h"

using namespace shellns;

namespace {

void CopyText(const String& Text, WideChar* Buffer, std::size_t Capacity) {
  std::size_t length = std::min(Text.size(), Capacity - 1);
  // Never end on the first half of a surrogate pair.
  if (length > 0 && length < Text.size() && IsHighSurrogate(Text[length - 1])) --length;
  std::memcpy(Buffer, Text.data(), length * sizeof(WideChar));
  Buffer[length] = 0;
}

// The folder holding the last item of an absolute list (a new reference) with that item; for the
// desktop's empty list the desktop itself and no record.
TShellFolder* ParentOf(PCItemIDList List, std::optional<TItemRecord>& Record) {
  TShellFolder* desktop = TShellFolder::CreateDesktop();
  if (IsEmptyList(List)) return desktop;
  Integer count = ItemCountOf(List);
  PCItemIDList last = List;
  for (Integer i = 1; i < count; ++i) last = NextItem(last);
  Record = ReadItem(last);
  if (count == 1) return desktop;
  PItemIDList head = HeadOfList(List, count - 1);
  void* parent = nullptr;
  desktop->BindToObject(head, nullptr, IShellFolder2::IID, &parent);
  CoTaskMemFree(head);
  desktop->_Release();
  return static_cast<TShellFolder*>(static_cast<IShellFolder2*>(parent));
}

NativeUInt Describe(PCItemIDList List, SHFILEINFOW* Info, Cardinal Flags) {
  std::optional<TItemRecord> record;
  TShellFolder* folder = ParentOf(List, record);
  bool found = folder != nullptr && (IsEmptyList(List) || record.has_value());
  NativeUInt result = 0;
  if (found) {
    bool open = (Flags & SHGFI_OPENICON) != 0;
    if (Flags & SHGFI_SYSICONINDEX) Info->iIcon = record ? IconOfItem(*record, open) : iiDesktop;
    if (Flags & SHGFI_TYPENAME) CopyText(record ? ItemTypeName(*record) : u"System Folder", Info->szTypeName, 80);
    if (Flags & SHGFI_DISPLAYNAME)
      CopyText(record ? ItemDisplayName(*folder, *record, SHGDN_NORMAL) : u"Desktop", Info->szDisplayName, 260);
    result = (Flags & SHGFI_SYSICONINDEX) ? reinterpret_cast<NativeUInt>(SystemImageList(Flags & SHGFI_SMALLICON))
                                          : 1;
  }
  if (folder != nullptr) folder->_Release();
  return result;
}

}  // namespace

NativeUInt SHGetFileInfoW(const WideChar* Path, DWORD, SHFILEINFOW* Info, Cardinal, Cardinal Flags) {
  SHFILEINFOW ignored;
  if (Info == nullptr) Info = &ignored;
  if (Path == nullptr) return 0;
  if (Flags & SHGFI_PIDL) return Describe(reinterpret_cast<PCItemIDList>(Path), Info, Flags);
  IShellFolder* desktop = nullptr;
  SHGetDesktopFolder(&desktop);
  PItemIDList list = nullptr;
  HRESULT parsed = desktop->ParseDisplayName(nullptr, nullptr, Path, nullptr, &list, nullptr);
  desktop->_Release();
  NativeUInt result = Succeeded(parsed) ? Describe(list, Info, Flags) : 0;
  CoTaskMemFree(list);
  return result;
}
