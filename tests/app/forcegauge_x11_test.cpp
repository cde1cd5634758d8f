// The program on a private Xvfb server, started as an operator starts it (in a folder holding its
// db.mdb, with the gauge simulator's port in the port list), driven by real pointer clicks and
// keys with xdotool and read back from the control dump: pick the port, go online, see the live
// reading, fill in a new test, record ten seconds, stop and save it, then view its data, replay it
// and open its statistics. Screenshots of the window online, of the recorded curve, of the replay
// and of the statistics dialog are kept next to the test program (forcegauge-online.png,
// forcegauge-curve.png, forcegauge-replay.png, forcegauge-statistics.png).

#include <fstream>
#include <sstream>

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
    return TControlDump(FDump).FindWhere(
        [&](const std::string& line) { return JsonField(line, "form") == form && JsonField(line, "name") == name; });
  }
  TDumpedControl RadioItem(const std::string& group, const std::string& text) const {
    return TControlDump(FDump).RadioItem(group, text);
  }
  void ClickInForm(const std::string& form, const std::string& name) {
    ASSERT_TRUE(WaitUntil([&] { return InForm(form, name).Visible; })) << form << " shows no " << name;
    Shell("xdotool mousemove " + Center(InForm(form, name)) + " click 1");
  }

  // Picks the gauge's port in the port list and waits for its first answers on the display.
  void GoOnline(const std::string& port) {
    // The port list drops down; Down and Enter pick the port after the one picked (the first at
    // first), until the gauge's is picked: the machine's own ports may come before it.
    for (int picks = 0; picks < 8 && Control("ComComboBox1").Text != port; ++picks) {
      const std::string before = Control("ComComboBox1").Text;
      Click("ComComboBox1");
      ASSERT_TRUE(WaitUntil(PopupShown)) << "the port list did not drop down";
      Shell("xdotool key Down Return");
      ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return d.Find("ComComboBox1").Text != before; }))
          << "no port was picked after " << before;
    }
    ASSERT_EQ(Control("ComComboBox1").Text, port) << "the port is not in the list";
    Click("按钮_联机");
  }
  // The program started on a gauge whose force rises by a newton at each poll, so each new
  // reading tells of a new answer; Port is the gauge's port, offered in the port list. With a
  // window manager (openbox) it activates and raises windows on clicks as a desktop does.
  std::unique_ptr<interop::ChildProcess> StartProgramOnRisingGauge(std::string& Port, bool WithWindowManager = false) {
    std::vector<double> rising;
    for (int n = 12; n < 5000; ++n) rising.push_back(n + 0.5);
    auto gauge = apptest::StartGauge({"--script", apptest::WriteScript(Folder.Path(), rising)});
    Port = gauge->Line(0);
    setenv("FG_SERIAL_PORTS", Port.c_str(), 1);
    // The build links the program into the tools folder, where the demos' runner looks.
    StartDemo("forcegauge", {}, {"xdotool", "import", "identify", "xwininfo"}, WithWindowManager);
    unsetenv("FG_SERIAL_PORTS");
    return gauge;
  }
  // The new-test dialog's three inputs typed in, OK.
  void PrepareTest(const std::string& name) {
    Click("按钮_新建测试");
    for (const auto& [input, text] : {std::pair{"名称框", name}, {"批次框", std::string("B7")}, {"描述框", std::string("pull")}}) {
      ClickInForm("Frm_New", input);
      Shell("xdotool type " + text);
    }
    ClickInForm("Frm_New", "RzBitBtn1");
    ASSERT_TRUE(Usable("按钮_开始测试")) << "the test was not prepared";
  }
  // Waits until the live reading in newtons has risen by Newtons from where it is (the gauge's
  // script rises a newton per answer).
  bool ReadingRisesBy(double Newtons) {
    // From a snapshot that shows a reading of the script in newtons ("xx.50"): a dump written
    // while an answer in another unit is being shown may pair the new unit with the old number.
    auto inNewtons = [](const TControlDump& d) {
      return d.Find("单位显示0").Text == "N" && d.Find("实时读数显示").Text.ends_with(".50");
    };
    TControlDump now = Dump();
    if (!DumpShows(inNewtons, &now)) return false;
    const double from = std::atof(now.Find("实时读数显示").Text.c_str());
    return DumpShows([&](const TControlDump& d) { return std::atof(d.Find("实时读数显示").Text.c_str()) >= from + Newtons; },
                     nullptr, std::chrono::minutes(5));
  }
  // An empty db.mdb, and the program started on the rising gauge and online on it.
  void StartOnline(std::unique_ptr<interop::ChildProcess>& gauge, std::string& port, bool WithWindowManager = false) {
    Folder.MakeDatabase();
    gauge = StartProgramOnRisingGauge(port, WithWindowManager);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Started("实时读数显示")) << "the program wrote no dump";
    GoOnline(port);
  }
  // The program started on the rising gauge and online, a test of that name recorded while the
  // reading rose by twenty newtons, then stopped, so that it can be saved.
  void RecordTest(const std::string& name, std::unique_ptr<interop::ChildProcess>& gauge, bool WithWindowManager = false) {
    std::string port;
    StartOnline(gauge, port, WithWindowManager);
    if (IsSkipped() || HasFatalFailure()) return;
    PrepareTest(name);
    if (HasFatalFailure()) return;
    Click("按钮_开始测试");
    ASSERT_TRUE(Usable("按钮_结束测试"));
    ASSERT_TRUE(ReadingRisesBy(20)) << "the reading stopped at " << Control("实时读数显示").Text;
    Click("按钮_结束测试");
    ASSERT_TRUE(Usable("按钮_保存测试"));
  }
  // The message box's text once one shows.
  std::string MessageShown() {
    if (!WaitUntil([&] { return InForm("MessageBox", "Message").Visible; })) return {};
    return InForm("MessageBox", "Message").Text;
  }
  // The message box drawn, not only mapped: its text's place is light grey once painted, black
  // before. For screenshots of the message.
  bool MessagePainted() {
    return WaitUntil([&] {
      const TDumpedControl text = InForm("MessageBox", "Message");
      const std::string crop = std::to_string(text.Width) + "x" + std::to_string(text.Height) + "+" +
                               std::to_string(text.Left) + "+" + std::to_string(text.Top);
      return text.Visible && std::atof(Shell("import -window root -crop " + crop + " +repage -format '%[fx:mean]' info:").c_str()) > 0.5;
    });
  }
  void CloseMessage() {
    ClickInForm("MessageBox", "Button1");
    ASSERT_TRUE(WaitUntil([&] { return !InForm("MessageBox", "Message").Visible; })) << "the message stayed";
  }
  // The statistics dialog's fields: counter, max., min., average.
  std::string Statistics() {
    Click("统计信息按钮");
    if (!WaitUntil([&] { return InForm("Frm_TongJi", "RzEdit17").Visible; })) return "no statistics";
    const std::string shown = InForm("Frm_TongJi", "RzEdit17").Text + "|" + InForm("Frm_TongJi", "RzEdit4").Text + "|" +
                              InForm("Frm_TongJi", "RzEdit5").Text + "|" + InForm("Frm_TongJi", "RzEdit6").Text;
    return shown;
  }
  void CloseStatistics() {
    ClickInForm("Frm_TongJi", "RzBitBtn1");
    ASSERT_TRUE(DumpShows([](const TControlDump& d) { return !d.Find("Frm_TongJi").Visible; }));
  }
  // The three history commands that draw into the chart, usable or not, and statistics usable.
  static bool ChartCommandsUsable(const TControlDump& d, bool usable) {
    for (const char* name : {"查看图表按钮", "重绘图表按钮", "查看数据按钮"})
      if (d.Find(name).Enabled != usable) return false;
    return d.Find("统计信息按钮").Enabled;
  }

  apptest::TWorkingFolder Folder;
};

