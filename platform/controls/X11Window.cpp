// A form or popup as an X window: its window-manager properties, presenting the back buffer, and
// its events turned into the Win32 messages its sink expects.

#include <X11/Xatom.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdlib>

#include "platform/controls/ControlDump.h"
#include "platform/controls/X11Private.h"

namespace {

constexpr long WindowEvents = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                              ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                              LeaveWindowMask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask;

bool FixedSize(TNativeBorder border) { return border != nbSizeable && border != nbSizeToolWindow; }

bool ToolWindow(TNativeBorder border) { return border == nbToolWindow || border == nbSizeToolWindow; }

// _MOTIF_WM_HINTS: which of the functions and decorations fields are given, and their bits.
constexpr long MwmFunctionsGiven = 1, MwmDecorationsGiven = 2;
constexpr long MwmFuncResize = 2, MwmFuncMove = 4, MwmFuncMinimize = 8, MwmFuncMaximize = 16, MwmFuncClose = 32;
constexpr long MwmDecorBorder = 2, MwmDecorResizeHandle = 4, MwmDecorTitle = 8, MwmDecorMenu = 16,
               MwmDecorMinimize = 32, MwmDecorMaximize = 64;

WPARAM MouseKeyFlags(unsigned state) {
  WPARAM flags = 0;
  if (state & Button1Mask) flags |= MK_LBUTTON;
  if (state & Button2Mask) flags |= MK_MBUTTON;
  if (state & Button3Mask) flags |= MK_RBUTTON;
  if (state & ShiftMask) flags |= MK_SHIFT;
  if (state & ControlMask) flags |= MK_CONTROL;
  return flags;
}

// GetKeyState answers from the event being handled.
void NoteInputState(unsigned state, WPARAM buttons) {
  SetKeyboardModifiers(state & ShiftMask, state & ControlMask, state & Mod1Mask);
  SetMouseButtons(buttons & MK_LBUTTON, buttons & MK_RBUTTON, buttons & MK_MBUTTON);
}

// What WM_SIZE tells the sink of a state.
WPARAM SizeKind(TNativeWindowState state) {
  return state == nwsMaximized ? SIZE_MAXIMIZED : state == nwsMinimized ? SIZE_MINIMIZED : SIZE_RESTORED;
}

// X forbids windows of no width or height.
unsigned XSize(Integer extent) { return unsigned(std::max(extent, 1)); }

}  // namespace

TX11NativeWindow::TX11NativeWindow(TX11WindowSystem& system, const TNativeWindowParams& params,
                                   TNativeWindowSink* sink)
    : FSystem(system), FParams(params), FSink(sink), FBounds(params.Bounds), FRestored(params.Bounds) {
  FParams.Owner = dynamic_cast<TX11NativeWindow*>(params.Owner);
  Display* display = system.XDisplay();
  const bool popup = params.Kind == nwkPopup;
  XSetWindowAttributes attributes{};
  unsigned long mask = CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask | CWBitGravity;
  attributes.background_pixmap = 0;  // no clearing: the back buffer covers every pixel
  attributes.colormap = system.XColormap();
  attributes.event_mask = WindowEvents;
  attributes.bit_gravity = NorthWestGravity;
  if (popup) {
    attributes.override_redirect = True;
    attributes.save_under = True;
    mask |= CWOverrideRedirect | CWSaveUnder;
  }
  FWindow = XCreateWindow(display, system.Root(), FBounds.Left, FBounds.Top, XSize(FBounds.Width()),
                          XSize(FBounds.Height()), 0, system.Depth(), InputOutput, system.XVisual(),
                          mask, &attributes);
  FGC = XCreateGC(display, FWindow, 0, nullptr);
  system.Register(this);
  SetWindowType();
  SetTitle(params.Title);
  if (popup) return;

  Atom protocols[] = {system.Atoms().WM_DELETE_WINDOW};
  XSetWMProtocols(display, FWindow, protocols, 1);
  std::string name = params.Name.empty() ? std::string("form") : UTF8Encode(params.Name);
  std::string className = program_invocation_short_name;
  XClassHint classHint{name.data(), className.data()};
  XSetClassHint(display, FWindow, &classHint);
  SetTransientFor();
  long pid = long(getpid());
  XChangeProperty(display, FWindow, system.Atoms().NET_WM_PID, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  // Other programs' drags may come to it (XDND, version 5).
  long dndVersion = 5;
  XChangeProperty(display, FWindow, system.Atoms().XdndAware, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&dndVersion), 1);
  FState = params.State;
  WriteInitialState();
  SetFrameHints();
  SetSizeHints();
  CreateInputContext();
}

