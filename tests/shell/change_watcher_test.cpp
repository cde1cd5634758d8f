// The directory-change watcher thread: change messages posted to the owner window by slot, the
// slot table's size, descriptors given back, and hand-overs its thread answers too late.

#include <gtest/gtest.h>

#include <dirent.h>

#include <atomic>
#include <filesystem>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/Waiting.h"
#include "platform/classes/MessageLoop.h"
#include "platform/shellns/ChangeNotify.h"
#include "shell/RzChangeHandlerThread.h"

namespace {

namespace fs = std::filesystem;
// The watcher is constructed with this number and TChangeSink filters on it, so both ends have to
// use the same constant. The slot travels in WParam.
constexpr UINT kChangeMsg = WM_USER + 101;
constexpr DWORD kNames = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;

// Counts the entries of /proc/self/fd. The iterator's own directory descriptor is among them each
// time, so only the difference between two calls means anything, not the number itself.
int OpenDescriptors() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) (void)entry, ++count;
  return count;
}

// A window that keeps the slots of the change messages it receives.
class TChangeSink {
public:
  // FWnd is initialised before FSlots, so the test on Msg also keeps messages that come while the
  // window is being made away from the vector. The handler captures this, so a sink has to stay
  // where it was built.
  TChangeSink() : FWnd(AllocateHWnd([this](TMessage& M) {
      if (M.Msg == kChangeMsg) FSlots.push_back(static_cast<Integer>(M.WParam));
    })) {}
  ~TChangeSink() { DeallocateHWnd(FWnd); }
  HWND Wnd() const { return FWnd; }
  // Slots are kept and never cleared, so a wait for a slot that was already reported succeeds at
  // once. A test that needs a second message from the same slot can't use this as it stands.
  bool WaitForSlot(Integer Slot) {
    return ServeUntil([&] { return std::find(FSlots.begin(), FSlots.end(), Slot) != FSlots.end(); });
  }

private:
  HWND FWnd;
  std::vector<Integer> FSlots;
};

TEST(ChangeWatcher, PostsTheSlotOfTheFolderThatChanged) {
  TTempFolder quiet("watch-quiet"), busy("watch-busy");
  fs::create_directories(busy.Path() / "a/b/c");
  TChangeSink sink;
  // Declared after the sink and so destroyed before it: the window the thread posts to outlives
  // the thread object.
  TRzChangeHandlerThread watcher(sink.Wnd(), kChangeMsg);
  Integer quietSlot = -1, deepSlot = -1;
  ASSERT_TRUE(watcher.AddMonitorDir(quiet.Name(""), kNames, quietSlot, false));
  // The file below is written three levels down, in a/b/c, so this slot is reported only because
  // the last argument takes in the subfolders. The quiet folder passes false.
  ASSERT_TRUE(watcher.AddMonitorDir(busy.Name(""), FILE_NOTIFY_CHANGE_FILE_NAME, deepSlot, true));
  EXPECT_EQ(quietSlot, 0);
  EXPECT_EQ(deepSlot, 1);

  busy.Write("a/b/c/three-down.txt", "x");
  EXPECT_TRUE(sink.WaitForSlot(deepSlot));
  quiet.Write("new.txt", "x");
  EXPECT_TRUE(sink.WaitForSlot(quietSlot));

  // A removed slot is free for the next folder.
  watcher.RemoveMonitor(quietSlot);
  // Starts at -1 so that the 0 expected below must have been written by the call.
  Integer again = -1;
  ASSERT_TRUE(watcher.AddMonitorDir(quiet.Name(""), kNames, again, false));
  EXPECT_EQ(again, quietSlot);
}

