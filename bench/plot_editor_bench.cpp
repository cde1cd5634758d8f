// Opening the plot's property editor against opening the program's main window, in the same run
// (headless). The editor opens on the main window's own chart, which has the six channels of a
// force test; each opening builds the editor anew (a stay-on-top editor is freed when it closes),
// fills its lists and shows it. The peer creates the main window from its form file over an
// empty db.mdb and shows it. "ratio" is the editor's time over the main window's.
#include <benchmark/benchmark.h>

#include "bench/BenchMainWindow.h"
#include "charting/editor/iPlotEditor.h"
#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotMasterManager.h"

namespace {

// The editor opened on Plot and shown, then closed (which frees it).
double OpenEditor(TiPlot* Plot) {
  const auto start = BenchClock::now();
  Plot->Master()->EditProperties();
  Application->ProcessMessages();
  const double seconds = SecondsSince(start);
  TiPlotEditorForm* editor = Plot->Master()->EditorForm();
  if (editor == nullptr || editor->ListBox(iekChannel)->Items()->Count() != 6) std::abort();
  editor->Close();
  Application->ProcessMessages();
  return seconds;
}

void BM_OpenPlotEditor(benchmark::State& state) {
  TBenchProgram program("plot_editor_bench");
  // The chart the editor opens on lives in a main window of its own, kept for the whole run.
  T主窗* chartWindow = nullptr;
  Application->CreateForm(chartWindow);
  chartWindow->SetName(u"ChartWindow");  // the measured main windows take the form's own name
  chartWindow->Show();
  Application->ProcessMessages();
  TiPlot* plot = chartWindow->曲线显示();
  if (plot->Master()->ChannelManager()->Count() != 6) std::abort();
  plot->SetEditorFormStyle(ipfsStayOnTop);

  double mainWindow = 0, editor = 0;
  for (auto _ : state) {
    mainWindow += program.OpenMainWindow();
    const double seconds = OpenEditor(plot);
    editor += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["main_window_ms"] = benchmark::Counter(mainWindow * 1000 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(editor / mainWindow);
}
BENCHMARK(BM_OpenPlotEditor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
