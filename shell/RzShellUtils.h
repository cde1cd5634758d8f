#pragma once
// Item-ID lists and the shell allocator: byte operations on lists, conversions between lists,
// paths, display names and special folders. Every list handed out is a fresh block of the shell
// allocator (or of the allocator passed in) that the receiver frees with ShellMemFree; lists
// passed in are only read. A null list reads as the desktop where stated.

#include <functional>
#include <vector>

#include "platform/classes/MessageLoop.h"
#include "platform/graphics/ImageListHandle.h"
#include "platform/shellns/DeviceChange.h"
#include "platform/system/Set.h"
#include "shell/RzIdListArray.h"
#include "shell/RzPidlList.h"
#include "shell/RzShellIntf.h"
#include "shell/RzShellTypes.h"

// ---- shell allocator and folders ----------------------------------------------------------------
IMalloc_NRC* ShellMalloc();  // no reference added; it lives as long as the process
void* ShellMemAlloc(NativeUInt Size);
void ShellMemFree(void* Block);  // null is ignored
HRESULT GetDesktopFolder(IShellFolder_NRC*& Folder);
// The folder of an absolute list (the desktop for a null or empty one); Folder is null on failure.
HRESULT GetShellFolderOfPidl(PCItemIDList Pidl, IShellFolder_NRC*& Folder);

// ---- item-ID lists --------------------------------------------------------------------------------
Integer PidlSize(PCItemIDList Pidl);
// A copy from Malloc (the shell allocator when null); a null list copies as the empty list.
PItemIDList CopyPidl(IMalloc_NRC* Malloc, PCItemIDList Pidl);
PItemIDList ConcatPidls(IMalloc_NRC* Malloc, PCItemIDList First, PCItemIDList Second);
// Whether List is Folder or lies below it: Folder's items begin List (null is the desktop).
bool LiesUnder(PCItemIDList List, PCItemIDList Folder);
// 0 for the same item; -1 when exactly one is null or exactly one is empty; else the desktop's
// name order, or 2147483647 when the desktop cannot compare them.
Integer ComparePidls(PCItemIDList A, PCItemIDList B);
// The raw bytes in order; a list sorts before a longer one that starts with the same bytes.
Integer ComparePidlBytes(PCItemIDList A, PCItemIDList B);
// Whether A and B name the same item; a null list reads as the desktop, as the empty one does.
bool SameItem(PCItemIDList A, PCItemIDList B);

// ---- paths, special folders and names ----------------------------------------------------------------
HRESULT PathToPidl(const String& Path, PItemIDList& Pidl);
String PidlToPath(PCItemIDList Pidl);
HRESULT GetSpecialFolderPidl(HWND Wnd, TCSIDL Csidl, PItemIDList& Pidl);
String GetCSIDLPath(HWND Wnd, TCSIDL Csidl);
TCSIDL PidlToCSIDL(PCItemIDList Pidl);
void GetPidlDisplayName(IShellFolder_NRC* Folder, PCItemIDList Pidl, TRzNameKind Kind, String& Name);
void GetAbsPidlDisplayName(PCItemIDList Pidl, String& Name);
// The text of a display name; an unknown kind leaves Result as it was.
void StrRetToString(PCItemIDList Pidl, const TStrRet& StrRet, String& Result);
String StrRetToString(PCItemIDList Pidl, const TStrRet& StrRet);
void FreeStrRet(TStrRet& StrRet);

// ---- system, icons and image lists ---------------------------------------------------------------
// A file version: MS holds major << 16 | minor, LS build << 16 | revision.
struct TFileVersion {
  DWORD MS = 0;
  DWORD LS = 0;
};
bool IsWinNT();
TFileVersion ComCtl32Version();
TFileVersion Shell32Version();
// The system icon index of a list (null reads as the desktop) or a path; 0 when there is none.
Integer GetPidlIconIndex(PCItemIDList Pidl, Cardinal Flags);
Integer GetPathIconIndex(const String& Path, Cardinal Flags);
// Raises EOleSysError when the special folder has no location.
Integer GetSpecialFolderIconIndex(TCSIDL Csidl, Cardinal Flags);
// Kind 0 the small icons, 1 the large ones; null when neither can be had.
HIMAGELIST GetSystemImageList(Integer Kind);

