#pragma once
// Item-ID lists and the shell allocator: byte operations on lists, conversions between lists,
// paths, display names and special folders. Every list handed out is a fresh block of the shell
// allocator (or of the allocator passed in) that the receiver frees with ShellMemFree; lists
// passed in are only read. A null list reads as the desktop where stated.

#include <vector>

#include "platform/graphics/ImageListHandle.h"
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
// 0 for the same item; -1 when exactly one is null or exactly one is empty; else the desktop's
// name order, or 2147483647 when the desktop cannot compare them.
Integer ComparePidls(PCItemIDList A, PCItemIDList B);
// The raw bytes in order; a list sorts before a longer one that starts with the same bytes.
Integer ComparePidlBytes(PCItemIDList A, PCItemIDList B);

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
