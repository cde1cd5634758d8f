// Saving a recorded test from the main window and the stored tests' commands: the rows sqlite3
// reads back, a save the database refuses (a trigger, a file the disk will not write) that leaves
// nothing, shows one message and can be repeated, a test without samples, view graph, the animated
// redraw and what ends it, the chart commands during a recording, view data, statistics and delete.

#include "tests/app/AppFixture.h"

#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "platform/data/AdoDataSet.h"
#include "platform/system/FloatText.h"
#include "tests/platform/data/ado_test_support.h"

namespace apptest {
namespace {

constexpr double kSecond = 1.0 / 86400;

class StoredTests : public ProgramTest {
protected:
  std::string Database() const { return (Folder.Path() / "db.mdb").string(); }
  std::string Read(const std::string& Sql) const { return Sqlite3(Database(), Sql); }

  // A stored test as a saved one looks, with Count samples whose readings sqlite3 works out from
  // the sample number i by the expression Reading.
  void StoreTest(int Sid, const std::string& Unit, double Upper, double Lower, int Count,
                 const std::string& Reading = "printf('%.2f', i % 50)") const {
    Read("INSERT INTO 测试列表 (SID, 测试名称, 测试批次, 测试时间, 单位, 上限, 下限, 描述) VALUES (" +
         std::to_string(Sid) + ", 'test " + std::to_string(Sid) + "', 'B', '12/13/2026 9:00:00 AM', '" + Unit +
         "', " + UTF8Encode(FloatToStr(Upper)) + ", " + UTF8Encode(FloatToStr(Lower)) + ", 'd');" +
         "WITH RECURSIVE n(i) AS (SELECT 1 WHERE " + std::to_string(Count) + " > 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
         std::to_string(Count) + ") INSERT INTO 测试数据 SELECT '" + std::to_string(Sid) +
         "', printf('%.1f', (i - 1) * 0.1), i, " + Reading + " FROM n;");
  }
  // The test grid's cursor on that test, as a click on its row puts it.
  void SelectTest(int Sid) const { ASSERT_TRUE(Main().Part<TADOTable>(u"测试表")->Locate(u"SID", Variant(Sid), {})); }
  TiPlotChannel* Channel(Integer Index) const { return Main().曲线显示()->GetChannel(Index); }
  // Runs Action once from the message loop, as soon as the replay has drawn a few points.
  std::unique_ptr<TTimer> OnceDrawing(std::function<void()> Action) const {
    auto timer = std::make_unique<TTimer>(nullptr);
    timer->SetInterval(5);
    timer->OnTimer = [this, timer = timer.get(), Action](TObject*) {
      if (Channel(0)->Count() < 3) return;
      timer->SetEnabled(false);
      Action();
    };
    return timer;
  }
  // Records at least N samples from the gauge and stops: the test waits to be saved.
  void RecordAndStop(const ChildProcess& Gauge, int N) {
    GoOnline(Gauge);
    PrepareTest(u"拉力测试", u"B-7", u"spring 3");
    Click(u"按钮_开始测试");
    ASSERT_TRUE(PumpUntil([&] { return Main().数据计数() >= N; }));
    Click(u"按钮_暂停测试");
    Click(u"按钮_结束测试");
  }
  // The buttons of the idle state: a new test can be prepared, nothing else.
  void ExpectIdle() const {
    EXPECT_EQ(CaptionOf(u"按钮_新建测试"), u"new test");
    for (const char16_t* off : {u"按钮_开始测试", u"按钮_暂停测试", u"按钮_结束测试", u"按钮_保存测试"})
      EXPECT_FALSE(Enabled(off)) << UTF8Encode(off);
  }
};

// A number as sqlite3's printf('%g') shows it.
std::string G(double Value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", Value);
  return text;
}

std::vector<double> Readings(int N) {
  std::vector<double> newtons;
  for (int i = 1; i <= N; ++i) newtons.push_back(i % 2 ? i * 0.5 : -i * 0.25);
  return newtons;
}

TEST_F(StoredTests, SaveWritesTheTestAndEverySampleAsRecorded) {
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), Readings(5000))});
  CreateProgram({gauge->Line(0)});
  RecordAndStop(*gauge, 15);
  const String unit = CaptionOf(u"单位显示0");
  const String upper = CaptionOf(u"上限显示");
  const String lower = CaptionOf(u"下限显示");
  QueueMessageBoxAnswer(IDOK);
  Click(u"按钮_保存测试");

  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].Text, u"save data OK!  ");
  EXPECT_EQ(ShownMessageBoxes()[0].Caption, u"software");
  EXPECT_EQ(ShownMessageBoxes()[0].Flags, UINT(MB_OK | MB_ICONINFORMATION));
  ExpectIdle();

  const auto& samples = Main().样本();
  const int n = Main().数据计数();
  double largest = -1e300, smallest = 1e300;
  std::string expected;
  for (int i = 0; i < n; ++i) {
    const double value = StrToFloat(samples.Readings()[i]);
    largest = std::max(largest, value);
    smallest = std::min(smallest, value);
    expected += "1|" + UTF8Encode(FormatFloat(u"0.0", i * 0.1)) + "|" + std::to_string(i + 1) + "|" +
                UTF8Encode(samples.Readings()[i]) + "\n";
  }
  EXPECT_EQ(Read("SELECT SID, 测试名称, 测试批次, 单位, printf('%g|%g', 上限, 下限), 描述, "
                 "printf('%g|%g', 最大值, 最小值), 测试时间 <> '' FROM 测试列表"),
            "1|拉力测试|B-7|" + UTF8Encode(unit) + "|" + G(StrToFloat(upper)) + "|" + G(StrToFloat(lower)) +
                "|spring 3|" + G(largest) + "|" + G(smallest) + "|1\n");
  EXPECT_EQ(Read("SELECT SID, 测试时间, PID, 测试数据 FROM 测试数据 ORDER BY PID"), expected);
  // The grid lists the new test and the next one is numbered after it.
  EXPECT_EQ(Main().Part<TADOTable>(u"测试表")->RecordCount(), 1);
  PrepareTest();
  EXPECT_EQ(Main().当前SID, 2);
}

