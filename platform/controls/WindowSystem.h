#pragma once
// The window system behind the visual layer: X11 for the program, headless (memory surfaces) for
// tests. Only top-level windows (forms) and popups (drop-down lists, menus, hints) are native
// windows; every control inside them is ours and draws into the native window's back buffer.
//
// A native window reports its input as Win32 messages in client coordinates of that window to its
// sink: WM_MOUSEMOVE, WM_[LRM]BUTTONDOWN/UP/DBLCLK (wParam MK_* flags, lParam packed x/y),
// WM_MOUSEWHEEL (HIWORD(wParam) = signed delta, lParam packed *screen* x/y), WM_MOUSELEAVE,
// WM_KEYDOWN/WM_KEYUP/WM_SYSKEYDOWN/WM_SYSKEYUP (wParam virtual key, lParam bit 29 when Alt is
// down), WM_CHAR/WM_SYSCHAR (one UTF-16 unit per message; composed or input-method text arrives as
// a run of WM_CHAR), WM_ACTIVATE (WA_ACTIVE / WA_INACTIVE), WM_CLOSE (the user closed the window),
// WM_MOVE/WM_SIZE after the window manager moved or resized it (lParam packed x/y or width/height),
// WM_SIZE with SIZE_MAXIMIZED, SIZE_MINIMIZED or SIZE_RESTORED when the window's state changed
// (before the WM_MOVE of the same change, so the sink knows the state of the new rectangle), WM_PAINT (the backend lost the shown pixels: present again). Double clicks are recognised by the
// backend (same button within the double-click time and size) and reported as WM_xBUTTONDBLCLK
// instead of the second WM_xBUTTONDOWN.
//
// Modifier state (GetKeyState) follows the last input event; the backend keeps it current.

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ControlMessages.h"

enum TNativeWindowKind {
  nwkTopLevel,  // a form: decorated, in the task list
  nwkDialog,    // a form transient for its owner (kept above it)
  nwkPopup,     // override-redirect: drop-down lists, menus, hints; never takes the focus
};

// Maximised fills the work area; minimised is iconified (hidden until the user brings it back).
enum TNativeWindowState { nwsNormal, nwsMinimized, nwsMaximized };

enum TNativeBorder { nbNone, nbSingle, nbSizeable, nbDialog, nbToolWindow, nbSizeToolWindow };

// The buttons a frame's title bar shows (a window manager may still draw others).
struct TFrameButtons {
  bool Close = true, Minimize = true, Maximize = true;
};

struct TNativeWindowParams {
  TNativeWindowKind Kind = nwkTopLevel;
  TNativeBorder Border = nbSizeable;
  TFrameButtons Buttons;
  // Where the window goes on screen, with the window's own size. Its top-left is where the frame's
  // top-left goes when a window manager frames the window, as the framework places a form's frame.
  TRect Bounds;
  String Title;
  bool StayOnTop = false;
  // The state it shows in; Bounds is then its restored rectangle.
  TNativeWindowState State = nwsNormal;
  class TNativeWindow* Owner = nullptr;  // for dialogs and popups
  String Name;          // the form's Name, for the control dump and window-manager class
};

// Receives a native window's input, in the message loop's thread.
class TNativeWindowSink {
public:
  virtual ~TNativeWindowSink() = default;
  virtual void NativeMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};

class TNativeWindow {
public:
  virtual ~TNativeWindow() = default;
  // The window's own area (what the back buffer covers) in screen coordinates.
  virtual void SetBounds(const TRect& screenRect) = 0;
  virtual TRect Bounds() const = 0;
  // How far the window's own top-left lies from the top-left of the frame a window manager put
  // around it (its left and top frame widths); 0,0 while nothing frames it.
  virtual TPoint FrameOffset() const = 0;
  // The window it is kept above (a dialog's owner, a popup's window), or nullptr.
  virtual TNativeWindow* Owner() const = 0;
  virtual void SetOwner(TNativeWindow* owner) = 0;
  virtual void SetTitle(const String& title) = 0;
  virtual void Show(bool visible) = 0;
  virtual bool Showing() const = 0;
  // Shown and where input can reach it: a window manager has framed and placed it (it keeps a
  // window off the screen until then). Without a server, the same as Showing.
  virtual bool OnScreen() const { return Showing(); }
  // Raises above its siblings and, unless a popup, asks for the keyboard focus.
  virtual void Activate() = 0;
  // A shown popup (a menu) takes the pointer and the keyboard until it is hidden: the keys typed
  // while another program has the keyboard focus (the drop menu of a drag from there) and the
  // clicks outside this program's windows come to it; this program's own windows keep theirs.
  // Both or neither: false where nothing was taken (not a shown popup, no server, or another
  // program holds one of them).
  virtual bool TakeInput() { return false; }
  // Asks for a state (a window manager decides and reports it; without one the backend acts as
  // one would). Asked for while hidden, it is the state the window shows in.
  virtual void SetState(TNativeWindowState state) = 0;
  virtual TNativeWindowState State() const = 0;
  // A back buffer of the window's size, ARGB32, whose pixels Present hands to the screen in one
  // copy (the X server reads them from shared memory where it can); the caller owns it. Present
  // takes any image surface too.
  virtual cairo_surface_t* CreateBackBuffer(Integer width, Integer height) {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  }
  // Copies the damaged rectangle (client coordinates) of the back buffer to the screen.
  virtual void Present(cairo_surface_t* backBuffer, const TRect& damage) = 0;
  // A framework cursor number (crArrow, crIBeam, ... or a registered custom number).
  virtual void SetCursor(TCursor cursor) = 0;
  // Where the input method's candidate window should appear (the caret), client coordinates.
  virtual void SetTextInputSpot(TPoint caret) = 0;
  // The native identity (an X window id, or a serial number when headless), for dumps and tests.
  virtual std::uintptr_t NativeId() const = 0;
};

