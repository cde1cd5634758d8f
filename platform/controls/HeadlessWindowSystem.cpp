/*
 * Implements the window system in memory, with no display: windows are bounds, states and cairo
 * image surfaces. The windows and their system share one THeadlessDesktop, which holds the
 * stacking order, the active window, the cursor and the screen geometry. A window enters the stack
 * when constructed and leaves it when destroyed; showing, activating or hiding it works through
 * the desktop's Raise, SetActive and ActivateSuccessor. Present copies a back buffer into the
 * window's surface, which HeadlessScreen hands out for inspection, and Deliver passes activation,
 * size and move messages to the window's sink.
 */
#include "platform/controls/HeadlessWindowSystem.h"

#include <algorithm>

// What the windows of one headless system share; each window keeps it alive, so a window that
// outlives its system (a form freed after SetWindowSystem) still unlinks itself safely.
struct THeadlessDesktop {
  TRect Screen = TRect(0, 0, 1280, 1024);
  TRect WorkArea = Screen;
  TPoint FrameOffset;
  TPoint CursorPos;
  TCursor CurrentCursor = crDefault;
  std::uintptr_t NextId = 1;
  // The pointers are not owned; windows add and remove themselves.
  std::vector<THeadlessNativeWindow*> Stack;  // bottom first
  THeadlessNativeWindow* Active = nullptr;

  // Popups lie above stay-on-top windows, which lie above the rest.
  static int Layer(const THeadlessNativeWindow* w) {
    if (w->Kind() == nwkPopup) return 2;
    return w->StayOnTop() ? 1 : 0;
  }

  // Puts the window on top of its layer, then its owned windows above it, as an owner's dialogs
  // stay above their owner.
  void Raise(THeadlessNativeWindow* w) {
    // The window must already be in the stack, since erasing at end() is undefined.
    Stack.erase(std::find(Stack.begin(), Stack.end(), w));
    auto at = std::find_if(Stack.begin(), Stack.end(), [&](auto* o) { return Layer(o) > Layer(w); });
    Stack.insert(at, w);
    // Collected first because the recursive calls rearrange Stack. Raising A in [A, B, D], where A
    // owns D, gives [B, D, A] and then [B, A, D]. Ownership must not form a circle, or the
    // recursion would not end.
    std::vector<THeadlessNativeWindow*> owned;
    for (auto* o : Stack)
      if (o->Owner() == w) owned.push_back(o);
    for (auto* o : owned) Raise(o);
  }

  void SetActive(THeadlessNativeWindow* w) {
    if (w == Active) return;
    THeadlessNativeWindow* old = Active;
    // Set before the messages go out, so both sinks see the new state. The old window's sink may
    // activate yet another window meanwhile; the test below then keeps w from being told it is
    // active.
    Active = w;
    if (old) old->Deliver(WM_ACTIVATE, WA_INACTIVE, 0);
    if (w && Active == w) w->Deliver(WM_ACTIVATE, WA_ACTIVE, 0);
  }

  // The active window went away: the focus goes to its owner when shown, else to the topmost
  // shown window that can take it.
  void ActivateSuccessor(THeadlessNativeWindow* leaving) {
    THeadlessNativeWindow* next = nullptr;
    for (auto* w : Stack)
      if (w != leaving && w == leaving->Owner() && w->Showing()) next = w;
    if (!next)
      for (auto it = Stack.rbegin(); it != Stack.rend() && !next; ++it)
        if (*it != leaving && (*it)->Showing() && (*it)->Kind() != nwkPopup) next = *it;
    // Cleared first so that SetActive sends the leaving window no WA_INACTIVE; it may be in its
    // destructor. With no successor, no window is active.
    Active = nullptr;
    if (next) SetActive(next);
  }
};

THeadlessNativeWindow::THeadlessNativeWindow(std::shared_ptr<THeadlessDesktop> desktop,
                                             const TNativeWindowParams& params,
                                             TNativeWindowSink* sink, std::uintptr_t id)
    : FDesktop(std::move(desktop)), FParams(params), FSink(sink), FId(id), FBounds(params.Bounds),
      FFrameOffset(params.Kind == nwkPopup ? TPoint(0, 0) : FDesktop->FrameOffset), FTitle(params.Title) {
  // The requested place is that of the outer frame; the bounds kept here start inside it. Popups
  // have a zero offset.
  OffsetRect(FBounds, FFrameOffset.X, FFrameOffset.Y);
  FRestored = FBounds;
  if (params.Kind != nwkPopup) FState = params.State;
  ResizeScreen(FBounds.Width(), FBounds.Height());
  // Raise moves a window that is already in the stack, so it is added first.
  FDesktop->Stack.push_back(this);
  FDesktop->Raise(this);
}

THeadlessNativeWindow::~THeadlessNativeWindow() {
  // Done while the window is still whole, because the search reads its Owner.
  if (FDesktop->Active == this) FDesktop->ActivateSuccessor(this);
  auto& stack = FDesktop->Stack;
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  for (auto* owned : stack)
    if (owned->Owner() == this) owned->FParams.Owner = nullptr;
  cairo_surface_destroy(FScreen);
}

// Replaces the surface with one of the new size, white where nothing was shown before. Growing
// from 100 to 120 pixels leaves a white strip 20 wide at the right; shrinking cuts the picture
// off. Negative sizes become 0.
void THeadlessNativeWindow::ResizeScreen(Integer width, Integer height) {
  cairo_surface_t* screen =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0));
  cairo_t* cr = cairo_create(screen);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  if (FScreen) {  // what was shown stays where it was, as a window manager's resize keeps it
    cairo_set_source_surface(cr, FScreen, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(FScreen);
  }
  cairo_destroy(cr);
  cairo_surface_flush(screen);
  FScreen = screen;
}

void THeadlessNativeWindow::SetBounds(const TRect& screenRect) {
  bool resized = screenRect.Width() != FBounds.Width() || screenRect.Height() != FBounds.Height();
  FBounds = screenRect;
  // Bounds set on a shown window that is maximised or minimised leave the place to return to
  // untouched.
  if (FState == nwsNormal || !FShowing) FRestored = FBounds;
  if (resized) ResizeScreen(FBounds.Width(), FBounds.Height());
}

void THeadlessNativeWindow::Show(bool visible) {
  if (visible == FShowing) return;
  FShowing = visible;
  if (visible) {
    FDesktop->Raise(this);
    // A state set while hidden was merely noted; its bounds and messages follow now. Showing a
    // window does not activate it.
    if (FState != nwsNormal) ApplyState(FState);
  } else if (FDesktop->Active == this) {
    FDesktop->ActivateSuccessor(this);
  }
}

void THeadlessNativeWindow::SetState(TNativeWindowState state) {
  if (FParams.Kind == nwkPopup || state == FState) return;
  if (FShowing)
    ApplyState(state);
  else
    FState = state;
}

// Maximised, the frame fills the work area, as wide at the right and bottom as at the left.
void THeadlessNativeWindow::ApplyState(TNativeWindowState state) {
  FState = state;
  if (state == nwsMaximized) {
    const TRect area = FDesktop->WorkArea;
    // With a work area of 1280 by 1024 and an offset of (4, 23), the bounds are (4, 23, 1276,
    // 1020).
    FBounds = TRect(area.Left + FFrameOffset.X, area.Top + FFrameOffset.Y, area.Right - FFrameOffset.X,
                    area.Bottom - FFrameOffset.X);
  } else if (state == nwsNormal) {
    FBounds = FRestored;
  }
  ResizeScreen(FBounds.Width(), FBounds.Height());
  if (state == nwsMinimized && FDesktop->Active == this) FDesktop->ActivateSuccessor(this);
  // The sink follows the size before the place: what it sets meanwhile is not the report.
  const TRect target = FBounds;
  const WPARAM kind = state == nwsMaximized ? SIZE_MAXIMIZED : state == nwsMinimized ? SIZE_MINIMIZED : SIZE_RESTORED;
  Deliver(WM_SIZE, kind, MakeLParam(target.Width(), target.Height()));
  Deliver(WM_MOVE, 0, MakeLParam(target.Left, target.Top));
}

void THeadlessNativeWindow::Activate() {
  // The window comes to the front even when it cannot take the focus, as with a popup or a hidden
  // window.
  FDesktop->Raise(this);
  if (FShowing && Kind() != nwkPopup && FState != nwsMinimized) FDesktop->SetActive(this);
}

void THeadlessNativeWindow::Present(cairo_surface_t* backBuffer, const TRect& damage) {
  TRect area;
  // Damage is cut to what both the back buffer and the window cover, and FLastDamage records the
  // cut area. A call that leaves nothing to copy still counts as a present.
  TRect limits(0, 0, std::min(cairo_image_surface_get_width(backBuffer), FBounds.Width()),
               std::min(cairo_image_surface_get_height(backBuffer), FBounds.Height()));
  ++FPresentCount;
  if (!IntersectRect(area, damage, limits)) {
    FLastDamage = TRect();
    return;
  }
  FLastDamage = area;
  cairo_surface_flush(backBuffer);
  cairo_t* cr = cairo_create(FScreen);
  // Replaces the pixels, alpha included, instead of blending them over the old picture.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, backBuffer, 0, 0);
  cairo_rectangle(cr, area.Left, area.Top, area.Width(), area.Height());
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(FScreen);
}

