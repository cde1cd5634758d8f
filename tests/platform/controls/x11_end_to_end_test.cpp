// The controls demo on a private Xvfb server, driven like a user would: real clicks and typing
// with xdotool, the clipboard read back with xclip, the controls' state read from the control dump.
// A screenshot of the demo is kept next to the test program (controls-demo.png).

#include "tests/platform/controls/X11TestSupport.h"
#include "tests/platform/controls/X11Peer.h"

// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>

namespace {

// Whether a popup (an override-redirect window: the combo's list) is on screen.
bool PopupShown() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  bool shown = false;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && attributes.override_redirect &&
          attributes.map_state == IsViewable)
        shown = true;
    }
    XFree(children);
  }
  XCloseDisplay(display);
  return shown;
}

class X11EndToEndTest : public DemoOnXvfbTest {
protected:
  void SetUp() override { StartDemo("controls-demo", {}, {"xdotool", "xclip"}); }
};

TEST_F(X11EndToEndTest, TypingCopyingAndPickingFromTheComboWithRealInput) {
  ASSERT_TRUE(WaitFor([&] { return Control("ScrollBar1").Found; })) << "the demo wrote no dump";
  const TDumpedControl edit = Control("Edit1");
  ASSERT_GT(edit.Width, 0);

  const std::string screenshot = ProgramFolder() + "/controls-demo.png";
  if (ProgramInstalled("import")) {
    std::remove(screenshot.c_str());
    Shell("import -window root " + screenshot);
    EXPECT_EQ(Shell("identify -format '%w %h' " + screenshot), "1280 1024");
  }

  Shell("xdotool mousemove " + Center(edit) + " click 1");
  Shell("xdotool type --delay 40 'Hello '");
  Shell("xdotool type --delay 120 '测试'");
  EXPECT_TRUE(WaitFor([&] { return Control("Edit1").Text == "Hello 测试"; })) << Control("Edit1").Text;

  Shell("xdotool key --delay 40 ctrl+a ctrl+c");
  EXPECT_TRUE(WaitFor([&] { return Shell("xclip -o -selection clipboard") == "Hello 测试"; }))
      << Shell("xclip -o -selection clipboard");

  const TDumpedControl combo = Control("ComboBox1");
  ASSERT_EQ(combo.Text, "beta");
  Shell("xdotool mousemove " + Center(combo, combo.Width - 8) + " click 1");
  ASSERT_TRUE(WaitFor([] { return PopupShown(); })) << "the drop-down list did not open";
  // The list opens below the combo; its first item is a few pixels down.
  Shell("xdotool mousemove " + Center(combo, 20, combo.Height + 8) + " click 1");
  EXPECT_TRUE(WaitFor([&] { return Control("ComboBox1").Text == "alpha"; })) << Control("ComboBox1").Text;

  // Closing the window as a window manager would ends the program cleanly, its leak check included.
  const Window form = std::strtoul(Shell("xdotool search --name 'Controls demo'").c_str(), nullptr, 10);
  ASSERT_NE(form, 0u);
  TX11Peer().RequestClose(form);
  EXPECT_TRUE(WaitFor([&] { return DemoEnded(); }));
  EXPECT_EQ(FExitStatus, 0);
}

}  // namespace
