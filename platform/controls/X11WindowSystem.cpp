// The X11 connection: opening the display, the events it delivers through the message loop, and
// the screen-wide services (screen size, work area, pointer, bell).

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/classes/MessageLoop.h"
#include "platform/controls/X11Private.h"
#include "platform/system/Exceptions.h"

namespace {

int gLastXError = 0;

int RecordXError(Display*, XErrorEvent* error) {
  gLastXError = error->error_code;
  return 0;
}

// Input methods work in a UTF-8 locale; the program itself keeps the C locale, so one is put in
// place only while the input method and its contexts are made (they keep the locale they were
// made in).
class TUtf8CTypeScope {
public:
  TUtf8CTypeScope() : FSaved(std::setlocale(LC_CTYPE, nullptr)) {
    const char* user = std::setlocale(LC_CTYPE, "");
    if (!user || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  ~TUtf8CTypeScope() { std::setlocale(LC_CTYPE, FSaved.c_str()); }

private:
  std::string FSaved;
};

}  // namespace

void InstallX11ErrorHandler() { XSetErrorHandler(RecordXError); }

int TakeLastX11Error() { return std::exchange(gLastXError, 0); }

TX11WindowSystem::TX11WindowSystem() {
  InstallX11ErrorHandler();
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) throw Exception(u"DISPLAY is not set");
  FDisplay = XOpenDisplay(name);
  if (!FDisplay) throw Exception(u"the X display \"" + UTF8ToString(name) + u"\" cannot be opened");
  FScreen = DefaultScreen(FDisplay);
  FRoot = RootWindow(FDisplay, FScreen);
  XVisualInfo info;
  // Back buffers are cairo ARGB32 images; the screen must take their pixels as they are.
  if (!XMatchVisualInfo(FDisplay, FScreen, 24, TrueColor, &info) || info.red_mask != 0xFF0000 ||
      info.green_mask != 0xFF00 || info.blue_mask != 0xFF) {
    XCloseDisplay(FDisplay);
    throw Exception(u"the X display \"" + UTF8ToString(name) + u"\" has no 24-bit true-colour visual");
  }
  FVisual = info.visual;
  FDepth = info.depth;
  FColormap = XCreateColormap(FDisplay, FRoot, FVisual, AllocNone);

  static const char* const names[] = {
      "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "UTF8_STRING", "_NET_WM_WINDOW_TYPE",
      "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
      "_NET_WM_WINDOW_TYPE_UTILITY",
      "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
      "_NET_WM_STATE_HIDDEN", "WM_STATE", "WM_CHANGE_STATE", "_NET_WORKAREA", "_NET_ACTIVE_WINDOW",
      "_NET_SUPPORTING_WM_CHECK", "_NET_FRAME_EXTENTS", "_MOTIF_WM_HINTS", "_NET_WM_PID", "CLIPBOARD", "TARGETS",
      "MULTIPLE", "TIMESTAMP", "INCR", "text/plain;charset=utf-8", "STRING", "TEXT", "FG_SELECTION", "XdndAware",
      "XdndProxy", "XdndSelection", "XdndEnter", "XdndPosition", "XdndStatus", "XdndLeave", "XdndDrop", "XdndFinished",
      "XdndActionCopy", "XdndActionMove", "XdndActionLink", "XdndActionList", "XdndTypeList"};
  static_assert(sizeof(names) / sizeof(names[0]) == sizeof(TAtoms) / sizeof(Atom));
  XInternAtoms(FDisplay, const_cast<char**>(names), int(sizeof(names) / sizeof(names[0])), False,
               reinterpret_cast<Atom*>(&FAtoms));

  // Held keys repeat as presses only, so a repeat is told from a new press by the key state.
  XkbSetDetectableAutoRepeat(FDisplay, True, nullptr);
  OpenInputMethod();

