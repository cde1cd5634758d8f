// The ADO data sets over SQLite at the sizes the program meets: saving a long test (100,000
// samples appended and posted in one transaction) against plain prepared SQLite inserts of the
// same rows, opening and filtering a 1,000,000-row sample table, and walking a test's 100,000
// filtered rows with Next as the replay and the statistics do.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/BenchDir.h"
#include "bench/BenchSqlite.h"
#include "platform/data/AdoConnection.h"
#include "platform/data/AdoDataSet.h"

namespace {

constexpr int kSaveRows = 100'000;
constexpr int kBigRows = 1'000'000;
constexpr int kTests = 10;  // SIDs 1..10 in the big table: 100,000 rows each

const char kSchema[] =
    "CREATE TABLE [测试数据] ([SID] text, [测试时间] text, [PID] integer, [测试数据] text);"
    "CREATE INDEX [测试数据_SID] ON [测试数据] ([SID]);";

TBenchDir& Dir() {
  static TBenchDir dir("data_bench");
  return dir;
}

std::string FreshDatabase(const char* name) { return ::FreshDatabase(Dir(), name, kSchema); }

String ConnectionString(const std::string& file) {
  return u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + UTF8ToString(file) + u";Persist Security Info=False;";
}

// The sample table of a database file through its own connection, not yet open.
struct TSampleTable {
  explicit TSampleTable(const std::string& file) {
    connection.SetConnectionString(ConnectionString(file));
    table.SetConnection(&connection);
    table.SetTableName(u"测试数据");
  }
  TADOConnection connection{nullptr};
  TADOTable table{nullptr};
};

// The sample text as the program stores it: SID, time "0.0", PID, reading "12.50".
std::string TimeText(int pid) { return std::to_string((pid - 1) / 10) + "." + std::to_string((pid - 1) % 10); }
std::string Reading(int pid) { return std::to_string(pid % 1000) + ".50"; }

double PlainInsertSeconds() {
  const std::string file = FreshDatabase("plain.db");
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const auto start = std::chrono::steady_clock::now();
  Exec(db, "BEGIN");
  InsertPlainSamples(db, kSaveRows, [](int pid) { return std::pair{TimeText(pid), Reading(pid)}; });
  Exec(db, "COMMIT");
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  sqlite3_close(db);
  return elapsed.count();
}

double TableAppendSeconds() {
  TSampleTable samples(FreshDatabase("table.db"));
  TADOTable& table = samples.table;
  table.Open();
  const auto start = std::chrono::steady_clock::now();
  TField* sid = table.FieldByName(u"SID");
  TField* time = table.FieldByName(u"测试时间");
  TField* pidField = table.FieldByName(u"PID");
  TField* reading = table.FieldByName(u"测试数据");
  samples.connection.BeginTrans();
  for (int pid = 1; pid <= kSaveRows; ++pid) {
    table.Append();
    sid->SetAsString(u"1");
    time->SetAsString(UTF8ToString(TimeText(pid)));
    pidField->SetAsInteger(pid);
    reading->SetAsString(UTF8ToString(Reading(pid)));
    table.Post();
  }
  samples.connection.CommitTrans();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

void BM_AppendPost100kInOneTransaction(benchmark::State& state) {
  MeasureAgainstPlainSqlite(state, PlainInsertSeconds, TableAppendSeconds, kSaveRows);
}
BENCHMARK(BM_AppendPost100kInOneTransaction)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 1,000,000 samples of ten tests, made once.
const std::string& BigDatabase() {
  static const std::string file = [] {
    const std::string f = FreshDatabase("big.db");
    sqlite3* db = nullptr;
    sqlite3_open(f.c_str(), &db);
    Exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
             "INSERT INTO [测试数据] SELECT CAST((i - 1) % 10 + 1 AS TEXT), printf('%.1f', i / 10.0), i, "
             "printf('%d.50', i % 1000) FROM n");
    sqlite3_close(db);
    return f;
  }();
  return file;
}

void BM_Open1MRowTable(benchmark::State& state) {
  TSampleTable samples(BigDatabase());
  TADOTable& table = samples.table;
  for (auto _ : state) {
    table.Open();
    benchmark::DoNotOptimize(table.RecordCount());
    table.Close();
  }
}
BENCHMARK(BM_Open1MRowTable)->Unit(benchmark::kMillisecond);

// The program's "select the samples": Filtered off, Filter "SID=n", Filtered on.
void BM_Filter1MRowTable(benchmark::State& state) {
  TSampleTable samples(BigDatabase());
  TADOTable& table = samples.table;
  table.Open();
  int sid = 0;
  for (auto _ : state) {
    table.SetFiltered(false);
    table.SetFilter(u"SID=" + UTF8ToString(std::to_string(sid % kTests + 1)));
    table.SetFiltered(true);
    if (table.RecordCount() != kBigRows / kTests) state.SkipWithError("wrong filtered row count");
    ++sid;
  }
}
BENCHMARK(BM_Filter1MRowTable)->Unit(benchmark::kMillisecond);

// The replay's walk: First, then Next to Eof reading each sample as text.
void BM_Walk100kFilteredRows(benchmark::State& state) {
  TSampleTable samples(BigDatabase());
  TADOTable& table = samples.table;
  table.SetFilter(u"SID=7");
  table.SetFiltered(true);
  table.Open();
  TField* reading = table.FieldByName(u"测试数据");
  for (auto _ : state) {
    Int64 rows = 0;
    for (table.First(); !table.Eof(); table.Next()) {
      benchmark::DoNotOptimize(reading->AsString());
      ++rows;
    }
    if (rows != kBigRows / kTests) state.SkipWithError("wrong walked row count");
  }
  state.SetItemsProcessed(state.iterations() * (kBigRows / kTests));
}
BENCHMARK(BM_Walk100kFilteredRows)->Unit(benchmark::kMillisecond);

}  // namespace
