#pragma once
// The program's main window as the peer of the form-opening benchmarks: a headless program over an
// empty db.mdb laid out by the program's schema, in a folder of its own, with the program's
// classes registered. OpenMainWindow creates and shows the main window as the program does at
// start, frees it and returns the seconds the opening took.

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/ForceGaugeClasses.h"
#include "app/MainWindow.h"
#include "bench/BenchDir.h"
#include "bench/BenchSqlite.h"
#include "platform/classes/Application.h"
#include "platform/classes/UnitRegistry.h"

using BenchClock = std::chrono::steady_clock;

inline double SecondsSince(BenchClock::time_point Start) {
  return std::chrono::duration<double>(BenchClock::now() - Start).count();
}

class TBenchProgram {
public:
  explicit TBenchProgram(const char* Prefix) : FDir(Prefix) {
    FreshDatabase(FDir, "db.mdb", Schema().c_str());
    setenv("FG_WINDOW_SYSTEM", "headless", 1);
    std::filesystem::current_path(FDir.File(""));
    InitializeUnits();
    FApplication = new TApplication(nullptr);
    Application->Initialize();
    RegisterForceGaugeClasses();
  }
  ~TBenchProgram() {
    delete FApplication;
    主窗 = nullptr;
    FinalizeUnits();
  }
  TBenchProgram(const TBenchProgram&) = delete;
  TBenchProgram& operator=(const TBenchProgram&) = delete;

  double OpenMainWindow() {
    const auto start = BenchClock::now();
    Application->CreateForm(主窗);
    主窗->Show();
    Application->ProcessMessages();
    const double seconds = SecondsSince(start);
    delete 主窗;
    主窗 = nullptr;
    Application->ProcessMessages();
    return seconds;
  }

private:
  static std::string Schema() {
    std::ifstream file(FG_SOURCE_DIR "/resources/db/schema.sql", std::ios::binary);
    if (!file) std::abort();
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  TBenchDir FDir;
  TApplication* FApplication = nullptr;
};
