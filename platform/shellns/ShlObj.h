#pragma once
// The shell namespace as the shell controls call it: item-ID lists, the task allocator, shell
// folders, their enumerators and detail columns, and the entry points that hand out the desktop
// folder and the special folders. Interfaces keep the COM slot order and count their references
// for real: whoever holds a pointer calls _Release once, and _AddRef before handing out a copy.
//
// The namespace: the desktop is a virtual root whose children are Home (the user's home folder),
// Computer ("/" and the real mounts), Network (empty), Trash, then the entries of the desktop
// folder. Every other item is a file or folder of the file system. Paths use POSIX syntax.

#include "platform/classes/Interface.h"
#include "platform/classes/Messages.h"
#include "platform/system/OsError.h"
#include "platform/system/Types.h"

// ---- item-ID lists ------------------------------------------------------------------------------
// A list is a run of items, each led by its 16-bit little-endian length (the two length bytes
// included), ended by a zero length. The bytes of an item are the provider's own; see ShellItem.h.
struct SHITEMID {
  Word cb;
  Byte abID[1];
};
struct ITEMIDLIST {
  SHITEMID mkid;
};
using PItemIDList = ITEMIDLIST*;
using PCItemIDList = const ITEMIDLIST*;

// ---- results ------------------------------------------------------------------------------------
constexpr HRESULT HResultFromWin32(DWORD Error) {
  return Error == 0 ? S_OK : static_cast<HRESULT>((Error & 0xFFFFu) | 0x80070000u);
}
// A comparison's answer: the low 16 bits carry the signed order (negative: first sorts first).
constexpr HRESULT CompareResult(int Order) {
  return static_cast<HRESULT>(static_cast<Word>(static_cast<SmallInt>(Order < 0 ? -1 : Order > 0 ? 1 : 0)));
}

// ---- flags --------------------------------------------------------------------------------------
enum : DWORD {
  SFGAO_CANCOPY = 0x1, SFGAO_CANMOVE = 0x2, SFGAO_CANLINK = 0x4, SFGAO_CANRENAME = 0x10,
  SFGAO_CANDELETE = 0x20, SFGAO_HASPROPSHEET = 0x40, SFGAO_DROPTARGET = 0x100,
  SFGAO_GHOSTED = 0x8000, SFGAO_LINK = 0x10000, SFGAO_SHARE = 0x20000, SFGAO_READONLY = 0x40000,
  SFGAO_HIDDEN = 0x80000, SFGAO_NONENUMERATED = 0x100000, SFGAO_NEWCONTENT = 0x200000,
  SFGAO_STREAM = 0x400000, SFGAO_STORAGEANCESTOR = 0x800000, SFGAO_VALIDATE = 0x1000000,
  SFGAO_REMOVABLE = 0x2000000, SFGAO_COMPRESSED = 0x4000000, SFGAO_BROWSABLE = 0x8000000,
  SFGAO_FILESYSANCESTOR = 0x10000000, SFGAO_FOLDER = 0x20000000, SFGAO_FILESYSTEM = 0x40000000,
  SFGAO_HASSUBFOLDER = 0x80000000u,
};
enum : DWORD { SHCONTF_FOLDERS = 0x20, SHCONTF_NONFOLDERS = 0x40, SHCONTF_INCLUDEHIDDEN = 0x80 };
enum : DWORD {
  SHGDN_NORMAL = 0, SHGDN_INFOLDER = 1, SHGDN_FOREDITING = 0x1000, SHGDN_FORADDRESSBAR = 0x4000,
  SHGDN_FORPARSING = 0x8000,
};
enum : DWORD { STRRET_WSTR = 0, STRRET_OFFSET = 1, STRRET_CSTR = 2 };
enum : Integer { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };
enum : DWORD {
  SHCOLSTATE_TYPE_STR = 1, SHCOLSTATE_TYPE_INT = 2, SHCOLSTATE_TYPE_DATE = 3, SHCOLSTATE_ONBYDEFAULT = 0x10,
};

