// The widget toolkit's demo on a private Xvfb server: its form, read from its form file, laid out
// like the program's main window with the toolkit's controls, driven by real pointer moves and
// clicks with xdotool and read back from the control dump. A screenshot of the form, taken with
// the pointer over a hot-tracked button, is kept next to the test program (widgets-demo.png).

#include <cstdlib>

#include "tests/platform/controls/X11TestSupport.h"

namespace {

class WidgetsDemoX11Test : public DemoOnXvfbTest {
protected:
  void SetUp() override {
    // The port the form's port list is bound to, so the list has it to show.
    setenv("FG_SERIAL_PORTS", "COM1", 1);
    StartDemo("widgets-demo", {}, {"xdotool", "import", "compare"});
    unsetenv("FG_SERIAL_PORTS");
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Started("实时读数显示")) << "the demo wrote no dump";
    Shell("xdotool mousemove 0 0");
  }

  TDumpedControl Shown(const std::string& name) {
    const TDumpedControl c = Control(name);
    EXPECT_TRUE(c.Found) << name << " is not in the dump";
    return c;
  }
  void Click(const std::string& name) { Shell("xdotool mousemove " + Center(Shown(name)) + " click 1"); }

  // The control's picture on the screen, written to file.
  void Photograph(const TDumpedControl& c, const std::string& file) { Shell("import " + Crop(c) + " " + file); }
  // import's arguments for the control's part of the screen.
  static std::string Crop(const TDumpedControl& c) {
    return "-window root -crop " + std::to_string(c.Width) + "x" + std::to_string(c.Height) + "+" +
           std::to_string(c.Left) + "+" + std::to_string(c.Top) + " +repage";
  }
  // How many pixels of two pictures of one size differ.
  static long DifferingPixels(const std::string& a, const std::string& b) {
    return std::atol(CommandOutput("compare -metric AE " + a + " " + b + " null: 2>&1").c_str());
  }
};

const char* const kKeyButtons[] = {"按钮_设置", "按钮_翻转", "按钮_关机", "按钮_单位",
                                   "按钮_存储", "按钮_查看", "按钮_峰值", "按钮_置零"};

TEST_F(WidgetsDemoX11Test, TheFormReadFromItsFileIsLaidOutLikeTheMainWindow) {
  const TDumpedControl form = Shown("WidgetsDemoForm");
  const TDumpedControl left = Shown("RzPanel1");
  EXPECT_EQ(left.Left, form.Left);
  EXPECT_EQ(left.Width, 229);

  const struct {
    const char* name;
    const char* text;
    int width, height;  // 0: not fixed by the layout
  } controls[] = {
      {"实时读数显示", "12.50", 209, 41},  {"单位显示1", "N", 0, 0},          {"ComComboBox1", "COM1", 173, 0},
      {"按钮_联机", "online", 103, 28},    {"按钮_脱机", "offline", 103, 28}, {"型号显示", "QZ-50N", 0, 0},
      {"上限显示", "20.00", 0, 0},         {"下限显示", "5.00", 0, 0},        {"比较值显示", "10.00", 0, 0},
      {"查看数据按钮", "view data", 0, 0}, {"RzEdit2", "40", 0, 0},           {"记录单位显示", "N", 0, 0},
      {"曲线单位显示", "N", 108, 18},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    const TDumpedControl shown = Shown(c.name);
    EXPECT_EQ(shown.Text, c.text);
    EXPECT_TRUE(shown.Visible);
    if (c.width) {
      EXPECT_EQ(shown.Width, c.width);
    }
    if (c.height) {
      EXPECT_EQ(shown.Height, c.height);
    }
  }

  // At load only "online" and the inert buttons of the left column take a click.
  EXPECT_TRUE(Shown("按钮_联机").Enabled);
  EXPECT_FALSE(Shown("按钮_脱机").Enabled);
  for (const char* key : kKeyButtons) EXPECT_FALSE(Shown(key).Enabled) << key;

  // The tool bar's buttons stand side by side from the left in the form's order, the two thin
  // ones included.
  const struct {
    const char* name;
    int width;
    bool enabled;
  } tools[] = {{"按钮_新建测试", 100, true}, {"按钮_开始测试", 100, false}, {"按钮_暂停测试", 100, false},
               {"按钮_结束测试", 100, false}, {"按钮_保存测试", 100, false}, {"RzBitBtn1", 5, true},
               {"按钮_打印", 100, true},      {"按钮_另存为", 100, true},    {"按钮_颜色设置", 5, true}};
  int x = Shown("RzPanel17").Left + 2;
  for (const auto& t : tools) {
    SCOPED_TRACE(t.name);
    const TDumpedControl button = Shown(t.name);
    EXPECT_EQ(button.Left, x);
    EXPECT_EQ(button.Width, t.width);
    EXPECT_EQ(button.Height, 41);
    EXPECT_EQ(button.Enabled, t.enabled);
    x += t.width;
  }

  // Both grids fill what their panels leave; the unit caption sits at the chart's top left.
  const TDumpedControl tests = Shown("RzDBGrid1"), samples = Shown("RzDBGrid2"), chart = Shown("曲线显示");
  EXPECT_EQ(tests.Width, left.Width - 4);
  EXPECT_GT(tests.Height, 100);
  EXPECT_EQ(samples.Width, 197);
  EXPECT_GT(samples.Height, 400);
  EXPECT_EQ(Shown("曲线单位显示").Left, chart.Left + 2);
}

