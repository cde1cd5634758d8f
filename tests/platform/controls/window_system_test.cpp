// The headless backend (what the controls' tests stand on) and the choice of window system.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlDump.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TreeView.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/Exceptions.h"
#include "tests/platform/TestSupport.h"

namespace {

// Covers the in-memory window backend, the choice of window system and the text dump of controls.
// The first tests keep a THeadlessWindowSystem on the stack, create windows in it through
// MakeWindow, and read back pixels, stacking order and the messages a sink recorded. Systems and
// sinks are declared before the windows that use them, so they are destroyed after them. The dump
// tests install a system with SetWindowSystem, build forms on it and compare the text with
// rectangles asked from the controls. The installed system, key state and environment are
// process-wide, so tests set what they need first.
struct TRecordingSink : TNativeWindowSink {
  std::vector<std::pair<UINT, WPARAM>> Messages;
  void NativeMessage(UINT msg, WPARAM wParam, LPARAM) override { Messages.emplace_back(msg, wParam); }
};

// Makes a window and hands it over as the headless type, so that tests can reach its screen and
// counters. The sink and owner are passed as plain pointers and stay the caller's.
std::unique_ptr<THeadlessNativeWindow> MakeWindow(THeadlessWindowSystem& system, TRect bounds,
                                                  TNativeWindowKind kind = nwkTopLevel,
                                                  TNativeWindowSink* sink = nullptr,
                                                  TNativeWindow* owner = nullptr, bool onTop = false) {
  TNativeWindowParams params;
  params.Kind = kind;
  params.Bounds = bounds;
  params.Owner = owner;
  params.StayOnTop = onTop;
  auto window = system.CreateNativeWindow(params, sink);
  // The cast holds because the window comes from a THeadlessWindowSystem. Ownership moves from one
  // unique_ptr to the other through release, so the window is deleted once.
  return std::unique_ptr<THeadlessNativeWindow>(static_cast<THeadlessNativeWindow*>(window.release()));
}

// Reads one pixel straight from the surface's memory. The caller must keep x and y inside the
// surface, as nothing is checked here.
uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
  // Drawing that cairo still holds back has to reach the memory before it is read directly.
  cairo_surface_flush(surface);
  // The stride counts bytes and may exceed width * 4, so the row is found on the byte pointer
  // before the cast to 32-bit pixels.
  auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<uint32_t*>(row)[x];
}

// Returns an opaque surface in one colour. The caller owns the reference and must call
// cairo_surface_destroy; the cairo_destroy inside releases just the drawing context.
cairo_surface_t* FilledSurface(int width, int height, double r, double g, double b) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_destroy(cr);
  return surface;
}

// Pixels are ARGB with alpha in the top byte, so both colours are fully opaque.
constexpr uint32_t White = 0xFFFFFFFF, Red = 0xFFFF0000;

TEST(HeadlessWindowTest, PresentCopiesOnlyTheDamagedPartInsideBothSurfaces) {
  THeadlessWindowSystem system;
  auto window = MakeWindow(system, Bounds(100, 100, 40, 30));
  cairo_surface_t* back = FilledSurface(50, 20, 1, 0, 0);  // wider, shorter than the window

  EXPECT_EQ(HeadlessScreen(window.get()), window->Screen());
  EXPECT_EQ(PixelAt(window->Screen(), 5, 5), White);
  // The damage is cut to the 40 x 30 window and to the 50 x 20 surface: right goes from 60 to 40
  // and bottom from 25 to 20. The pixels checked below lie on both sides of those edges.
  window->Present(back, TRect(10, 5, 60, 25));
  EXPECT_EQ(window->PresentCount(), 1);
  EXPECT_EQ(window->LastDamage(), TRect(10, 5, 40, 20));
  EXPECT_EQ(PixelAt(window->Screen(), 9, 10), White);
  EXPECT_EQ(PixelAt(window->Screen(), 10, 5), Red);
  EXPECT_EQ(PixelAt(window->Screen(), 39, 19), Red);
  EXPECT_EQ(PixelAt(window->Screen(), 39, 20), White);

  // Damage wholly outside still counts as a present but copies nothing.
  window->Present(back, TRect(100, 100, 120, 120));
  EXPECT_EQ(window->PresentCount(), 2);
  // With nothing copied, the recorded damage is an empty rectangle and not the one passed in.
  EXPECT_EQ(window->LastDamage(), TRect());
  cairo_surface_destroy(back);
}

