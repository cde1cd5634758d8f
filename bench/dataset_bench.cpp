// The data-set layer's own cost, over the in-memory backend: walking a filtered set with Next,
// filtering a million rows in memory, and appending rows one Post at a time. The plain-vector
// walk is the floor the walk is compared with.

#include <benchmark/benchmark.h>

#include "platform/data/MemoryDataSet.h"

namespace {

void DefineSamples(TMemoryDataSet& table) {
  table.AddFieldDef(u"SID", ftWideString, 255);
  table.AddFieldDef(u"测试时间", ftWideString, 255);
  table.AddFieldDef(u"PID", ftInteger);
  table.AddFieldDef(u"测试数据", ftWideString, 255);
}

// rows samples of tests 1..tests, interleaved as tests saved one after another would not be:
// every test's rows are spread over the whole table, the worst case for a filter.
void AddSamples(TMemoryDataSet& table, Integer rows, Integer tests) {
  for (Integer i = 0; i < rows; ++i)
    table.AddRow({Variant(String(1, static_cast<Char>(u'1' + i % tests))), Variant(u"0.1"), Variant(i + 1), Variant(u"12.50")});
}

void BM_WalkFiltered100kWithNext(benchmark::State& state) {
  TMemoryDataSet table(nullptr);
  DefineSamples(table);
  AddSamples(table, 200000, 2);
  table.SetFilter(u"SID=1");
  table.SetFiltered(true);
  table.Open();
  TField* reading = table.FieldByName(u"测试数据");
  for (auto _ : state) {
    double sum = 0;
    for (table.First(); !table.Eof(); table.Next()) sum += reading->AsString().size();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * table.RecordCount());
}
BENCHMARK(BM_WalkFiltered100kWithNext)->Unit(benchmark::kMillisecond);

void BM_WalkPlainVector100k(benchmark::State& state) {
  std::vector<std::vector<Variant>> rows;
  for (Integer i = 0; i < 100000; ++i) rows.push_back({Variant(u"1"), Variant(u"0.1"), Variant(i + 1), Variant(u"12.50")});
  for (auto _ : state) {
    double sum = 0;
    for (const auto& row : rows) sum += VarToStr(row[3]).size();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * rows.size());
}
BENCHMARK(BM_WalkPlainVector100k)->Unit(benchmark::kMillisecond);

void BM_FilterInMemory1M(benchmark::State& state) {
  TMemoryDataSet table(nullptr);
  DefineSamples(table);
  AddSamples(table, 1000000, 8);
  table.SetFilter(u"SID=3");
  table.Open();
  for (auto _ : state) {
    table.SetFiltered(true);
    benchmark::DoNotOptimize(table.RecordCount());
    table.SetFiltered(false);
  }
}
BENCHMARK(BM_FilterInMemory1M)->Unit(benchmark::kMillisecond);

void BM_AppendPost100k(benchmark::State& state) {
  std::unique_ptr<TMemoryDataSet> table;
  for (auto _ : state) {
    state.PauseTiming();
    table = std::make_unique<TMemoryDataSet>(nullptr);  // the previous table is freed untimed
    DefineSamples(*table);
    table->Open();
    TField* sid = table->FieldByName(u"SID");
    TField* time = table->FieldByName(u"测试时间");
    TField* pid = table->FieldByName(u"PID");
    TField* data = table->FieldByName(u"测试数据");
    state.ResumeTiming();
    for (Integer i = 1; i <= 100000; ++i) {
      table->Append();
      sid->SetAsString(u"7");
      time->SetAsString(u"0.1");
      pid->SetAsInteger(i);
      data->SetAsString(u"12.50");
      table->Post();
    }
  }
}
BENCHMARK(BM_AppendPost100k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
