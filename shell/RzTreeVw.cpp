// The framed tree view: properties, item height, colours, painting, context menus and the wheel.
#include "shell/RzTreeVw.h"

#include "platform/classes/Properties.h"
#include "platform/controls/Edit.h"
#include "shell/RzShellCtrls.h"
#include "widgets/RzUtils.h"

using namespace Rz;

const TClassInfo& TRzCustomTreeView::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TRzCustomTreeView, TCustomTreeView>(u"TRzCustomTreeView").Build();
  return info;
}

TRzCustomTreeView::TRzCustomTreeView(TComponent* AOwner)
    : TRzFramedControl<TCustomTreeView>(AOwner), FSelectionPen(std::make_unique<TPen>()) {
  FSelectionPen->SetColor(clBtnShadow);
  FSelectionPen->OnChange = [this](TObject*) { Invalidate(); };
  SetTabStop(true);
  SetParentColor(false);
}

TRzCustomTreeView::~TRzCustomTreeView() { FSelectionPen->OnChange = nullptr; }

// ---- properties -------------------------------------------------------------------------------

void TRzCustomTreeView::SetAutoSelect(bool Value) {
  if (FAutoSelect == Value) return;
  FAutoSelect = Value;
  if (Value) SetAutoExpand(false);
}

void TRzCustomTreeView::SetAutoExpand(bool Value) {
  TCustomTreeView::SetAutoExpand(Value);
  if (Value) SetAutoSelect(false);
}

void TRzCustomTreeView::SetSelectionPen(TPen* Value) {
  FSelectionPen->Assign(Value);
  Invalidate();
}

void TRzCustomTreeView::SetItemHeight(Integer Value) {
  if (FItemHeight == Value) return;
  FItemHeight = Value;
  UpdateItemHeight();
}

void TRzCustomTreeView::SetItemHeightMargin(Integer Value) {
  if (FItemHeightMargin == Value) return;
  FItemHeightMargin = Value;
  UpdateItemHeight();
}

TTreeNode* TRzCustomTreeView::Selected() const {
  if (!HandleAllocated()) return nullptr;
  if (RightClickSelect() && FRClickNode != nullptr) return FRClickNode;
  return TCustomTreeView::Selected();
}

// -1 hands the height back to the platform; a margin sizes the rows from the font.
void TRzCustomTreeView::UpdateItemHeight() {
  if (!HandleAllocated()) return;
  if (FItemHeight < 0) FItemHeight = 0;
  Integer height = FItemHeight;
  if (height == 0) height = FItemHeightMargin != 0 ? GetFontLineHeight(Font()) + 2 * FItemHeightMargin : -1;
  Perform(TVM_SETITEMHEIGHT, static_cast<WPARAM>(height), 0);
}

// Under a custom visual style the style's colours stay.
void TRzCustomTreeView::UpdateColors() {
  if (UsingSystemStyle()) TRzFramedControl<TCustomTreeView>::UpdateColors();
}

void TRzCustomTreeView::RepaintFrame() {
  if (HandleAllocated()) RedrawWindowFrame(Handle(), TRect(0, 0, Width(), Height()));
}

void TRzCustomTreeView::CreateWnd() {
  TRzFramedControl<TCustomTreeView>::CreateWnd();
  UpdateItemHeight();
}

void TRzCustomTreeView::Loaded() {
  TCustomTreeView::Loaded();
  UpdateItemHeight();
  UpdateColors();
  UpdateFrame(false, false);
}

// ---- expansion --------------------------------------------------------------------------------

void TRzCustomTreeView::Expand(TTreeNode* Node) {
  TRzFramedControl<TCustomTreeView>::Expand(Node);
  if (FAutoSelect) SetSelected(Node);
}

void TRzCustomTreeView::Collapse(TTreeNode* Node) {
  if (FAutoSelect) SetSelected(Node);
  TRzFramedControl<TCustomTreeView>::Collapse(Node);
}

void TRzCustomTreeView::FullExpand() {
  const bool saved = std::exchange(FAutoSelect, false);
  TCustomTreeView::FullExpand();
  FAutoSelect = saved;
}

void TRzCustomTreeView::FullCollapse() {
  const bool saved = std::exchange(FAutoSelect, false);
  TCustomTreeView::FullCollapse();
  FAutoSelect = saved;
}