// ---- special folders (the CSIDL numbers) ----------------------------------------------------------
enum : Integer {
  CSIDL_DESKTOP = 0, CSIDL_PERSONAL = 5, CSIDL_RECENT = 8, CSIDL_SENDTO = 9, CSIDL_BITBUCKET = 10, CSIDL_MYMUSIC = 13,
  CSIDL_MYVIDEO = 14, CSIDL_DESKTOPDIRECTORY = 16, CSIDL_DRIVES = 17, CSIDL_NETWORK = 18,
  CSIDL_FONTS = 20, CSIDL_TEMPLATES = 21, CSIDL_APPDATA = 26, CSIDL_LOCAL_APPDATA = 28,
  CSIDL_COMMON_APPDATA = 35, CSIDL_MYPICTURES = 39, CSIDL_PROFILE = 40,
};

// ---- records --------------------------------------------------------------------------------------
// A display name handed back by a folder: a task-allocator string (uType STRRET_WSTR, which the
// receiver frees with CoTaskMemFree), an offset into the item, or inline 8-bit text.
struct STRRET {
  DWORD uType = STRRET_WSTR;
  union {
    WideChar* pOleStr;
    DWORD uOffset;
    char cStr[260];
  };
  STRRET() : pOleStr(nullptr) {}
};
struct SHELLDETAILS {
  Integer fmt = LVCFMT_LEFT;
  Integer cxChar = 0;
  STRRET str;
};
using SHCOLSTATEF = DWORD;