TEST_F(WidgetsDemoX11Test, ARealClickOnAHotTrackedButtonFiresIt) {
  const TDumpedControl online = Shown("按钮_联机");
  const std::string folder = testing::TempDir();
  const std::string mine = std::to_string(getpid());  // copies of the test may run side by side
  const std::string away = folder + "online-away." + mine + ".png", over = folder + "online-over." + mine + ".png";
  Photograph(online, away);
  long last = 0;
  // The pointer over the button lights its ring.
  Shell("xdotool mousemove " + Center(online));
  EXPECT_TRUE(WaitUntil([&] {
    Photograph(online, over);
    last = DifferingPixels(away, over);
    return last > 2 * (online.Width + online.Height);
  })) << "the button shows no hot ring under the pointer: " << last << " pixels changed";
  EXPECT_EQ(KeepScreenshot(Crop(Shown("WidgetsDemoForm")), "widgets-demo.png"), "1072 566");
  std::remove(away.c_str());
  std::remove(over.c_str());

  // Going online swaps which buttons take a click; going offline swaps them back.
  for (const bool goingOnline : {true, false}) {
    SCOPED_TRACE(goingOnline ? "online" : "offline");
    Click(goingOnline ? "按钮_联机" : "按钮_脱机");
    // The program may change them over several paint passes: all ten are judged on one dump.
    const auto swapped = [&](const TControlDump& dump) {
      bool all = dump.Find("按钮_联机").Enabled == !goingOnline && dump.Find("按钮_脱机").Enabled == goingOnline;
      for (const char* key : kKeyButtons) all = all && dump.Find(key).Enabled == goingOnline;
      return all;
    };
    TControlDump dump = Dump();
    EXPECT_TRUE(DumpShows(swapped, &dump));
    EXPECT_EQ(dump.Find("按钮_联机").Enabled, !goingOnline);
    EXPECT_EQ(dump.Find("按钮_脱机").Enabled, goingOnline);
    for (const char* key : kKeyButtons) EXPECT_EQ(dump.Find(key).Enabled, goingOnline) << key;
  }
}

TEST_F(WidgetsDemoX11Test, TheSidePanelsCloseButtonHidesItAndTheUnitCaptionFollowsTheChart) {
  const int chartArea = Shown("RzPanel18").Left;
  ASSERT_TRUE(Shown("RzPanel6").Visible);
  Click("RzBitBtn22");
  ASSERT_TRUE(WaitUntil([&] { return !Control("RzPanel6").Visible; }));
  // The chart now fills the area inside its grooved border, and the caption moved with it.
  TControlDump dump = Dump();
  EXPECT_TRUE(DumpShows(
      [&](const TControlDump& d) {
        return d.Find("曲线显示").Left == chartArea + 2 && d.Find("曲线单位显示").Left == chartArea + 4;
      },
      &dump));
  EXPECT_EQ(dump.Find("曲线显示").Left, chartArea + 2);
  EXPECT_EQ(dump.Find("曲线单位显示").Left, dump.Find("曲线显示").Left + 2);
}

