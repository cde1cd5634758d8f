// The X11 backend against a private Xvfb server: window-manager properties, presenting, real
// keyboard and mouse input injected with xdotool, and the clipboard with xclip on the other side.

#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "platform/controls/ActiveX.h"
#include "platform/controls/WindowSystem.h"
#include "tests/platform/controls/X11Peer.h"
#include "tests/platform/controls/X11TestSupport.h"

// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/platform/controls/SpareKeys.h"
#include "tests/platform/controls/X11DndPeer.h"

namespace {

struct TMessageRecord {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
};

struct TRecordingSink : TNativeWindowSink {
  std::vector<TMessageRecord> Messages;
  void NativeMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    Messages.push_back({msg, wParam, lParam});
  }
  bool Has(UINT msg) const {
    for (const auto& m : Messages)
      if (m.Msg == msg) return true;
    return false;
  }
  // Messages of these kinds, in order.
  std::vector<TMessageRecord> Only(std::initializer_list<UINT> kinds) const {
    std::vector<TMessageRecord> out;
    for (const auto& m : Messages)
      if (std::find(kinds.begin(), kinds.end(), m.Msg) != kinds.end()) out.push_back(m);
    return out;
  }
  String Chars() const {
    String text;
    for (const auto& m : Messages)
      if (m.Msg == WM_CHAR) text += char16_t(m.WParam);
    return text;
  }
};

class X11WindowSystemTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!TXvfb::Installed()) return;
    FServer = new TXvfb;
    if (!FServer->Start(FWhyNot)) {
      delete FServer;
      FServer = nullptr;
    }
  }
  static void TearDownTestSuite() {
    if (FServer) FServer->Stop();
    delete FServer;
    FServer = nullptr;
  }

  void SetUp() override {
    if (!TXvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_NE(FServer, nullptr) << FWhyNot;
    String whyNot;
    FSystem = CreateX11WindowSystem(&whyNot);
    ASSERT_TRUE(FSystem) << UTF8Encode(whyNot);
    FPeer = XOpenDisplay(nullptr);  // the test's own look at the server
    ASSERT_NE(FPeer, nullptr);
  }
  void TearDown() override {
    FWindows.clear();
    FSystem.reset();
    if (FPeer) XCloseDisplay(FPeer);
  }

  TNativeWindow* MakeWindow(TNativeWindowParams params, TNativeWindowSink* sink) {
    FWindows.push_back(FSystem->CreateNativeWindow(params, sink));
    SyncBackend();
    return FWindows.back().get();
  }

  // The server handles each client's requests in its own order: a round trip on the backend's
  // connection (asking for the pointer) makes sure its requests are done before the test looks.
  void SyncBackend() {
    FSystem->CursorPos();
    XSync(FPeer, False);
  }

  // Serves until every event the backend's requests so far bring back has been handled: once a
  // round trip shows the server has done those requests, a close request sent after them comes
  // back behind all their events.
  void Settle(TRecordingSink& sink, Window id) {
    SyncBackend();
    const std::size_t closes = sink.Only({WM_CLOSE}).size();
    TX11Peer(FPeer).RequestClose(id);
    ASSERT_TRUE(ServeUntil([&] { return sink.Only({WM_CLOSE}).size() > closes; }));
  }

  // A shown top-level window that holds the keyboard focus.
  TNativeWindow* FocusedWindow(TRecordingSink& sink, TRect bounds = Bounds(100, 100, 300, 200)) {
    TNativeWindowParams params;
    params.Bounds = bounds;
    params.Title = u"input";
    TNativeWindow* window = MakeWindow(params, &sink);
    window->Show(true);
    window->Activate();
    EXPECT_TRUE(ServeUntil([&] { return sink.Has(WM_ACTIVATE) && sink.Has(WM_PAINT); }));
    sink.Messages.clear();
    return window;
  }

  std::string Property(Window window, const char* name) { return TX11Peer(FPeer).Property(window, name); }
  Atom AtomProperty(Window window, const char* name) { return Atom(TX11Peer(FPeer).Long(window, name)); }

  static TXvfb* FServer;
  static std::string FWhyNot;
  std::unique_ptr<TWindowSystem> FSystem;
  std::vector<std::unique_ptr<TNativeWindow>> FWindows;
  Display* FPeer = nullptr;
};

TXvfb* X11WindowSystemTest::FServer = nullptr;
std::string X11WindowSystemTest::FWhyNot;

