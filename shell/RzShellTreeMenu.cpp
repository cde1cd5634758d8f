// The shell tree's context menu: the item's own commands from its folder, Send To, and the
// rename command taken as editing in place.
#include "platform/controls/MenuWindow.h"
#include "shell/RzBusyScopes.h"
#include "shell/RzShellCtrls.h"
#include "shell/RzShellTree.h"

namespace {
// The menu's own commands start here; below are the Send To entries.
constexpr Cardinal kFirstCommand = 1000;
constexpr Integer kRenameCommand = 1018;
// Explorer's menu, with rename unless the tree is read-only.
constexpr Cardinal kExploreFlags = 4, kCanRenameFlag = 0x10;
}  // namespace

void TRzCustomShellTree::DoNodeContextMenu(TTreeNode* Node, TPoint& Pos, TPopupMenu*& Menu) {
  TRzCustomTreeView::DoNodeContextMenu(Node, Pos, Menu);
  if (!FOptions.Contains(stoContextMenus) || Node == nullptr) return;
  ProcessMenu(Node, Pos);
  Menu = nullptr;
}

void TRzCustomShellTree::ProcessMenu(TTreeNode* Node, TPoint Point) {
  TRzShellTreeData* data = GetDataFromNode(Node);
  if (data == nullptr || data->ParentIShf() == nullptr || PidlSize(data->AbsoluteIdList()) <= 2) return;
  PCItemIDList items[1] = {data->RelativeIdList()};
  IContextMenu_NRC* contextMenu = nullptr;
  HMENU menu = nullptr;
  const HWND owner = OwnerWindow();
  {
    // Refreshes wait while the menu is up: the node it was made for stays until the choice has run.
    TRefreshHold hold(FRefresh, this);
    try {
      const Cardinal flags = kExploreFlags | (ReadOnly() ? 0 : kCanRenameFlag);
      if (Succeeded(BuildItemContextMenu(owner, data->ParentIShf(), 1, items, flags, kFirstCommand, contextMenu, menu))) {
        const TPoint screen = ClientToScreen(Point);
        FActiveContextMenu = contextMenu;
        const Integer id = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.X, screen.Y, 0, Handle(), nullptr);
        if (id >= 1 && id < static_cast<Integer>(kFirstCommand)) {
          ProcessSendTo(Node, id - 1);
        } else if (id == kRenameCommand) {
          Node->EditText();
        } else if (id >= static_cast<Integer>(kFirstCommand)) {
          InvokeContextCommand(owner, contextMenu, reinterpret_cast<const char*>(static_cast<NativeUInt>(id - kFirstCommand)));
          RefreshNodes();
        }
      }
    } catch (...) {
      EndMenu(contextMenu, menu);
      throw;
    }
    EndMenu(contextMenu, menu);
  }
  // The tree follows the command, and any change made while the menu was up, at once.
  if (std::exchange(FRefresh.Pending, false)) RefreshNodes();
}

// What ProcessMenu always does last: the menu goes.
void TRzCustomShellTree::EndMenu(IContextMenu_NRC* ContextMenu, HMENU Menu) {
  FActiveContextMenu = nullptr;
  if (ContextMenu != nullptr) ContextMenu->_Release();
  if (Menu != nullptr) DestroyMenu(Menu);
}

void TRzCustomShellTree::ProcessSendTo(TTreeNode* Node, Integer Index) {
  TRzShellTreeData* data = GetDataFromNode(Node);
  if (data == nullptr || FSendTo == nullptr || Index < 0 || Index >= FSendTo->Count()) return;
  TRzShellTreeData* parent = data->Parent();
  SendToTarget(FSendTo->Strings(Index), parent != nullptr ? parent->AbsoluteIdList() : nullptr, {data->RelativeIdList()});
}

// The menu messages while an item's menu is tracked: its own owner-drawn items and Send To.
bool TRzCustomShellTree::MenuMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_INITMENUPOPUP:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_MENUCHAR:
      TRzCustomTreeView::Dispatch(Message);
      if (FActiveContextMenu == nullptr) return true;
      if (Message.Msg == WM_INITMENUPOPUP) HandleMenuInitPopup(Message, FActiveContextMenu, FSendTo);
      else if (Message.Msg == WM_DRAWITEM) HandleMenuDrawItem(Message, FActiveContextMenu, FSendTo, GetSystemImageList(0));
      else if (Message.Msg == WM_MEASUREITEM) HandleMenuMeasureItem(Message, FActiveContextMenu, FSendTo);
      else HandleMenuChar(Message, FActiveContextMenu, FSendTo);
      return true;
    case WM_MENUSELECT:
      HandleMenuSelect(Message, FActiveContextMenu, this, [this](TObject* Sender, const String& Hint) {
        if (OnPopupHint.Assigned()) OnPopupHint(Sender, Hint);
      });
      return true;
    default: return false;
  }
}
