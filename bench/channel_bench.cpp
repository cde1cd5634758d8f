// What channels cost, in three measures:
//
// - BM_AddXYGrowth: AddXY per point while one channel of a plot grows to 10^7 points (the axes
//   tracking every point, each add a change notification), timed per decade; "ns_<decade>" is
//   the time per point of the points that took the channel into that decade and "worst_ratio"
//   the slowest decade's time over the first's.
// - BM_ProgramScene: the program's chart (1280x720, six channels: the reading, four limit lines
//   and the zero line; a date-time X axis of ten minutes scrolling smoothly; ten points a second)
//   with each channel already holding the argument's number of points: one frame adds a point to
//   every channel, which scrolls the axis, and paints the whole plot.
// - BM_ProgramSceneWindowVsKept: the same scene, each iteration one frame through the window
//   path (the invalidation, the control's paint into the form's back buffer and its copy to the
//   window) and one frame painted straight onto a memory surface kept for the run, in turn;
//   "ms_window" and "ms_kept" are each side's least time per frame and "ratio" the first over the
//   second. Under an X server (DISPLAY set; e.g. xvfb-run -s '-screen 0 1280x1024x24') the window
//   is a real X window, its back buffer shared with the server unless FG_X11_NO_SHM is set;
//   otherwise the form is headless. The label names the path measured.
// - BM_OneChannelInView / BM_MatplotlibSameLine: one channel with all its points in view painted
//   at 1280x720 against matplotlib's Agg renderer drawing the same line at the same size in the
//   same run (bench/plot_channel_matplotlib.py); "ratio" is matplotlib's time over the channel's.
//   BM_OneChannelFirstFrame paints after the channel's point summary was thrown away, so the
//   frame rebuilds it.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "bench/BenchDir.h"
#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "platform/classes/MessageLoop.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/graphics/Bitmap.h"

namespace {

constexpr Integer kWidth = 1280;
constexpr Integer kHeight = 720;
// A tenth of a second in days.
constexpr double kSampleDays = 0.1 / 86400;

class TBenchPlot : public TiPlot {
public:
  using TiPlot::TiPlot;
  using TiComponent::PaintToBitmap;
};

// Where the forms show: the X display DISPLAY names, else headless.
std::string WindowPath() {
  static const bool chosen = [] {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') SetWindowSystem(CreateHeadlessWindowSystem());
    return true;
  }();
  (void)chosen;
  if (WindowSystem().Headless()) return "headless";
  const char* plain = std::getenv("FG_X11_NO_SHM");
  return plain != nullptr && *plain != '\0' ? "x11 without shared memory" : "x11";
}

// A plot of 1280x720 on a shown form.
class TBenchChart {
public:
  TBenchChart() {
    WindowPath();
    FForm = std::make_unique<TForm>(nullptr);
    FForm->SetBounds(0, 0, kWidth + 20, kHeight + 40);
    Plot = new TBenchPlot(FForm.get());
    Plot->SetParent(FForm.get());
    Plot->SetBounds(0, 0, kWidth, kHeight);
    FForm->Show();
    // Painted once before anything is measured.
    ProcessMessages();
  }

