// The window functions on handles with their Win32 meaning, over the control tree: focus,
// activation, geometry, visibility, enabling, invalidation and the cursor.

#include <algorithm>

#include "platform/controls/ControlTree.h"
#include "platform/system/OsError.h"

namespace {
// Wnd may name a child at any depth; the result is the top-level window that contains it.
TWinControl* TopOf(HWND Wnd) { return TControlTree::TopLevel(FindControl(Wnd)); }

// Child-window identifiers set through GWL_ID. Handles are never handed out twice, so an entry
// can only outlive its window, never name another one; those left by freed windows are dropped
// whenever an identifier is set.
std::unordered_map<HWND, NativeInt>& WindowIds() {
  // Never destroyed: windows freed at exit still reach it.
  static auto& ids = *new std::unordered_map<HWND, NativeInt>;
  return ids;
}

// The owner a parentless window is (or will be) created with, as its create parameters say.
struct TOwnerOf : TWinControl {
  // TOwnerOf is never instantiated. Naming CreateParams through it gives a member pointer that
  // works on a plain TWinControl even where the method is protected. Each call fills a fresh
  // parameter block, so the answer follows whatever the control would say now.
  static HWND Of(TWinControl* Control) {
    TCreateParams params;
    (Control->*&TOwnerOf::CreateParams)(params);
    return params.WndParent != nullptr ? params.WndParent->Handle() : nullptr;
  }
};

// Parent first, owner only for a parentless control. SetWindowLong compares against this same
// value, so both must keep using it.
HWND ParentLink(TWinControl* Control) {
  return Control->Parent() != nullptr ? Control->Parent()->Handle() : TOwnerOf::Of(Control);
}

// The stored style is not relied on for visibility and enabling; both bits are cleared and rebuilt
// from the control. A stored WS_VISIBLE on a control that is now hidden and disabled comes back as
// WS_DISABLED alone.
DWORD StyleNow(TWinControl* Control) {
  DWORD style = Control->Style() & ~DWORD{WS_VISIBLE | WS_DISABLED};
  if (Control->Visible()) style |= WS_VISIBLE;
  if (!Control->Enabled()) style |= WS_DISABLED;
  return style;
}

// Zero is also a legitimate answer, such as an identifier that was never set, so a caller can tell
// failure only by the last error, which successful calls leave alone.
NativeInt Invalid(DWORD Error) {
  SetLastError(Error);
  return 0;
}
}  // namespace

HWND GetFocus() { return TControlTree::Focus(); }

HWND SetFocus(HWND Wnd) {
  HWND old = TControlTree::Focus();
  TWinControl* control = FindControl(Wnd);
  // A null Wnd is valid and takes the focus away from everything; only a non-null handle with no
  // control behind it is refused.
  if (Wnd != nullptr && control == nullptr) return nullptr;
  if (Wnd == old) return old;
  // A window that cannot take input cannot take the focus either.
  if (control != nullptr && !control->IsEnabledInTree()) return nullptr;
  // Sent before the focus changes, so a handler that calls GetFocus still sees the old window. The
  // old window may have been freed while it held the focus, hence the IsWindow test.
  if (old != nullptr && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(Wnd), 0);
  TControlTree::Focus() = Wnd;
  if (control != nullptr) {
    TWinControl* top = TControlTree::TopLevel(control);
    if (top != nullptr && top->NativeWindow() != nullptr) {
      // Recorded before Activate, so whatever the activation triggers already finds the new focus
      // window here.
      TControlTree::Native(top)->Focus = Wnd;
      if (TControlTree::ActiveWindow() != top->Handle()) top->NativeWindow()->Activate();
    }
    // Activation can run code that moves the focus again; the window is told it has the focus only
    // if it still holds it.
    if (TControlTree::Focus() == Wnd) SendMessage(Wnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  return old;
}

// An owner is not reported here: a parentless window gives null, while GetWindowLong with
// GWL_HWNDPARENT gives its owner.
HWND GetParent(HWND Wnd) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr || control->Parent() == nullptr) return nullptr;
  return control->Parent()->Handle();
}

HWND GetActiveWindow() { return TControlTree::ActiveWindow(); }
HWND GetForegroundWindow() { return TControlTree::ActiveWindow(); }

// True means the top-level window around Wnd was asked to activate, not that it has become active.
bool SetForegroundWindow(HWND Wnd) {
  TWinControl* top = TopOf(Wnd);
  if (top == nullptr || top->NativeWindow() == nullptr) return false;
  top->NativeWindow()->Activate();
  return true;
}

bool GetWindowRect(HWND Wnd, TRect* Rect) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr || Rect == nullptr) return false;
  // Left and Top are relative to the parent's client area, so the parent converts them; without a
  // parent they are already screen coordinates.
  TPoint origin(control->Left(), control->Top());
  if (control->Parent() != nullptr) origin = control->Parent()->ClientToScreen(origin);
  *Rect = Bounds(origin.X, origin.Y, control->Width(), control->Height());
  return true;
}

bool GetClientRect(HWND Wnd, TRect* Rect) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr || Rect == nullptr) return false;
  *Rect = control->ClientRect();
  return true;
}

