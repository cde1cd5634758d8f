// XLSX export of a gauge table (an integer, a reading, a text; 10,000 to 100,000 rows) against
// libxlsxwriter called in the same process on the same cells, and Python's XlsxWriter and
// openpyxl (their streaming modes) run in the same benchmark, in turn, each side's least time over
// the rounds taken. Counters: "ratio_libxlsxwriter" is our time over libxlsxwriter's and
// "cpu_ratio_libxlsxwriter" the same for processor time (steadier on a busy machine); "ours_ms",
// "libxlsxwriter_ms", "xlsxwriter_ms" and "openpyxl_ms" the writers' times;
// "rss_growth_kb" how much the process's peak memory grew during our exports after a first
// export warmed it up, "export_peak_kb" the most memory one of our exports added over what the
// process held before it (flat memory: both the same at every size). Both writers deflate at
// zlib's default level 6.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchCpuTime.h"
#include "bench/BenchDir.h"
#include "bench/BenchMemory.h"
#include "export/package/QExport4Xlsx.h"
#include "platform/data/MemoryDataSet.h"

using namespace QExport4;

namespace {

TBenchDir& Dir() {
  static TBenchDir dir("xlsx_bench");
  return dir;
}

std::string Note(int i) { return "reading " + std::to_string(i % 1000); }

TMemoryDataSet& Table(int rows) {
  static std::map<int, std::unique_ptr<TMemoryDataSet>> tables;
  auto& table = tables[rows];
  if (!table) {
    table = std::make_unique<TMemoryDataSet>(nullptr);
    table->AddFieldDef(u"ID", ftInteger);
    table->AddFieldDef(u"Force", ftFloat);
    table->AddFieldDef(u"Note", ftWideString, 20);
    for (int i = 1; i <= rows; ++i) table->AddRow({Variant(i), Variant(i * 0.25), Variant(UTF8ToString(Note(i)))});
    table->Open();
  }
  return *table;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ExportSeconds(int rows) {
  TMemoryDataSet& table = Table(rows);
  const auto start = std::chrono::steady_clock::now();
  TQExport4Xlsx exporter(nullptr);
  exporter.SetDataSet(&table);
  exporter.SetFileName(UTF8ToString(Dir().File("ours.xlsx")));
  exporter.Execute();
  return Seconds(start);
}

double LibxlsxwriterSeconds(int rows) {
  const auto start = std::chrono::steady_clock::now();
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(Dir().File("libxlsxwriter.xlsx").c_str(), &options);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  worksheet_write_string(sheet, 0, 0, "ID", nullptr);
  worksheet_write_string(sheet, 0, 1, "Force", nullptr);
  worksheet_write_string(sheet, 0, 2, "Note", nullptr);
  for (int i = 1; i <= rows; ++i) {
    worksheet_write_number(sheet, i, 0, i, nullptr);
    worksheet_write_number(sheet, i, 1, i * 0.25, nullptr);
    worksheet_write_string(sheet, i, 2, Note(i).c_str(), nullptr);
  }
  if (workbook_close(workbook) != LXW_NO_ERROR) std::abort();
  return Seconds(start);
}

// The Python writer's own time for the same cells.
double PythonSeconds(const char* writer, int rows) {
  const std::string command = std::string("/usr/bin/python3 " FG_SOURCE_DIR "/bench/xlsx_peers.py ") + writer + " " +
                              std::to_string(rows) + " " + Dir().File("python.xlsx");
  FILE* pipe = popen(command.c_str(), "r");
  double seconds = 0;
  long peak = 0;
  if (!pipe || std::fscanf(pipe, "%lf %ld", &seconds, &peak) != 2) std::abort();
  pclose(pipe);
  return seconds;
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_XlsxExport(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  ExportSeconds(rows);  // warm up: the table, caches, the first allocations
  LibxlsxwriterSeconds(rows);
  const long peakBefore = PeakKilobytes();
  // Each side's least time over the rounds: a busy machine only ever adds to a run's time.
  const double none = std::numeric_limits<double>::max();
  double ours = none, lib = none, oursCpu = none, libCpu = none, xlsxwriter = none, openpyxl = none;
  long exportPeak = 0;
  for (auto _ : state) {
    const TPeakMemory memory;
    const double cpuStart = ThreadCpuSeconds();
    const double seconds = ExportSeconds(rows);
    const double cpuBetween = ThreadCpuSeconds();
    exportPeak = std::max(exportPeak, memory.AddedKilobytes());
    ours = std::min(ours, seconds);
    lib = std::min(lib, LibxlsxwriterSeconds(rows));
    oursCpu = std::min(oursCpu, cpuBetween - cpuStart);
    libCpu = std::min(libCpu, ThreadCpuSeconds() - cpuBetween);
    xlsxwriter = std::min(xlsxwriter, PythonSeconds("xlsxwriter", rows));
    openpyxl = std::min(openpyxl, PythonSeconds("openpyxl", rows));
    state.SetIterationTime(seconds);
  }
  state.counters["ours_ms"] = benchmark::Counter(ours * 1000);
  state.counters["libxlsxwriter_ms"] = benchmark::Counter(lib * 1000);
  state.counters["ratio_libxlsxwriter"] = benchmark::Counter(ours / lib);
  state.counters["cpu_ratio_libxlsxwriter"] = benchmark::Counter(oursCpu / libCpu);
  state.counters["xlsxwriter_ms"] = benchmark::Counter(xlsxwriter * 1000);
  state.counters["openpyxl_ms"] = benchmark::Counter(openpyxl * 1000);
  state.counters["rss_growth_kb"] = benchmark::Counter(static_cast<double>(PeakKilobytes() - peakBefore));
  state.counters["export_peak_kb"] = benchmark::Counter(static_cast<double>(exportPeak));
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_XlsxExport)
    ->Arg(10'000)
    ->Arg(30'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
