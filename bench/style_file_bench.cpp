// Loading a style file into the export form's style list (the Excel page's styles, .xst, and the
// ODS page's strip styles), against reading the same file with the ini store alone (every key of
// every section, once), and saving the loaded list again, against that load. "ratio" is the form's
// load time over the store's, "save_ratio" the save's over the form's load; from 125 to 1,000
// styles both should stay about the same (load and save are linear: "load_us_per_style" and
// "save_us_per_style" flat), and 1,000 styles load in under 100 ms in a release build ("form_ms").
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
#include "platform/controls/SpeedButton.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/system/RegistryStore.h"

using namespace QExport4;

namespace {

TBenchDir& Dir() {
  static TBenchDir dir("style_file_bench");
  return dir;
}

// A page's style list as the benchmark drives it: one style added, the list saved and loaded, and
// the names the form gives its sections (Prefix and a number from First).
struct TStyleList {
  const char* Prefix;
  int64_t First;
  void (*AddOne)(TQExport4DialogF* Form);
  void (TQExport4DialogF::*Save)(const String& FileName);
  void (TQExport4DialogF::*Load)(const String& FileName);
  TListView* (*List)(TQExport4DialogF* Form);
};

const TStyleList kXlsStyles{
    "XLS_STYLE_", 0, [](TQExport4DialogF* Form) { Form->AddXLSStyle(); }, &TQExport4DialogF::SaveXLSStylesToFile,
    &TQExport4DialogF::LoadXLSStylesFromFile, [](TQExport4DialogF* Form) { return Form->XLSStylesList(); }};

TListView* OdsStrips(TQExport4DialogF* Form) {
  return dynamic_cast<TListView*>(Form->FindComponent(u"lvODSSStyles"));
}
const TStyleList kOdsStripStyles{
    "ODS_STRIP_STYLE_", 1,
    [](TQExport4DialogF* Form) {
      Form->SetExportType(aeODS);
      dynamic_cast<TSpeedButton*>(Form->FindComponent(u"bODSAddSStyle"))->Click();
    },
    &TQExport4DialogF::SaveODSStripStyles, &TQExport4DialogF::LoadODSStripStyles, OdsStrips};

// The form's one saved style, its section repeated Styles times under the names the form gives.
std::string StyleFile(const TStyleList& Kind, const std::string& OneStyle, int64_t Styles) {
  const std::string header = "[" + std::string(Kind.Prefix) + std::to_string(Kind.First) + "]";
  const std::string keys = OneStyle.substr(OneStyle.find(header) + header.size());
  const std::string path = Dir().File((std::string(Kind.Prefix) + std::to_string(Styles) + ".ini").c_str());
  std::ofstream out(path, std::ios::binary);
  for (int64_t i = 0; i < Styles; ++i) out << "[" << Kind.Prefix << Kind.First + i << "]" << keys;
  return path;
}

std::string ReadAll(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void StyleFileLoad(benchmark::State& state, const TStyleList& Kind) {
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
        Kind.AddOne(form);
        const std::string one = Dir().File("one.ini");
        (form->*Kind.Save)(UTF8ToString(one));
        file = StyleFile(Kind, ReadAll(one), state.range(0));
      }
      double start = ThreadCpuSeconds();
      (form->*Kind.Load)(UTF8ToString(file));
      formSeconds = std::min(formSeconds, ThreadCpuSeconds() - start);
      loaded = Kind.List(form)->Items()->Count();
      start = ThreadCpuSeconds();
      (form->*Kind.Save)(UTF8ToString(Dir().File("saved.ini")));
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
  state.counters["load_us_per_style"] = formSeconds * 1e6 / static_cast<double>(state.range(0));
  state.counters["save_ratio"] = saveSeconds / formSeconds;
  state.counters["save_ms"] = saveSeconds * 1000;
  state.counters["save_us_per_style"] = saveSeconds * 1e6 / static_cast<double>(state.range(0));
}
BENCHMARK_CAPTURE(StyleFileLoad, Xls, kXlsStyles)
    ->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(StyleFileLoad, OdsStrips, kOdsStripStyles)
    ->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