TEST_F(ForceGaugeX11Test, AnOperatorRecordsATestSavesItAndLooksAtItAgain) {
  Folder.MakeDatabase();
  std::string port;
  auto gauge = StartProgramOnRisingGauge(port);
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(Started("实时读数显示")) << "the program wrote no dump";
  EXPECT_EQ(Shown("主窗").Text, "Force gauge software v6.0");
  EXPECT_FALSE(Shown("按钮_脱机").Enabled);

  GoOnline(port);
  if (HasFatalFailure()) return;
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

  PrepareTest("spring");
  if (HasFatalFailure()) return;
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
  ASSERT_TRUE(Usable("查看数据按钮"));
  Click("查看数据按钮");
  TControlDump shown = Dump();
  ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return d.Find("RzPanel6").Visible && d.Find("RzEdit2").Text == count; },
                        &shown))
      << "the side panel is " << (shown.Find("RzPanel6").Visible ? "shown" : "hidden") << " and its count reads \""
      << shown.Find("RzEdit2").Text << "\", not " << count;
  Click("重绘图表按钮");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return !d.Find("RzDBGrid1").Enabled; })) << "no replay";
  // Each of the hundred-odd points is drawn and its 20 ms waited out: on a busy machine that can
  // take minutes.
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("RzDBGrid1").Enabled; }, nullptr, std::chrono::minutes(5)))
      << "the replay never ended";
  Photograph("主窗", "forcegauge-replay.png");

  Click("统计信息按钮");
  ASSERT_TRUE(WaitUntil([&] { return InForm("Frm_TongJi", "RzEdit17").Text == count; })) << "no statistics";
  EXPECT_EQ(InForm("Frm_TongJi", "RzEdit1").Text, "N");
  EXPECT_EQ(InForm("Frm_TongJi", "RzEdit2").Text, "80");
  Photograph("Frm_TongJi", "forcegauge-statistics.png");
  ClickInForm("Frm_TongJi", "RzBitBtn1");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return !d.Find("Frm_TongJi").Visible; }));
}