bool ClientToScreen(HWND Wnd, TPoint* Point) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr || Point == nullptr) return false;
  *Point = control->ClientToScreen(*Point);
  return true;
}

bool ScreenToClient(HWND Wnd, TPoint* Point) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr || Point == nullptr) return false;
  *Point = control->ScreenToClient(*Point);
  return true;
}

// A null handle stands for the screen, whose origin is 0,0. With client origins 100,50 and 30,20
// the shift is 70,30, so point 5,5 becomes 75,35. The packed shift is returned, which makes 0 the
// answer both for an unknown handle and for two windows with the same origin.
Integer MapWindowPoints(HWND From, HWND To, TPoint* Points, UINT Count) {
  TPoint from(0, 0), to(0, 0);
  if (From != nullptr) {
    TWinControl* c = FindControl(From);
    if (c == nullptr) return 0;
    from = c->ClientOrigin();
  }
  if (To != nullptr) {
    TWinControl* c = FindControl(To);
    if (c == nullptr) return 0;
    to = c->ClientOrigin();
  }
  const Integer dx = from.X - to.X, dy = from.Y - to.Y;
  for (UINT i = 0; i < Count; ++i) Points[i] = TPoint(Points[i].X + dx, Points[i].Y + dy);
  return MakeLParam(dx, dy);
}

HWND WindowFromPoint(TPoint Point) {
  // Searched from the back, so the list must run from bottom to top for the uppermost window to
  // win.
  const auto& tops = TControlTree::TopLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    TWinControl* top = *it;
    TNativeWindow* native = top->NativeWindow();
    if (native == nullptr || !native->Showing() || !PtInRect(native->Bounds(), Point)) continue;
    LRESULT hit;
    // WindowAt expects coordinates in the window's own buffer: screen point 250,130 in a window at
    // 200,100 becomes 50,30. When it finds nothing there, the search goes on to the windows
    // beneath.
    const TPoint buffer(Point.X - native->Bounds().Left, Point.Y - native->Bounds().Top);
    if (TWinControl* found = TControlTree::WindowAt(top, buffer, hit)) return found->Handle();
  }
  return nullptr;
}

// AllowDisabled affects only the search for a child control inside the window; the window itself
// is the answer when no child is hit.
TControl* FindDragTarget(TPoint Pos, bool AllowDisabled) {
  TWinControl* window = FindControl(WindowFromPoint(Pos));
  if (window == nullptr) return nullptr;
  TControl* result = window;
  if (TControl* child = window->ControlAtPos(window->ScreenToClient(Pos), AllowDisabled)) result = child;
  return result;
}

bool IsWindowVisible(HWND Wnd) {
  TWinControl* control = FindControl(Wnd);
  return control != nullptr && control->Showing();
}

bool IsWindowEnabled(HWND Wnd) {
  TWinControl* control = FindControl(Wnd);
  // Asks the control's own Enabled, whereas SetFocus uses IsEnabledInTree.
  return control != nullptr && control->Enabled();
}

// Returns whether the window was disabled before the call, not whether the call succeeded, so the
// state is read before it is changed.
bool EnableWindow(HWND Wnd, bool Enable) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr) return false;
  const bool wasDisabled = !control->Enabled();
  control->SetEnabled(Enable);
  return wasDisabled;
}

bool ShowWindow(HWND Wnd, Integer CmdShow) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr) return false;
  const bool wasVisible = control->Visible();
  // Minimizing is handled as hiding here. The other commands show the window, and only those
  // without a no-activate meaning go on to activate a parentless one.
  control->SetVisible(CmdShow != SW_HIDE && CmdShow != SW_MINIMIZE);
  if (CmdShow != SW_HIDE && CmdShow != SW_SHOWNA && CmdShow != SW_SHOWNOACTIVATE && CmdShow != SW_MINIMIZE &&
      control->Parent() == nullptr && control->NativeWindow() != nullptr)
    control->NativeWindow()->Activate();
  return wasVisible;
}

bool InvalidateRect(HWND Wnd, const TRect* Rect, bool) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr) return false;
  TControlTree::Damage(control, Rect != nullptr ? *Rect : control->ClientRect());
  return true;
}

bool ValidateRect(HWND Wnd, const TRect* Rect) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr) return false;
  auto* state = TControlTree::Native(control);
  if (state == nullptr || state->Damage == nullptr) return true;
  TRect r = Rect != nullptr ? *Rect : control->ClientRect();
  // Damage is kept in buffer coordinates, so the client rectangle is shifted first: 0,0 to 10,10
  // with the client origin at 20,30 removes 20,30 to 30,40.
  const TPoint o = TControlTree::ClientOriginInBuffer(control);
  OffsetRect(r, o.X, o.Y);
  const cairo_rectangle_int_t cr = CairoRect(r);
  cairo_region_subtract_rectangle(state->Damage, &cr);
  return true;
}

bool UpdateWindow(HWND Wnd) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr) return false;
  control->Update();
  return true;
}