// Clipboard contents: one representation per MIME type ("text/plain;charset=utf-8",
// "image/png", "image/bmp", "image/jpeg", "image/x-emf", "text/uri-list", or a registered
// format's own name).
struct TClipboardItem {
  std::string MimeType;
  std::string Data;
};

// ---- drag and drop with other programs (X11: the XDND protocol) ---------------------------------
// Effects are the drop-effect bits: copy 1, move 2, link 4. Key states are MK_ flags.

// A drag of this process's data over the windows of other programs; the data are the
// representations it was started with, by MIME type.
class TForeignDragSource {
public:
  virtual ~TForeignDragSource() = default;
  // The pointer is at a screen point. False over this process's own windows; true elsewhere, where
  // another program's window that takes drops hears where the pointer is, the effect the keys ask
  // for (Wanted) and the allowed ones (a window of another program that takes none, or the bare
  // screen, takes nothing). A program the pointer left hears that it left.
  virtual bool Over(TPoint Screen, DWORD Wanted, DWORD Allowed) = 0;
  // The effect that program accepts now (none until it answers).
  virtual DWORD Accepted() const = 0;
  // The drag is cancelled over that program.
  virtual void Leave() = 0;
  // Drops there; the program takes the data in its own time and says when it is done.
  virtual void Drop() = 0;
  // After Drop: whether the program said it is done, and then the effect it carried out.
  virtual bool Finished(DWORD& Effect) const = 0;
};

// Another program's drag over this process's windows.
class TForeignDragData {
public:
  virtual ~TForeignDragData() = default;
  // The MIME types it offers.
  virtual std::vector<std::string> Types() const = 0;
  // One of them fetched from that program; empty when it refuses or does not answer in time.
  virtual std::string Data(const std::string& MimeType) = 0;
};

// Takes other programs' drags to this process's drop targets (the drag-and-drop layer installs
// one); called in the message loop's thread.
class TForeignDropSink {
public:
  virtual ~TForeignDropSink() = default;
  // The drag is at a screen point: the effect the target there takes, within Allowed.
  virtual DWORD ForeignDragOver(TForeignDragData& Data, TPoint Screen, DWORD KeyState, DWORD Allowed) = 0;
  virtual void ForeignDragLeave() = 0;
  // The drop: the effect the target carried out (none when nothing took it).
  virtual DWORD ForeignDrop(TForeignDragData& Data, TPoint Screen, DWORD KeyState, DWORD Allowed) = 0;
};
void SetForeignDropSink(TForeignDropSink* sink);
TForeignDropSink* ForeignDropSink();

class TWindowSystem {
public:
  virtual ~TWindowSystem() = default;
  virtual bool Headless() const = 0;
  virtual std::unique_ptr<TNativeWindow> CreateNativeWindow(const TNativeWindowParams& params,
                                                            TNativeWindowSink* sink) = 0;
  virtual TRect ScreenRect() const = 0;
  virtual TRect WorkArea() const = 0;
  // The display's resolution: X11's Xft.dpi resource where the desktop sets it, else the screen's
  // pixels over its size in millimetres; headless 96 unless a test sets another.
  virtual Integer PixelsPerInch() const = 0;
  virtual TPoint CursorPos() const = 0;
  // Moves the pointer (the headless backend records it; X11 warps it).
  virtual void SetCursorPos(TPoint screen) = 0;
  // Takes ownership of the clipboard with these representations; they stay available to other
  // programs while this process runs.
  virtual void SetClipboard(std::vector<TClipboardItem> items) = 0;
  // The MIME types on offer now, and one of them fetched (empty when not on offer).
  virtual std::vector<std::string> ClipboardFormats() = 0;
  virtual std::string ClipboardData(const std::string& mimeType) = 0;
  // A drag of these representations that other programs' windows can take; nullptr where there
  // are no other programs (headless).
  virtual std::unique_ptr<TForeignDragSource> StartForeignDrag(std::vector<TClipboardItem> /*offered*/) {
    return nullptr;
  }
  virtual void Beep() = 0;
  // Registers a cursor image under a framework number (hotspot in image pixels).
  virtual void RegisterCursor(TCursor number, cairo_surface_t* image, TPoint hotspot) = 0;
  // Pushes drawing out to the display (no-op headless).
  virtual void Flush() = 0;
};

// The process's window system: chosen on first use. FG_WINDOW_SYSTEM=headless forces the
// headless backend; otherwise X11 when DISPLAY names a reachable display; otherwise the program
// stops with a message that no display is available (tests set FG_WINDOW_SYSTEM=headless).
TWindowSystem& WindowSystem();
// Installs a backend (tests; the program's start-up). Takes ownership; the old one is destroyed.
void SetWindowSystem(std::unique_ptr<TWindowSystem> system);
std::unique_ptr<TWindowSystem> CreateHeadlessWindowSystem();
// nullptr and a reason when the display cannot be opened.
std::unique_ptr<TWindowSystem> CreateX11WindowSystem(String* whyNot);

// Key state from the last input event: high bit set (negative) when down; low bit toggled (Caps).
SmallInt GetKeyState(Integer virtualKey);
// Called by backends (and the test driver) as each input event arrives.
void SetKeyboardModifiers(bool shift, bool control, bool alt);
void SetMouseButtons(bool left, bool right, bool middle);
