// Expand-all in the shell tree on the headless backend, as a user does it: a shell tree on a shown
// 800 x 600 form, rooted at a folder of N folders each holding one folder, focused with its root
// selected, and the keypad "*" pressed (key down, its character, key up through the window's
// message path, then the pending messages and the paint pass). The time is that of the key press
// alone; the tree is made afresh (and freed) outside it each round, the folders once per run.
//
// N = 1000 and N = 4000 take turns round after round and each keeps its least time, so a busy
// moment of the machine weighs on neither side. "ratio_4000_over_1000" is the one over the other:
// about 4 when the work grows in proportion to the folders (the aim: at most 5), about 16 when it
// grows with their square.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "BenchDir.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "shell/RzShellTree.h"

namespace {

constexpr int kSmall = 1000, kLarge = 4000;

const TBenchDir& Dir() {
  static TBenchDir dir("shell_tree_bench");
  return dir;
}

// A folder of Count folders, each holding one folder.
std::string FolderOfFolders(int Count) {
  const std::string folder = Dir().File(("folders" + std::to_string(Count)).c_str());
  for (int i = 0; i < Count; ++i)
    std::filesystem::create_directories(folder + "/folder" + std::to_string(i) + "/inner");
  return folder;
}

// One shown form for the run, left to the process's end (the trees' watchers and windows go with
// it).
TForm& Form() {
  static TForm* form = [] {
    SetWindowSystem(CreateHeadlessWindowSystem());
    GetSystemImageList(0);  // made once per process, as at a program's start
    auto* made = new TForm(nullptr);
    made->SetBounds(0, 0, 800, 600);
    made->Show();
    return made;
  }();
  return *form;
}

// A fresh tree over Folder filling the form, focused, its root selected: ready for the key.
TRzCustomShellTree* MakeTree(const std::string& Folder) {
  auto* tree = new TRzCustomShellTree(&Form());
  tree->SetParent(&Form());
  tree->SetAlign(alClient);
  tree->BaseFolder()->SetPathName(UTF8ToString(Folder));
  tree->SetFocus();
  TTestDriver::ProcessMessages();
  return tree;
}

// Whether the key opened every folder: each top folder expanded with its one folder inside.
bool AllOpen(TRzCustomShellTree* Tree, int Count) {
  TTreeNode* root = Tree->Items()->GetFirstNode();
  if (root == nullptr || root->Count() != Count) return false;
  for (TTreeNode* top = root->GetFirstChild(); top != nullptr; top = top->GetNextSibling())
    if (!top->Expanded() || top->Count() != 1) return false;
  return true;
}

// The key press on a fresh tree over Folder, in seconds; negative when it left a folder closed.
double ExpandAllSeconds(const std::string& Folder, int Count) {
  TRzCustomShellTree* tree = MakeTree(Folder);
  const auto start = std::chrono::steady_clock::now();
  TTestDriver::Key(VK_MULTIPLY);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const bool open = AllOpen(tree, Count);
  delete tree;
  TTestDriver::ProcessMessages();
  return open ? seconds : -1;
}

void BM_ShellTreeExpandAll(benchmark::State& state) {
  static const std::string small = FolderOfFolders(kSmall), large = FolderOfFolders(kLarge);
  double smallBest = 1e9, largeBest = 1e9;
  int rounds = 0;
  for (auto _ : state) {
    const double smallSeconds = ExpandAllSeconds(small, kSmall);
    const double largeSeconds = ExpandAllSeconds(large, kLarge);
    if (smallSeconds < 0 || largeSeconds < 0) {
      state.SkipWithError("the key left a folder closed");
      break;
    }
    smallBest = std::min(smallBest, smallSeconds);
    largeBest = std::min(largeBest, largeSeconds);
    state.SetIterationTime(smallSeconds + largeSeconds);
    ++rounds;
  }
  if (rounds == 0) return;
  state.counters["expand_1000_ms"] = smallBest * 1e3;
  state.counters["expand_4000_ms"] = largeBest * 1e3;
  state.counters["ratio_4000_over_1000"] = largeBest / smallBest;
}

}  // namespace

// Few rounds: where the work grows faster than the folders, one round of 4000 takes a minute.
BENCHMARK(BM_ShellTreeExpandAll)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
