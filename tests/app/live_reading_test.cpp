// The live display: the gauge's answer decoded into the model, unit, reading and limit captions,
// online against the gauge simulator, offline, a line that fails, and every "online" that cannot
// open its port.

#include "tests/app/AppFixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace apptest {
namespace {

using LiveReading = ProgramTest;

const char16_t* const kKeyButtons[] = {u"按钮_设置", u"按钮_翻转", u"按钮_关机", u"按钮_单位",
                                       u"按钮_存储", u"按钮_查看", u"按钮_峰值", u"按钮_置零"};
const char16_t* const kGaugeCaptions[] = {u"型号显示", u"单位显示0", u"单位显示1",
                                          u"上限显示", u"下限显示", u"比较值显示"};

TEST_F(LiveReading, AnswersAreDecodedWithTheDecimalsOfTheirRangeAndUnit) {
  CreateProgram();
  const struct {
    Word High, Low, Range, Unit;
    const char16_t *Model, *Unit_, *Reading, *Upper;
  } cases[] = {
      {0x4148, 0x0000, 12, 0, u"QZ-100N", u"N", u"12.50", u"20.00"},
      {0xC148, 0x0000, 12, 0, u"QZ-100N", u"N", u"-12.50", u"20.00"},
      {0x4148, 0x0000, 0, 0, u"QZ-0.1N", u"N", u"12.5000", u"20.0000"},
      {0x4148, 0x0000, 31, 1, u"QZ-5000kN", u"KN", u"13", u"20"},  // no decimals: rounded half away
      {0x3F80, 0x0000, 27, 6, u"QZ-500kN", u"KLBF", u"1.00", u"20.00"},
      {0x4148, 0x0000, 16, 3, u"QZ-1kN", u"KGF", u"12.50", u"20.00"},
      // Indexes beyond the tables: no name, every decimal the gauge has.
      {0x4148, 0x0000, 40, 9, u"QZ-", u"", u"12.5000", u"20.0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "range " << c.Range << " unit " << c.Unit);
    Deliver(Main(), Answer(c.High, c.Low, c.Range, c.Unit));
    EXPECT_EQ(CaptionOf(u"型号显示"), c.Model);
    EXPECT_EQ(CaptionOf(u"单位显示0"), c.Unit_);
    EXPECT_EQ(CaptionOf(u"单位显示1"), c.Unit_);
    EXPECT_EQ(CaptionOf(u"实时读数显示"), c.Reading);
    EXPECT_EQ(CaptionOf(u"上限显示"), c.Upper);
    EXPECT_EQ(Main().上限值, 20);
    EXPECT_EQ(Main().下限值, 5);
  }
}

// No reading is shown as current once the gauge stops answering soundly; the gauge's settings
// stay, and the next sound answer shows its reading again.
TEST_F(LiveReading, AnAnswerThatIsNotNormalDashesTheReadingAndKeepsTheRest) {
  CreateProgram();
  for (TServerReply reply : {srNone, srInvalidFrame, srUnexpectedReply, srUnmatchedReply, srExceptionReply}) {
    SCOPED_TRACE(int(reply));
    Deliver(Main(), Answer(0x4148, 0, 12, 0));
    ASSERT_EQ(CaptionOf(u"实时读数显示"), u"12.50");
    Deliver(Main(), Answer(0x3F80, 0, 0, 1), reply);
    EXPECT_EQ(CaptionOf(u"实时读数显示"), u"----");
    EXPECT_EQ(CaptionOf(u"型号显示"), u"QZ-100N");
    EXPECT_EQ(CaptionOf(u"单位显示0"), u"N");
    EXPECT_EQ(CaptionOf(u"上限显示"), u"20.00");
  }
}

TEST_F(LiveReading, OnlineShowsTheGaugeAndOfflineEmptiesAllButTheReading) {
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), {12.5})});
  CreateProgram({gauge->Line(0)});
  EXPECT_TRUE(Enabled(u"按钮_联机"));
  EXPECT_FALSE(Enabled(u"按钮_脱机"));
  GoOnline(*gauge);
  ASSERT_TRUE(PumpUntil([&] { return CaptionOf(u"实时读数显示") == u"12.50"; }));
  EXPECT_EQ(CaptionOf(u"型号显示"), u"QZ-100N");
  EXPECT_EQ(CaptionOf(u"单位显示0"), u"N");
  EXPECT_EQ(CaptionOf(u"上限显示"), u"80.00");
  EXPECT_EQ(CaptionOf(u"下限显示"), u"20.00");
  EXPECT_EQ(CaptionOf(u"比较值显示"), u"50.00");
  EXPECT_FALSE(Enabled(u"按钮_联机"));
  EXPECT_TRUE(Enabled(u"按钮_脱机"));
  for (const char16_t* key : kKeyButtons) EXPECT_TRUE(Enabled(key)) << UTF8Encode(key);
  EXPECT_EQ(Main().Part<TTimer>(u"通讯定时器")->Interval(), 200u);

  Click(u"按钮_脱机");
  for (const char16_t* name : kGaugeCaptions) EXPECT_EQ(CaptionOf(name), u"") << UTF8Encode(name);
  EXPECT_EQ(CaptionOf(u"实时读数显示"), u"12.50");
  EXPECT_TRUE(Enabled(u"按钮_联机"));
  EXPECT_FALSE(Enabled(u"按钮_脱机"));
  for (const char16_t* key : kKeyButtons) EXPECT_FALSE(Enabled(key)) << UTF8Encode(key);
  EXPECT_FALSE(Main().Part<TTimer>(u"通讯定时器")->Enabled());
  EXPECT_FALSE(Main().Part<TModbusConnection>(u"Modbus串口")->Active());
}