// ---- interfaces ------------------------------------------------------------------------------------
struct IMalloc : IUnknown {
  static constexpr TGUID IID{0x00000002, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  virtual void* Alloc(NativeUInt Size) = 0;
  virtual void* Realloc(void* Block, NativeUInt Size) = 0;
  virtual void Free(void* Block) = 0;
  virtual NativeUInt GetSize(void* Block) = 0;
  virtual Integer DidAlloc(void* Block) = 0;
  virtual void HeapMinimize() = 0;

protected:
  ~IMalloc() = default;
};

struct IEnumIDList : IUnknown {
  static constexpr TGUID IID{0x000214F2, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  // Up to Count items, each a fresh one-item list from the task allocator owned by the caller;
  // S_FALSE when fewer were left.
  virtual HRESULT Next(Cardinal Count, PItemIDList* Items, Cardinal* Fetched) = 0;
  virtual HRESULT Skip(Cardinal Count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumIDList** Enum) = 0;

protected:
  ~IEnumIDList() = default;
};

struct IShellFolder : IUnknown {
  static constexpr TGUID IID{0x000214E6, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  // Name: an absolute path (from the desktop), a path relative to this folder, or the parsing
  // name of a virtual item ("::Computer"). Attributes, when given, is a request mask answered in place.
  virtual HRESULT ParseDisplayName(HWND Owner, void* BindContext, const WideChar* Name, Cardinal* Eaten,
                                   PItemIDList* List, DWORD* Attributes) = 0;
  virtual HRESULT EnumObjects(HWND Owner, DWORD Flags, IEnumIDList** Enum) = 0;
  virtual HRESULT BindToObject(PCItemIDList List, void* BindContext, const TGUID& Iid, void** Object) = 0;
  virtual HRESULT BindToStorage(PCItemIDList List, void* BindContext, const TGUID& Iid, void** Object) = 0;
  // Column in the low 16 bits of Param: 0 name (folders first), 1 size, 2 type, 3 modified.
  virtual HRESULT CompareIDs(NativeInt Param, PCItemIDList First, PCItemIDList Second) = 0;
  virtual HRESULT CreateViewObject(HWND Owner, const TGUID& Iid, void** Object) = 0;
  // The attributes all Count items share, limited to the request in InOut.
  virtual HRESULT GetAttributesOf(Cardinal Count, PCItemIDList* Items, DWORD* InOut) = 0;
  virtual HRESULT GetUIObjectOf(HWND Owner, Cardinal Count, PCItemIDList* Items, const TGUID& Iid,
                                Cardinal* Reserved, void** Object) = 0;
  virtual HRESULT GetDisplayNameOf(PCItemIDList List, DWORD Flags, STRRET* Name) = 0;
  // Renames the item in place; NewList (when given) receives its new relative list.
  virtual HRESULT SetNameOf(HWND Owner, PCItemIDList List, const WideChar* Name, DWORD Flags,
                            PItemIDList* NewList) = 0;

protected:
  ~IShellFolder() = default;
};

struct IShellFolder2 : IShellFolder {
  static constexpr TGUID IID{0x93F2F68C, 0x1D1B, 0x11D3, {0xA3, 0x0E, 0x00, 0xC0, 0x4F, 0x79, 0xAB, 0xD1}};
  virtual HRESULT GetDefaultSearchGUID(TGUID* Guid) = 0;
  virtual HRESULT EnumSearches(IUnknown** Enum) = 0;
  virtual HRESULT GetDefaultColumn(DWORD Reserved, Cardinal* Sort, Cardinal* Display) = 0;
  virtual HRESULT GetDefaultColumnState(Cardinal Column, SHCOLSTATEF* State) = 0;
  virtual HRESULT GetDetailsEx(PCItemIDList List, const void* Column, void* Value) = 0;
  // A null list asks for the column's heading. E_INVALIDARG past the last column.
  virtual HRESULT GetDetailsOf(PCItemIDList List, Cardinal Column, SHELLDETAILS* Details) = 0;
  virtual HRESULT MapColumnToSCID(Cardinal Column, void* Scid) = 0;

protected:
  ~IShellFolder2() = default;
};

struct IShellDetails : IUnknown {
  static constexpr TGUID IID{0x000214EC, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  virtual HRESULT GetDetailsOf(PCItemIDList List, Cardinal Column, SHELLDETAILS* Details) = 0;
  virtual HRESULT ColumnClick(Cardinal Column) = 0;

protected:
  ~IShellDetails() = default;
};

// ---- entry points ------------------------------------------------------------------------------------
// The process-wide task allocator (no reference is added; it lives as long as the process).
HRESULT SHGetMalloc(IMalloc** Malloc);
void* CoTaskMemAlloc(NativeUInt Size);
void CoTaskMemFree(void* Block);
// The blocks of the task allocator not yet freed: how tests see that every list and name was freed.
Integer ShellAllocatedBlocks();
// The namespace objects (folders, enumerators) alive: how tests see that every reference was released.
Integer ShellObjectsAlive();
// The times a folder was asked to validate itself (SFGAO_VALIDATE without items): how tests see
// whether the shell controls' drive validation ran.
Integer ShellFolderValidations();

HRESULT SHGetDesktopFolder(IShellFolder** Folder);
// The absolute list of a special folder; E_INVALIDARG for a number without a folder here, the
// parse failure when its folder does not exist.
HRESULT SHGetSpecialFolderLocation(HWND Owner, Integer Csidl, PItemIDList* List);
// The file-system path of an absolute list into Path, Size units with the terminator; false, with
// an empty path, for an item that has none or a path that does not fit. Bytes of the name that are
// not UTF-8 come as the units FileNameToString makes of them.
bool SHGetPathFromIDListEx(PCItemIDList List, WideChar* Path, DWORD Size, DWORD Flags);
// The same into a buffer of 261 units.
bool SHGetPathFromIDListW(PCItemIDList List, WideChar* Path);

// ---- context menus (the interface only; its verbs come with the menus) ---------------------------
struct CMINVOKECOMMANDINFO {
  DWORD cbSize = sizeof(CMINVOKECOMMANDINFO);
  DWORD fMask = 0;
  HWND hwnd = nullptr;
  const char* lpVerb = nullptr;  // a verb text, or a command offset in the low 16 bits
  const char* lpParameters = nullptr;
  const char* lpDirectory = nullptr;
  Integer nShow = 0;
  DWORD dwHotKey = 0;
  void* hIcon = nullptr;
};

struct IContextMenu : IUnknown {
  static constexpr TGUID IID{0x000214E4, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  virtual HRESULT QueryContextMenu(void* Menu, Cardinal IndexMenu, Cardinal CmdFirst, Cardinal CmdLast,
                                   Cardinal Flags) = 0;
  virtual HRESULT InvokeCommand(CMINVOKECOMMANDINFO* Info) = 0;
  virtual HRESULT GetCommandString(NativeUInt Command, Cardinal Type, Cardinal* Reserved, char* Name,
                                   Cardinal MaxLength) = 0;

protected:
  ~IContextMenu() = default;
};
