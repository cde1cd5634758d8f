// The shell list's commands: opening items and going up, the verb keys, renaming in place, new
// folders, the context menu, the drag source, and the window's messages.
#include "platform/classes/ComObj.h"
#include "platform/controls/ActiveX.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Menus.h"
#include "platform/shellns/Failures.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"
#include "shell/RzBusyScopes.h"
#include "shell/RzChangeHandlerThread.h"
#include "shell/RzShellCombo.h"
#include "shell/RzShellCtrls.h"
#include "shell/RzShellDragDrop.h"
#include "shell/RzShellKeys.h"
#include "shell/RzShellList.h"

namespace {
enum TDefKey { dkSelectAll, dkDelete, dkCopy, dkCut, dkPaste, dkRefresh, dkRename };
enum : UINT { kChangeNotify = WM_USER + 101, kDeferredEdit = WM_USER + 102, kDeferredFill = WM_USER + 103 };
// A name set from the list is a name within its folder.
constexpr DWORD kSetNameFlags = 0x20;
constexpr Cardinal kFirstCommand = 1000;
constexpr Integer kRenameCommand = 1018;
constexpr Cardinal kExploreFlags = 4, kCanRenameFlag = 0x10;
constexpr DWORD kAllEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

// The id of the menu's default entry; 0 when it has none.
UINT DefaultMenuItem(HMENU Menu) {
  for (Integer i = 0; i < GetMenuItemCount(Menu); ++i)
    if (GetMenuState(Menu, static_cast<UINT>(i), MF_BYPOSITION) & MFS_DEFAULT) return GetMenuItemID(Menu, i);
  return 0;
}
}  // namespace

std::vector<PCItemIDList> TRzCustomShellList::SelectedRelIdLists() {
  std::vector<PCItemIDList> lists;
  for (TListItem* item = GetNextItem(nullptr, sdAll, {isSelected}); item != nullptr;
       item = GetNextItem(item, sdAll, {isSelected}))
    if (TRzShellListData* data = GetDataFromItem(item)) lists.push_back(data->RelativeIdList());
  return lists;
}

// ---- opening ----------------------------------------------------------------------------------

void TRzCustomShellList::NavigateTo(PCItemIDList AbsIdList) {
  if (FOptions.Contains(sloDontChangeFolder)) return;
  PItemIDList target = CopyPidl(nullptr, AbsIdList);  // the items about to go may own AbsIdList
  ClearItems();
  if (FShellTree != nullptr) FShellTree->SelectedFolder()->SetIdList(target);
  else if (FShellCombo != nullptr) FShellCombo->SelectedFolder()->SetIdList(target);
  else FFolder->SetIdList(target);
  ShellMemFree(target);
}

void TRzCustomShellList::OpenItem(TListItem* Item) {
  Synchronize(true);
  // The refresh that ran may have taken the item away with its file.
  if (Items()->IndexOf(Item) < 0) return;
  TRzShellListData* data = GetDataFromItem(Item);
  if (data == nullptr) {
    DoDblClickOpen();
    return;
  }
  THourglass hourglass;
  if (data->IsFolder()) {
    NavigateTo(data->AbsoluteIdList());
    return;
  }
  if (data->IsLnkShortcut()) {
    TLinkData link;
    if (Succeeded(ResolveShortcut(data->PathName(), link, false)) && DirectoryExists(link.pathName)) {
      PItemIDList target = nullptr;
      if (Succeeded(PathToPidl(link.pathName, target))) {
        NavigateTo(target);
        ShellMemFree(target);
        return;
      }
    }
  }
  if (DoDblClickOpen()) RunDefaultCommand({data->RelativeIdList()});
}

void TRzCustomShellList::OpenSelectedItems() {
  Synchronize(true);
  std::vector<PCItemIDList> items = SelectedRelIdLists();
  if (items.size() < 2) {
    if (Selected() != nullptr) OpenItem(Selected());
  } else if (DoDblClickOpen()) {
    RunDefaultCommand(items);
  }
}