// The faults an operator met, driven the same way: the unit changed during a recording, the
// history commands during a recording, a save the disk refuses, redraw clicked during its own
// replay, and a test without samples. Screenshots: forcegauge-unit-changed.png,
// forcegauge-save-refused.png, forcegauge-redraw-again.png, forcegauge-empty-statistics.png.
TEST_F(ForceGaugeX11Test, AnOperatorMeetsTheFaultsAndTheProgramCopes) {
  Folder.MakeDatabase();
  const std::string db = (Folder.Path() / "db.mdb").string();
  Sqlite3(db, "INSERT INTO 测试列表 (SID, 测试名称, 单位, 上限, 下限) VALUES (1, 'earlier', 'N', 80, 20);"
              "INSERT INTO 测试数据 VALUES ('1', '0.0', 1, '10.00'), ('1', '0.1', 2, '20.00');");
  std::string port;
  auto gauge = StartProgramOnRisingGauge(port);
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(Started("实时读数显示")) << "the program wrote no dump";
  GoOnline(port);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("单位显示0").Text == "N"; })) << "no answer";
  // The stored test's statistics fill every field.
  EXPECT_EQ(Statistics(), "2|20|10|15");
  CloseStatistics();

  // Recording: the chart commands wait for its end; the unit key takes the gauge to kN.
  PrepareTest("units");
  ASSERT_FALSE(HasFatalFailure());
  Click("按钮_开始测试");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return ChartCommandsUsable(d, false); }))
      << "the chart commands stay usable during the recording";
  ASSERT_TRUE(ReadingRisesBy(3));
  Click("按钮_单位");
  const std::string told = MessageShown();
  EXPECT_NE(told.find("records in N"), std::string::npos) << told;
  KeepScreenshot("-window root", "forcegauge-unit-changed.png");
  CloseMessage();
  // Six more presses go round the other units back to N: no message comes again.
  for (const char* unit : {"GF", "KGF", "TF", "LBF", "KLBF", "N"}) {
    Click("按钮_单位");
    ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return d.Find("单位显示0").Text == unit; })) << "no " << unit;
    EXPECT_FALSE(InForm("MessageBox", "Message").Visible) << "told again at " << unit;
  }
  // Enough samples that a replay takes a while.
  ASSERT_TRUE(ReadingRisesBy(100));
  EXPECT_TRUE(ChartCommandsUsable(Dump(), false));
  Click("按钮_暂停测试");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("按钮_暂停测试").Text == "continue test"; }));
  EXPECT_TRUE(ChartCommandsUsable(Dump(), false)) << "usable while paused";
  Click("按钮_结束测试");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return ChartCommandsUsable(d, true) && d.Find("按钮_保存测试").Enabled; }))
      << "the chart commands did not come back at stop";

  // The disk refuses the save: one message naming the cause, then the window works on.
  {
    TImmutableFile refusing(db);
    if (refusing.Made()) {
      Click("按钮_保存测试");
      const std::string refused = MessageShown();
      EXPECT_NE(refused.find("refused to write the database"), std::string::npos) << refused;
      KeepScreenshot("-window root", "forcegauge-save-refused.png");
      CloseMessage();
      ASSERT_TRUE(ReadingRisesBy(3));
      EXPECT_FALSE(InForm("MessageBox", "Message").Visible) << "the error came back";
      EXPECT_TRUE(DumpShows([](const TControlDump& d) {
        return d.Find("按钮_保存测试").Enabled && d.Find("RzDBGrid1").Enabled && d.Find("查看图表按钮").Enabled;
      })) << "the stopped test cannot be saved again";
      refusing.Mend();
    }
  }
  Click("按钮_保存测试");
  EXPECT_EQ(MessageShown(), "save data OK!  ");
  CloseMessage();
  EXPECT_EQ(Sqlite3(db, "SELECT group_concat(SID || 单位) FROM 测试列表"), "1N,2N\n");
  // Every sample is a reading in newtons of the rising script: none in another unit.
  const std::string recorded = Sqlite3(db, "SELECT count(*), sum(测试数据 + 0 < 12 OR 测试数据 + 0 > 5000) FROM 测试数据 WHERE SID = '2'");
  EXPECT_GE(std::atoi(recorded.c_str()), 100) << recorded;
  EXPECT_EQ(recorded.substr(recorded.find('|')), "|0\n") << "samples in another unit";

  // Redraw clicked again while its replay draws: the replay starts over and ends once.
  Click("重绘图表按钮");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return !d.Find("RzDBGrid1").Enabled; })) << "no replay";
  Click("重绘图表按钮");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("RzDBGrid1").Enabled; }, nullptr, std::chrono::minutes(2)))
      << "the replay never ended";
  KeepScreenshot("-window root", "forcegauge-redraw-again.png");

  // A test without samples: recorded offline, saved, no extremes nor average anywhere.
  PrepareTest("empty");
  ASSERT_FALSE(HasFatalFailure());
  Click("按钮_脱机");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("按钮_联机").Enabled; }));
  Click("按钮_开始测试");
  ASSERT_TRUE(Usable("按钮_结束测试"));
  Click("按钮_结束测试");
  ASSERT_TRUE(Usable("按钮_保存测试"));
  Click("按钮_保存测试");
  EXPECT_EQ(MessageShown(), "save data OK!  ");
  CloseMessage();
  EXPECT_EQ(Sqlite3(db, "SELECT typeof(最大值), typeof(最小值) FROM 测试列表 WHERE SID = 3"), "null|null\n");
  EXPECT_EQ(Statistics(), "0|||");
  KeepScreenshot("-window root", "forcegauge-empty-statistics.png");
  CloseStatistics();
}