// A test recorded before going offline is saved with the unit and limits the gauge last showed.
TEST_F(StoredTests, ATestRecordedBeforeGoingOfflineCanStillBeSaved) {
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), Readings(5000))});
  CreateProgram({gauge->Line(0)});
  RecordAndStop(*gauge, 3);
  const std::string limits = UTF8Encode(CaptionOf(u"单位显示0")) + "|" + G(StrToFloat(CaptionOf(u"上限显示"))) + "|" +
                             G(StrToFloat(CaptionOf(u"下限显示")));
  const int n = Main().数据计数();
  Click(u"按钮_脱机");
  ASSERT_EQ(CaptionOf(u"上限显示"), u"");
  QueueMessageBoxAnswer(IDOK);
  Click(u"按钮_保存测试");
  EXPECT_EQ(ShownMessageBoxes().back().Text, u"save data OK!  ");
  EXPECT_EQ(Read("SELECT 单位, printf('%g|%g', 上限, 下限) FROM 测试列表"), limits + "\n");
  EXPECT_EQ(Read("SELECT count(*) FROM 测试数据"), std::to_string(n) + "\n");
}

// How the database refuses a save, and how the cause is mended afterwards.
struct TSaveRefusal {
  const char* What;
  const char* Cause;  // part of the message that must name the cause
  enum { Trigger, ImmutableBeforeStart, ImmutableWhileRunning } How;
};

class RefusedSave : public StoredTests, public testing::WithParamInterface<TSaveRefusal> {
protected:
  // The test grid's SIDs in order, read as the grid reads them.
  std::string GridSids() const {
    auto* tests = Main().Part<TADOTable>(u"测试表");
    std::string sids;
    for (Integer row = 1; row <= tests->RecordCount(); ++row) {
      tests->SetRecNo(row);
      sids += UTF8Encode(tests->FieldByName(u"SID")->AsString()) + ",";
    }
    return sids;
  }
  // Lets the window run through several ticks of its history timer (and the paints between).
  void LetTheWindowRun() const {
    auto* timer = Main().Part<TTimer>(u"Timer1");
    int ticks = 0;
    const TNotifyEvent handler = timer->OnTimer;
    timer->OnTimer = [&](TObject* Sender) {
      ++ticks;
      handler(Sender);
    };
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 5; }));
    timer->OnTimer = handler;
  }
};

