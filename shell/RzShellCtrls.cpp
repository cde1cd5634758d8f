// Item texts, parent folders and drop targets, and the items' context menus.

#include "platform/system/FileNameText.h"
#include "shell/RzShellCtrls.h"

#include <strings.h>
#include <sys/stat.h>
#include <time.h>

#include "platform/classes/ComObj.h"
#include "platform/classes/SystemServices.h"
#include "platform/shellns/ShellFileInfo.h"
#include "platform/shellns/ShellItem.h"
#include "platform/system/DateTime.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/Format.h"

namespace {

// VerbOffset numbers its scratch menu from kFirstCommand; an id minus that base is the command's
// offset, so id 1002 is offset 2. BuildItemContextMenu counts from its caller's First instead and
// shares just the upper bound.
constexpr Cardinal kFirstCommand = 1000;
constexpr Cardinal kLastCommand = 0x7FFF;

// tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2 and is encoded
// as 2024 and 3. The result is local time with zero milliseconds.
TDateTime LocalDateTime(time_t Seconds) {
  tm local {};
  localtime_r(&Seconds, &local);
  return EncodeDateTime(static_cast<Word>(local.tm_year + 1900), static_cast<Word>(local.tm_mon + 1),
                        static_cast<Word>(local.tm_mday), static_cast<Word>(local.tm_hour),
                        static_cast<Word>(local.tm_min), static_cast<Word>(local.tm_sec), 0);
}

// The offset of a verb among the menu's commands; -1 when the menu has no such verb.
Integer VerbOffset(IContextMenu_NRC* ContextMenu, const char* Verb) {
  HMENU menu = CreatePopupMenu();
  Integer offset = -1;
  try {
    // The menu is never shown; filling it is what gives the commands their ids. A failure raises,
    // and the catch below destroys the menu before passing the exception on.
    OleCheck(ContextMenu->QueryContextMenu(menu, 0, kFirstCommand, kLastCommand, 0x4));
    for (Integer i = 0; i < GetMenuItemCount(menu) && offset < 0; ++i) {
      UINT id = GetMenuItemID(menu, i);
      // An entry that opens a submenu answers -1, so verbs inside submenus are not found. Ids
      // below the base would make the subtraction wrap around.
      if (id == static_cast<UINT>(-1) || id < kFirstCommand) continue;
      char name[260] = {};
      if (Succeeded(ContextMenu->GetCommandString(id - kFirstCommand, 0, nullptr, name, sizeof name)) &&
          strcasecmp(name, Verb) == 0)
        offset = static_cast<Integer>(id - kFirstCommand);
    }
  } catch (...) {
    DestroyMenu(menu);
    throw;
  }
  DestroyMenu(menu);
  return offset;
}

}  // namespace

bool IsDriveRoot(PCItemIDList Pidl, const String& Path) {
  if (Path == u"/") return true;
  TRzIdListArray items(Pidl);
  auto last = shellns::ReadItem(items.Item(items.ItemCount() - 1));
  return last && last->Kind == shellns::ikMount;
}

void GetItemTexts(PCItemIDList Pidl, DWORD Attributes, String& Size, String& Modified, String& Type) {
  // Cleared first, so a failed stat, a drive root or an item without a path leaves empty texts,
  // not those of the previous item.
  Size.clear();
  Modified.clear();
  Type.clear();
  String path = PidlToPath(Pidl);
  if (!path.empty() && !IsDriveRoot(Pidl, path)) {
    UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS);
    struct stat info {};
    if (stat(FileNameToBytes(path).c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) {
        // Rounds up to whole kilobytes: 1 byte gives 1024 / 1024 = 1, 1025 bytes give 2048 / 1024
        // = 2, and an empty file stays at 0. Folders get a date but no size.
        Double kilobytes = static_cast<Double>((static_cast<UInt64>(info.st_size) + 1023) / 1024);
        Size = Format(u"%sKB", {Format(u"%.0n", {kilobytes})});
      }
      time_t when = info.st_mtime != 0 ? info.st_mtime : info.st_ctime;
      Modified = FormatDateTime(u"ddddd t", LocalDateTime(when));
    }
    SetErrorMode(mode);
  }
  // Items outside the file system get a fixed text and skip the type lookup below.
  if ((Attributes & SFGAO_FILESYSTEM) == 0) {
    Type = u"System Folder";
    return;
  }
  SHFILEINFOW info;
  // With SHGFI_PIDL the first argument is read as an item list, not as a path, hence the cast.
  if (SHGetFileInfoW(reinterpret_cast<const WideChar*>(Pidl), 0, &info, sizeof info, SHGFI_TYPENAME | SHGFI_PIDL) != 0)
    Type = info.szTypeName;
}

String GetDisplayNameWithFlags(IShellFolder_NRC* Folder, PCItemIDList Pidl, DWORD Flags) {
  TStrRet strRet;
  if (Failed(Folder->GetDisplayNameOf(Pidl, Flags, &strRet))) return u"";
  // The name may be stored as an offset into the item itself, so the conversion needs Pidl too.
  // The conversion must come before FreeStrRet.
  String name = StrRetToString(Pidl, strRet);
  FreeStrRet(strRet);
  return name;
}