bool RedrawWindow(HWND Wnd, const TRect* Update, HRGN Region, UINT Flags) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr) return false;
  // Invalidation takes precedence when both flags are given, and the immediate update comes last
  // so that it paints the damage just added.
  if (Flags & RDW_INVALIDATE) {
    if (Flags & RDW_FRAME) TControlTree::Damage(control, TRect(0, 0, control->Width(), control->Height()), true);
    if (Region != nullptr) {
      TRect box;
      // Only the bounding box is used, so an L-shaped region damages its whole enclosing
      // rectangle. A region takes precedence over Update.
      GetRgnBox(Region, &box);
      TControlTree::Damage(control, box);
    } else {
      TControlTree::Damage(control, Update != nullptr ? *Update : control->ClientRect());
    }
  } else if (Flags & RDW_VALIDATE) {
    ValidateRect(Wnd, Update);
  }
  if (Flags & (RDW_UPDATENOW | RDW_ERASENOW)) control->Update();
  return true;
}

bool GetUpdateRect(HWND Wnd, TRect* Rect, bool) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr) return false;
  auto* state = TControlTree::Native(control);
  TRect result;
  if (state != nullptr && state->Damage != nullptr && control->Showing()) {
    const TPoint o = TControlTree::ClientOriginInBuffer(control);
    const TRect client = control->ClientRect();
    // The intersection below changes its region in place, so it works on a copy; otherwise asking
    // for the update rectangle would drop pending damage outside this client area.
    cairo_region_t* region = cairo_region_copy(state->Damage);
    const cairo_rectangle_int_t cr = CairoRect(Bounds(o.X, o.Y, client.Width(), client.Height()));
    cairo_region_intersect_rectangle(region, &cr);
    if (!cairo_region_is_empty(region)) {
      result = RegionExtents(region);
      // Back from buffer to client coordinates, as callers expect.
      OffsetRect(result, -o.X, -o.Y);
    }
    cairo_region_destroy(region);
  }
  if (Rect != nullptr) *Rect = result;
  return !IsRectEmpty(result);
}

NativeInt GetWindowLong(HWND Wnd, Integer Index) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr) return Invalid(ERROR_INVALID_HANDLE);
  switch (Index) {
    case GWL_STYLE: return static_cast<NativeInt>(StyleNow(control));
    case GWL_EXSTYLE: return static_cast<NativeInt>(control->ExStyle());
    case GWL_HWNDPARENT: return reinterpret_cast<NativeInt>(ParentLink(control));
    case GWL_ID: {
      const auto it = WindowIds().find(Wnd);
      return it != WindowIds().end() ? it->second : 0;
    }
    default: return Invalid(ERROR_INVALID_PARAMETER);
  }
}

NativeInt SetWindowLong(HWND Wnd, Integer Index, NativeInt NewLong) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr) return Invalid(ERROR_INVALID_HANDLE);
  // Read before any change, since the previous value is what a successful call returns.
  const NativeInt old = GetWindowLong(Wnd, Index);
  // Styles use the low 32 bits; the parent handle and the identifier below take NewLong at full
  // width.
  const auto bits = static_cast<DWORD>(NewLong);
  switch (Index) {
    case GWL_STYLE: {
      constexpr DWORD kState = WS_VISIBLE | WS_DISABLED;
      // The visible and disabled bits are carried over from the stored style whatever NewLong
      // says; ShowWindow and EnableWindow change those states.
      control->SetStyle((bits & ~kState) | (control->Style() & kState));
      return old;
    }
    case GWL_EXSTYLE:
      control->SetExStyle(bits);
      return old;
    case GWL_HWNDPARENT:
      // Moving a window to another parent or owner goes through its control (SetParent).
      if (reinterpret_cast<HWND>(NewLong) != ParentLink(control)) return Invalid(ERROR_INVALID_PARAMETER);
      return old;
    case GWL_ID:
      std::erase_if(WindowIds(), [](const auto& entry) { return FindControl(entry.first) == nullptr; });
      WindowIds()[Wnd] = NewLong;
      return old;
    default: return Invalid(ERROR_INVALID_PARAMETER);
  }
}

bool GetCursorPos(TPoint* Point) {
  if (Point == nullptr) return false;
  *Point = WindowSystem().CursorPos();
  return true;
}

bool SetCursorPos(Integer X, Integer Y) {
  WindowSystem().SetCursorPos(TPoint(X, Y));
  return true;
}

void SetCursorShape(TCursor Cursor) {
  // The window under the pointer shows it, as the system cursor would change everywhere.
  TWinControl* window = FindControl(WindowFromPoint(WindowSystem().CursorPos()));
  TNativeWindow* native = window != nullptr ? window->NativeWindow() : nullptr;
  // With the pointer over none of the program's windows, or over one without a native window, the
  // active window gets the shape; with no active window either, nothing happens.
  if (native == nullptr) {
    HWND active = TControlTree::ActiveWindow();
    if (TWinControl* top = FindControl(active)) native = top->NativeWindow();
  }
  if (native != nullptr) native->SetCursor(Cursor == crDefault ? TCursor{crArrow} : Cursor);
}

bool MessageBeep(UINT) {
  WindowSystem().Beep();
  return true;
}