TEST_F(X11WindowSystemTest, WindowsCarryTheirKindTitleClassAndSizeHints) {
  TNativeWindowParams mainParams;
  mainParams.Bounds = Bounds(50, 60, 300, 200);
  mainParams.Title = u"Força 测试";
  mainParams.Name = u"MainForm";
  mainParams.Border = nbSingle;
  TRecordingSink sink;
  TNativeWindow* main = MakeWindow(mainParams, &sink);
  const Window mainId = Window(main->NativeId());

  EXPECT_EQ(Property(mainId, "_NET_WM_NAME"), "For\xC3\xA7" "a \xE6\xB5\x8B\xE8\xAF\x95");
  XClassHint classHint;
  ASSERT_TRUE(XGetClassHint(FPeer, mainId, &classHint));
  EXPECT_STREQ(classHint.res_name, "MainForm");
  XFree(classHint.res_name);
  XFree(classHint.res_class);
  XSizeHints hints;
  long supplied;
  ASSERT_TRUE(XGetWMNormalHints(FPeer, mainId, &hints, &supplied));
  EXPECT_TRUE(hints.flags & PMinSize && hints.flags & PMaxSize);
  EXPECT_EQ(hints.min_width, 300);
  EXPECT_EQ(hints.max_height, 200);
  EXPECT_EQ(AtomProperty(mainId, "_NET_WM_WINDOW_TYPE"), XInternAtom(FPeer, "_NET_WM_WINDOW_TYPE_NORMAL", False));
  Atom* protocols;
  int protocolCount = 0;
  ASSERT_TRUE(XGetWMProtocols(FPeer, mainId, &protocols, &protocolCount));
  ASSERT_EQ(protocolCount, 1);
  EXPECT_EQ(protocols[0], XInternAtom(FPeer, "WM_DELETE_WINDOW", False));
  XFree(protocols);

  main->SetBounds(Bounds(50, 60, 320, 240));  // a fixed border follows the new size
  main->SetTitle(u"renamed");
  SyncBackend();
  ASSERT_TRUE(XGetWMNormalHints(FPeer, mainId, &hints, &supplied));
  EXPECT_EQ(hints.min_width, 320);
  EXPECT_EQ(Property(mainId, "_NET_WM_NAME"), "renamed");

  TNativeWindowParams dialogParams;
  dialogParams.Kind = nwkDialog;
  dialogParams.Bounds = Bounds(80, 80, 100, 100);
  dialogParams.Owner = main;
  dialogParams.StayOnTop = true;
  const Window dialogId = Window(MakeWindow(dialogParams, nullptr)->NativeId());
  Window transientFor = 0;
  ASSERT_TRUE(XGetTransientForHint(FPeer, dialogId, &transientFor));
  EXPECT_EQ(transientFor, mainId);
  EXPECT_EQ(AtomProperty(dialogId, "_NET_WM_WINDOW_TYPE"), XInternAtom(FPeer, "_NET_WM_WINDOW_TYPE_DIALOG", False));
  EXPECT_EQ(AtomProperty(dialogId, "_NET_WM_STATE"), XInternAtom(FPeer, "_NET_WM_STATE_ABOVE", False));
  ASSERT_TRUE(XGetWMNormalHints(FPeer, dialogId, &hints, &supplied));
  EXPECT_FALSE(hints.flags & PMinSize);  // sizeable

  TNativeWindowParams popupParams;
  popupParams.Kind = nwkPopup;
  popupParams.Bounds = Bounds(10, 10, 50, 80);
  const Window popupId = Window(MakeWindow(popupParams, nullptr)->NativeId());
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(FPeer, popupId, &attributes));
  EXPECT_TRUE(attributes.override_redirect);
  EXPECT_EQ(attributes.width, 50);
  EXPECT_EQ(attributes.height, 80);
}

TEST_F(X11WindowSystemTest, PresentShowsTheBackBufferAndTheWindowReportsOutsideChanges) {
  TRecordingSink sink;
  TNativeWindow* window = FocusedWindow(sink, Bounds(100, 100, 60, 40));
  cairo_surface_t* back = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 40);
  cairo_t* cr = cairo_create(back);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 10, 10, 20, 20);
  cairo_fill(cr);
  cairo_destroy(cr);
  window->Present(back, TRect(0, 0, 60, 40));
  cairo_surface_destroy(back);

  const Window id = Window(window->NativeId());
  SyncBackend();
  XImage* image = XGetImage(FPeer, id, 0, 0, 60, 40, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(XGetPixel(image, 15, 15) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(XGetPixel(image, 5, 5) & 0xFFFFFF, 0x0000FFu);
  XDestroyImage(image);

  // Moved and resized by someone else (a window manager would), then asked to close.
  XMoveResizeWindow(FPeer, id, 150, 160, 80, 50);
  XFlush(FPeer);
  ASSERT_TRUE(ServeUntil([&] { return sink.Has(WM_SIZE) && sink.Has(WM_MOVE); }));
  EXPECT_EQ(window->Bounds(), Bounds(150, 160, 80, 50));
  auto moves = sink.Only({WM_MOVE, WM_SIZE});
  EXPECT_EQ(moves.back().LParam, MakeLParam(80, 50));
  EXPECT_EQ(moves.front().LParam, MakeLParam(150, 160));

  TX11Peer(FPeer).RequestClose(id);
  EXPECT_TRUE(ServeUntil([&] { return sink.Has(WM_CLOSE); }));

  sink.Messages.clear();  // covered and uncovered: asked to present again
  XClearArea(FPeer, id, 0, 0, 10, 10, True);
  XFlush(FPeer);
  EXPECT_TRUE(ServeUntil([&] { return sink.Has(WM_PAINT); }));
}

// The shared-memory segments this process made, by size, with how many processes attach each
// (this one and the X server reading from it).
std::multimap<unsigned long, int> OwnSharedSegments() {
  std::multimap<unsigned long, int> segments;
  std::ifstream table("/proc/sysvipc/shm");
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    long key = 0, id = 0, creator = 0, lastUser = 0;
    std::string permissions;
    unsigned long size = 0;
    int attached = 0;
    if (fields >> key >> id >> permissions >> size >> creator >> lastUser >> attached && creator == getpid())
      segments.emplace(size, attached);
  }
  return segments;
}

