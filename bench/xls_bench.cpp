// XLS export of 10,000 to 1,000,000 rows x 3 columns (integer, float, text) against xlwt writing
// the same cells in the same run (bench/xls_xlwt_peer.py, up to 100,000 rows). "ratio" is xlwt's
// processor time over ours, the two run in turn and each side's least time taken (a busy machine
// only ever adds to a run's time). The peak resident memory of this process after the export is
// reported as "peak_MB" (the table itself included), how much that peak grew during the exports
// after a first export warmed up as "rss_growth_kb", and the most memory one export added over
// what the process held before it as "export_peak_kb" (flat memory: the same at every size). A
// table of texts that are all distinct shows the time per cell as the shared-string table grows.
//   build/release/bench/xls_bench

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>

#include "bench/BenchCpuTime.h"
#include "bench/BenchDir.h"
#include "bench/BenchMemory.h"
#include "export/biff/QExport4XLS.h"
#include "export/biff/SSTStrings.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

using namespace QExport4;

namespace {

TBenchDir& Dir() {
  static TBenchDir dir("xls_bench");
  return dir;
}

void Fill(TMemoryDataSet& table, Integer rows) {
  table.AddFieldDef(u"ID", ftInteger);
  table.AddFieldDef(u"Force", ftFloat);
  table.AddFieldDef(u"Note", ftWideString, 20);
  for (Integer r = 0; r < rows; ++r) table.AddRow({Variant(r), Variant(r * 0.25), Variant(u"sample " + IntToStr(r % 1000))});
  table.Open();
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_XlsExport(benchmark::State& state) {
  TMemoryDataSet table(nullptr);
  Fill(table, static_cast<Integer>(state.range(0)));
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.SetFileName(UTF8ToString(Dir().File("ours.xls")));
  xls.Execute();  // warm up: caches, code pages, the first allocations
  const double peakBefore = PeakMegabytes();
  long exportPeak = 0;
  for (auto _ : state) {
    const TPeakMemory memory;
    const auto start = std::chrono::steady_clock::now();
    xls.Execute();
    exportPeak = std::max(exportPeak, memory.AddedKilobytes());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
  }
  state.counters["peak_MB"] = PeakMegabytes();
  state.counters["rss_growth_kb"] = (PeakMegabytes() - peakBefore) * 1024.0;
  state.counters["export_peak_kb"] = static_cast<double>(exportPeak);
}

// Every cell a text of its own, arriving in scattered order: the shared-string table grows by
// one entry a cell, so "ns_per_cell" stays flat only while adding a text costs the same at any
// table size.
void BM_XlsDistinctTexts(benchmark::State& state) {
  const Integer cells = static_cast<Integer>(state.range(0));
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"Note", ftWideString, 20);
  // 1000003 is prime to every power of ten: the texts are a permutation of 0..cells-1.
  for (Integer r = 0; r < cells; ++r) table.AddRow({Variant(u"text " + IntToStr(Integer(Int64(r) * 1000003 % cells)))});
  table.Open();
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.SetFileName(UTF8ToString(Dir().File("distinct.xls")));
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    xls.Execute();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["ns_per_cell"] = total / static_cast<double>(state.iterations()) / cells * 1e9;
}

// The shared-string table alone, fed the same scattered distinct texts.
void BM_SharedStringsDistinct(benchmark::State& state) {
  const Integer cells = static_cast<Integer>(state.range(0));
  std::vector<String> texts;
  texts.reserve(cells);
  for (Integer r = 0; r < cells; ++r) texts.push_back(u"text " + IntToStr(Integer(Int64(r) * 1000003 % cells)));
  double total = 0;
  for (auto _ : state) {
    TsstStrings table;
    const auto start = std::chrono::steady_clock::now();
    for (const String& text : texts) benchmark::DoNotOptimize(table.AddString(text));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["ns_per_cell"] = total / static_cast<double>(state.iterations()) / cells * 1e9;
}

// xlwt's processor time for the same cells, as the peer measures it (its start-up left out).
bool XlwtSeconds(int64_t rows, double& seconds) {
  const std::string command =
      "/usr/bin/python3 " FG_SOURCE_DIR "/bench/xls_xlwt_peer.py " + Dir().File("xlwt.xls") + " " + std::to_string(rows);
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  const bool read = std::fscanf(pipe, "%lf", &seconds) == 1;
  return pclose(pipe) == 0 && read;
}

void BM_XlwtSameCells(benchmark::State& state) {
  TMemoryDataSet table(nullptr);
  Fill(table, static_cast<Integer>(state.range(0)));
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.SetFileName(UTF8ToString(Dir().File("ours.xls")));
  xls.Execute();  // warm up, as the peer's own timing leaves its start-up out
  double leastXlwt = std::numeric_limits<double>::max(), leastOurs = leastXlwt;
  for (auto _ : state) {
    double xlwt = 0;
    if (!XlwtSeconds(state.range(0), xlwt)) {
      state.SkipWithError("xlwt did not run (python3-xlwt installed?)");
      return;
    }
    const double start = ThreadCpuSeconds();
    xls.Execute();
    leastOurs = std::min(leastOurs, ThreadCpuSeconds() - start);
    leastXlwt = std::min(leastXlwt, xlwt);
    state.SetIterationTime(xlwt);
  }
  state.counters["ratio"] = leastXlwt / leastOurs;
  state.counters["ours_ms"] = leastOurs * 1000;
}

}  // namespace

BENCHMARK(BM_XlsExport)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsDistinctTexts)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SharedStringsDistinct)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlwtSameCells)->Arg(10000)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
