#pragma once
// Plain SQLite for the benchmarks' peers and fixtures: statements that must work, and fresh
// database files made from a schema.

#include <sqlite3.h>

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
