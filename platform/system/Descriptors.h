#pragma once
// Files told apart by what they are, not by their names: a name can be moved to another file
// between two calls, a file's identity (its device and inode) cannot.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

inline bool SameFile(const struct stat& A, const struct stat& B) { return A.st_ino == B.st_ino && A.st_dev == B.st_dev; }

// Whether Name in Folder (a link there itself, not where it leads) is the file open as Handle.
inline bool NamesOpenFile(int Folder, const std::string& Name, int Handle) {
  struct stat named{}, opened{};
  return fstatat(Folder, Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(Handle, &opened) == 0 &&
         SameFile(named, opened);
}

// Closes Handle when it is open, and marks it closed.
inline void CloseHandle(int& Handle) {
  if (Handle >= 0) close(Handle);
  Handle = -1;
}