void TRzCustomTreeView::UpdateStateIndexDisplay(TTreeNode* Node) {
  // The platform reads state pictures as it paints: the node and its descendants are repainted.
  if (Node == nullptr) return;
  InvalidateNode(Node, false, false);
  for (TTreeNode* child = Node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    UpdateStateIndexDisplay(child);
}

void TRzCustomTreeView::InvalidateNode(TTreeNode* Node, bool TextOnly, bool EraseBkgnd) {
  if (Node == nullptr || !HandleAllocated()) return;
  const TRect r = Node->DisplayRect(TextOnly);
  InvalidateRect(Handle(), &r, EraseBkgnd);
}

// ---- painting ---------------------------------------------------------------------------------

void TRzCustomTreeView::Paint() {
  TRzFramedControl<TCustomTreeView>::Paint();
  PaintUnfocusedSelection();
}

// A custom style hides the unfocused selection's grey: a rectangle shows where it is.
void TRzCustomTreeView::PaintUnfocusedSelection() {
  TTreeNode* selected = TCustomTreeView::Selected();
  const bool editing = EditControl() != nullptr && EditControl()->Focused();
  if (HideSelection() || Focused() || editing || selected == nullptr || UsingSystemStyle()) return;
  TCanvas* canvas = Canvas();
  canvas->Pen()->Assign(FSelectionPen.get());
  canvas->Brush()->SetStyle(bsClear);
  canvas->Rectangle(selected->DisplayRect(true));
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetStyle(psSolid);
  canvas->Brush()->SetStyle(bsSolid);
}

// ---- context menus ----------------------------------------------------------------------------

void TRzCustomTreeView::ShowMenu(TPopupMenu* Menu, TPoint Pos) {
  SendCancelMode(nullptr);
  Menu->SetPopupComponent(this);
  const TPoint screen = ClientToScreen(Pos);
  Menu->Popup(screen.X, screen.Y);
}

void TRzCustomTreeView::DoNodeContextMenu(TTreeNode* Node, TPoint& Pos, TPopupMenu*& Menu) {
  if (OnNodeContextMenu.Assigned()) OnNodeContextMenu(this, Node, Pos, Menu);
}

// The click's point comes from its release, not from where a program behind its input finds the
// pointer: the menu is for the node clicked. The tree tells of the click while the release is
// being handled, before the release reaches Dispatch.
void TRzCustomTreeView::WndProc(TMessage& Message) {
  if (Message.Msg == WM_RBUTTONUP) FRightReleaseAt = TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
  TRzFramedControl<TCustomTreeView>::WndProc(Message);
}

void TRzCustomTreeView::RightClickMenu() {
  TPoint pos = FRightReleaseAt;
  FRClickNode = GetNodeAt(pos.X, pos.Y);
  if (FRClickNode == nullptr) FRClickNode = TCustomTreeView::Selected();
  if (FRClickNode != nullptr) {
    TPopupMenu* menu = PopupMenu();
    DoNodeContextMenu(FRClickNode, pos, menu);
    if (menu != nullptr) ShowMenu(menu, pos);
  }
  FRClickNode = nullptr;
  FMenuAlreadyHandled = true;
}

void TRzCustomTreeView::NodeContextMenu(TTreeNode* Node, TPoint Pos) {
  TPopupMenu* menu = PopupMenu();
  DoNodeContextMenu(Node, Pos, menu);
  if (menu != PopupMenu()) FMenuAlreadyHandled = true;
  if (menu != nullptr) ShowMenu(menu, Pos);
}

void TRzCustomTreeView::KeyboardContextMenu() {
  if (TTreeNode* node = TCustomTreeView::Selected()) {
    const TRect r = node->DisplayRect(true);
    NodeContextMenu(node, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  } else if (PopupMenu() != nullptr) {
    ShowMenu(PopupMenu(), TPoint(0, 0));
  }
}

// What the control does not take goes on to the framework's own popup handling.
void TRzCustomTreeView::ContextMenuRequest(TMessage& Message) {
  // The click's menu has been shown: no other (a parent's) shows after it.
  if (FMenuAlreadyHandled) {
    Message.Result = 1;
    return;
  }
  if (TCustomTreeView::Selected() != nullptr) {
    TRzFramedControl<TCustomTreeView>::Dispatch(Message);
    return;
  }
  if (Message.LParam == -1) {
    KeyboardContextMenu();
  } else {  // the screen point the menu was asked for at
    NodeContextMenu(nullptr, ScreenToClient(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam))));
  }
  Message.Result = 1;
}

// The release after a right click that showed its menu must not show the control's menu again.
void TRzCustomTreeView::RightButtonUp(TMessage& Message) {
  TPopupMenu* menu = PopupMenu();
  if (!FMenuAlreadyHandled || menu == nullptr) {
    TRzFramedControl<TCustomTreeView>::Dispatch(Message);
    return;
  }
  const bool saved = menu->AutoPopup();
  menu->SetAutoPopup(false);
  try {
    TRzFramedControl<TCustomTreeView>::Dispatch(Message);
  } catch (...) {
    menu->SetAutoPopup(saved);
    FMenuAlreadyHandled = false;
    throw;
  }
  menu->SetAutoPopup(saved);
  FMenuAlreadyHandled = false;
}

void TRzCustomTreeView::KeyDown(Word& Key, TShiftState Shift) {
  if ((Key == VK_APPS && !Shift.Contains(ssShift)) || (Key == VK_F10 && Shift == TShiftState{ssShift})) {
    Key = 0;
    KeyboardContextMenu();
  }
  TRzFramedControl<TCustomTreeView>::KeyDown(Key, Shift);
}

// ---- wheel ------------------------------------------------------------------------------------

bool TRzCustomTreeView::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (WheelDelta < 0) return ScrollControl(this, SB_VERT, SB_LINEDOWN, SB_PAGEDOWN);
  return ScrollControl(this, SB_VERT, SB_LINEUP, SB_PAGEUP);
}

void TRzCustomTreeView::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_NOTIFY:
      if (reinterpret_cast<const NMHDR*>(Message.LParam)->code == NM_RCLICK) RightClickMenu();
      break;
    case WM_RBUTTONUP:
      RightButtonUp(Message);
      return;
    case WM_CONTEXTMENU:
      ContextMenuRequest(Message);
      return;
    default: break;
  }
  TRzFramedControl<TCustomTreeView>::Dispatch(Message);
}
