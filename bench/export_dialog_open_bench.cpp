// Opening the export dialog against opening the program's main window, in the same run
// (headless). The dialog opens over the columns the program exports (a sample number, a time and
// a reading) with 1,000 rows; each opening creates the form with all its pages from its form file,
// fills its lists, shows and paints it, then closes it. The peer creates the main window from its
// form file over an empty db.mdb and shows it. "ratio" is the dialog's time over the main window's.
#include <benchmark/benchmark.h>

#include "bench/BenchFormStep.h"
#include "bench/BenchMainWindow.h"
#include "export/dialog/QExport4Dialog.h"
#include "export/dialog/QExport4DialogClasses.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/data/MemoryDataSet.h"

namespace {

using namespace QExport4;

void BM_OpenExportDialog(benchmark::State& state) {
  TBenchProgram program("export_dialog_open_bench");
  RegisterExportDialogClasses();
  TComponent owner(nullptr);
  auto* table = new TMemoryDataSet(&owner);
  table->AddFieldDef(u"PID", ftInteger);
  table->AddFieldDef(u"测试时间", ftDateTime);
  table->AddFieldDef(u"测试数据", ftFloat);
  for (int i = 1; i <= 1000; ++i) table->AddRow({Variant(i), Variant(46000.0 + i / 86400.0), Variant(i * 0.25)});
  table->Open();
  auto* dialog = new TQExport4Dialog(&owner);
  dialog->SetDataSet(table);

  TFormStep step;
  double mainWindow = 0, opening = 0;
  for (auto _ : state) {
    mainWindow += program.OpenMainWindow();
    double seconds = 0;
    const auto start = BenchClock::now();
    step.Queue([&] {
      Application->ProcessMessages();  // the first paint
      seconds = SecondsSince(start);
      auto* form = dynamic_cast<TQExport4DialogF*>(Screen->ActiveForm());
      if (form == nullptr) std::abort();
      form->SetModalResult(mrCancel);
    });
    dialog->Execute();
    opening += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["main_window_ms"] = benchmark::Counter(mainWindow * 1000 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(opening / mainWindow);
}
BENCHMARK(BM_OpenExportDialog)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