void THeadlessNativeWindow::SetCursor(TCursor cursor) {
  FCursor = cursor;
  // The desktop keeps the cursor set last, whichever window set it.
  FDesktop->CurrentCursor = cursor;
}

void THeadlessNativeWindow::Deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (FSink) FSink->NativeMessage(msg, wParam, lParam);
}

// ---- the system ----------------------------------------------------------------------------

THeadlessWindowSystem::THeadlessWindowSystem() : FDesktop(std::make_shared<THeadlessDesktop>()) {}

THeadlessWindowSystem::~THeadlessWindowSystem() = default;

std::unique_ptr<TNativeWindow> THeadlessWindowSystem::CreateNativeWindow(
    const TNativeWindowParams& params, TNativeWindowSink* sink) {
  // The window takes its own share of the desktop, so the two may be destroyed in either order.
  // Ids count up from 1 and are not reused.
  return std::make_unique<THeadlessNativeWindow>(FDesktop, params, sink, FDesktop->NextId++);
}

TRect THeadlessWindowSystem::ScreenRect() const { return FDesktop->Screen; }

void THeadlessWindowSystem::SetScreenSize(Integer width, Integer height) {
  // The work area is reset as well, so a smaller one has to be set after the screen size.
  FDesktop->Screen = FDesktop->WorkArea = TRect(0, 0, width, height);
}

void THeadlessWindowSystem::SetWorkArea(const TRect& area) { FDesktop->WorkArea = area; }

TRect THeadlessWindowSystem::WorkArea() const { return FDesktop->WorkArea; }

// Windows take the offset when constructed; existing ones keep theirs.
void THeadlessWindowSystem::SetFrameOffset(TPoint offset) { FDesktop->FrameOffset = offset; }

TPoint THeadlessWindowSystem::CursorPos() const { return FDesktop->CursorPos; }

void THeadlessWindowSystem::SetCursorPos(TPoint screen) { FDesktop->CursorPos = screen; }

TCursor THeadlessWindowSystem::CurrentCursor() const { return FDesktop->CurrentCursor; }

void THeadlessWindowSystem::SetClipboard(std::vector<TClipboardItem> items) {
  FClipboard = std::move(items);
}

std::vector<std::string> THeadlessWindowSystem::ClipboardFormats() {
  std::vector<std::string> formats;
  for (const auto& item : FClipboard) formats.push_back(item.MimeType);
  return formats;
}

// The first item of the type wins. A missing type gives an empty string, the same as an item with
// empty data.
std::string THeadlessWindowSystem::ClipboardData(const std::string& mimeType) {
  for (const auto& item : FClipboard)
    if (item.MimeType == mimeType) return item.Data;
  return {};
}

void THeadlessWindowSystem::RegisterCursor(TCursor number, cairo_surface_t* image, TPoint hotspot) {
  // Records the size and hotspot but not the picture; registering a number again replaces its
  // entry.
  FCursors[number] = THeadlessCursorImage{cairo_image_surface_get_width(image),
                                          cairo_image_surface_get_height(image), hotspot};
}

std::vector<THeadlessNativeWindow*> THeadlessWindowSystem::Windows() const { return FDesktop->Stack; }

THeadlessNativeWindow* THeadlessWindowSystem::WindowAt(TPoint screen) const {
  // Searches from the top of the stack down, so the window that covers the others at that point is
  // found.
  for (auto it = FDesktop->Stack.rbegin(); it != FDesktop->Stack.rend(); ++it)
    if ((*it)->Showing() && (*it)->State() != nwsMinimized && PtInRect((*it)->Bounds(), screen)) return *it;
  return nullptr;
}

THeadlessNativeWindow* THeadlessWindowSystem::ActiveWindow() const { return FDesktop->Active; }

std::unique_ptr<TWindowSystem> CreateHeadlessWindowSystem() {
  return std::make_unique<THeadlessWindowSystem>();
}

THeadlessWindowSystem* HeadlessWindowSystem() {
  // Gives nullptr while another kind of window system is installed.
  return dynamic_cast<THeadlessWindowSystem*>(&WindowSystem());
}

// Resizing a window destroys its old surface, so fetch it again after a size change. A window of
// another kind gives nullptr.
cairo_surface_t* HeadlessScreen(TNativeWindow* window) {
  auto* headless = dynamic_cast<THeadlessNativeWindow*>(window);
  return headless ? headless->Screen() : nullptr;
}