// The menu's default entry is what a double click runs.
void TRzCustomShellList::RunDefaultCommand(const std::vector<PCItemIDList>& Items) {
  IContextMenu_NRC* contextMenu = nullptr;
  HMENU menu = nullptr;
  std::vector<PCItemIDList> items = Items;
  OleCheck(BuildItemContextMenu(OwnerWindow(), FIShf, static_cast<Integer>(items.size()), items.data(),
                                kExploreFlags, kFirstCommand, contextMenu, menu));
  const UINT id = DefaultMenuItem(menu);
  try {
    if (id >= kFirstCommand)
      InvokeContextCommand(OwnerWindow(), contextMenu, reinterpret_cast<const char*>(static_cast<NativeUInt>(id - kFirstCommand)));
  } catch (...) {
    contextMenu->_Release();
    DestroyMenu(menu);
    throw;
  }
  contextMenu->_Release();
  DestroyMenu(menu);
}

void TRzCustomShellList::GoUp(Integer Levels) {
  if (FOptions.Contains(sloDontChangeFolder)) return;
  if (FShellTree != nullptr) {
    FShellTree->GoUp(Levels);
    return;
  }
  if (FShellCombo != nullptr) {
    FShellCombo->GoUp(Levels);
    return;
  }
  TRzIdListArray levels(FFolder->IdList());
  if (levels.ItemCount() == 0) return;
  FFolder->SetIdList(levels.GoUp(Levels));
}

void TRzCustomShellList::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TRzCustomListView::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft && Shift.Contains(ssDouble)) OpenSelectedItems();
}

void TRzCustomShellList::KeyPress(Char& Key) {
  if (std::exchange(FEatEditEnter, false) && Key == 13) Key = 0;
  if (FOptions.Contains(sloDefaultKeyHandling) && !IsEditing()) {
    if (Key == 8) {
      Key = 0;
      GoUp(1);
    } else if (Key == 13) {
      Key = 0;
      OpenSelectedItems();
    }
  }
  TRzCustomListView::KeyPress(Key);
}

void TRzCustomShellList::KeyDown(Word& Key, TShiftState Shift) {
  FEatEditEnter = false;
  TRzCustomListView::KeyDown(Key, Shift);
  if (Key == 0 || IsEditing() || !FOptions.Contains(sloDefaultKeyHandling)) return;
  const TShortCut shortcut = ShortCut(Key, Shift);
  const Word key = std::exchange(Key, 0);
  const auto& keys = InitDefKeys();
  auto is = [&](TDefKey Entry) { return keys[Entry].shortcut != 0 && keys[Entry].shortcut == shortcut; };
  if (is(dkSelectAll)) {
    SelectAll();
  } else if (is(dkRefresh)) {
    FillItems();
  } else if (is(dkCopy)) {
    DoCommandForAllSelected("copy");
  } else if (is(dkCut)) {
    DoCommandForAllSelected("cut");
  } else if (is(dkPaste)) {
    DoCommandForFolder("paste");
    RefreshItems();
  } else if (is(dkRename)) {
    if (TListItem* focused = ItemFocused()) RenameAsked(focused);
  } else if (is(dkDelete) || keys[dkDelete].shortcut == ShortCut(key, Shift - TShiftState{ssShift})) {
    DoCommandForAllSelected("delete");
    RefreshItems();
  } else {
    Key = key;
  }
}

// ---- commands ---------------------------------------------------------------------------------

HRESULT TRzCustomShellList::UIObjectOf(const std::vector<PCItemIDList>& Items, const TGUID& IID, void*& Obj) {
  Obj = nullptr;
  if (Items.empty() || FIShf == nullptr) return E_FAIL;
  std::vector<PCItemIDList> items = Items;
  return FIShf->GetUIObjectOf(OwnerWindow(), static_cast<Cardinal>(items.size()), items.data(), IID, nullptr, &Obj);
}

HRESULT TRzCustomShellList::GetUIObjectOfSelected(const TGUID& IID, void*& Obj) {
  return UIObjectOf(SelectedRelIdLists(), IID, Obj);
}

HRESULT TRzCustomShellList::GetUIObjectOfItem(TListItem* Item, const TGUID& IID, void*& Obj) {
  Obj = nullptr;
  TRzShellListData* data = GetDataFromItem(Item);
  if (data == nullptr) return E_INVALIDARG;
  return UIObjectOf({data->RelativeIdList()}, IID, Obj);
}