TEST(ChangeWatcher, RefusesAnEmptyPathAFileAndTheSixtyFourthFolder) {
  TTempFolder folder("watch");
  folder.Write("file", "x");
  // Taken before the watcher exists, and compared after the inner block has destroyed it, so the
  // count covers what the thread opens for itself as well as the folder handles.
  const int before = OpenDescriptors();
  {
    TRzChangeHandlerThread watcher(nullptr, kChangeMsg);
    // 99 is neither a slot nor -1. It shows that a refused path leaves the token alone, while a
    // full table sets it to -1.
    Integer token = 99;
    EXPECT_FALSE(watcher.AddMonitorDir(u"", kNames, token, false));
    EXPECT_FALSE(watcher.AddMonitorDir(folder.Name("file"), kNames, token, false));
    EXPECT_EQ(token, 99);
    // The same folder goes in every time, so a path that is already watched still takes a slot of
    // its own.
    for (Integer i = 0; i < TRzChangeHandlerThread::kSlotCount; ++i) {
      ASSERT_TRUE(watcher.AddMonitorDir(folder.Name(""), kNames, token, false)) << i;
      EXPECT_EQ(token, i);
    }
    EXPECT_FALSE(watcher.AddMonitorDir(folder.Name(""), kNames, token, false));
    EXPECT_EQ(token, -1);
    watcher.RemoveAllMonitors();
    EXPECT_TRUE(watcher.AddMonitorDir(folder.Name(""), kNames, token, false));
    EXPECT_EQ(token, 0);
  }
  EXPECT_EQ(OpenDescriptors(), before) << "the watcher left descriptors open";
}

// A watcher whose loop waits at a gate, so that a hand-over runs out of time before it is served.
class TGatedWatcher : public TRzChangeHandlerThread {
public:
  // The base is told not to start the thread. Started there, it could enter Execute before this
  // class and its Open flag were built; in this body both are ready.
  explicit TGatedWatcher(HWND Owner) : TRzChangeHandlerThread(Owner, kChangeMsg, false) { Start(); }
  std::atomic<bool> Open{false};

protected:
  void Execute() override {
    // The time limit lets the thread go on even if a test ends without opening the gate.
    WaitUntil([&] { return Open.load(); }, std::chrono::minutes(5));
    TRzChangeHandlerThread::Execute();
  }
};

TEST(ChangeWatcher, ALateAnswerIsNeverTakenForAnotherRequest) {
  TTempFolder first("watch-first"), second("watch-second");
  TChangeSink sink;
  const int before = OpenDescriptors();
  {
    TGatedWatcher watcher(sink.Wnd());
    // Counted with the watcher already up: this is the level to come back to once the first
    // folder's handle is closed.
    const int running = OpenDescriptors();
    Integer token = 99;
    EXPECT_FALSE(watcher.AddMonitorDir(first.Name(""), kNames, token, false)) << "the thread cannot answer yet";
    EXPECT_EQ(token, 99);
    // The thread serves the request nobody waits for any more: its handle is closed, not placed.
    watcher.Open = true;
    // The thread closes the handle in its own time, so the count is polled rather than read once.
    EXPECT_TRUE(WaitUntil([&] { return OpenDescriptors() == running; }));
    ASSERT_TRUE(watcher.AddMonitorDir(second.Name(""), kNames, token, false));
    EXPECT_EQ(token, 0) << "the abandoned folder must not hold a slot";
    first.Write("ignored.txt", "x");
    second.Write("seen.txt", "x");
    EXPECT_TRUE(sink.WaitForSlot(0));
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST(ChangeWatcher, ARequestTheThreadNeverTookIsClosedByTheNextOne) {
  TTempFolder first("watch-first"), second("watch-second");
  const int before = OpenDescriptors();
  {
    TGatedWatcher watcher(nullptr);
    Integer token = -1;
    EXPECT_FALSE(watcher.AddMonitorDir(first.Name(""), kNames, token, false));
    // The gate is still shut, so this call finds the first request untaken. Slot 0 for the third
    // call then shows that neither request that ran out of time was placed.
    EXPECT_FALSE(watcher.AddMonitorDir(second.Name(""), kNames, token, false));
    watcher.Open = true;
    ASSERT_TRUE(watcher.AddMonitorDir(second.Name(""), kNames, token, false));
    EXPECT_EQ(token, 0);
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
