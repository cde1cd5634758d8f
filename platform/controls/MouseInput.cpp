// Native input into the tree: a top level's sink sends mouse messages to the topmost enabled
// window under the pointer (or the capture holder), tracks the control under the mouse for
// CM_MOUSEENTER/CM_MOUSELEAVE, asks for the cursor, and hands keys to the focused window.

#include <algorithm>

#include "platform/controls/ControlTree.h"
#include "platform/controls/Forms.h"

namespace {

bool IsButtonDown(UINT Msg) {
  return Msg == WM_LBUTTONDOWN || Msg == WM_RBUTTONDOWN || Msg == WM_MBUTTONDOWN || Msg == WM_LBUTTONDBLCLK ||
         Msg == WM_RBUTTONDBLCLK || Msg == WM_MBUTTONDBLCLK;
}

// The deepest enabled, visible windowed control at a back-buffer point, below Control; nullptr
// when Control passes the point on (HTTRANSPARENT).
TWinControl* WindowAtIn(TWinControl* Control, TPoint BufferPoint, TPoint Screen, LRESULT& HitTest) {
  const LRESULT hit = Control->Perform(WM_NCHITTEST, 0, MakeLParam(Screen.X, Screen.Y));
  if (hit == HTTRANSPARENT) return nullptr;
  if (hit != HTCLIENT) {
    HitTest = hit;
    return Control;
  }
  const TPoint origin = TControlTree::ClientOriginInBuffer(Control);
  for (Integer i = Control->ControlCount() - 1; i >= 0; --i) {
    auto* child = dynamic_cast<TWinControl*>(Control->Controls(i));
    if (child == nullptr || !child->Visible() || !child->Enabled()) continue;
    const TRect r = Bounds(origin.X + child->Left(), origin.Y + child->Top(), child->Width(), child->Height());
    if (!PtInRect(r, BufferPoint)) continue;
    if (TWinControl* found = WindowAtIn(child, BufferPoint, Screen, HitTest)) return found;
  }
  HitTest = HTCLIENT;
  return Control;
}

TPoint BufferToScreen(const TNativeWindow* Native, TPoint BufferPoint) {
  const TRect native = Native != nullptr ? Native->Bounds() : TRect();
  return TPoint(native.Left + BufferPoint.X, native.Top + BufferPoint.Y);
}

TPoint ScreenToBuffer(const TNativeWindow* Native, TPoint Screen) {
  const TRect native = Native != nullptr ? Native->Bounds() : TRect();
  return TPoint(Screen.X - native.Left, Screen.Y - native.Top);
}

// A capture holder that is no control is a drag's tracker (DragTracker.h): it takes the mouse,
// with screen points (a windowless window's client coordinates are the screen's), and the keys.
HWND DragTracker() {
  HWND capture = GetCapture();
  return capture != nullptr && FindControl(capture) == nullptr ? capture : nullptr;
}

}  // namespace

TWinControl* TControlTree::WindowAt(TWinControl* Top, TPoint BufferPoint, LRESULT& HitTest) {
  HitTest = HTNOWHERE;
  if (!Top->Visible() || !Top->Enabled()) return nullptr;
  return WindowAtIn(Top, BufferPoint, BufferToScreen(Top->FNativeWindow.get(), BufferPoint), HitTest);
}

void TControlTree::UpdateMouseControl(TControl* Target) {
  TControl* capture = GetCaptureControl();
  TControl* old = MouseControl();
  if (old == Target) return;
  if (old != nullptr && (capture == nullptr || old == capture))
    old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(old));
  MouseControl() = Target;
  // The leave handler may have freed the new control; ControlGoing then cleared it.
  if (MouseControl() == Target && Target != nullptr && (capture == nullptr || Target == capture))
    Target->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(Target));
}

void TControlTree::SetCursorFor(TWinControl* Window, LRESULT HitTest, UINT MouseMsg) {
  Window->Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(Window->Handle()), MakeLParam(static_cast<Integer>(HitTest), MouseMsg));
}