// The database refuses the save: one message names the cause; nothing of the test is written; the
// grids show what they showed; the stopped test keeps its save button and, once the cause is
// mended, is saved whole with no other row beside it.
TEST_P(RefusedSave, ShowsOneMessageKeepsTheGridsAndSavesOnceMended) {
  const TSaveRefusal refusal = GetParam();
  StoreTest(1, "N", 10, 2, 4);
  StoreTest(2, "N", 10, 2, 6);
  std::unique_ptr<TImmutableFile> immutable;
  if (refusal.How == TSaveRefusal::ImmutableBeforeStart) {
    immutable = std::make_unique<TImmutableFile>(Database());
    if (!immutable->Made()) GTEST_SKIP() << "chattr +i is not allowed here";
  }
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), Readings(5000))});
  CreateProgram({gauge->Line(0)});
  SelectTest(2);
  Click(u"查看数据按钮");  // the side panel's grid shows test 2's samples
  RecordAndStop(*gauge, 5);
  if (refusal.How == TSaveRefusal::Trigger)
    Read("CREATE TRIGGER refuse BEFORE INSERT ON 测试数据 WHEN NEW.PID = 3 "
         "BEGIN SELECT RAISE(ABORT, 'the disk refused sample 3'); END;");
  if (refusal.How == TSaveRefusal::ImmutableWhileRunning) {
    immutable = std::make_unique<TImmutableFile>(Database());
    if (!immutable->Made()) GTEST_SKIP() << "chattr +i is not allowed here";
  }
  const std::string before = Read("SELECT (SELECT count(*) FROM 测试列表), (SELECT count(*) FROM 测试数据)");
  QueueMessageBoxAnswer(IDOK);
  Click(u"按钮_保存测试");
  LetTheWindowRun();

  ASSERT_EQ(ShownMessageBoxes().size(), 1u) << "the error came back";
  const String message = ShownMessageBoxes()[0].Text;
  EXPECT_NE(message.find(u"The test was not saved"), String::npos) << UTF8Encode(message);
  EXPECT_NE(message.find(UTF8ToString(refusal.Cause)), String::npos) << UTF8Encode(message);
  EXPECT_EQ(GridSids(), "1,2,");
  EXPECT_EQ(Main().Part<TADOTable>(u"数据表2")->RecordCount(), 6);
  EXPECT_EQ(CaptionOf(u"按钮_新建测试"), u"cancel test");
  EXPECT_TRUE(Enabled(u"按钮_保存测试"));
  EXPECT_FALSE(Enabled(u"按钮_开始测试"));

  if (immutable) immutable->Mend();
  if (refusal.How == TSaveRefusal::Trigger) Read("DROP TRIGGER refuse;");
  EXPECT_EQ(Read("SELECT (SELECT count(*) FROM 测试列表), (SELECT count(*) FROM 测试数据)"), before);
  QueueMessageBoxAnswer(IDOK);
  Click(u"按钮_保存测试");
  EXPECT_EQ(ShownMessageBoxes().back().Text, u"save data OK!  ");
  EXPECT_EQ(Read("SELECT group_concat(SID) FROM 测试列表"), "1,2,3\n");
  EXPECT_EQ(Read("SELECT count(*) FROM 测试数据 WHERE SID = '3'"), std::to_string(Main().数据计数()) + "\n");
  EXPECT_EQ(GridSids(), "1,2,3,") << "a row of the failed save stayed in the grid";
  ExpectIdle();
}

const TSaveRefusal kRefusals[] = {
    {"a trigger", "the disk refused sample 3", TSaveRefusal::Trigger},
    {"a file made immutable before the program started", "read-only", TSaveRefusal::ImmutableBeforeStart},
    {"a file made immutable while the program runs", "refused to write the database", TSaveRefusal::ImmutableWhileRunning},
};
std::string RefusalName(const testing::TestParamInfo<TSaveRefusal>& Info) {
  const char* names[] = {"Trigger", "ImmutableBeforeStart", "ImmutableWhileRunning"};
  return names[Info.param.How];
}
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedSave, testing::ValuesIn(kRefusals), RefusalName);