  FClipboardWindow = XCreateSimpleWindow(FDisplay, FRoot, -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(FDisplay, FClipboardWindow, PropertyChangeMask);

  FAlive = std::make_shared<TX11WindowSystem*>(this);
  std::weak_ptr<TX11WindowSystem*> alive = FAlive;
  FSharedImages = std::make_unique<TX11SharedImages>(FDisplay, FVisual, FDepth, alive);
  // What the connection brings is read into Xlib's queue; the kick hands it over (Pump).
  FConnectionSource = AddWaitSource(ConnectionNumber(FDisplay), POLLIN, [alive](short) {
    if (auto system = alive.lock()) (*system)->Flush();
  });
  FKickFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  FKickSource = AddWaitSource(FKickFd, POLLIN, [alive](short) {
    if (auto system = alive.lock()) {
      eventfd_t count;
      eventfd_read((*system)->FKickFd, &count);
      (*system)->FKicked = false;
      (*system)->Pump();
    }
  });
  Flush();
}

TX11WindowSystem::~TX11WindowSystem() {
  RemoveWaitSource(FConnectionSource);
  RemoveWaitSource(FKickSource);
  FAlive.reset();
  close(FKickFd);
  for (auto& [number, cursor] : FCursors) XFreeCursor(FDisplay, cursor);
  XDestroyWindow(FDisplay, FClipboardWindow);
  if (FIM) XCloseIM(FIM);
  XFreeColormap(FDisplay, FColormap);
  XCloseDisplay(FDisplay);
}

void TX11WindowSystem::OpenInputMethod() {
  TUtf8CTypeScope utf8;
  if (!XSupportsLocale()) return;
  XSetLocaleModifiers("");  // the user's XMODIFIERS, naming an input-method server
  FIM = XOpenIM(FDisplay, nullptr, nullptr, nullptr);
  if (!FIM) {  // no server running: the built-in method still composes and converts
    XSetLocaleModifiers("@im=none");
    FIM = XOpenIM(FDisplay, nullptr, nullptr, nullptr);
  }
}

XIC CreateX11InputContext(XIM im, Window window) {
  TUtf8CTypeScope utf8;
  return XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window,
                   XNFocusWindow, window, nullptr);
}

std::unique_ptr<TNativeWindow> TX11WindowSystem::CreateNativeWindow(const TNativeWindowParams& params,
                                                                    TNativeWindowSink* sink) {
  auto window = std::make_unique<TX11NativeWindow>(*this, params, sink);
  Flush();
  return window;
}

void TX11WindowSystem::Register(TX11NativeWindow* window) { FWindows[window->XWindow()] = window; }

void TX11WindowSystem::Unregister(TX11NativeWindow* window) {
  FWindows.erase(window->XWindow());
  for (TX11NativeWindow* owned : OwnedBy(window)) owned->ForgetOwner();
}

std::vector<TX11NativeWindow*> TX11WindowSystem::OwnedBy(const TX11NativeWindow* owner) const {
  std::vector<TX11NativeWindow*> owned;
  for (const auto& [id, window] : FWindows)
    if (window->Owner() == owner) owned.push_back(window);
  return owned;
}

TX11NativeWindow* TX11WindowSystem::Find(Window window) const {
  auto it = FWindows.find(window);
  return it == FWindows.end() ? nullptr : it->second;
}

void TX11WindowSystem::Pump() {
  if (XPending(FDisplay) > 0) {
    XEvent event;
    XNextEvent(FDisplay, &event);
    HandleEvent(event);
  }
  // What handling it asked of the server goes out (Xlib asks for some itself, as for keyboard
  // map changes at its first key lookup); the events behind it come at the next look.
  Flush();
}

void TX11WindowSystem::AfterRoundTrip() {
  if (FKicked || XEventsQueued(FDisplay, QueuedAfterReading) == 0) return;
  FKicked = true;
  eventfd_write(FKickFd, 1);
}

void TX11WindowSystem::HandleEvent(XEvent& event) {
  if (XFilterEvent(&event, 0)) return;  // the input method took it
  switch (event.type) {
    case KeyPress: case KeyRelease: FLastEventTime = event.xkey.time; break;
    case ButtonPress: case ButtonRelease: FLastEventTime = event.xbutton.time; break;
    case MotionNotify: FLastEventTime = event.xmotion.time; break;
    case PropertyNotify:
      FLastEventTime = event.xproperty.time;
      if (event.xproperty.state == PropertyDelete) HandleIncrementalProgress(event.xproperty);
      break;
    case SelectionRequest: HandleSelectionRequest(event.xselectionrequest); return;
    case SelectionClear:
      if (event.xselectionclear.selection == FAtoms.CLIPBOARD) HandleSelectionClear();
      return;
    case ClientMessage:
      if (HandleDndMessage(event.xclient)) return;
      break;
    case MappingNotify:  // a tool typing text remaps spare keys to its characters
      XRefreshKeyboardMapping(&event.xmapping);
      return;
    default: break;
  }
  if (TX11NativeWindow* window = Find(event.xany.window)) window->HandleEvent(event);
}

TRect TX11WindowSystem::ScreenRect() const {
  return TRect(0, 0, DisplayWidth(FDisplay, FScreen), DisplayHeight(FDisplay, FScreen));
}

Integer TX11WindowSystem::PixelsPerInch() const {
  // The desktop's setting, as its other programs read it: "Xft.dpi:\t120" among the resources.
  if (const char* resources = XResourceManagerString(FDisplay)) {
    for (const char* line = resources; line != nullptr && *line != 0;) {
      if (std::strncmp(line, "Xft.dpi:", 8) == 0) {
        const double dpi = std::strtod(line + 8, nullptr);
        if (dpi > 0) return Integer(dpi + 0.5);
      }
      line = std::strchr(line, '\n');
      if (line != nullptr) ++line;
    }
  }
  const int millimetres = DisplayWidthMM(FDisplay, FScreen);
  if (millimetres <= 0) return 96;
  return Integer(DisplayWidth(FDisplay, FScreen) * 25.4 / millimetres + 0.5);
}

std::vector<long> TX11WindowSystem::LongsProperty(Window window, Atom property, Atom type, long count) const {
  Atom actualType;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(FDisplay, window, property, 0, count, False, type, &actualType, &format, &items, &after,
                         &data) == Success &&
      data && format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + items);
  }
  if (data) XFree(data);
  const_cast<TX11WindowSystem*>(this)->AfterRoundTrip();
  return values;
}

