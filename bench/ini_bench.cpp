// Reading a whole ini section, as the exporters' option files and the settings store do: the
// fitted complexity (reported per run) should be linear in the section's entries, and the time
// per entry about the same at 2,000 and at 8,000 entries.
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench/BenchDir.h"
#include "platform/system/IniFiles.h"

namespace {

// A section of Entries keys with short values.
std::string SectionFile(const TBenchDir& dir, int64_t entries) {
  const std::string path = dir.File("section.ini");
  std::ofstream out(path, std::ios::binary);
  out << "[Fields]\r\n";
  for (int64_t i = 0; i < entries; ++i) out << "Field" << i << "=Value " << i << "\r\n";
  return path;
}

void BM_MemIniReadSectionValues(benchmark::State& state) {
  TBenchDir dir("ini_bench");
  TMemIniFile ini(UTF8ToString(SectionFile(dir, state.range(0))));
  TStringList values;
  for (auto _ : state) ini.ReadSectionValues(u"Fields", &values);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MemIniReadSectionValues)->Arg(2000)->Arg(8000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_IniFileReadSectionValues(benchmark::State& state) {
  TBenchDir dir("ini_bench");
  TIniFile ini(UTF8ToString(SectionFile(dir, state.range(0))));
  TStringList values;
  for (auto _ : state) ini.ReadSectionValues(u"Fields", &values);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IniFileReadSectionValues)->Arg(2000)->Arg(8000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_IniFileReadSection(benchmark::State& state) {
  TBenchDir dir("ini_bench");
  TIniFile ini(UTF8ToString(SectionFile(dir, state.range(0))));
  TStringList keys;
  for (auto _ : state) ini.ReadSection(u"Fields", &keys);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IniFileReadSection)->Arg(2000)->Arg(8000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
