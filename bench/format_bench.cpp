// Cost per call of the number text routines that logging and display call most.

#include <benchmark/benchmark.h>

#include "platform/system/FloatText.h"
#include "platform/system/Format.h"

namespace {

// Each benchmark steps round these same eight doubles, so its time per call is a mean over short,
// long, negative, tiny and inexact values such as 0.1 + 0.2. One settings object, built once
// outside the timed loops, serves each call, and DoNotOptimize keeps the text results from being
// discarded.
const TFormatSettings Settings = TFormatSettings::Create(u"C");
const double Values[] = {0.125, 1234.5678, -0.001, 98765.4321, 3.14159265358979, 1e-5, 42, 0.1 + 0.2};

void FormatFloatPicture(benchmark::State& state, const char16_t* picture) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFloat(picture, Values[i++ % std::size(Values)], Settings));
  }
}
BENCHMARK_CAPTURE(FormatFloatPicture, Fixed2, u"0.00");
BENCHMARK_CAPTURE(FormatFloatPicture, Grouped, u"#,###,##0.00");
BENCHMARK_CAPTURE(FormatFloatPicture, Optional, u"0.###");
BENCHMARK_CAPTURE(FormatFloatPicture, Scientific, u"0.00E+00");

void FloatToStrGeneral(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FloatToStr(Values[i++ % std::size(Values)], Settings));
}
BENCHMARK(FloatToStrGeneral);

void FormatFixed(benchmark::State& state) {
  std::size_t i = 0;
  // The braces evaluate left to right, so the second index sees i already raised: the first call
  // formats Values[0] and Values[4].
  for (auto _ : state) benchmark::DoNotOptimize(Format(u"%.1f %.1f m", {Values[i++ % 8], Values[(i + 3) % 8]}, Settings));
}
BENCHMARK(FormatFixed);

}  // namespace
