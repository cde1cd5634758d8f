// The shell tree in drag and drop: a node dragged out as a shell data object, and drops taken by
// the folder under the pointer, with scrolling near the edges and opening a node the pointer
// rests on.
#include "platform/controls/ActiveX.h"
#include "platform/system/Clock.h"
#include "shell/RzBusyScopes.h"
#include "shell/RzShellCtrls.h"
#include "shell/RzShellDragDrop.h"
#include "shell/RzShellTree.h"

namespace {
constexpr Integer kScrollMarginX = 26, kScrollMarginY = 20;
constexpr Cardinal kScrollInterval = 100;
constexpr Cardinal kAllEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

// The hover that opens a node: the system's mouse-hover time and rectangle where it tells them.
struct THover {
  Cardinal Time = 400;
  Integer Width = 2, Height = 2;
};
const THover& Hover() {
  static const THover hover = [] {
    THover h;
    UINT value = 0;
    if (SystemParametersInfo(SPI_GETMOUSEHOVERTIME, 0, &value, 0)) h.Time = value;
    return h;
  }();
  return hover;
}

using TDropTarget_shtv = TRzControlDropTarget<TRzCustomShellTree>;
}  // namespace

void TRzCustomShellTree::RegisterDropTarget() {
  if (FIDropTarget != nullptr || !FOptions.Contains(stoOleDrop)) return;
  FIDropTarget = new TDropTarget_shtv(this);
  FIDropTarget->_AddRef();
  RegisterDragDrop(Handle(), FIDropTarget);
}

void TRzCustomShellTree::RevokeDropTarget() {
  if (FIDropTarget == nullptr) return;
  if (HandleAllocated()) RevokeDragDrop(Handle());
  FIDropTarget->_Release();
  FIDropTarget = nullptr;
}

// ---- the drag source --------------------------------------------------------------------------

DWORD TRzCustomShellTree::GetDragDropAttributesForNode(TTreeNode* Node) {
  TRzShellTreeData* data = GetDataFromNode(Node);
  if (data == nullptr || data->ParentIShf() == nullptr) return kAllEffects;
  DWORD attributes = kAllEffects;
  PCItemIDList items[1] = {data->RelativeIdList()};
  if (Failed(data->ParentIShf()->GetAttributesOf(1, items, &attributes))) return kAllEffects;
  return attributes & kAllEffects;
}

void TRzCustomShellTree::DoOleDrag(TMouseButton Button) {
  TRzShellTreeData* data = GetDataFromNode(FDragNode);
  HRESULT result = DRAGDROP_S_CANCEL;
  {
    // The dragged node stays while the drag runs; the refresh comes after it.
    TRefreshHold hold(FRefresh, this);
    FIDataObject = new TDataObject_shtv(data->Parent()->AbsoluteIdList(), {data->RelativeIdList()});
    FIDataObject->_AddRef();
    IDropSource* source = new TDropSource_shlvtv(Button == mbRight ? MK_RBUTTON : MK_LBUTTON);
    source->_AddRef();
    DWORD effect = DROPEFFECT_NONE;
    // However the drag ends, a drop handler's exception included, the drag's objects go.
    auto endDrag = [this, source] {
      source->_Release();
      FIDataObject->_Release();
      FIDataObject = nullptr;
    };
    try {
      result = DoDragDrop(FIDataObject, source, GetDragDropAttributesForNode(FDragNode), &effect);
    } catch (...) {
      endDrag();
      throw;
    }
    endDrag();
  }
  if (std::exchange(FRefresh.Pending, false) || result == DRAGDROP_S_DROP) RefreshNodes();
}

// A node dragged beyond the drag distance (the platform's begin-drag notification).
void TRzCustomShellTree::BeginDrag(TTreeNode* Node, TMouseButton Button) {
  FDragNode = Node;
  SetDropTarget(Node);
  try {
    if (TRzShellTreeData* data = GetDataFromNode(Node); data != nullptr && data->Parent() != nullptr) DoOleDrag(Button);
  } catch (...) {
    FDragNode = nullptr;
    SetDropTarget(nullptr);
    throw;
  }
  FDragNode = nullptr;
  SetDropTarget(nullptr);
}

// ---- the drop target --------------------------------------------------------------------------

// The folder under a client point and its drop target (none for the root, empty space, a node
// of no item, or a folder that takes no drops).
TTreeNode* TRzCustomShellTree::DropNodeAt(TPoint Client, IDropTarget_NRC*& Target) {
  Target = nullptr;
  TTreeNode* node = GetNodeAt(Client.X, Client.Y);
  TRzShellTreeData* data = GetDataFromNode(node);
  if (data == nullptr || node->Parent() == nullptr) return nullptr;
  if (Failed(data->GetIDropTarget(OwnerWindow(), Target))) Target = nullptr;
  return node;
}

