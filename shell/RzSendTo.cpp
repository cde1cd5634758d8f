// The menu messages of a tracked item context menu, with the Send To submenu they serve, and the
// drop on a Send To target.

#include <dirent.h>
#include <sys/stat.h>

#include "platform/classes/ComObj.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/shellns/ContextMenu.h"
#include "platform/shellns/Failures.h"
#include "platform/shellns/ShellFileInfo.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"
#include "shell/RzShellCtrls.h"
#include "shell/RzShellDragDrop.h"

namespace {

// Menu ids from here up belong to the shell's menu object, whose commands count from 0, so id 1005
// is asked about as command 5. Send To entries start below, with ids from 1 and item data from 0.
constexpr UINT_PTR kFirstShellCommand = 1000;

// Passes the message to a menu object that serves its own items; false when it does not.
bool PassedToMenuObject(TMessage& Message, IContextMenu_NRC* ContextMenu) {
  // A true answer only means that the object takes menu messages; what HandleMenuMsg returns is
  // not looked at. The reference added by QueryInterface is given back before returning.
  void* two = nullptr;
  if (Failed(ContextMenu->QueryInterface(IContextMenu2::IID, &two))) return false;
  auto* menu = static_cast<IContextMenu2_NRC*>(two);
  menu->HandleMenuMsg(Message.Msg, Message.WParam, Message.LParam);
  menu->_Release();
  return true;
}

String EntryName(TStringList* SendTo, UINT_PTR Index) { return SendTo->Strings(static_cast<Integer>(Index)); }
// The object slot of a string holds the icon index itself and not a pointer, so it must not be
// dereferenced or freed. An index of -1 stands for no icon.
Integer EntryIcon(TStringList* SendTo, UINT_PTR Index) {
  return static_cast<Integer>(reinterpret_cast<NativeInt>(SendTo->Objects(static_cast<Integer>(Index))));
}

// What the menu shows of an entry: its name without the extension.
String ShownName(const String& Name) {
  // Only the last extension goes, so "notes.tar.gz" shows as "notes.tar". A name whose last dot
  // comes first is kept whole, since cutting it would leave nothing.
  std::size_t dot = Name.find_last_of(u'.');
  return dot == String::npos || dot == 0 ? Name : Name.substr(0, dot);
}

void FillSendToList(TStringList* SendTo) {
  std::string folder = UTF8Encode(GetCSIDLPath(nullptr, csidlSendTo));
  DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;  // hidden, and the folder's own entries
    struct stat info {};
    std::string path = folder + "/" + name;
    // Sub-folders are left out. An entry whose stat fails, such as a link to a missing file, stays
    // in the list.
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    PItemIDList pidl = nullptr;
    Integer icon = -1;
    if (Succeeded(PathToPidl(UTF8ToString(path), pidl))) icon = GetPidlIconIndex(pidl, SHGFI_SMALLICON);
    ShellMemFree(pidl);
    SendTo->AddObject(UTF8ToString(name), reinterpret_cast<TObject*>(static_cast<NativeInt>(icon)));
  }
  closedir(dir);
}

// Any letter in its capital form ("é" is "É"), as menus match a typed letter in either case.
Char UpperChar(Char C) {
  // A capital form of more than one character cannot be compared with a single typed one, so the
  // character is then kept as it came.
  const String upper = AnsiUpperCase(String(1, C));
  return upper.size() == 1 ? upper[0] : C;
}
Char FirstUpper(const String& Text) { return Text.empty() ? 0 : UpperChar(Text[0]); }

}  // namespace

// SendTo is the caller's pointer: the list is made here when the first placeholder is met and
// stays with the caller, to be handed to the measure, draw and key handlers. An exception ends
// inside the handler, as in the other menu handlers.
void HandleMenuInitPopup(TMessage& Message, IContextMenu_NRC* ContextMenu, TStringList*& SendTo) {
  if (ContextMenu == nullptr) return;
  try {
    if (PassedToMenuObject(Message, ContextMenu)) return;
    auto popup = reinterpret_cast<HMENU>(Message.WParam);
    // The shell's Send To placeholder: a popup of one grayed item.
    if (GetMenuItemCount(popup) != 1 || (GetMenuState(popup, 0, MF_BYPOSITION) & MF_GRAYED) == 0) return;
    if (SendTo == nullptr) {
      SendTo = new TStringList;
      SendTo->SetSorted(true);
      SendTo->SetDuplicates(dupIgnore);
    }
    DeleteMenu(popup, 0, MF_BYPOSITION);
    FillSendToList(SendTo);
    // List index, menu position and item data are the same number i, which lets HandleMenuChar
    // answer with a list index as a menu position. The id is one higher, so the first entry has id
    // 1 and item data 0.
    for (Integer i = 0; i < SendTo->Count(); ++i) {
      MENUITEMINFO item;
      item.fMask = MIIM_ID | MIIM_DATA | MIIM_FTYPE;
      item.fType = MFT_OWNERDRAW;
      item.wID = static_cast<UINT>(i + 1);
      item.dwItemData = static_cast<UINT_PTR>(i);
      InsertMenuItem(popup, static_cast<UINT>(i), true, &item);
    }
  } catch (...) {
  }
}

