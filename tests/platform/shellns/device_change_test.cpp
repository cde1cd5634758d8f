// WM_DEVICECHANGE from the mount table: a mount made and taken away in a private mount namespace
// reaches a registered window as arrival and removal.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <vector>

#include "platform/TempFolder.h"
#include "platform/Waiting.h"
#include "platform/classes/MessageLoop.h"
#include "platform/shellns/DeviceChange.h"

namespace {

TEST(DeviceChange, AMountComingAndGoingIsPostedToRegisteredWindows) {
  // A namespace of our own, so the machine's mount table never changes.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    GTEST_SKIP() << "no private mount namespace here (needs CAP_SYS_ADMIN)";
  TTempFolder point("device-change");
  std::vector<WPARAM> events, unregisteredEvents;
  HWND wnd = AllocateHWnd([&](TMessage& M) {
    if (M.Msg == WM_DEVICECHANGE) events.push_back(M.WParam);
  });
  HWND other = AllocateHWnd([&](TMessage& M) {
    if (M.Msg == WM_DEVICECHANGE) unregisteredEvents.push_back(M.WParam);
  });
  RegisterDeviceChangeWindow(wnd);
  RegisterDeviceChangeWindow(other);
  UnregisterDeviceChangeWindow(other);

  // tmpfs takes any source name; one under /dev makes it a mount the Computer folder shows.
  ASSERT_EQ(mount("/dev/fg-device-change-test", point.Path().c_str(), "tmpfs", 0, "size=64k"), 0);
  EXPECT_TRUE(ServeUntil([&] { return !events.empty(); }));
  ASSERT_EQ(umount(point.Path().c_str()), 0);
  EXPECT_TRUE(ServeUntil([&] { return events.size() >= 2; }));
  EXPECT_EQ(events, (std::vector<WPARAM>{DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE}));
  EXPECT_TRUE(unregisteredEvents.empty());

  UnregisterDeviceChangeWindow(wnd);
  DeallocateHWnd(wnd);
  DeallocateHWnd(other);
}

}  // namespace
