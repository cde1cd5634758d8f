// The export dialog against its peer in the same run. "ratio" is the dialog's processor time over
// the peer's (both run on this thread and wait for nothing, so this compares their work without
// the scheduler's noise):
// CSV of 100,000 rows started from the export form (with its progress window, fed once per row)
// against the CSV exporter driven directly on the same rows.
//
// Each iteration opens the form and, while it is shown, presses Start once and runs the bare
// exporter once, in turns first and second, so neither side always finds the caches and the heap
// as the other left them. Other work on the machine only ever adds to a run's processor time (a
// busy sibling core, caches shared with it), so each side's figure is its least time over the
// iterations, and the ratio is of those two; an untimed round first pays for the first touches of
// code and memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>

#include "bench/BenchCpuTime.h"
#include "bench/BenchDir.h"
#include "bench/BenchFormStep.h"
#include "export/core/QExport4ASCII.h"
#include "export/dialog/QExport4Dialog.h"
#include "export/dialog/QExport4DialogClasses.h"
#include "export/dialog/QExport4DialogForm.h"
#include "export/dialog/QExport4Progress.h"
#include "platform/classes/MessageLoop.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/data/MemoryDataSet.h"

using namespace QExport4;

namespace {

TBenchDir& Dir() {
  static TBenchDir dir("export_dialog_bench");
  return dir;
}

void FillRows(TMemoryDataSet& table, int rows) {
  table.AddFieldDef(u"PID", ftInteger);
  table.AddFieldDef(u"Time", ftWideString, 20);
  table.AddFieldDef(u"Reading", ftFloat);
  for (int i = 1; i <= rows; ++i) table.AddRow({Variant(i), Variant(u"0.5"), Variant(i * 0.25)});
  table.Open();
}

TQExport4DialogF* ShownForm() { return dynamic_cast<TQExport4DialogF*>(Screen->ActiveForm()); }

struct TPairSeconds {
  double Dialog = 0, Direct = 0;
};

void CsvThroughTheDialog(benchmark::State& state) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  RegisterExportDialogClasses();
  const int rows = static_cast<int>(state.range(0));
  TComponent owner(nullptr);
  auto* table = new TMemoryDataSet(&owner);
  FillRows(*table, rows);
  auto* dialog = new TQExport4Dialog(&owner);
  dialog->SetDataSet(table);
  dialog->SetShowFile(false);
  const String dialogFile = UTF8ToString(Dir().File("dialog.csv"));
  const String directFile = UTF8ToString(Dir().File("direct.csv"));
  TFormStep step, press;
  TQExport4DialogF* form = nullptr;
  // The run waits for the progress window's button once the file is written.
  dialog->OnEndExport = [&](TObject*) {
    press.Queue([&] {
      for (Integer i = 0; i < form->ComponentCount(); ++i)
        if (auto* progress = dynamic_cast<TfmQExport4Progress*>(form->Components(i))) progress->SetModalResult(mrOk);
    });
  };
  // What a user's Start press does, from the press until the run has closed its progress window.
  const auto pressStart = [&] {
    const double start = ThreadCpuSeconds();
    form->StartExport();
    return ThreadCpuSeconds() - start;
  };
  const auto runDirect = [&] {
    TQExport4ASCII direct(nullptr);
    direct.SetExportType(etCSV);
    direct.SetDataSet(table);
    direct.SetFileName(directFile);
    const double start = ThreadCpuSeconds();
    direct.Execute();
    return ThreadCpuSeconds() - start;
  };
  const auto runPair = [&](bool dialogFirst) {
    TPairSeconds pair;
    step.Queue([&] {
      form = ShownForm();
      form->SetExportType(aeCSV);
      form->SetFileName(dialogFile);
      if (dialogFirst) {
        pair.Dialog = pressStart();
        pair.Direct = runDirect();
      } else {
        pair.Direct = runDirect();
        pair.Dialog = pressStart();
      }
      form->SetModalResult(mrCancel);
    });
    dialog->Execute();
    return pair;
  };

  runPair(true);
  TPairSeconds least{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  bool dialogFirst = true;
  for (auto _ : state) {
    const TPairSeconds pair = runPair(dialogFirst);
    dialogFirst = !dialogFirst;
    least.Dialog = std::min(least.Dialog, pair.Dialog);
    least.Direct = std::min(least.Direct, pair.Direct);
  }
  state.counters["ratio"] = least.Dialog / least.Direct;
  state.counters["dialog_ms"] = least.Dialog * 1000;
  state.counters["direct_ms"] = least.Direct * 1000;
}
BENCHMARK(CsvThroughTheDialog)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace
