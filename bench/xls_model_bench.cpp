// The workbook model on large workbooks: load, edit every number cell, save and close a workbook
// of 15,000 to 180,000 rows x 3 columns (integer, float, text; the exporter puts 65,536 rows on a
// sheet and continues on the next). Each step is timed on its own and reported per row
// ("load_ns_per_row", "edit_ns_per_row", "save_ns_per_row", "close_ns_per_row"): every figure
// stays flat while the step is linear in the rows.
//   build/release/bench/xls_model_bench

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

#include "bench/BenchDir.h"
#include "export/biff/QExport4XLS.h"
#include "export/biff/XLSWorkbookModel.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

using namespace QExport4;

namespace {

TBenchDir& Dir() {
  static TBenchDir dir("xls_model_bench");
  return dir;
}

// The exporter's workbook of Rows rows, written once per size.
String Source(Integer Rows) {
  static std::map<Integer, String> made;
  if (auto it = made.find(Rows); it != made.end()) return it->second;
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"ID", ftInteger);
  table.AddFieldDef(u"Force", ftFloat);
  table.AddFieldDef(u"Note", ftWideString, 20);
  for (Integer r = 0; r < Rows; ++r) table.AddRow({Variant(r), Variant(r * 0.25), Variant(u"sample " + IntToStr(r % 1000))});
  table.Open();
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.SetFileName(UTF8ToString(Dir().File(("source_" + std::to_string(Rows) + ".xls").c_str())));
  xls.Execute();
  return made[Rows] = xls.FileName();
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_XlsModelLoadEditSaveClose(benchmark::State& state) {
  const Integer rows = static_cast<Integer>(state.range(0));
  const String source = Source(rows);
  const String saved = UTF8ToString(Dir().File("saved.xls"));
  double load = 0, edit = 0, save = 0, close = 0;
  for (auto _ : state) {
    const double before = load + edit + save + close;
    auto start = std::chrono::steady_clock::now();
    auto file = std::make_unique<TxlsFile>();
    file->SetFileName(source);
    file->Load();
    load += Since(start);

    start = std::chrono::steady_clock::now();
    Integer edited = 0;
    TxlsWorkSheetList& sheets = file->Workbook().WorkSheets();
    for (Integer s = 0; s < sheets.Count(); ++s) {
      TxlsWorkSheet& sheet = *sheets.Items(s);
      for (Integer r = 0; r < sheet.RowCount(); ++r)
        if (TbiffCell* cell = sheet.GetCells(r, 1); cell && cell->IsFloat()) cell->SetAsFloat(cell->AsFloat() + 1), ++edited;
    }
    edit += Since(start);
    if (edited < rows) state.SkipWithError("fewer number cells than rows");

    start = std::chrono::steady_clock::now();
    file->SetFileName(saved);
    file->Save();
    save += Since(start);

    start = std::chrono::steady_clock::now();
    file.reset();
    close += Since(start);
    state.SetIterationTime(load + edit + save + close - before);
  }
  const double perRow = 1e9 / static_cast<double>(state.iterations()) / static_cast<double>(rows);
  state.counters["load_ns_per_row"] = load * perRow;
  state.counters["edit_ns_per_row"] = edit * perRow;
  state.counters["save_ns_per_row"] = save * perRow;
  state.counters["close_ns_per_row"] = close * perRow;
}

}  // namespace

BENCHMARK(BM_XlsModelLoadEditSaveClose)->Arg(15000)->Arg(60000)->Arg(180000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