namespace {
// Runs Cmd on the context menu a query gave (Found, Menu), then lets the menu go.
HRESULT RunMenuCommand(HRESULT Found, void* Menu, HWND Owner, const char* Cmd) {
  if (Failed(Found)) return Found;
  auto* menu = static_cast<IContextMenu_NRC*>(Menu);
  HRESULT hr = S_OK;
  try {
    hr = InvokeContextCommand(Owner, menu, Cmd);
  } catch (...) {
    menu->_Release();
    throw;
  }
  menu->_Release();
  return hr;
}
}  // namespace

HRESULT TRzCustomShellList::DoCommandForItem(TListItem* Item, const char* Cmd) {
  void* menu = nullptr;
  const HRESULT found = GetUIObjectOfItem(Item, IContextMenu_NRC::IID, menu);
  return RunMenuCommand(found, menu, OwnerWindow(), Cmd);
}

HRESULT TRzCustomShellList::DoCommandForAllSelected(const char* Cmd) {
  void* menu = nullptr;
  const HRESULT found = GetUIObjectOfSelected(IContextMenu_NRC::IID, menu);
  return RunMenuCommand(found, menu, OwnerWindow(), Cmd);
}

void TRzCustomShellList::DoCommandForFolder(const char* Cmd) {
  void* menu = nullptr;
  const HRESULT found = GetDropTargetOfPidl(FIShfPidl, IContextMenu_NRC::IID, menu);
  OleCheck(found);
  // A command that fails tells the user why in a box of its own; its result, raised again, would
  // only add a second box with a bare code.
  RunMenuCommand(found, menu, OwnerWindow(), Cmd);
}

DWORD TRzCustomShellList::DragDropAttributesOf(const std::vector<PCItemIDList>& Items) {
  if (Items.empty() || FIShf == nullptr) return 0;
  std::vector<PCItemIDList> items = Items;
  DWORD attributes = kAllEffects;
  OleCheck(FIShf->GetAttributesOf(static_cast<Cardinal>(items.size()), items.data(), &attributes));
  return attributes & kAllEffects;
}

DWORD TRzCustomShellList::GetDragDropAttributesForItem(TListItem* Item) {
  TRzShellListData* data = GetDataFromItem(Item);
  return data != nullptr ? DragDropAttributesOf({data->RelativeIdList()}) : 0;
}

DWORD TRzCustomShellList::GetDragDropAttributesForAllSelected() { return DragDropAttributesOf(SelectedRelIdLists()); }

bool TRzCustomShellList::CreateNewFolder(bool EditNow) {
  String name;
  // The folder made is shown by the refresh below, not by the notice of it; a folder not made
  // sends no notice, so the next one, of someone else's change, must count.
  FIgnoreNextChangeNotify = true;
  if (!CreateNewFolderIn(OwnerWindow(), FFolder->PathName(), name)) {
    FIgnoreNextChangeNotify = false;
    return false;
  }
  // The desktop shows a new folder only after a while.
  if (PidlSize(FFolder->IdList()) <= 2) SleepWithHourglass(2100);
  RefreshItems();
  if (EditNow) {
    FDeferredEditName = name;
    PostMessage(Handle(), kDeferredEdit, 0, 0);
  }
  return true;
}

void TRzCustomShellList::DeferredEdit() {
  for (Integer i = 0; i < Items()->Count(); ++i)
    if (TRzShellListData* data = GetDataFromItem(Items()->Item(i)); data != nullptr && data->DisplayName() == FDeferredEditName) {
      // The new folder alone is selected, in sight, while its name is edited.
      TListItem* item = Items()->Item(i);
      ClearSelection();
      SetSelected(item);
      SetItemFocused(item);
      item->MakeVisible(false);
      SetFocus();
      EditItemCaption(item);
      return;
    }
}

// ---- renaming in place ------------------------------------------------------------------------

// The editor shows the name for editing, which may differ from the caption.
bool TRzCustomShellList::CanEdit(TListItem* Item) {
  TRzShellListData* data = GetDataFromItem(Item);
  if (data == nullptr) return TRzCustomListView::CanEdit(Item);
  if (!data->Editable() || !TRzCustomListView::CanEdit(Item)) return false;
  String name;
  GetPidlDisplayName(FIShf, data->RelativeIdList(), nkForEditing, name);
  EditControl()->SetText(name);
  return true;
}

