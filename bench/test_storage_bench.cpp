// Saving a recorded test of 100,000 samples through the program's save path (the ADO tables in
// one transaction) against plain SQLite prepared inserts of the same rows in one transaction, in
// the same run. "ratio" is the save's time over the plain inserts'; the goal is at most 2.
// Deleting such a test through the tables against one plain DELETE of its rows, to show that the
// delete costs in proportion to the samples.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/store/TestStorage.h"
#include "app/store/TestTables.h"
#include "bench/BenchDir.h"
#include "bench/BenchSqlite.h"
#include "platform/data/AdoDataSet.h"
#include "platform/system/NumberText.h"

namespace {

constexpr int kSamples = 100'000;

// The program's own schema, so the benchmark measures the tables the program writes.
const std::string& Schema() {
  static const std::string schema = [] {
    std::ifstream file(FG_SOURCE_DIR "/resources/db/schema.sql", std::ios::binary);
    if (!file) std::abort();
    return std::string(std::istreambuf_iterator<char>(file), {});
  }();
  return schema;
}

TBenchDir& Dir() {
  static TBenchDir dir("test_storage_bench");
  return dir;
}

std::string FreshDatabase(const char* name) { return ::FreshDatabase(Dir(), name, Schema().c_str()); }

// The recorder's buffers after 100,000 samples.
struct TBuffers {
  TBuffers() {
    double elapsed = 0;
    for (int i = 1; i <= kSamples; ++i, elapsed += 0.1) {
      times.push_back(static_cast<float>(elapsed));
      readings.push_back(IntToStr(i % 1000) + u".50");
    }
  }
  std::vector<float> times;
  std::vector<String> readings;
};

const TBuffers& Buffers() {
  static const TBuffers buffers;
  return buffers;
}

double PlainInsertSeconds() {
  const std::string file = FreshDatabase("plain.db");
  const TBuffers& buffers = Buffers();
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const auto start = std::chrono::steady_clock::now();
  Exec(db, "BEGIN");
  Exec(db, "INSERT INTO [测试列表] VALUES(1, 'test', 'batch', '12/13/2026 10:15:00 AM', 'N', 2.5, 1.5, 'd', 999.5, 0.5, "
           "NULL)");
  InsertPlainSamples(db, kSamples, [&](int pid) {
    char time[32];
    const int timeLength = std::snprintf(time, sizeof time, "%.1f", buffers.times[pid - 1]);
    return std::pair{std::string(time, timeLength), UTF8Encode(buffers.readings[pid - 1])};
  });
  Exec(db, "COMMIT");
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  sqlite3_close(db);
  return elapsed.count();
}

// The program's connection and its two tables over a database file, open.
struct TProgramTables {
  explicit TProgramTables(const std::string& file) { OpenTestTables(connection, tests, samples, file); }
  TADOConnection connection{nullptr};
  TADOTable tests{nullptr};
  TADOTable samples{nullptr};
};

TRecordedTest RecordedTest() {
  TRecordedTest test;
  test.SID = 1;
  test.Name = u"test";
  test.Batch = u"batch";
  test.Description = u"d";
  test.UnitCaption = u"N";
  test.UpperLimitCaption = u"2.5";
  test.LowerLimitCaption = u"1.5";
  test.DateTimeText = u"12/13/2026 10:15:00 AM";
  test.Times = Buffers().times;
  test.Readings = Buffers().readings;
  test.Count = kSamples;
  return test;
}

double SaveSeconds() {
  TProgramTables tables(FreshDatabase("save.db"));
  const TRecordedTest test = RecordedTest();
  const auto start = std::chrono::steady_clock::now();
  SaveRecordedTest(tables.connection, tables.tests, tables.samples, test);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

// A database holding one saved test of kSamples samples.
std::string SavedTest(const char* name) {
  const std::string file = FreshDatabase(name);
  TProgramTables tables(file);
  SaveRecordedTest(tables.connection, tables.tests, tables.samples, RecordedTest());
  return file;
}

double PlainDeleteSeconds() {
  const std::string file = SavedTest("plain_delete.db");
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const auto start = std::chrono::steady_clock::now();
  Exec(db, "BEGIN; DELETE FROM [测试数据] WHERE [SID] = '1'; DELETE FROM [测试列表] WHERE [SID] = 1; COMMIT");
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  sqlite3_close(db);
  return elapsed.count();
}

double DeleteSeconds() {
  TProgramTables tables(SavedTest("delete.db"));
  tables.tests.First();
  const auto start = std::chrono::steady_clock::now();
  DeleteSelectedTest(tables.connection, tables.tests, tables.samples);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (!tables.tests.IsEmpty()) std::abort();
  return elapsed.count();
}

void BM_SaveRecordedTest100k(benchmark::State& state) {
  Buffers();
  MeasureAgainstPlainSqlite(state, PlainInsertSeconds, SaveSeconds, kSamples);
}
BENCHMARK(BM_SaveRecordedTest100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_DeleteTest100k(benchmark::State& state) {
  MeasureAgainstPlainSqlite(state, PlainDeleteSeconds, DeleteSeconds, kSamples);
}
BENCHMARK(BM_DeleteTest100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