// "save as" on a recorded curve, under a window manager: the dialog has the keyboard as it opens
// and gets it back after a click on the main window it disabled, so the typed name becomes
// chart.jpg in the dialog's folder, a JPEG of the chart's size; a folder picked in the list with
// Enter opens there instead of being taken as the file; Cancel writes nothing; a folder nobody
// may write to gets a message; and the recorded test is still saved into the program's db.mdb
// afterwards. The dialog is photographed (forcegauge-save-as.png, forcegauge-save-as-folder.png)
// and the picture kept (forcegauge-chart.jpg).
TEST_F(ForceGaugeX11Test, TheChartIsSavedAsAPictureAndTheProgramGoesOn) {
  std::unique_ptr<interop::ChildProcess> gauge;
  std::filesystem::create_directory(Folder.Path() / "pictures");
  RecordTest("picture", gauge, true);
  if (IsSkipped() || HasFatalFailure()) return;

  auto dialogShown = [&] { return InForm("RzShellOpenSaveForm", "edtFileName").Visible; };
  auto dialogGone = [&] { return !InForm("RzShellOpenSaveForm", "edtFileName").Visible; };
  auto nameTyped = [&] { return InForm("RzShellOpenSaveForm", "edtFileName").Text; };
  Click("按钮_另存为");
  ASSERT_TRUE(WaitUntil(dialogShown)) << "no save dialog";
  EXPECT_TRUE(WaitUntil([&] { return InForm("RzShellOpenSaveForm", "edtFileName").Focused; }))
      << "the dialog opened without the keyboard";
  // A click on the main window, which the dialog disabled, gives the keyboard back to the dialog.
  const TDumpedControl main = InForm("主窗", "主窗"), dialog = InForm("RzShellOpenSaveForm", "RzShellOpenSaveForm");
  const TPoint beside(main.Left + 10, main.Top + main.Height - 10);
  ASSERT_FALSE(PtInRect(TRect(dialog.Left, dialog.Top, dialog.Left + dialog.Width, dialog.Top + dialog.Height), beside))
      << "the dialog covers the main window's corner";
  Shell("xdotool type ch");
  Shell("xdotool mousemove " + std::to_string(beside.X) + " " + std::to_string(beside.Y) + " click 1");
  Shell("xdotool type art");
  EXPECT_TRUE(WaitUntil([&] { return nameTyped() == "chart"; })) << "the dialog's name box holds " << nameTyped();
  KeepScreenshot("-window root", "forcegauge-save-as.png");
  Shell("xdotool key Return");
  const std::filesystem::path picture = Folder.Path() / "chart.jpg";
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(picture) && std::filesystem::file_size(picture) > 0; })) << "no chart.jpg";
  ASSERT_TRUE(WaitUntil(dialogGone));
  const TDumpedControl chart = Shown("曲线显示");
  EXPECT_EQ(Shell("identify -format '%m %wx%h' " + picture.string()),
            "JPEG " + std::to_string(chart.Width) + "x" + std::to_string(chart.Height));
  EXPECT_NE(Shell("jpeginfo -c " + picture.string()).find(" OK"), std::string::npos);
  // The picture shows the curve (the data series' green) and no tool bar: the bar's light grey
  // buttons would fill the top rows, which the chart's black background fills instead.
  EXPECT_EQ(Shell("/usr/bin/python3 -c \"import sys; from PIL import Image\n"
                  "im = Image.open(sys.argv[1]).convert('RGB'); w, h = im.size; px = im.load()\n"
                  "light = sum(min(px[x, y]) > 150 for y in range(30) for x in range(w))\n"
                  "green = sum(g > 150 and r < 100 and b < 100 for r, g, b in im.getdata())\n"
                  "print('tool bar' if light > w else 'no tool bar', 'curve' if green > 50 else 'no curve')\" " +
                  picture.string()),
            "no tool bar curve\n");
  std::filesystem::copy_file(picture, ProgramFolder() + "/forcegauge-chart.jpg", std::filesystem::copy_options::overwrite_existing);

  // A folder selected in the list (the name box holds the last name) and Enter: the list opens the
  // folder and the dialog stays; nothing is saved under the folder's name.
  Click("按钮_另存为");
  ASSERT_TRUE(WaitUntil(dialogShown));
  ASSERT_TRUE(WaitUntil([&] { return InForm("RzShellOpenSaveForm", "ShellList/pictures").Visible; }))
      << "the list does not show the folder";
  Shell("xdotool mousemove " + Center(InForm("RzShellOpenSaveForm", "ShellList/pictures"), 12) + " click 1");
  Shell("xdotool key Return");
  EXPECT_TRUE(WaitUntil([&] { return InForm("RzShellOpenSaveForm", "ShellCombo").Text == "pictures"; }))
      << "Enter did not open the folder; the look-in box shows " << InForm("RzShellOpenSaveForm", "ShellCombo").Text;
  KeepScreenshot("-window root", "forcegauge-save-as-folder.png");
  EXPECT_TRUE(dialogShown()) << "Enter on a folder closed the dialog";
  EXPECT_TRUE(std::filesystem::is_directory(Folder.Path() / "pictures"));
  EXPECT_TRUE(std::filesystem::is_empty(Folder.Path() / "pictures"));
  Shell("xdotool key Escape");
  ASSERT_TRUE(WaitUntil(dialogGone)) << "Cancel left the dialog open";
  EXPECT_TRUE(std::filesystem::is_empty(Folder.Path() / "pictures")) << "Cancel wrote nothing";

  Click("按钮_另存为");
  ASSERT_TRUE(WaitUntil(dialogShown));
  Shell("xdotool type /proc/chart");
  Shell("xdotool key Return");
  EXPECT_NE(MessageShown().find("was not saved"), std::string::npos);
  CloseMessage();

  std::size_t pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Folder.Path())) pictures += entry.path().extension() == ".jpg";
  EXPECT_EQ(pictures, 1u) << "Cancel and the refused folder wrote nothing";

  Click("按钮_保存测试");
  EXPECT_EQ(MessageShown(), "save data OK!  ");
  CloseMessage();
  EXPECT_EQ(Sqlite3((Folder.Path() / "db.mdb").string(), "SELECT 测试名称 FROM 测试列表"), "picture\n");
}