void HandleMenuMeasureItem(TMessage& Message, IContextMenu_NRC* ContextMenu, TStringList* SendTo) {
  if (ContextMenu == nullptr) return;
  try {
    if (PassedToMenuObject(Message, ContextMenu)) return;
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
    if (SendTo == nullptr || measure->itemData >= kFirstShellCommand) return;
    if (measure->itemData >= static_cast<UINT_PTR>(SendTo->Count())) return;
    HDC screen = GetDC(nullptr);
    TDCCanvas canvas(screen);
    // The font must be the one HandleMenuDrawItem uses, or the width would not fit the text. The
    // 32 pixels added below are the margin where drawing starts the text, so a name 100 pixels
    // wide gives an item width of 132.
    canvas.Font()->Assign(MenuFont());
    measure->itemWidth = static_cast<UINT>(canvas.TextWidth(ShownName(EntryName(SendTo, measure->itemData))) + 32);
    measure->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYMENU) + 2);
    ReleaseDC(nullptr, screen);
  } catch (...) {
  }
}

void HandleMenuDrawItem(TMessage& Message, IContextMenu_NRC* ContextMenu, TStringList* SendTo,
                        HIMAGELIST SmallImages) {
  if (ContextMenu == nullptr) return;
  try {
    if (PassedToMenuObject(Message, ContextMenu)) return;
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
    if (SendTo == nullptr || draw->itemData >= kFirstShellCommand) return;
    TDCCanvas canvas(draw->hDC);
    canvas.Font()->Assign(MenuFont());
    bool selected = (draw->itemState & ODS_SELECTED) != 0;
    canvas.Brush()->SetColor(selected ? clHighlight : clMenu);
    canvas.Font()->SetColor(selected ? clHighlightText : clMenuText);
    const TRect& r = draw->rcItem;
    // An itemID of 0xFFFFFFFF reads as -1, the mark for no item. It and item data beyond the list
    // get just the background, because there is no name to fetch.
    if (static_cast<Integer>(draw->itemID) < 0 || draw->itemData >= static_cast<UINT_PTR>(SendTo->Count())) {
      canvas.FillRect(r);
      return;
    }
    canvas.TextRect(r, r.Left + 32, r.Top + 2, ShownName(EntryName(SendTo, draw->itemData)));
    Integer icon = EntryIcon(SendTo, draw->itemData);
    if (icon >= 0 && SmallImages != nullptr)
      ImageList_Draw(SmallImages, icon, draw->hDC, r.Left + 8, r.Top + 2, ILD_TRANSPARENT);
  } catch (...) {
  }
}

void HandleMenuChar(TMessage& Message, IContextMenu_NRC* ContextMenu, TStringList* SendTo) {
  if (ContextMenu == nullptr) return;
  try {
    if (PassedToMenuObject(Message, ContextMenu)) return;
    if ((HiWord(static_cast<Cardinal>(Message.WParam)) & MF_POPUP) == 0 || SendTo == nullptr) return;
    Char typed = UpperChar(static_cast<Char>(LoWord(static_cast<Cardinal>(Message.WParam))));
    auto menu = reinterpret_cast<HMENU>(Message.LParam);
    Integer count = SendTo->Count();
    Integer highlighted = 0;
    for (Integer i = 0; i < GetMenuItemCount(menu); ++i)
      if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) {
        highlighted = i;
        break;
      }
    // From the entry after the highlighted one round to the highlighted one itself.
    Integer found = -1;
    // With four entries and index 2 highlighted the order is 3, 0, 1, 2, so typing the same letter
    // again moves on to the next match. An empty list skips the loop, and with it the division by
    // count.
    for (Integer step = 1; step <= count && found < 0; ++step) {
      Integer i = (highlighted + step) % count;
      if (FirstUpper(SendTo->Strings(i)) == typed) found = i;
    }
    if (found < 0) {
      Message.Result = MNC_CLOSE << 16;
      return;
    }
    Integer alike = 0;
    Char stored = SendTo->Strings(found)[0];
    for (Integer i = 0; i < count; ++i)
      if (!SendTo->Strings(i).empty() && SendTo->Strings(i)[0] == stored) ++alike;
    // The high word is the action, either moving the highlight or choosing the entry at once, and
    // the low word is the entry's position in the menu.
    Message.Result = static_cast<LRESULT>((alike > 1 ? MNC_SELECT : MNC_EXECUTE) << 16 | found);
  } catch (...) {
  }
}