void TControlTree::RouteMouse(TWinControl::TNativeState& State, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TWinControl* top = State.Control;
  if (Msg == WM_MOUSELEAVE) {
    if (GetCapture() == nullptr) UpdateMouseControl(nullptr);
    return;
  }
  if (Msg == WM_MOUSEWHEEL) {
    RouteWheel(top, WParam, LParam);
    return;
  }
  const TPoint buffer(GetXLParam(LParam), GetYLParam(LParam));
  const TPoint screen = BufferToScreen(top->FNativeWindow.get(), buffer);
  if (HWND tracker = DragTracker()) {
    SendMessage(tracker, Msg, WParam, MakeLParam(screen.X, screen.Y));
    return;
  }
  TWinControl* target = FindControl(GetCapture());
  LRESULT hit = HTCLIENT;
  // The control under the pointer, for enter and leave (which the capture filters).
  TWinControl* window = WindowAt(top, buffer, hit);
  TControl* under = window;
  if (window != nullptr && hit == HTCLIENT) {
    const TPoint o = ClientOriginInBuffer(window);
    if (TControl* child = window->ControlAtPos(TPoint(buffer.X - o.X, buffer.Y - o.Y), true)) under = child;
  }
  if (Msg == WM_MOUSEMOVE || target == nullptr) UpdateMouseControl(under);
  if (target != nullptr) {
    // The capture holder may live in another top level (a drop-down list, a menu): the screen
    // point goes into the holder's own buffer, through where its native window lies on screen.
    TWinControl* holderTop = TopLevel(target);
    const TPoint held = ScreenToBuffer(holderTop != nullptr ? holderTop->FNativeWindow.get() : nullptr, screen);
    if (target->FScroll != nullptr && target->FScroll->TrackedBar >= 0) {
      const TPoint o = WindowOriginInBuffer(target);
      ScrollBarMouse(target, Msg, TPoint(held.X - o.X, held.Y - o.Y), HTNOWHERE);
      return;
    }
    const TPoint o = ClientOriginInBuffer(target);
    SendMessage(target->Handle(), Msg, WParam, MakeLParam(held.X - o.X, held.Y - o.Y));
    return;
  }
  target = window;
  if (target == nullptr) return;  // a disabled window takes no mouse input
  SetCursorFor(target, hit, Msg);
  if (hit != HTCLIENT) {
    if (IsButtonDown(Msg) && Msg != WM_RBUTTONDOWN && Msg != WM_MBUTTONDOWN)
      SendMessage(target->Handle(), WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MakeLParam(screen.X, screen.Y));
    else if (Msg == WM_MOUSEMOVE)
      SendMessage(target->Handle(), WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MakeLParam(screen.X, screen.Y));
    return;
  }
  // A press on a window of a form that is not the active one first asks what it does; an
  // answer that eats it keeps it from the control.
  if (IsButtonDown(Msg) && ActiveWindow() != top->Handle()) {
    const LRESULT answer = SendMessage(target->Handle(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->Handle()),
                                       MakeLParam(static_cast<Integer>(hit), static_cast<Integer>(Msg)));
    if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return;
  }
  const TPoint o = ClientOriginInBuffer(target);
  SendMessage(target->Handle(), Msg, WParam, MakeLParam(buffer.X - o.X, buffer.Y - o.Y));
}

void TControlTree::RouteWheel(TWinControl* Top, WPARAM WParam, LPARAM LParam) {
  // As X delivers it: to the capture holder while one holds the pointer (a dropped list), else to
  // the window under the pointer, whichever has the focus; the window hands what it leaves
  // unhandled up its parents. The point is already a screen point.
  TWinControl* target = FindControl(GetCapture());
  if (target == nullptr) {
    const TPoint screen(GetXLParam(LParam), GetYLParam(LParam));
    LRESULT hit = HTNOWHERE;
    target = WindowAt(Top, ScreenToBuffer(Top->FNativeWindow.get(), screen), hit);
  }
  if (target != nullptr && target->IsEnabledInTree()) SendMessage(target->Handle(), WM_MOUSEWHEEL, WParam, LParam);
}