// View graph lays the chart out for the test: the Y axis from the upper limit's whole-number
// value, the limit lines at its exact value, and the X axis just wide enough for every sample at
// a tenth of a second; a sample that is not a number plots as 0.
TEST_F(StoredTests, ViewGraphReplaysTheWholeTestAtItsRecordedPace) {
  StoreTest(1, "N", 10.4, 2.5, 5);
  StoreTest(2, "KN", 20, 5, 600, "CASE i WHEN 7 THEN 'E-1' ELSE printf('%.2f', -i * 0.01) END");
  CreateProgram();
  SelectTest(2);
  Click(u"查看图表按钮");

  TiPlot* chart = Main().曲线显示();
  ASSERT_EQ(Channel(0)->Count(), 600);
  EXPECT_DOUBLE_EQ(chart->GetXAxis(0)->Span(), 60 * kSecond);
  EXPECT_DOUBLE_EQ(Channel(0)->GetDataX(0), 0.1 * kSecond);
  EXPECT_DOUBLE_EQ(Channel(0)->GetDataX(599), 60 * kSecond);
  EXPECT_DOUBLE_EQ(Channel(0)->GetDataY(0), -0.01);
  EXPECT_EQ(Channel(0)->GetDataY(6), 0) << "a sample that is not a number";
  EXPECT_DOUBLE_EQ(Channel(0)->GetDataY(599), -6);
  EXPECT_EQ(CaptionOf(u"曲线单位显示"), u"KN");
  EXPECT_EQ(Control(u"RzEdit2")->Text(), u"600");
  EXPECT_EQ(Control(u"记录单位显示")->Text(), u"KN");
  EXPECT_FALSE(Control(u"RzPanel6")->Visible()) << "view graph leaves the side panel as it was";
  EXPECT_TRUE(Main().停止画图);

  SelectTest(1);
  Click(u"查看图表按钮");
  ASSERT_EQ(Channel(0)->Count(), 5) << "the previous test's points were not cleared";
  EXPECT_DOUBLE_EQ(chart->GetYAxis(0)->Min(), -12);
  EXPECT_DOUBLE_EQ(chart->GetYAxis(0)->Span(), 24);
  const double lines[] = {10.4, -10.4, 2.5, -2.5, 0};
  for (Integer i = 1; i <= 5; ++i) {
    ASSERT_EQ(Channel(i)->Count(), 5);
    EXPECT_DOUBLE_EQ(Channel(i)->GetDataY(4), lines[i - 1]) << "channel " << i;
  }
}

TEST_F(StoredTests, ViewDataOpensTheSidePanelOnTheTestsSamples) {
  StoreTest(1, "N", 10, 2, 4);
  StoreTest(2, "GF", 50, 5, 12);
  CreateProgram();
  SelectTest(1);
  Click(u"查看数据按钮");
  EXPECT_TRUE(Control(u"RzPanel6")->Visible());
  EXPECT_EQ(Control(u"RzEdit2")->Text(), u"4");
  EXPECT_EQ(Control(u"记录单位显示")->Text(), u"N");
  EXPECT_EQ(Control(u"曲线单位显示")->Left(), Main().曲线显示()->Left() + 2);
  EXPECT_EQ(Channel(0)->Count(), 4);
  // The panel's grid shows the test's own rows, from the first.
  auto* samples = Main().Part<TADOTable>(u"数据表2");
  EXPECT_EQ(samples->RecordCount(), 4);
  EXPECT_EQ(samples->RecNo(), 1);
  EXPECT_EQ(samples->FieldByName(u"PID")->AsInteger(), 1);
}

// The animated redraw draws a point every 20 ms and keeps the window working; view graph during
// it draws the whole test once and ends the animation.
TEST_F(StoredTests, ViewGraphDuringTheAnimatedRedrawEndsIt) {
  StoreTest(1, "N", 10, 2, 2000);
  CreateProgram();
  SelectTest(1);
  Integer drawnWhenInterrupted = -1;
  bool gridDisabled = false;
  const auto interrupt = OnceDrawing([&] {
    drawnWhenInterrupted = Channel(0)->Count();
    gridDisabled = !Enabled(u"RzDBGrid1");
    Click(u"查看图表按钮");
  });
  Click(u"重绘图表按钮");
  EXPECT_GT(drawnWhenInterrupted, 0);
  EXPECT_LT(drawnWhenInterrupted, 2000);
  EXPECT_TRUE(gridDisabled) << "the test grid stays usable under the replay";
  EXPECT_TRUE(Enabled(u"RzDBGrid1"));
  EXPECT_EQ(Channel(0)->Count(), 2000) << "the curve is drawn exactly once";
  EXPECT_DOUBLE_EQ(Channel(0)->GetDataX(1999), 200 * kSecond);
}

