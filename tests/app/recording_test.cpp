// Recording a test from the gauge simulator: the new-test dialog, start, pause and continue,
// stop, the buttons of each state, the sample times and readings, readings that are not numbers
// or not in the test's unit, a gauge that falls silent, answers with exceptions or with bad
// checks while a test records, a line that fails under the new-test dialog or while a test
// records, and OK before the gauge's upper limit is read.

#include "tests/app/AppFixture.h"

#include <cmath>
#include <optional>

#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotChannel.h"
#include "platform/system/FloatText.h"
#include "tests/platform/data/ado_test_support.h"

namespace apptest {
namespace {

// The readings 1, 2, 3 ... N newtons, one per poll, so each sample tells which poll it came from.
std::vector<double> Ramp(int N) {
  std::vector<double> newtons;
  for (int i = 1; i <= N; ++i) newtons.push_back(i);
  return newtons;
}

struct TButtons {
  bool Start, Pause, Stop, Save;
};

class RecordingTest : public ProgramTest {
protected:
  void ExpectButtons(TButtons Expected, const char16_t* PauseCaption) {
    EXPECT_TRUE(Enabled(u"按钮_新建测试"));
    EXPECT_EQ(CaptionOf(u"按钮_新建测试"), u"cancel test");
    EXPECT_EQ(Enabled(u"按钮_开始测试"), Expected.Start);
    EXPECT_EQ(Enabled(u"按钮_暂停测试"), Expected.Pause);
    EXPECT_EQ(Enabled(u"按钮_结束测试"), Expected.Stop);
    EXPECT_EQ(Enabled(u"按钮_保存测试"), Expected.Save);
    if (PauseCaption != nullptr) {
      EXPECT_EQ(CaptionOf(u"按钮_暂停测试"), PauseCaption);
    }
  }
  // Every recorded sample in order: times 0.0, 0.1, ... and one chart point per sample.
  void ExpectContiguousSamples() {
    const TSampleBuffers& samples = Main().样本();
    ASSERT_EQ(samples.Times().size(), samples.Readings().size());
    for (std::size_t i = 0; i < samples.Count(); ++i) {
      EXPECT_EQ(FormatFloat(u"0.0", samples.Times()[i]), FormatFloat(u"0.0", i * 0.1)) << "sample " << i + 1;
      double value = 0;
      EXPECT_TRUE(TryStrToFloat(samples.Readings()[i], value)) << UTF8Encode(samples.Readings()[i]);
    }
    EXPECT_EQ(Main().曲线显示()->GetChannel(0)->Count(), Integer(samples.Count()));
  }
  // Waits for N more samples than there are now.
  void RecordMore(int N) {
    const int target = Main().数据计数() + N;
    ASSERT_TRUE(PumpUntil([&] { return Main().数据计数() >= target; })) << "only " << Main().数据计数() << " samples";
  }
  // A control of the new-test dialog clicked, as a user clicks it.
  static void ClickInDialog(const String& Name) {
    auto* control = TTestDriver::Find<TControl>(Frm_New, Name);
    TTestDriver::Click(control, control->Width() / 2, control->Height() / 2);
  }
  // The dialog's three inputs typed in, each after a click into it.
  static void TypeTestDetails() {
    for (auto [input, text] : {std::pair{u"名称框", u"spring"}, {u"批次框", u"B-1"}, {u"描述框", u"pull"}}) {
      ClickInDialog(input);
      TTestDriver::TypeText(text);
    }
  }
  // Runs the open dialog's loop one message at a time, as it runs while the operator looks at it,
  // until Done or the bound.
  static bool HandleMessagesUntil(const std::function<bool()>& Done) {
    const auto deadline = std::chrono::steady_clock::now() + interop::Patience;
    while (!Done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Application->HandleMessage();  // the window's 100 ms timer keeps messages coming
    }
    return true;
  }
  // Waits until the gauge has answered N more polls (the reading moves on at each).
  void LetPollsPass(int N) {
    for (int i = 0; i < N; ++i) {
      const String shown = CaptionOf(u"实时读数显示");
      ASSERT_TRUE(PumpUntil([&] { return CaptionOf(u"实时读数显示") != shown; }));
    }
  }
};

TEST_F(RecordingTest, NewTestNeedsAGaugeOnline) {
  CreateProgram();
  Click(u"按钮_新建测试");
  EXPECT_FALSE(Frm_New->Visible());
  EXPECT_EQ(CaptionOf(u"按钮_新建测试"), u"new test");
  EXPECT_FALSE(Enabled(u"按钮_开始测试"));
}

TEST_F(RecordingTest, TheDialogRefusesAnIncompleteTest) {
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), {12.5})});
  CreateProgram({gauge->Line(0)});
  GoOnline(*gauge);
  QueueMessageBoxAnswer(IDOK);
  ClickIntoModal(u"按钮_新建测试", [] {
    dynamic_cast<TControl*>(Frm_New->FindComponent(u"名称框"))->SetText(u"only a name");
    TControl* ok = dynamic_cast<TControl*>(Frm_New->FindComponent(u"RzBitBtn1"));
    TTestDriver::Click(ok, 5, 5);
    // Still open after the warning: cancel it.
    TControl* cancel = dynamic_cast<TControl*>(Frm_New->FindComponent(u"RzBitBtn2"));
    TTestDriver::Click(cancel, 5, 5);
  });
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].Text, u"Please confirm that the parameter input is complete  ");
  EXPECT_EQ(ShownMessageBoxes()[0].Caption, u"error");
  EXPECT_EQ(CaptionOf(u"按钮_新建测试"), u"new test");
  EXPECT_FALSE(Enabled(u"按钮_开始测试"));
}

