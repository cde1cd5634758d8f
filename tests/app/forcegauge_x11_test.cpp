// The program on a private Xvfb server, started as an operator starts it (in a folder holding its
// db.mdb, with the gauge simulator's port in the port list), driven by real pointer clicks and
// keys with xdotool and read back from the control dump: pick the port, go online, see the live
// reading. A screenshot of the window online is kept next to the test program
// (forcegauge-online.png).

#include "tests/app/AppFixture.h"
#include "tests/platform/controls/X11TestSupport.h"

namespace {

class ForceGaugeX11Test : public DemoOnXvfbTest {
protected:
  TDumpedControl Shown(const std::string& name) {
    const TDumpedControl c = Control(name);
    EXPECT_TRUE(c.Found) << name << " is not in the dump";
    return c;
  }
  void Click(const std::string& name) { Shell("xdotool mousemove " + Center(Shown(name)) + " click 1"); }

  apptest::TWorkingFolder Folder;
};

TEST_F(ForceGaugeX11Test, AnOperatorGoesOnlineAndSeesTheLiveReading) {
  Folder.MakeDatabase();
  auto gauge = apptest::StartGauge({"--script", apptest::WriteScript(Folder.Path(), {12.5})});
  const std::string port = gauge->Line(0);
  setenv("FG_SERIAL_PORTS", port.c_str(), 1);
  // The build links the program into the tools folder, where the demos' runner looks.
  StartDemo("forcegauge", {}, {"xdotool", "import", "identify", "xwininfo"});
  unsetenv("FG_SERIAL_PORTS");
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(Started("实时读数显示")) << "the program wrote no dump";
  EXPECT_EQ(Shown("主窗").Text, "Force gauge software v6.0");
  EXPECT_FALSE(Shown("按钮_脱机").Enabled);

  // The port list drops down; Down and Enter pick its only port.
  Click("ComComboBox1");
  ASSERT_TRUE(WaitUntil(PopupShown)) << "the port list did not drop down";
  Shell("xdotool key Down Return");
  ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return d.Find("ComComboBox1").Text == port; }))
      << "the port was not picked: " << Control("ComComboBox1").Text;

  Click("按钮_联机");
  TControlDump last = Dump();
  ASSERT_TRUE(DumpShows(
      [](const TControlDump& d) {
        return d.Find("实时读数显示").Text == "12.50" && d.Find("型号显示").Text == "QZ-100N" &&
               d.Find("上限显示").Text == "80.00" && d.Find("按钮_脱机").Enabled;
      },
      &last))
      << "reading " << last.Find("实时读数显示").Text << ", model " << last.Find("型号显示").Text;
  EXPECT_FALSE(last.Find("按钮_联机").Enabled);
  const TDumpedControl window = Shown("主窗");
  KeepScreenshot("-window root -crop " + std::to_string(window.Width) + "x" + std::to_string(window.Height) + "+" +
                     std::to_string(window.Left) + "+" + std::to_string(window.Top) + " +repage",
                 "forcegauge-online.png");
}

}  // namespace