// The colour at a point of a picture, as ImageMagick reads it ("srgb(r,g,b)").
std::string PixelOf(const std::string& picture, int x, int y) {
  return Shell("convert " + picture + " -format '%[pixel:p{" + std::to_string(x) + "," + std::to_string(y) +
               "}]' info:");
}

TEST_F(WidgetsDemoX11Test, APanelDraggedOntoTheDockSiteDocksUnderACaptionBarAndFloatsWhenDraggedOff) {
  const TDumpedControl site = Shown("DockArea"), peak = Shown("PeakPanel"), chart = Shown("曲线显示");
  // The user drags "Peak" by its middle onto the dock site: pressed, moved there in steps, released,
  // all of it before the demo reads any (as a busy machine may have it): each drag is measured from
  // its press, wherever the pointer is by the time the demo looks.
  const auto drag = [this](int fromX, int fromY, int toX, int toY) {
    kill(FDemoPid, SIGSTOP);
    Shell("xdotool mousemove " + std::to_string(fromX) + " " + std::to_string(fromY) + " mousedown 1");
    for (int step = 1; step <= 5; ++step)
      Shell("xdotool mousemove " + std::to_string(fromX + (toX - fromX) * step / 5) + " " +
            std::to_string(fromY + (toY - fromY) * step / 5));
    Shell("xdotool mouseup 1");
    kill(FDemoPid, SIGCONT);
  };
  drag(peak.Left + peak.Width / 2, peak.Top + peak.Height / 2, site.Left + site.Width / 2, site.Top + 200);
  // Inside the site's grooved border, below its 14-pixel caption bar.
  TControlDump dump = Dump();
  EXPECT_TRUE(DumpShows(
      [&](const TControlDump& d) {
        const TDumpedControl p = d.Find("PeakPanel");
        return p.Left == site.Left + 2 && p.Top == site.Top + 2 + 14 && p.Width == site.Width - 4;
      },
      &dump))
      << "Peak is at " << dump.Find("PeakPanel").Left << "," << dump.Find("PeakPanel").Top;
  // The bar in the inactive caption colour (Peak is not focused), once the site is painted (the
  // dump may tell of the new place first), its text and close glyph inked.
  const std::string docked = ProgramFolder() + "/widgets-demo-docked.png";
  EXPECT_TRUE(WaitUntil([&] {
    KeepScreenshot(Crop(site), "widgets-demo-docked.png");
    return PixelOf(docked, site.Width - 25, 3) == "srgb(128,128,128)";
  })) << "no caption bar: " << PixelOf(docked, site.Width - 25, 3);
  // The close glyph's box at the bar's right end holds more than the bar's colour.
  EXPECT_NE(Shell("convert " + docked + " -crop 13x11+" + std::to_string(site.Width - 17) + "+3 -format %k info:"), "1")
      << "no close glyph";

  // Off the site by its bar, onto the chart's place: it floats in a window of its own there.
  drag(site.Left + 40, site.Top + 2 + 7, chart.Left + chart.Width / 2, chart.Top + 150);
  EXPECT_TRUE(DumpShows(
      [&](const TControlDump& d) {
        const TDumpedControl host =
            d.FindWhere([](const std::string& line) { return JsonField(line, "class") == "TCustomDockForm"; });
        const TDumpedControl p = d.Find("PeakPanel");
        return host.Found && host.Visible && host.Text == "Peak" && p.Width == peak.Width && p.Height == peak.Height;
      },
      &dump));
  EXPECT_EQ(dump.Find("LimitsPanel").Top, Shown("LimitsPanel").Top) << "the other panel stays put";
  KeepScreenshot("-window root", "widgets-demo-floating.png");

  // And from its window back onto the site.
  const TDumpedControl floating = dump.Find("PeakPanel");
  drag(floating.Left + 30, floating.Top + 30, site.Left + site.Width / 2, site.Top + 100);
  EXPECT_TRUE(DumpShows([&](const TControlDump& d) { return d.Find("PeakPanel").Left == site.Left + 2; }, &dump));
  EXPECT_FALSE(DumpShows([](const TControlDump& d) {
    return d.FindWhere([](const std::string& line) { return JsonField(line, "class") == "TCustomDockForm"; }).Found;
  }, nullptr, std::chrono::milliseconds(0))) << "the floating window went";
}

}  // namespace
