#pragma once
// The X11 backend's classes, shared by its sources (X11*.cpp) only: this header brings in Xlib,
// whose macros (None, Bool, Status, True) must not reach the rest of the program.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bitset>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/WindowSystem.h"
#include "platform/controls/X11Input.h"

class TX11WindowSystem;

// Back buffers whose pixels the X server reads from memory it shares with us (MIT-SHM), so a
// present is one copy into the window. Used where the server has the extension and can attach
// our memory (not a display on another machine), unless FG_X11_NO_SHM is set; elsewhere back
// buffers are plain images sent through the connection.
class TX11SharedImages {
public:
  TX11SharedImages(Display* display, Visual* visual, int depth, std::weak_ptr<TX11WindowSystem*> alive);
  bool Usable() const { return FUsable; }
  // A back buffer in shared memory, or nullptr where there is none to be had (a refusal by the
  // server ends the use of shared memory on this connection).
  cairo_surface_t* Create(int width, int height);
  // Puts the area of a back buffer made by Create on the window, and returns once the server has
  // read it; false for any other surface.
  bool Put(cairo_surface_t* surface, Window window, GC gc, const TRect& area);

private:
  Display* FDisplay;
  Visual* FVisual;
  int FDepth;
  std::weak_ptr<TX11WindowSystem*> FAlive;
  bool FUsable = false;
};

class TX11NativeWindow : public TNativeWindow {
public:
  TX11NativeWindow(TX11WindowSystem& system, const TNativeWindowParams& params, TNativeWindowSink* sink);
  ~TX11NativeWindow() override;
  TX11NativeWindow(const TX11NativeWindow&) = delete;
  TX11NativeWindow& operator=(const TX11NativeWindow&) = delete;

  void SetBounds(const TRect& screenRect) override;
  TRect Bounds() const override { return FBounds; }
  TPoint FrameOffset() const override { return FFrameOffset; }
  TX11NativeWindow* Owner() const override { return static_cast<TX11NativeWindow*>(FParams.Owner); }
  void SetOwner(TNativeWindow* owner) override;
  void SetTitle(const String& title) override;
  void Show(bool visible) override;
  bool Showing() const override { return FShowing; }
  bool OnScreen() const override { return FShowing && FViewable; }
  void Activate() override;
  bool TakeInput() override;
  void SetState(TNativeWindowState state) override;
  TNativeWindowState State() const override { return FState; }
  cairo_surface_t* CreateBackBuffer(Integer width, Integer height) override;
  void Present(cairo_surface_t* backBuffer, const TRect& damage) override;
  void SetCursor(TCursor cursor) override;
  void SetTextInputSpot(TPoint caret) override;
  std::uintptr_t NativeId() const override { return FWindow; }

  Window XWindow() const { return FWindow; }
  // Its owner is going: nothing keeps it below anything any more.
  void ForgetOwner() { FParams.Owner = nullptr; }
  // Handles an event for this window. The sink may destroy the window meanwhile.
  void HandleEvent(XEvent& event);

private:
  void SetTransientFor();
  void PutPlainImage(cairo_surface_t* backBuffer, const TRect& area);
  // Raises the window, then the shown windows kept above it (its dialogs and popups).
  void Raise();
  void RaiseOwned();
  // The left and top widths of the window manager's frame (_NET_FRAME_EXTENTS); 0,0 unframed.
  TPoint ReadFrameOffset();
  void SetSizeHints();
  void SetWindowType();
  // The state it shows in, for the window manager to apply when it maps the window.
  void WriteInitialState();
  // The state as the window manager states it (_NET_WM_STATE, WM_STATE); FState while hidden or
  // where no window manager runs.
  TNativeWindowState ReadState();
  // Asks the window manager to activate the window (_NET_ACTIVE_WINDOW).
  void SendActivationRequest();
  // Asks the window manager to add or remove the maximised state.
  void RequestMaximized(bool maximized);
  // Without a window manager: the backend fills the work area, unmaps or restores the window
  // itself and reports it.
  void ApplyStateItself(TNativeWindowState state);
  // What the frame may do and show, as the Motif hints window managers read.
  void SetFrameHints();
  void CreateInputContext();
  void TakeFocus();
  // Hands a message to the sink; false when the window was destroyed meanwhile.
  bool Deliver(UINT msg, WPARAM wParam, LPARAM lParam);
  bool HandleKey(XKeyEvent& key);
  void HandleButton(XButtonEvent& button);
  void HandleFocus(bool in);
  void HandleConfigure();

