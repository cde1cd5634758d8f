#pragma once
// Routines the shell tree and the shell list share: new folders with a free name, the texts of
// the list's columns, an item's parent folder and drop target, and the items' context menus.

#include "platform/controls/MenuWindow.h"
#include "shell/RzShellUtils.h"

// Creates "New Folder", "New Folder (2)" ... or else "fldr", "fldr2" ... in Path (the current
// folder when empty); Name receives the name made. False, after one warning owned by Owner's
// form, when none could be.
bool CreateNewFolderIn(HWND Owner, const String& Path, String& Name);
// Whether an absolute list and its path name a drive root: "/" or a mount below Computer.
// Drive roots show no size and no date.
bool IsDriveRoot(PCItemIDList Pidl, const String& Path);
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

// ---- the menu messages while an item context menu is tracked ---------------------------------------
// Each does nothing without a menu object and never lets an exception out. A menu object that
// serves IContextMenu2 handles the message itself; otherwise these serve the Send To submenu,
// whose entries (file names of the Send To folder, each with its small icon index as object)
// live in SendTo, a sorted list the calling control owns and that is made on first use.
class TStringList;
class TControl;
void HandleMenuInitPopup(TMessage& Message, IContextMenu_NRC* ContextMenu, TStringList*& SendTo);
void HandleMenuMeasureItem(TMessage& Message, IContextMenu_NRC* ContextMenu, TStringList* SendTo);
void HandleMenuDrawItem(TMessage& Message, IContextMenu_NRC* ContextMenu, TStringList* SendTo,
                        HIMAGELIST SmallImages);
void HandleMenuChar(TMessage& Message, IContextMenu_NRC* ContextMenu, TStringList* SendTo);
using TRzShPopupHintEvent = std::function<void(TObject* Sender, const String& Hint)>;
// Fires Event with the help text of the highlighted command ("" for the Send To entries, popups
// and commands without help).
void HandleMenuSelect(TMessage& Message, IContextMenu_NRC* ContextMenu, TControl* Control,
                      const TRzShPopupHintEvent& Event);
// Drops Data on the item Name of the Send To folder, as a left-button copy; raises EOleSysError
// when the item cannot be found, takes no drop or fails it.
void SendToTarget(const String& Name, IDataObject_NRC* Data);
// The same for the Items (relative ids under the absolute Folder), as the tree and the list send
// them.
void SendToTarget(const String& Name, PCItemIDList Folder, const std::vector<PCItemIDList>& Items);

// ---- small utilities of the controls --------------------------------------------------------------
class TWinControl;
// The window of the form the control sits in at the top; null when the top is no form.
HWND GetOwnerFormHandle(TControl* Control);
// Adds (On) or removes Bits in the control's window style; writes only a changed style.
void SetWindowStyleBits(TWinControl* Control, DWORD Bits, bool On);
// Raises Exception with the system's text for the error code.
[[noreturn]] void RaiseSysError(DWORD ErrorCode);
// Sleeps with the hourglass cursor shown.
void SleepWithHourglass(Cardinal Milliseconds);
// One wheel notch on a control's bar (0 horizontal, 1 vertical): one page command when the system
// scrolls by pages, else the wheel's line count of line commands (one on the horizontal bar).
bool ScrollControl(TWinControl* Control, Integer Bar, WPARAM LineCommand, WPARAM PageCommand);