void HandleMenuSelect(TMessage& Message, IContextMenu_NRC* ContextMenu, TControl* Control,
                      const TRzShPopupHintEvent& Event) {
  if (ContextMenu == nullptr || !Event) return;
  try {
    UINT id = LoWord(static_cast<Cardinal>(Message.WParam));
    UINT flags = HiWord(static_cast<Cardinal>(Message.WParam));
    char help[260] = {};
    // The first test keeps id - kFirstShellCommand from wrapping below zero, and the second leaves
    // out popups, whose low word is a position and not an id. When the menu closes the flags are
    // 0xFFFF and pass for a popup, so the event gets an empty text and can clear an old hint.
    bool noHelp = id < kFirstShellCommand || (flags & (MF_POPUP | MF_SYSMENU)) != 0 ||
                  Failed(ContextMenu->GetCommandString(id - kFirstShellCommand, shellns::GCS_HELPTEXTA, nullptr, help, sizeof help));
    Event(Control, noHelp ? String() : AnsiToString(help));
  } catch (...) {
  }
}

void SendToTarget(const String& Name, IDataObject_NRC* Data) {
  PItemIDList folderList = nullptr, item = nullptr;
  IShellFolder_NRC* folder = nullptr;
  IDropTarget_NRC* target = nullptr;
  TCursor saved = Screen->Cursor();
  // Runs on success and on failure alike; a step not reached leaves its pointer null, which is why
  // the interfaces are tested first.
  auto release = [&] {
    if (target != nullptr) target->_Release();
    if (folder != nullptr) folder->_Release();
    ShellMemFree(item);
    ShellMemFree(folderList);
  };
  // A failed step says what it means for the user.
  const String cannot = u"Cannot send to \"" + Name + u"\": ";
  auto check = [](HRESULT result, const String& what) {
    if (Failed(result)) throw EOleSysError(what, result);
  };
  try {
    // The drop target is reached in steps, each needing the one before: the folder's ID list, the
    // folder object, the entry parsed from its name, then the entry's own drop target.
    check(GetSpecialFolderPidl(nullptr, csidlSendTo, folderList), cannot + u"the Send To folder cannot be opened.");
    check(GetShellFolderOfPidl(folderList, folder), cannot + u"the Send To folder cannot be opened.");
    String name = Name.substr(0, 259);
    check(folder->ParseDisplayName(nullptr, nullptr, name.c_str(), nullptr, &item, nullptr),
          cannot + u"it is no longer in the Send To folder. Open the menu again to see what the folder holds.");
    PCItemIDList items[] = {item};
    void* object = nullptr;
    check(folder->GetUIObjectOf(nullptr, 1, items, IDropTarget::IID, nullptr, &object),
          cannot + u"it takes no files. Only programs do, and desktop entries whose Exec line names the files "
                   u"by %f, %F, %u or %U, each an argument of its own, with characters such as ; $ or ` only "
                   u"inside quotes.");
    target = static_cast<IDropTarget_NRC*>(object);
    constexpr DWORD kLeftButton = 0x1;
    // The target gets the calls of a mouse drag in their usual order, with the left button down at
    // point 0, 0 and copying as the one effect offered.
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(Data, kLeftButton, TPoint(0, 0), &effect);
    target->DragOver(kLeftButton, TPoint(0, 0), &effect);
    Screen->SetCursor(crHourGlass);
    const HRESULT dropped = target->Drop(Data, kLeftButton, TPoint(0, 0), &effect);
    // The cursor goes back before the result is checked; the handler below covers a throw from the
    // drop itself.
    Screen->SetCursor(saved);
    check(dropped, cannot + u"it could not be started. " + shellns::FailureReason(dropped) +
                       u" Check the program it names.");
  } catch (...) {
    Screen->SetCursor(saved);
    release();
    throw;
  }
  release();
}

void SendToTarget(const String& Name, PCItemIDList Folder, const std::vector<PCItemIDList>& Items) {
  auto* data = new TDataObject_shtv(Folder, Items);
  // This reference keeps the data object alive for the whole drop, whatever the target adds and
  // releases, and is given back on both ways out.
  data->_AddRef();
  try {
    SendToTarget(Name, data);
  } catch (...) {
    data->_Release();
    throw;
  }
  data->_Release();
}
