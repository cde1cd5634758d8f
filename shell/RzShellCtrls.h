#pragma once
// Routines the shell tree and the shell list share: new folders with a free name, the texts of
// the list's columns, an item's parent folder and drop target, and the items' context menus.

#include "platform/controls/MenuWindow.h"
#include "shell/RzShellUtils.h"

// Creates "New Folder", "New Folder (2)" ... or else "fldr", "fldr2" ... in Path (the current
// folder when empty); Name receives the name made. False, after a warning, when none could be.
bool CreateNewFolderIn(const String& Path, String& Name);
// Size in whole kilobytes, modification time and type name of an absolute list.
void GetItemTexts(PCItemIDList Pidl, DWORD Attributes, String& Size, String& Modified, String& Type);
// One GetDisplayNameOf with the raw flags; "" on failure.
String GetDisplayNameWithFlags(IShellFolder_NRC* Folder, PCItemIDList Pidl, DWORD Flags);
// The folder holding the last item of Pidl, the list of that folder (null for the desktop) and a
// copy of the last item; the desktop's own list stands for the desktop folder on disk.
HRESULT GetParentFolderOfPidl(PCItemIDList Pidl, IShellFolder_NRC*& Folder, PItemIDList& Parent,
                              PItemIDList& Last);
HRESULT GetDropTargetOfPidl(PCItemIDList Pidl, const TGUID& Iid, void*& Target);
HRESULT GetDesktopDropTarget(IDropTarget_NRC*& Target);
HRESULT GetDesktopDirParent(PItemIDList& Parent, PItemIDList& Last);
// The items' context menu object and a popup menu filled from First; raises EOleSysError when
// the menu cannot be filled.
HRESULT BuildItemContextMenu(HWND Window, IShellFolder_NRC* Folder, Integer Count, PCItemIDList* Pidls,
                             Cardinal Flags, Cardinal First, IContextMenu_NRC*& ContextMenu, HMENU& Menu);
// Command: an offset (high 16 bits zero) or an ANSI verb. A verb the menu does not have invokes
// nothing and answers E_INVALIDARG.
HRESULT InvokeContextCommand(HWND Window, IContextMenu_NRC* ContextMenu, const char* Command);
