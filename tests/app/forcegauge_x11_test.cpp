// The program on a private Xvfb server, started as an operator starts it (in a folder holding its
// db.mdb, with the gauge simulator's port in the port list), driven by real pointer clicks and
// keys with xdotool and read back from the control dump: pick the port, go online, see the live
// reading, fill in a new test, record ten seconds, stop and save it, then view its data, replay it
// and open its statistics. Screenshots of the window online, of the recorded curve, of the replay
// and of the statistics dialog are kept next to the test program (forcegauge-online.png,
// forcegauge-curve.png, forcegauge-replay.png, forcegauge-statistics.png).

#include "tests/app/AppFixture.h"
#include "tests/platform/controls/X11TestSupport.h"
#include "tests/platform/data/ado_test_support.h"

namespace {

class ForceGaugeX11Test : public DemoOnXvfbTest {
protected:
  TDumpedControl Shown(const std::string& name) {
    const TDumpedControl c = Control(name);
    EXPECT_TRUE(c.Found) << name << " is not in the dump";
    return c;
  }
  void Click(const std::string& name) { Shell("xdotool mousemove " + Center(Shown(name)) + " click 1"); }
  void Photograph(const std::string& name, const std::string& file) {
    const TDumpedControl c = Shown(name);
    KeepScreenshot("-window root -crop " + std::to_string(c.Width) + "x" + std::to_string(c.Height) + "+" +
                       std::to_string(c.Left) + "+" + std::to_string(c.Top) + " +repage",
                   file);
  }
  // Waits until the control is in the dump and enabled (a dialog's controls appear when it shows).
  bool Usable(const std::string& name) {
    return DumpShows([&](const TControlDump& d) { return d.Find(name).Found && d.Find(name).Enabled; });
  }
  // A dialog's control of that name (the main window has controls of the same names).
  TDumpedControl InForm(const std::string& form, const std::string& name) const {
    TDumpedControl c;
    std::ifstream file(FDump);
    for (std::string line; std::getline(file, line);)
      if (JsonField(line, "form") == form && JsonField(line, "name") == name) {
        c.Text = JsonField(line, "text");
        c.Left = std::atoi(JsonField(line, "left").c_str());
        c.Top = std::atoi(JsonField(line, "top").c_str());
        c.Width = std::atoi(JsonField(line, "width").c_str());
        c.Height = std::atoi(JsonField(line, "height").c_str());
        c.Visible = JsonField(line, "visible") == "true";
        c.Found = true;
      }
    return c;
  }
  void ClickInForm(const std::string& form, const std::string& name) {
    ASSERT_TRUE(WaitUntil([&] { return InForm(form, name).Visible; })) << form << " shows no " << name;
    Shell("xdotool mousemove " + Center(InForm(form, name)) + " click 1");
  }

  apptest::TWorkingFolder Folder;
};

TEST_F(ForceGaugeX11Test, AnOperatorRecordsATestSavesItAndLooksAtItAgain) {
  Folder.MakeDatabase();
  // The force rises by a newton at each poll, so each new reading tells of a new answer.
  std::vector<double> rising;
  for (int n = 12; n < 5000; ++n) rising.push_back(n + 0.5);
  auto gauge = apptest::StartGauge({"--script", apptest::WriteScript(Folder.Path(), rising)});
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
        const std::string reading = d.Find("实时读数显示").Text;
        return reading.size() > 3 && reading.ends_with(".50") && d.Find("型号显示").Text == "QZ-100N" &&
               d.Find("上限显示").Text == "80.00" && d.Find("按钮_脱机").Enabled;
      },
      &last))
      << "reading " << last.Find("实时读数显示").Text << ", model " << last.Find("型号显示").Text;
  EXPECT_FALSE(last.Find("按钮_联机").Enabled);
  Photograph("主窗", "forcegauge-online.png");

  // A new test: the dialog's three inputs typed in, OK.
  Click("按钮_新建测试");
  for (const auto& [input, text] : {std::pair{"名称框", "spring"}, {"批次框", "B7"}, {"描述框", "pull"}}) {
    ClickInForm("Frm_New", input);
    Shell(std::string("xdotool type ") + text);
  }
  ClickInForm("Frm_New", "RzBitBtn1");
  ASSERT_TRUE(Usable("按钮_开始测试")) << "the test was not prepared";
  EXPECT_EQ(Shown("按钮_新建测试").Text, "cancel test");

  // Ten seconds of recording: the reading rises a newton at each of the recording's 100 ms polls.
  Click("按钮_开始测试");
  ASSERT_TRUE(Usable("按钮_暂停测试"));
  const double first = std::atof(Control("实时读数显示").Text.c_str());
  // A busy machine may take several times as long to give the program its hundred answers.
  ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return std::atof(d.Find("实时读数显示").Text.c_str()) >= first + 100; },
                        nullptr, std::chrono::minutes(5)))
      << "the reading stopped at " << Control("实时读数显示").Text;
  // Pausing then stopping leaves save on.
  Click("按钮_暂停测试");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("按钮_暂停测试").Text == "continue test"; }));
  Click("按钮_结束测试");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) {
    return !d.Find("按钮_暂停测试").Enabled && !d.Find("按钮_结束测试").Enabled && d.Find("按钮_保存测试").Enabled;
  }));
  Photograph("主窗", "forcegauge-curve.png");

  Click("按钮_保存测试");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("Message").Text == "save data OK!  "; }))
      << "no success message; the window shows " << Control("Message").Text;
  ClickInForm("MessageBox", "Button1");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) {
    return d.Find("按钮_新建测试").Text == "new test" && d.Find("查看图表按钮").Enabled;
  })) << "the saved test did not reach the test grid";
  const std::string db = (Folder.Path() / "db.mdb").string();
  const std::string samples = Sqlite3(db, "SELECT count(*) FROM 测试数据");
  EXPECT_GE(std::atoi(samples.c_str()), 100);
  EXPECT_EQ(Sqlite3(db, "SELECT min(PID), max(PID) = count(*) FROM 测试数据"), "1|1\n");
  EXPECT_EQ(Sqlite3(db, "SELECT PID, 测试时间 FROM 测试数据 WHERE PID IN (1, 11) ORDER BY PID"), "1|0.0\n11|1.0\n");
  EXPECT_EQ(Sqlite3(db, "SELECT SID, 测试名称, 测试批次, 描述 FROM 测试列表"), "1|spring|B7|pull\n");
  const std::string count = samples.substr(0, samples.find('\n'));

  // The side panel lists the samples; the animated replay draws them again with the grid held.
  Click("查看数据按钮");
  ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return d.Find("RzPanel6").Visible && d.Find("RzEdit2").Text == count; }));
  Click("重绘图表按钮");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return !d.Find("RzDBGrid1").Enabled; })) << "no replay";
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("RzDBGrid1").Enabled; })) << "the replay never ended";
  Photograph("主窗", "forcegauge-replay.png");

  Click("统计信息按钮");
  ASSERT_TRUE(WaitUntil([&] { return InForm("Frm_TongJi", "RzEdit17").Text == count; })) << "no statistics";
  EXPECT_EQ(InForm("Frm_TongJi", "RzEdit1").Text, "N");
  EXPECT_EQ(InForm("Frm_TongJi", "RzEdit2").Text, "80");
  Photograph("Frm_TongJi", "forcegauge-statistics.png");
  ClickInForm("Frm_TongJi", "RzBitBtn1");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return !d.Find("Frm_TongJi").Visible; }));
}

}  // namespace
