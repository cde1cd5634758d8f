// Timing through the pacing relay, which gives the pseudo-terminals real wire time: a poll costs
// at least its bytes on the wire plus the frame-end silence, a reply that takes longer on the wire
// than the silence still arrives as one frame, and an endless reply is cut off without spinning.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <sys/resource.h>

#include "interop_peers.h"
#include "modbus/ModbusComm.h"

using namespace interop;

namespace {

struct Result {
  TTransactionInfo Info;
  TRegValues Regs;
};

// The relay at a baud rate; the library opens end A, the peer end B.
class RelayTiming : public ::testing::Test {
protected:
  void Start(int baud, TBaudRate rate) {
    Relay = std::make_unique<ChildProcess>(
        std::vector<std::string>{ToolPath("pacing-relay"), "--baud", std::to_string(baud)}, 2);
    Connection = std::make_unique<TModbusConnection>(nullptr);
    Connection->SetPort(Relay->Port(0));
    Connection->SetBaudRate(rate);
    Connection->SetParity(psNone);
    Connection->SetSilentInterval(25);
    Connection->SetReceiveTimeout(2000);
    Connection->SetActive(true);
    Client = std::make_unique<TModbusClient>(nullptr);
    Client->SetConnection(Connection.get());
    Client->OnHoldingRegistersRead = [this](TObject*, const TTransactionInfo& info, Word, Word, const TRegValues& regs) {
      Results.push_back({info, regs});
    };
  }
  void StartGauge(int baud) {
    Gauge = std::make_unique<ChildProcess>(
        std::vector<std::string>{ToolPath("gauge-sim"), "--baud", std::to_string(baud), Relay->Line(1)}, 0);
  }
  void TearDown() override {
    Client.reset();
    Connection.reset();
  }
  void Reset() {
    Gauge.reset();
    TearDown();
    Relay.reset();
    Results.clear();
  }
  // The relay's worst lateness in milliseconds, as it reported it.
  double RelayLateness() {
    for (size_t seen = SIZE_MAX; seen != Relay->Lines().size();) {
      seen = Relay->Lines().size();
      Relay->ReadOutput(100);
    }
    double worst = 0;
    for (const std::string& line : Relay->Lines())
      if (line.rfind("late ", 0) == 0) worst = std::max(worst, std::stod(line.substr(5)));
    return worst;
  }
  // Runs Attempt, which starts the relay, until the relay keeps pace through a run: one that ran
  // late showed the receiver gaps the line did not have, and what such a run measured says
  // nothing of the receiver. False when the machine never let it keep pace.
  bool UntilPaced(const std::function<void()>& Attempt) {
    for (int tries = 0; tries < 5; ++tries) {
      if (tries > 0) Reset();
      Attempt();
      if (RelayLateness() < Connection->RealSilentInterval()) return true;
    }
    return false;
  }
  // Queues a read and returns its result and how long it took.
  std::pair<Result, double> Read(Word start, Word count) {
    const size_t want = Results.size() + 1;
    const auto t0 = std::chrono::steady_clock::now();
    Client->ReadHoldingRegisters(start, count);
    if (!PumpUntil([&] { return Results.size() >= want; })) throw std::runtime_error("read never completed");
    return {Results.back(), std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count()};
  }

  std::pair<std::pair<Result, double>, double> OverlongReply();

  std::unique_ptr<ChildProcess> Relay, Gauge;
  std::unique_ptr<TModbusConnection> Connection;
  std::unique_ptr<TModbusClient> Client;
  std::vector<Result> Results;
};

// 8 query and 31 reply characters of 10 bits, then the silence that ends the reply.
TEST_F(RelayTiming, PollCostsWireTimePlusTheFrameEndSilence) {
  struct Case {
    int Baud;
    TBaudRate Rate;
  } cases[] = {{9600, br9600}, {115200, br115200}};
  for (auto c : cases) {
    std::pair<Result, double> poll;
    const bool paced = UntilPaced([&] {
      Start(c.Baud, c.Rate);
      StartGauge(c.Baud);
      Read(0, 13);  // the first poll also waits for the simulator to settle
      poll = Read(0, 13);
    });
    const double wire = 39 * 10 * 1000.0 / c.Baud;
    const double floor = wire + Connection->RealSilentInterval();
    if (paced) {
      EXPECT_EQ(poll.first.Info.Reply, srNormalReply) << c.Baud;
    }
    EXPECT_GE(poll.second, floor * 0.95) << c.Baud;  // a late relay only adds to it
    Reset();
  }
}

// 101 registers: 207 reply characters, 216 ms on the wire at 9600, far longer than the 24 ms
// silence, but with no gap in it.
TEST_F(RelayTiming, LongReplyIsOneFrame) {
  std::pair<Result, double> read;
  if (!UntilPaced([&] {
        Start(9600, br9600);
        StartGauge(9600);
        read = Read(0, 101);
      }))
    GTEST_SKIP() << "the relay never kept pace on this machine";
  auto [result, ms] = read;
  EXPECT_EQ(result.Info.Reply, srNormalReply);
  EXPECT_EQ(result.Info.Retries, 1u);
  EXPECT_EQ(result.Regs.size(), 101u);
  EXPECT_GE(ms, 215 * 0.95);
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A reply longer than any frame (600 characters without a gap, 625 ms on the wire) fills the
// receive buffer: the rest is drained and the attempt fails as invalid, without the receiver
// spinning meanwhile.
TEST_F(RelayTiming, OverlongReplyFailsAsInvalidWithoutSpinning) {
  std::pair<Result, double> read;
  double cpu = 0;
  if (!UntilPaced([&] { std::tie(read, cpu) = OverlongReply(); }))
    GTEST_SKIP() << "the relay never kept pace on this machine";
  auto [result, ms] = read;
  EXPECT_EQ(result.Info.Reply, srInvalidFrame);
  EXPECT_GE(ms, 600.0);  // the surplus was waited out, not left for the next transaction
  EXPECT_LT(cpu, 0.5 * ms / 1000) << "the receive used " << cpu << " s of CPU in " << ms << " ms";
}

// The peer answers a read with 600 characters that never end a frame; the read's result and
// time, and the CPU time spent meanwhile.
std::pair<std::pair<Result, double>, double> RelayTiming::OverlongReply() {
  Start(9600, br9600);
  const int peer = open(Relay->Line(1).c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (peer < 0) throw std::runtime_error("cannot open the relay's far end");
  termios raw{};
  cfmakeraw(&raw);
  tcsetattr(peer, TCSANOW, &raw);
  std::thread answer([peer] {
    Byte query[8];
    size_t got = 0;
    while (got < sizeof query) {
      ssize_t n = read(peer, query + got, sizeof query - got);
      if (n <= 0) return;
      got += size_t(n);
    }
    std::vector<Byte> flood(600, 0x55);
    flood[0] = 0x01;
    flood[1] = 0x03;
    (void)!write(peer, flood.data(), flood.size());
  });
  const double cpu0 = CpuSeconds();
  auto read = Read(0, 13);
  const double cpu = CpuSeconds() - cpu0;
  answer.join();
  close(peer);
  return {read, cpu};
}

}  // namespace