// "save as" where the program's folder lies deep, as its data folder does: the tree shown by F12
// selects that folder, with its row above the tree's horizontal scroll bar and its name from its
// start inside the narrow pane; so again once the dialog, maximised by a double click on its
// title bar, is opened anew. Screenshots: forcegauge-save-as-tree.png,
// forcegauge-save-as-tree-maximised.png.
TEST_F(ForceGaugeX11Test, TheSaveDialogsTreeShowsTheDeepFolderItIsIn) {
  const std::filesystem::path deep = Folder.Path() / "home" / "operator" / ".local" / "share" / "forcegauge" / "line 3";
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  Folder.MakeDatabase();
  StartDemo("forcegauge", {}, {"xdotool", "import", "identify"}, true);
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(Started("按钮_另存为")) << "the program wrote no dump";
  auto dialogShown = [&] { return InForm("RzShellOpenSaveForm", "edtFileName").Visible; };
  // The folder's node in view: its label whole in height (above the bar) and starting right of
  // the pane's edge (the text's start in view), in the tree's area.
  auto folderInView = [&](const TControlDump& d) {
    const TDumpedControl tree = d.FindWhere([](const std::string& line) { return JsonField(line, "name") == "ShellTree"; });
    const TDumpedControl label = d.FindWhere([&](const std::string& line) {
      const std::string name = JsonField(line, "name");
      return name.starts_with("ShellTree/") && name.ends_with("/" + deep.filename().string());
    });
    return tree.Visible && label.Found && label.Height >= 16 && label.Left > tree.Left + 2 &&
           label.Left + label.Width <= tree.Left + tree.Width && label.Top + label.Height <= tree.Top + tree.Height;
  };
  auto describe = [&] {
    std::ifstream dump(FDump);
    std::string shown;
    for (std::string line; std::getline(dump, line);)
      if (JsonField(line, "name").starts_with("ShellTree")) shown += "\n" + line;
    return shown;
  };
  // The tree's first row drawn on the screen (the window is black until the form paints it).
  auto treePainted = [&] {
    const TDumpedControl tree = InForm("RzShellOpenSaveForm", "ShellTree");
    const std::string pixel = Shell("import -window root -crop 1x1+" + std::to_string(tree.Left + 4) + "+" +
                                    std::to_string(tree.Top + 4) + " +repage txt:- | tail -1");
    return tree.Visible && pixel.find("#000000") == std::string::npos;
  };
  Click("按钮_另存为");
  ASSERT_TRUE(WaitUntil(dialogShown)) << "no save dialog";
  Shell("xdotool key F12");
  EXPECT_TRUE(DumpShows(folderInView)) << "the folder's node is not in view:" << describe();
  EXPECT_TRUE(WaitUntil(treePainted)) << "the tree is not drawn";
  KeepScreenshot("-window root", "forcegauge-save-as-tree.png");

  // Maximised by a double click on the title bar, at the top of the frame the form's place gives,
  // then closed.
  const TDumpedControl form = InForm("RzShellOpenSaveForm", "RzShellOpenSaveForm");
  Shell("xdotool mousemove " + std::to_string(form.Left + form.Width / 2) + " " + std::to_string(form.Top + 8) +
        " click --repeat 2 --delay 80 1");
  ASSERT_TRUE(WaitUntil([&] { return InForm("RzShellOpenSaveForm", "RzShellOpenSaveForm").Width > form.Width; }))
      << "the dialog was not maximised";
  Shell("xdotool key Escape");
  ASSERT_TRUE(WaitUntil([&] { return !dialogShown(); })) << "Escape left the dialog open";
  Click("按钮_另存为");
  ASSERT_TRUE(WaitUntil(dialogShown)) << "no save dialog the second time";
  EXPECT_TRUE(WaitUntil([&] { return InForm("RzShellOpenSaveForm", "RzShellOpenSaveForm").Width > form.Width; }))
      << "the dialog did not open maximised";
  if (!Control("ShellTree").Visible) Shell("xdotool key F12");
  EXPECT_TRUE(DumpShows(folderInView)) << "the folder's node is not in view in the maximised dialog:" << describe();
  EXPECT_TRUE(WaitUntil(treePainted)) << "the tree of the maximised dialog is not drawn";
  KeepScreenshot("-window root", "forcegauge-save-as-tree-maximised.png");
  Shell("xdotool key Escape");
  EXPECT_TRUE(WaitUntil([&] { return !dialogShown(); })) << "Escape left the dialog open";
}

