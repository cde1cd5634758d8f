#pragma once
// Groups of files placed into one folder take turns through a lock on the folder itself, so that
// one group never places between another's files.
//
// Anyone who may read the folder can take its lock too, so the turn is waited for a few seconds at
// the most: past that the group goes on without it rather than wait on another user for ever.

class TFolderTurn {
public:
  // The longest wait for the turn, on the monotonic clock.
  static constexpr int kLongestWaitMilliseconds = 3000;

  // Waits for the turn on the folder open as Folder (opened in any way; it stays the caller's).
  explicit TFolderTurn(int Folder);
  ~TFolderTurn();
  TFolderTurn(const TFolderTurn&) = delete;
  TFolderTurn& operator=(const TFolderTurn&) = delete;

private:
  int FFolder = -1;
};