void PaintScene(cairo_surface_t* surface, double r, double g, double b, bool redSquare) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  if (redSquare) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 10, 10, 20, 20);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
}

TEST_F(X11WindowSystemTest, BackBuffersReachTheWindowThroughSharedMemoryOrThroughTheConnection) {
  const struct {
    const char* What;
    bool Shared;
  } ways[] = {{"shared with the server", true}, {"FG_X11_NO_SHM set", false}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.What);
    FWindows.clear();
    FSystem.reset();
    if (!way.Shared) setenv("FG_X11_NO_SHM", "1", 1);
    String whyNot;
    FSystem = CreateX11WindowSystem(&whyNot);
    unsetenv("FG_X11_NO_SHM");
    ASSERT_TRUE(FSystem) << UTF8Encode(whyNot);
    TRecordingSink sink;
    TNativeWindow* window = FocusedWindow(sink, Bounds(100, 100, 60, 40));
    const Window id = Window(window->NativeId());

    const auto before = OwnSharedSegments();
    cairo_surface_t* back = window->CreateBackBuffer(60, 40);
    auto segments = OwnSharedSegments();
    ASSERT_EQ(segments.size(), before.size() + (way.Shared ? 1 : 0));
    if (way.Shared) {
      const auto made = segments.find(60 * 40 * 4);
      ASSERT_NE(made, segments.end());
      EXPECT_EQ(made->second, 2);  // the server reads from it
    }

    PaintScene(back, 0, 0, 1, true);
    window->Present(back, TRect(0, 0, 60, 40));
    SyncBackend();
    TPixelBuffer shown = TX11Peer(FPeer).Pixels(id, TRect(0, 0, 60, 40));
    ASSERT_FALSE(shown.Empty());
    EXPECT_EQ(shown.At(15, 15), 0xFFFF0000u);
    EXPECT_EQ(shown.At(5, 5), 0xFF0000FFu);
    EXPECT_EQ(shown.At(59, 39), 0xFF0000FFu);

    // Only the damaged part reaches the window, each pixel where it belongs.
    PaintScene(back, 0, 1, 0, false);
    window->Present(back, TRect(20, 10, 40, 30));
    SyncBackend();
    shown = TX11Peer(FPeer).Pixels(id, TRect(0, 0, 60, 40));
    ASSERT_FALSE(shown.Empty());
    const struct {
      int X, Y;
      std::uint32_t Pixel;
    } expected[] = {{15, 15, 0xFFFF0000u}, {20, 10, 0xFF00FF00u}, {25, 15, 0xFF00FF00u}, {39, 29, 0xFF00FF00u},
                    {40, 29, 0xFF0000FFu}, {39, 30, 0xFF0000FFu}, {19, 20, 0xFFFF0000u}, {5, 5, 0xFF0000FFu}};
    for (const auto& e : expected) EXPECT_EQ(shown.At(e.X, e.Y), e.Pixel) << e.X << "," << e.Y;

    // A back buffer given up leaves no memory behind, in this process or in the server.
    cairo_surface_destroy(back);
    SyncBackend();
    EXPECT_EQ(OwnSharedSegments(), before);
  }
}

TEST_F(X11WindowSystemTest, ADialogIsKeptAboveItsOwnerWhateverRaisesTheOwner) {
  TRecordingSink ownerSink;
  TNativeWindow* owner = FocusedWindow(ownerSink);
  TNativeWindowParams params;
  params.Kind = nwkDialog;
  params.Bounds = Bounds(150, 150, 100, 80);
  params.Owner = owner;
  TNativeWindow* dialog = MakeWindow(params, nullptr);
  dialog->Show(true);
  const Window ownerId = Window(owner->NativeId()), dialogId = Window(dialog->NativeId());
  owner->Activate();
  SyncBackend();
  EXPECT_TRUE(TX11Peer(FPeer).StackedAbove(dialogId, ownerId));
  EXPECT_EQ(Window(AtomProperty(dialogId, "WM_TRANSIENT_FOR")), ownerId);

  // Owned by nobody, it goes under the window brought forward.
  dialog->SetOwner(nullptr);
  owner->Activate();
  SyncBackend();
  EXPECT_TRUE(TX11Peer(FPeer).StackedAbove(ownerId, dialogId));
  EXPECT_EQ(Property(dialogId, "WM_TRANSIENT_FOR"), "");

  // Owned again, it comes above its owner when either is shown.
  dialog->SetOwner(owner);
  owner->Show(false);
  owner->Show(true);
  SyncBackend();
  EXPECT_TRUE(TX11Peer(FPeer).StackedAbove(dialogId, ownerId));

  // Its owner gone, it belongs to nobody.
  std::erase_if(FWindows, [&](const auto& window) { return window.get() == owner; });
  EXPECT_EQ(dialog->Owner(), nullptr);
}

