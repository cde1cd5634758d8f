// The tree's bookkeeping: handle table, focus and capture globals, coordinates in a top level's
// back buffer, showing and the clean-up when a control goes away.

#include "platform/controls/ControlTree.h"

#include <algorithm>

#include "platform/graphics/DeviceContext.h"

// Cairo sizes must not be negative, so an inverted rectangle becomes empty: (10, 10, 5, 20) gets
// width 0 and height 10.
cairo_rectangle_int_t CairoRect(const TRect& Rect) {
  return cairo_rectangle_int_t{Rect.Left, Rect.Top, std::max(0, Rect.Width()), std::max(0, Rect.Height())};
}

// The caller owns the new region and must destroy it.
cairo_region_t* RegionOf(const TRect& Rect) {
  const cairo_rectangle_int_t r = CairoRect(Rect);
  return cairo_region_create_rectangle(&r);
}

// Turns Cairo's position and size back into edges. An empty region gives a rectangle without width
// or height.
TRect RegionExtents(const cairo_region_t* Region) {
  cairo_rectangle_int_t r;
  cairo_region_get_extents(Region, &r);
  return TRect(r.x, r.y, r.x + r.width, r.y + r.height);
}

// The tables here are never destroyed: controls freed at exit still leave them.
std::unordered_map<HWND, TWinControl*>& TControlTree::Handles() {
  static auto& handles = *new std::unordered_map<HWND, TWinControl*>;
  return handles;
}

std::vector<TWinControl*>& TControlTree::TopLevels() {
  static auto& tops = *new std::vector<TWinControl*>;
  return tops;
}

HWND& TControlTree::Focus() {
  static HWND focus = nullptr;
  return focus;
}

HWND& TControlTree::ActiveWindow() {
  static HWND active = nullptr;
  return active;
}

// A plain pointer that owns nothing; ShowingChanged and ControlGoing clear it when its control is
// hidden or goes away.
TControl*& TControlTree::MouseControl() {
  static TControl* control = nullptr;
  return control;
}

TControl*& TControlTree::CaptureControl() {
  static TControl* control = nullptr;
  return control;
}

std::set<TControlCanvas*>& TControlTree::BoundCanvases() {
  static auto& canvases = *new std::set<TControlCanvas*>;
  return canvases;
}

// The capture belongs to a window handle, so a control without a window captures through its
// parent, and CaptureControl says which child is meant. The child counts only while its parent
// really holds the capture; a leftover value is ignored once the capture has moved on.
TControl* GetCaptureControl() {
  TWinControl* holder = FindControl(GetCapture());
  TControl* captured = TControlTree::CaptureControl();
  if (holder != nullptr && captured != nullptr && captured->Parent() == holder) return captured;
  return holder;
}

// ---- geometry --------------------------------------------------------------------------------

TWinControl* TControlTree::TopLevel(TControl* Control) {
  if (Control == nullptr) return nullptr;
  TControl* c = Control;
  while (c->FParent != nullptr) c = c->FParent;
  // Null when the topmost ancestor is not windowed, as with a graphic control that has no parent
  // yet.
  return dynamic_cast<TWinControl*>(c);
}

// Callers must expect null: a detached control, or a top level without native state, has no buffer
// to work on.
TWinControl::TNativeState* TControlTree::Native(TControl* Control) {
  TWinControl* top = TopLevel(Control);
  return top != nullptr ? top->FNative.get() : nullptr;
}

TPoint TControlTree::FrameOffset(TWinControl* Control) {
  return Control->FParent == nullptr && Control->FNativeWindow != nullptr ? Control->FNativeWindow->FrameOffset()
                                                                            : TPoint(0, 0);
}

TPoint TControlTree::WindowOriginInBuffer(TControl* Control) {
  if (Control->FParent == nullptr) {
    auto* win = dynamic_cast<TWinControl*>(Control);
    // The top level's window corner lies at minus its insets in the buffer. With insets of 4 left
    // and 23 top it is at (-4, -23); if ClientInsets gives the same values, the client area begins
    // at (0, 0), and a child at (10, 5) is at (10, 5) in the buffer.
    if (win != nullptr && win->FNative != nullptr) return TPoint(-win->FNative->Insets.Left, -win->FNative->Insets.Top);
    return TPoint(0, 0);
  }
  // A child's position counts from its parent's client corner, so this function and
  // ClientOriginInBuffer call each other up to the top level.
  const TPoint p = ClientOriginInBuffer(Control->FParent);
  return TPoint(p.X + Control->FLeft, p.Y + Control->FTop);
}

TPoint TControlTree::ClientOriginInBuffer(TControl* Control) {
  TPoint p = WindowOriginInBuffer(Control);
  // A graphic control has no frame, so its client origin is its window origin.
  if (auto* win = dynamic_cast<TWinControl*>(Control)) {
    const TRect insets = ClientInsets(win);
    p = TPoint(p.X + insets.Left, p.Y + insets.Top);
  }
  return p;
}

TRect TControlTree::ClientInsets(TWinControl* Control) {
  // While the message below is being handled, a nested call gets the previous insets instead of
  // sending it again without end.
  if (Control->FClientInsetsValid || Control->FCalculatingInsets) return Control->FClientInsets;
  Control->FCalculatingInsets = true;
  NCCALCSIZE_PARAMS params;
  const TRect window = Control->BoundsRect();
  // The first rectangle goes in as the window and comes back as the client area. Window (100, 50,
  // 300, 250) and client (102, 70, 298, 248) give insets of 2, 20, 2 and 2.
  params.rgrc[0] = params.rgrc[1] = params.rgrc[2] = window;
  try {
    Control->Perform(WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params));
  } catch (...) {
    // Left set, the flag would make later calls return the old insets for good. The insets stay
    // invalid, so the next call asks again.
    Control->FCalculatingInsets = false;
    throw;
  }
  Control->FCalculatingInsets = false;
  const TRect& c = params.rgrc[0];
  // A client edge reported outside the window counts as an inset of 0.
  Control->FClientInsets = TRect(std::max(0, c.Left - window.Left), std::max(0, c.Top - window.Top),
                                 std::max(0, window.Right - c.Right), std::max(0, window.Bottom - c.Bottom));
  Control->FClientInsetsValid = true;
  return Control->FClientInsets;
}

void TControlTree::FrameSizeChanged(TWinControl* Control) {
  // The old insets must be read before they are marked invalid, since ClientInsets overwrites
  // them.
  const TRect before = Control->FClientInsets;
  const bool wasValid = Control->FClientInsetsValid;
  Control->FClientInsetsValid = false;
  const TRect after = ClientInsets(Control);
  Damage(Control, TRect(0, 0, Control->FWidth, Control->FHeight), true);
  // The whole window, frame included, is repainted in either case, but WM_SIZE is sent only when
  // the insets changed or there were no valid ones to compare with.
  if (wasValid && before == after) return;
  const TRect client = Control->ClientRect();
  Control->Perform(WM_SIZE, SIZE_RESTORED, MakeLParam(client.Width(), client.Height()));
}

// Returns, in buffer coordinates, the part of the control that can be seen. The caller must
// destroy the region, which is empty rather than null when the control is not showing or has no
// buffer.
cairo_region_t* TControlTree::VisibleRegion(TControl* Control, bool Window) {
  TWinControl::TNativeState* state = Native(Control);
  if (state == nullptr || state->BackBuffer == nullptr || !Control->IsShowing()) return cairo_region_create();
  const TPoint origin = Window ? WindowOriginInBuffer(Control) : ClientOriginInBuffer(Control);
  const TRect own = Window || dynamic_cast<TWinControl*>(Control) == nullptr
                        ? Bounds(origin.X, origin.Y, Control->FWidth, Control->FHeight)
                        : Bounds(origin.X, origin.Y, Control->ClientWidth(), Control->ClientHeight());
  cairo_region_t* region = RegionOf(own);
  const TRect buffer(0, 0, cairo_image_surface_get_width(state->BackBuffer), cairo_image_surface_get_height(state->BackBuffer));
  const cairo_rectangle_int_t b = CairoRect(buffer);
  cairo_region_intersect_rectangle(region, &b);
  for (TWinControl* p = Control->FParent; p != nullptr; p = p->FParent) {
    // Each ancestor cuts the region to its client area, so a child cannot draw over a parent's
    // frame or outside it.
    const TPoint po = ClientOriginInBuffer(p);
    const cairo_rectangle_int_t r = CairoRect(Bounds(po.X, po.Y, p->ClientWidth(), p->ClientHeight()));
    cairo_region_intersect_rectangle(region, &r);
  }
  // Windows clip their siblings: drawing outside the paint pass must not land on a window that lies
  // above this control or above one of its parents (graphic controls lie below every window).
  for (TControl* c = Control; c->FParent != nullptr; c = c->FParent) {
    const std::vector<TControl*>& siblings = c->FParent->FControls;
    // Later entries in FControls lie higher. A windowed control is covered only by windows after
    // it, so it must be in its parent's list; a graphic one is covered by each visible window
    // there, hence the start at the beginning.
    auto above = dynamic_cast<TWinControl*>(c) == nullptr
                     ? siblings.begin()
                     : std::next(std::find(siblings.begin(), siblings.end(), c));
    for (; above != siblings.end(); ++above) {
      auto* window = dynamic_cast<TWinControl*>(*above);
      if (window == nullptr || !window->FVisible) continue;
      const TPoint wo = WindowOriginInBuffer(window);
      const cairo_rectangle_int_t r = CairoRect(Bounds(wo.X, wo.Y, window->FWidth, window->FHeight));
      // A control spanning 0 to 100 under a window spanning 60 to 160 keeps 0 to 60.
      cairo_region_subtract_rectangle(region, &r);
    }
  }
  return region;
}

