// The shell list showing a folder of 10,000 files in the detail view on the headless backend,
// against `ls -la` of the same folder in the same run:
// - fill: the folder listed into the view, sorted, and the first screen painted (captions, the
//   four columns and icons of the rows in view, asked for as painting asks), after a first fill
//   that loads what a program loads once (icons, the file-type database);
// - refresh: one file changed on disk (outside the timing), the list brought up to date and
//   repainted.
// "fill_ratio" and "refresh_ratio" are our times over ls's (the aims: at most 5 and at most 1).
// ls runs as its own process, so its time includes starting it.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>

#include "BenchDir.h"
#include "BenchFolderOfFiles.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "shell/RzShellList.h"

extern char** environ;

namespace {

constexpr int kFiles = 10000;

const TBenchDir& Folder() {
  static TBenchDir dir("shell_list_bench");
  return dir;
}

const std::string& FolderPath() {
  static const std::string path = MakeFolderOfFiles(Folder(), kFiles);
  return path;
}

// A shown 800 x 600 form whose shell list, in the detail view, fills it.
struct TListForm {
  TListForm() {
    SetWindowSystem(CreateHeadlessWindowSystem());
    GetSystemImageList(0);  // made once per process, as at a program's start
    GetSystemImageList(1);
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 800, 600);
    list = new TRzCustomShellList(form);
    list->SetViewStyle(vsReport);
    list->SetParent(form);
    list->SetAlign(alClient);
    form->Show();
  }
  void Paint() {
    list->Invalidate();
    form->Update();
  }

  TForm* form;
  TRzCustomShellList* list;
};

// One form for the run, left to the process's end (its watcher and windows go with it).
TListForm& View() {
  static TListForm* view = new TListForm;
  return *view;
}

double FillSeconds = 0, RefreshSeconds = 0;

template <typename F>
double Timed(F&& Step) {
  const auto start = std::chrono::steady_clock::now();
  Step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ShellListFill(benchmark::State& state) {
  const String folder = UTF8ToString(FolderPath());
  TListForm& view = View();
  // Once untimed: the icons and the file-type database load once per program.
  view.list->Folder()->SetPathName(folder);
  view.Paint();
  double total = 0;
  for (auto _ : state) {
    const double seconds = Timed([&] {
      view.list->FillItems();
      view.Paint();
    });
    if (view.list->Items()->Count() != kFiles) state.SkipWithError("the list does not show every file");
    state.SetIterationTime(seconds);
    total += seconds;
  }
  FillSeconds = total / static_cast<double>(state.iterations());
}

void BM_ShellListRefreshAfterOneChange(benchmark::State& state) {
  const std::string changed = FolderPath() + "/file4998.txt";
  TListForm& view = View();
  if (view.list->Items()->Count() != kFiles) view.list->Folder()->SetPathName(UTF8ToString(FolderPath()));
  double total = 0;
  int round = 0;
  for (auto _ : state) {
    std::ofstream(changed, std::ios::app) << ++round;  // a new size: the file is a changed item
    const double seconds = Timed([&] {
      view.list->RefreshItems();
      view.Paint();
    });
    if (view.list->Items()->Count() != kFiles) {
      state.SkipWithError(("the refresh left " + std::to_string(view.list->Items()->Count()) + " items").c_str());
      break;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  RefreshSeconds = total / static_cast<double>(state.iterations());
}

void BM_LsLaSameFolder(benchmark::State& state) {
  const std::string& folder = FolderPath();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>("ls"), const_cast<char*>("-la"), const_cast<char*>(folder.c_str()), nullptr};
  double total = 0;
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
    total += seconds;
  }
  posix_spawn_file_actions_destroy(&actions);
  const double ls = total / static_cast<double>(state.iterations());
  if (FillSeconds > 0) state.counters["fill_ratio"] = FillSeconds / ls;
  if (RefreshSeconds > 0) state.counters["refresh_ratio"] = RefreshSeconds / ls;
}

}  // namespace

BENCHMARK(BM_ShellListFill)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShellListRefreshAfterOneChange)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LsLaSameFolder)->UseManualTime()->Unit(benchmark::kMillisecond);
