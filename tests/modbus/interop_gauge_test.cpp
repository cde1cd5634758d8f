// Our client against the gauge simulator (a libmodbus server in its own process): the
// application's poll decodes exactly what the gauge sends, remote keys show in the next poll,
// and every fault mode of the simulator ends in the verdict the retry rules call for.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "interop_peers.h"
#include "modbus/ModbusComm.h"

using namespace interop;

namespace {

float FloatOf(Word high, Word low) {
  const uint32_t bits = uint32_t(high) << 16 | low;
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

struct Poll {
  TTransactionInfo Info;
  TRegValues Regs;
};

// How long the client waits for the simulator's answer: generous where an answer must come, since
// the simulator is a process of its own on a machine that may be busy; short where the test waits
// for the time-out itself.
constexpr Cardinal AnswerTimeout = 5000, SilenceTimeout = 300;

// The application's side: one connection and one client at address 1, 9600 8N1.
class GaugeLink {
public:
  explicit GaugeLink(const String& port, Cardinal maxRetries = 1, bool echo = false,
                     Cardinal receiveTimeout = AnswerTimeout) {
    Connection = std::make_unique<TModbusConnection>(nullptr);
    Connection->SetPort(port);
    Connection->SetBaudRate(br9600);
    Connection->SetParity(psNone);
    Connection->SetSilentInterval(25);
    Connection->SetReceiveTimeout(receiveTimeout);
    Connection->SetMaxRetries(maxRetries);
    Connection->SetEchoQueryBeforeReply(echo);
    Connection->SetActive(true);
    Client = std::make_unique<TModbusClient>(nullptr);
    Client->SetConnection(Connection.get());
    Client->OnHoldingRegistersRead = [this](TObject*, const TTransactionInfo& info, Word, Word, const TRegValues& regs) {
      Polls.push_back({info, regs});
    };
    Client->OnSingleRegisterWrite = [this](TObject*, const TTransactionInfo& info, Word, Word) {
      Writes.push_back(info);
    };
  }
  ~GaugeLink() {
    Client.reset();
    Connection.reset();
  }

  Poll PollOnce() {
    const size_t want = Polls.size() + 1;
    Client->ReadHoldingRegisters(0, 13);
    if (!PumpUntil([&] { return Polls.size() >= want; })) throw std::runtime_error("poll never completed");
    return Polls.back();
  }
  TTransactionInfo PressKey(Word code) {
    const size_t want = Writes.size() + 1;
    Client->WriteSingleRegister(100, code);
    if (!PumpUntil([&] { return Writes.size() >= want; })) throw std::runtime_error("key write never completed");
    return Writes.back();
  }

  std::unique_ptr<TModbusConnection> Connection;
  std::unique_ptr<TModbusClient> Client;
  std::vector<Poll> Polls;
  std::vector<TTransactionInfo> Writes;
};

class ScriptFile {
public:
  explicit ScriptFile(const std::string& text)
      : FPath(std::filesystem::temp_directory_path() / ("gauge-script-" + std::to_string(getpid()) + ".txt")) {
    std::ofstream(FPath) << text;
  }
  ~ScriptFile() { std::filesystem::remove(FPath); }
  std::string Path() const { return FPath.string(); }

private:
  std::filesystem::path FPath;
};

std::unique_ptr<ChildProcess> StartGauge(std::vector<std::string> options) {
  options.insert(options.begin(), ToolPath("gauge-sim"));
  options.push_back("--pty");
  return std::make_unique<ChildProcess>(options, 1);
}

TEST(GaugeSimulator, PollDecodesReadingLimitsRangeAndUnit) {
  ScriptFile script("# forces in newtons\n12.5\n-12.5\n\n100\n");
  auto gauge = StartGauge({"--script", script.Path(), "--range", "31"});
  GaugeLink link(gauge->Port());

  const float expected[] = {12.5f, -12.5f, 100.0f, 12.5f};  // the script repeats
  for (float want : expected) {
    Poll p = link.PollOnce();
    ASSERT_EQ(p.Info.Reply, srNormalReply);
    ASSERT_EQ(p.Regs.size(), 13u);
    EXPECT_EQ(FloatOf(p.Regs[0], p.Regs[1]), want);
    EXPECT_EQ(FloatOf(p.Regs[2], p.Regs[3]), 80.0f);
    EXPECT_EQ(FloatOf(p.Regs[4], p.Regs[5]), 20.0f);
    EXPECT_EQ(FloatOf(p.Regs[6], p.Regs[7]), 50.0f);
    EXPECT_EQ(p.Regs[10], 31);
    EXPECT_EQ(p.Regs[11], 0);
  }
  // 12.5 N is 0x41480000: register 0 carries the high word.
  EXPECT_EQ(link.Polls[0].Regs[0], 0x4148);
  EXPECT_EQ(link.Polls[0].Regs[1], 0x0000);
}

TEST(GaugeSimulator, RemoteKeysShowInTheNextPoll) {
  ScriptFile script("10\n30\n20\n40\n25\n");
  auto gauge = StartGauge({"--script", script.Path()});
  GaugeLink link(gauge->Port());

  EXPECT_EQ(FloatOf(link.PollOnce().Regs[0], 0), 10.0f);
  EXPECT_EQ(link.PressKey(8).Reply, srNormalReply);  // zero: 10 N becomes the new zero
  EXPECT_EQ(FloatOf(link.PollOnce().Regs[0], 0), 20.0f);
  link.PressKey(7);  // peak hold from 20
  EXPECT_EQ(FloatOf(link.PollOnce().Regs[0], 0), 20.0f);  // 20 -> 10 after zero; 20 held
  EXPECT_EQ(FloatOf(link.PollOnce().Regs[0], 0), 30.0f);  // 40 -> 30, a new peak
  Poll held = link.PollOnce();                             // 25 -> 15, the peak stays
  EXPECT_EQ(FloatOf(held.Regs[0], held.Regs[1]), 30.0f);

  link.PressKey(4);  // unit: N -> kN
  Poll kn = link.PollOnce();
  EXPECT_EQ(kn.Regs[11], 1);
  EXPECT_FLOAT_EQ(FloatOf(kn.Regs[2], kn.Regs[3]), 0.08f);
  for (int i = 0; i < 6; ++i) link.PressKey(4);  // all seven units round to N again
  EXPECT_EQ(link.PollOnce().Regs[11], 0);
}

TEST(GaugeSimulator, GeneratedCurveStaysWithinTheRange) {
  auto gauge = StartGauge({});
  GaugeLink link(gauge->Port());
  for (int i = 0; i < 3; ++i) {
    Poll p = link.PollOnce();
    ASSERT_EQ(p.Info.Reply, srNormalReply);
    const float f = FloatOf(p.Regs[0], p.Regs[1]);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 100.0f);
    EXPECT_EQ(p.Regs[10], 12);
  }
}

struct FaultCase {
  const char* Mode;
  Cardinal MaxRetries;
  bool Echo;
  TServerReply Reply;
  Cardinal Retries;
};

class GaugeFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(GaugeFaults, EndInTheRightVerdict) {
  const FaultCase& c = GetParam();
  auto gauge = StartGauge({"--fault", c.Mode});
  GaugeLink link(gauge->Port(), c.MaxRetries, c.Echo, c.Reply == srNone ? SilenceTimeout : AnswerTimeout);
  Poll p = link.PollOnce();
  EXPECT_EQ(p.Info.Reply, c.Reply);
  EXPECT_EQ(p.Info.Retries, c.Retries);
  ASSERT_EQ(p.Regs.size(), 13u);
  if (c.Reply != srNormalReply) {
    // Nothing of a failed reply may pass for data: a short reply keeps the values decoded before
    // the gap, and the last register is never taken from the check bytes.
    EXPECT_EQ(p.Regs[12], 0) << c.Mode;
    if (std::string(c.Mode) != "short") {
      EXPECT_EQ(p.Regs, TRegValues(13, 0)) << c.Mode;
    }
  }
  if (c.Reply == srExceptionReply) {
    EXPECT_EQ(p.Info.ExceptionCode, 4);
    EXPECT_EQ(p.Info.Exception, seServerFailure);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GaugeFaults,
    ::testing::Values(FaultCase{"silent", 2, false, srNone, 2},
                      FaultCase{"exception", 3, false, srExceptionReply, 1},
                      // An answer from another address does not count: the client listens on
                      // until its time-out, then retries.
                      FaultCase{"wrong-address", 2, false, srNone, 2},
                      FaultCase{"bad-crc", 2, false, srInvalidFrame, 2},
                      FaultCase{"short", 3, false, srUnmatchedReply, 1},
                      FaultCase{"echo", 1, false, srInvalidFrame, 1},
                      FaultCase{"echo", 1, true, srNormalReply, 1}),
    [](const auto& info) {
      std::string name = info.param.Mode;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name + (info.param.Echo ? "_expected" : "");
    });

TEST(GaugeSimulator, TwoBadChecksThenAGoodAnswerSucceedsOnTheThirdAttempt) {
  auto gauge = StartGauge({"--fault", "bad-crc", "--fault-count", "2"});
  GaugeLink link(gauge->Port(), 3);
  Poll p = link.PollOnce();
  EXPECT_EQ(p.Info.Reply, srNormalReply);
  EXPECT_EQ(p.Info.Retries, 3u);
}

}  // namespace