// Redraw clicked again during its own animation starts over: the running replay ends, the chart
// shows the curve once, and the grid stays held until no replay draws any more.
TEST_F(StoredTests, RedrawDuringTheAnimatedRedrawStartsItOver) {
  StoreTest(1, "N", 10, 2, 60);
  CreateProgram();
  SelectTest(1);
  Integer drawnWhenInterrupted = -1;
  const auto interrupt = OnceDrawing([&] {
    drawnWhenInterrupted = Channel(0)->Count();
    Click(u"重绘图表按钮");
  });
  // Points drawn after the grid was let go: a replay still drawing under a usable grid.
  Integer drawnAfterRelease = 0, countAtRelease = -1;
  bool held = false;
  TTimer watch(nullptr);
  watch.SetInterval(1);
  watch.OnTimer = [&](TObject*) {
    if (!Enabled(u"RzDBGrid1")) held = true;
    if (!held || !Enabled(u"RzDBGrid1")) return;
    if (countAtRelease < 0) countAtRelease = Channel(0)->Count();
    drawnAfterRelease = Channel(0)->Count() - countAtRelease;
  };
  Click(u"重绘图表按钮");
  watch.SetEnabled(false);
  EXPECT_GT(drawnWhenInterrupted, 0);
  EXPECT_LT(drawnWhenInterrupted, 60);
  EXPECT_EQ(drawnAfterRelease, 0) << "a replay drew on after the test grid was usable again";
  EXPECT_TRUE(Enabled(u"RzDBGrid1"));
  ASSERT_EQ(Channel(0)->Count(), 60) << "the curve is drawn exactly once";
  for (Integer i = 0; i < 60; ++i) EXPECT_DOUBLE_EQ(Channel(0)->GetDataX(i), (i + 1) * 0.1 * kSecond) << "point " << i;
}

// The commands that draw a stored test into the chart wait for a recording to stop: from start
// to stop, pauses included; statistics, export and delete stay usable.
TEST_F(StoredTests, TheChartHistoryCommandsWaitForTheRecordingToStop) {
  StoreTest(1, "N", 10, 2, 5);
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), Readings(5000))});
  CreateProgram({gauge->Line(0)});
  const char16_t* const chartCommands[] = {u"查看图表按钮", u"重绘图表按钮", u"查看数据按钮"};
  const char16_t* const tableCommands[] = {u"统计信息按钮", u"导出数据按钮", u"删除数据按钮"};
  auto expectChartCommands = [&](bool Usable, const char* When) {
    for (const char16_t* name : chartCommands) EXPECT_EQ(Enabled(name), Usable) << When << ": " << UTF8Encode(name);
    for (const char16_t* name : tableCommands) EXPECT_TRUE(Enabled(name)) << When << ": " << UTF8Encode(name);
  };
  ASSERT_TRUE(PumpUntil([&] { return Enabled(u"查看图表按钮"); }));
  GoOnline(*gauge);
  PrepareTest();
  expectChartCommands(true, "prepared");

  Click(u"按钮_开始测试");
  expectChartCommands(false, "started");
  // The history timer's ticks and the recorded samples leave them off.
  ASSERT_TRUE(PumpUntil([&] { return Main().数据计数() >= 5; }));
  expectChartCommands(false, "recording");
  Click(u"按钮_暂停测试");
  for (int poll = 0; poll < 3; ++poll) {
    const String shown = CaptionOf(u"实时读数显示");
    ASSERT_TRUE(PumpUntil([&] { return CaptionOf(u"实时读数显示") != shown; }));
  }
  expectChartCommands(false, "paused");

  Click(u"按钮_结束测试");
  expectChartCommands(true, "stopped");
  Click(u"查看图表按钮");
  EXPECT_EQ(Channel(0)->Count(), 5);

  // A new recording locks them again until it is cancelled.
  Click(u"按钮_新建测试");  // cancel test
  PrepareTest();
  Click(u"按钮_开始测试");
  expectChartCommands(false, "recording again");
  Click(u"按钮_新建测试");
  expectChartCommands(true, "cancelled");
}

// Quitting while the animation runs ends it, and the program's loop ends.
TEST_F(StoredTests, QuittingDuringTheAnimatedRedrawEndsIt) {
  StoreTest(1, "N", 10, 2, 100000);
  CreateProgram();
  SelectTest(1);
  const auto quit = OnceDrawing([&] {
    QueueMessageBoxAnswer(IDOK);
    Main().Close();
  });
  Click(u"重绘图表按钮");
  EXPECT_TRUE(Application->Terminated());
  EXPECT_LT(Channel(0)->Count(), 100000);
  EXPECT_TRUE(Enabled(u"RzDBGrid1"));
}

