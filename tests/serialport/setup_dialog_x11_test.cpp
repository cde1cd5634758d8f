// The set-up dialog on a private Xvfb server: the serial-port demo opens a pseudo-terminal, real
// clicks (xdotool) open the dialog, pick new settings from its lists and press OK, and the port
// then runs with them: the demo shows them and the kernel holds them for the line. A screenshot of
// the dialog is kept next to the test program (serialport-setup-dialog.png).

#include "serialport/CPortCtl.h"
#include "tests/platform/comm/PtyPair.h"
#include "tests/platform/controls/X11TestSupport.h"
#include "tests/serialport/PortFixture.h"

namespace {

class SetupDialogX11Test : public DemoOnXvfbTest {
protected:
  void SetUp() override {
    setenv("FG_SERIAL_PORTS", (FFirst.SlavePath() + ":" + FSecond.SlavePath()).c_str(), 1);
    StartDemo("serialport-demo", {FFirst.SlavePath()});
  }
  void TearDown() override {
    DemoOnXvfbTest::TearDown();
    unsetenv("FG_SERIAL_PORTS");
  }

  // Opens the list with a click on its button and clicks the item: the dropped list lies right
  // under the combo, one item height (the field's height less its edge and padding) per row.
  void PickFromList(const std::string& combo, int index) {
    const TDumpedControl c = Control(combo);
    ASSERT_TRUE(c.Found) << combo;
    Shell("xdotool mousemove " + Center(c, c.Width - 8) + " click 1");
    ASSERT_TRUE(WaitUntil(PopupShown)) << combo << ": the list did not drop down";
    const int itemHeight = c.Height - 8;
    Shell("xdotool mousemove " + Center(c, 20, c.Height + 1 + itemHeight * index + itemHeight / 2) + " click 1");
    // The list closes with the pick; the next one opens a list of its own.
    ASSERT_TRUE(WaitUntil([] { return !PopupShown(); })) << combo << ": the list stayed open";
  }

  PtyPair FFirst, FSecond;
};

TEST_F(SetupDialogX11Test, RealClicksInTheDialogChangeThePortsSettings) {
  const std::string first = FFirst.SlavePath(), second = FSecond.SlavePath();
  ASSERT_TRUE(Started("SettingsLabel")) << "the demo wrote no dump";
  TControlDump dump = Dump();
  EXPECT_TRUE(DumpShows(
      [&](const TControlDump& d) {
        return d.Find("SettingsLabel").Text == first + " 9600 8 1 None None" && d.Find("PortList").Text == first;
      },
      &dump));
  EXPECT_EQ(dump.Find("SettingsLabel").Text, first + " 9600 8 1 None None");
  EXPECT_EQ(dump.Find("PortList").Text, first);
  EXPECT_EQ(RateOf(FFirst), 9600u);

  Shell("xdotool mousemove " + Center(Control("SetupButton")) + " click 1");
  ASSERT_TRUE(WaitUntil([&] { return Control("Combo6").Found; })) << "the set-up dialog did not show";
  EXPECT_TRUE(DumpShows(
      [&](const TControlDump& d) {
        return d.Find("Combo1").Text == first && d.Find("Combo2").Text == "9600" &&
               d.Find("GroupBox1").Text == " Settings ";
      },
      &dump));
  EXPECT_EQ(dump.Find("Combo1").Text, first);
  EXPECT_EQ(dump.Find("Combo2").Text, "9600");
  EXPECT_EQ(dump.Find("GroupBox1").Text, " Settings ");
  if (ProgramInstalled("import")) KeepScreenshot("-window root", "serialport-setup-dialog.png");

  // The port list holds what the machine has besides the two ptys; this process sees the same.
  TStringList ports;
  EnumPorts(&ports);
  PickFromList("Combo1", ports.IndexOf(UTF8ToString(second)));
  EXPECT_TRUE(WaitUntil([&] { return Control("Combo1").Text == second; })) << Control("Combo1").Text;
  struct Pick {
    const char* combo;
    int index;
    const char* text;
  } picks[] = {{"Combo2", 5, "2400"}, {"Combo3", 2, "7"}, {"Combo4", 2, "2"}, {"Combo5", 1, "Odd"},
               {"Combo6", 1, "Software"}};
  for (const Pick& p : picks) {
    PickFromList(p.combo, p.index);
    EXPECT_TRUE(WaitUntil([&] { return Control(p.combo).Text == p.text; })) << p.combo << ": " << Control(p.combo).Text;
  }
  Shell("xdotool mousemove " + Center(Control("Button1")) + " click 1");

  const std::string applied = second + " 2400 7 2 Odd Software";
  EXPECT_TRUE(WaitUntil([&] { return Control("SettingsLabel").Text == applied; })) << Control("SettingsLabel").Text;
  // The port moved to the second pty and runs with the new line settings there.
  EXPECT_TRUE(WaitUntil([&] {
    const termios2 line = LineOf(FSecond);
    return line.c_ospeed == 2400u && (line.c_cflag & CSTOPB) && (line.c_cflag & PARODD) && (line.c_iflag & IXON);
  }));
  EXPECT_EQ(RateOf(FSecond), 2400u);
  EXPECT_TRUE(LineOf(FSecond).c_cflag & CSTOPB);
  EXPECT_TRUE(LineOf(FSecond).c_cflag & PARODD);
  EXPECT_TRUE(LineOf(FSecond).c_iflag & IXON);
  HANDLE released = INVALID_HANDLE_VALUE;
  EXPECT_TRUE(WaitUntil([&] {
    released = CreateFileW(FFirst.SlaveName().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED, nullptr);
    return released != INVALID_HANDLE_VALUE;
  })) << "the first pty is still held";
  if (released != INVALID_HANDLE_VALUE) CloseHandle(released);
}

}  // namespace
