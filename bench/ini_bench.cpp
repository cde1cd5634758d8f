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

// One read of the "Fields" section per iteration, through the given ini class and read method.
template <class Ini, void (Ini::*Read)(const String&, TStrings*)>
void BM_ReadFields(benchmark::State& state) {
  TBenchDir dir("ini_bench");
  Ini ini(UTF8ToString(SectionFile(dir, state.range(0))));
  TStringList result;
  for (auto _ : state) (ini.*Read)(u"Fields", &result);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ReadFields<TMemIniFile, &TMemIniFile::ReadSectionValues>)
    ->Name("BM_MemIniReadSectionValues")->Arg(2000)->Arg(8000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFields<TIniFile, &TIniFile::ReadSectionValues>)
    ->Name("BM_IniFileReadSectionValues")->Arg(2000)->Arg(8000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFields<TIniFile, &TIniFile::ReadSection>)
    ->Name("BM_IniFileReadSection")->Arg(2000)->Arg(8000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