TEST_F(StoredTests, StatisticsCompareAbsoluteValuesWithTheLimits) {
  StoreTest(1, "N", 2.5, 1.5, 3, "CASE i WHEN 1 THEN '1.0' WHEN 2 THEN '-2.0' ELSE '3.0' END");
  StoreTest(2, "N", 9, 1, 0);
  CreateProgram();
  auto statistic = [](const char16_t* Name) {
    return dynamic_cast<TControl*>(Frm_TongJi->FindComponent(Name))->Text();
  };
  std::vector<String> shown;
  auto readAndClose = [&] {
    for (const char16_t* name : {u"RzEdit17", u"RzEdit1", u"RzEdit2", u"RzEdit3", u"RzEdit4", u"RzEdit5", u"RzEdit6",
                                 u"RzEdit7", u"RzEdit8"})
      shown.push_back(statistic(name));
    auto* close = dynamic_cast<TControl*>(Frm_TongJi->FindComponent(u"RzBitBtn1"));
    TTestDriver::Click(close, 5, 5);
  };
  SelectTest(1);
  ClickIntoModal(u"统计信息按钮", readAndClose);
  EXPECT_EQ(shown, (std::vector<String>{u"3", u"N", u"2.5", u"1.5", u"3", u"1", u"2", u"1", u"1"}));
  EXPECT_FALSE(Frm_TongJi->Visible());

  // A test without samples has no max., min. nor average: nothing of the previous test stays.
  shown.clear();
  SelectTest(2);
  ClickIntoModal(u"统计信息按钮", readAndClose);
  EXPECT_EQ(shown, (std::vector<String>{u"0", u"N", u"9", u"1", u"", u"", u"", u"0", u"0"}));
}

// A test stopped before its first sample is saved without extremes: the file's row and the
// test grid leave max. and min. empty.
TEST_F(StoredTests, ATestWithoutSamplesIsSavedWithoutExtremes) {
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), Readings(100))});
  CreateProgram({gauge->Line(0)});
  GoOnline(*gauge);
  PrepareTest();
  Click(u"按钮_脱机");  // no answers: the recording gets no sample
  Click(u"按钮_开始测试");
  Click(u"按钮_结束测试");
  ASSERT_EQ(Main().数据计数(), 0);
  QueueMessageBoxAnswer(IDOK);
  Click(u"按钮_保存测试");
  ASSERT_EQ(ShownMessageBoxes().back().Text, u"save data OK!  ");

  EXPECT_EQ(Read("SELECT SID, typeof(最大值), typeof(最小值) FROM 测试列表"), "1|null|null\n");
  auto* tests = Main().Part<TADOTable>(u"测试表");
  ASSERT_EQ(tests->RecordCount(), 1);
  for (const char16_t* column : {u"最大值", u"最小值"}) EXPECT_EQ(tests->FieldByName(column)->DisplayText(), u"");
}

TEST_F(StoredTests, DeleteAsksAndRemovesTheTestWithItsSamples) {
  StoreTest(1, "N", 10, 2, 30);
  StoreTest(2, "N", 10, 2, 40);
  StoreTest(3, "N", 10, 2, 50);
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), Readings(100))});
  CreateProgram({gauge->Line(0)});
  SelectTest(3);
  // Cancel is the default answer.
  Click(u"删除数据按钮");
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].Text, u"Are you sure you want to delete it?");
  EXPECT_EQ(ShownMessageBoxes()[0].Caption, u"");
  EXPECT_EQ(ShownMessageBoxes()[0].Buttons, (std::vector<String>{u"OK", u"Cancel"}));
  EXPECT_EQ(Read("SELECT count(*) FROM 测试数据"), "120\n");

  QueueMessageBoxAnswer(IDOK);
  Click(u"删除数据按钮");
  EXPECT_EQ(Read("SELECT group_concat(SID) FROM 测试列表"), "1,2\n");
  EXPECT_EQ(Read("SELECT SID, count(*) FROM 测试数据 GROUP BY SID"), "1|30\n2|40\n");
  // The deleted test's number is given again.
  GoOnline(*gauge);
  PrepareTest();
  EXPECT_EQ(Main().当前SID, 3);

  for (int sid : {1, 2}) {
    SelectTest(sid);
    QueueMessageBoxAnswer(IDOK);
    Click(u"删除数据按钮");
  }
  EXPECT_EQ(Read("SELECT (SELECT count(*) FROM 测试列表), (SELECT count(*) FROM 测试数据)"), "0|0\n");
  ASSERT_TRUE(PumpUntil([&] { return !Enabled(u"删除数据按钮"); })) << "the history buttons stay on without tests";
}

}  // namespace
}  // namespace apptest
