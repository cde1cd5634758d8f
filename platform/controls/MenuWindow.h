#pragma once
// Menu handles and their tracking: the Win32 menu functions on HMENU (the shell builds its context
// menus with them), TrackPopupMenu with its popup windows and its modal loop, and the classic
// drawing of menu items shared by every menu (popup windows and the main menu bar).
//
// TrackPopupMenu shows the menu in popup windows (parentless TCustomControls with nwkPopup native
// windows) and loops until an item is chosen or the menu is cancelled: Esc (closes one level),
// Alt or F10, a click outside the menus, the owner losing activation, WM_CANCELMODE or EndMenu.
// A menu bar adds menu mode, in which a bar item is highlighted and nothing is dropped.
// Meanwhile it owns the keyboard (the focused control's key and char messages go to the menu,
// and so do key messages posted to any window) and the mouse (capture). The owner window gets
// WM_ENTERMENULOOP, WM_INITMENUPOPUP before each popup opens, WM_MEASUREITEM / WM_DRAWITEM for
// owner-drawn items, WM_MENUSELECT as the highlight moves, WM_MENUCHAR for letters no item claims,
// WM_EXITMENULOOP, and, without TPM_RETURNCMD, a posted WM_COMMAND with the chosen identifier.

#include <functional>
#include <optional>
#include <vector>

#include "platform/classes/MessageLoop.h"
#include "platform/controls/ControlMessages.h"
#include "platform/graphics/Canvas.h"

class TCustomImageList;
class TCustomControl;

struct HMENU__;
using HMENU = HMENU__*;

enum : UINT {
  MF_INSERT = 0x0, MF_CHANGE = 0x80, MF_APPEND = 0x100, MF_DELETE = 0x200, MF_REMOVE = 0x1000,
  MF_BYCOMMAND = 0x0, MF_BYPOSITION = 0x400, MF_SEPARATOR = 0x800, MF_ENABLED = 0x0, MF_GRAYED = 0x1,
  MF_DISABLED = 0x2, MF_UNCHECKED = 0x0, MF_CHECKED = 0x8, MF_USECHECKBITMAPS = 0x200, MF_STRING = 0x0,
  MF_BITMAP = 0x4, MF_OWNERDRAW = 0x100, MF_POPUP = 0x10, MF_MENUBARBREAK = 0x20, MF_MENUBREAK = 0x40,
  MF_UNHILITE = 0x0, MF_HILITE = 0x80, MF_DEFAULT = 0x1000, MF_SYSMENU = 0x2000, MF_HELP = 0x4000,
  MF_RIGHTJUSTIFY = 0x4000, MF_MOUSESELECT = 0x8000,
};
enum : UINT {
  MFT_STRING = 0x0, MFT_BITMAP = 0x4, MFT_MENUBARBREAK = 0x20, MFT_MENUBREAK = 0x40, MFT_OWNERDRAW = 0x100,
  MFT_RADIOCHECK = 0x200, MFT_SEPARATOR = 0x800, MFT_RIGHTORDER = 0x2000, MFT_RIGHTJUSTIFY = 0x4000,
  MFS_GRAYED = 0x3, MFS_DISABLED = 0x3, MFS_CHECKED = 0x8, MFS_HILITE = 0x80, MFS_ENABLED = 0x0,
  MFS_UNCHECKED = 0x0, MFS_UNHILITE = 0x0, MFS_DEFAULT = 0x1000,
};
enum : UINT {
  MIIM_STATE = 0x1, MIIM_ID = 0x2, MIIM_SUBMENU = 0x4, MIIM_CHECKMARKS = 0x8, MIIM_TYPE = 0x10,
  MIIM_DATA = 0x20, MIIM_STRING = 0x40, MIIM_BITMAP = 0x80, MIIM_FTYPE = 0x100,
};
enum : UINT {
  TPM_LEFTBUTTON = 0x0, TPM_RIGHTBUTTON = 0x2, TPM_LEFTALIGN = 0x0, TPM_CENTERALIGN = 0x4,
  TPM_RIGHTALIGN = 0x8, TPM_TOPALIGN = 0x0, TPM_VCENTERALIGN = 0x10, TPM_BOTTOMALIGN = 0x20,
  TPM_HORIZONTAL = 0x0, TPM_VERTICAL = 0x40, TPM_NONOTIFY = 0x80, TPM_RETURNCMD = 0x100,
  TPM_RECURSE = 0x1,
};
// WM_MENUCHAR answers (high word of the result).
enum : Word { MNC_IGNORE = 0, MNC_CLOSE = 1, MNC_EXECUTE = 2, MNC_SELECT = 3 };
enum : UINT { WM_UNINITMENUPOPUP = 0x0125 };