HRESULT TRzCustomShellTree::OleDragEnter(IDataObject_NRC* DataObject, DWORD KeyState, TPoint Point, DWORD& Effect) {
  FLastAutoScrollTick = GetTickCount();
  if (FILastDropDataObject != nullptr) FILastDropDataObject->_Release();
  FILastDropDataObject = DataObject;
  FILastDropDataObject->_AddRef();
  FInitialDropKeyState = KeyState;
  const TPoint client = ScreenToClient(Point);
  FLastAutoOpenPos = client;
  FLastAutoOpenTick = GetTickCount();
  IDropTarget_NRC* target = nullptr;
  TTreeNode* node = DropNodeAt(client, target);
  SetDropTarget(node != nullptr ? node : FDragNode);
  if (target == nullptr) {
    Effect = DROPEFFECT_NONE;
    return S_OK;
  }
  const HRESULT result = target->DragEnter(DataObject, KeyState, Point, &Effect);
  target->DragLeave();
  target->_Release();
  return result;
}

HRESULT TRzCustomShellTree::OleDragOver(DWORD KeyState, TPoint Point, DWORD& Effect) {
  const TPoint client = ScreenToClient(Point);
  IDropTarget_NRC* target = nullptr;
  TTreeNode* node = DropNodeAt(client, target);
  HRESULT result = S_OK;
  SetDropTarget(node != nullptr ? node : FDragNode);
  if (target != nullptr) {
    DWORD entered = Effect;
    target->DragEnter(FILastDropDataObject, KeyState, Point, &entered);
    result = target->DragOver(KeyState, Point, &Effect);
    target->DragLeave();
    target->_Release();
  } else {
    Effect = DROPEFFECT_NONE;
  }
  OleDragScroll(client);
  Effect |= DROPEFFECT_SCROLL;
  return result;
}

HRESULT TRzCustomShellTree::OleDragLeave() {
  if (FILastDropDataObject != nullptr) FILastDropDataObject->_Release();
  FILastDropDataObject = nullptr;
  SetDropTarget(nullptr);
  return S_OK;
}

HRESULT TRzCustomShellTree::OleDrop(IDataObject_NRC* DataObject, DWORD KeyState, TPoint Point, DWORD& Effect) {
  IDropTarget_NRC* target = nullptr;
  TTreeNode* node = DropNodeAt(ScreenToClient(Point), target);
  HRESULT result = S_OK;
  try {
    if (node != nullptr && target != nullptr) {
      // The drop comes with the buttons up: the folder learns which one dragged.
      KeyState |= FInitialDropKeyState & (MK_LBUTTON | MK_RBUTTON);
      DWORD effect = Effect;
      target->DragEnter(DataObject, KeyState, Point, &effect);
      target->DragOver(KeyState, Point, &effect);
      Effect &= GetDataObjectEffects(DataObject);
      {
        THourglass hourglass;
        result = target->Drop(DataObject, KeyState, Point, &Effect);
      }
      // The node at the top stays at the top when it survives the refresh.
      TTreeNode* top = TopItem();
      const String topPath = top != nullptr ? PathFromNode(top) : String();
      RefreshNodes();
      if (TTreeNode* again = top != nullptr ? NodeFromPath(topPath) : nullptr) SetTopItem(again);
    }
  } catch (...) {
    if (target != nullptr) target->_Release();
    OleDragLeave();
    throw;
  }
  if (target != nullptr) target->_Release();
  OleDragLeave();
  return result;
}

// Near an edge the tree scrolls a line at most every 100 ms; resting on a closed node opens it.
void TRzCustomShellTree::OleDragScroll(TPoint Point) {
  const Cardinal now = GetTickCount();
  if (now - FLastAutoScrollTick > kScrollInterval) {
    const Integer top = TopItem() != nullptr ? TopItem()->AbsoluteIndex() : 0;
    if (Point.X < kScrollMarginX) Perform(WM_HSCROLL, SB_LINEUP, 0);
    else if (Point.X > ClientWidth() - kScrollMarginX) Perform(WM_HSCROLL, SB_LINEDOWN, 0);
    if (Point.Y < kScrollMarginY) Perform(WM_VSCROLL, SB_LINEUP, 0);
    else if (Point.Y > ClientHeight() - kScrollMarginY) Perform(WM_VSCROLL, SB_LINEDOWN, 0);
    if ((TopItem() != nullptr ? TopItem()->AbsoluteIndex() : 0) != top) FLastAutoOpenTick = now;
    FLastAutoScrollTick = now;
  }
  const THover& hover = Hover();
  const TRect rest(FLastAutoOpenPos.X - hover.Width / 2, FLastAutoOpenPos.Y - hover.Height / 2,
                   FLastAutoOpenPos.X + hover.Width, FLastAutoOpenPos.Y + hover.Height);
  const bool resting = PtInRect(rest, Point);
  bool opened = false;
  if (resting && now - FLastAutoOpenTick >= hover.Time) {
    TTreeNode* node = GetNodeAt(FLastAutoOpenPos.X, FLastAutoOpenPos.Y);
    if (node != nullptr && node->HasChildren() && !node->Expanded()) {
      TRaised quiet(FIgnoreErrors);
      try {
        node->Expand(false);
      } catch (const Exception&) {
        node->SetHasChildren(false);
      }
      opened = true;
    }
  }
  if (opened || !resting) {
    FLastAutoOpenPos = Point;
    FLastAutoOpenTick = now;
  }
}
