// What painting an empty default TiPlot costs at 1280x720, against plain cairo painting
// comparable content (a filled background, a two-pixel bevel, five filled object rectangles)
// into an image surface of the same size in the same program. Both paint into a fresh
// off-screen picture per frame, as the buffered paint does.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>

#include "bench/BenchDir.h"
#include "charting/plot/iPlot.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/graphics/Bitmap.h"

namespace {

class TBenchPlot : public TiPlot {
public:
  using TiPlot::TiPlot;
  using TiComponent::PaintToBitmap;
};

void BM_DefaultPlotPaint(benchmark::State& state) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(0, 0, 1300, 760);
  auto* plot = new TBenchPlot(form.get());
  plot->SetParent(form.get());
  plot->SetBounds(0, 0, 1280, 720);
  for (auto _ : state) benchmark::DoNotOptimize(plot->PaintToBitmap());
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, double r, double g, double b) {
  cairo_set_source_rgb(cr, r, g, b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void BM_PlainCairoComparable(benchmark::State& state) {
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 720);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    FillRect(cr, 0, 0, 1280, 720, 0, 0, 0);
    FillRect(cr, 0, 0, 1280, 1, 0.5, 0.5, 0.5);
    FillRect(cr, 0, 0, 1, 720, 0.5, 0.5, 0.5);
    FillRect(cr, 0, 719, 1280, 1, 1, 1, 1);
    FillRect(cr, 1279, 0, 1, 720, 1, 1, 1);
    FillRect(cr, 60, 60, 1100, 600, 0, 0.5, 0.5);
    FillRect(cr, 2, 2, 1276, 30, 1, 1, 0);
    FillRect(cr, 7, 60, 50, 600, 0, 1, 1);
    FillRect(cr, 60, 660, 1100, 40, 0, 1, 0);
    FillRect(cr, 1160, 60, 80, 600, 1, 0, 1);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_surface_destroy(surface);
  }
}

// Adding n channels, and loading a configuration file of n channels: the fitted complexity
// should be linear, the time per channel about the same at every n.
void BM_AddChannels(benchmark::State& state) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  auto form = std::make_unique<TForm>(nullptr);
  for (auto _ : state) {
    auto* plot = new TBenchPlot(form.get());
    for (int64_t i = 0; i < state.range(0); ++i) plot->AddChannel();
    state.PauseTiming();
    delete plot;
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_LoadConfigurationOfChannels(benchmark::State& state) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  auto form = std::make_unique<TForm>(nullptr);
  TBenchDir dir("plot_bench");
  const String file = UTF8ToString(dir.File("channels.cfg"));
  {
    auto* saved = new TBenchPlot(form.get());
    for (int64_t i = 0; i < state.range(0); ++i) saved->AddChannel();
    saved->SavePropertiesToFile(file);
    delete saved;
  }
  for (auto _ : state) {
    auto* plot = new TBenchPlot(form.get());
    plot->LoadPropertiesFromFile(file);
    state.PauseTiming();
    delete plot;
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_AddChannels)->Arg(1000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadConfigurationOfChannels)->Arg(1000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultPlotPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCairoComparable)->Unit(benchmark::kMicrosecond);
