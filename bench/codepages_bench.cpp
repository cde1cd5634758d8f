// Code-page conversion and linguistic comparison costs: the ANSI text files and sorted string
// lists go through these on every line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/system/CodePages.h"
#include "platform/system/StringUtils.h"

namespace {

String Repeat(const String& piece, int times) {
  String out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Every eighth character is missing from 1252: each one takes the default-character path.
void BM_EncodeWithMissingCharacters(benchmark::State& state) {
  const String text = Repeat(u"Grüße, café 中文 ", static_cast<int>(state.range(0)) / 16);
  for (auto _ : state) benchmark::DoNotOptimize(StringToCodePage(text, 1252));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_EncodeWithMissingCharacters)->Arg(1 << 10)->Arg(1 << 16);

void BM_DecodeDoubleByte(benchmark::State& state) {
  std::string bytes;
  while (bytes.size() < static_cast<std::size_t>(state.range(0))) bytes += "\xD6\xD0\xCE\xC4 abc ";
  for (auto _ : state) benchmark::DoNotOptimize(CodePageToString(bytes, 936));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeDoubleByte)->Arg(1 << 10)->Arg(1 << 16);

void BM_AnsiCompareTextSort(benchmark::State& state) {
  std::vector<String> names;
  for (int i = 0; i < state.range(0); ++i)
    names.push_back(u"COM" + UTF8ToString(std::to_string((i * 7919) % state.range(0))) + u"_Kanal");
  for (auto _ : state) {
    auto copy = names;
    std::sort(copy.begin(), copy.end(), [](const String& a, const String& b) { return AnsiCompareText(a, b) < 0; });
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_AnsiCompareTextSort)->Arg(10000);

}  // namespace