// ---- damage ----------------------------------------------------------------------------------

void TControlTree::Damage(TControl* Control, const TRect& Rect, bool WindowCoordinates) {
  if (Control == nullptr) return;
  TWinControl::TNativeState* state = Native(Control);
  // A hidden control adds nothing; ShowingChanged damages a top level whole when it shows it.
  if (state == nullptr || state->Damage == nullptr || !Control->IsShowing()) return;
  const TPoint origin = WindowCoordinates ? WindowOriginInBuffer(Control) : ClientOriginInBuffer(Control);
  TRect r = Rect;
  // Damage gathers in the top level's buffer coordinates: (0, 0, 20, 10) in a control whose client
  // starts at (30, 40) is added as (30, 40, 50, 50).
  OffsetRect(r, origin.X, origin.Y);
  const cairo_rectangle_int_t cr = CairoRect(r);
  if (cr.width > 0 && cr.height > 0) cairo_region_union_rectangle(state->Damage, &cr);
}

// The state owns both regions and the surface; any of them may still be null.
TWinControl::TNativeState::~TNativeState() {
  if (Damage != nullptr) cairo_region_destroy(Damage);
  if (Drawn != nullptr) cairo_region_destroy(Drawn);
  if (BackBuffer != nullptr) cairo_surface_destroy(BackBuffer);
}

// Needs the control's native window, which creates the surface. An unchanged size returns early
// and keeps the buffer with its pending damage.
void TWinControl::TNativeState::ResizeBuffer(Integer Width, Integer Height) {
  // A window of no size still gets a surface of one pixel.
  Width = std::max(Width, 1);
  Height = std::max(Height, 1);
  if (BackBuffer != nullptr && cairo_image_surface_get_width(BackBuffer) == Width &&
      cairo_image_surface_get_height(BackBuffer) == Height)
    return;
  // Canvases still pointing at the old buffer would draw where nobody looks.
  for (TControlCanvas* canvas : std::vector<TControlCanvas*>(TControlTree::BoundCanvases().begin(),
                                                             TControlTree::BoundCanvases().end()))
    if (TControlTree::TopLevel(canvas->Control()) == Control) canvas->FreeHandle();
  // Comes after the canvases have let go of their handles, so none of them is left drawing on the
  // old surface.
  if (BackBuffer != nullptr) cairo_surface_destroy(BackBuffer);
  BackBuffer = Control->FNativeWindow->CreateBackBuffer(Width, Height);
  CountSurfaceDrawing(BackBuffer);
  PresentedDrawing = 0;
  if (Damage != nullptr) cairo_region_destroy(Damage);
  // The new surface holds none of the old picture, so all of it is due for painting; damage
  // recorded for the old size is dropped.
  Damage = RegionOf(TRect(0, 0, Width, Height));
  if (Drawn == nullptr) Drawn = cairo_region_create();
}

// ---- showing ---------------------------------------------------------------------------------