// "export data" on a recorded and saved test: the export dialog shows over the program, XLSX is
// picked on its type page, a file name typed and Start pressed; openpyxl reads every sample of
// the test back. Then PDF the same way, whose lines pdftotext reads as the samples' rows. The
// dialog and its progress window are photographed (forcegauge-export.png,
// forcegauge-export-progress.png), and the PDF's first page kept as forcegauge-export-pdf.png.
TEST_F(ForceGaugeX11Test, TheSavedTestIsExportedToXlsxThroughTheExportDialog) {
  std::unique_ptr<interop::ChildProcess> gauge;
  RecordTest("export", gauge);
  if (IsSkipped() || HasFatalFailure()) return;
  Click("按钮_保存测试");
  ASSERT_EQ(MessageShown(), "save data OK!  ");
  CloseMessage();
  const std::string db = (Folder.Path() / "db.mdb").string();
  const std::string samples = Sqlite3(db, "SELECT PID, 测试时间, 测试数据 FROM 测试数据 ORDER BY PID");
  const std::string count = Sqlite3(db, "SELECT count(*) FROM 测试数据");
  Click("查看数据按钮");
  ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return d.Find("RzPanel6").Visible && d.Find("RzEdit2").Text + "\n" == count; }));

  Click("导出数据按钮");
  ASSERT_TRUE(WaitUntil([&] { return Control("rgExportType").Visible; }, std::chrono::minutes(1))) << "no export dialog";
  const TDumpedControl xlsx = RadioItem("rgExportType", "MS Excel 2007");
  ASSERT_TRUE(xlsx.Found && xlsx.Visible) << "XLSX is not in the type list";
  Shell("xdotool mousemove " + Center(xlsx) + " click 1");
  // The file is only written, not opened in another program.
  Click("chShowFile");
  const std::string file = (Folder.Path() / "samples.xlsx").string();
  Click("edFileName");
  Shell("xdotool key ctrl+a BackSpace type --delay 20 '" + file + "'");
  ASSERT_TRUE(WaitUntil([&] { return Control("edFileName").Text == file; })) << Control("edFileName").Text;
  Photograph("QExport4DialogF", "forcegauge-export.png");
  Click("bStart");
  TControlDump dump = Dump();
  ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return d.Find("laExportedValue").Visible && d.Find("laExportedValue").Text + "\n" == count; },
                        &dump, std::chrono::minutes(2)))
      << "the progress window counted " << dump.Find("laExportedValue").Text;
  Photograph("fmQExport4Progress", "forcegauge-export-progress.png");
  Click("bButton");
  ASSERT_TRUE(WaitUntil([&] { return !Control("fmQExport4Progress").Found; })) << "the progress window stays";
  Click("bCancel");
  ASSERT_TRUE(WaitUntil([&] { return !Control("QExport4DialogF").Visible; })) << "the export dialog stays";

  // The batch, the field names, then every sample as the database holds it.
  std::string rows = Shell("/usr/bin/python3 '" FG_SOURCE_DIR "/tests/app/export_readback.py' xlsx '" + file + "'");
  std::string expected = "== xlsx\nsheet Sheet1\nB7\nPID|测试时间|测试数据\n";
  for (std::size_t at = 0, end; (end = samples.find('\n', at)) != std::string::npos; at = end + 1) {
    expected += samples.substr(at, end - at + 1);
    expected += "format #,###,##0\n";
  }
  EXPECT_EQ(rows, expected);
  EXPECT_GE(std::atoi(count.c_str()), 20);

  // The same samples as PDF: every line of its page holds one sample's PID, time and reading.
  Click("导出数据按钮");
  ASSERT_TRUE(WaitUntil([&] { return Control("rgExportType").Visible; }, std::chrono::minutes(1))) << "no export dialog";
  const TDumpedControl pdf = RadioItem("rgExportType", "PDF");
  ASSERT_TRUE(pdf.Found && pdf.Visible) << "PDF is not in the type list";
  Shell("xdotool mousemove " + Center(pdf) + " click 1");
  Click("chShowFile");
  const std::string pdfFile = (Folder.Path() / "samples.pdf").string();
  Click("edFileName");
  Shell("xdotool key ctrl+a BackSpace type --delay 20 '" + pdfFile + "'");
  ASSERT_TRUE(WaitUntil([&] { return Control("edFileName").Text == pdfFile; })) << Control("edFileName").Text;
  Click("bStart");
  ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return d.Find("laExportedValue").Visible && d.Find("laExportedValue").Text + "\n" == count; },
                        &dump, std::chrono::minutes(2)))
      << "the progress window counted " << dump.Find("laExportedValue").Text;
  Click("bButton");
  ASSERT_TRUE(WaitUntil([&] { return !Control("fmQExport4Progress").Found; })) << "the progress window stays";
  Click("bCancel");
  ASSERT_TRUE(WaitUntil([&] { return !Control("QExport4DialogF").Visible; })) << "the export dialog stays";
  Shell("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdfFile + "' '" + ProgramFolder() + "/forcegauge-export-pdf'");
  std::string laidOut;
  std::istringstream page(Shell("pdftotext -layout '" + pdfFile + "' -"));
  for (std::string line; std::getline(page, line);) {
    std::istringstream words(line);
    std::string joined;
    for (std::string word; words >> word;) joined += (joined.empty() ? "" : "|") + word;
    if (!joined.empty()) laidOut += joined + "\n";
  }
  EXPECT_EQ(laidOut, "B7\nPID|测试时间|测试数据\n" + samples);
}

// On a screen of 144 pixels per inch the forms scale by 3/2, and the grids' columns with them: the
// test grid's and the view-data grid's column titles get cells 3/2 as wide as designed, where they
// show whole. The window is photographed (forcegauge-144dpi.png).
TEST_F(ForceGaugeX11Test, At144DotsPerInchTheGridsColumnsScaleWithTheForm) {
  Folder.MakeDatabase();
  Sqlite3((Folder.Path() / "db.mdb").string(),
          "INSERT INTO 测试列表 VALUES (1, 'spring', 'B7', '12/15/2026 7:00:00 PM', 'N', 80, 20, 'pull', 31.5, 12.5, 'QZ-100N');"
          "INSERT INTO 测试数据 VALUES ('1', '0.0', 1, '12.50'), ('1', '0.1', 2, '31.50');");
  FScreen = "1920x1440x24";
  FDpi = 144;
  StartDemo("forcegauge", {}, {"xdotool", "import", "identify"});
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(Started("RzDBGrid1/test name")) << "the program shows no test grid";
  // The columns in view, designed 55 pixels wide each.
  for (const char* title : {"sid", "test name", "test number"}) {
    const TDumpedControl cell = Control(std::string("RzDBGrid1/") + title);
    EXPECT_TRUE(cell.Found && cell.Width == 83) << title << " is " << cell.Width << " wide";
  }
  Click("查看数据按钮");
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("RzPanel6").Visible && d.Find("RzDBGrid2/PID").Found; }))
      << "view data showed no samples";
  const std::pair<const char*, int> designed[] = {{"PID", 34}, {"test time", 50}, {"test data", 60}};
  for (const auto& [title, width] : designed) {
    const TDumpedControl cell = Control(std::string("RzDBGrid2/") + title);
    EXPECT_TRUE(cell.Found && cell.Width == (width * 3 + 1) / 2) << title << " is " << cell.Width << " wide";
  }
  Photograph("主窗", "forcegauge-144dpi.png");
}

