#pragma once
// A folder watched through the platform's change-notification handles, as a reader checks the
// watcher by hand: one line per notification.

#include <csignal>
#include <cstdio>
#include <string>

struct TWatchOptions {
  bool Subtree = false;  // the sub-folders too
  long Count = 0;        // stop after this many notifications; 0: until Stop is raised
};

// Prints "watching PATH" (with "and its subfolders" for a subtree), then "change N" for each
// notification, until Options.Count notifications or until Stop becomes non-zero (a signal
// handler raises it), then "stopped after N changes". False, with the reason on Error, when the
// folder cannot be watched or the watch breaks (the folder itself deleted or moved away).
bool WatchFolder(const std::string& Path, const TWatchOptions& Options, const volatile std::sig_atomic_t& Stop,
                 std::FILE* Out, std::string& Error);