TEST(HeadlessWindowTest, ResizingKeepsWhatWasShownAndMovingKeepsTheScreen) {
  THeadlessWindowSystem system;
  auto window = MakeWindow(system, Bounds(0, 0, 20, 20));
  cairo_surface_t* back = FilledSurface(20, 20, 1, 0, 0);
  window->Present(back, TRect(0, 0, 20, 20));
  // The surface can go at once because Present copied its pixels into the window's own screen.
  cairo_surface_destroy(back);

  // Growing from 20 to 30 wide keeps columns 0 to 19 and fills the new ones with white, while the
  // height is cut to 10. So 19, 9 is the last pixel still red.
  window->SetBounds(Bounds(5, 5, 30, 10));
  EXPECT_EQ(window->Bounds(), Bounds(5, 5, 30, 10));
  EXPECT_EQ(cairo_image_surface_get_width(window->Screen()), 30);
  EXPECT_EQ(cairo_image_surface_get_height(window->Screen()), 10);
  EXPECT_EQ(PixelAt(window->Screen(), 19, 9), Red);
  EXPECT_EQ(PixelAt(window->Screen(), 20, 9), White);

  // Comparing the pointers shows that a move without a change of size keeps the same surface
  // instead of making a new one.
  cairo_surface_t* before = window->Screen();
  window->SetBounds(Bounds(50, 50, 30, 10));
  EXPECT_EQ(window->Screen(), before);

  window->SetBounds(TRect(0, 0, -5, -5));  // a degenerate size must not break the surface
  EXPECT_EQ(cairo_image_surface_get_width(window->Screen()), 0);
  EXPECT_EQ(cairo_surface_status(window->Screen()), CAIRO_STATUS_SUCCESS);
}

TEST(HeadlessWindowTest, StackingKeepsPopupsThenStayOnTopThenOwnedDialogsAboveTheirOwner) {
  THeadlessWindowSystem system;
  auto main = MakeWindow(system, Bounds(0, 0, 100, 100));
  auto dialog = MakeWindow(system, Bounds(10, 10, 50, 50), nwkDialog, nullptr, main.get());
  auto onTop = MakeWindow(system, Bounds(20, 20, 50, 50), nwkTopLevel, nullptr, nullptr, true);
  auto popup = MakeWindow(system, Bounds(30, 30, 10, 10), nwkPopup, nullptr, main.get());
  // Created and shown last, yet it ends up below onTop and popup: a normal window comes to the
  // front among the normal ones and does not pass the higher groups.
  auto other = MakeWindow(system, Bounds(0, 0, 100, 100));

  for (auto* w : {main.get(), dialog.get(), onTop.get(), popup.get(), other.get()}) w->Show(true);
  using List = std::vector<THeadlessNativeWindow*>;
  // The list runs from bottom to top, so the last entry is the one in front.
  EXPECT_EQ(system.Windows(), (List{main.get(), dialog.get(), other.get(), onTop.get(), popup.get()}));

  main->Activate();  // the owner comes up and brings its dialog along above it
  EXPECT_EQ(system.Windows(), (List{other.get(), main.get(), dialog.get(), onTop.get(), popup.get()}));

  struct Case { TPoint Point; THeadlessNativeWindow* Expected; };
  // The points lie in overlapping windows, so the stacking decides: 5, 5 is in both main and
  // other, and main wins since it was just activated. 35, 35 is in all five, and the popup is in
  // front.
  for (const Case& c : {Case{{5, 5}, main.get()}, Case{{15, 15}, dialog.get()},
                        Case{{25, 25}, onTop.get()}, Case{{35, 35}, popup.get()},
                        Case{{200, 200}, nullptr}})
    EXPECT_EQ(system.WindowAt(c.Point), c.Expected) << c.Point.X;

  // A hidden window is skipped by the hit test, so the point falls through to the next one down.
  // Destroying the popup then takes it off the list, leaving four.
  popup->Show(false);
  EXPECT_EQ(system.WindowAt(TPoint(35, 35)), onTop.get());
  popup.reset();
  EXPECT_EQ(system.Windows().size(), 4u);
}

