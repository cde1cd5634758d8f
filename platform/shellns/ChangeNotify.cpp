// Change notification handles: an inotify instance whose events are filtered by the handle's
// change filter and latched until re-armed.

#include "platform/shellns/ChangeNotify.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/system/FileNameText.h"
#include "platform/system/OsError.h"

namespace {

constexpr uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t kContentEvents = IN_MODIFY | IN_CLOSE_WRITE;
// A subtree watch must learn of new folders whatever its filter.
constexpr uint32_t kFolderArrival = IN_CREATE | IN_MOVED_TO;

uint32_t InotifyMask(DWORD Filter, bool Subtree) {
  // The self events are asked for whatever the filter, since losing the root must be noticed.
  // IN_ONLYDIR makes the watch fail if the path is no longer a folder.
  uint32_t mask = IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
  // inotify cannot tell file names from folder names in its mask, so either filter bit asks for
  // both and Matches sorts them out by IN_ISDIR.
  if (Filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME)) mask |= kNameEvents;
  if (Filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) mask |= IN_ATTRIB;
  if (Filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)) mask |= kContentEvents;
  if (Subtree) mask |= kFolderArrival;
  return mask;
}

// Whether one event is a change the filter asked for.
bool Matches(DWORD Filter, uint32_t Event) {
  const bool folder = (Event & IN_ISDIR) != 0;
  if (Event & kNameEvents) {
    if (Filter & (folder ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME)) return true;
  }
  if ((Event & IN_ATTRIB) && (Filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY))) return true;
  return (Event & kContentEvents) && !folder && (Filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE));
}

// Watches one folder, or a tree of them, through a single inotify descriptor. Events are read only
// when someone asks: Signaled, Abandoned and Rearm each drain the queue under the lock and then
// look at the flags. FChanged stays set until Rearm clears it; FGone, set when the root is lost,
// is never cleared.
class TChangeWatch final : public TWaitableObject {
public:
  // Takes over Fd, which the destructor closes. If the root cannot be watched the folder map stays
  // empty, which Watching reports.
  TChangeWatch(int Fd, std::string Root, bool Subtree, DWORD Filter, dev_t Device)
      : FFd(Fd), FSubtree(Subtree), FFilter(Filter), FDevice(Device) {
    AddFolders(std::move(Root));
  }
  ~TChangeWatch() override { close(FFd); }

  bool Watching() const { return !FFolders.empty(); }
  int WaitFd() const override { return FFd; }
  bool Signaled() override {
    std::lock_guard guard(FLock);
    // Draining empties the descriptor, so from here on the latched flag, not the descriptor,
    // carries the signal.
    Drain();
    return FChanged;
  }
  bool Abandoned() override {
    std::lock_guard guard(FLock);
    Drain();
    return FGone;
  }
  bool Rearm() {
    std::lock_guard guard(FLock);
    // Events already queued are taken in before the latch is cleared, so only changes arriving
    // later signal again.
    Drain();
    FChanged = false;
    return !FGone;
  }
  int FolderCount() {
    std::lock_guard guard(FLock);
    return static_cast<int>(FFolders.size());
  }

private:
  // Breadth-first from Start: each folder, then its sub-folders, on one mount, within the bound.
  void AddFolders(std::string Start) {
    std::deque<std::string> queue{std::move(Start)};
    const uint32_t mask = InotifyMask(FFilter, FSubtree);
    while (!queue.empty() && static_cast<int>(FFolders.size()) < kMaxWatchedFolders) {
      std::string folder = std::move(queue.front());
      queue.pop_front();
      struct stat info {};
      // lstat shows a link as a link, so links are passed over, as are folders on another device.
      if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_dev != FDevice) continue;
      const int wd = inotify_add_watch(FFd, folder.c_str(), mask);
      // A folder that cannot be watched is skipped together with everything below it, as its
      // sub-folders are never queued.
      if (wd < 0) continue;
      // Only the first folder added can find the map empty: later calls come from Handle, for a
      // parent that is still in the map.
      const bool root = FFolders.empty();
      FFolders[wd] = folder;
      if (root) FRootWd = wd;
      if (!FSubtree) return;
      // The sub-folders are listed after the watch is in place, so one created in between shows up
      // in the listing or as an event. If both happen, inotify returns the same descriptor and the
      // map entry is simply written again.
      for (const std::string& child : SubFolders(folder)) queue.push_back(child);
    }
  }

  static std::vector<std::string> SubFolders(const std::string& Folder);

  void Drain() {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t got = read(FFd, buffer, sizeof buffer);
      // The descriptor does not block, so an empty queue ends the loop with -1 instead of waiting.
      if (got <= 0) return;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        Handle(*event);
        // Events vary in length: len counts the name with its padding and is 0 when there is no
        // name.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  void Handle(const inotify_event& Event) {
    // The kernel sends this once a watch has been removed, so its descriptor must not be looked up
    // any more.
    if (Event.mask & IN_IGNORED) {
      FFolders.erase(Event.wd);
      if (Event.wd == FRootWd) FGone = true;
      return;
    }
    if ((Event.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) && Event.wd == FRootWd) {
      FGone = true;
      return;
    }
    // The filter decides only about the signal. A new folder is still added below when the filter
    // does not ask for names.
    if (Matches(FFilter, Event.mask)) FChanged = true;
    const auto folder = FFolders.find(Event.wd);
    if (FSubtree && (Event.mask & IN_ISDIR) && (Event.mask & kFolderArrival) && Event.len > 0 &&
        folder != FFolders.end())
      AddFolders(folder->second + "/" + Event.name);
  }

  std::mutex FLock;
  int FFd;
  bool FSubtree;
  DWORD FFilter;
  dev_t FDevice;
  std::map<int, std::string> FFolders;  // watch descriptor -> folder
  int FRootWd = -1;
  bool FChanged = false;
  bool FGone = false;
};

std::vector<std::string> TChangeWatch::SubFolders(const std::string& Folder) {
  std::vector<std::string> folders;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(Folder.c_str()), closedir);
  if (!dir) return folders;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Links are not followed: a link may lead off the mount or back up the tree.
    if (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN) folders.push_back(Folder + "/" + name);
  }
  return folders;
}

// Gives null for a handle whose object is of another kind, which the callers treat as failure.
std::shared_ptr<TChangeWatch> WatchOf(HANDLE Handle) {
  return std::dynamic_pointer_cast<TChangeWatch>(HandleObject(Handle));
}

}  // namespace

HANDLE FindFirstChangeNotificationW(const WideChar* Path, bool WatchSubtree, DWORD Filter) {
  const std::string path = Path == nullptr ? std::string() : FileNameToBytes(Path);
  struct stat info {};
  if (path.empty() || Filter == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  // The watch owns fd from here on, so the error return below closes it by dropping the only
  // reference.
  auto watch = std::make_shared<TChangeWatch>(fd, path, WatchSubtree, Filter, info.st_dev);
  if (!watch->Watching()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return RegisterHandle(std::move(watch));
}

bool FindNextChangeNotification(HANDLE Handle) {
  auto watch = WatchOf(Handle);
  return watch != nullptr && watch->Rearm();
}

bool FindCloseChangeNotification(HANDLE Handle) {
  // The kind is checked first so that a handle to some other object is refused and not closed.
  if (WatchOf(Handle) == nullptr) return false;
  return CloseHandle(Handle);
}

int WatchedFolderCount(HANDLE Handle) {
  auto watch = WatchOf(Handle);
  return watch == nullptr ? 0 : watch->FolderCount();
}
