// Listing a folder of 10,000 files through the namespace provider, with each item's attributes
// and all four detail columns (name, size, type, modified), against `ls -la` of the same folder
// in the same run. "ratio" is our time over ls's (at most 3 is the aim). ls runs as its own
// process, so its time includes starting it; ours is the provider's work alone.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "BenchDir.h"
#include "BenchFolderOfFiles.h"
#include "tools/shellns/FolderListing.h"

extern char** environ;

namespace {

constexpr int kFiles = 10000;

const TBenchDir& Folder() {
  static TBenchDir dir("shellns_bench");
  return dir;
}

const std::string& FolderPath() {
  static const std::string path = MakeFolderOfFiles(Folder(), kFiles);
  return path;
}

double& OurSeconds() {
  static double seconds = 0;
  return seconds;
}

void BM_ProviderListing(benchmark::State& state) {
  const std::string& folder = FolderPath();
  std::FILE* sink = std::fopen("/dev/null", "w");
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!ListFolder(folder, {}, sink, error)) state.SkipWithError(error.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  std::fclose(sink);
  OurSeconds() = total / static_cast<double>(state.iterations());
}

void BM_LsLaSameFolder(benchmark::State& state) {
  const std::string& folder = FolderPath();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>("ls"), const_cast<char*>("-la"), const_cast<char*>(folder.c_str()), nullptr};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, "ls", &actions, nullptr, argv, environ) != 0 || waitpid(child, &status, 0) != child) {
      state.SkipWithError("ls did not run");
      break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    if (OurSeconds() > 0) state.counters["ratio"] = OurSeconds() / seconds;
  }
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

BENCHMARK(BM_ProviderListing)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LsLaSameFolder)->UseManualTime()->Unit(benchmark::kMillisecond);
