// CSV export of a test's 100,000 samples (PID, 测试时间, 测试数据 of an SQLite table like the
// program's) through the data-set source, against the sqlite3 shell's own CSV output of the same
// rows (test 1's, picked by the same filter) in the same run. "ratio" is the export's wall time
// over sqlite3's and "cpu_ratio" the same for their processor times (the export's thread, the
// shell's process), each side's least over the iterations: a busy machine only ever adds to a
// run's time, so the least is the steadiest figure of what each side costs. "rss_growth_kb" is how
// much the process's peak memory grew during the export after a first export warmed it up, and
// "export_peak_kb" the most memory one export (opening the table included) added over what the
// process held before it (flat memory: both stay the same whatever the row count).
//
// The Access table export of the same samples, against the sqlite3 shell running a script that
// inserts them in one transaction, in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "bench/BenchCpuTime.h"
#include "bench/BenchDir.h"
#include "bench/BenchMemory.h"
#include "bench/BenchSqlite.h"
#include "export/core/ADO_QExport4Access.h"
#include "export/core/QExport4ASCII.h"
#include "platform/data/AdoConnection.h"
#include "platform/data/AdoDataSet.h"

using namespace QExport4;

namespace {

TBenchDir& Dir() {
  static TBenchDir dir("export_bench");
  return dir;
}

// A table of `rows` samples of test 1, made once per size.
std::string SampleDatabase(int rows) {
  const std::string file = Dir().File(("samples" + std::to_string(rows) + ".db").c_str());
  if (std::filesystem::exists(file)) return file;
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  Exec(db, "CREATE TABLE [测试数据] ([SID] text, [测试时间] text, [PID] integer, [测试数据] text)");
  const std::string fill = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                           std::to_string(rows) +
                           ") INSERT INTO [测试数据] SELECT '1', printf('%.1f', i / 10.0), i, printf('%d.50', i % 1000) FROM n";
  Exec(db, fill.c_str());
  sqlite3_close(db);
  return file;
}

// Wall time and processor time of one side of a comparison; the least of each over the runs.
struct TTimes {
  double Wall = std::numeric_limits<double>::max(), Cpu = std::numeric_limits<double>::max();
  void KeepLeast(const TTimes& run) {
    Wall = std::min(Wall, run.Wall);
    Cpu = std::min(Cpu, run.Cpu);
  }
};

// Times Work; Cpu reads the processor time of whoever does the work (this thread or a child).
template <class F>
TTimes Measure(double (*Cpu)(), F&& Work) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = Cpu();
  Work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), Cpu() - cpuStart};
}

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) std::abort();
}

TTimes SqliteShellTimes(const std::string& database) {
  const std::string command = "sqlite3 -csv " + database + " 'SELECT [PID],[测试时间],[测试数据] FROM [测试数据] WHERE SID=1' > " +
                              Dir().File("sqlite3.csv");
  return Measure(ChildrenCpuSeconds, [&] { Run(command); });
}

// The samples of test 1 as the program's export dialog reads them, open for an exporter.
struct TSamples {
  explicit TSamples(const std::string& database) {
    connection.SetConnectionString(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + UTF8ToString(database));
    table.SetConnection(&connection);
    table.SetTableName(u"测试数据");
    table.SetFilter(u"SID=1");
    table.SetFiltered(true);
    table.Open();
  }
  TADOConnection connection{nullptr};
  TADOTable table{nullptr};
};

TTimes ExportTimes(const std::string& database) {
  return Measure(ThreadCpuSeconds, [&] {
    TSamples samples(database);
    TQExport4ASCII exporter(nullptr);
    exporter.SetDataSet(&samples.table);
    exporter.SetExportType(etCSV);
    exporter.SetCSVComma(u',');
    exporter.ExportedFields()->SetCommaText(u"PID,测试时间,测试数据");
    exporter.SetFileName(UTF8ToString(Dir().File("export.csv")));
    exporter.Execute();
  });
}

// The script the sqlite3 shell runs: the table, then every sample inserted in one transaction.
std::string InsertScript(int rows) {
  const std::string file = Dir().File(("insert" + std::to_string(rows) + ".sql").c_str());
  if (std::filesystem::exists(file)) return file;
  std::ofstream script(file);
  script << "BEGIN;\nCREATE TABLE [ExportResult] ([PID] integer, [测试时间] nvarchar(20), [测试数据] nvarchar(20));\n";
  for (int i = 1; i <= rows; ++i)
    script << "INSERT INTO [ExportResult] VALUES(" << i << ",'" << i / 10 << "." << i % 10 << "','" << i % 1000
           << ".50');\n";
  script << "COMMIT;\n";
  return file;
}

TTimes SqliteInsertTimes(const std::string& script) {
  const std::string target = Dir().File("sqlite3_insert.db");
  std::filesystem::remove(target);
  const std::string command = "sqlite3 " + target + " < " + script;
  return Measure(ChildrenCpuSeconds, [&] { Run(command); });
}

TTimes AccessExportTimes(const std::string& database) {
  const std::string target = Dir().File("access_export.mdb");
  std::filesystem::remove(target);
  return Measure(ThreadCpuSeconds, [&] {
    TSamples samples(database);
    TADO_QExport4Access exporter(nullptr);
    exporter.SetDataSet(&samples.table);
    exporter.ExportedFields()->SetCommaText(u"PID,测试时间,测试数据");
    exporter.SetDatabaseName(UTF8ToString(target));
    exporter.Execute();
  });
}

// "ratio" compares wall times, "cpu_ratio" processor times (steadier on a busy machine).
void ReportRatios(benchmark::State& state, const TTimes& exported, const TTimes& shell) {
  state.counters["sqlite3_ms"] = benchmark::Counter(shell.Wall * 1000);
  state.counters["ratio"] = benchmark::Counter(exported.Wall / shell.Wall);
  state.counters["cpu_ratio"] = benchmark::Counter(exported.Cpu / shell.Cpu);
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_CsvExportOfSamples(benchmark::State& state) {
  const std::string database = SampleDatabase(static_cast<int>(state.range(0)));
  ExportTimes(database);  // warm up: caches, code pages, the first allocations
  const long peakBefore = PeakKilobytes();
  TTimes shell, exported;
  long exportPeak = 0;
  for (auto _ : state) {
    shell.KeepLeast(SqliteShellTimes(database));
    const TPeakMemory memory;
    const TTimes times = ExportTimes(database);
    exportPeak = std::max(exportPeak, memory.AddedKilobytes());
    exported.KeepLeast(times);
    state.SetIterationTime(times.Wall);
  }
  ReportRatios(state, exported, shell);
  state.counters["rss_growth_kb"] = benchmark::Counter(static_cast<double>(PeakKilobytes() - peakBefore));
  state.counters["export_peak_kb"] = benchmark::Counter(static_cast<double>(exportPeak));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CsvExportOfSamples)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

void BM_AccessExportOfSamples(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string database = SampleDatabase(rows);
  const std::string script = InsertScript(rows);
  TTimes shell, exported;
  for (auto _ : state) {
    shell.KeepLeast(SqliteInsertTimes(script));
    const TTimes times = AccessExportTimes(database);
    exported.KeepLeast(times);
    state.SetIterationTime(times.Wall);
  }
  ReportRatios(state, exported, shell);
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_AccessExportOfSamples)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