struct MENUITEMINFO {
  UINT cbSize = sizeof(MENUITEMINFO);
  UINT fMask = 0;
  UINT fType = 0;
  UINT fState = 0;
  UINT wID = 0;
  HMENU hSubMenu = nullptr;
  UINT_PTR dwItemData = 0;
  Char* dwTypeData = nullptr;  // the text: read from on insert, copied into (cch units) on get
  UINT cch = 0;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Frees the menu and its sub-menus.
bool DestroyMenu(HMENU Menu);
bool IsMenu(HMENU Menu);
// Flags MF_*; with MF_POPUP the identifier is the sub-menu (reinterpret_cast<UINT_PTR>(HMENU)).
bool AppendMenu(HMENU Menu, UINT Flags, UINT_PTR IDNewItem, const Char* NewItem);
bool InsertMenu(HMENU Menu, UINT Position, UINT Flags, UINT_PTR IDNewItem, const Char* NewItem);
bool ModifyMenu(HMENU Menu, UINT Position, UINT Flags, UINT_PTR IDNewItem, const Char* NewItem);
bool InsertMenuItem(HMENU Menu, UINT Item, bool ByPosition, const MENUITEMINFO* Info);
bool GetMenuItemInfo(HMENU Menu, UINT Item, bool ByPosition, MENUITEMINFO* Info);
bool SetMenuItemInfo(HMENU Menu, UINT Item, bool ByPosition, const MENUITEMINFO* Info);
// -1 for an invalid menu.
Integer GetMenuItemCount(HMENU Menu);
// 0xFFFFFFFF for a sub-menu item or a position outside the menu.
UINT GetMenuItemID(HMENU Menu, Integer Pos);
HMENU GetSubMenu(HMENU Menu, Integer Pos);
// MF_* state flags (a sub-menu item: its item count in the high byte); 0xFFFFFFFF when none.
UINT GetMenuState(HMENU Menu, UINT ID, UINT Flags);
Integer GetMenuString(HMENU Menu, UINT ID, Char* Buffer, Integer MaxCount, UINT Flags);
// DeleteMenu also destroys an item's sub-menu; RemoveMenu keeps it for the caller.
bool DeleteMenu(HMENU Menu, UINT Position, UINT Flags);
bool RemoveMenu(HMENU Menu, UINT Position, UINT Flags);
// Previous state (MF_CHECKED / MF_GRAYED|MF_DISABLED), 0xFFFFFFFF when no such item.
DWORD CheckMenuItem(HMENU Menu, UINT ID, UINT Check);
DWORD EnableMenuItem(HMENU Menu, UINT ID, UINT Enable);
bool CheckMenuRadioItem(HMENU Menu, UINT First, UINT Last, UINT Check, UINT Flags);
bool SetMenuDefaultItem(HMENU Menu, UINT Item, UINT ByPos);

// Blocks until the menu closes. With TPM_RETURNCMD: the chosen identifier, 0 when cancelled;
// without: nonzero when the menu was shown, and the choice arrives at Owner as a posted
// WM_COMMAND (unless TPM_NONOTIFY). (X, Y) is the screen anchor, placed by the TPM_*ALIGN flags
// and moved so the menu stays on the screen.
Integer TrackPopupMenu(HMENU Menu, UINT Flags, Integer X, Integer Y, Integer Reserved, HWND Owner,
                       const TRect* Rect);
// A menu bar's part in the tracking. The bar's items lie beside each other and the user moves
// between them: from a dropped item menu (Left and Right at its top level, the pointer onto
// another bar item; Esc at its top level goes back to menu mode on its item), and in menu mode
// (Left and Right move the highlight; Down, Up, Enter, an item's hotkey letter or a click on an
// item drop it). Each tracking ends on such a move with Target set to the bar item to go on
// with (Current -1 or +1 for the arrows; the caller wraps it around), Open telling whether it is
// dropped or highlighted in menu mode; otherwise Target is empty and the menus are done.
struct TMenuBarTracking {
  std::function<Integer(TPoint Screen)> HitTest;  // the bar item under a screen point, or -1
  std::function<Integer(Char Hotkey)> ItemOfHotkey;  // the bar item an upper-cased letter marks, or -1
  Integer Current = 0;
  bool SelectFirst = false;  // dropped from the keyboard: its first item highlighted
  std::optional<Integer> Target;
  bool Open = false;
  bool ByKeyboard = false;  // the move came from the keyboard (a dropped menu then selects its first item)
};
// TrackPopupMenu with TPM_RETURNCMD for the menu dropped from bar item Bar.Current.
Integer TrackMenuBarItem(HMENU Menu, Integer X, Integer Y, HWND Owner, TMenuBarTracking& Bar);
// Menu mode on a bar, item Bar.Current highlighted (the caller shows it): the menu owns the
// keyboard and the mouse until a move to an item, or until Esc, Alt, F10, a press anywhere off
// the bar's items or the window losing activation leaves it.
void TrackMenuBar(HWND Owner, TMenuBarTracking& Bar);

// Cancels the menu being tracked (the tracking call returns 0).
bool EndMenu();
// True while a menu is being tracked.
bool MenuTracking();
// The popup window of an open menu level (0: the menu itself, 1: its open sub-menu, ...) while a
// menu is tracked, else nullptr; its menu; and an item's rectangle in its client coordinates. For
// tests and the control dump, which aim input at a menu.
TCustomControl* TrackedMenuWindow(Integer Level);
HMENU TrackedMenu(Integer Level);
TRect TrackedMenuItemRect(Integer Level, Integer Index);

// ---- Hotkeys ("&" marks in captions) ------------------------------------------------------------

constexpr Char cHotkeyPrefix = u'&';
// The caption without its "&" marks ("&&" stands for one "&").
String StripHotkey(const String& Text);
// The upper-cased character marked by "&", or 0.
Char GetHotkey(const String& Text);

// ---- Drawing shared by the popup windows and the menu bar ------------------------------------

// What one item shows.
struct TMenuItemLook {
  String Caption;       // with "&" marking the hotkey
  String ShortCutText;  // right-aligned; "" for none
  bool Separator = false;
  bool Checked = false;
  bool Radio = false;     // a checked item shows a dot rather than a tick
  bool Grayed = false;
  bool Default = false;   // bold
  bool Selected = false;  // highlighted
  bool SubMenu = false;   // an arrow on the right
  bool HideAccel = false;  // the hotkey's underline hidden (the keyboard cues, AccelTextFlags)
  TCustomImageList* Images = nullptr;
  Integer ImageIndex = -1;
};

// A canvas drawing through another context's surface, origin and clip: what a WM_DRAWITEM
// handler paints the item with.
class TDCCanvas : public TCanvas {
public:
  explicit TDCCanvas(HDC DC);
};

// The menu font: the screen's (Screen->MenuFont); changes apply to the next menu shown.
TFont* MenuFont();
// The size an item needs in a popup menu, with the menu font selected into Canvas.
TSize MeasureMenuItem(TCanvas* Canvas, const TMenuItemLook& Look);
// Paints an item of a popup menu into Rect, in the classic look.
void DrawMenuItem(TCanvas* Canvas, const TRect& Rect, const TMenuItemLook& Look);
