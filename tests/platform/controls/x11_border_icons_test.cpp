// What a form's frame asks of the window manager, per border style and border icons, read back on
// a private Xvfb server with openbox running: the Motif hints (which title-bar buttons, whether the
// frame resizes), the window type, and the actions the window manager then allows.

#include <algorithm>
#include <memory>

#include "platform/classes/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/WindowSystem.h"
#include "tests/platform/controls/X11Peer.h"
#include "tests/platform/controls/X11TestSupport.h"

namespace {

// The tests run forms against a real window manager and check what it was told and what it made of
// it. The fixture starts the private server, installs the X11 window system and opens a second
// connection, the peer, which reads window properties from outside the program. A test sets up a
// form, shows it, waits and then compares properties, because the window manager answers in its
// own time. Each such wait gives up after this limit.
constexpr auto kPatience = std::chrono::seconds(20);

// _MOTIF_WM_HINTS bits.
enum : long { FunctionsGiven = 1, DecorationsGiven = 2 };
// The masks start at 2 because bit 1 means "all" in the Motif convention, which turns the
// remaining bits into exceptions.
enum : long { FuncResize = 2, FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32 };
enum : long { DecorBorder = 2, DecorResize = 4, DecorTitle = 8, DecorMenu = 16, DecorMinimize = 32, DecorMaximize = 64 };

// The application exists only while the X11 window system is installed, so it is created last and
// destroyed first. TearDown also runs after a skip or a failed assertion in SetUp, when both
// pointers may still be null; reset() accepts that.
class X11BorderIconsTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!TXvfb::Installed() || !TXvfb::WindowManagerInstalled()) GTEST_SKIP() << "Xvfb or openbox is not installed";
    // An empty string means success; anything else is the reason, which the failed assertion
    // prints.
    ASSERT_EQ(StartX11WindowSystem(FServer, true), "");
    FPeer = std::make_unique<TX11Peer>();
    ASSERT_TRUE(FPeer->Connected());
    FApplication = std::make_unique<TApplication>(nullptr);
  }
  void TearDown() override {
    FApplication.reset();
    // Takes the place of the X11 window system before the server goes away, so that later tests in
    // this process don't inherit one tied to a stopped display.
    SetWindowSystem(CreateHeadlessWindowSystem());
    FPeer.reset();
    FServer.Stop();
  }

  // Shown inside the window manager's frame, its allowed actions stated.
  bool Managed(TCustomForm& Form) {
    // Viewable alone is not enough: a frame id different from the window's own shows that it was
    // reparented, and the action list shows that the window manager has stated its decision.
    return ServeUntil([&] {
      const TX11Peer::TWindowId id = Form.NativeWindow()->NativeId();
      return FPeer->Viewable(id) && FPeer->Frame(id) != id && !FPeer->Longs(id, "_NET_WM_ALLOWED_ACTIONS").empty();
    }, kPatience);
  }
  // Takes the name's last part: "RESIZE" looks for _NET_WM_ACTION_RESIZE. Call it after Managed(),
  // since a list not yet written would read as everything forbidden and satisfy the EXPECT_FALSE
  // checks.
  bool Allows(TX11Peer::TWindowId Id, const std::string& Action) {
    const auto actions = FPeer->AtomNames(Id, "_NET_WM_ALLOWED_ACTIONS");
    return std::find(actions.begin(), actions.end(), "_NET_WM_ACTION_" + Action) != actions.end();
  }

  TXvfb FServer;
  std::unique_ptr<TX11Peer> FPeer;
  std::unique_ptr<TApplication> FApplication;
};

