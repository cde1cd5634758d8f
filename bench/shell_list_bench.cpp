// The shell list showing a folder of 10,000 files in the detail view on the headless backend,
// against `ls -la` of the same folder in the same run:
// - fill: the folder listed into the view, sorted, and the first screen painted (captions, the
//   four columns and icons of the rows in view, asked for as painting asks), after a first fill
//   that loads what a program loads once (icons, the file-type database);
// - refresh: one file changed on disk (outside the timing), the list brought up to date and
//   repainted.
// "fill_ratio" and "refresh_ratio" are our least times over ls's least, the three taken in turn
// round after round (the aims: at most 5 and at most 1). ls runs as its own process, so its time
// includes starting it.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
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

template <typename F>
double Timed(F&& Step) {
  const auto start = std::chrono::steady_clock::now();
  Step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `ls -la` of the folder as its own process, output thrown away; negative when it did not run.
double LsSeconds(const std::string& Folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>("ls"), const_cast<char*>("-la"), const_cast<char*>(Folder.c_str()), nullptr};
  pid_t child = 0;
  int status = 0;
  bool ran = false;
  const double seconds = Timed([&] {
    ran = posix_spawnp(&child, "ls", &actions, nullptr, argv, environ) == 0 && waitpid(child, &status, 0) == child;
  });
  posix_spawn_file_actions_destroy(&actions);
  return ran ? seconds : -1;
}

// Each round runs ls, the fill, and one change with its refresh, one after the other; each side
// keeps its least time over the rounds, so a busy moment of the machine weighs on neither side
// and the ratios compare like with like.
void BM_ShellListAgainstLsLa(benchmark::State& state) {
  const std::string changed = FolderPath() + "/file4998.txt";
  TListForm& view = View();
  // Once untimed: the icons and the file-type database load once per program.
  view.list->Folder()->SetPathName(UTF8ToString(FolderPath()));
  view.Paint();
  double fill = 1e9, refresh = 1e9, ls = 1e9;
  int round = 0;
  for (auto _ : state) {
    const double lsSeconds = LsSeconds(FolderPath());
    if (lsSeconds < 0) {
      state.SkipWithError("ls did not run");
      break;
    }
    const double fillSeconds = Timed([&] {
      view.list->FillItems();
      view.Paint();
    });
    if (view.list->Items()->Count() != kFiles) {
      state.SkipWithError("the list does not show every file");
      break;
    }
    std::ofstream(changed, std::ios::app) << ++round;  // a new size: the file is a changed item
    const double refreshSeconds = Timed([&] {
      view.list->RefreshItems();
      view.Paint();
    });
    if (view.list->Items()->Count() != kFiles) {
      state.SkipWithError(("the refresh left " + std::to_string(view.list->Items()->Count()) + " items").c_str());
      break;
    }
    ls = std::min(ls, lsSeconds);
    fill = std::min(fill, fillSeconds);
    refresh = std::min(refresh, refreshSeconds);
    state.SetIterationTime(lsSeconds + fillSeconds + refreshSeconds);
  }
  if (round == 0) return;
  state.counters["ls_ms"] = ls * 1e3;
  state.counters["fill_ms"] = fill * 1e3;
  state.counters["refresh_ms"] = refresh * 1e3;
  state.counters["fill_ratio"] = fill / ls;
  state.counters["refresh_ratio"] = refresh / ls;
}

}  // namespace

BENCHMARK(BM_ShellListAgainstLsLa)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