TWinControl* TControlTree::RunningModalForm() {
  const auto& tops = TopLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    auto* form = dynamic_cast<TCustomForm*>(*it);
    if (form != nullptr && form->FormState().Contains(fsModal) && form->Enabled() && form->Showing()) return form;
  }
  return nullptr;
}

void TControlTree::RouteKey(TWinControl::TNativeState& State, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (HWND tracker = DragTracker()) {
    SendMessage(tracker, Msg, WParam, LParam);
    return;
  }
  TWinControl* top = State.Control;
  // Keys the window system still sends a window disabled under a modal form (it had the focus a
  // moment ago) are the modal form's.
  if (!top->Enabled()) top = RunningModalForm();
  if (top == nullptr) return;
  TWinControl* target = FindControl(Focus());
  if (target == nullptr || TopLevel(target) != top) target = FindControl(top->FNative->Focus);
  if (target == nullptr || TopLevel(target) != top) target = top;
  DeliverKeyMessage(target, Msg, WParam, LParam);
}

void TWinControl::TNativeState::NativeMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  try {
    if ((Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) || Msg == WM_MOUSELEAVE) {
      TControlTree::RouteMouse(*this, Msg, WParam, LParam);
      return;
    }
    switch (Msg) {
      case WM_KEYDOWN:
      case WM_KEYUP:
      case WM_CHAR:
      case WM_SYSKEYDOWN:
      case WM_SYSKEYUP:
      case WM_SYSCHAR:
        TControlTree::RouteKey(*this, Msg, WParam, LParam);
        return;
      case WM_ACTIVATE: {
        // A window disabled under a modal form is not activated (a click on it, the window
        // manager's choice): the modal form keeps the keyboard.
        if (WParam != WA_INACTIVE && !Control->Enabled())
          if (TWinControl* modal = TControlTree::RunningModalForm(); modal != nullptr && modal != Control) {
            modal->NativeWindow()->Activate();
            return;
          }
        HWND self = Control->Handle();
        if (WParam != WA_INACTIVE) {
          TControlTree::ActiveWindow() = self;
          auto& tops = TControlTree::TopLevels();
          std::erase(tops, Control);
          tops.push_back(Control);
        } else if (TControlTree::ActiveWindow() == self) {
          TControlTree::ActiveWindow() = nullptr;
        }
        Control->Perform(WM_ACTIVATE, WParam, 0);
        return;
      }
      case WM_CLOSE:
        // A window disabled under a modal form takes no close request from the user.
        if (Control->Enabled()) Control->Perform(WM_CLOSE, 0, 0);
        return;
      case WM_MOVE: {
        // Left and Top place the frame, which lies around the window's own area.
        const TPoint frame = TControlTree::FrameOffset(Control);
        Control->SetBounds(GetXLParam(LParam) - frame.X - Insets.Left, GetYLParam(LParam) - frame.Y - Insets.Top,
                           Control->Width(), Control->Height());
        return;
      }
      case WM_SIZE:
        // The state first: the rectangle that follows is the maximised one, or the restored one.
        if (auto* form = dynamic_cast<TCustomForm*>(Control))
          form->WindowStateReported(WParam == SIZE_MAXIMIZED   ? wsMaximized
                                    : WParam == SIZE_MINIMIZED ? wsMinimized
                                                               : wsNormal);
        if (WParam == SIZE_MINIMIZED) return;  // an icon keeps the form's rectangle
        Control->SetBounds(Control->Left(), Control->Top(), LoWord(LParam) + Insets.Left + Insets.Right,
                           HiWord(LParam) + Insets.Top + Insets.Bottom);
        return;
      case WM_PAINT:
        if (BackBuffer != nullptr && Control->FNativeWindow != nullptr)
          Control->FNativeWindow->Present(BackBuffer, TRect(0, 0, cairo_image_surface_get_width(BackBuffer),
                                                            cairo_image_surface_get_height(BackBuffer)));
        return;
      default:
        Control->Perform(Msg, WParam, LParam);
    }
  } catch (...) {
    HandleLoopException(Control);
  }
}