// The dialogs by the keyboard alone: the statistics dialog closes by Enter on its focused button
// and by Escape; the new-test dialog goes by Escape without preparing a test, and a message box
// goes by Enter. The statistics dialog is photographed with its button focused
// (forcegauge-statistics-keys.png).
TEST_F(ForceGaugeX11Test, DialogsAnswerEnterAndEscape) {
  Folder.MakeDatabase();
  Sqlite3((Folder.Path() / "db.mdb").string(),
          "INSERT INTO 测试列表 (SID, 测试名称, 单位, 上限, 下限) VALUES (1, 'earlier', 'N', 80, 20);"
          "INSERT INTO 测试数据 VALUES ('1', '0.0', 1, '10.00');");
  std::string port;
  auto gauge = StartProgramOnRisingGauge(port);
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(Started("实时读数显示")) << "the program wrote no dump";
  ASSERT_TRUE(Usable("统计信息按钮"));
  auto statisticsShown = [&] { return InForm("Frm_TongJi", "RzBitBtn1").Visible; };

  Click("统计信息按钮");
  ASSERT_TRUE(WaitUntil(statisticsShown)) << "no statistics";
  for (int tabs = 0; tabs < 25 && !InForm("Frm_TongJi", "RzBitBtn1").Focused; ++tabs) {
    Shell("xdotool key Tab");
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));  // the dump follows the focus
  }
  ASSERT_TRUE(InForm("Frm_TongJi", "RzBitBtn1").Focused) << "Tab never reached the close button";
  Photograph("Frm_TongJi", "forcegauge-statistics-keys.png");
  Shell("xdotool key Return");
  ASSERT_TRUE(WaitUntil([&] { return !statisticsShown(); })) << "Enter on the close button left the dialog open";

  Click("统计信息按钮");
  ASSERT_TRUE(WaitUntil(statisticsShown)) << "no statistics";
  Shell("xdotool key Escape");
  ASSERT_TRUE(WaitUntil([&] { return !statisticsShown(); })) << "Escape left the dialog open";

  GoOnline(port);
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("单位显示0").Text == "N"; })) << "no answer";
  auto newTestShown = [&] { return InForm("Frm_New", "名称框").Visible; };
  Click("按钮_新建测试");
  ASSERT_TRUE(WaitUntil(newTestShown)) << "no new-test dialog";
  Shell("xdotool key Escape");
  ASSERT_TRUE(WaitUntil([&] { return !newTestShown(); })) << "Escape left the new-test dialog open";
  EXPECT_EQ(Control("按钮_新建测试").Text, "new test");
  EXPECT_FALSE(Control("按钮_开始测试").Enabled);

  // OK with nothing typed is refused with a message; Enter on the focused OK answers it.
  Click("按钮_新建测试");
  ASSERT_TRUE(WaitUntil(newTestShown)) << "no new-test dialog";
  ClickInForm("Frm_New", "RzBitBtn1");
  EXPECT_NE(MessageShown().find("parameter input is complete"), std::string::npos);
  Shell("xdotool key Return");
  ASSERT_TRUE(WaitUntil([&] { return !InForm("MessageBox", "Message").Visible; })) << "Enter left the message open";
  EXPECT_TRUE(newTestShown());
  Shell("xdotool key Escape");
  ASSERT_TRUE(WaitUntil([&] { return !newTestShown(); })) << "Escape left the new-test dialog open";
}

// The gauge stops answering: the live display dashes the reading instead of showing the last one
// as current, and shows readings again once the gauge answers. Then its line hangs up (the
// simulator killed, as a pulled USB adapter does): the reading is dashed and the program goes
// offline with one message that names the port. The display without a reading and the message
// are photographed (forcegauge-no-reading.png, forcegauge-line-failed.png).
TEST_F(ForceGaugeX11Test, TheLiveDisplayShowsWhenTheGaugeStopsAnsweringOrItsLineFails) {
  Folder.MakeDatabase();
  std::string port;
  auto gauge = StartProgramOnRisingGauge(port);
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(Started("实时读数显示")) << "the program wrote no dump";
  GoOnline(port);
  auto reading = [](const TControlDump& d) { return d.Find("实时读数显示").Text; };
  ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return reading(d).ends_with(".50"); })) << "no answer";

  gauge->Suspend(true);
  TControlDump last = Dump();
  ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return reading(d) == "----"; }, &last, std::chrono::minutes(1)))
      << "the display still shows " << reading(last);
  Photograph("RzPanel1", "forcegauge-no-reading.png");
  EXPECT_EQ(last.Find("单位显示0").Text, "N");  // what the gauge last said of itself stays

  gauge->Suspend(false);
  ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return reading(d).ends_with(".50"); }, &last, std::chrono::minutes(1)))
      << "the display shows " << reading(last) << " after the gauge answers again";

  gauge.reset();
  const std::string told = MessageShown();
  EXPECT_NE(told.find(port), std::string::npos) << told;
  EXPECT_NE(told.find("click \"online\" again"), std::string::npos) << told;
  auto offline = [&](const TControlDump& d) {
    return reading(d) == "----" && d.Find("按钮_联机").Enabled && !d.Find("按钮_脱机").Enabled && !d.Find("按钮_置零").Enabled;
  };
  EXPECT_TRUE(DumpShows(offline, &last)) << "reading " << reading(last) << ", online "
                                         << last.Find("按钮_联机").Enabled;
  EXPECT_TRUE(MessagePainted());
  KeepScreenshot("-window root", "forcegauge-line-failed.png");
  CloseMessage();
  EXPECT_TRUE(offline(Dump()));
  EXPECT_FALSE(InForm("MessageBox", "Message").Visible) << "a second message: " << InForm("MessageBox", "Message").Text;
}

// The line fails (the simulator killed by its PID) while the operator types into the new-test
// dialog: the dialog closes and one box, on top, says the line failed, that the test was not
// prepared and what to do (forcegauge-line-failed-new-test.png). Nothing of a test has started.
TEST_F(ForceGaugeX11Test, ALineFailureUnderTheNewTestDialogClosesItWithTheFailure) {
  std::unique_ptr<interop::ChildProcess> gauge;
  std::string port;
  StartOnline(gauge, port, true);
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("单位显示0").Text == "N"; })) << "no answer";
  Click("按钮_新建测试");
  ClickInForm("Frm_New", "名称框");
  Shell("xdotool type spring");
  ASSERT_TRUE(WaitUntil([&] { return InForm("Frm_New", "名称框").Text == "spring"; }));

  gauge.reset();
  const std::string told = MessageShown();
  EXPECT_NE(told.find(port + " failed"), std::string::npos) << told;
  EXPECT_NE(told.find("The new test was not prepared."), std::string::npos) << told;
  EXPECT_NE(told.find("click \"online\" again"), std::string::npos) << told;
  EXPECT_FALSE(InForm("Frm_New", "名称框").Visible) << "the new-test dialog stayed up";
  EXPECT_TRUE(MessagePainted());
  KeepScreenshot("-window root", "forcegauge-line-failed-new-test.png");
  CloseMessage();
  EXPECT_TRUE(DumpShows([](const TControlDump& d) {
    return d.Find("按钮_联机").Enabled && d.Find("按钮_新建测试").Text == "new test" && !d.Find("按钮_开始测试").Enabled;
  })) << "a test was prepared, or the window stayed online";
}

