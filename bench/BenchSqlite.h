#pragma once
// Plain SQLite for the benchmarks' peers and fixtures: statements that must work, fresh database
// files made from a schema, and the side-by-side measure against plain SQLite.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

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
