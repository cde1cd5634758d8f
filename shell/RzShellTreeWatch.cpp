// The shell tree's watch on the file system. A refresh compares the loaded nodes' children, so
// their folders are watched; a folder on screen or selected without sub-folders is watched too,
// so that its first one brings it an expander. Slots are few: the selected folder takes the
// first, the folders on screen the next, the other loaded ones what is left.

#include <algorithm>
#include <map>
#include <set>

#include "platform/shellns/ChangeNotify.h"
#include "shell/RzChangeHandlerThread.h"
#include "shell/RzShellTree.h"

void TRzCustomShellTree::SetOptions(TRzShellTreeOptions Value) {
  const TRzShellTreeOptions old = FOptions;
  FOptions = Value;
  if (!HandleAllocated()) return;
  if (old.Contains(stoOleDrop) != Value.Contains(stoOleDrop)) {
    if (Value.Contains(stoOleDrop)) RegisterDropTarget();
    else RevokeDropTarget();
  }
  if (old.Contains(stoDynamicRefresh) != Value.Contains(stoDynamicRefresh) ||
      old.Contains(stoIncludeNonFolders) != Value.Contains(stoIncludeNonFolders)) {
    StopWatching();  // the watches' filter follows stoIncludeNonFolders
    WatchShownFolders();
  }
}

std::vector<TTreeNode*> TRzCustomShellTree::NodesOnScreen() {
  std::vector<TTreeNode*> shown;
  if (!HandleAllocated()) return shown;
  const Integer height = std::max<Integer>(ItemHeight(), 1);
  const std::size_t rows = static_cast<std::size_t>((ClientHeight() + height - 1) / height);
  for (TTreeNode* node = TopItem(); node != nullptr && shown.size() < rows; node = node->GetNextVisible())
    shown.push_back(node);
  return shown;
}

std::vector<TTreeNode*> TRzCustomShellTree::FoldersToWatch() {
  std::vector<TTreeNode*> order;
  std::set<TTreeNode*> taken;
  auto take = [&](TTreeNode* Node) {
    if (Node != nullptr && taken.insert(Node).second) order.push_back(Node);
  };
  take(Selected());
  // A node whose children were never listed is compared by no refresh: it lists when opened.
  for (TTreeNode* node : FWatchedOnScreen)
    if (node->Count() > 0 || !node->HasChildren()) take(node);
  for (TTreeNode* node = Items()->GetFirstNode(); node != nullptr; node = node->GetNext())
    if (node->Count() > 0) take(node);
  return order;
}

void TRzCustomShellTree::WatchShownFolders() {
  if (!FOptions.Contains(stoDynamicRefresh) || !HandleAllocated()) {
    StopWatching();
    return;
  }
  if (FChangeHandlerThread == nullptr) FChangeHandlerThread = new TRzChangeHandlerThread(Handle(), kChangeNotify);
  FWatchedOnScreen = NodesOnScreen();
  const std::size_t slots = TRzChangeHandlerThread::kSlotCount;
  // The folders by rank, with some to spare for those that cannot be watched.
  std::vector<String> wanted;
  std::map<String, std::size_t> rank;
  for (TTreeNode* node : FoldersToWatch()) {
    if (wanted.size() == 2 * slots) break;
    TRzShellTreeData* data = GetDataFromNode(node);
    const String path = data != nullptr ? data->PathName() : String();
    if (!path.empty() && rank.emplace(path, wanted.size()).second) wanted.push_back(path);
  }
  // A watch moves only when it has to, so that no change slips by between its going and coming
  // back: the folders no longer wanted go, and one wanted less than a new one when the slots are
  // full. A folder that cannot be watched leaves its slot to the next one.
  for (auto watch = FWatched.begin(); watch != FWatched.end();) {
    if (rank.count(watch->first) != 0) {
      ++watch;
      continue;
    }
    FChangeHandlerThread->RemoveMonitor(watch->second);
    watch = FWatched.erase(watch);
  }
  const DWORD filter = FILE_NOTIFY_CHANGE_DIR_NAME |
                       (FOptions.Contains(stoIncludeNonFolders) ? DWORD{FILE_NOTIFY_CHANGE_FILE_NAME} : DWORD{0});
  std::size_t watched = 0;
  for (const String& path : wanted) {
    if (watched == slots) break;
    if (FWatched.count(path) != 0) {
      ++watched;
      continue;
    }
    if (FWatched.size() == slots) {
      const auto least = std::max_element(FWatched.begin(), FWatched.end(), [&](const auto& A, const auto& B) {
        return rank.at(A.first) < rank.at(B.first);
      });
      FChangeHandlerThread->RemoveMonitor(least->second);
      FWatched.erase(least);
    }
    Integer token = -1;
    if (FChangeHandlerThread->AddMonitorDir(path, filter, token, false)) {
      FWatched[path] = token;
      ++watched;
    }
  }
}

void TRzCustomShellTree::WatchAfresh() {
  if (FChangeHandlerThread != nullptr) FChangeHandlerThread->RemoveAllMonitors();
  FWatched.clear();
  WatchShownFolders();
}

void TRzCustomShellTree::StopWatching() {
  delete FChangeHandlerThread;
  FChangeHandlerThread = nullptr;
  FWatched.clear();
  FWatchedOnScreen.clear();
}

void TRzCustomShellTree::Paint() {
  TRzCustomTreeView::Paint();
  // Scrolled, opened or closed, the tree shows other folders: they take the watch's slots first.
  if (FChangeHandlerThread != nullptr && NodesOnScreen() != FWatchedOnScreen) PostMessage(Handle(), kWatchShown, 0, 0);
}