TX11NativeWindow::~TX11NativeWindow() {
  Display* display = FSystem.XDisplay();
  if (FIC) XDestroyIC(FIC);
  FSystem.Unregister(this);
  XFreeGC(display, FGC);
  XDestroyWindow(display, FWindow);
  FSystem.Flush();
}

void TX11NativeWindow::WriteInitialState() {
  Display* display = FSystem.XDisplay();
  const auto& atoms = FSystem.Atoms();
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = FState == nwsMinimized ? IconicState : NormalState;
  XSetWMHints(display, FWindow, &hints);
  std::vector<Atom> states;
  if (FParams.StayOnTop) states.push_back(atoms.NET_WM_STATE_ABOVE);
  if (FState == nwsMaximized) {
    states.push_back(atoms.NET_WM_STATE_MAXIMIZED_VERT);
    states.push_back(atoms.NET_WM_STATE_MAXIMIZED_HORZ);
  }
  if (FState == nwsMinimized) states.push_back(atoms.NET_WM_STATE_HIDDEN);
  XChangeProperty(display, FWindow, atoms.NET_WM_STATE, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(states.data()), int(states.size()));
}

void TX11NativeWindow::SetWindowType() {
  const auto& atoms = FSystem.Atoms();
  Atom type = FParams.Kind == nwkPopup        ? atoms.NET_WM_WINDOW_TYPE_DROPDOWN_MENU
              : ToolWindow(FParams.Border)    ? atoms.NET_WM_WINDOW_TYPE_UTILITY
              : FParams.Kind == nwkDialog     ? atoms.NET_WM_WINDOW_TYPE_DIALOG
                                              : atoms.NET_WM_WINDOW_TYPE_NORMAL;
  XChangeProperty(FSystem.XDisplay(), FWindow, atoms.NET_WM_WINDOW_TYPE, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&type), 1);
}