TEST_F(X11WindowSystemTest, TheWindowManagersFrameIsTheWindowsFrameOffset) {
  TRecordingSink sink;
  TNativeWindow* window = FocusedWindow(sink, Bounds(100, 100, 300, 200));
  EXPECT_EQ(window->FrameOffset(), TPoint(0, 0));
  // A window manager states the widths of the frame it put around the window.
  long extents[4] = {3, 3, 22, 4};  // left, right, top, bottom
  XChangeProperty(FPeer, Window(window->NativeId()), XInternAtom(FPeer, "_NET_FRAME_EXTENTS", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<unsigned char*>(extents), 4);
  XFlush(FPeer);
  ASSERT_TRUE(ServeUntil([&] { return window->FrameOffset() == TPoint(3, 22); }, std::chrono::seconds(20)));
  // A move for the program: the frame's place changed, though the window's own did not.
  const auto moves = sink.Only({WM_MOVE});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].LParam, MakeLParam(100, 100));
  EXPECT_EQ(window->Bounds(), Bounds(100, 100, 300, 200));
}

// Follows the window as a form does: the new position with the old size first, then the size,
// clamped to at most 100 pixels wide.
struct TFollowingSink : TRecordingSink {
  TNativeWindow* Window = nullptr;
  void NativeMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    TRecordingSink::NativeMessage(msg, wParam, lParam);
    TRect r = Window->Bounds();
    if (msg == WM_MOVE) Window->SetBounds(Bounds(GetXLParam(lParam), GetYLParam(lParam), r.Width(), r.Height()));
    if (msg == WM_SIZE) Window->SetBounds(Bounds(r.Left, r.Top, std::min<int>(LoWord(lParam), 100), HiWord(lParam)));
  }
};

TEST_F(X11WindowSystemTest, MovesAndResizesFromOutsideSettleOnWhatTheProgramAccepts) {
  TFollowingSink sink;
  TNativeWindowParams params;
  params.Bounds = Bounds(100, 100, 60, 40);
  sink.Window = MakeWindow(params, &sink);
  sink.Window->Show(true);
  ASSERT_TRUE(ServeUntil([&] { return sink.Has(WM_PAINT); }));
  const Window id = Window(sink.Window->NativeId());
  auto geometry = [&] {
    Window child;
    int x, y;
    XWindowAttributes attributes;
    XTranslateCoordinates(FPeer, id, DefaultRootWindow(FPeer), 0, 0, &x, &y, &child);
    XGetWindowAttributes(FPeer, id, &attributes);
    return Bounds(x, y, attributes.width, attributes.height);
  };

  XMoveResizeWindow(FPeer, id, 150, 160, 80, 50);
  XFlush(FPeer);
  ASSERT_TRUE(ServeUntil([&] { return sink.Has(WM_SIZE); }));
  Settle(sink, id);  // any echo of the program's own move has arrived
  EXPECT_EQ(geometry(), Bounds(150, 160, 80, 50));
  EXPECT_EQ(sink.Window->Bounds(), Bounds(150, 160, 80, 50));
  EXPECT_EQ(sink.Only({WM_SIZE}).size(), 1u);
  EXPECT_EQ(sink.Only({WM_MOVE}).size(), 1u);

  sink.Messages.clear();
  XResizeWindow(FPeer, id, 150, 70);  // wider than the program accepts: it goes back to 100
  XFlush(FPeer);
  ASSERT_TRUE(ServeUntil([&] { return geometry() == Bounds(150, 160, 100, 70); }));
  Settle(sink, id);
  EXPECT_EQ(geometry(), Bounds(150, 160, 100, 70));
  EXPECT_EQ(sink.Window->Bounds(), Bounds(150, 160, 100, 70));
  EXPECT_LE(sink.Only({WM_SIZE}).size(), 2u);
}