void TRzCustomShellList::Edit(TListItem* Item, String Text) {
  // A refused name shows a box, and the item is used after it.
  TRefreshHold hold(FRefresh, this);
  TRzShellListData* data = GetDataFromItem(Item);
  if (data == nullptr) {
    TRzCustomListView::Edit(Item, Text);
    return;
  }
  FEatEditEnter = true;
  String before;
  GetPidlDisplayName(FIShf, data->RelativeIdList(), nkForEditing, before);
  Text = EditedName(before, Text);
  if (OnEdited.Assigned()) OnEdited(this, Item, Text);
  // A name left as it was leaves the file alone.
  if (Text != before) {
    THourglass hourglass;
    Rename(Item, data, Text);
  }
}

// A name the folder refuses leaves the caption as it was.
void TRzCustomShellList::Rename(TListItem* Item, TRzShellListData* Data, const String& Name) {
  PItemIDList renamed = nullptr;
  if (Failed(FIShf->SetNameOf(OwnerWindow(), Data->RelativeIdList(), Name.c_str(), kSetNameFlags, &renamed))) return;
  // The caption is set here, so the notice of the rename is not needed. A refused name sends
  // none and must not swallow the next one, of someone else's change.
  FIgnoreNextChangeNotify = true;
  if (renamed != nullptr) Data->SetRelativeIdList(renamed);
  String caption;
  GetPidlDisplayName(FIShf, Data->RelativeIdList(), nkInFolder, caption);
  Item->SetCaption(caption);
  for (Integer i = 0; i < Item->SubItems()->Count(); ++i) Item->SubItems()->SetStrings(i, String());
}

// Rename by F2 or the menu: the name opens for editing, or a box says why it cannot change (the
// editor alone would just not open, and the user would not know why).
void TRzCustomShellList::RenameAsked(TListItem* Item) {
  TRzShellListData* data = GetDataFromItem(Item);
  if (data == nullptr || data->Editable()) {
    EditItemCaption(Item);
    return;
  }
  const String why = FolderIsReadOnly() ? shellns::ActionOnItem(u"The folder", FileNameToBytes(FFolder->PathName())) +
                                              u" is read-only: nothing in it can be renamed."
                                        : String(u"This item cannot be renamed.");
  shellns::ReportFailure(OwnerWindow(), shellns::ActionOnItem(u"Cannot rename", FileNameToBytes(data->PathName())), why,
                         HResultFromWin32(ERROR_ACCESS_DENIED));
}

bool TRzCustomShellList::FolderIsReadOnly() {
  IShellFolder_NRC* parent = nullptr;
  PItemIDList parentList = nullptr, last = nullptr;
  bool readOnly = false;
  if (!FFolder->PathName().empty() && Succeeded(GetParentFolderOfPidl(FIShfPidl, parent, parentList, last))) {
    PCItemIDList items[] = {last};
    DWORD attributes = SFGAO_READONLY;
    readOnly = Succeeded(parent->GetAttributesOf(1, items, &attributes)) && (attributes & SFGAO_READONLY) != 0;
  }
  if (parent != nullptr) parent->_Release();
  ShellMemFree(parentList);
  ShellMemFree(last);
  return readOnly;
}

// ---- the context menu -------------------------------------------------------------------------

void TRzCustomShellList::DoItemContextMenu(TListItem* Item, TPoint& Pos, TPopupMenu*& Menu) {
  TRzCustomListView::DoItemContextMenu(Item, Pos, Menu);
  if (!FOptions.Contains(sloContextMenus) || FDragging || FActiveContextMenu != nullptr || GetDataFromItem(Item) == nullptr)
    return;
  ProcessMenuForAllSelected(ClientToScreen(Pos));
  Menu = nullptr;
}

void TRzCustomShellList::ProcessMenuForAllSelected(TPoint Point) {
  TRzShellListData* focused = GetDataFromItem(ItemFocused());
  TrackShellMenu(SelectedRelIdLists(), Point, focused != nullptr && !focused->PathName().empty() && !ReadOnly(),
                 ItemFocused());
}

