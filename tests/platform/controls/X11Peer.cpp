/*
 * Reads what windows show other programs and sends them the requests of a window manager or user,
 * all over one X connection. Property fetches raw bytes; Longs recasts them, and Long and
 * AtomNames build on Longs. Requests for the window manager go through SendToRoot, while
 * RequestClose and MoveFrame turn to the window itself when WindowManagerRunning says no. The
 * constructors accept a null display and the other calls use it unchecked, so ask Connected()
 * first.
 */
#include "tests/platform/controls/X11Peer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr long kFromUsersTool = 2;  // the source indication of a pager or a user's tool

}  // namespace

TX11Peer::TX11Peer() : FDisplay(XOpenDisplay(nullptr)), FOwnConnection(true) {}

TX11Peer::TX11Peer(_XDisplay* display) : FDisplay(display), FOwnConnection(false) {}

TX11Peer::~TX11Peer() {
  if (FOwnConnection && FDisplay) XCloseDisplay(FDisplay);
}

TX11Peer::TWindowId TX11Peer::Root() const { return DefaultRootWindow(FDisplay); }

std::string TX11Peer::Property(TWindowId window, const char* name) const {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  // The length 1024 counts 32-bit units, so at most 4096 bytes of a property are read; whatever
  // lies beyond is cut off.
  XGetWindowProperty(FDisplay, window, XInternAtom(FDisplay, name, False), 0, 1024, False, AnyPropertyType, &type,
                     &format, &count, &after, &data);
  std::string value;
  if (data) {
    // Xlib stores 32-bit items as longs, so where a long has 8 bytes, three atoms give 24 bytes,
    // not 12.
    value.assign(reinterpret_cast<char*>(data), count * (format == 32 ? sizeof(long) : std::size_t(format / 8)));
    XFree(data);
  }
  return value;
}

std::vector<long> TX11Peer::Longs(TWindowId window, const char* name) const {
  const std::string value = Property(window, name);
  // The division drops a tail shorter than one long.
  std::vector<long> items(value.size() / sizeof(long));
  if (!items.empty()) std::memcpy(items.data(), value.data(), items.size() * sizeof(long));
  return items;
}

std::vector<std::string> TX11Peer::AtomNames(TWindowId window, const char* name) const {
  std::vector<std::string> names;
  for (long atom : Longs(window, name)) {
    char* text = XGetAtomName(FDisplay, Atom(atom));
    // A missing name still takes a place, which keeps the indices in step with Longs.
    names.emplace_back(text ? text : "");
    if (text) XFree(text);
  }
  return names;
}

long TX11Peer::Long(TWindowId window, const char* name) const {
  const std::vector<long> items = Longs(window, name);
  return items.empty() ? 0 : items.front();
}

bool TX11Peer::WindowManagerRunning() const { return Long(Root(), "_NET_SUPPORTING_WM_CHECK") != 0; }

bool TX11Peer::Viewable(TWindowId window) const {
  XWindowAttributes attributes;
  // IsViewable needs the ancestors mapped too: a mapped window inside an unmapped parent gives
  // false.
  return XGetWindowAttributes(FDisplay, window, &attributes) && attributes.map_state == IsViewable;
}