// The line fails while a test records: the test is paused as "pause test" pauses it, one box on
// top says so and what to do (forcegauge-line-failed-recording.png); the operator stops and saves
// it, and the stored samples' times run on without a gap.
TEST_F(ForceGaugeX11Test, ALineFailureWhileRecordingPausesTheTest) {
  std::unique_ptr<interop::ChildProcess> gauge;
  std::string port;
  StartOnline(gauge, port, true);
  if (IsSkipped() || HasFatalFailure()) return;
  PrepareTest("outage");
  if (HasFatalFailure()) return;
  Click("按钮_开始测试");
  ASSERT_TRUE(Usable("按钮_暂停测试"));
  ASSERT_TRUE(ReadingRisesBy(10));

  gauge.reset();
  const std::string told = MessageShown();
  EXPECT_NE(told.find("The test being recorded is paused."), std::string::npos) << told;
  EXPECT_NE(told.find("\"continue test\" to record on or \"stop\" to end the test"), std::string::npos) << told;
  EXPECT_TRUE(MessagePainted());
  KeepScreenshot("-window root", "forcegauge-line-failed-recording.png");
  CloseMessage();
  ASSERT_TRUE(DumpShows([](const TControlDump& d) {
    return d.Find("按钮_暂停测试").Text == "continue test" && d.Find("按钮_结束测试").Enabled && d.Find("按钮_保存测试").Enabled;
  })) << "the test was not paused";
  Click("按钮_结束测试");
  ASSERT_TRUE(Usable("按钮_保存测试"));
  Click("按钮_保存测试");
  EXPECT_EQ(MessageShown(), "save data OK!  ");
  CloseMessage();
  const std::string db = (Folder.Path() / "db.mdb").string();
  EXPECT_EQ(Sqlite3(db, "SELECT count(*) >= 10, sum(abs(测试时间 - (PID - 1) * 0.1) > 0.01) FROM 测试数据"), "1|0\n");
}

// Starts that cannot open db.mdb (a folder in its place, another program's SQLite database), and
// an "online" on a port whose gauge has gone (the simulator killed by its PID): each is one box, on
// top, that names the file or port and says what to do. The refused starts end the program once
// answered. Screenshots: forcegauge-database-folder.png, forcegauge-database-foreign.png,
// forcegauge-port-gone.png.
TEST_F(ForceGaugeX11Test, FailuresToStartNameTheFileOrPortAndWhatToDo) {
  const std::filesystem::path db = Folder.Path() / "db.mdb";
  const struct {
    const char* Case;
    std::function<void()> Make;
    std::string Said;
    const char* Picture;
  } starts[] = {
      {"a folder", [&] { std::filesystem::create_directory(db); },
       "'" + db.string() + "' is a folder, not the program's database file. Move it aside", "forcegauge-database-folder.png"},
      {"another program's database", [&] { Sqlite3(db.string(), "CREATE TABLE notes (note text);"); },
       "'" + db.string() + "' is not this program's database: it has no table 测试列表.", "forcegauge-database-foreign.png"},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.Case);
    std::filesystem::remove_all(db);
    start.Make();
    if (FDemoPid == 0 && FDump.empty())
      StartDemo("forcegauge", {}, {"xdotool", "import", "identify"}, true);
    else
      Spawn("forcegauge", {}, FDump, FDemoPid);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil([&] { return InForm("MessageBox", "Message").Visible; }, std::chrono::minutes(2)))
        << "no message at start";
    const std::string told = MessageShown();
    EXPECT_NE(told.find(start.Said), std::string::npos) << told;
    EXPECT_TRUE(MessagePainted());
    KeepScreenshot("-window root", start.Picture);
    ClickInForm("MessageBox", "Button1");
    ASSERT_TRUE(WaitUntil([&] { return DemoEnded(); })) << "the program went on";
    EXPECT_EQ(FExitStatus, 1);
  }

  std::filesystem::remove_all(db);
  Folder.MakeDatabase();
  auto gauge = apptest::StartGauge();
  // The gauge's port under a link of its own, as udev names an adapter: unplugged, the link goes
  // with the device, and a pseudo-terminal another test makes later cannot answer to its name.
  const std::string port = (Folder.Path() / "ttyGAUGE").string();
  std::filesystem::create_symlink(gauge->Line(0), port);
  setenv("FG_SERIAL_PORTS", port.c_str(), 1);
  Spawn("forcegauge", {}, FDump, FDemoPid);
  unsetenv("FG_SERIAL_PORTS");
  ASSERT_TRUE(Started("实时读数显示")) << "the program wrote no dump";
  gauge.reset();
  std::filesystem::remove(port);
  GoOnline(port);
  const std::string told = MessageShown();
  EXPECT_NE(told.find("could not go online on " + port + " ("), std::string::npos) << told;
  EXPECT_NE(told.find("pick the gauge's port in the list and click \"online\" again"), std::string::npos) << told;
  EXPECT_TRUE(MessagePainted());
  KeepScreenshot("-window root", "forcegauge-port-gone.png");
  CloseMessage();
  EXPECT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("按钮_联机").Enabled && !d.Find("按钮_脱机").Enabled; }))
      << "the window did not stay offline";
}

}  // namespace