TEST(HeadlessWindowTest, ActivationReachesTheSinksAndPassesOnWhenTheActiveWindowGoes) {
  THeadlessWindowSystem system;
  // One sink per window, so a message that reaches the wrong window shows up in the wrong list.
  TRecordingSink mainSink, dialogSink, popupSink, otherSink;
  auto other = MakeWindow(system, Bounds(0, 0, 10, 10), nwkTopLevel, &otherSink);
  auto main = MakeWindow(system, Bounds(0, 0, 10, 10), nwkTopLevel, &mainSink);
  auto dialog = MakeWindow(system, Bounds(0, 0, 10, 10), nwkDialog, &dialogSink, main.get());
  auto popup = MakeWindow(system, Bounds(0, 0, 10, 10), nwkPopup, &popupSink, main.get());
  using Log = std::vector<std::pair<UINT, WPARAM>>;

  main->Activate();  // not shown yet: raised, but it cannot take the focus
  EXPECT_EQ(system.ActiveWindow(), nullptr);
  other->Show(true);
  main->Show(true);
  main->Activate();
  main->Activate();  // already active: no second message
  // Comparing the whole list shows that neither the activation before showing nor the repeated one
  // sent a message.
  EXPECT_EQ(mainSink.Messages, (Log{{WM_ACTIVATE, WA_ACTIVE}}));

  dialog->Show(true);
  dialog->Activate();
  // Activation is told to both sides: the window that loses it gets WA_INACTIVE and the new one
  // gets WA_ACTIVE.
  EXPECT_EQ(mainSink.Messages.back(), std::make_pair(UINT(WM_ACTIVATE), WPARAM(WA_INACTIVE)));
  EXPECT_EQ(dialogSink.Messages, (Log{{WM_ACTIVATE, WA_ACTIVE}}));

  popup->Show(true);
  popup->Activate();  // popups never take the focus
  EXPECT_EQ(system.ActiveWindow(), dialog.get());
  EXPECT_TRUE(popupSink.Messages.empty());

  // Puts other in front of main before the dialog is used, so that a rule which just picked the
  // next window down would choose other and fail the check that follows.
  other->Activate();
  other->Activate();
  dialog->Activate();
  dialog->Show(false);  // the focus returns to the owner, not to the window below
  EXPECT_EQ(system.ActiveWindow(), main.get());
  EXPECT_EQ(mainSink.Messages.back(), std::make_pair(UINT(WM_ACTIVATE), WPARAM(WA_ACTIVE)));

  main.reset();  // its popup and dialog remain; the focus goes to the topmost other window
  EXPECT_EQ(system.ActiveWindow(), other.get());
  // What remains is the dialog, hidden above, and the popup, still shown. Neither can be active,
  // so the answer is null.
  other.reset();
  EXPECT_EQ(system.ActiveWindow(), nullptr);  // a popup never takes it
}

