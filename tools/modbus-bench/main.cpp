// Modbus benchmarks over real wire time: the gauge poll (13 holding registers from 0) through the
// pacing relay against the gauge simulator, for our client and for a libmodbus client; the CPU
// time of an idle connection and of a 10-per-second poll; and a long run of transactions through
// the simulator (none lost, memory flat). Run from the build tree (it starts tools/gauge-sim and
// tools/pacing-relay next to it), in a release build:
//   modbus-bench [--benchmark_filter=...]      MODBUS_SOAK_COUNT sets the long run (100000)

#include <benchmark/benchmark.h>
#include <modbus/modbus.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>

#include "modbus/ModbusComm.h"
#include "tests/modbus/interop_peers.h"

using namespace interop;

namespace {

std::string SiblingTool(const char* name) {
  char self[4096] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir(self, size_t(n > 0 ? n : 0));
  return dir.substr(0, dir.rfind('/')) + "/" + name;
}

// Relay at a baud rate with the gauge simulator on its far end.
struct PacedGauge {
  explicit PacedGauge(int baud)
      : Relay({SiblingTool("pacing-relay"), "--baud", std::to_string(baud)}, 2),
        Gauge({SiblingTool("gauge-sim"), "--baud", std::to_string(baud), Relay.Line(1)}, 0) {}
  ChildProcess Relay, Gauge;
};

TBaudRate RateOf(int baud) { return baud == 9600 ? br9600 : br115200; }

// The application's connection settings: 8N1, silent interval 25.
std::unique_ptr<TModbusConnection> GaugeConnection(const String& port, int baud) {
  auto c = std::make_unique<TModbusConnection>(nullptr);
  c->SetPort(port);
  c->SetBaudRate(RateOf(baud));
  c->SetParity(psNone);
  c->SetSilentInterval(25);
  c->SetReceiveTimeout(1000);
  return c;
}

// What the timing allows: the 8 query and 31 reply characters on the wire plus the silence that
// ends the reply (the simulator's own turnaround is part of the measurement).
double AllowedPerSecond(int baud, Cardinal silenceMs) {
  return 1000.0 / (39 * 10 * 1000.0 / baud + silenceMs);
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long RssKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Handles messages (blocking, as the application does) until done() holds.
template <class F>
void RunUntil(F done) {
  while (!done()) HandleMessage();
}

void BM_OurPollThroughRelay(benchmark::State& state) {
  const int baud = int(state.range(0));
  PacedGauge line(baud);
  auto connection = GaugeConnection(line.Relay.Port(0), baud);
  connection->SetActive(true);
  TModbusClient client(nullptr);
  client.SetConnection(connection.get());
  size_t done = 0, good = 0;
  client.OnHoldingRegistersRead = [&](TObject*, const TTransactionInfo& info, Word, Word, const TRegValues&) {
    ++done;
    good += info.Reply == srNormalReply;
  };
  for (auto _ : state) {
    const size_t want = done + 1;
    client.ReadHoldingRegisters(0, 13);
    RunUntil([&] { return done >= want; });
  }
  state.counters["polls_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allowed_per_s"] = AllowedPerSecond(baud, connection->RealSilentInterval());
  state.counters["failed"] = double(done - good);
  client.SetConnection(nullptr);
}
BENCHMARK(BM_OurPollThroughRelay)->Arg(9600)->Arg(115200)->Iterations(60)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LibmodbusPollThroughRelay(benchmark::State& state) {
  const int baud = int(state.range(0));
  PacedGauge line(baud);
  modbus_t* ctx = modbus_new_rtu(line.Relay.Line(0).c_str(), baud, 'N', 8, 1);
  modbus_set_slave(ctx, 1);
  if (modbus_connect(ctx) != 0) {
    state.SkipWithError("libmodbus cannot open the relay");
    modbus_free(ctx);
    return;
  }
  modbus_set_response_timeout(ctx, 1, 0);
  uint16_t regs[13];
  int failed = 0;
  for (auto _ : state) failed += modbus_read_registers(ctx, 0, 13, regs) != 13;
  state.counters["polls_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["failed"] = failed;
  modbus_close(ctx);
  modbus_free(ctx);
}
BENCHMARK(BM_LibmodbusPollThroughRelay)->Arg(9600)->Arg(115200)->Iterations(60)->UseRealTime()->Unit(benchmark::kMillisecond);

// CPU share of one core (all threads of this process) while the connection is open: idle (first
// argument 0) or polled every 100 ms (1) by a message-loop timer, as the application's poll timer
// does, for 5 s, at the baud rate of the second argument.
void BM_ConnectionCpu(benchmark::State& state) {
  const bool polling = state.range(0) != 0;
  const int baud = int(state.range(1));
  PacedGauge line(baud);
  auto connection = GaugeConnection(line.Relay.Port(0), baud);
  connection->SetActive(true);
  TModbusClient client(nullptr);
  client.SetConnection(connection.get());
  size_t polls = 0;
  client.OnHoldingRegistersRead = [&](TObject*, const TTransactionInfo& info, Word, Word, const TRegValues&) {
    polls += info.Reply == srNormalReply;
  };
  HWND timerWindow = AllocateHWnd([&](TMessage& m) {
    if (m.Msg == WM_TIMER) client.ReadHoldingRegisters(0, 13);
  });
  for (auto _ : state) {
    if (polling) SetTimer(timerWindow, 1, 100);
    bool over = false;
    HWND endWindow = AllocateHWnd([&](TMessage& m) { over = m.Msg == WM_TIMER; });
    SetTimer(endWindow, 1, 5000);
    const double cpu0 = CpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    RunUntil([&] { return over; });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["cpu_percent"] = 100 * (CpuSeconds() - cpu0) / wall;
    KillTimer(timerWindow, 1);
    DeallocateHWnd(endWindow);
  }
  state.counters["good_polls"] = double(polls);
  DeallocateHWnd(timerWindow);
  client.SetConnection(nullptr);
}
BENCHMARK(BM_ConnectionCpu)->Args({0, 9600})->Args({1, 9600})->Args({1, 115200})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// A long run of polls straight through the simulator's pseudo-terminal (no relay), 50 queued at
// a time: every one must come back normal, and the resident memory must stay where it settled.
void BM_SoakThroughSimulator(benchmark::State& state) {
  const char* env = std::getenv("MODBUS_SOAK_COUNT");
  const size_t total = env ? size_t(std::atol(env)) : 100000;
  ChildProcess gauge({SiblingTool("gauge-sim"), "--pty"}, 1);
  auto connection = GaugeConnection(gauge.Port(0), 115200);
  connection->SetActive(true);
  TModbusClient client(nullptr);
  client.SetConnection(connection.get());
  size_t done = 0, good = 0;
  client.OnHoldingRegistersRead = [&](TObject*, const TTransactionInfo& info, Word, Word, const TRegValues& regs) {
    ++done;
    good += info.Reply == srNormalReply && regs.size() == 13;
  };
  long rssSettled = 0, rssPeak = 0;
  for (auto _ : state) {
    size_t queued = 0, reported = 0;
    while (done < total) {
      while (queued < total && queued - done < 50) {
        client.ReadHoldingRegisters(0, 13);
        ++queued;
      }
      HandleMessage();
      if (done >= 1000 && rssSettled == 0) rssSettled = RssKiB();
      rssPeak = std::max(rssPeak, RssKiB());
      if (done / 10000 > reported) {
        reported = done / 10000;
        std::fprintf(stderr, "soak: %zu done, rss %ld KiB\n", done, RssKiB());
      }
    }
  }
  state.counters["transactions"] = double(done);
  state.counters["lost_or_failed"] = double(total - good);
  state.counters["rss_settled_KiB"] = double(rssSettled);
  state.counters["rss_peak_KiB"] = double(rssPeak);
  state.counters["per_s"] = benchmark::Counter(double(done), benchmark::Counter::kIsRate);
  client.SetConnection(nullptr);
}
BENCHMARK(BM_SoakThroughSimulator)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
