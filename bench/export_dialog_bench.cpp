// The export dialog against its peer in the same run. "ratio" is the dialog's processor time over
// the peer's (both run on this thread and wait for nothing, so this compares their work without
// the scheduler's noise):
// CSV of 100,000 rows started from the export form (with its progress window, fed once per row)
// against the CSV exporter driven directly on the same rows.
#include <benchmark/benchmark.h>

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
  const String file = UTF8ToString(Dir().File("dialog.csv"));
  TFormStep step, press;
  TQExport4DialogF* form = nullptr;
  // The run waits for the progress window's button once the file is written.
  dialog->OnEndExport = [&](TObject*) {
    press.Queue([&] {
      for (Integer i = 0; i < form->ComponentCount(); ++i)
        if (auto* progress = dynamic_cast<TfmQExport4Progress*>(form->Components(i))) progress->SetModalResult(mrOk);
    });
  };
  double dialogSeconds = 0, directSeconds = 0;
  for (auto _ : state) {
    step.Queue([&] {
      form = ShownForm();
      form->SetExportType(aeCSV);
      form->SetFileName(file);
      const double start = ThreadCpuSeconds();
      form->StartExport();
      dialogSeconds += ThreadCpuSeconds() - start;
      form->SetModalResult(mrCancel);
    });
    dialog->Execute();

    TQExport4ASCII direct(nullptr);
    direct.SetExportType(etCSV);
    direct.SetDataSet(table);
    direct.SetFileName(UTF8ToString(Dir().File("direct.csv")));
    const double start = ThreadCpuSeconds();
    direct.Execute();
    directSeconds += ThreadCpuSeconds() - start;
  }
  state.counters["ratio"] = dialogSeconds / directSeconds;
}
BENCHMARK(CsvThroughTheDialog)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
