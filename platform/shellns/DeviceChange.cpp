// The mount-table poller behind WM_DEVICECHANGE.

#include "platform/shellns/DeviceChange.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/classes/MessageLoop.h"
#include "platform/shellns/MountTable.h"

namespace {

std::set<std::string> MountPoints() {
  std::set<std::string> points;
  for (const shellns::TMountEntry& entry : shellns::CurrentMounts()) points.insert(entry.MountPoint);
  return points;
}

class TMountPoller {
public:
  // The table is opened and read before the thread starts, so no change after registering is missed.
  TMountPoller()
      : FStop(eventfd(0, EFD_CLOEXEC)),
        FMountInfo(open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)),
        FKnown(MountPoints()),
        FThread([this] { Run(); }) {}
  ~TMountPoller() {
    const uint64_t one = 1;
    if (write(FStop, &one, sizeof one) < 0) {}  // the thread sees the stop on its next poll
    FThread.join();
    close(FStop);
    if (FMountInfo >= 0) close(FMountInfo);
  }

private:
  void Run() {
    if (FMountInfo < 0) return;
    for (;;) {
      pollfd fds[] = {{FStop, POLLIN, 0}, {FMountInfo, POLLPRI, 0}};
      if (poll(fds, 2, -1) < 0) continue;
      if (fds[0].revents != 0) break;
      // The kernel flags a change of the table with POLLPRI | POLLERR until the next poll.
      if ((fds[1].revents & (POLLPRI | POLLERR)) == 0) continue;
      std::set<std::string> now = MountPoints();
      const bool arrived = std::any_of(now.begin(), now.end(), [&](const std::string& p) { return !FKnown.count(p); });
      const bool removed = std::any_of(FKnown.begin(), FKnown.end(), [&](const std::string& p) { return !now.count(p); });
      FKnown = std::move(now);
      if (arrived) Broadcast(DBT_DEVICEARRIVAL);
      if (removed) Broadcast(DBT_DEVICEREMOVECOMPLETE);
    }
  }
  static void Broadcast(WPARAM Event);

  int FStop;
  int FMountInfo;
  std::set<std::string> FKnown;
  std::thread FThread;
};

std::mutex gLock;
std::set<HWND> gWindows;
std::unique_ptr<TMountPoller> gPoller;

void TMountPoller::Broadcast(WPARAM Event) {
  std::lock_guard guard(gLock);
  for (HWND wnd : gWindows) PostMessage(wnd, WM_DEVICECHANGE, Event, 0);
}

}  // namespace

void RegisterDeviceChangeWindow(HWND Wnd) {
  std::lock_guard guard(gLock);
  gWindows.insert(Wnd);
  if (!gPoller) gPoller = std::make_unique<TMountPoller>();
}

void UnregisterDeviceChangeWindow(HWND Wnd) {
  std::unique_ptr<TMountPoller> stopped;
  {
    std::lock_guard guard(gLock);
    gWindows.erase(Wnd);
    if (gWindows.empty()) stopped = std::move(gPoller);
  }
  // Joined outside the lock: the thread may be waiting for it to post.
}
