// The force-gauge program's own work, with its forms created as the program creates them
// (headless) over a db.mdb in a scratch folder:
// - replaying a stored test without animation (view graph) against the same replay written
//   directly on plain SQLite (one prepared SELECT of the test's readings into the same chart), in
//   the same run; "ratio" is ours over the plain one, and the time per point stays flat from
//   10,000 to 100,000 samples;
// - the CPU the program takes while online and polling the gauge simulator on a pseudo-terminal
//   with nothing else to do: "core_share" is process CPU time over wall time (1 = a whole core).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/ForceGaugeProgram.h"
#include "app/MainWindow.h"
#include "bench/BenchDir.h"
#include "bench/BenchSqlite.h"
#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotChannel.h"
#include "platform/classes/Application.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/data/AdoDataSet.h"
#include "serialport/CPortCtl.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

TBenchDir& Dir() {
  static TBenchDir dir("forcegauge_bench");
  return dir;
}

std::string Schema() {
  std::ifstream file(FG_SOURCE_DIR "/resources/db/schema.sql", std::ios::binary);
  if (!file) std::abort();
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// A db.mdb in its own folder holding test 1 with Samples samples as the program saves them.
std::string DatabaseWithTest(int Samples) {
  const std::string folder = Dir().File(("replay-" + std::to_string(Samples)).c_str());
  std::filesystem::create_directories(folder);
  const std::string file = ::FreshDatabase(Dir(), ("replay-" + std::to_string(Samples) + "/db.mdb").c_str(),
                                           Schema().c_str());
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const std::string fill =
      "BEGIN; INSERT INTO [测试列表] VALUES(1, 'bench', 'b', '12/13/2026 10:15:00 AM', 'N', 80, 20, 'd', 999.5, -999.5, "
      "NULL); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(Samples) +
      ") INSERT INTO [测试数据] SELECT '1', printf('%.1f', (i - 1) * 0.1), i, printf('%.2f', (i % 2000) - 999.5) "
      "FROM n; COMMIT";
  Exec(db, fill.c_str());
  sqlite3_close(db);
  return folder;
}

// The program's four forms, created in Folder (where they open db.mdb), freed at the end.
class TProgram {
public:
  explicit TProgram(const std::string& Folder) {
    // The program's own work, not a display server's: the forms draw off-screen.
    setenv("FG_WINDOW_SYSTEM", "headless", 1);
    std::filesystem::current_path(Folder);
    InitializeUnits();
    FApplication = std::make_unique<TApplication>(nullptr);
    Application->Initialize();
    CreateForceGaugeForms();
    主窗->Show();
    Application->ProcessMessages();
  }
  ~TProgram() {
    FApplication.reset();
    ForgetForceGaugeForms();
    FinalizeUnits();
  }

private:
  std::unique_ptr<TApplication> FApplication;
};

// The replay written directly on SQLite: the test's readings in order into the same chart's six
// channels, as the program lays them out.
double PlainReplaySeconds(const std::string& Folder) {
  sqlite3* db = nullptr;
  sqlite3_open((Folder + "/db.mdb").c_str(), &db);
  TiPlot* chart = 主窗->曲线显示();
  const auto start = Clock::now();
  for (Integer c = 0; c < 6; ++c) chart->GetChannel(c)->Clear();
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT [测试数据] FROM [测试数据] WHERE [SID] = '1'", -1, &select, nullptr);
  int i = 0;
  while (sqlite3_step(select) == SQLITE_ROW) {
    const double x = ++i * 0.1 / 86400;
    const double values[] = {sqlite3_column_double(select, 0), 80, -80, 20, -20, 0};
    for (Integer c = 0; c < 6; ++c) chart->GetChannel(c)->AddXY(x, values[c]);
  }
  sqlite3_finalize(select);
  const std::chrono::duration<double> elapsed = Clock::now() - start;
  sqlite3_close(db);
  return elapsed.count();
}

void BM_ReplayStoredTest(benchmark::State& state) {
  const int samples = static_cast<int>(state.range(0));
  const std::string folder = DatabaseWithTest(samples);
  TProgram program(folder);
  auto* tests = 主窗->Part<TADOTable>(u"测试表");
  tests->First();
  double ours = 0;
  MeasureAgainstPlainSqlite(
      state, [&] { return PlainReplaySeconds(folder); },
      [&] {
        const auto start = Clock::now();
        主窗->菜单_查看图表Click(nullptr);
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        if (主窗->曲线显示()->GetChannel(0)->Count() != samples) std::abort();
        ours += elapsed.count();
        return elapsed.count();
      },
      samples);
  state.counters["us_per_point"] = benchmark::Counter(ours * 1e6 / (double(state.iterations()) * samples));
}
BENCHMARK(BM_ReplayStoredTest)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The gauge simulator on a pseudo-terminal; its first line names the port.
class TGaugeSimulator {
public:
  TGaugeSimulator() {
    int out[2];
    if (pipe(out) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char program[] = FG_TOOLS_DIR "/gauge-sim";
    char pty[] = "--pty";
    char* argv[] = {program, pty, nullptr};
    if (posix_spawn(&FPid, program, &actions, nullptr, argv, environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    FOut = fdopen(out[0], "r");
    char line[256] = {};
    if (!fgets(line, sizeof line, FOut)) std::abort();
    FPort = line;
    FPort.erase(FPort.find_last_not_of("\r\n") + 1);
  }
  ~TGaugeSimulator() {
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
    fclose(FOut);
  }
  const std::string& Port() const { return FPort; }

private:
  pid_t FPid = 0;
  FILE* FOut = nullptr;
  std::string FPort;
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_IdleWhileOnline(benchmark::State& state) {
  TGaugeSimulator gauge;
  setenv("FG_SERIAL_PORTS", gauge.Port().c_str(), 1);
  TProgram program(DatabaseWithTest(10));
  auto* ports = 主窗->Part<CPort::TComComboBox>(u"ComComboBox1");
  ports->SetItemIndex(ports->Items()->IndexOf(UTF8ToString(gauge.Port())));
  主窗->按钮_联机Click(nullptr);
  int answers = 0;
  auto* client = 主窗->Part<TModbusClient>(u"Modbus设备");
  client->OnHoldingRegistersRead = [&](TObject* Sender, const TTransactionInfo& Info, Word Start, Word Count,
                                       const TRegValues& Regs) {
    ++answers;
    主窗->Modbus设备HoldingRegistersRead(Sender, Info, Start, Count, Regs);
  };
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    const int answersBefore = answers;
    const double cpuBefore = CpuSeconds();
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(10)) Application->HandleMessage();
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    cpu += CpuSeconds() - cpuBefore;
    wall += elapsed.count();
    state.SetIterationTime(elapsed.count());
    if (answers - answersBefore < 10) std::abort();  // not polling: the measure would mean nothing
  }
  主窗->按钮_脱机Click(nullptr);
  state.counters["core_share"] = benchmark::Counter(cpu / wall);
  state.counters["answers_per_s"] = benchmark::Counter(answers / wall);
}
BENCHMARK(BM_IdleWhileOnline)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