TRect TX11WindowSystem::WorkArea() const {
  const std::vector<long> area = LongsProperty(FRoot, FAtoms.NET_WORKAREA, XA_CARDINAL, 4);  // x, y, width, height
  if (area.size() < 4) return ScreenRect();
  return Bounds(Integer(area[0]), Integer(area[1]), Integer(area[2]), Integer(area[3]));
}

bool TX11WindowSystem::WindowManagerRunning() const {
  return LongsProperty(FRoot, FAtoms.NET_SUPPORTING_WM_CHECK, XA_WINDOW, 1).size() == 1;
}

TPoint TX11WindowSystem::CursorPos() const {
  Window root, child;
  int rootX = 0, rootY = 0, x, y;
  unsigned mask;
  XQueryPointer(FDisplay, FRoot, &root, &child, &rootX, &rootY, &x, &y, &mask);
  const_cast<TX11WindowSystem*>(this)->AfterRoundTrip();
  return TPoint(rootX, rootY);
}

void TX11WindowSystem::SetCursorPos(TPoint screen) {
  XWarpPointer(FDisplay, 0, FRoot, 0, 0, 0, 0, screen.X, screen.Y);
  Flush();
}

void TX11WindowSystem::Beep() {
  XBell(FDisplay, 0);
  Flush();
}

void TX11WindowSystem::Flush() {
  XFlush(FDisplay);
  AfterRoundTrip();
}

std::unique_ptr<TWindowSystem> CreateX11WindowSystem(String* whyNot) {
  try {
    return std::make_unique<TX11WindowSystem>();
  } catch (const Exception& e) {
    if (whyNot) *whyNot = e.Message();
    return nullptr;
  }
}
