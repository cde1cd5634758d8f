/*
 * Holds an exclusive flock on the folder from construction to destruction, retrying every 5
 * milliseconds; any other error or the deadline closes the descriptor and continues without the
 * lock, unreported.
 */
#include "platform/system/FolderTurn.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "platform/system/Clock.h"
#include "platform/system/Descriptors.h"

TFolderTurn::TFolderTurn(int Folder) {
  // A flock belongs to the open file description, so a fresh one keeps the caller's descriptor out
  // of it.
  if (Folder >= 0) FFolder = openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (FFolder < 0) return;
  const Int64 giveUp = MonotonicMilliseconds() + kLongestWaitMilliseconds;
  while (flock(FFolder, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || MonotonicMilliseconds() >= giveUp) {
      CloseHandle(FFolder);
      return;
    }
    Sleep(5);
  }
}

TFolderTurn::~TFolderTurn() { CloseHandle(FFolder); }
