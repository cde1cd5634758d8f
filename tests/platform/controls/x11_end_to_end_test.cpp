// The controls demo on a private Xvfb server, driven like a user would: real clicks and typing
// with xdotool, the clipboard read back with xclip, the controls' state read from the control dump.
// A screenshot of the demo is kept next to the test program (controls-demo.png).

#include "tests/platform/controls/X11TestSupport.h"
#include "tests/platform/controls/X11Peer.h"

// Last: it brings Xlib, whose macros (None, Bool) would break the headers above.
#include "tests/platform/controls/SpareKeys.h"

namespace {

class X11EndToEndTest : public DemoOnXvfbTest {
protected:
  void SetUp() override { StartDemo("controls-demo", {}, {"xdotool", "xclip"}); }
};

TEST_F(X11EndToEndTest, AltAloneEntersMenuModeAndEachEscLeavesALevel) {
  ASSERT_TRUE(Started("ScrollBar1")) << "the demo wrote no dump";
  Shell("xdotool mousemove " + Center(Control("Edit1")) + " click 1");
  // Keys typed before the click has put the focus in the edit would go elsewhere.
  ASSERT_TRUE(WaitUntil([&] { return Control("Edit1").Focused; })) << "the click did not focus the edit";
  // Alt alone drops nothing: one Esc leaves, and the edit types again. The keys reach the demo
  // together, as they do on a busy machine: the letter after the Esc is the edit's.
  kill(FDemoPid, SIGSTOP);
  Shell("xdotool key --delay 40 alt Escape a");
  kill(FDemoPid, SIGCONT);
  EXPECT_TRUE(WaitUntil([&] { return Control("Edit1").Text == "a"; })) << Control("Edit1").Text;
  // Down drops the highlighted File; the first Esc closes it and stays in menu mode, where a
  // letter no item has types nothing; the second Esc leaves.
  Shell("xdotool key --delay 40 alt Down");
  ASSERT_TRUE(WaitUntil([] { return PopupShown(); })) << "Down did not drop the menu";
  Shell("xdotool key Escape");
  EXPECT_TRUE(WaitUntil([] { return !PopupShown(); }));
  Shell("xdotool key --delay 40 q Escape");
  Shell("xdotool type b");
  EXPECT_TRUE(WaitUntil([&] { return Control("Edit1").Text == "ab"; })) << Control("Edit1").Text;
}

TEST_F(X11EndToEndTest, TypingCopyingAndPickingFromTheComboWithRealInput) {
  ASSERT_TRUE(Started("ScrollBar1")) << "the demo wrote no dump";
  const TDumpedControl edit = Control("Edit1");
  ASSERT_GT(edit.Width, 0);

  if (ProgramInstalled("import")) {
    EXPECT_EQ(KeepScreenshot("-window root", "controls-demo.png"), "1280 1024");
  }

  Shell("xdotool mousemove " + Center(edit) + " click 1");
  ASSERT_TRUE(WaitUntil([&] { return Control("Edit1").Focused; })) << "the click did not focus the edit";
  Shell("xdotool type --delay 40 'Hello '");
  {
    const TSpareKeys keys({0x1000000 + U'测', 0x1000000 + U'试'});  // their Unicode keysyms
    Shell("xdotool type --delay 120 '测试'");
    EXPECT_TRUE(WaitUntil([&] { return Control("Edit1").Text == "Hello 测试"; })) << Control("Edit1").Text;
  }

  Shell("xdotool key --delay 40 ctrl+a ctrl+c");
  EXPECT_TRUE(WaitUntil([&] { return Shell("xclip -o -selection clipboard") == "Hello 测试"; }))
      << Shell("xclip -o -selection clipboard");

  const TDumpedControl combo = Control("ComboBox1");
  ASSERT_EQ(combo.Text, "beta");
  Shell("xdotool mousemove " + Center(combo, combo.Width - 8) + " click 1");
  ASSERT_TRUE(WaitUntil([] { return PopupShown(); })) << "the drop-down list did not open";
  // The list opens below the combo; its first item is a few pixels down.
  Shell("xdotool mousemove " + Center(combo, 20, combo.Height + 8) + " click 1");
  EXPECT_TRUE(WaitUntil([&] { return Control("ComboBox1").Text == "alpha"; })) << Control("ComboBox1").Text;

  // Closing the window as a window manager would ends the program cleanly, its leak check included.
  const Window form = std::strtoul(Shell("xdotool search --name 'Controls demo'").c_str(), nullptr, 10);
  ASSERT_NE(form, 0u);
  TX11Peer().RequestClose(form);
  EXPECT_TRUE(WaitUntil([&] { return DemoEnded(); }));
  EXPECT_EQ(FExitStatus, 0);
}

}  // namespace