TEST(HeadlessWindowSystemTest, ClipboardCursorsBeepAndScreen) {
  THeadlessWindowSystem system;
  EXPECT_TRUE(system.ClipboardFormats().empty());
  // The length 5 is given because the data ends in a zero byte; built from the literal alone, the
  // string would stop after 4. Clipboard data has to keep such bytes.
  system.SetClipboard({{"text/plain;charset=utf-8", "caf\xC3\xA9"}, {"image/png", std::string("\x89PNG\0", 5)}});
  EXPECT_EQ(system.ClipboardFormats(), (std::vector<std::string>{"text/plain;charset=utf-8", "image/png"}));
  EXPECT_EQ(system.ClipboardData("image/png"), std::string("\x89PNG\0", 5));
  EXPECT_EQ(system.ClipboardData("image/bmp"), "");
  // Setting replaces the previous contents as a whole, so an empty list clears the clipboard.
  system.SetClipboard({});
  EXPECT_TRUE(system.ClipboardFormats().empty());

  auto window = MakeWindow(system, Bounds(0, 0, 10, 10));
  window->SetCursor(crIBeam);
  EXPECT_EQ(window->Cursor(), crIBeam);
  // The cursor set on a window is also what the system reports as current.
  EXPECT_EQ(system.CurrentCursor(), crIBeam);
  cairo_surface_t* image = FilledSurface(32, 24, 0, 0, 0);
  system.RegisterCursor(5, image, TPoint(3, 4));
  // The image is released before the record is read, so what the system keeps must not depend on
  // the caller's reference.
  cairo_surface_destroy(image);
  ASSERT_EQ(system.RegisteredCursors().count(5), 1u);
  EXPECT_EQ(system.RegisteredCursors().at(5).Width, 32);
  EXPECT_EQ(system.RegisteredCursors().at(5).Hotspot, TPoint(3, 4));

  // A position above the screen is kept as given and not moved to the nearest edge.
  system.SetCursorPos(TPoint(7, -3));
  EXPECT_EQ(system.CursorPos(), TPoint(7, -3));
  system.Beep();
  system.Beep();
  EXPECT_EQ(system.BeepCount(), 2);
  EXPECT_EQ(system.ScreenRect(), TRect(0, 0, 1280, 1024));
  // The work area follows the new screen size at once, with no strip held back.
  system.SetScreenSize(800, 600);
  EXPECT_EQ(system.WorkArea(), TRect(0, 0, 800, 600));
}

TEST(KeyStateTest, FollowsTheLastModifiersAndButtons) {
  // The flags are shift, control and alt in that order. In SetMouseButtons the second flag is the
  // right button.
  SetKeyboardModifiers(true, false, true);
  SetMouseButtons(false, true, false);
  struct Case { Integer Key; bool Down; };
  for (const Case& c : {Case{VK_SHIFT, true}, Case{VK_LSHIFT, true}, Case{VK_RSHIFT, true},
                        Case{VK_CONTROL, false}, Case{VK_RCONTROL, false}, Case{VK_MENU, true},
                        Case{VK_LMENU, true}, Case{VK_LBUTTON, false}, Case{VK_RBUTTON, true},
                        Case{VK_MBUTTON, false}, Case{'A', false}, Case{VK_CAPITAL, false}}) {
    SCOPED_TRACE(c.Key);
    // A key that is down has the high bit set in the returned SHORT, which makes the value
    // negative. The left and right variants answer alike, since there is one flag for both.
    EXPECT_EQ(GetKeyState(c.Key) < 0, c.Down);
  }
  SetKeyboardModifiers(false, true, false);  // the buttons are untouched by a keyboard event
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
  // The key state outlives the test, so keys left down here would be seen by the tests that run
  // after it.
  SetKeyboardModifiers(false, false, false);
  SetMouseButtons(false, false, false);
}