void TRzCustomShellList::ProcessMenu(TListItem* Item, TPoint Point) {
  TRzShellListData* data = GetDataFromItem(Item);
  if (data == nullptr) return;
  TrackShellMenu({data->RelativeIdList()}, ClientToScreen(Point), !ReadOnly(), Item);
}

// Refreshes wait while the menu is up: the items it was made for stay in the list until the
// choice has run.
void TRzCustomShellList::TrackShellMenu(const std::vector<PCItemIDList>& Items, TPoint Screen, bool CanRename,
                                        TListItem* RenameItem) {
  if (Items.empty() || FIShf == nullptr) return;
  std::vector<PCItemIDList> items = Items;
  IContextMenu_NRC* contextMenu = nullptr;
  HMENU menu = nullptr;
  if (Failed(BuildItemContextMenu(OwnerWindow(), FIShf, static_cast<Integer>(items.size()), items.data(),
                                  kExploreFlags | (CanRename ? kCanRenameFlag : 0), kFirstCommand, contextMenu, menu)))
    return;
  auto end = [&] {
    FActiveContextMenu = nullptr;
    contextMenu->_Release();
    DestroyMenu(menu);
  };
  Integer id = 0;
  {
    TRefreshHold hold(FRefresh, this);
    FActiveContextMenu = contextMenu;
    try {
      id = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, Screen.X, Screen.Y, 0, Handle(), nullptr);
      if (id >= static_cast<Integer>(kFirstCommand) && id != kRenameCommand)
        InvokeContextCommand(OwnerWindow(), contextMenu, reinterpret_cast<const char*>(static_cast<NativeUInt>(id - kFirstCommand)));
      else if (id >= 1 && id < static_cast<Integer>(kFirstCommand))
        SendItemsTo(id - 1, items);
    } catch (...) {
      end();
      throw;
    }
    end();
    if (id == kRenameCommand && RenameItem != nullptr) RenameAsked(RenameItem);
  }
  // The list follows the command at once.
  if (std::exchange(FRefresh.Pending, false) || id != 0) RefreshItems();
}

void TRzCustomShellList::ProcessSendTo(Integer Index) { SendItemsTo(Index, SelectedRelIdLists()); }

void TRzCustomShellList::SendItemsTo(Integer Index, const std::vector<PCItemIDList>& Items) {
  if (Items.empty() || FSendTo == nullptr || Index < 0 || Index >= FSendTo->Count()) return;
  SendToTarget(FSendTo->Strings(Index), FIShfPidl, Items);
}

// ---- the drag source --------------------------------------------------------------------------

void TRzCustomShellList::BeginDrag(TMouseButton Button) {
  std::vector<PCItemIDList> items = SelectedRelIdLists();
  if (items.empty()) return;
  FSkipRButtonUp = true;
  HRESULT result = DRAGDROP_S_CANCEL;
  {
    // The dragged items stay while the drag runs; the refresh comes after it.
    TRefreshHold hold(FRefresh, this);
    FDragging = true;
    auto* object = new TDataObject_shtv(FIShfPidl, items);
    object->_AddRef();
    IDropSource* source = new TDropSource_shlvtv(Button == mbRight ? MK_RBUTTON : MK_LBUTTON);
    source->_AddRef();
    DWORD effect = DROPEFFECT_NONE;
    try {
      result = DoDragDrop(object, source, GetDragDropAttributesForAllSelected(), &effect);
    } catch (...) {
      FDragging = false;
      source->_Release();
      object->_Release();
      throw;
    }
    FDragging = false;
    source->_Release();
    object->_Release();
  }
  if (std::exchange(FRefresh.Pending, false) || result == DRAGDROP_S_DROP) RefreshItems();
}

// The release that ends a right-button drag gets only the platform's handling; the mark lasts
// for that one release (or until the next press), so later right clicks show their menus.
void TRzCustomShellList::RightButtonReleased(TMessage& Message) {
  if (std::exchange(FSkipRButtonUp, false)) {
    TCustomListView::DefaultHandler(Message);
    return;
  }
  TRzCustomListView::Dispatch(Message);
}

// ---- window, loading, links -------------------------------------------------------------------

void TRzCustomShellList::CreateWnd() {
  TRzCustomListView::CreateWnd();
  RegisterDropTarget();
  if (!ComponentState().Contains(csLoading) && FOptions.Contains(sloAutoFill) && Items()->Count() == 0)
    PostMessage(Handle(), kDeferredFill, 0, 0);
}