// OK while the gauge's upper limit, which scales the chart, has not been read (online on a gauge
// that has not answered yet, or that sent a limit that is no number): the operator is told what
// to wait for, the dialog stays open, and nothing of a test has started.
TEST_F(RecordingTest, OKWithoutTheGaugesUpperLimitStartsNothing) {
  interop::PtyLink silentGauge;
  CreateProgram({silentGauge.SlavePath});
  PickPort(silentGauge.SlavePath);
  Click(u"按钮_联机");
  const struct {
    const char* Name;
    std::optional<Word> UpperHigh;
  } cases[] = {{"no answer yet", std::nullopt}, {"a limit that is no number", Word(0x7FC0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.UpperHigh) {
      TRegValues regs = Answer(0x4148, 0, 12, 0);
      regs[grUpperHigh] = *c.UpperHigh;
      Deliver(Main(), regs);
    }
    ResetMessageBoxScript();
    bool stayedOpen = false;
    ClickIntoModal(u"按钮_新建测试", [&] {
      TypeTestDetails();
      ClickInDialog(u"RzBitBtn1");
      stayedOpen = Frm_New->Visible() && Frm_New->ModalResult() == mrNone;
      ClickInDialog(u"RzBitBtn2");
    });
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    const String told = ShownMessageBoxes()[0].Text;
    EXPECT_NE(told.find(u"upper limit has not been read"), String::npos) << UTF8Encode(told);
    EXPECT_NE(told.find(u"then click OK again"), String::npos) << UTF8Encode(told);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Main().当前SID, 0);
    EXPECT_EQ(CaptionOf(u"按钮_新建测试"), u"new test");
    EXPECT_FALSE(Enabled(u"按钮_开始测试"));
  }
}

// The gauge's line fails while the operator fills in the new-test dialog: the dialog closes, one
// message tells of the failure and that the test was not prepared, and nothing of a test started.
TEST_F(RecordingTest, ALineFailureUnderTheNewTestDialogClosesItAndPreparesNothing) {
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), {12.5})});
  const std::string port = gauge->Line(0);
  CreateProgram({port});
  GoOnline(*gauge);
  bool closed = false;
  ClickIntoModal(u"按钮_新建测试", [&] {
    TypeTestDetails();
    gauge.reset();
    closed = HandleMessagesUntil([] { return Frm_New->ModalResult() != mrNone; });
    if (closed) return;
    // Left open: the operator clicks OK on it, then gives up.
    ClickInDialog(u"RzBitBtn1");
    ClickInDialog(u"RzBitBtn2");
  });
  EXPECT_TRUE(closed) << "the dialog stayed open after the line failed";
  ASSERT_TRUE(PumpUntil([&] { return Enabled(u"按钮_联机") && !ShownMessageBoxes().empty(); }));
  interop::PumpFor(std::chrono::milliseconds(300));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u) << UTF8Encode(ShownMessageBoxes().back().Text);
  const String told = ShownMessageBoxes()[0].Text;
  EXPECT_NE(told.find(UTF8ToString(port) + u" failed"), String::npos) << UTF8Encode(told);
  EXPECT_NE(told.find(u"The new test was not prepared."), String::npos) << UTF8Encode(told);
  EXPECT_NE(told.find(u"click \"online\" again"), String::npos) << UTF8Encode(told);
  EXPECT_FALSE(Frm_New->Visible());
  EXPECT_EQ(Main().当前SID, 0);
  EXPECT_EQ(CaptionOf(u"按钮_新建测试"), u"new test");
  EXPECT_FALSE(Enabled(u"按钮_开始测试"));
}