TEST_F(X11WindowSystemTest, TypedTextArrivesAsKeysAndCharacters) {
  if (!ProgramInstalled("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  TRecordingSink sink;
  FocusedWindow(sink);

  CommandOutputWhilePumping("xdotool type --delay 30 'aB1'");
  // The last key's release comes after its character.
  ASSERT_TRUE(ServeUntil([&] { return sink.Chars().size() >= 3 && sink.Only({WM_KEYUP}).size() >= 4; }));
  EXPECT_EQ(sink.Chars(), u"aB1");
  auto downs = sink.Only({WM_KEYDOWN});
  std::vector<WPARAM> keys;
  for (auto& m : downs) keys.push_back(m.WParam);
  EXPECT_EQ(keys, (std::vector<WPARAM>{'A', VK_SHIFT, 'B', '1'}));
  EXPECT_EQ(sink.Only({WM_KEYUP}).size(), 4u);
  EXPECT_LT(sink.Only({WM_KEYUP})[0].LParam, 0);  // the release flags

  sink.Messages.clear();
  {
    const TSpareKeys keys({0x1000000 + U'测', 0x1000000 + U'试'});  // their Unicode keysyms
    CommandOutputWhilePumping("xdotool type --delay 60 '测试'");
    ASSERT_TRUE(ServeUntil([&] { return sink.Chars().size() >= 2; }));
  }
  EXPECT_EQ(sink.Chars(), u"测试");

  sink.Messages.clear();
  CommandOutputWhilePumping("xdotool key --delay 30 ctrl+a alt+x Delete F10 Return");
  ASSERT_TRUE(ServeUntil([&] { return sink.Chars().find(u'\r') != String::npos; }));
  EXPECT_EQ(sink.Chars(), u"\x01\r");  // Delete types nothing; Alt+X is a system character
  auto system = sink.Only({WM_SYSKEYDOWN, WM_SYSCHAR});
  ASSERT_GE(system.size(), 4u);
  EXPECT_EQ(system[0].WParam, WPARAM(VK_MENU));
  EXPECT_EQ(system[1].WParam, WPARAM('X'));
  EXPECT_TRUE(system[1].LParam & KF_ALTDOWN_BIT);
  EXPECT_EQ(system[2].Msg, UINT(WM_SYSCHAR));
  EXPECT_EQ(system[2].WParam, WPARAM('x'));
  EXPECT_EQ(system[3].WParam, WPARAM(VK_F10));
  bool deleteDown = false;
  for (auto& m : sink.Only({WM_KEYDOWN})) deleteDown |= m.WParam == VK_DELETE;
  EXPECT_TRUE(deleteDown);
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

TEST_F(X11WindowSystemTest, MouseButtonsWheelDoubleClicksAndLeaving) {
  if (!ProgramInstalled("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  TRecordingSink sink;
  TNativeWindow* window = FocusedWindow(sink);
  const std::string id = std::to_string(window->NativeId());

  CommandOutputWhilePumping("xdotool mousemove --window " + id + " 10 20 click 1");
  ASSERT_TRUE(ServeUntil([&] { return sink.Has(WM_LBUTTONUP); }));
  auto buttons = sink.Only({WM_LBUTTONDOWN, WM_LBUTTONUP});
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].LParam, MakeLParam(10, 20));
  EXPECT_EQ(buttons[0].WParam, WPARAM(MK_LBUTTON));
  EXPECT_EQ(buttons[1].WParam, WPARAM(0));
  EXPECT_EQ(sink.Only({WM_MOUSEMOVE}).back().LParam, MakeLParam(10, 20));

  sink.Messages.clear();
  CommandOutputWhilePumping("sleep 0.6; xdotool click --repeat 2 --delay 80 1");
  ASSERT_TRUE(ServeUntil([&] { return sink.Only({WM_LBUTTONUP}).size() == 2; }));
  std::vector<UINT> order;
  for (auto& m : sink.Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK})) order.push_back(m.Msg);
  EXPECT_EQ(order, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));

  sink.Messages.clear();
  CommandOutputWhilePumping("xdotool keydown shift click 3 click 5 keyup shift click 4");
  ASSERT_TRUE(ServeUntil([&] { return sink.Only({WM_MOUSEWHEEL}).size() == 2; }));
  auto right = sink.Only({WM_RBUTTONDOWN});
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].WParam, WPARAM(MK_RBUTTON | MK_SHIFT));
  auto wheel = sink.Only({WM_MOUSEWHEEL});
  EXPECT_EQ(SmallInt(HiWord(wheel[0].WParam)), -WHEEL_DELTA);
  EXPECT_EQ(LoWord(wheel[0].WParam), Word(MK_SHIFT));
  EXPECT_EQ(SmallInt(HiWord(wheel[1].WParam)), WHEEL_DELTA);
  EXPECT_EQ(wheel[1].LParam, MakeLParam(110, 120));  // screen coordinates

  CommandOutputWhilePumping("xdotool mousemove 700 700");
  EXPECT_TRUE(ServeUntil([&] { return sink.Has(WM_MOUSELEAVE); }));
}

TEST_F(X11WindowSystemTest, ALoopAnInputEndsGetsNoneOfTheInputBehindIt) {
  if (!ProgramInstalled("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  TRecordingSink sink;
  TNativeWindow* window = FocusedWindow(sink);
  const std::string id = std::to_string(window->NativeId());
  // A loop that a left release ends, as a drag's ends on its drop, with a right click right
  // behind the release, both read off the connection in one batch before the loop runs (xdotool
  // has finished, and the round trip comes back behind its input): the right click is for
  // whatever comes after the loop.
  CommandOutput("xdotool mousemove --window " + id + " 10 20 click 1 click 3");
  SyncBackend();
  const HWND ticker = AllocateHWnd([](TMessage&) {});  // wakes the loop, should nothing come
  SetTimer(ticker, 1, 10);
  const auto deadline = std::chrono::steady_clock::now() + kSettleBound;
  while (!sink.Has(WM_LBUTTONUP) && std::chrono::steady_clock::now() < deadline) HandleMessage();
  DeallocateHWnd(ticker);
  ASSERT_TRUE(sink.Has(WM_LBUTTONUP));
  EXPECT_FALSE(sink.Has(WM_RBUTTONDOWN)) << "the right click went into the loop the left release ended";
  // Everything pending is handled at once after it.
  ProcessMessages();
  std::vector<UINT> order;
  for (auto& m : sink.Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP})) order.push_back(m.Msg);
  EXPECT_EQ(order, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}));
}