// ---- text ------------------------------------------------------------------------------------------
// Char appended unless Text already ends in it; an empty text stays empty.
String IncludeTrailingChar(const String& Text, WideChar Char);
// "%1", "%2" ... replaced by Strings by position; more than 50 strings raise Exception.
String FormatStrPos(const String& Format, const std::vector<String>& Strings);
// Trailing controls and spaces removed; a surrogate pair is never cut.
String DBCSTrimRight(const String& Text);
// Appends the character at the 1-based Position (both units of a surrogate pair) and moves past it.
void AppendDBCSChar(Integer& Position, const String& Text, String& Destination);
// The name a label edit that opened on Before and ended on Edited asks for: blanks the user typed
// at the start or the end of the name are dropped, the name's own stay, so that changing one part
// of a name never changes another.
String EditedName(const String& Before, const String& Edited);

// ---- shortcuts ----------------------------------------------------------------------------------
// What a shortcut's target looks like; a symbolic link stands for a shortcut.
struct TWin32FindData {
  DWORD dwFileAttributes = 0;  // FILE_ATTRIBUTE_DIRECTORY (0x10) for a folder, else 0x80
  UInt64 nFileSize = 0;
  Int64 ftLastWriteTime = 0;  // seconds since 1970
  String cFileName;           // the target's name without its folder
};
enum TLinkDataOption { ldoUseDesc, ldoUseArgs, ldoUseIcon, ldoUseWorkDir, ldoUseHotKey, ldoUseShowCmd };
// Which of the fields after it a shortcut's record holds.
using TLinkDataOptions = Set<TLinkDataOption>;
struct TLinkData {
  String pathName;
  TLinkDataOptions options;
  String desc, args, iconPath;
  Integer iconIndex = 0;
  String workingDir;
  Integer showCmd = 0;
  Word hotkey = 0;
  bool noUI = false;
  PItemIDList idList = nullptr;  // owned by the caller, shell allocator
  TWin32FindData w32fd;
};
// Reads the symbolic link at Path into Data: the target's absolute path, its folder as working
// directory and, when WantIdList, its list. The first failing step's HRESULT is returned and
// leaves the later fields as they were (a missing target: ERROR_FILE_NOT_FOUND).
HRESULT ResolveShortcut(const String& Path, TLinkData& Data, bool WantIdList);

// ---- drives and devices ------------------------------------------------------------------------
// Asks Computer to validate its drives, unless held by DisableDriveValidation.
void ValidateDrives();
void DisableDriveValidation();
void EnableDriveValidation();


class TRzDeviceChangeHandler;
using TRzDeviceChangeEvent = std::function<void(TRzDeviceChangeHandler* Sender, TMessage& Message)>;

// Turns WM_DEVICECHANGE into calls of the registered events, after the broadcast returned. A
// mount appearing or going is such a broadcast: the handler listens for it while it lives.
class TRzDeviceChangeHandler {
public:
  TRzDeviceChangeHandler();
  ~TRzDeviceChangeHandler();
  TRzDeviceChangeHandler(const TRzDeviceChangeHandler&) = delete;
  TRzDeviceChangeHandler& operator=(const TRzDeviceChangeHandler&) = delete;

  // An event is known by its Owner (the object whose method it calls) and its Tag (which method).
  void Add(const void* Owner, Integer Tag, TRzDeviceChangeEvent Event);
  // Removes the first entry of that owner and tag; nothing when there is none.
  void Remove(const void* Owner, Integer Tag);
  bool Active() const { return FActive; }
  void SetActive(bool Value) { FActive = Value; }
  HWND Window() const { return FWindowReceiver; }

private:
  struct TEntry {
    const void* Owner;
    Integer Tag;
    TRzDeviceChangeEvent Event;
  };
  void WndProc(TMessage& Message);

  bool FActive = true;
  HWND FWindowReceiver = nullptr;
  std::vector<TEntry> FNotifyList;
};
// The one handler of the process, made on first use.
TRzDeviceChangeHandler* DeviceChangeHandler();

// Network drive letters do not exist here, so no drive is known to be disconnected: always true.
bool IsNetworkDriveConnected(Char Drive);