// The caller releases Folder and frees Parent and Last. Parent and Last can be set even when the
// result is a failure, so they are freed on both outcomes, as GetDropTargetOfPidl does.
HRESULT GetParentFolderOfPidl(PCItemIDList Pidl, IShellFolder_NRC*& Folder, PItemIDList& Parent, PItemIDList& Last) {
  Folder = nullptr;
  Parent = Last = nullptr;
  PItemIDList desktopDir = nullptr;
  // A list of two bytes holds just its terminator and so names the desktop; the list of the
  // desktop's folder on disk takes its place.
  if (Pidl == nullptr || PidlSize(Pidl) <= 2) {
    HRESULT result = PathToPidl(GetCSIDLPath(nullptr, csidlDesktop), desktopDir);
    if (Failed(result)) return result;
    Pidl = desktopDir;
  }
  TRzIdListArray items(Pidl);
  HRESULT result = S_OK;
  // A single item sits directly on the desktop, so Parent stays null.
  if (items.ItemCount() == 1) {
    result = GetDesktopFolder(Folder);
    Last = CopyPidl(nullptr, Pidl);
  } else {
    Parent = CopyPidl(nullptr, items.GoUp(1));
    Last = CopyPidl(nullptr, items.Item(items.ItemCount() - 1));
    result = GetShellFolderOfPidl(Parent, Folder);
  }
  // Pidl may point at this list, so it is freed after the copies are taken.
  ShellMemFree(desktopDir);
  return result;
}

HRESULT GetDropTargetOfPidl(PCItemIDList Pidl, const TGUID& Iid, void*& Target) {
  Target = nullptr;
  IShellFolder_NRC* folder = nullptr;
  PItemIDList parent = nullptr, last = nullptr;
  HRESULT result = GetParentFolderOfPidl(Pidl, folder, parent, last);
  if (Succeeded(result)) {
    // The parent folder is asked for the object, and it knows the item by its relative id.
    PCItemIDList items[] = {last};
    result = folder->GetUIObjectOf(nullptr, 1, items, Iid, nullptr, &Target);
  }
  if (folder != nullptr) folder->_Release();
  ShellMemFree(parent);
  ShellMemFree(last);
  return result;
}

HRESULT GetDesktopDropTarget(IDropTarget_NRC*& Target) {
  Target = nullptr;
  PItemIDList pidl = nullptr;
  HRESULT result = PathToPidl(GetCSIDLPath(nullptr, csidlDesktop), pidl);
  if (Succeeded(result)) {
    void* target = nullptr;
    result = GetDropTargetOfPidl(pidl, IDropTarget::IID, target);
    Target = static_cast<IDropTarget_NRC*>(target);
  }
  ShellMemFree(pidl);
  return result;
}

// Like GetParentFolderOfPidl for the desktop's folder on disk, but without opening the parent. The
// caller frees both lists.
HRESULT GetDesktopDirParent(PItemIDList& Parent, PItemIDList& Last) {
  Parent = Last = nullptr;
  PItemIDList pidl = nullptr;
  HRESULT result = PathToPidl(GetCSIDLPath(nullptr, csidlDesktop), pidl);
  if (Failed(result)) return result;
  TRzIdListArray items(pidl);
  Parent = CopyPidl(nullptr, items.GoUp(1));
  Last = CopyPidl(nullptr, items.Item(items.ItemCount() - 1));
  ShellMemFree(pidl);
  return S_OK;
}

HRESULT BuildItemContextMenu(HWND Window, IShellFolder_NRC* Folder, Integer Count, PCItemIDList* Pidls,
                             Cardinal Flags, Cardinal First, IContextMenu_NRC*& ContextMenu, HMENU& Menu) {
  ContextMenu = nullptr;
  Menu = nullptr;
  void* object = nullptr;
  HRESULT result =
      Folder->GetUIObjectOf(Window, static_cast<Cardinal>(Count), Pidls, IContextMenu::IID, nullptr, &object);
  // A refused menu object comes back as a result code, while a failure to fill the menu raises.
  if (Failed(result)) return result;
  ContextMenu = static_cast<IContextMenu_NRC*>(object);
  try {
    Menu = CreatePopupMenu();
    if (Menu != nullptr) {
      // A success code from here can be other than S_OK, since it carries a command count; test it
      // with Succeeded.
      result = ContextMenu->QueryContextMenu(Menu, 0, First, kLastCommand, Flags);
      OleCheck(result);
    }
  } catch (...) {
    // Both outputs are undone before the exception leaves, so a caller that catches it has nothing
    // to release.
    ContextMenu->_Release();
    ContextMenu = nullptr;
    if (Menu != nullptr) DestroyMenu(Menu);
    Menu = nullptr;
    throw;
  }
  return result;
}

HRESULT InvokeContextCommand(HWND Window, IContextMenu_NRC* ContextMenu, const char* Command) {
  // The pointer may be a small number in disguise: offset 2 has zero high bits and is used as it
  // is, whereas a real string address is looked up by VerbOffset.
  auto offset = reinterpret_cast<NativeUInt>(Command);
  if ((offset >> 16) != 0) {
    Integer found = VerbOffset(ContextMenu, Command);
    // Invoking the first command in place of one the menu lacks would open or delete the wrong thing.
    if (found < 0) return E_INVALIDARG;
    offset = static_cast<NativeUInt>(found);
  }
  TCMInvokeCommandInfo info;
  info.cbSize = 36;
  info.hwnd = Window;
  info.lpVerb = reinterpret_cast<const char*>(offset);
  info.nShow = 1;
  return ContextMenu->InvokeCommand(&info);
}
