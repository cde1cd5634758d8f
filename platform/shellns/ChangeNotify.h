#pragma once
// Change notification handles over inotify: one inotify instance per handle, waitable with the
// other handles (Sync.h). A handle is signalled once a change matching its filter happened and
// stays signalled until FindNextChangeNotification re-arms it; it is abandoned once the watched
// folder itself is deleted or moved away.
//
// A subtree watch adds the sub-folders breadth-first, on the watched folder's own mount only and
// at most kMaxWatchedFolders folders in all; folders made later are added as they appear.

#include "platform/classes/Sync.h"

enum : DWORD {
  FILE_NOTIFY_CHANGE_FILE_NAME = 0x1, FILE_NOTIFY_CHANGE_DIR_NAME = 0x2, FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x4,
  FILE_NOTIFY_CHANGE_SIZE = 0x8, FILE_NOTIFY_CHANGE_LAST_WRITE = 0x10, FILE_NOTIFY_CHANGE_SECURITY = 0x100,
};

constexpr int kMaxWatchedFolders = 4096;

// INVALID_HANDLE_VALUE, with GetLastError set, for an empty filter, a path that is no folder or
// when the system has no inotify instance left.
HANDLE FindFirstChangeNotificationW(const WideChar* Path, bool WatchSubtree, DWORD Filter);
// Re-arms a signalled handle; false for a handle that is no change notification or is abandoned.
bool FindNextChangeNotification(HANDLE Handle);
// Closes the handle and its inotify instance; false for a handle that is no change notification.
bool FindCloseChangeNotification(HANDLE Handle);
// The folders a handle watches (its subtree included): how a test sees the bound kept.
int WatchedFolderCount(HANDLE Handle);
