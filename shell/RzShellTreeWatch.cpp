// The shell tree's watch on the file system: the folders whose children it shows, and the selected
// one, are watched, so folders made, deleted or moved elsewhere appear and go after the refresh
// delay.

#include "platform/shellns/ChangeNotify.h"
#include "shell/RzChangeHandlerThread.h"
#include "shell/RzShellTree.h"

namespace {
constexpr UINT kChangeNotify = WM_USER + 101;
}  // namespace

void TRzCustomShellTree::SetOptions(TRzShellTreeOptions Value) {
  const TRzShellTreeOptions old = FOptions;
  FOptions = Value;
  if (!HandleAllocated()) return;
  if (old.Contains(stoOleDrop) != Value.Contains(stoOleDrop)) {
    if (Value.Contains(stoOleDrop)) RegisterDropTarget();
    else RevokeDropTarget();
  }
  if (old.Contains(stoDynamicRefresh) != Value.Contains(stoDynamicRefresh) ||
      old.Contains(stoIncludeNonFolders) != Value.Contains(stoIncludeNonFolders))
    WatchShownFolders();
}

void TRzCustomShellTree::WatchShownFolders() {
  if (!FOptions.Contains(stoDynamicRefresh) || !HandleAllocated()) {
    StopWatching();
    return;
  }
  if (FChangeHandlerThread == nullptr) FChangeHandlerThread = new TRzChangeHandlerThread(Handle(), kChangeNotify);
  FChangeHandlerThread->RemoveAllMonitors();
  const DWORD filter = FILE_NOTIFY_CHANGE_DIR_NAME |
                       (FOptions.Contains(stoIncludeNonFolders) ? DWORD{FILE_NOTIFY_CHANGE_FILE_NAME} : DWORD{0});
  Integer watched = 0;
  // The nodes whose children are loaded are the ones a refresh compares; the rest list when opened.
  // The selected folder is watched even with no sub-folders yet, so that its first one brings it
  // an expander.
  for (TTreeNode* node = Items()->GetFirstNode(); node != nullptr && watched < TRzChangeHandlerThread::kSlotCount;
       node = node->GetNext()) {
    if (node->Count() == 0 && node != Selected()) continue;
    TRzShellTreeData* data = GetDataFromNode(node);
    const String path = data != nullptr ? data->PathName() : String();
    Integer token = -1;
    if (!path.empty() && FChangeHandlerThread->AddMonitorDir(path, filter, token, false)) ++watched;
  }
}

void TRzCustomShellTree::StopWatching() {
  delete FChangeHandlerThread;
  FChangeHandlerThread = nullptr;
}