// The gauge's line hangs up (its simulator killed, as a pulled USB adapter does): the last
// reading is not shown as current, and the program goes offline with one message that names the
// port and says what to do. Pumping on after it brings no second message.
TEST_F(LiveReading, ALineThatFailsTakesTheProgramOfflineWithOneMessage) {
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), {12.5})});
  const std::string port = gauge->Line(0);
  CreateProgram({port});
  GoOnline(*gauge);
  ASSERT_TRUE(PumpUntil([&] { return CaptionOf(u"实时读数显示") == u"12.50"; }));
  ASSERT_TRUE(ShownMessageBoxes().empty());

  gauge.reset();
  ASSERT_TRUE(PumpUntil([&] { return Enabled(u"按钮_联机") && !ShownMessageBoxes().empty(); }))
      << "still online; messages shown: " << ShownMessageBoxes().size();
  interop::PumpFor(std::chrono::milliseconds(500));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  const String told = ShownMessageBoxes()[0].Text;
  EXPECT_NE(told.find(UTF8ToString(port)), String::npos) << UTF8Encode(told);
  EXPECT_NE(told.find(u"click \"online\" again"), String::npos) << UTF8Encode(told);
  EXPECT_EQ(told.find(u"Code:"), String::npos) << UTF8Encode(told);
  EXPECT_EQ(CaptionOf(u"实时读数显示"), u"----");
  for (const char16_t* name : kGaugeCaptions) EXPECT_EQ(CaptionOf(name), u"") << UTF8Encode(name);
  EXPECT_FALSE(Enabled(u"按钮_脱机"));
  for (const char16_t* key : kKeyButtons) EXPECT_FALSE(Enabled(key)) << UTF8Encode(key);
  EXPECT_FALSE(Main().Part<TTimer>(u"通讯定时器")->Enabled());
  EXPECT_FALSE(Main().Part<TModbusConnection>(u"Modbus串口")->Active());
}