TEST_F(X11WindowSystemTest, MovesKeepTheirPlaceAmongPressesAndReleases) {
  if (!ProgramInstalled("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  TRecordingSink sink;
  TNativeWindow* window = FocusedWindow(sink);
  const std::string move = " mousemove --window " + std::to_string(window->NativeId());
  // Read in one batch (as above), the moves may be merged but none may pass a press or a
  // release: a drag is a press, a move with the button held, and the release where it went.
  CommandOutput("xdotool" + move + " 10 20 mousedown 1" + move + " 30 40 mouseup 1" + move + " 50 60");
  SyncBackend();
  ASSERT_TRUE(ServeUntil([&] {
    const auto moves = sink.Only({WM_MOUSEMOVE});
    return sink.Has(WM_LBUTTONUP) && !moves.empty() && moves.back().LParam == MakeLParam(50, 60);
  }));
  // From the press on, each as what it is, where, and with the left button held or not.
  std::vector<std::string> seen;
  bool pressed = false;
  for (const auto& m : sink.Only({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})) {
    pressed = pressed || m.Msg == WM_LBUTTONDOWN;
    if (!pressed) continue;
    const char* kind = m.Msg == WM_MOUSEMOVE ? "move" : m.Msg == WM_LBUTTONDOWN ? "down" : "up";
    seen.push_back(std::string(kind) + " " + std::to_string(GetXLParam(m.LParam)) + "," +
                   std::to_string(GetYLParam(m.LParam)) + ((m.WParam & MK_LBUTTON) != 0 ? " held" : ""));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"down 10,20 held", "move 30,40 held", "up 30,40", "move 50,60"}));
}

TEST_F(X11WindowSystemTest, ClipboardServesOtherProgramsAndReadsTheirs) {
  if (!ProgramInstalled("xclip")) GTEST_SKIP() << "xclip is not installed";
  std::string large(700 * 1024, '\0');  // more than one request carries: sent in pieces
  std::mt19937 random(7);
  for (char& c : large) c = char(random());
  FSystem->SetClipboard({{"text/plain;charset=utf-8", "h\xC3\xA9llo \xE6\xB5\x8B\xE8\xAF\x95"},
                         {"image/png", large}});
  EXPECT_EQ(FSystem->ClipboardData("image/png"), large);  // our own, without a round trip

  EXPECT_EQ(CommandOutputWhilePumping("xclip -o -selection clipboard"), "h\xC3\xA9llo \xE6\xB5\x8B\xE8\xAF\x95");
  std::string targets = CommandOutputWhilePumping("xclip -o -selection clipboard -t TARGETS");
  for (const char* target : {"UTF8_STRING", "text/plain;charset=utf-8", "image/png"})
    EXPECT_NE(targets.find(target), std::string::npos) << targets;
  EXPECT_TRUE(CommandOutputWhilePumping("xclip -o -selection clipboard -t image/png") == large);

  // Another program takes the clipboard: we read what it offers.
  // (xclip stays in the background as the owner: its output must not hold our pipe open.)
  CommandOutputWhilePumping("printf 'from xclip' | xclip -i -selection clipboard >/dev/null 2>&1");
  using Formats = std::vector<std::string>;
  // xclip takes the selection from its background process, a moment after it returns.
  EXPECT_TRUE(ServeUntil([&] { return FSystem->ClipboardFormats() == Formats{"text/plain;charset=utf-8"}; }));
  EXPECT_EQ(FSystem->ClipboardData("text/plain;charset=utf-8"), "from xclip");
  EXPECT_EQ(FSystem->ClipboardData("image/png"), "");  // xclip answers with its text: refused

  const std::string file = testing::TempDir() + "x11_clipboard.bin";
  std::ofstream(file, std::ios::binary) << large;
  CommandOutputWhilePumping("xclip -i -selection clipboard -t image/bmp " + file + " >/dev/null 2>&1");
  EXPECT_TRUE(ServeUntil([&] { return FSystem->ClipboardFormats() == Formats{"image/bmp"}; }));
  EXPECT_TRUE(FSystem->ClipboardData("image/bmp") == large);
  std::remove(file.c_str());
}

// Takes other programs' drags as the drag-and-drop layer would, recording what it was told.
struct TRecordingDropSink : TForeignDropSink {
  DWORD Answer = DROPEFFECT_MOVE;
  std::vector<std::string> Types;
  TPoint Point;
  DWORD Allowed = 0;
  std::string Fetched, Dropped;
  int Leaves = 0;
  DWORD ForeignDragOver(TForeignDragData& Data, TPoint Screen, DWORD, DWORD AllowedEffects) override {
    Types = Data.Types();
    Point = Screen;
    Allowed = AllowedEffects;
    Fetched = Data.Data("text/uri-list");
    return Answer;
  }
  void ForeignDragLeave() override { ++Leaves; }
  DWORD ForeignDrop(TForeignDragData& Data, TPoint, DWORD, DWORD) override {
    Dropped = Data.Data("application/x-two");
    return Answer;
  }
};