TPixelBuffer TX11Peer::Pixels(TWindowId window, const TRect& area) const {
  XImage* image = XGetImage(FDisplay, window, area.Left, area.Top, unsigned(area.Width()), unsigned(area.Height()),
                            AllPlanes, ZPixmap);
  if (!image) return {};
  TPixelBuffer pixels(area.Width(), area.Height());
  // The top byte of the server's pixel is replaced by full opacity: 0x00123456 becomes 0xFF123456.
  for (Integer y = 0; y < pixels.Height; ++y)
    for (Integer x = 0; x < pixels.Width; ++x) pixels.At(x, y) = 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

TX11Peer::TWindowId TX11Peer::Frame(TWindowId window) const {
  // Climbs one parent per turn until the parent is the root; the children lists are fetched only
  // because XQueryTree returns them, and must be freed.
  for (;;) {
    Window root, parent, *children = nullptr;
    unsigned count;
    if (!XQueryTree(FDisplay, window, &root, &parent, &children, &count)) return window;
    if (children) XFree(children);
    if (parent == root) return window;
    window = parent;
  }
}

TRect TX11Peer::ScreenRect(TWindowId window) const {
  Window child;
  int x = 0, y = 0;
  XWindowAttributes attributes{};
  XGetWindowAttributes(FDisplay, window, &attributes);
  const int border = attributes.border_width;
  // A window's origin lies inside its border, hence the step back: with a border of 2, a width of
  // 100 is reported as 104.
  XTranslateCoordinates(FDisplay, window, Root(), -border, -border, &x, &y, &child);
  return Bounds(x, y, attributes.width + 2 * border, attributes.height + 2 * border);
}

bool TX11Peer::StackedAbove(TWindowId upper, TWindowId lower) const {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  XQueryTree(FDisplay, Root(), &root, &parent, &children, &count);
  const std::vector<Window> stack(children, children + count);  // bottom first
  if (children) XFree(children);
  // The root's list holds top-level windows, so a client is looked up by its frame. A miss yields
  // the list's size, which the bounds checks below turn into false.
  const auto at = [&](TWindowId w) { return std::find(stack.begin(), stack.end(), Frame(w)) - stack.begin(); };
  const long size = long(stack.size());
  return at(upper) < size && at(lower) < size && at(upper) > at(lower);
}

TX11Peer::TWindowId TX11Peer::FindByName(const std::string& name) const {
  // A depth-first walk: children are pushed bottom first and popped from the back, so among
  // siblings the topmost is searched first.
  std::vector<Window> pending{Root()};
  while (!pending.empty()) {
    const Window window = pending.back();
    pending.pop_back();
    XClassHint hint{};
    if (XGetClassHint(FDisplay, window, &hint)) {
      const bool found = hint.res_name && name == hint.res_name;
      XFree(hint.res_name);
      XFree(hint.res_class);
      if (found) return window;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(FDisplay, window, &root, &parent, &children, &count) && children) {
      pending.insert(pending.end(), children, children + count);
      XFree(children);
    }
  }
  return 0;
}

void TX11Peer::SendToRoot(TWindowId window, const char* message, const std::vector<long>& data) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(FDisplay, message, False);
  event.xclient.format = 32;
  // The message has room for five longs, so data must not hold more; unfilled ones stay 0.
  std::copy(data.begin(), data.end(), event.xclient.data.l);
  XSendEvent(FDisplay, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(FDisplay);
}

void TX11Peer::RequestClose(TWindowId window) const {
  if (WindowManagerRunning()) {
    SendToRoot(window, "_NET_CLOSE_WINDOW", {CurrentTime, kFromUsersTool});
    return;
  }
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(FDisplay, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = long(XInternAtom(FDisplay, "WM_DELETE_WINDOW", False));
  XSendEvent(FDisplay, window, False, 0, &close);
  XFlush(FDisplay);
}

// With a window manager the first item is 1 + 256 + 512 + 8192 = 8961; the width and height bits
// stay clear, so the two zeros do not resize the window.
void TX11Peer::MoveFrame(TWindowId window, TPoint topLeft) const {
  if (WindowManagerRunning()) {
    // North-west gravity: the point is the frame's; x and y given.
    SendToRoot(window, "_NET_MOVERESIZE_WINDOW",
               {NorthWestGravity | 1 << 8 | 1 << 9 | kFromUsersTool << 12, topLeft.X, topLeft.Y, 0, 0});
    return;
  }
  XMoveWindow(FDisplay, window, topLeft.X, topLeft.Y);
  XFlush(FDisplay);
}

// The source precedes the time here, the reverse of _NET_CLOSE_WINDOW. There is no fallback
// without a window manager.
void TX11Peer::Activate(TWindowId window) const { SendToRoot(window, "_NET_ACTIVE_WINDOW", {kFromUsersTool, CurrentTime, 0}); }

void TX11Peer::SetMaximized(TWindowId window, bool maximized) const {
  // 1 adds and 0 removes; one message carries both directions, so they change together.
  SendToRoot(window, "_NET_WM_STATE",
             {maximized ? 1 : 0, long(XInternAtom(FDisplay, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
              long(XInternAtom(FDisplay, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), kFromUsersTool});
}

void TX11Peer::SetState(TWindowId window, const char* state, bool on) const {
  SendToRoot(window, "_NET_WM_STATE", {on ? 1 : 0, long(XInternAtom(FDisplay, state, False)), 0, kFromUsersTool});
}