// Every way the port can stay shut: nothing picked, a port that is not there (an unplugged
// adapter), a file that is no serial port, a port another program holds. Each is one message that
// names the port and says what to do, and the window stays offline.
TEST_F(LiveReading, AnOnlineThatCannotOpenThePortSaysWhichPortAndWhatToDo) {
  const std::string gone = (Folder.Path() / "ttyGONE").string();
  const std::string notAPort = (Folder.Path() / "notes.txt").string();
  std::ofstream(notAPort) << "not a serial port\n";
  interop::PtyLink held;
  const int holder = open(held.SlavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  CreateProgram({gone, notAPort, held.SlavePath});
  const struct {
    const char* Name;
    std::string Port;
    const char16_t* Said;
  } cases[] = {
      {"nothing picked", "", u"No port is picked in the port list. Pick the gauge's serial port there"},
      {"not there", gone, u"No such file or directory"},
      {"not a serial port", notAPort, u"Inappropriate ioctl for device"},
      {"held by another program", held.SlavePath, u"Device or resource busy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetMessageBoxScript();
    if (!c.Port.empty()) PickPort(c.Port);
    Click(u"按钮_联机");
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    const String told = ShownMessageBoxes()[0].Text;
    EXPECT_NE(told.find(c.Said), String::npos) << UTF8Encode(told);
    if (!c.Port.empty()) {
      EXPECT_NE(told.find(u"could not go online on " + UTF8ToString(c.Port) + u" ("), String::npos) << UTF8Encode(told);
      EXPECT_NE(told.find(u"pick the gauge's port in the list and click \"online\" again"), String::npos)
          << UTF8Encode(told);
    }
    EXPECT_TRUE(Enabled(u"按钮_联机"));
    EXPECT_FALSE(Enabled(u"按钮_脱机"));
    for (const char16_t* key : kKeyButtons) EXPECT_FALSE(Enabled(key)) << UTF8Encode(key);
    EXPECT_FALSE(Main().Part<TTimer>(u"通讯定时器")->Enabled());
  }
  close(holder);
}

TEST_F(LiveReading, ARemoteKeyReachesTheGaugeAsAWriteOfItsCode) {
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), {12.5})});
  CreateProgram({gauge->Line(0)});
  GoOnline(*gauge);
  ASSERT_EQ(CaptionOf(u"单位显示0"), u"N");
  // The simulator moves to its next unit when register 100 is written with 4; the program shows
  // the gauge's unit from the next poll on.
  Click(u"按钮_单位");
  ASSERT_TRUE(PumpUntil([&] { return CaptionOf(u"单位显示0") == u"KN"; }));
  Click(u"按钮_单位");
  ASSERT_TRUE(PumpUntil([&] { return CaptionOf(u"单位显示0") == u"GF"; }));
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

// A gauge that never answers keeps one read out at a time: ticks while it is out ask for nothing,
// and once it has failed the next tick asks again. A key press queued behind the reads tells when
// every read asked for so far has ended.
TEST_F(LiveReading, ThePollAsksAgainOnlyOnceTheReadOutHasEnded) {
  interop::PtyLink silentGauge;
  CreateProgram({silentGauge.SlavePath});
  PickPort(silentGauge.SlavePath);
  Click(u"按钮_联机");
  auto* timer = Main().Part<TTimer>(u"通讯定时器");
  timer->SetEnabled(false);  // the test ticks by hand
  int reads = 0, writes = 0;
  auto* client = Main().Part<TModbusClient>(u"Modbus设备");
  client->OnHoldingRegistersRead = [&](TObject* Sender, const TTransactionInfo& Info, Word Start, Word Count,
                                       const TRegValues& Regs) {
    ++reads;
    Main().Modbus设备HoldingRegistersRead(Sender, Info, Start, Count, Regs);
  };
  client->OnSingleRegisterWrite = [&](TObject*, const TTransactionInfo&, Word, Word) { ++writes; };
  for (int round = 1; round <= 2; ++round) {
    for (int tick = 0; tick < 5; ++tick) Main().通讯定时器Timer(timer);
    Click(u"按钮_置零");
    ASSERT_TRUE(PumpUntil([&] { return writes == round; }));
    EXPECT_EQ(reads, round);
  }
}

}  // namespace
}  // namespace apptest