std::size_t CountOf(TX11DndPeer& Peer, const std::string& Type) {
  std::size_t count = 0;
  for (const TX11DndPeer::TMessage& message : Peer.Heard()) count += message.Type == Type;
  return count;
}

TEST_F(X11WindowSystemTest, AnotherProgramsDragReachesTheDropSinkAndHearsItsAnswers) {
  TRecordingSink sink;
  const Window ours = Window(FocusedWindow(sink)->NativeId());
  EXPECT_EQ(TX11Peer(FPeer).Long(ours, "XdndAware"), 5);
  TRecordingDropSink drops;
  SetForeignDropSink(&drops);
  struct TRestore {
    ~TRestore() { SetForeignDropSink(nullptr); }
  } restore;
  TX11DndPeer peer(600, 100, 50, 50, false);
  ASSERT_TRUE(peer.Connected());
  // Four types: more than the enter message holds, so it points to the source's type list.
  peer.Offer({{"text/uri-list", "file:///tmp/a%20b\r\n"}, {"text/plain", "a b"}, {"application/x-one", "1"},
              {"application/x-two", "2"}},
             {"XdndActionCopy", "XdndActionMove"});
  peer.Send(ours, "XdndEnter", {5L << 24 | 1, peer.AtomOf("text/uri-list"), peer.AtomOf("text/plain"),
                                peer.AtomOf("application/x-one")});
  peer.Send(ours, "XdndPosition", {0, 150L << 16 | 160, 0, peer.AtomOf("XdndActionCopy")});
  ASSERT_TRUE(ServeUntil([&] { return peer.HeardA("XdndStatus"); }));
  TX11DndPeer::TMessage status = peer.Last("XdndStatus");
  EXPECT_EQ(Window(status.Data[0]), ours);
  EXPECT_EQ(status.Data[1] & 1, 1) << "accepted";
  EXPECT_EQ(peer.Name(status.Data[4]), "XdndActionMove") << "the effect the sink chose, which the list allows";
  EXPECT_EQ(drops.Types, (std::vector<std::string>{"text/uri-list", "text/plain", "application/x-one", "application/x-two"}));
  EXPECT_EQ(drops.Point, TPoint(150, 160));
  EXPECT_EQ(drops.Allowed, DWORD{DROPEFFECT_COPY | DROPEFFECT_MOVE});
  EXPECT_EQ(drops.Fetched, "file:///tmp/a%20b\r\n") << "the data fetched from the other program";

  peer.Send(ours, "XdndDrop", {0, 0});
  ASSERT_TRUE(ServeUntil([&] { return peer.HeardA("XdndFinished"); }));
  TX11DndPeer::TMessage finished = peer.Last("XdndFinished");
  EXPECT_EQ(Window(finished.Data[0]), ours);
  EXPECT_EQ(finished.Data[1] & 1, 1);
  EXPECT_EQ(peer.Name(finished.Data[2]), "XdndActionMove");
  EXPECT_EQ(drops.Dropped, "2");

  // A second drag the sink refuses is answered so, and its leave reaches the sink.
  drops.Answer = DROPEFFECT_NONE;
  peer.Send(ours, "XdndEnter", {5L << 24, peer.AtomOf("text/plain"), 0, 0});
  peer.Send(ours, "XdndPosition", {0, 120L << 16 | 120, 0, peer.AtomOf("XdndActionLink")});
  ASSERT_TRUE(ServeUntil([&] { return CountOf(peer, "XdndStatus") == 2; }));
  EXPECT_EQ(peer.Last("XdndStatus").Data[1] & 1, 0);
  EXPECT_EQ(drops.Types, std::vector<std::string>{"text/plain"});
  EXPECT_EQ(drops.Allowed, DWORD{DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK});
  peer.Send(ours, "XdndLeave", {});
  EXPECT_TRUE(ServeUntil([&] { return drops.Leaves == 1; }));
}