void TRzCustomShellList::DestroyWnd() {
  FDeletingItems = true;
  SaveColumnWidths();
  delete FChangeHandlerThread;
  FChangeHandlerThread = nullptr;
  RevokeDropTarget();
  ClearItems();
  FDeletingItems = false;
  TRzCustomListView::DestroyWnd();
}

void TRzCustomShellList::Loaded() {
  if (FOptions.Contains(sloAutoFill) && Items()->Count() == 0 && HandleAllocated())
    PostMessage(Handle(), kDeferredFill, 0, 0);
  TRzCustomListView::Loaded();
}

void TRzCustomShellList::Notification(TComponent* AComponent, TOperation Operation) {
  TRzCustomListView::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FShellTree) FShellTree = nullptr;
  if (AComponent == FShellCombo) FShellCombo = nullptr;
}

void TRzCustomShellList::TreeNodeSelected(TTreeNode* Node) {
  if (FShellTree == nullptr || ComponentState().Contains(csLoading) || Node == nullptr) return;
  if (TRzShellTreeData* data = FShellTree->GetDataFromNode(Node)) FFolder->SetIdList(data->AbsoluteIdList());
}

void TRzCustomShellList::LinkShellTree(TRzCustomShellTree* Tree) {
  FShellTree = Tree;
  if (Tree != nullptr) Tree->FreeNotification(this);
}

void TRzCustomShellList::LinkShellCombo(TRzCustomShellCombo* Combo) {
  FShellCombo = Combo;
  if (Combo != nullptr) Combo->FreeNotification(this);
}

void TRzCustomShellList::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case kChangeNotify: ChangeNotified(); return;
    case kDeferredEdit: DeferredEdit(); return;
    case TRefreshHold::kMessage:
      if (std::exchange(FRefresh.Pending, false)) TimerExpired();
      return;
    case kDeferredFill:
      if (Items()->Count() == 0) FillItems();
      return;
    case CM_WANTSPECIALKEY:
      // Enter opens the selected item here, a folder in the list itself, rather than pressing
      // the form's default button with a folder chosen.
      Message.Result = Message.WParam == VK_RETURN && FOptions.Contains(sloDefaultKeyHandling) && !IsEditing() &&
                       Selected() != nullptr;
      return;
    case WM_RBUTTONDOWN:
      FSkipRButtonUp = false;
      break;
    case WM_RBUTTONUP: RightButtonReleased(Message); return;
    case WM_INITMENUPOPUP:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_MENUCHAR:
      TRzCustomListView::Dispatch(Message);
      if (FActiveContextMenu == nullptr) return;
      if (Message.Msg == WM_INITMENUPOPUP) HandleMenuInitPopup(Message, FActiveContextMenu, FSendTo);
      else if (Message.Msg == WM_DRAWITEM) HandleMenuDrawItem(Message, FActiveContextMenu, FSendTo, GetSystemImageList(0));
      else if (Message.Msg == WM_MEASUREITEM) HandleMenuMeasureItem(Message, FActiveContextMenu, FSendTo);
      else HandleMenuChar(Message, FActiveContextMenu, FSendTo);
      return;
    case WM_MENUSELECT:
      HandleMenuSelect(Message, FActiveContextMenu, this, [this](TObject* Sender, const String& Hint) {
        if (OnPopupHint.Assigned()) OnPopupHint(Sender, Hint);
      });
      return;
    case CN_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(Message.LParam);
      if (header->code == LVN_GETDISPINFO) {
        LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(header)->item;
        if (GetDataFromItem(reinterpret_cast<TListItem*>(item.lParam)) != nullptr) {
          DisplayInfo(item);
          return;
        }
      } else if (header->code == LVN_BEGINDRAG || header->code == LVN_BEGINRDRAG) {
        // Without OLE dragging the list keeps the drag from everything else.
        if (FOptions.Contains(sloOleDrag)) BeginDrag(header->code == LVN_BEGINRDRAG ? mbRight : mbLeft);
        return;
      }
      break;
    }
    default: break;
  }
  TRzCustomListView::Dispatch(Message);
}