// Sets or clears an environment variable for one test and restores it after.
class TScopedEnv {
public:
  // A null value unsets the variable. The name is kept as a pointer and not copied, so it must
  // outlive the object; the string literals passed here do.
  TScopedEnv(const char* name, const char* value) : FName(name) {
    // The old value is copied before the change, because the pointer from getenv may no longer
    // hold once setenv or unsetenv has run.
    if (const char* old = std::getenv(name)) FOld = old, FHadOld = true;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~TScopedEnv() { FHadOld ? setenv(FName, FOld.c_str(), 1) : unsetenv(FName); }

private:
  const char* FName;
  std::string FOld;
  // Tells a variable that was not set from one that was set to nothing; the text in FOld would be
  // the same for both.
  bool FHadOld = false;
};

TEST(WindowSystemChoiceTest, HeadlessOnRequestAndAClearErrorWithoutADisplay) {
  {
    TScopedEnv choice("FG_WINDOW_SYSTEM", "headless");
    // Dropping the installed system makes the next WindowSystem() call choose again from the
    // environment; otherwise one left by an earlier test would answer.
    SetWindowSystem(nullptr);
    EXPECT_TRUE(WindowSystem().Headless());
    EXPECT_NE(HeadlessWindowSystem(), nullptr);
  }
  {
    TScopedEnv choice("FG_WINDOW_SYSTEM", nullptr);
    // Both variables have to be cleared: a headless request or a display would give WindowSystem()
    // something to return, and there would be no message to check.
    TScopedEnv display("DISPLAY", nullptr);
    SetWindowSystem(nullptr);
    String message = MessageOf([] { WindowSystem(); });
    EXPECT_NE(message.find(u"No display is available"), String::npos) << UTF8Encode(message);
    EXPECT_NE(message.find(u"DISPLAY"), String::npos);
    EXPECT_NE(message.find(u"xvfb-run"), String::npos);
  }
  auto installed = CreateHeadlessWindowSystem();
  // The address is taken before the move, since installed is empty afterwards. Finding the same
  // object later shows that a system installed by hand is used as it is.
  TWindowSystem* expected = installed.get();
  SetWindowSystem(std::move(installed));
  EXPECT_EQ(&WindowSystem(), expected);
}

TEST(ControlDumpTest, ListsShownFormsWithScreenRectanglesAndEscapedText) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  auto* form = new TForm(nullptr);
  form->SetName(u"DumpForm");
  form->SetBounds(100, 50, 300, 200);
  auto* panel = new TPanel(form);
  panel->SetName(u"Panel1");
  panel->SetParent(form);
  panel->SetBounds(10, 20, 150, 100);
  panel->SetEnabled(false);
  auto* label = new TLabel(form);
  label->SetName(u"Label1");
  label->SetParent(panel);
  label->SetBounds(5, 6, 80, 15);
  // The caption holds a quote, a non-ASCII character, a backslash and a line break. In the dump
  // the character stays as its UTF-8 bytes while the other three are escaped, so the entry remains
  // on one line.
  label->SetCaption(u"say \"测\"\\\n");
  auto* hidden = new TForm(nullptr);
  hidden->SetName(u"HiddenForm");

  EXPECT_EQ(ControlDumpText(), "");  // nothing shown yet
  form->Show();
  std::string dump = ControlDumpText();
  std::vector<std::string> lines;
  // Collects text up to each line feed, so a last line without one would not be counted.
  for (std::size_t at = 0, next; (next = dump.find('\n', at)) != std::string::npos; at = next + 1)
    lines.push_back(dump.substr(at, next - at));
  // One line for the form, one for the panel and one for the label, parents first. The form that
  // was never shown adds none.
  ASSERT_EQ(lines.size(), 3u) << dump;
  // rfind with position 0 looks at the start alone, so this checks that the line begins with the
  // text.
  EXPECT_EQ(lines[0].rfind("{\"form\":\"DumpForm\",\"name\":\"DumpForm\",\"class\":\"TForm\",\"parent\":\"\",", 0), 0u)
      << lines[0];
  EXPECT_NE(lines[0].find("\"left\":100,\"top\":50,\"width\":300,\"height\":200"), std::string::npos);
  // Children are dumped in screen coordinates: the panel's 10, 20 is added to where the form's
  // client area begins, which the frame can shift from the form's own 100, 50.
  const TPoint origin = form->ClientOrigin();
  EXPECT_NE(lines[1].find("\"name\":\"Panel1\",\"class\":\"TPanel\",\"parent\":\"DumpForm\""), std::string::npos);
  EXPECT_NE(lines[1].find("\"left\":" + std::to_string(origin.X + 10) + ",\"top\":" +
                          std::to_string(origin.Y + 20) + ",\"width\":150,\"height\":100,\"enabled\":false"),
            std::string::npos) << lines[1];
  const TPoint labelAt = panel->ClientToScreen(TPoint(5, 6));
  EXPECT_NE(lines[2].find("\"text\":\"say \\\"\xE6\xB5\x8B\\\"\\\\\\n\",\"left\":" + std::to_string(labelAt.X) +
                          ",\"top\":" + std::to_string(labelAt.Y)),
            std::string::npos) << lines[2];

