// Loading an Excel strip-style file (.xst) into the export form's style list, against reading the
// same file with the ini store alone (every key of every section, once), and saving the loaded list
// again, against that load. "ratio" is the form's load time over the store's, "save_ratio" the
// save's over the form's load; at 125, 250 and 500 styles both should stay about the same (load
// and save are linear: "save_us_per_style" flat), and 500 styles load and save in well under a
// second ("form_ms", "save_ms").
//
// The file is the form's own style section repeated: a style list saved by the form, grown to the
// size wanted. Each side's figure is its least processor time over the iterations; an untimed
// round first pays for the first touches of code and memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "bench/BenchCpuTime.h"
#include "bench/BenchDir.h"
#include "bench/BenchFormStep.h"
#include "export/dialog/QExport4Dialog.h"
#include "export/dialog/QExport4DialogClasses.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/ListView.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/system/RegistryStore.h"

using namespace QExport4;

namespace {

TBenchDir& Dir() {
  static TBenchDir dir("style_file_bench");
  return dir;
}

// The form's one saved style, its section repeated Styles times under the names the form gives.
std::string StyleFile(const std::string& OneStyle, int64_t Styles) {
  const std::string header = "[XLS_STYLE_0]";
  const std::string keys = OneStyle.substr(OneStyle.find(header) + header.size());
  const std::string path = Dir().File(("styles-" + std::to_string(Styles) + ".xst").c_str());
  std::ofstream out(path, std::ios::binary);
  for (int64_t i = 0; i < Styles; ++i) out << "[XLS_STYLE_" << i << "]" << keys;
  return path;
}

std::string ReadAll(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void XlsStyleFileLoad(benchmark::State& state) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  RegisterExportDialogClasses();
  TComponent owner(nullptr);
  auto* table = new TMemoryDataSet(&owner);
  table->AddFieldDef(u"PID", ftInteger);
  table->AddRow({Variant(1)});
  table->Open();
  auto* dialog = new TQExport4Dialog(&owner);
  dialog->SetDataSet(table);
  TFormStep step;
  std::string file;
  double formSeconds = std::numeric_limits<double>::max(), storeSeconds = formSeconds, saveSeconds = formSeconds;
  Integer loaded = 0;
  const auto round = [&] {
    step.Queue([&] {
      auto* form = dynamic_cast<TQExport4DialogF*>(Screen->ActiveForm());
      if (file.empty()) {
        form->AddXLSStyle();
        const std::string one = Dir().File("one.xst");
        form->SaveXLSStylesToFile(UTF8ToString(one));
        file = StyleFile(ReadAll(one), state.range(0));
      }
      double start = ThreadCpuSeconds();
      form->LoadXLSStylesFromFile(UTF8ToString(file));
      formSeconds = std::min(formSeconds, ThreadCpuSeconds() - start);
      loaded = form->XLSStylesList()->Items()->Count();
      start = ThreadCpuSeconds();
      form->SaveXLSStylesToFile(UTF8ToString(Dir().File("saved.xst")));
      saveSeconds = std::min(saveSeconds, ThreadCpuSeconds() - start);
      start = ThreadCpuSeconds();
      TIniStore store(CP_UTF8);
      store.LoadFromFile(UTF8ToString(file));
      std::size_t values = 0;
      for (const String& section : store.Sections()) values += store.SectionValues(section).size();
      benchmark::DoNotOptimize(values);
      storeSeconds = std::min(storeSeconds, ThreadCpuSeconds() - start);
      form->SetModalResult(mrCancel);
    });
    dialog->Execute();
  };
  round();
  formSeconds = storeSeconds = saveSeconds = std::numeric_limits<double>::max();
  for (auto _ : state) round();
  if (loaded != state.range(0)) state.SkipWithError("the form did not load every style");
  state.counters["ratio"] = formSeconds / storeSeconds;
  state.counters["form_ms"] = formSeconds * 1000;
  state.counters["store_ms"] = storeSeconds * 1000;
  state.counters["save_ratio"] = saveSeconds / formSeconds;
  state.counters["save_ms"] = saveSeconds * 1000;
  state.counters["save_us_per_style"] = saveSeconds * 1e6 / static_cast<double>(state.range(0));
}
BENCHMARK(XlsStyleFileLoad)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
