// The shell list as a drop target: items dropped on a folder item go to that folder, dropped on
// empty space they go to the folder shown; the item that would take them is highlighted, and the
// list scrolls when the pointer comes near an edge.
#include "platform/controls/ActiveX.h"
#include "platform/system/Clock.h"
#include "shell/RzBusyScopes.h"
#include "shell/RzShellCtrls.h"
#include "shell/RzShellDragDrop.h"
#include "shell/RzShellList.h"

namespace {
constexpr Integer kScrollMarginX = 26, kScrollMarginY = 20;
constexpr Cardinal kScrollInterval = 100;

using TDropTarget_shlv = TRzControlDropTarget<TRzCustomShellList>;
}  // namespace

// What lies under the pointer: a target with the item to highlight (none when the folder shown
// takes the drop), or no target over an item of the application's or over empty space while
// the list's own items are dragged (the same folder would take them back).
struct TRzCustomShellList::TDropSpot {
  IDropTarget_NRC* Target = nullptr;  // a reference the spot releases
  TListItem* Highlight = nullptr;
  bool OverOtherItem = false;
  bool OwnEmpty = false;

  TDropSpot() = default;
  TDropSpot(const TDropSpot&) = delete;
  TDropSpot& operator=(const TDropSpot&) = delete;
  TDropSpot(TDropSpot&& Other) noexcept
      : Target(std::exchange(Other.Target, nullptr)), Highlight(Other.Highlight),
        OverOtherItem(Other.OverOtherItem), OwnEmpty(Other.OwnEmpty) {}
  ~TDropSpot() {
    if (Target != nullptr) Target->_Release();
  }
};

void TRzCustomShellList::RegisterDropTarget() {
  if (FIDropTarget != nullptr || !FOptions.Contains(sloOleDrop) || !HandleAllocated()) return;
  FIDropTarget = new TDropTarget_shlv(this);
  FIDropTarget->_AddRef();
  RegisterDragDrop(Handle(), FIDropTarget);
}

void TRzCustomShellList::RevokeDropTarget() {
  if (FIDropTarget == nullptr) return;
  if (HandleAllocated()) RevokeDragDrop(Handle());
  FIDropTarget->_Release();
  FIDropTarget = nullptr;
}

IDropTarget_NRC* TRzCustomShellList::FolderDropTarget() {
  void* target = nullptr;
  if (FIShfPidl == nullptr || Failed(GetDropTargetOfPidl(FIShfPidl, IDropTarget_NRC::IID, target))) return nullptr;
  return static_cast<IDropTarget_NRC*>(target);
}

TRzCustomShellList::TDropSpot TRzCustomShellList::DropSpotAt(TPoint Client) {
  TDropSpot spot;
  TListItem* item = GetItemAt(Client.X, Client.Y);
  if (TRzShellListData* data = GetDataFromItem(item)) {
    PCItemIDList items[] = {data->RelativeIdList()};
    void* target = nullptr;
    if (FIShf != nullptr &&
        Succeeded(FIShf->GetUIObjectOf(OwnerWindow(), 1, items, IDropTarget_NRC::IID, nullptr, &target)) &&
        target != nullptr) {
      spot.Target = static_cast<IDropTarget_NRC*>(target);
      spot.Highlight = item;
    } else {
      spot.Target = FolderDropTarget();  // a file: its folder takes the drop
    }
  } else if (FDragging) {
    spot.OwnEmpty = true;
    spot.OverOtherItem = item != nullptr;
  } else if (item != nullptr) {
    spot.OverOtherItem = true;
  } else {
    spot.Target = FolderDropTarget();
  }
  return spot;
}

HRESULT TRzCustomShellList::OleDragEnter(IDataObject_NRC* DataObject, DWORD KeyState, TPoint Point, DWORD& Effect) {
  FLastAutoScrollTick = GetTickCount();
  if (FILastDropDataObject != nullptr) FILastDropDataObject->_Release();
  FILastDropDataObject = DataObject;
  FILastDropDataObject->_AddRef();
  FInitialDropKeyState = KeyState;
  TDropSpot spot = DropSpotAt(ScreenToClient(Point));
  HRESULT result = S_OK;
  if (spot.Target != nullptr) {
    result = spot.Target->DragEnter(DataObject, KeyState, Point, &Effect);
    spot.Target->DragLeave();
  } else {
    // Own items dragged with the right button may be copied beside themselves.
    Effect = spot.OwnEmpty && (KeyState & MK_RBUTTON) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  SetDropTarget(spot.Target != nullptr && Effect != DROPEFFECT_NONE ? spot.Highlight : nullptr);
  return result;
}

HRESULT TRzCustomShellList::OleDragOver(DWORD KeyState, TPoint Point, DWORD& Effect) {
  const TPoint client = ScreenToClient(Point);
  TDropSpot spot = DropSpotAt(client);
  if (spot.OverOtherItem || (spot.OwnEmpty && (KeyState & MK_RBUTTON))) {
    Effect = DROPEFFECT_COPY;
    SetDropTarget(nullptr);
    return S_OK;
  }
  HRESULT result = S_OK;
  if (spot.Target != nullptr) {
    DWORD entered = Effect;
    spot.Target->DragEnter(FILastDropDataObject, KeyState, Point, &entered);
    result = spot.Target->DragOver(KeyState, Point, &Effect);
    spot.Target->DragLeave();
  } else {
    Effect = DROPEFFECT_NONE;
  }
  SetDropTarget(Effect != DROPEFFECT_NONE ? spot.Highlight : nullptr);
  OleDragScroll(client);
  Effect |= DROPEFFECT_SCROLL;
  return result;
}

HRESULT TRzCustomShellList::OleDragLeave() {
  if (FILastDropDataObject != nullptr) FILastDropDataObject->_Release();
  FILastDropDataObject = nullptr;
  SetDropTarget(nullptr);
  return S_OK;
}

HRESULT TRzCustomShellList::OleDrop(IDataObject_NRC* DataObject, DWORD KeyState, TPoint Point, DWORD& Effect) {
  TDropSpot spot = DropSpotAt(ScreenToClient(Point));
  // Own items dropped beside themselves with the right button are copies, never moved onto
  // themselves; with the left button they stay where they are.
  if (spot.OwnEmpty && !spot.OverOtherItem && (FInitialDropKeyState & MK_RBUTTON)) {
    spot.Target = FolderDropTarget();
    Effect &= ~DWORD(DROPEFFECT_MOVE);
  }
  HRESULT result = S_OK;
  try {
    if (spot.Target != nullptr) {
      // The drop comes with the buttons up: the folder learns which one dragged.
      KeyState |= FInitialDropKeyState & (MK_LBUTTON | MK_RBUTTON);
      DWORD effect = Effect;
      spot.Target->DragEnter(DataObject, KeyState, Point, &effect);
      spot.Target->DragOver(KeyState, Point, &effect);
      Effect &= GetDataObjectEffects(DataObject);
      {
        THourglass hourglass;
        result = spot.Target->Drop(DataObject, KeyState, Point, &Effect);
      }
      RefreshItems();
    } else {
      Effect = DROPEFFECT_NONE;
    }
  } catch (...) {
    OleDragLeave();
    throw;
  }
  OleDragLeave();
  return result;
}

void TRzCustomShellList::OleDragScroll(TPoint Point) {
  const Cardinal now = GetTickCount();
  if (now - FLastAutoScrollTick <= kScrollInterval) return;
  if (Point.X < kScrollMarginX) Perform(WM_HSCROLL, SB_LINEUP, 0);
  else if (Point.X > ClientWidth() - kScrollMarginX) Perform(WM_HSCROLL, SB_LINEDOWN, 0);
  if (Point.Y < kScrollMarginY) Perform(WM_VSCROLL, SB_LINEUP, 0);
  else if (Point.Y > ClientHeight() - kScrollMarginY) Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  FLastAutoScrollTick = now;
}