  const std::string path = testing::TempDir() + "control_dump_test.jsonl";
  WriteControlDump(path);
  // Binary mode keeps line ends untouched, so the file can be compared with the text byte for
  // byte.
  std::ifstream file(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), dump);
  std::remove(path.c_str());
  delete hidden;
  delete form;
}

TEST(ControlDumpTest, ListAndTreeItemsInViewFollowTheirControlWithWhereAClickSelectsThem) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  auto* form = new TForm(nullptr);
  form->SetName(u"DumpForm");
  form->SetBounds(100, 50, 400, 300);
  auto* list = new TListView(form);
  list->SetName(u"List");
  list->SetParent(form);
  list->SetBounds(10, 10, 150, 100);
  list->SetViewStyle(vsReport);
  list->Columns()->Add()->SetWidth(200);  // wider than the list: the rows are clipped
  for (const char16_t* caption : {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j"})
    list->Items()->Add()->SetCaption(caption);
  auto* tree = new TTreeView(form);
  tree->SetName(u"Tree");
  tree->SetParent(form);
  tree->SetBounds(200, 10, 150, 200);
  TTreeNode* open = tree->Items()->Add(nullptr, u"open");
  TTreeNode* child = tree->Items()->AddChild(open, u"child");
  tree->Items()->AddChild(tree->Items()->Add(nullptr, u"shut"), u"hidden");
  open->Expand(false);
  form->Show();

  const std::string dump = ControlDumpText();
  // Finds an entry by its full name and reads its rectangle. A name that is not in the dump gives
  // an empty rectangle, which the checks for items out of view rely on.
  auto rectOf = [&](const std::string& name) {
    const std::size_t at = dump.find("\"name\":\"" + name + "\"");
    if (at == std::string::npos) return TRect();
    int left, top, width, height;
    // The format expects left, top, width and height side by side in this order.
    std::sscanf(dump.c_str() + dump.find("\"left\":", at), "\"left\":%d,\"top\":%d,\"width\":%d,\"height\":%d", &left,
                &top, &width, &height);
    return Bounds(left, top, width, height);
  };
  // Works out the expected entry: the part of an item's rectangle inside the client area, moved to
  // the screen. Without the cut, the 200-pixel column would reach past the 150-pixel list.
  auto onScreen = [](TWinControl* control, TRect r) {
    TRect shown;
    IntersectRect(shown, r, control->ClientRect());
    const TPoint origin = control->ClientToScreen(shown.TopLeft());
    return Bounds(origin.X, origin.Y, shown.Width(), shown.Height());
  };
  EXPECT_NE(dump.find("\"name\":\"List/a\",\"class\":\"TListItem\",\"parent\":\"List\",\"text\":\"a\""),
            std::string::npos) << dump;
  EXPECT_EQ(rectOf("List/b"), onScreen(list, list->Items()->Item(1)->DisplayRect(drSelectBounds)));
  // The list ends at 10 + 150 = 160 in the form, so a row cut to its client area must stop before
  // that.
  EXPECT_LT(rectOf("List/b").Right, form->ClientToScreen(TPoint(160, 0)).X);
  EXPECT_TRUE(IsRectEmpty(rectOf("List/j"))) << "an item scrolled out of view is not dumped";
  EXPECT_EQ(rectOf("Tree/open/child"), onScreen(tree, child->DisplayRect(true)));
  EXPECT_FALSE(IsRectEmpty(rectOf("Tree/shut")));
  EXPECT_TRUE(IsRectEmpty(rectOf("Tree/shut/hidden"))) << "a collapsed node's child is not dumped";

  // The control that takes the keys says so; the others, and the items, do not.
  tree->SetFocus();
  // A second dump is needed, because the first text was taken before the focus moved.
  const std::string focused = ControlDumpText();
  auto focusOf = [&](const std::string& name) {
    const std::size_t at = focused.find("\"name\":\"" + name + "\"");
    // Skips the 10 characters of the key with its quotes and colon and takes the next 4, so true
    // comes out whole and false as "fals". A missing entry gives an empty text, which matches
    // neither.
    return at == std::string::npos ? std::string() : focused.substr(focused.find("\"focused\":", at) + 10, 4);
  };
  EXPECT_EQ(focusOf("Tree"), "true");
  EXPECT_EQ(focusOf("List"), "fals");
  EXPECT_EQ(focusOf("Tree/open"), "fals");
  delete form;
}

TEST(ControlDumpTest, ADroppedComboListsTheRowsInViewByIndex) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  auto* form = new TForm(nullptr);
  form->SetName(u"DumpForm");
  form->SetBounds(100, 50, 400, 300);
  auto* combo = new TComboBox(form);
  combo->SetName(u"Combo");
  combo->SetParent(form);
  combo->SetBounds(10, 10, 150, 21);
  combo->SetStyle(csDropDownList);
  for (const char16_t* text : {u"zero", u"one", u"two", u"three", u"four", u"five"}) combo->Items()->Add(text);
  combo->SetDropDownCount(3);
  // Three of the six rows fit, so selecting row 4 makes the open list show rows 2, 3 and 4.
  combo->SetItemIndex(4);
  form->Show();
  EXPECT_EQ(ControlDumpText().find("\"name\":\"Combo/"), std::string::npos) << "a closed list shows no rows";

  combo->SetDroppedDown(true);
  const std::string dump = ControlDumpText();
  TRect list, client;
  GetWindowRect(combo->ListHandle(), &list);
  GetClientRect(combo->ListHandle(), &client);
  // The border takes 1 pixel on each side, so a client narrower than the width less 2 means a
  // scroll bar is there too.
  ASSERT_LT(client.Width(), list.Width() - 2) << "the list has a scroll bar";
  const Integer h = combo->ItemHeight();
  // The list scrolled to the selected row, the last of three in view.
  EXPECT_EQ(dump.find("\"name\":\"Combo/1\""), std::string::npos) << dump;
  const std::string four = "\"name\":\"Combo/4\",\"class\":\"TComboItem\",\"parent\":\"Combo\",\"text\":\"four\",";
  const std::size_t at = dump.find(four);
  ASSERT_NE(at, std::string::npos) << dump;
  // Cuts out the text between the caption and the enabled flag, which is just the rectangle. Row 4
  // is third in view, so its top is the list's top plus 1 for the border plus 2 * h, and its width
  // leaves out the scroll bar.
  EXPECT_EQ(dump.substr(at + four.size(), dump.find(",\"enabled\"", at) - at - four.size()),
            "\"left\":" + std::to_string(list.Left + 1) + ",\"top\":" + std::to_string(list.Top + 1 + 2 * h) +
                ",\"width\":" + std::to_string(client.Width()) + ",\"height\":" + std::to_string(h));
  EXPECT_NE(dump.find("\"name\":\"Combo/2\""), std::string::npos);
  combo->SetDroppedDown(false);
  delete form;
}

}  // namespace