TEST_F(X11WindowSystemTest, OurDragOverAnotherProgramsWindowOffersTheDataAndHearsWhatItDid) {
  TRecordingSink sink;
  FocusedWindow(sink, Bounds(100, 100, 300, 200));
  TX11DndPeer peer(600, 100, 200, 200, true);
  ASSERT_TRUE(peer.Connected());
  peer.AnswerWith("XdndActionCopy");
  std::unique_ptr<TForeignDragSource> drag =
      FSystem->StartForeignDrag({{"text/uri-list", "file:///x\r\n"}, {"text/plain", "x"}});
  ASSERT_TRUE(drag);
  const DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  EXPECT_FALSE(drag->Over(TPoint(150, 150), DROPEFFECT_MOVE, allowed)) << "our own window";
  // Elsewhere nothing takes the drop, nor our window below another program's that takes none.
  TX11DndPeer cover(300, 250, 40, 40, false);
  ASSERT_TRUE(cover.Connected());
  for (TPoint elsewhere : {TPoint(1000, 900), TPoint(310, 260)}) {
    EXPECT_TRUE(drag->Over(elsewhere, DROPEFFECT_MOVE, allowed)) << elsewhere.X;
    EXPECT_EQ(drag->Accepted(), DWORD{DROPEFFECT_NONE});
  }
  ASSERT_TRUE(drag->Over(TPoint(700, 200), DROPEFFECT_MOVE, allowed));
  ASSERT_TRUE(ServeUntil([&] { return drag->Accepted() == DROPEFFECT_COPY; }));
  const TX11DndPeer::TMessage enter = peer.Last("XdndEnter");
  EXPECT_EQ(enter.Data[1] >> 24, 5);
  EXPECT_EQ(peer.Name(enter.Data[2]) + " " + peer.Name(enter.Data[3]), "text/uri-list text/plain");
  EXPECT_EQ(TX11Peer(FPeer).AtomNames(Window(enter.Data[0]), "XdndActionList"),
            (std::vector<std::string>{"XdndActionCopy", "XdndActionMove"}));
  const TX11DndPeer::TMessage position = peer.Last("XdndPosition");
  EXPECT_EQ(position.Data[2], 700L << 16 | 200);
  EXPECT_EQ(peer.Name(position.Data[4]), "XdndActionMove");

  // Back over our own window: the other program hears that the drag left it.
  EXPECT_FALSE(drag->Over(TPoint(150, 150), DROPEFFECT_MOVE, allowed));
  EXPECT_TRUE(ServeUntil([&] { return peer.HeardA("XdndLeave"); }));
  EXPECT_EQ(drag->Accepted(), DWORD{DROPEFFECT_NONE});

  // Over it again and dropped: it fetches the data and says what it did.
  ASSERT_TRUE(drag->Over(TPoint(650, 150), DROPEFFECT_COPY, allowed));
  ASSERT_TRUE(ServeUntil([&] { return drag->Accepted() == DROPEFFECT_COPY; }));
  drag->Drop();
  DWORD effect = DROPEFFECT_NONE;
  ASSERT_TRUE(ServeUntil([&] { return drag->Finished(effect); }));
  EXPECT_EQ(effect, DWORD{DROPEFFECT_COPY});
  EXPECT_EQ(peer.Fetched(), "file:///x\r\n");
  EXPECT_EQ(CountOf(peer, "XdndEnter"), 2u);
  EXPECT_TRUE(cover.Heard().empty()) << "a window that takes no drops hears nothing";
}

TEST_F(X11WindowSystemTest, ScreenPointerCursorsAndBell) {
  EXPECT_EQ(FSystem->ScreenRect(), TRect(0, 0, 1280, 1024));
  EXPECT_EQ(FSystem->WorkArea(), TRect(0, 0, 1280, 1024));  // no window manager
  long area[4] = {0, 30, 1280, 994};
  XChangeProperty(FPeer, DefaultRootWindow(FPeer), XInternAtom(FPeer, "_NET_WORKAREA", False),
                  XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(area), 4);
  XSync(FPeer, False);
  EXPECT_EQ(FSystem->WorkArea(), TRect(0, 30, 1280, 1024));
  XDeleteProperty(FPeer, DefaultRootWindow(FPeer), XInternAtom(FPeer, "_NET_WORKAREA", False));
  XSync(FPeer, False);

  FSystem->SetCursorPos(TPoint(300, 400));
  EXPECT_EQ(FSystem->CursorPos(), TPoint(300, 400));

  // The resolution: the screen's pixels over its millimetres, unless the desktop states Xft.dpi
  // among its resources (read as a program connects).
  EXPECT_EQ(FSystem->PixelsPerInch(), 96) << "the server's own 96 dots per inch";
  const char resources[] = "Xcursor.size:\t24\nXft.dpi:\t144\nXft.antialias:\t1\n";
  XChangeProperty(FPeer, DefaultRootWindow(FPeer), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources), int(sizeof resources - 1));
  XSync(FPeer, False);
  String whyNot;
  const std::unique_ptr<TWindowSystem> desktop = CreateX11WindowSystem(&whyNot);
  XDeleteProperty(FPeer, DefaultRootWindow(FPeer), XA_RESOURCE_MANAGER);
  XSync(FPeer, False);
  ASSERT_TRUE(desktop) << UTF8Encode(whyNot);
  EXPECT_EQ(desktop->PixelsPerInch(), 144);

  TRecordingSink sink;
  TNativeWindow* window = FocusedWindow(sink);
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
  FSystem->RegisterCursor(1, image, TPoint(40, -3));  // a hotspot outside is kept inside
  cairo_surface_destroy(image);
  for (TCursor cursor : std::vector<TCursor>{crIBeam, crNone, crHandPoint, 1, -99}) window->SetCursor(cursor);
  FSystem->Beep();
  SyncBackend();
  XWindowAttributes attributes;
  EXPECT_TRUE(XGetWindowAttributes(FPeer, Window(window->NativeId()), &attributes));  // still alive
}

}  // namespace
