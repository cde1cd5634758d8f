#pragma once
// Plain SQLite for the benchmarks' peers and fixtures: statements that must work, fresh database
// files made from a schema, and the side-by-side measure against plain SQLite.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "bench/BenchDir.h"

inline void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// A new database file `name` in Dir holding the tables of Schema.
inline std::string FreshDatabase(const TBenchDir& Dir, const char* name, const char* Schema) {
  const std::string file = Dir.File(name);
  std::filesystem::remove(file);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
  Exec(db, Schema);
  sqlite3_close(db);
  return file;
}

// The program's sample rows of test 1, PID 1..Count, through one prepared insert: Row(pid) gives
// the row's time and reading texts. The caller holds the transaction.
template <class TRow>
void InsertPlainSamples(sqlite3* db, int Count, TRow Row) {
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT INTO [测试数据]([SID],[测试时间],[PID],[测试数据]) VALUES(?1,?2,?3,?4)", -1, &insert,
                         nullptr) != SQLITE_OK)
    std::abort();
  for (int pid = 1; pid <= Count; ++pid) {
    const auto [time, reading] = Row(pid);
    sqlite3_bind_text(insert, 1, "1", 1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, time.data(), static_cast<int>(time.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 3, pid);
    sqlite3_bind_text(insert, 4, reading.data(), static_cast<int>(reading.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
}

// Times Ours against the plain-SQLite Peer (each returns its seconds), both in every iteration so
// the ratio compares runs under the same machine conditions. The reported time is ours; the
// counters give plain SQLite's time and the ratio ours / plain.
template <class TPeer, class TOurs>
void MeasureAgainstPlainSqlite(benchmark::State& state, TPeer Peer, TOurs Ours, std::int64_t Items) {
  double plain = 0, ours = 0;
  for (auto _ : state) {
    plain += Peer();
    const double seconds = Ours();
    ours += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["plain_sqlite_ms"] = benchmark::Counter(plain * 1000 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(ours / plain);
  state.SetItemsProcessed(state.iterations() * Items);
}