// The line fails while a test records: the test is paused as "pause test" pauses it and the
// message says so. Online on another gauge it stays paused; "continue test" records on, the
// samples' times running on without a gap as after any pause.
TEST_F(RecordingTest, ALineFailureWhileRecordingPausesTheTest) {
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), Ramp(100000))});
  auto spare = StartGauge({"--script", WriteScript(Folder.Path(), Ramp(100000))});
  CreateProgram({gauge->Line(0), spare->Line(0)});
  GoOnline(*gauge);
  PrepareTest();
  Click(u"按钮_开始测试");
  RecordMore(3);

  gauge.reset();
  ASSERT_TRUE(PumpUntil([&] { return Enabled(u"按钮_联机") && !ShownMessageBoxes().empty(); }));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  const String told = ShownMessageBoxes()[0].Text;
  EXPECT_NE(told.find(u"The test being recorded is paused."), String::npos) << UTF8Encode(told);
  EXPECT_NE(told.find(u"\"continue test\" to record on or \"stop\" to end the test"), String::npos)
      << UTF8Encode(told);
  ExpectButtons({false, true, true, true}, u"continue test");
  EXPECT_FALSE(Main().测试进行中);
  const int paused = Main().数据计数();

  GoOnline(*spare);
  LetPollsPass(3);
  EXPECT_EQ(Main().数据计数(), paused) << "samples were recorded before \"continue test\"";
  Click(u"按钮_暂停测试");
  ExpectButtons({false, true, true, false}, u"pause test");
  RecordMore(3);
  ExpectContiguousSamples();
}

TEST_F(RecordingTest, RecordPauseContinueAndStopKeepEverySampleWithoutAGap) {
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), Ramp(100000))});
  CreateProgram({gauge->Line(0)});
  GoOnline(*gauge);
  PrepareTest();
  EXPECT_EQ(Main().当前SID, 1);
  ExpectButtons({true, false, false, false}, nullptr);
  // The chart's Y axis follows the gauge's upper limit (80 N).
  EXPECT_EQ(CaptionOf(u"曲线单位显示"), u"N");

  Click(u"按钮_开始测试");
  ExpectButtons({false, true, true, false}, u"pause test");
  RecordMore(5);
  EXPECT_EQ(Main().Part<TTimer>(u"通讯定时器")->Interval(), 100u);

  Click(u"按钮_暂停测试");
  ExpectButtons({false, true, true, true}, u"continue test");
  const int paused = Main().数据计数();
  LetPollsPass(3);
  EXPECT_EQ(Main().数据计数(), paused) << "samples were recorded while paused";

  // Recording again: stop is usable as after start; save waits for the next pause.
  Click(u"按钮_暂停测试");
  ExpectButtons({false, true, true, false}, u"pause test");
  RecordMore(5);

  Click(u"按钮_暂停测试");
  Click(u"按钮_结束测试");
  ExpectButtons({false, false, false, true}, nullptr);
  const int stopped = Main().数据计数();
  LetPollsPass(2);
  EXPECT_EQ(Main().数据计数(), stopped);
  ExpectContiguousSamples();
  // The samples are the gauge's answers in the order given (a poll that timed out on a busy
  // machine may skip one of its values, never reorder them).
  const auto& readings = Main().样本().Readings();
  for (int i = 1; i < Main().数据计数(); ++i)
    EXPECT_GT(StrToFloat(readings[i]), StrToFloat(readings[i - 1])) << "sample " << i + 1;
  EXPECT_EQ(Main().Part<TTimer>(u"通讯定时器")->Interval(), 100u);  // stays until the next online

  Click(u"按钮_新建测试");  // "cancel test"
  EXPECT_EQ(CaptionOf(u"按钮_新建测试"), u"new test");
  EXPECT_FALSE(Enabled(u"按钮_保存测试"));
  EXPECT_EQ(Main().曲线显示()->GetChannel(0)->Count(), 0);
}

// A reading that is not a number is shown but not recorded; the next good one is.
TEST_F(RecordingTest, AReadingThatIsNotANumberIsNotRecorded) {
  CreateProgram();
  Main().测试进行中 = true;
  for (Word notANumber : {Word(0x7FC0), Word(0x7F80), Word(0xFF80)}) {  // NaN, +inf, -inf
    Deliver(Main(), Answer(notANumber, 0, 12, 0));
    EXPECT_EQ(Main().数据计数(), 0);
  }
  Deliver(Main(), Answer(0x4148, 0, 12, 0));
  ASSERT_EQ(Main().数据计数(), 1);
  EXPECT_EQ(Main().样本().Readings()[0], u"12.50");
  EXPECT_EQ(Main().样本().Times()[0], 0.0f);
  EXPECT_EQ(Main().曲线显示()->GetChannel(0)->Count(), 1);
}