  TX11WindowSystem& FSystem;
  TNativeWindowParams FParams;
  TNativeWindowSink* FSink;
  Window FWindow = 0;
  GC FGC = nullptr;
  XIC FIC = nullptr;
  TRect FBounds;
  TPoint FFrameOffset;
  bool FShowing = false;
  TNativeWindowState FState = nwsNormal;
  TRect FRestored;  // without a window manager: where it goes back to from maximised
  bool FViewable = false;
  bool FWantFocus = false;
  bool FActive = false;
  // While a move or resize by the window manager is reported: the sink's own SetBounds calls
  // are gathered and sent once, so a half-updated rectangle never goes back to the server.
  bool FReportingConfigure = false;
  // While the focus the window manager gave is reported: the activation the sink asks for in
  // answer is the one just reported, and asking for it again, heard late, would bring back a
  // window minimised meanwhile. Another window's activation, and this one's asked for while its
  // loss of the focus is reported, still go to the window manager.
  bool FReportingFocus = false;
};

// A selection transfer in progress to another program, in pieces (the INCR protocol).
struct TX11IncrementalSend {
  Window Requestor = 0;
  Atom Property = 0;
  Atom Type = 0;
  std::string Data;
  std::size_t Sent = 0;
};

class TX11DragSource;

// Another program's drag over our windows (the XDND protocol's target side), from its enter
// message to its leave or drop; its data are fetched from that program's XdndSelection.
struct TX11DropState final : TForeignDragData {
  explicit TX11DropState(TX11WindowSystem& System) : FSystem(System) {}
  std::vector<std::string> Types() const override { return FTypes; }
  std::string Data(const std::string& mimeType) override;

  TX11WindowSystem& FSystem;
  std::vector<std::string> FTypes;
  Window Source = 0;       // the other program's source window
  Window Target = 0;       // our window it talks to
  int Version = 0;
  TPoint Point;            // where its last position message put the pointer (screen)
  Time Stamp = 0;          // the time of its last position or drop message, for fetching the data
  DWORD Allowed = 0;       // the effects it allows
  DWORD Accepted = 0;      // what we last answered
};

class TX11WindowSystem : public TWindowSystem {
public:
  // Opens the display; throws with the reason when that or the visual fails.
  TX11WindowSystem();
  ~TX11WindowSystem() override;

  bool Headless() const override { return false; }
  std::unique_ptr<TNativeWindow> CreateNativeWindow(const TNativeWindowParams& params,
                                                    TNativeWindowSink* sink) override;
  TRect ScreenRect() const override;
  TRect WorkArea() const override;
  Integer PixelsPerInch() const override;
  TPoint CursorPos() const override;
  void SetCursorPos(TPoint screen) override;
  void SetClipboard(std::vector<TClipboardItem> items) override;
  std::vector<std::string> ClipboardFormats() override;
  std::string ClipboardData(const std::string& mimeType) override;
  std::unique_ptr<TForeignDragSource> StartForeignDrag(std::vector<TClipboardItem> offered) override;
  void Beep() override;
  void RegisterCursor(TCursor number, cairo_surface_t* image, TPoint hotspot) override;
  void Flush() override;

  // Handles the next event Xlib has read or can read now, and kicks the loop for the rest: one
  // event a look, as a message queue hands over input, so that a modal loop an event ends (the
  // release that drops a drag, a menu's pick, a box's button) looks and ends before the next,
  // which then goes where it belongs after that loop rather than into the loop that ended.
  // Only the kick's source calls it, once a look; the connection's source reads and kicks.
  void Pump();
  // Events may have been read off the connection by a round trip or while sending, where poll
  // cannot see them: wake the loop so that it pumps them. Flush sends and then does this.
  void AfterRoundTrip();

  Display* XDisplay() const { return FDisplay; }
  Window Root() const { return FRoot; }
  Visual* XVisual() const { return FVisual; }
  int Depth() const { return FDepth; }
  Colormap XColormap() const { return FColormap; }
  TX11SharedImages& SharedImages() { return *FSharedImages; }
  XIM InputMethod() const { return FIM; }
  bool WindowManagerRunning() const;
  // Up to count 32-bit items of a window's property (Xlib hands them over as longs); empty when
  // it is not set or has another type.
  std::vector<long> LongsProperty(Window window, Atom property, Atom type, long count) const;
  Time LastEventTime() const { return FLastEventTime; }
  TDoubleClickTracker& DoubleClicks() { return FDoubleClicks; }
  std::bitset<256>& KeysDown() { return FKeysDown; }
  ::Cursor CursorFor(TCursor number);
  TX11NativeWindow* Find(Window window) const;
  void Register(TX11NativeWindow* window);
  void Unregister(TX11NativeWindow* window);
  // The windows whose owner is this one.
  std::vector<TX11NativeWindow*> OwnedBy(const TX11NativeWindow* owner) const;