// No frame: no decoration at all. Otherwise a title and a border, the resize handles of a sizeable
// frame, and of the title bar's buttons those the form asks for.
void TX11NativeWindow::SetFrameHints() {
  long hints[5] = {MwmDecorationsGiven, 0, 0, 0, 0};  // flags, functions, decorations, input mode, status
  if (FParams.Border != nbNone) {
    const TFrameButtons& buttons = FParams.Buttons;
    const bool sizeable = !FixedSize(FParams.Border);
    hints[0] |= MwmFunctionsGiven;
    hints[1] = MwmFuncMove | (sizeable ? MwmFuncResize : 0) | (buttons.Minimize ? MwmFuncMinimize : 0) |
               (buttons.Maximize ? MwmFuncMaximize : 0) | (buttons.Close ? MwmFuncClose : 0);
    hints[2] = MwmDecorBorder | MwmDecorTitle | (sizeable ? MwmDecorResizeHandle : 0) |
               (buttons.Close ? MwmDecorMenu : 0) | (buttons.Minimize ? MwmDecorMinimize : 0) |
               (buttons.Maximize ? MwmDecorMaximize : 0);
  }
  const Atom motif = FSystem.Atoms().MOTIF_WM_HINTS;
  XChangeProperty(FSystem.XDisplay(), FWindow, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
}

void TX11NativeWindow::SetOwner(TNativeWindow* owner) {
  FParams.Owner = dynamic_cast<TX11NativeWindow*>(owner);
  if (FParams.Kind == nwkPopup) return;
  SetTransientFor();
  FSystem.Flush();
}

// Window managers keep a window above the one it is transient for.
void TX11NativeWindow::SetTransientFor() {
  if (TX11NativeWindow* owner = Owner())
    XSetTransientForHint(FSystem.XDisplay(), FWindow, owner->XWindow());
  else
    XDeleteProperty(FSystem.XDisplay(), FWindow, XA_WM_TRANSIENT_FOR);
}

// Where no window manager keeps a window's dialogs and popups above it, the backend does.
void TX11NativeWindow::Raise() {
  XRaiseWindow(FSystem.XDisplay(), FWindow);
  RaiseOwned();
}

void TX11NativeWindow::RaiseOwned() {
  for (TX11NativeWindow* owned : FSystem.OwnedBy(this))
    if (owned->FShowing) owned->Raise();
}

// The requested position is the frame's top-left (north-west gravity), as the framework places a
// form's frame; a border that cannot be dragged keeps a fixed size.
void TX11NativeWindow::SetSizeHints() {
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = USPosition | PPosition | PWinGravity;
  hints->win_gravity = NorthWestGravity;
  if (FixedSize(FParams.Border)) {
    hints->flags |= PMinSize | PMaxSize;
    hints->min_width = hints->max_width = int(XSize(FBounds.Width()));
    hints->min_height = hints->max_height = int(XSize(FBounds.Height()));
  }
  XSetWMNormalHints(FSystem.XDisplay(), FWindow, hints);
  XFree(hints);
}

void TX11NativeWindow::CreateInputContext() {
  if (!FSystem.InputMethod()) return;
  FIC = CreateX11InputContext(FSystem.InputMethod(), FWindow);
  if (!FIC) return;
  long filter = 0;
  XGetICValues(FIC, XNFilterEvents, &filter, nullptr);
  XSelectInput(FSystem.XDisplay(), FWindow, WindowEvents | filter);
}

void TX11NativeWindow::SetTitle(const String& title) {
  std::string text = UTF8Encode(title);
  const auto& atoms = FSystem.Atoms();
  for (Atom property : {atoms.NET_WM_NAME, Atom(XA_WM_NAME)})
    XChangeProperty(FSystem.XDisplay(), FWindow, property, atoms.UTF8_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  FSystem.Flush();
}

void TX11NativeWindow::SetBounds(const TRect& screenRect) {
  const bool resized = screenRect.Width() != FBounds.Width() || screenRect.Height() != FBounds.Height();
  FBounds = screenRect;
  if (FState == nwsNormal || !FShowing) FRestored = FBounds;
  if (FReportingConfigure) return;
  if (resized && FParams.Kind != nwkPopup && FixedSize(FParams.Border)) SetSizeHints();
  XMoveResizeWindow(FSystem.XDisplay(), FWindow, FBounds.Left - FFrameOffset.X, FBounds.Top - FFrameOffset.Y,
                    XSize(FBounds.Width()), XSize(FBounds.Height()));
  FSystem.Flush();
}

void TX11NativeWindow::Show(bool visible) {
  Display* display = FSystem.XDisplay();
  FShowing = visible;
  if (visible) {
    // A window manager forgets the state of a window withdrawn from it.
    if (FParams.Kind != nwkPopup) WriteInitialState();
    const bool managed = FParams.Kind != nwkPopup && FSystem.WindowManagerRunning();
    if (managed || FState != nwsMinimized) XMapRaised(display, FWindow);
    RaiseOwned();
    if (!managed && FState != nwsNormal) ApplyStateItself(FState);
  } else {
    FWantFocus = false;
    if (FParams.Kind == nwkPopup)
      XUnmapWindow(display, FWindow);
    else
      XWithdrawWindow(display, FWindow, DefaultScreen(display));
  }
  FSystem.Flush();
}

// The server releases the grabs itself once the window is unmapped or destroyed. The input of
// this program's windows still goes where it would (owner events); the rest comes to this window,
// a press outside with coordinates outside the window.
bool TX11NativeWindow::TakeInput() {
  if (!FShowing || FParams.Kind != nwkPopup) return false;
  Display* display = FSystem.XDisplay();
  constexpr unsigned pointerEvents =
      ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
  bool taken = XGrabPointer(display, FWindow, True, pointerEvents, GrabModeAsync, GrabModeAsync, 0, 0,
                            CurrentTime) == GrabSuccess;
  if (taken && XGrabKeyboard(display, FWindow, True, GrabModeAsync, GrabModeAsync, CurrentTime) != GrabSuccess) {
    // Keys that another program holds are not ours to wait for: the pointer alone would leave
    // the menu up while the user types elsewhere.
    XUngrabPointer(display, CurrentTime);
    taken = false;
  }
  FSystem.AfterRoundTrip();  // the replies' round trips may have read events off the connection
  return taken;
}

void TX11NativeWindow::Activate() {
  Raise();
  if (FParams.Kind != nwkPopup && FShowing) {
    if (FSystem.WindowManagerRunning()) {  // the window manager decides; ask it
      if (!FReportingFocus) SendActivationRequest();
    } else {
      FWantFocus = true;
      if (FViewable) TakeFocus();
    }
  }
  FSystem.Flush();
}

void TX11NativeWindow::SendActivationRequest() {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = FWindow;
  event.xclient.message_type = FSystem.Atoms().NET_ACTIVE_WINDOW;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // from an application
  event.xclient.data.l[1] = long(FSystem.LastEventTime());
  XSendEvent(FSystem.XDisplay(), FSystem.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void TX11NativeWindow::SetState(TNativeWindowState state) {
  if (FParams.Kind == nwkPopup) return;
  if (!FShowing) {
    FState = state;
    return;
  }
  if (!FSystem.WindowManagerRunning()) {
    if (state != FState) ApplyStateItself(state);
    return;
  }
  // The window manager answers with the new state and rectangle (HandleConfigure reports them).
  // FState is only its last answer: a request made just before (a minimise) may not be answered
  // yet, so each request is made whole, whatever FState says. Mapping a mapped window and removing
  // a maximise that is not there change nothing.
  Display* display = FSystem.XDisplay();
  if (state == nwsMinimized) {
    XIconifyWindow(display, FWindow, DefaultScreen(display));  // WM_CHANGE_STATE to the root
  } else {
    XMapWindow(display, FWindow);  // brings an iconified window back
    RequestMaximized(state == nwsMaximized);
  }
  FSystem.Flush();
}

void TX11NativeWindow::RequestMaximized(bool maximized) {
  const auto& atoms = FSystem.Atoms();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = FWindow;
  event.xclient.message_type = atoms.NET_WM_STATE;
  event.xclient.format = 32;
  event.xclient.data.l[0] = maximized ? 1 : 0;  // add, remove
  event.xclient.data.l[1] = long(atoms.NET_WM_STATE_MAXIMIZED_VERT);
  event.xclient.data.l[2] = long(atoms.NET_WM_STATE_MAXIMIZED_HORZ);
  event.xclient.data.l[3] = 1;  // from an application
  XSendEvent(FSystem.XDisplay(), FSystem.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
}

void TX11NativeWindow::ApplyStateItself(TNativeWindowState state) {
  Display* display = FSystem.XDisplay();
  const TNativeWindowState old = FState;
  if (old == nwsNormal) FRestored = FBounds;
  FState = state;
  if (state == nwsMinimized) {
    XUnmapWindow(display, FWindow);
  } else {
    if (old == nwsMinimized) XMapRaised(display, FWindow);
    FBounds = state == nwsMaximized ? FSystem.WorkArea() : FRestored;
    XMoveResizeWindow(display, FWindow, FBounds.Left, FBounds.Top, XSize(FBounds.Width()), XSize(FBounds.Height()));
  }
  FSystem.Flush();
  FReportingConfigure = true;
  const TRect reported = FBounds;
  if (!Deliver(WM_SIZE, SizeKind(state), MakeLParam(reported.Width(), reported.Height()))) return;
  if (!Deliver(WM_MOVE, 0, MakeLParam(reported.Left, reported.Top))) return;
  FReportingConfigure = false;
  if (FBounds != reported) {
    const TRect wanted = FBounds;
    FBounds = reported;
    SetBounds(wanted);
  }
}

TNativeWindowState TX11NativeWindow::ReadState() {
  if (!FShowing || FParams.Kind == nwkPopup || !FSystem.WindowManagerRunning()) return FState;
  const auto& atoms = FSystem.Atoms();
  bool vertical = false, horizontal = false, hidden = false;
  for (long atom : FSystem.LongsProperty(FWindow, atoms.NET_WM_STATE, XA_ATOM, 32)) {
    vertical |= Atom(atom) == atoms.NET_WM_STATE_MAXIMIZED_VERT;
    horizontal |= Atom(atom) == atoms.NET_WM_STATE_MAXIMIZED_HORZ;
    hidden |= Atom(atom) == atoms.NET_WM_STATE_HIDDEN;
  }
  const std::vector<long> wmState = FSystem.LongsProperty(FWindow, atoms.WM_STATE, atoms.WM_STATE, 1);
  if (hidden || (!wmState.empty() && wmState[0] == IconicState)) return nwsMinimized;
  return vertical && horizontal ? nwsMaximized : nwsNormal;
}

void TX11NativeWindow::TakeFocus() {
  FWantFocus = false;
  XSetInputFocus(FSystem.XDisplay(), FWindow, RevertToParent, CurrentTime);
  FSystem.Flush();
}

cairo_surface_t* TX11NativeWindow::CreateBackBuffer(Integer width, Integer height) {
  cairo_surface_t* shared = FSystem.SharedImages().Create(width, height);
  FSystem.AfterRoundTrip();  // its round trips may have read events off the connection
  return shared != nullptr ? shared : TNativeWindow::CreateBackBuffer(width, height);
}

void TX11NativeWindow::Present(cairo_surface_t* backBuffer, const TRect& damage) {
  const int width = cairo_image_surface_get_width(backBuffer);
  const int height = cairo_image_surface_get_height(backBuffer);
  TRect area;
  if (!IntersectRect(area, damage, TRect(0, 0, std::min(width, FBounds.Width()),
                                         std::min(height, FBounds.Height()))))
    return;
  cairo_surface_flush(backBuffer);
  if (!FSystem.SharedImages().Put(backBuffer, FWindow, FGC, area)) PutPlainImage(backBuffer, area);
  FSystem.Flush();
  RefreshControlDump();
}

// The pixels travel through the connection.
void TX11NativeWindow::PutPlainImage(cairo_surface_t* backBuffer, const TRect& area) {
  Display* display = FSystem.XDisplay();
  XImage* image = XCreateImage(display, FSystem.XVisual(), unsigned(FSystem.Depth()), ZPixmap, 0,
                               reinterpret_cast<char*>(cairo_image_surface_get_data(backBuffer)),
                               unsigned(cairo_image_surface_get_width(backBuffer)),
                               unsigned(cairo_image_surface_get_height(backBuffer)), 32,
                               cairo_image_surface_get_stride(backBuffer));
  if (!image) return;
  // cairo keeps pixels as native 32-bit words; Xlib swaps them when the server differs.
  image->byte_order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst;
  XPutImage(display, FWindow, FGC, image, area.Left, area.Top, area.Left, area.Top,
            unsigned(area.Width()), unsigned(area.Height()));
  image->data = nullptr;  // the back buffer's pixels are not ours to free
  XDestroyImage(image);
}

void TX11NativeWindow::SetCursor(TCursor cursor) {
  XDefineCursor(FSystem.XDisplay(), FWindow, FSystem.CursorFor(cursor));
  FSystem.Flush();
}

void TX11NativeWindow::SetTextInputSpot(TPoint caret) {
  if (!FIC) return;
  XPoint spot{short(caret.X), short(caret.Y)};
  XVaNestedList attributes = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
  XSetICValues(FIC, XNPreeditAttributes, attributes, nullptr);
  XFree(attributes);
}

bool TX11NativeWindow::Deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
  const Window id = FWindow;
  TX11WindowSystem& system = FSystem;
  if (FSink) FSink->NativeMessage(msg, wParam, lParam);
  return system.Find(id) != nullptr;
}

void TX11NativeWindow::HandleEvent(XEvent& event) {
  Display* display = FSystem.XDisplay();
  switch (event.type) {
    case Expose:
      if (event.xexpose.count == 0) Deliver(WM_PAINT, 0, 0);
      break;
    case ConfigureNotify:
      while (XCheckTypedWindowEvent(display, FWindow, ConfigureNotify, &event)) {
      }
      HandleConfigure();
      break;
    case MapNotify: {
      FViewable = true;
      // Where a window manager framed and placed it, before anyone aims input at it.
      const Window id = FWindow;
      TX11WindowSystem& system = FSystem;
      HandleConfigure();
      if (system.Find(id) == nullptr) break;
      // A window manager may have put it anywhere in the stack: a dialog goes above its owner.
      if (Owner()) Raise();
      if (FWantFocus) TakeFocus();
      RefreshControlDump();
      break;
    }
    case PropertyNotify: {
      const auto& atoms = FSystem.Atoms();
      const Atom property = event.xproperty.atom;
      if (property == atoms.NET_FRAME_EXTENTS || property == atoms.NET_WM_STATE || property == atoms.WM_STATE)
        HandleConfigure();
      break;
    }
    case UnmapNotify:
      FViewable = false;
      RefreshControlDump();
      break;
    case FocusIn:
    case FocusOut: {
      const XFocusChangeEvent& focus = event.xfocus;
      // Pointer-root focus and grabs are not this window gaining or losing the keyboard.
      if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab || focus.detail == NotifyPointer ||
          focus.detail == NotifyPointerRoot || focus.detail == NotifyDetailNone ||
          focus.detail == NotifyInferior)
        break;
      HandleFocus(event.type == FocusIn);
      break;
    }
    case KeyPress:
    case KeyRelease:
      HandleKey(event.xkey);
      break;
    case ButtonPress:
    case ButtonRelease:
      HandleButton(event.xbutton);
      break;
    case MotionNotify: {
      // Moves queued right behind this one make one move; a move behind a press or a release
      // stays behind it, where the button it reports was pressed or released.
      XEvent next;
      while (XEventsQueued(display, QueuedAlready) > 0 && XPeekEvent(display, &next) &&
             next.type == MotionNotify && next.xmotion.window == FWindow)
        XNextEvent(display, &event);
      const XMotionEvent& motion = event.xmotion;
      WPARAM flags = MouseKeyFlags(motion.state);
      NoteInputState(motion.state, flags);
      Deliver(WM_MOUSEMOVE, flags, MakeLParam(motion.x, motion.y));
      break;
    }
    case EnterNotify:  // the pointer arriving is a move, even before it moves inside
    case LeaveNotify: {
      const XCrossingEvent& crossing = event.xcrossing;
      if (crossing.mode != NotifyNormal || crossing.detail == NotifyInferior) break;
      if (event.type == LeaveNotify) {
        Deliver(WM_MOUSELEAVE, 0, 0);
      } else {
        WPARAM flags = MouseKeyFlags(crossing.state);
        NoteInputState(crossing.state, flags);
        Deliver(WM_MOUSEMOVE, flags, MakeLParam(crossing.x, crossing.y));
      }
      break;
    }
    case ClientMessage:
      if (event.xclient.message_type == FSystem.Atoms().WM_PROTOCOLS &&
          Atom(event.xclient.data.l[0]) == FSystem.Atoms().WM_DELETE_WINDOW)
        Deliver(WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

TPoint TX11NativeWindow::ReadFrameOffset() {
  if (FParams.Kind == nwkPopup) return TPoint(0, 0);
  const std::vector<long> extents =
      FSystem.LongsProperty(FWindow, FSystem.Atoms().NET_FRAME_EXTENTS, XA_CARDINAL, 4);  // left, right, top, bottom
  return extents.size() == 4 ? TPoint(Integer(extents[0]), Integer(extents[2])) : TPoint(0, 0);
}

// The window's own place, size and frame as they are now; what changed goes to the sink, whose
// Left and Top follow the frame.
void TX11NativeWindow::HandleConfigure() {
  Window child;
  int x = 0, y = 0;
  XWindowAttributes attributes;
  XTranslateCoordinates(FSystem.XDisplay(), FWindow, FSystem.Root(), 0, 0, &x, &y, &child);
  XGetWindowAttributes(FSystem.XDisplay(), FWindow, &attributes);
  const TPoint frame = ReadFrameOffset();
  const TNativeWindowState state = ReadState();
  FSystem.AfterRoundTrip();
  const bool moved = x != FBounds.Left || y != FBounds.Top || frame != FFrameOffset;
  FFrameOffset = frame;
  const bool resized = attributes.width != int(XSize(FBounds.Width())) ||
                       attributes.height != int(XSize(FBounds.Height()));
  const bool stateChanged = state != FState;
  FState = state;
  if (!moved && !resized && !stateChanged) return;
  const TRect actual = ::Bounds(x, y, resized ? attributes.width : FBounds.Width(),
                                resized ? attributes.height : FBounds.Height());
  FBounds = actual;
  FReportingConfigure = true;
  // A new state goes first: the sink then knows the rectangle that follows is a maximised one.
  const LPARAM size = MakeLParam(actual.Width(), actual.Height());
  if (stateChanged && !Deliver(WM_SIZE, SizeKind(state), size)) return;
  if (moved && !Deliver(WM_MOVE, 0, MakeLParam(x, y))) return;
  if (moved) RefreshControlDump();
  if (resized && !stateChanged && !Deliver(WM_SIZE, SizeKind(state), size)) return;
  FReportingConfigure = false;
  // What the program made of the new rectangle (constraints, a fixed size) goes back as one request.
  if (FBounds != actual) {
    const TRect wanted = FBounds;
    FBounds = actual;
    SetBounds(wanted);
  }
}

void TX11NativeWindow::HandleFocus(bool in) {
  if (in == FActive) return;
  FActive = in;
  if (FIC) in ? XSetICFocus(FIC) : XUnsetICFocus(FIC);
  if (!in) FSystem.KeysDown().reset();  // releases while elsewhere never reach us
  FReportingFocus = in;
  if (!Deliver(WM_ACTIVATE, in ? WA_ACTIVE : WA_INACTIVE, 0)) return;  // destroyed meanwhile
  FReportingFocus = false;
}

void TX11NativeWindow::HandleButton(XButtonEvent& button) {
  const bool press = button.type == ButtonPress;
  WPARAM flags = MouseKeyFlags(button.state);
  if (button.button == 4 || button.button == 5) {  // wheel notches: presses only
    if (!press) return;
    NoteInputState(button.state, flags);
    const Integer delta = button.button == 4 ? WHEEL_DELTA : -WHEEL_DELTA;
    Deliver(WM_MOUSEWHEEL, MakeWParam(Integer(flags), delta), MakeLParam(button.x_root, button.y_root));
    return;
  }
  WPARAM bit;
  UINT down;
  switch (button.button) {
    case 1: bit = MK_LBUTTON; down = WM_LBUTTONDOWN; break;
    case 2: bit = MK_MBUTTON; down = WM_MBUTTONDOWN; break;
    case 3: bit = MK_RBUTTON; down = WM_RBUTTONDOWN; break;
    default: return;
  }
  flags = press ? (flags | bit) : (flags & ~bit);
  NoteInputState(button.state, flags);
  // Each button's messages lie in the same order: DOWN, UP, DBLCLK.
  UINT msg = down + 1;
  if (press)
    msg = FSystem.DoubleClicks().Press(FWindow, int(button.button), TPoint(button.x, button.y),
                                       std::uint32_t(button.time))
              ? down + 2
              : down;
  Deliver(msg, flags, MakeLParam(button.x, button.y));
}

bool TX11NativeWindow::HandleKey(XKeyEvent& key) {
  const bool press = key.type == KeyPress;
  KeySym keysym = 0;
  std::string text;
  if (press && FIC) {
    char buffer[64];
    Status status = 0;
    int length = Xutf8LookupString(FIC, &key, buffer, sizeof buffer, &keysym, &status);
    if (status == XBufferOverflow) {  // a long input-method commit
      text.resize(std::size_t(length));
      length = Xutf8LookupString(FIC, &key, text.data(), length, &keysym, &status);
      text.resize(std::size_t(std::max(length, 0)));
    } else if (status == XLookupChars || status == XLookupBoth) {
      text.assign(buffer, std::size_t(length));
    }
    if (status != XLookupKeySym && status != XLookupBoth) keysym = 0;
  } else {
    char buffer[16];
    XLookupString(&key, buffer, sizeof buffer, &keysym, nullptr);
    if (press) text = KeySymText(keysym);
  }
  // The key, not the character: the unshifted keysym, except on the keypad where NumLock decides.
  const KeySym base = XLookupKeysym(&key, 0);
  Word vk = IsKeypadKey(keysym) ? VirtualKeyOfKeySym(keysym) : VirtualKeyOfKeySym(base);
  if (!vk && keysym) vk = VirtualKeyOfKeySym(keysym);

  bool shift = key.state & ShiftMask, control = key.state & ControlMask, alt = key.state & Mod1Mask;
  if (vk == VK_SHIFT) shift = press;
  if (vk == VK_CONTROL) control = press;
  if (vk == VK_MENU) alt = press;
  SetKeyboardModifiers(shift, control, alt);

  auto& down = FSystem.KeysDown();
  const unsigned code = key.keycode & 0xFF;
  const bool wasDown = code && down[code];
  if (code) down[code] = press;
  const bool system = (alt && !control) || vk == VK_F10 || vk == VK_MENU;
  const LPARAM lParam = KeyMessageLParam(code ? code - 8 : 0, alt, wasDown, !press);
  if (vk) {
    const UINT msg = press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    if (!Deliver(msg, vk, lParam)) return false;
  }
  if (!press) return true;
  const UINT charMsg = alt && !control ? WM_SYSCHAR : WM_CHAR;
  for (char16_t unit : TypedChars(vk, text, control, alt))
    if (!Deliver(charMsg, unit, lParam)) return false;
  return true;
}