// A reading in another unit than the test's is shown but not recorded; the operator is told once
// per change, and the recording goes on when the gauge shows the test's unit again. The test is
// saved with its own unit and the limits it was recorded with.
TEST_F(RecordingTest, AReadingInAnotherUnitIsNotRecorded) {
  CreateProgram();
  constexpr Word N = 0, KN = 1, LBF = 5;
  auto answer = [](Word Unit, Word UpperHigh) {
    TRegValues regs = Answer(0x4148, 0, 12, Unit);  // 12.5
    regs[grUpperHigh] = UpperHigh;
    return regs;
  };
  Deliver(Main(), answer(N, 0x41A0));  // upper limit 20
  Main().按钮_开始测试Click(nullptr);
  Deliver(Main(), answer(N, 0x41A0));
  ASSERT_EQ(Main().数据计数(), 1);

  for (int i = 0; i < 3; ++i) Deliver(Main(), answer(KN, 0x3CA4));  // 0.02
  EXPECT_EQ(CaptionOf(u"单位显示0"), u"KN") << "the display follows the gauge";
  EXPECT_EQ(Main().数据计数(), 1);
  EXPECT_EQ(Main().曲线显示()->GetChannel(0)->Count(), 1);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_NE(ShownMessageBoxes()[0].Text.find(u"KN"), String::npos) << UTF8Encode(ShownMessageBoxes()[0].Text);
  EXPECT_NE(ShownMessageBoxes()[0].Text.find(u"records in N"), String::npos) << UTF8Encode(ShownMessageBoxes()[0].Text);
  EXPECT_EQ(ShownMessageBoxes()[0].Caption, u"software");

  Deliver(Main(), answer(N, 0x41A0));
  EXPECT_EQ(Main().数据计数(), 2);
  // Leaving the unit again is a new change to tell of; then the recording stops in another unit.
  Deliver(Main(), answer(LBF, 0x4090));  // 4.5
  Deliver(Main(), answer(LBF, 0x4090));
  EXPECT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(Main().数据计数(), 2);
  Main().按钮_结束测试Click(nullptr);

  QueueMessageBoxAnswer(IDOK);
  Main().按钮_保存测试Click(nullptr);
  ASSERT_EQ(ShownMessageBoxes().back().Text, u"save data OK!  ");
  EXPECT_EQ(Sqlite3((Folder.Path() / "db.mdb").string(), "SELECT 单位, 上限, (SELECT count(*) FROM 测试数据) FROM 测试列表"),
            "N|20.0|2\n");
}

// A faulty gauge spoils its first answers while a test records: the program keeps handling
// clicks, and every normal answer it gets while recording becomes exactly one sample.
class FaultyGauge : public RecordingTest, public testing::WithParamInterface<const char*> {};

TEST_P(FaultyGauge, LosesNoSampleAndLeavesTheProgramResponsive) {
  auto good = StartGauge({"--script", WriteScript(Folder.Path(), Ramp(1000))});
  auto faulty = StartGauge({"--script", WriteScript(Folder.Path(), Ramp(1000)), "--fault", GetParam(), "--fault-count", "4"});
  CreateProgram({good->Line(0), faulty->Line(0)});
  int normalWhileRecording = 0, faults = 0;
  String shownAfterFault;
  auto* client = Main().Part<TModbusClient>(u"Modbus设备");
  client->OnHoldingRegistersRead = [&](TObject* Sender, const TTransactionInfo& Info, Word Start, Word Count,
                                       const TRegValues& Regs) {
    if (Info.Reply == srNormalReply && Main().测试进行中) ++normalWhileRecording;
    if (Info.Reply != srNormalReply) ++faults;
    Main().Modbus设备HoldingRegistersRead(Sender, Info, Start, Count, Regs);
    if (Info.Reply != srNormalReply) shownAfterFault = CaptionOf(u"实时读数显示");
  };
  GoOnline(*good);
  PrepareTest();
  Click(u"按钮_开始测试");
  RecordMore(3);
  // Offline leaves the recording running; the faulty gauge takes over.
  Click(u"按钮_脱机");
  PickPort(faulty->Line(0));
  Click(u"按钮_联机");
  const int faultsBefore = faults;
  // The gauge's first answers are spoiled; clicks are handled meanwhile.
  Click(u"按钮_暂停测试");
  EXPECT_EQ(CaptionOf(u"按钮_暂停测试"), u"continue test");
  Click(u"按钮_暂停测试");
  EXPECT_EQ(CaptionOf(u"按钮_暂停测试"), u"pause test");
  ASSERT_TRUE(PumpUntil([&] { return faults > faultsBefore; })) << "the faulty gauge never spoiled an answer";
  EXPECT_EQ(shownAfterFault, u"----") << "a spoiled answer left a reading on the display";
  RecordMore(3);
  Click(u"按钮_暂停测试");
  EXPECT_EQ(Main().数据计数(), normalWhileRecording);
  ExpectContiguousSamples();
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyGauge, testing::Values("silent", "exception", "bad-crc"));

}  // namespace
}  // namespace apptest
