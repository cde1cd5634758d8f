#pragma once
// A test's own look at an X server (the private Xvfb of X11TestSupport.h), through a connection of
// its own or one the test holds: what a window shows other programs (properties, the frame a
// window manager put around it, the stacking order), and the requests a window manager or a
// user's tools send it (close, move, activate). Free of Xlib's headers, whose names (Screen,
// None, Bool, Status) clash with the framework's.

#include <string>
#include <vector>

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/PixelBuffer.h"

struct _XDisplay;

class TX11Peer {
public:
  using TWindowId = unsigned long;  // an X window id

  // Connects to DISPLAY; Connected() tells whether that worked.
  TX11Peer();
  // Looks through a connection the test holds.
  explicit TX11Peer(_XDisplay* display);
  ~TX11Peer();
  TX11Peer(const TX11Peer&) = delete;
  TX11Peer& operator=(const TX11Peer&) = delete;

  bool Connected() const { return FDisplay != nullptr; }
  TWindowId Root() const;
  // A property's bytes (32-bit items as longs, as Xlib hands them over); empty when it is not set.
  std::string Property(TWindowId window, const char* name) const;
  // A property of 32-bit items (atoms, windows, cardinals), and its first item (0 when unset).
  std::vector<long> Longs(TWindowId window, const char* name) const;
  long Long(TWindowId window, const char* name) const;
  // A property of atoms, by their names.
  std::vector<std::string> AtomNames(TWindowId window, const char* name) const;
  bool WindowManagerRunning() const;
  bool Viewable(TWindowId window) const;
  // The window's ancestor just below the root: the frame a reparenting window manager put around
  // it, or the window itself.
  TWindowId Frame(TWindowId window) const;
  // The window's outer rectangle on the screen.
  TRect ScreenRect(TWindowId window) const;
  // What the window shows in a rectangle of its own, as the server holds it (opaque 0xFFRRGGBB
  // pixels); empty when the server cannot give it (the window is not viewable).
  TPixelBuffer Pixels(TWindowId window, const TRect& area) const;
  // Whether upper's frame lies above lower's in the stacking order.
  bool StackedAbove(TWindowId upper, TWindowId lower) const;
  // The window whose class hint names it so (a form's Name), or 0.
  TWindowId FindByName(const std::string& name) const;

  // The user's close button: the window manager's when one runs (it sends the window
  // WM_DELETE_WINDOW), else that request itself.
  void RequestClose(TWindowId window) const;
  // The user moves the window: its frame's top-left goes to the point.
  void MoveFrame(TWindowId window, TPoint topLeft) const;
  // The user brings the window forward through the window manager.
  void Activate(TWindowId window) const;
  // The user maximises or restores the window through the window manager (a taskbar's menu).
  void SetMaximized(TWindowId window, bool maximized) const;
  // The user adds or removes one of the window manager's states (_NET_WM_STATE_ABOVE, ...).
  void SetState(TWindowId window, const char* state, bool on) const;

private:
  void SendToRoot(TWindowId window, const char* message, const std::vector<long>& data) const;

  _XDisplay* FDisplay;
  bool FOwnConnection;
};
