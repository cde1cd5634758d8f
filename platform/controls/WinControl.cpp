// TWinControl: children, the window handle, the native window of a parentless control, showing,
// and the message procedure of windowed controls.

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/controls/ControlDock.h"
#include "platform/controls/ControlTree.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/Exceptions.h"

// The table is built on the first call and shared by later ones. A Default or Stored call
// qualifies the Property just before it, so keep each pair together when inserting an entry. Ctl3D
// asks IsCtl3DStored instead of naming a constant, because its value can come from the parent.
const TClassInfo& TWinControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TWinControl, TControl>(u"TWinControl")
                                     .Property(u"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                                     .Default(-1)
                                     .Property(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
                                     .Default(false)
                                     .Property(u"BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth)
                                     .Default(0)
                                     .Property(u"Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D)
                                     .Stored(&TWinControl::IsCtl3DStored)
                                     .Property(u"ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D)
                                     .Default(true)
                                     .Property(u"DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered)
                                     .Default(false)
                                     .Property(u"OnEnter", &TWinControl::OnEnter)
                                     .Property(u"OnExit", &TWinControl::OnExit)
                                     .Property(u"OnKeyDown", &TWinControl::OnKeyDown)
                                     .Property(u"OnKeyPress", &TWinControl::OnKeyPress)
                                     .Property(u"OnKeyUp", &TWinControl::OnKeyUp)
                                     .Property(u"DockSite", &TWinControl::DockSite, &TWinControl::SetDockSite)
                                     .Default(false)
                                     .Property(u"UseDockManager", &TWinControl::UseDockManager,
                                               &TWinControl::SetUseDockManager)
                                     .Default(false)
                                     .Property(u"OnDockDrop", &TWinControl::OnDockDrop)
                                     .Property(u"OnDockOver", &TWinControl::OnDockOver)
                                     .Property(u"OnGetSiteInfo", &TWinControl::OnGetSiteInfo)
                                     .Property(u"OnUnDock", &TWinControl::OnUnDock)
                                     .Build();
  return info;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// The control gets no owner, so whoever calls this must delete it. ParentWindow is just remembered
// here; CreateParams later looks it up with FindControl to name the window's parent.
TWinControl* TWinControl::CreateParented(HWND ParentWindow) {
  auto* control = new TWinControl(nullptr);
  control->FParentWindow = ParentWindow;
  return control;
}

TWinControl::~TWinControl() {
  // The dock manager gives the window procedure back before it is stopped.
  FDockManager.reset();
  // Docked controls can outlive their site, so their back pointers are cleared before the list
  // goes.
  for (TControl* client : FDockClients) client->FHostDockSite = nullptr;
  FDockClients.clear();
  // The parts of derived classes are gone: messages to this control have nobody to answer them.
  WindowProc = [](TMessage&) {};
  Destroying();
  TControlTree::ControlGoing(this);
  // RemoveControl sends its messages to the parent, which is still whole; anything sent to this
  // control now lands in the empty procedure set above. The parent also realigns the siblings that
  // stay.
  if (FParent != nullptr) FParent->RemoveControl(this);
  // The children stay with their owners; they only lose this parent.
  for (TControl* child : FControls) {
    TControlTree::ControlGoing(child);
    // The link is cut directly instead of through RemoveControl, which would erase from FControls
    // while this loop walks it.
    child->FParent = nullptr;
  }
  FControls.clear();
  // This has to precede DestroyHandle: it compares the active window with FHandle, and a handle
  // already nulled would leave the active-window entry pointing at a dead window.
  DestroyNativeWindow();
  DestroyHandle();
}

// ---- children --------------------------------------------------------------------------------

Integer TWinControl::WinControlCount() const {
  return static_cast<Integer>(
      std::count_if(FControls.begin(), FControls.end(), [](TControl* c) { return dynamic_cast<TWinControl*>(c) != nullptr; }));
}

// AControl must not be in the list yet, since it is appended without a search.
// CM_CONTROLLISTCHANGE with 1 comes before the list changes and CM_CONTROLCHANGE with 1 after the
// child is in place; RemoveControl sends the pair with 0 in the opposite order, so
// CM_CONTROLCHANGE finds the child linked in both cases.
void TWinControl::InsertControl(TControl* AControl) {
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
  FControls.push_back(AControl);
  AControl->FParent = this;
  // Only a parentless control has a native window, as CreateNativeWindow requires. A former
  // top-level control gives its window up when it gains a parent.
  if (auto* win = dynamic_cast<TWinControl*>(AControl)) win->DestroyNativeWindow();
  // A control still being read from a stream skips the inherited look and the alignment, since its
  // properties are not complete. Loaded makes up for the Ctl3D part and realigns the control's own
  // children.
  if (!AControl->ComponentState().Contains(csReading)) {
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
      win->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
      if (win->Showing()) TControlTree::ShowingChanged(win);
    }
    AControl->Invalidate();
    AlignControl(AControl);
  }
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

// A control that is not in the list is ignored, so removing twice does no harm.
void TWinControl::RemoveControl(TControl* AControl) {
  auto it = std::find(FControls.begin(), FControls.end(), AControl);
  if (it == FControls.end()) return;
  if (AControl->FHostDockSite == this) ForgetDockClient(AControl);
  // Focus must be taken away while FParent is still set: RemoveFocus returns at once for a
  // parentless control and finds the form through the parent chain.
  if (auto* win = dynamic_cast<TWinControl*>(AControl)) win->RemoveFocus(true);
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  // This is recorded before the unlinking, because afterwards the control no longer depends on
  // this parent and the answer would be lost.
  const bool wasShowing = AControl->FVisible && Showing();
  if (AControl->FVisible) TControlTree::Damage(this, AControl->BoundsRect());
  TControlTree::ControlGoing(AControl);
  // The earlier iterator may be stale, as the CM_CONTROLCHANGE handler can add or remove children.
  // The control is searched for again and erased if it is still there.
  it = std::find(FControls.begin(), FControls.end(), AControl);
  if (it != FControls.end()) FControls.erase(it);
  AControl->FParent = nullptr;
  // The change is reported after FParent is cleared, so that Showing() already gives the new
  // answer for the control and everything inside it.
  if (auto* win = dynamic_cast<TWinControl*>(AControl); win != nullptr && wasShowing) TControlTree::ShowingChanged(win);
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  Realign();
}

// Keys must stop going to a control that is hidden, disabled or leaving its form, or that sits
// inside one that is.
void TWinControl::RemoveFocus(bool Removing) {
  if (FParent == nullptr) return;
  if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, Removing);
}

// A control contains itself, and nullptr gives false, so the result of FindControl can be passed
// in unchecked.
bool TWinControl::ContainsControl(TControl* Control) {
  for (TControl* c = Control; c != nullptr; c = c->FParent)
    if (c == this) return true;
  return false;
}

// Pos is in this control's client coordinates. Children are tried from the end of FControls, so
// the later of two overlapping ones wins, and windowed children are tried before graphic ones
// because they lie above them. CM_HITTEST can still refuse a point inside the bounds: for Pos (50,
// 30) and a child at (40, 20) it is asked about (10, 10).
TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls, bool AllLevels) {
  auto hits = [&](TControl* c) {
    if (!c->FVisible || (!c->FEnabled && !AllowDisabled)) return false;
    if (!PtInRect(c->BoundsRect(), Pos)) return false;
    return c->Perform(CM_HITTEST, 0, MakeLParam(Pos.X - c->FLeft, Pos.Y - c->FTop)) != 0;
  };
  TControl* result = nullptr;
  if (AllowWinControls)
    for (auto it = FControls.rbegin(); it != FControls.rend() && result == nullptr; ++it)
      if (dynamic_cast<TWinControl*>(*it) != nullptr && hits(*it)) result = *it;
  if (result == nullptr)
    for (auto it = FControls.rbegin(); it != FControls.rend() && result == nullptr; ++it)
      if (dynamic_cast<TWinControl*>(*it) == nullptr && hits(*it)) result = *it;
  if (AllLevels)
    if (auto* win = dynamic_cast<TWinControl*>(result)) {
      // Going through screen coordinates accounts for the child's frame; subtracting just its Left
      // and Top would be off by its client insets.
      const TPoint inner = win->ScreenToClient(ClientToScreen(Pos));
      // When nothing deeper is hit, the windowed child itself remains the answer. Lower levels
      // accept windowed controls whatever the caller passed, but keep its choice about disabled
      // ones.
      if (TControl* deeper = win->ControlAtPos(inner, AllowDisabled, true, true)) result = deeper;
    }
  return result;
}

void TWinControl::Broadcast(TMessage& Message) {
  // A handler may reparent or free children: walk a copy and skip those that left.
  const std::vector<TControl*> children = FControls;
  for (TControl* child : children) {
    if (std::find(FControls.begin(), FControls.end(), child) == FControls.end()) continue;
    child->WindowProc(Message);
    // The children share one message record, so the first nonzero Result ends the walk and goes
    // back to the sender. Notifications meant for every child rely on handlers leaving it at 0.
    if (Message.Result != 0) return;
  }
}

namespace {
void NotifyControls(TWinControl* Control, UINT Msg) {
  TMessage message{Msg, 0, 0, 0};
  Control->Broadcast(message);
}
}  // namespace

// Children with another owner are passed over, so a part that a control creates and owns itself is
// not reported to Root's caller.
void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TControl* child : FControls)
    if (child->Owner() == Root) Proc(child);
}

// Order must hold exactly the present children, rearranged: the list is replaced whole and no
// FParent is touched. Visible children are marked for repainting, since any of them may now be
// covered differently.
void TControlTree::Reorder(TWinControl* Parent, const std::vector<TControl*>& Order) {
  if (Order == Parent->FControls) return;
  Parent->FControls = Order;
  for (TControl* c : Order)
    if (c->FVisible) Damage(Parent, c->BoundsRect());
}

// ---- appearance ------------------------------------------------------------------------------

void TWinControl::SetCtl3D(bool Value) {
  // Assigning the value already in force returns before ParentCtl3D is cleared, so it does not cut
  // the link to the parent's setting.
  if (FCtl3D == Value) return;
  FCtl3D = Value;
  FParentCtl3D = false;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetParentCtl3D(bool Value) {
  if (FParentCtl3D == Value) return;
  FParentCtl3D = Value;
  if (Value && FParent != nullptr) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

// ---- window ----------------------------------------------------------------------------------

HWND TWinControl::Handle() {
  // The handle is made on first demand, so merely asking for it has a side effect. Code that just
  // wants to know whether one exists tests FHandle.
  if (FHandle == nullptr) CreateHandle();
  return FHandle;
}

void TWinControl::CreateHandle() {
  if (FHandle == nullptr) CreateWnd();
}

void TWinControl::CreateWnd() {
  // WindowProc is looked up for each message, so a procedure installed later, as the up-down does
  // with its associate, takes effect without recreating the handle. The lambda holds a bare this,
  // so the handle must not outlive the control.
  FHandle = AllocateHWnd([this](TMessage& Message) { WindowProc(Message); });
  TControlTree::Handles()[FHandle] = this;
}

void TWinControl::DestroyHandle() {
  if (FHandle != nullptr) DestroyWnd();
}

void TWinControl::DestroyWnd() {
  // The map entry and FHandle are cleared before the handle is released, so FindControl no longer
  // returns this control if messages arrive during the release.
  HWND handle = FHandle;
  TControlTree::Handles().erase(handle);
  FHandle = nullptr;
  DeallocateHWnd(handle);
}

TWinControl* TWinControl::FindControl(HWND Handle) {
  if (Handle == nullptr) return nullptr;
  auto& handles = TControlTree::Handles();
  auto it = handles.find(Handle);
  return it != handles.end() ? it->second : nullptr;
}

TWinControl* FindControl(HWND Handle) { return TWinControl::FindControl(Handle); }

// Visibility must hold at each level up to the top, where the native window decides. A parentless
// control without a native window is not showing, even with FVisible set.
bool TWinControl::Showing() {
  if (!FVisible) return false;
  if (FParent != nullptr) return FParent->Showing();
  return FNativeWindow != nullptr && FNativeWindow->Showing();
}

TRect TWinControl::ClientRect() {
  const TRect insets = TControlTree::ClientInsets(this);
  // The size stops at 0 when the frame is larger than the control: a width of 3 with insets of 2
  // on both sides gives 0, not -1.
  return TRect(0, 0, std::max(0, Width() - insets.Left - insets.Right), std::max(0, Height() - insets.Top - insets.Bottom));
}

// The result is the screen position of the client area's top-left corner, built up through the
// parents. With the parent's client origin at (100, 80), a child at (10, 5) and insets of 2, it is
// (112, 87). FrameOffset counts only for a parentless control; a child's position is already
// relative to the parent's client area.
TPoint TWinControl::ClientOrigin() {
  const TPoint frame = TControlTree::FrameOffset(this);
  TPoint origin(FLeft + frame.X, FTop + frame.Y);
  if (FParent != nullptr) {
    const TPoint p = FParent->ClientOrigin();
    origin = TPoint(p.X + FLeft, p.Y + FTop);
  }
  const TRect insets = TControlTree::ClientInsets(this);
  return TPoint(origin.X + insets.Left, origin.Y + insets.Top);
}

void TWinControl::FrameChanged() { TControlTree::FrameSizeChanged(this); }

void TWinControl::SetStyle(DWORD Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  FrameChanged();
}

void TWinControl::SetExStyle(DWORD Value) {
  if (FExStyle == Value) return;
  FExStyle = Value;
  FrameChanged();
}

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (!TControlTree::CheckNewSize(this, AWidth, AHeight)) return;
  // Both flags are taken now because handling WM_WINDOWPOSCHANGED already writes the new bounds
  // into the fields, after which nothing would seem to have changed.
  const bool moved = ALeft != FLeft || ATop != FTop;
  const bool sized = AWidth != FWidth || AHeight != FHeight;
  if (!moved && !sized) return;
  WINDOWPOS pos;
  pos.hwnd = FHandle;
  pos.x = ALeft;
  pos.y = ATop;
  pos.cx = AWidth;
  pos.cy = AHeight;
  // Dispatch normally applies the bounds during this call, and the direct call below then returns
  // at once because they are equal.
  Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  // A handler that kept the message from the framework still gets the new bounds.
  TControlTree::ApplyWindowBounds(this, Bounds(ALeft, ATop, AWidth, AHeight));
  if (moved) {
    // WM_MOVE names where the client area now starts, in the parent's client coordinates.
    const TRect insets = TControlTree::ClientInsets(this);
    Perform(WM_MOVE, 0, MakeLParam(FLeft + insets.Left, FTop + insets.Top));
  }
  if (sized) {
    // WM_SIZE carries the client size, not the outer one, and it is measured after the new bounds
    // are in force. A control of 100 by 50 with insets of 2 all round reports 96 by 46.
    const TRect client = ClientRect();
    Perform(WM_SIZE, SIZE_RESTORED, MakeLParam(client.Width(), client.Height()));
  }
  RequestAlign();
}

void TControlTree::ApplyWindowBounds(TWinControl* Control, const TRect& Bounds) {
  if (Control->BoundsRect() == Bounds) return;
  const bool sized = Bounds.Width() != Control->FWidth || Bounds.Height() != Control->FHeight;
  // The old area is marked for repainting before the fields change and the new one after, so the
  // parent redraws what the control uncovers as well as where it lands.
  if (Control->FVisible && Control->FParent != nullptr) Damage(Control->FParent, Control->BoundsRect());
  Control->FLeft = Bounds.Left;
  Control->FTop = Bounds.Top;
  Control->FWidth = Bounds.Width();
  Control->FHeight = Bounds.Height();
  // The cached client insets were worked out for the old size; a pure move keeps them.
  if (sized) Control->FClientInsetsValid = false;
  Control->UpdateAnchorRules();
  if (Control->FParent != nullptr) {
    if (Control->FVisible) Damage(Control->FParent, Control->BoundsRect());
  } else if (Control->FNativeWindow != nullptr) {
    // The native window may be smaller than the control's bounds by these insets, which
    // CreateNativeWindow recorded. With bounds from 100 to 500 across and insets of 4 left and
    // right, it spans 104 to 496 before the frame offset is added.
    const TRect& in = Control->FNative->Insets;
    TRect nativeRect(Bounds.Left + in.Left, Bounds.Top + in.Top, Bounds.Right - in.Right, Bounds.Bottom - in.Bottom);
    const TPoint frame = FrameOffset(Control);
    OffsetRect(nativeRect, frame.X, frame.Y);
    // A native window that already has this rectangle is not told again.
    if (!(Control->FNativeWindow->Bounds() == nativeRect)) Control->FNativeWindow->SetBounds(nativeRect);
    if (sized) Control->FNative->ResizeBuffer(nativeRect.Width(), nativeRect.Height());
  }
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = Text();
  // Visibility and enabling live in their own fields and are merged into the style here, so FStyle
  // need not carry WS_VISIBLE or WS_DISABLED.
  Params.Style = FStyle | (FVisible ? DWORD{WS_VISIBLE} : DWORD{0}) | (FEnabled ? DWORD{0} : DWORD{WS_DISABLED});
  Params.ExStyle = FExStyle;
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  // For a control made by CreateParented, the parent is found from its handle; it is nullptr when
  // that handle belongs to none of our controls.
  Params.WndParent = FParent != nullptr ? FParent : FindControl(FParentWindow);
  Params.WindowClassStyle = CS_VREDRAW | CS_HREDRAW | (FControlStyle.Contains(csDoubleClicks) ? UINT{CS_DBLCLKS} : UINT{0});
}

// An override of CreateParams can change the kind, caption and owner through this step, but not
// the place or size: Bounds comes from BoundsRect, not from X, Y, Width and Height in the record.
// An override of this method can set Bounds.
void TWinControl::FillNativeParams(TNativeWindowParams& Params) {
  TCreateParams create;
  CreateParams(create);
  Params.Kind = (create.Style & WS_POPUP) != 0 ? nwkPopup : nwkTopLevel;
  Params.Border = nbNone;
  Params.Bounds = BoundsRect();
  Params.Title = create.Caption;
  Params.Owner = create.WndParent != nullptr ? create.WndParent->NativeWindow() : nullptr;
  Params.Name = Name();
}

void TWinControl::CreateNativeWindow() {
  if (FNativeWindow != nullptr || FParent != nullptr) return;
  TNativeWindowParams params;
  FillNativeParams(params);
  auto state = std::make_unique<TNativeState>(this);
  const TRect window = BoundsRect();
  // The insets are how far an override of FillNativeParams moved each edge inward. The base
  // version leaves them all at 0; a window from 100 to 500 with native bounds from 104 to 496
  // gives 4 left and 4 right.
  state->Insets = TRect(params.Bounds.Left - window.Left, params.Bounds.Top - window.Top,
                        window.Right - params.Bounds.Right, window.Bottom - params.Bounds.Bottom);
  state->Kind = params.Kind;
  // The window receives a plain pointer to the state, so the state has to exist first. Moving the
  // unique_ptr into FNative afterwards does not change the address.
  FNativeWindow = WindowSystem().CreateNativeWindow(params, state.get());
  FNative = std::move(state);
  FNative->ResizeBuffer(params.Bounds.Width(), params.Bounds.Height());
  TControlTree::TopLevels().push_back(this);
  TControlTree::InstallIdlePaint();
}

void TWinControl::DestroyNativeWindow() {
  if (FNativeWindow == nullptr) return;
  std::erase(TControlTree::TopLevels(), this);
  if (TControlTree::ActiveWindow() == FHandle && FHandle != nullptr) TControlTree::ActiveWindow() = nullptr;
  // The window goes before the state, because it was given a pointer to that state when it was
  // created.
  FNativeWindow.reset();
  FNative.reset();
}

void TWinControl::Loaded() {
  TControl::Loaded();
  UpdateDockManager();
  // InsertControl skips this message for a control that is being read, so the parent's Ctl3D is
  // picked up here.
  if (FParentCtl3D && FParent != nullptr) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
  Realign();
}

void TWinControl::Notification(TComponent* AComponent, TOperation Operation) {
  TControl::Notification(AComponent, Operation);
}

void TWinControl::SetParentComponent(TComponent* Value) { TControl::SetParentComponent(Value); }

// ---- messages --------------------------------------------------------------------------------

namespace {

// Dispatch sends these messages to KeyboardDispatch, and straight to DefaultHandler when that
// declines. A case added to the switch in Dispatch for one of them would not be reached. Focus
// changes and enter/exit belong to the group too.
bool IsKeyboardMessage(UINT Msg) {
  switch (Msg) {
    case CN_KEYDOWN: case CN_KEYUP: case CN_CHAR: case CN_SYSKEYDOWN: case CN_SYSCHAR:
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_SYSCHAR:
    case WM_SETFOCUS: case WM_KILLFOCUS: case CM_ENTER: case CM_EXIT: case CM_DIALOGCHAR: case CM_DIALOGKEY:
      return true;
    default:
      return false;
  }
}

constexpr UINT_PTR kScrollRepeatTimer = 0x5CB0;  // the window scroll bars' auto-repeat

// The cursor over a part of the frame: the sizing borders and grips show which way they size.
TCursor FrameCursor(Word HitTest) {
  switch (HitTest) {
    case HTLEFT: case HTRIGHT: return crSizeWE;
    case HTTOP: case HTBOTTOM: return crSizeNS;
    case HTTOPLEFT: case HTBOTTOMRIGHT: return crSizeNWSE;
    case HTTOPRIGHT: case HTBOTTOMLEFT: return crSizeNESW;
    default: return crArrow;
  }
}

// The control a child's notification names, or nullptr when the message is not a notification
// from one of our controls (a menu's drawing request, a window's own scroll bar, a plain command).
TWinControl* NotifyingControl(TWinControl* Parent, const TMessage& Message) {
  // WM_CTLCOLORMSGBOX (0x0132) to WM_CTLCOLORSTATIC all name the child in lParam.
  constexpr UINT kCtlColorFirst = 0x0132;
  if (Message.Msg >= kCtlColorFirst && Message.Msg <= WM_CTLCOLORSTATIC)
    return Message.LParam != 0 ? FindControl(reinterpret_cast<HWND>(Message.LParam)) : nullptr;
  switch (Message.Msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
      return Message.LParam != 0 ? FindControl(reinterpret_cast<HWND>(Message.LParam)) : nullptr;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(Message.LParam);
      return header != nullptr ? FindControl(header->hwndFrom) : nullptr;
    }
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
      // For a menu, hwndItem holds a menu handle rather than a window, so it must not be looked up
      // as a control.
      return draw != nullptr && draw->CtlType != ODT_MENU ? FindControl(draw->hwndItem) : nullptr;
    }
    case WM_MEASUREITEM: {
      // The record names its control by identifier only (GWL_ID); 0 is every unnumbered child's.
      const auto* measure = reinterpret_cast<const MEASUREITEMSTRUCT*>(Message.LParam);
      if (measure == nullptr || measure->CtlType == ODT_MENU || measure->CtlID == 0) return nullptr;
      // Only direct children are compared and the first match wins. Reading the identifier goes
      // through Handle(), which creates the handle of a child that has none yet.
      for (Integer i = 0; i < Parent->ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(Parent->Controls(i));
            child != nullptr && GetWindowLong(child->Handle(), GWL_ID) == static_cast<NativeInt>(measure->CtlID))
          return child;
      return nullptr;
    }
    case WM_DELETEITEM: {
      const auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(Message.LParam);
      return item != nullptr ? FindControl(item->hwndItem) : nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace

void TWinControl::WndProc(TMessage& Message) {
  const UINT msg = Message.Msg;
  // The wheel message is left out because its position is in screen coordinates, while the code
  // below treats the position as client coordinates.
  if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL) {
    // A graphic child under the pointer (or holding the capture) gets the mouse message in its
    // own coordinates; what it leaves unhandled gets the window's default treatment.
    TControl* child = nullptr;
    // While this window has the capture, the pointer's position does not matter: the message goes
    // to the capturing child, or to this control itself when no child of its own holds the
    // capture.
    if (GetCapture() == FHandle && FHandle != nullptr) {
      if (TControlTree::CaptureControl() != nullptr && TControlTree::CaptureControl()->FParent == this)
        child = TControlTree::CaptureControl();
    } else {
      child = ControlAtPos(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)), false);
    }
    if (child != nullptr) {
      // The child expects coordinates from its own corner: a message at (30, 12) reaches a child
      // at (20, 10) as (10, 2). Message itself keeps the window's coordinates for the default
      // treatment that may follow.
      const TPoint p(GetXLParam(Message.LParam) - child->FLeft, GetYLParam(Message.LParam) - child->FTop);
      Message.Result = child->Perform(msg, Message.WParam, MakeLParam(p.X, p.Y));
      // The qualified call skips overrides in derived classes, so a press on a graphic child does
      // not trigger their own default handling.
      if (Message.Result == 0 && FHandle != nullptr) TWinControl::DefaultHandler(Message);
      return;
    }
  } else if (msg == WM_CANCELMODE) {
    if (GetCapture() == FHandle && FHandle != nullptr && TControlTree::CaptureControl() != nullptr &&
        TControlTree::CaptureControl()->FParent == this)
      TControlTree::CaptureControl()->Perform(WM_CANCELMODE, 0, 0);
  } else if (msg == WM_TIMER && Message.WParam == kScrollRepeatTimer) {
    TControlTree::ScrollBarMouse(this, WM_TIMER, TPoint(), HTNOWHERE);
    return;
  }
  TControl::WndProc(Message);
}

// The control under the cursor (a graphic child too) answers for the press; maDefault leaves the
// answer to the window system.
void TWinControl::MouseActivateRequest(TMessage& Message) {
  TPoint cursor;
  GetCursorPos(&cursor);
  TPoint point = ScreenToClient(cursor);
  TControl* control = ControlAtPos(point, false);
  if (control != nullptr) point = control->ScreenToClient(cursor);
  else control = this;
  const UINT press = HiWord(Message.LParam);
  const TMouseButton button = press == WM_RBUTTONDOWN || press == WM_RBUTTONDBLCLK   ? mbRight
                              : press == WM_MBUTTONDOWN || press == WM_MBUTTONDBLCLK ? mbMiddle
                                                                                    : mbLeft;
  // The hit test is a signed 16-bit value in the low word. Going through SmallInt keeps negative
  // codes: 0xFFFF becomes -1 rather than 65535.
  const auto hitTest = static_cast<Integer>(static_cast<SmallInt>(LoWord(Message.LParam)));
  switch (control->MouseActivate(button, KeyboardStateToShiftState(), point.X, point.Y, hitTest)) {
    case maActivate: Message.Result = MA_ACTIVATE; break;
    case maActivateAndEat: Message.Result = MA_ACTIVATEANDEAT; break;
    case maNoActivate: Message.Result = MA_NOACTIVATE; break;
    case maNoActivateAndEat: Message.Result = MA_NOACTIVATEANDEAT; break;
    default: DefaultHandler(Message); break;
  }
}

void TWinControl::Dispatch(TMessage& Message) {
  if (IsKeyboardMessage(Message.Msg)) {
    if (!KeyboardDispatch(Message)) DefaultHandler(Message);
    return;
  }
  switch (Message.Msg) {
    case WM_PAINT:
      PaintHandler(Message);
      return;
    case WM_MOUSEACTIVATE:
      MouseActivateRequest(Message);
      return;
    case WM_PRINTCLIENT:
      if ((Message.LParam & PRF_CLIENT) != 0) PaintHandler(Message);
      return;
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<HDC>(Message.WParam);
      if (dc != nullptr) {
        TBrush brush;
        brush.SetColor(Color());
        FillRect(dc, ClientRect(), brush.Handle());
      }
      // The answer is 1 even without a device context, telling the sender that no further erasing
      // is needed.
      Message.Result = 1;
      return;
    }
    case WM_WINDOWPOSCHANGED:
      if (const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam))
        TControlTree::ApplyWindowBounds(this, Bounds(pos->x, pos->y, pos->cx, pos->cy));
      DefaultHandler(Message);
      return;
    case WM_SIZE:
      DefaultHandler(Message);
      // Children are realigned before Resize is called, so its handler sees them in their new
      // places. Resize is held back while the control is loading.
      Realign();
      if (!ComponentState().Contains(csLoading)) Resize();
      return;
    case WM_CAPTURECHANGED:
      if (TControlTree::CaptureControl() != nullptr && TControlTree::CaptureControl()->FParent == this)
        TControlTree::CaptureControl()->Perform(WM_CAPTURECHANGED, Message.WParam, Message.LParam);
      TControlTree::ScrollBarMouse(this, WM_CAPTURECHANGED, TPoint(), HTNOWHERE);
      DefaultHandler(Message);
      return;
    case WM_CONTEXTMENU: {
      if (Message.Result != 0) return;
      // An LParam of -1 means the menu was asked for from the keyboard, so there is no point to
      // look under and the control answers for itself.
      if (Message.LParam != -1) {
        const TPoint screen(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
        if (TControl* child = ControlAtPos(ScreenToClient(screen), false))
          Message.Result = child->Perform(WM_CONTEXTMENU, Message.WParam, Message.LParam);
      }
      if (Message.Result == 0) TControl::Dispatch(Message);
      return;
    }
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(Message.WParam) == FHandle && LoWord(Message.LParam) == HTCLIENT) {
        // A cursor set for the whole screen wins. Otherwise the search starts at the graphic child
        // under the pointer, or at this control, and climbs through the parents to the first
        // cursor that is not crDefault, ending with the arrow.
        TCursor cursor = ControlHooks().ScreenCursor ? ControlHooks().ScreenCursor() : TCursor{crDefault};
        if (cursor == crDefault) {
          TControl* start = this;
          TControl* under = TControlTree::MouseControl();
          if (under != nullptr && under->FParent == this && dynamic_cast<TWinControl*>(under) == nullptr) start = under;
          for (TControl* c = start; c != nullptr && cursor == crDefault; c = c->FParent) cursor = c->FCursor;
        }
        if (cursor == crDefault) cursor = crArrow;
        if (TNativeWindow* native = NativeWindow()) native->SetCursor(cursor);
        Message.Result = 1;
        return;
      }
      DefaultHandler(Message);
      return;
    case CM_COLORCHANGED:
      Invalidate();
      NotifyControls(this, CM_PARENTCOLORCHANGED);
      return;
    case CM_FONTCHANGED:
      Invalidate();
      NotifyControls(this, CM_PARENTFONTCHANGED);
      return;
    case CM_BIDIMODECHANGED:
      Invalidate();
      NotifyControls(this, CM_PARENTBIDIMODECHANGED);
      return;
    case CM_SHOWHINTCHANGED:
      NotifyControls(this, CM_PARENTSHOWHINTCHANGED);
      return;
    case CM_CTL3DCHANGED:
      NotifyControls(this, CM_PARENTCTL3DCHANGED);
      return;
    case CM_PARENTCTL3DCHANGED:
      if (FParentCtl3D && FParent != nullptr) {
        SetCtl3D(FParent->Ctl3D());
        // SetCtl3D treats its value as an explicit choice and clears this flag, so it is set again
        // to keep following the parent. When the value really changes, SetCtl3D also passes the
        // news on to the children.
        FParentCtl3D = true;
      }
      return;
    case CM_VISIBLECHANGED:
      if (!FVisible) RemoveFocus(false);
      TControlTree::ShowingChanged(this);
      TControl::Dispatch(Message);
      return;
    case CM_ENABLEDCHANGED:
      if (!FEnabled) RemoveFocus(false);
      // The capture may belong to a control deep inside this one, so the whole subtree is checked.
      // Otherwise a disabled control would go on receiving the mouse.
      if (!FEnabled && FHandle != nullptr && GetCapture() != nullptr && ContainsControl(FindControl(GetCapture())))
        ReleaseCapture();
      Invalidate();
      return;
    default:
      // A child's notification goes back to the child as CN_BASE + id, and its answer is ours.
      if (TWinControl* child = NotifyingControl(this, Message)) {
        Message.Result = child->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
        return;
      }
      TControl::Dispatch(Message);
  }
}

void TWinControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETTEXT:
      TControl::DefaultHandler(Message);
      // The native title is set after the inherited handler has had the message, so that FText is
      // read with the new caption.
      if (FNativeWindow != nullptr) FNativeWindow->SetTitle(FText);
      return;
    case WM_NCCALCSIZE: {
      auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam);
      if (params == nullptr) return;
      TRect& r = params->rgrc[0];
      Integer edge = 0;
      if (FStyle & WS_BORDER) edge += 1;
      if (FExStyle & WS_EX_CLIENTEDGE) edge += 2;
      if (FExStyle & WS_EX_STATICEDGE) edge += 1;
      // The edges come off all four sides first, then the scroll bars off the right and bottom.
      // With WS_BORDER and WS_EX_CLIENTEDGE the edge is 3, so 100 by 40 becomes 94 by 34; a
      // vertical scroll bar 17 wide leaves 77 by 34. The limits below keep a tiny control from
      // getting a negative size.
      InflateRect(r, -edge, -edge);
      if (FStyle & WS_VSCROLL) r.Right -= GetSystemMetrics(SM_CXVSCROLL);
      if (FStyle & WS_HSCROLL) r.Bottom -= GetSystemMetrics(SM_CYHSCROLL);
      r.Right = std::max(r.Right, r.Left);
      r.Bottom = std::max(r.Bottom, r.Top);
      Message.Result = 0;
      return;
    }
    case WM_NCPAINT:
      TControlTree::PaintFrame(this, reinterpret_cast<HDC>(Message.WParam));
      return;
    case WM_NCHITTEST:
      Message.Result = TControlTree::HitTest(this, TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)));
      return;
    case WM_NCLBUTTONDOWN: {
      const TPoint screen(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
      if (Message.WParam >= HTLEFT && Message.WParam <= HTBOTTOMRIGHT) {
        // A sizing border, or a status bar's grip that hands its press to the form: the top
        // level's size follows the pointer.
        if (FParent == nullptr) TControlTree::BeginSizing(this, static_cast<LRESULT>(Message.WParam), screen);
        return;
      }
      const TPoint origin = ClientToScreen(TPoint(0, 0));
      const TRect insets = TControlTree::ClientInsets(this);
      // ScrollBarMouse takes a point measured from the control's outer corner, while
      // ClientToScreen gives the client corner, so the insets are added back. A press at (215,
      // 130) with the client origin at (110, 60) and insets of 2 becomes (107, 72).
      const TPoint window(screen.X - origin.X + insets.Left, screen.Y - origin.Y + insets.Top);
      TControlTree::ScrollBarMouse(this, WM_NCLBUTTONDOWN, window, static_cast<LRESULT>(Message.WParam));
      return;
    }
    case WM_RBUTTONUP:
      // The window's own answer to a right click is the context-menu request.
      if (FHandle != nullptr) {
        const TPoint screen = ClientToScreen(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)));
        Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(FHandle), MakeLParam(screen.X, screen.Y));
      }
      return;
    case WM_CONTEXTMENU:
      // An unanswered request climbs from parent to parent until one gives a nonzero Result or the
      // top is reached. The position is in screen coordinates, so it needs no conversion on the
      // way.
      if (FParent != nullptr) Message.Result = FParent->Perform(WM_CONTEXTMENU, Message.WParam, Message.LParam);
      return;
    case WM_SETCURSOR:
      if (TNativeWindow* native = NativeWindow()) native->SetCursor(FrameCursor(LoWord(Message.LParam)));
      Message.Result = 1;
      return;
    case WM_ACTIVATE:
      // An activated window gives the focus back to the control that had it, or takes it.
      if (Message.WParam != WA_INACTIVE && FParent == nullptr && !ContainsControl(FindControl(GetFocus()))) {
        // The remembered focus is a handle, not a pointer, so a control whose handle has since
        // been destroyed is not found. It must also still be inside this window, enabled and
        // showing; failing that, the window takes the focus itself.
        TWinControl* last = FNative != nullptr ? FindControl(FNative->Focus) : nullptr;
        ::SetFocus(last != nullptr && ContainsControl(last) && last->IsEnabledInTree() && last->Showing() ? last->Handle()
                                                                                                         : Handle());
      }
      return;
    case WM_CHANGEUISTATE:
    case WM_QUERYUISTATE:
      // The focus and accelerator cues belong to the top-level window; it answers and tells the
      // children (WM_UPDATEUISTATE).
      if (FParent != nullptr) Message.Result = FParent->Perform(Message.Msg, Message.WParam, Message.LParam);
      return;
    case WM_CLOSE:
      // Closing just hides the control by default; the object and its windows remain and can be
      // shown again.
      Hide();
      return;
    case WM_PRINT: {
      auto dc = reinterpret_cast<HDC>(Message.WParam);
      if (dc != nullptr) PaintTo(dc, 0, 0);
      return;
    }
    default:
      TControl::DefaultHandler(Message);
  }
}
