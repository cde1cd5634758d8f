#pragma once
// Writers into one folder take turns through a lock on the folder itself. A group placing its
// files holds the folder alone: meanwhile an earlier file it replaces has a second name, kept so
// that it can be put back. A writer looking at what is at its target shares the turn, so that it
// never takes that passing second name for a link of the file's own.

#include <fcntl.h>
#include <sys/file.h>

#include "platform/system/Descriptors.h"

class TFolderTurn {
public:
  // Waits for the turn on the folder open as Folder (opened in any way; it stays the caller's).
  TFolderTurn(int Folder, bool Alone) {
    if (Folder >= 0) FFolder = openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FFolder >= 0) flock(FFolder, Alone ? LOCK_EX : LOCK_SH);
  }
  ~TFolderTurn() { CloseHandle(FFolder); }
  TFolderTurn(const TFolderTurn&) = delete;
  TFolderTurn& operator=(const TFolderTurn&) = delete;

private:
  int FFolder = -1;
};