TEST_F(X11BorderIconsTest, EachBorderStyleAsksForItsButtonsAndFrame) {
  const TBorderIcons all{biSystemMenu, biMinimize, biMaximize};
  // The four flags are the expected outcome, not the request: Icons is what the form is given, and
  // style and icons together decide what is left of it.
  struct TCase {
    const char* Name;
    TFormBorderStyle Style;
    TBorderIcons Icons;
    bool Close, Minimize, Maximize, Resize;
    const char* Type;
  };
  // Style can overrule icons: a dialog given all three still expects neither minimize nor
  // maximize. Icons also depend on each other: without biSystemMenu the other two buttons go as
  // well, though the frame still resizes.
  const TCase cases[] = {
      {"sizeable", bsSizeable, all, true, true, true, true, "NORMAL"},
      {"single", FormBorderStyle(bsSingle), all, true, true, true, false, "NORMAL"},
      {"dialog", bsDialog, all, true, false, false, false, "NORMAL"},
      {"tool window", bsToolWindow, all, true, false, false, false, "UTILITY"},
      {"sizeable tool window", bsSizeToolWin, all, true, false, false, true, "UTILITY"},
      {"sizeable, close only", bsSizeable, TBorderIcons{biSystemMenu}, true, false, false, true, "NORMAL"},
      {"sizeable, no maximise", bsSizeable, TBorderIcons{biSystemMenu, biMinimize}, true, true, false, true, "NORMAL"},
      {"sizeable, no system menu", bsSizeable, TBorderIcons{biMinimize, biMaximize}, false, false, false, true,
       "NORMAL"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new form per case, destroyed at the end of the round, so no hint is left over from the
    // previous style.
    TForm form(nullptr);
    form.SetName(u"FramedForm");
    form.SetCaption(UTF8ToString(c.Name));
    form.SetBorderStyle(c.Style);
    form.SetBorderIcons(c.Icons);
    form.SetBounds(100, 100, 320, 160);
    form.Show();
    ASSERT_TRUE(Managed(form));
    const TX11Peer::TWindowId id = form.NativeWindow()->NativeId();
    const std::vector<long> motif = FPeer->Longs(id, "_MOTIF_WM_HINTS");
    // The property holds five values: flags, functions, decorations, input mode and status. The
    // size is asserted because the entries are indexed below.
    ASSERT_EQ(motif.size(), 5u);
    // Without these two flags a window manager disregards the function and decoration fields.
    EXPECT_EQ(motif[0], FunctionsGiven | DecorationsGiven);
    const auto bit = [](long value, long mask) { return (value & mask) != 0; };
    const long functions = motif[1], decorations = motif[2];
    EXPECT_EQ(bit(functions, FuncClose), c.Close);
    EXPECT_EQ(bit(decorations, DecorMenu), c.Close);
    EXPECT_EQ(bit(functions, FuncMinimize), c.Minimize);
    EXPECT_EQ(bit(decorations, DecorMinimize), c.Minimize);
    EXPECT_EQ(bit(functions, FuncMaximize), c.Maximize);
    EXPECT_EQ(bit(decorations, DecorMaximize), c.Maximize);
    EXPECT_EQ(bit(functions, FuncResize), c.Resize);
    EXPECT_EQ(bit(decorations, DecorResize), c.Resize);
    EXPECT_TRUE(bit(functions, FuncMove) && bit(decorations, DecorTitle) && bit(decorations, DecorBorder));
    EXPECT_EQ(FPeer->AtomNames(id, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{std::string("_NET_WM_WINDOW_TYPE_") + c.Type});
    // The window manager takes a fixed frame as one: neither resized nor maximised by the user.
    EXPECT_EQ(Allows(id, "RESIZE"), c.Resize);
    // The "single" case shows the difference: its Motif hints offer maximize, yet the window
    // manager must not allow it, as the frame is fixed.
    if (!c.Resize) { EXPECT_FALSE(Allows(id, "MAXIMIZE_HORZ")); }
    EXPECT_TRUE(Allows(id, "MOVE"));
  }
}

// The owner makes the type: bsDialog without one is NORMAL in the table above, and with one it is
// DIALOG.
TEST_F(X11BorderIconsTest, ADialogOwnedByAFormIsADialogAndAFormWithoutBorderHasNoDecoration) {
  TForm owner(nullptr);
  owner.SetName(u"OwnerForm");
  owner.SetBounds(50, 50, 400, 300);
  owner.Show();
  ASSERT_TRUE(Managed(owner));

  TForm dialog(&owner);
  dialog.SetName(u"OwnedDialog");
  dialog.SetBorderStyle(bsDialog);
  dialog.SetBounds(100, 100, 200, 100);
  dialog.Show();
  ASSERT_TRUE(Managed(dialog));
  const TX11Peer::TWindowId dialogId = dialog.NativeWindow()->NativeId();
  EXPECT_EQ(FPeer->AtomNames(dialogId, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
  const std::vector<long> dialogHints = FPeer->Longs(dialogId, "_MOTIF_WM_HINTS");
  ASSERT_EQ(dialogHints.size(), 5u);
  // Testing the three bits with one mask requires each of them to be clear.
  EXPECT_EQ(dialogHints[1] & (FuncMinimize | FuncMaximize | FuncResize), 0);
  EXPECT_EQ(dialogHints[2] & (DecorMinimize | DecorMaximize | DecorResize), 0);

  TForm plain(nullptr);
  plain.SetName(u"PlainForm");
  plain.SetBorderStyle(bsNone);
  plain.SetBounds(300, 300, 120, 60);
  plain.Show();
  const TX11Peer::TWindowId plainId = plain.NativeWindow()->NativeId();
  // Waits only for the window to be viewable, not for Managed(), which insists on a separate frame
  // window.
  ASSERT_TRUE(ServeUntil([&] { return FPeer->Viewable(plainId); }, kPatience));
  // Only the decorations flag is set, with no decoration bits: the form asks for no border and
  // leaves the functions unstated.
  EXPECT_EQ(FPeer->Longs(plainId, "_MOTIF_WM_HINTS"), (std::vector<long>{DecorationsGiven, 0, 0, 0, 0}));
  // Undecorated, the window manager puts no frame edges around it.
  const std::vector<long> extents = FPeer->Longs(plainId, "_NET_FRAME_EXTENTS");
  // No property and four zero edges both count as unframed.
  EXPECT_TRUE(extents.empty() || extents == std::vector<long>(4, 0)) << "framed as " << extents.size();
}

}  // namespace