  struct TAtoms {
    Atom WM_PROTOCOLS, WM_DELETE_WINDOW, NET_WM_NAME, UTF8_STRING, NET_WM_WINDOW_TYPE,
        NET_WM_WINDOW_TYPE_NORMAL, NET_WM_WINDOW_TYPE_DIALOG, NET_WM_WINDOW_TYPE_DROPDOWN_MENU,
        NET_WM_WINDOW_TYPE_UTILITY,
        NET_WM_STATE, NET_WM_STATE_ABOVE, NET_WM_STATE_MAXIMIZED_VERT, NET_WM_STATE_MAXIMIZED_HORZ,
        NET_WM_STATE_HIDDEN, WM_STATE, WM_CHANGE_STATE, NET_WORKAREA, NET_ACTIVE_WINDOW,
        NET_SUPPORTING_WM_CHECK, NET_FRAME_EXTENTS, MOTIF_WM_HINTS, NET_WM_PID, CLIPBOARD, TARGETS, MULTIPLE,
        TIMESTAMP, INCR, TEXT_PLAIN_UTF8, STRING, TEXT, SELECTION, XdndAware, XdndProxy, XdndSelection,
        XdndEnter, XdndPosition, XdndStatus, XdndLeave, XdndDrop, XdndFinished, XdndActionCopy, XdndActionMove,
        XdndActionLink, XdndActionList, XdndTypeList;
  };
  const TAtoms& Atoms() const { return FAtoms; }

  // ---- drag and drop with other programs (X11DragDrop.cpp) ----
  // The window that speaks for this process in drags and owns its selections.
  Window SelectionWindow() const { return FClipboardWindow; }
  // The window of another program under a screen point that takes drops, with the protocol
  // version it speaks; 0 where none does, and over our own windows (then `ours` is set).
  Window DropWindowAt(TPoint screen, int& version, bool& ours);
  void SendDndMessage(Window to, Atom type, const std::vector<long>& data);
  // Our drag in progress registers itself here with its data, to hear its target's answers and
  // serve the data; nullptr when it ends.
  void SetDragSource(TX11DragSource* source, std::vector<TClipboardItem> items) {
    FDragSource = source;
    FDragItems = std::move(items);
  }
  // Asks a selection's owner for a target as of a time; false when it refused or did not answer
  // in time.
  bool ConvertSelection(Atom selection, Atom target, Time time, std::string& data, Atom& type);
  // Effects and XDND action atoms.
  DWORD EffectOfAction(Atom action) const;
  Atom ActionOfEffect(DWORD effect) const;

private:
  void OpenInputMethod();
  void HandleEvent(XEvent& event);
  // Clipboard (X11Clipboard.cpp).
  void HandleSelectionRequest(const XSelectionRequestEvent& request);
  void HandleSelectionClear();
  void HandleIncrementalProgress(const XPropertyEvent& event);
  bool ReplyWithData(Window requestor, Atom property, Atom type, const std::string& data);
  bool OwnClipboard() const;
  bool WaitForSelectionEvent(int type, Window window, Atom atom, XEvent& out);
  // What this process offers under a selection (the clipboard, or a drag's data); nullptr for
  // another selection.
  const std::vector<TClipboardItem>* Offered(Atom selection) const;
  const TClipboardItem* OwnItem(const std::vector<TClipboardItem>& items, Atom target) const;
  // The target side of XDND: true when the message belonged to it.
  bool HandleDndMessage(const XClientMessageEvent& message);
  void DropEntered(const XClientMessageEvent& message);
  void DropPosition(const XClientMessageEvent& message);
  void DropDropped(const XClientMessageEvent& message);
  // The key state now (buttons and modifiers), as the server tells it.
  DWORD PointerKeyState();

  Display* FDisplay = nullptr;
  int FScreen = 0;
  Window FRoot = 0;
  Visual* FVisual = nullptr;
  int FDepth = 0;
  Colormap FColormap = 0;
  XIM FIM = nullptr;
  TAtoms FAtoms{};
  Time FLastEventTime = 0;
  int FConnectionSource = 0;
  int FKickFd = -1;
  int FKickSource = 0;
  bool FKicked = false;
  std::map<Window, TX11NativeWindow*> FWindows;
  TDoubleClickTracker FDoubleClicks;
  std::bitset<256> FKeysDown;
  std::map<TCursor, ::Cursor> FCursors;
  Window FClipboardWindow = 0;
  std::vector<TClipboardItem> FClipboard;
  std::vector<TX11IncrementalSend> FSends;
  TX11DragSource* FDragSource = nullptr;
  std::vector<TClipboardItem> FDragItems;
  std::unique_ptr<TX11DropState> FDrop;
  // Set for the lifetime of the system; callbacks from the message loop hold it weakly.
  std::shared_ptr<TX11WindowSystem*> FAlive;
  std::unique_ptr<TX11SharedImages> FSharedImages;
};

// X errors (a window gone between request and reply, focus on a window not yet viewable) are
// expected in a window system's life; they are recorded, never fatal.
void InstallX11ErrorHandler();
// The code of the last X error recorded since the last call (0: none).
int TakeLastX11Error();
// An input context for a window, made in a UTF-8 locale (nullptr when the method refuses).
XIC CreateX11InputContext(XIM im, Window window);