  TBenchPlot* Plot;

private:
  std::unique_ptr<TForm> FForm;
};

double Seconds(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// The reading: a slow swing with noise, inside the Y range.
class TReading {
public:
  double Next() {
    ++FStep;
    return 6 * std::sin(FStep * 0.01) + FNoise(FRandom);
  }

private:
  Integer FStep = 0;
  std::mt19937 FRandom{5};
  std::normal_distribution<double> FNoise{0, 0.5};
};

void BM_AddXYGrowth(benchmark::State& state) {
  for (auto _ : state) {
    TBenchChart chart;
    TiPlotChannel* channel = chart.Plot->GetChannel(0);
    chart.Plot->GetXAxis(0)->SetMinSpan(0, 600 * kSampleDays * 10);
    TReading reading;
    const Integer ends[] = {10000, 100000, 1000000, 10000000};
    const char* names[] = {"ns_1e4", "ns_1e5", "ns_1e6", "ns_1e7"};
    Integer added = 0;
    double first = 0, worst = 0, total = 0;
    for (std::size_t step = 0; step < std::size(ends); ++step) {
      const Integer count = ends[step] - added;
      const auto start = std::chrono::steady_clock::now();
      for (; added < ends[step]; ++added) channel->AddXY(added * kSampleDays, reading.Next());
      const double seconds = Seconds(start);
      total += seconds;
      const double perPoint = seconds / count * 1e9;
      if (step == 0) first = perPoint;
      worst = std::max(worst, perPoint / first);
      state.counters[names[step]] = perPoint;
    }
    state.counters["worst_ratio"] = worst;
    state.counters["points_per_s"] = added / total;
    state.SetIterationTime(total);
  }
}

// ---- the program's chart ---------------------------------------------------------------------

class TProgramScene {
public:
  TProgramScene() {
    TBenchPlot* plot = FChart.Plot;
    plot->GetDataView(0)->SetGridLineColor(4079166);
    plot->GetDataCursor(0)->SetVisible(false);
    TiPlotXAxis* x = plot->GetXAxis(0);
    x->SetLabelsFormatStyle(iptfDateTime);
    x->SetDateTimeFormat(u"hh:nn:ss");
    x->SetMinSpan(0, 1.0 / 144);
    TiPlotYAxis* y = plot->GetYAxis(0);
    y->SetMinorCount(2);
    y->SetMinSpan(-10, 20);
    const struct {
      const char16_t* Title;
      TColor Color;
      bool InLegend;
    } channels[] = {{u"data", clLime, true},          {u"up limit", clRed, true},
                    {u"up limit", clRed, false},      {u"low limit", 16744448, false},
                    {u"low limit", 16744448, true},   {u"zero", clYellow, true}};
    for (std::size_t i = 0; i < std::size(channels); ++i) {
      if (i > 0) plot->AddChannel();
      TiPlotChannel* channel = plot->GetChannel(static_cast<Integer>(i));
      channel->SetTitleText(channels[i].Title);
      channel->SetColor(channels[i].Color);
      channel->SetVisibleInLegend(channels[i].InLegend);
      FChannels[i] = channel;
    }
    FChannels[0]->SetTraceLineWidth(2);
  }

  // One poll: a point on every channel.
  void AddSample() {
    const double x = FSamples++ * kSampleDays;
    const double values[] = {FReading.Next(), 8, -8, 3, -3, 0};
    for (std::size_t i = 0; i < FChannels.size(); ++i) FChannels[i]->AddXY(x, values[i]);
  }
  void FillTo(Integer Samples) {
    while (FSamples < Samples) AddSample();
  }
  TBenchPlot* Plot() const { return FChart.Plot; }

private:
  TBenchChart FChart;
  std::array<TiPlotChannel*, 6> FChannels{};
  TReading FReading;
  Integer FSamples = 0;
};

TProgramScene& Scene() {
  static TProgramScene scene;
  return scene;
}

void BM_ProgramScene(benchmark::State& state) {
  TProgramScene& scene = Scene();
  scene.FillTo(state.range(0));
  benchmark::DoNotOptimize(scene.Plot()->PaintToBitmap());
  for (auto _ : state) {
    scene.AddSample();
    benchmark::DoNotOptimize(scene.Plot()->PaintToBitmap());
  }
  state.counters["points_per_channel"] = static_cast<double>(scene.Plot()->GetChannel(0)->Count());
}

void BM_ProgramSceneWindowVsKept(benchmark::State& state) {
  TProgramScene& scene = Scene();
  scene.FillTo(state.range(0));
  TBenchPlot* plot = scene.Plot();
  TBitmap kept(plot->Width(), plot->Height());
  plot->Update();
  plot->iPaintTo(kept.Canvas());
  // Each window frame must be a whole paint of the plot.
  Integer paints = 0;
  plot->OnPaint = [&paints](TObject*, TCanvas*) { ++paints; };
  double window = 1e300, memory = 1e300;
  for (auto _ : state) {
    scene.AddSample();
    auto start = std::chrono::steady_clock::now();
    // The frame-rate limit may hold the sample's repaint back; every measured frame paints.
    plot->Invalidate();
    plot->Update();
    const double windowFrame = Seconds(start);
    scene.AddSample();
    start = std::chrono::steady_clock::now();
    plot->iPaintTo(kept.Canvas());
    memory = std::min(memory, Seconds(start));
    window = std::min(window, windowFrame);
    state.SetIterationTime(windowFrame);
  }
  state.counters["ms_window"] = window * 1e3;
  state.counters["ms_kept"] = memory * 1e3;
  state.counters["ratio"] = window / memory;
  state.counters["paints_per_frame"] = paints / static_cast<double>(state.iterations());
  plot->OnPaint = nullptr;
  state.counters["points_per_channel"] = static_cast<double>(plot->GetChannel(0)->Count());
  state.SetLabel(WindowPath());
}

// ---- one channel, all points in view, against matplotlib ---------------------------------------

TBenchDir& Dir() {
  static TBenchDir dir("channel_bench");
  return dir;
}

// Seconds per frame of each benchmark, for the ratios.
std::map<Integer, double>& ChannelFrameSeconds() {
  static std::map<Integer, double> seconds;
  return seconds;
}

// A random walk of Points values, as the channel and the data file for matplotlib.
struct TLine {
  std::vector<double> Y;
  double Min = 1e300, Max = -1e300;
};

const TLine& Line(Integer Points) {
  static std::map<Integer, TLine> lines;
  TLine& line = lines[Points];
  if (!line.Y.empty()) return line;
  std::mt19937 random(9);
  std::normal_distribution<double> step(0, 1);
  double y = 0;
  for (Integer i = 0; i < Points; ++i) {
    y += step(random);
    line.Y.push_back(y);
    line.Min = std::min(line.Min, y);
    line.Max = std::max(line.Max, y);
  }
  std::ofstream out(Dir().File(("line" + std::to_string(Points) + ".bin").c_str()), std::ios::binary);
  for (Integer i = 0; i < Points; ++i) {
    const double xy[2] = {static_cast<double>(i), line.Y[static_cast<std::size_t>(i)]};
    out.write(reinterpret_cast<const char*>(xy), sizeof xy);
  }
  return line;
}

std::unique_ptr<TBenchChart> OneChannelChart(Integer Points) {
  auto chart = std::make_unique<TBenchChart>();
  TiPlotChannel* channel = chart->Plot->GetChannel(0);
  channel->SetXAxisTrackingEnabled(false);
  channel->SetYAxisTrackingEnabled(false);
  const TLine& line = Line(Points);
  for (Integer i = 0; i < Points; ++i) channel->AddXY(i, line.Y[static_cast<std::size_t>(i)]);
  chart->Plot->GetXAxis(0)->SetMinSpan(0, Points - 1);
  chart->Plot->GetYAxis(0)->SetMinSpan(line.Min, line.Max - line.Min);
  return chart;
}

void BM_OneChannelInView(benchmark::State& state) {
  auto chart = OneChannelChart(state.range(0));
  benchmark::DoNotOptimize(chart->Plot->PaintToBitmap());
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(chart->Plot->PaintToBitmap());
  ChannelFrameSeconds()[state.range(0)] = Seconds(start) / static_cast<double>(state.iterations());
}

void BM_OneChannelFirstFrame(benchmark::State& state) {
  auto chart = OneChannelChart(state.range(0));
  TiPlotChannel* channel = chart->Plot->GetChannel(0);
  for (auto _ : state) {
    // Deleting no points still moves them in storage: the summary is built again.
    channel->DeletePoints(0);
    benchmark::DoNotOptimize(chart->Plot->PaintToBitmap());
  }
}

void BM_MatplotlibSameLine(benchmark::State& state) {
  const Integer points = state.range(0);
  Line(points);
  const std::string command = "/usr/bin/python3 " FG_SOURCE_DIR "/bench/plot_channel_matplotlib.py " +
                              Dir().File(("line" + std::to_string(points) + ".bin").c_str()) + " " +
                              std::to_string(kWidth) + " " + std::to_string(kHeight) + " 10";
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = 0;
    if (pipe == nullptr || std::fscanf(pipe, "%lf", &seconds) != 1) {
      state.SkipWithError("matplotlib did not run (python3-matplotlib installed?)");
      if (pipe != nullptr) pclose(pipe);
      return;
    }
    pclose(pipe);
    state.SetIterationTime(seconds);
    const auto channel = ChannelFrameSeconds().find(points);
    if (channel != ChannelFrameSeconds().end()) state.counters["ratio"] = seconds / channel->second;
  }
}

}  // namespace

BENCHMARK(BM_AddXYGrowth)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramScene)->Arg(6000)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramSceneWindowVsKept)
    ->Arg(10000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneChannelInView)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneChannelFirstFrame)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatplotlibSameLine)->Arg(100000)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