namespace {

// Windowed controls whose Showing follows Control's (itself and its visible windowed descendants).
void CollectShowing(TWinControl* Control, std::vector<TWinControl*>& Out) {
  // Control is added untested, because ShowingChanged also calls this for one that was just
  // hidden. Parents come before their children, and a hidden child cuts off its whole branch.
  Out.push_back(Control);
  for (Integer i = 0; i < Control->ControlCount(); ++i)
    if (auto* win = dynamic_cast<TWinControl*>(Control->Controls(i)); win != nullptr && win->Visible())
      CollectShowing(win, Out);
}

}  // namespace

// Brings the native window of a top level in line with its visible flag, then tells the control
// and its visible windowed descendants. For a control with a parent only the second half applies.
void TControlTree::ShowingChanged(TWinControl* Control) {
  if (Control->FParent == nullptr) {
    if (Control->FVisible && !Control->ComponentState().Contains(csDestroying)) {
      if (Control->FNativeWindow != nullptr && !Control->FNativeWindow->Showing()) {
        // Shown again, the window is owned as a new one would be: a modal form by the form active
        // now. A window is never kept above itself, however the owners chain.
        TNativeWindowParams params;
        Control->FillNativeParams(params);
        // Walks up the owners: if A is shown again while the proposed owner B is itself owned by
        // A, the walk meets A and A is shown without an owner.
        for (TNativeWindow* above = params.Owner; above != nullptr; above = above->Owner())
          if (above == Control->FNativeWindow.get()) params.Owner = nullptr;
        Control->FNativeWindow->SetOwner(params.Owner);
      }
      Control->CreateNativeWindow();
      if (!Control->FNativeWindow->Showing()) {
        Control->FNativeWindow->Show(true);
        Damage(Control, TRect(0, 0, Control->FWidth, Control->FHeight), true);
        // Showing a window activates it; popups never take the focus.
        if (Control->FNative->Kind != nwkPopup) Control->FNativeWindow->Activate();
      }
    } else if (Control->FNativeWindow != nullptr && Control->FNativeWindow->Showing()) {
      Control->FNativeWindow->Show(false);
    }
  }
  const bool showing = Control->Showing();
  std::vector<TWinControl*> affected;
  // The list is complete before the first message goes out, so a handler that reorders children
  // does not disturb the loop.
  CollectShowing(Control, affected);
  for (TWinControl* win : affected) {
    // The handle is requested before CM_SHOWINGCHANGED, and for parents ahead of children.
    if (showing) win->HandleNeeded();
    if (!showing) {
      // A hidden window must not go on receiving the mouse. The handle is tested first because a
      // null one would equal GetCapture's null when nobody holds the capture.
      if (win->FHandle != nullptr && GetCapture() == win->FHandle) ReleaseCapture();
      if (MouseControl() != nullptr && win->ContainsControl(MouseControl())) MouseControl() = nullptr;
    }
    win->Perform(CM_SHOWINGCHANGED, 0, 0);
  }
}

// Drops the references that the shared state here holds to a control going away: mouse, capture,
// focus and canvases. Left in place, they would point at a freed control or name a dead handle.
void TControlTree::ControlGoing(TControl* Control) {
  if (MouseControl() != nullptr && (MouseControl() == Control ||
                                    (dynamic_cast<TWinControl*>(Control) != nullptr &&
                                     static_cast<TWinControl*>(Control)->ContainsControl(MouseControl()))))
    MouseControl() = nullptr;
  if (CaptureControl() == Control) {
    // Cleared before the release, so code that runs during ReleaseCapture cannot get this control
    // back from GetCaptureControl. The capture itself is held by the parent's window.
    CaptureControl() = nullptr;
    ReleaseCapture();
  }
  if (auto* win = dynamic_cast<TWinControl*>(Control); win != nullptr && win->FHandle != nullptr) {
    if (GetCapture() == win->FHandle) ReleaseCapture();
    if (Focus() == win->FHandle) Focus() = nullptr;
    // Each top level remembers a focused handle of its own, apart from the global one, so all of
    // them are searched.
    for (TWinControl* top : TopLevels())
      if (top->FNative != nullptr && top->FNative->Focus == win->FHandle) top->FNative->Focus = nullptr;
  }
  // Loops over a copy, so the set may change while FreeHandle runs without breaking the iteration.
  for (TControlCanvas* canvas : std::vector<TControlCanvas*>(BoundCanvases().begin(), BoundCanvases().end()))
    if (canvas->Control() == Control) canvas->FreeHandle();
}
