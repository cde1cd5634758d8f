/*
 * Runs events, handle waits, locks and interlocked helpers on real threads. Waits with a zero
 * timeout serve as probes of the current state, but a successful probe of an auto-reset event also
 * takes its signal, so the order of the expectations matters. Tests that need a thread to be
 * blocked pass its id to WaitUntilBlocked and signal or check after that, instead of relying on a
 * sleep. Objects shared with a helper thread are locals captured by reference, so the helper is
 * joined before they go out of scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/classes/Sync.h"
#include "platform/system/Clock.h"
#include "platform/system/OsError.h"
#include "tests/platform/Waiting.h"

TEST(Sync, ManualAndAutoResetEvents) {
  struct Case {
    bool manualReset, initialState;
    TWaitResult first, second;
  } cases[] = {
      {true, true, wrSignaled, wrSignaled},   // stays signalled
      {false, true, wrSignaled, wrTimeout},   // one wait takes the signal
      {true, false, wrTimeout, wrTimeout},
      {false, false, wrTimeout, wrTimeout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "manual " << c.manualReset << " initial " << c.initialState);
    TEvent event(nullptr, c.manualReset, c.initialState, u"");
    EXPECT_EQ(event.WaitFor(0), c.first);
    EXPECT_EQ(event.WaitFor(0), c.second);
    // Whatever the initial state, an auto-reset event is unsignalled by now, because the two
    // probes above have drained it. Two sets followed by one successful wait and one timeout
    // therefore show that signals do not add up.
    event.SetEvent();
    event.SetEvent();  // setting twice is still one signal
    EXPECT_EQ(event.WaitFor(0), wrSignaled);
    EXPECT_EQ(event.WaitFor(0), c.manualReset ? wrSignaled : wrTimeout);
    // This matters for the manual-reset rows, which no wait can clear; the auto-reset rows are
    // already unsignalled here.
    event.ResetEvent();
    EXPECT_EQ(event.WaitFor(0), wrTimeout);
  }
  TSimpleEvent simple;  // manual reset, not signalled
  EXPECT_EQ(simple.WaitFor(0), wrTimeout);
}

TEST(Sync, EventWakesAWaiterOnAnotherThreadAndTimeoutsExpire) {
  TEvent event(nullptr, false, false, u"");
  // Read here and not inside the lambda, where it would give the setter's own id and the setter
  // would wait for itself to block.
  const pid_t waiter = CurrentThreadId();
  std::thread setter([&] {
    WaitUntilBlocked(waiter);
    event.SetEvent();
  });
  EXPECT_EQ(event.WaitFor(INFINITE), wrSignaled);
  setter.join();
  // The first wait took the auto-reset signal, so the next one finds nothing and must last its
  // full 30 ms. The check is a lower bound because a busy machine may wake the thread late.
  const Int64 start = MonotonicMilliseconds();
  EXPECT_EQ(event.WaitFor(30), wrTimeout);
  EXPECT_GE(MonotonicMilliseconds() - start, 30);
}

TEST(Sync, WaitAnyCoversEventsAndFileDescriptors) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  HANDLE cancel = CreateEvent(nullptr, true, false, nullptr);
  // Wraps the pipe's read end, which becomes ready once a byte is written, so one wait can cover
  // it together with an event.
  HANDLE readable = CreateFdWaitHandle(fds[0]);
  HANDLE both[] = {cancel, readable};
  EXPECT_EQ(WaitForMultipleObjects(2, both, false, 10), WAIT_TIMEOUT);

  const pid_t waiter = CurrentThreadId();
  std::thread writer([&] {
    WaitUntilBlocked(waiter);
    ASSERT_EQ(write(fds[1], "x", 1), 1);
  });
  // Index 1 is the pipe. The test never reads the byte, so the descriptor stays readable and the
  // next check really has two ready handles to choose from.
  EXPECT_EQ(WaitForMultipleObjects(2, both, false, INFINITE), WAIT_OBJECT_0 + 1);
  writer.join();

  SetEvent(cancel);  // both ready: the lowest index wins
  EXPECT_EQ(WaitForMultipleObjects(2, both, false, 0), WAIT_OBJECT_0);

  EXPECT_TRUE(CloseHandle(cancel));
  EXPECT_TRUE(CloseHandle(readable));
  EXPECT_FALSE(CloseHandle(cancel));
  close(fds[0]);
  close(fds[1]);
}

TEST(Sync, BadWaitsFailWithAReason) {
  HANDLE event = CreateEvent(nullptr, true, true, nullptr);
  // Filled with one valid, signalled handle, so the count is the sole reason for a failure. The
  // extra element keeps the oversized count within real memory.
  std::vector<HANDLE> many(MAXIMUM_WAIT_OBJECTS + 1, event);
  struct Case {
    DWORD count;
    const HANDLE* handles;
    DWORD error;
  } cases[] = {
      {0, many.data(), ERROR_INVALID_PARAMETER},
      {MAXIMUM_WAIT_OBJECTS + 1, many.data(), ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WaitForMultipleObjects(c.count, c.handles, false, 0), WAIT_FAILED);
    // Read straight after the failing call, before another call can replace the error.
    EXPECT_EQ(GetLastError(), c.error);
  }
  // The limit itself is accepted, as is the same handle repeated. With each entry signalled, the
  // lowest index, 0, is reported.
  EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, many.data(), false, 0), WAIT_OBJECT_0);
  CloseHandle(event);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);  // closed
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(SetEvent(event));
}

TEST(Sync, WaitAllTakesEverySignalAtOnceOrNone) {
  HANDLE a = CreateEvent(nullptr, false, true, nullptr);  // auto-reset, signalled
  HANDLE b = CreateEvent(nullptr, false, false, nullptr);
  HANDLE both[] = {a, b};
  EXPECT_EQ(WaitForMultipleObjects(2, both, true, 10), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);  // the failed wait left a's signal alone
  // The probe above took a's signal, so it is set again; b is then the one thing the next wait
  // lacks.
  SetEvent(a);

  const pid_t waiter = CurrentThreadId();
  std::thread setter([&] {
    WaitUntilBlocked(waiter);
    SetEvent(b);
  });
  EXPECT_EQ(WaitForMultipleObjects(2, both, true, INFINITE), WAIT_OBJECT_0);
  setter.join();
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_TIMEOUT);  // both signals were taken
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_TIMEOUT);
  CloseHandle(a);
  CloseHandle(b);
}

// A waitable object of another module (a directory watch, say) plugged in through the table.
class TWatchObject : public TWaitableObject {
public:
  // Non-blocking mode is required by Acquire, which reads until the pipe is empty and would
  // otherwise hang on the last read. EXPECT is used because ASSERT returns from the function,
  // which a constructor does not allow.
  TWatchObject() { EXPECT_EQ(pipe2(FPipe, O_CLOEXEC | O_NONBLOCK), 0); }
  ~TWatchObject() override {
    close(FPipe[0]);
    close(FPipe[1]);
  }
  int WaitFd() const override { return FPipe[0]; }
  // The byte in the pipe merely wakes a waiter; FState tells it whether the object changed or was
  // abandoned.
  bool Signaled() override { return FState == 1; }
  bool Abandoned() override { return FState == 2; }
  // Empties the pipe before going quiet. After Raise(1) the first read returns 1 and the second
  // returns -1, which ends the loop. A byte left behind would keep the descriptor readable while
  // Signaled reports false.
  void Acquire() override {  // a change is reported once
    char c;
    while (read(FPipe[0], &c, 1) == 1) {
    }
    FState = 0;
  }
  void Raise(int state) {
    // The state is stored before the byte is written, so a waiter woken by the byte already sees
    // the new state.
    FState = state;
    ASSERT_EQ(write(FPipe[1], "!", 1), 1);
  }

private:
  int FPipe[2];
  // Atomic because Raise can run on one thread while a waiter checks the state on another.
  std::atomic<int> FState{0};  // 0 quiet, 1 changed, 2 target gone
};

TEST(Sync, OtherModulesPlugInWaitableObjectsThatCanBeAbandoned) {
  // The test keeps its own shared pointer, to call Raise and to compare with what HandleObject
  // returns.
  auto watch = std::make_shared<TWatchObject>();
  HANDLE action = CreateEvent(nullptr, false, false, nullptr);
  HANDLE watched = RegisterHandle(watch);
  HANDLE set[] = {action, watched};
  const pid_t waiter = CurrentThreadId();
  std::thread changer([&] {
    WaitUntilBlocked(waiter);
    watch->Raise(1);
  });
  EXPECT_EQ(WaitForMultipleObjects(2, set, false, INFINITE), WAIT_OBJECT_0 + 1);
  changer.join();
  EXPECT_EQ(WaitForMultipleObjects(2, set, false, 0), WAIT_TIMEOUT);  // taken by the wait

  watch->Raise(2);
  EXPECT_EQ(WaitForMultipleObjects(2, set, false, 0), WAIT_ABANDONED_0 + 1);
  SetEvent(action);
  // There is no new Raise, so state 2 must have outlived the previous wait. Together with the
  // event just set, it completes the wait for both, and the result names index 1 as the abandoned
  // one.
  EXPECT_EQ(WaitForMultipleObjects(2, set, true, 0), WAIT_ABANDONED_0 + 1);  // counts as signalled
  EXPECT_EQ(HandleObject(watched), watch);
  CloseHandle(action);
  CloseHandle(watched);
  EXPECT_EQ(HandleObject(watched), nullptr);
}

TEST(Sync, CriticalSectionIsRecursiveAndExclusive) {
  TCriticalSection lock;
  lock.Enter();
  lock.Acquire();  // the owner enters again
  // Starts as true, so a false result can come from TryEnter alone.
  bool otherGotIn = true;
  // Tried on another thread because the owner could simply enter again. The join orders the write
  // before the read, so a plain bool is enough.
  std::thread([&] { otherGotIn = lock.TryEnter(); }).join();
  EXPECT_FALSE(otherGotIn);
  lock.Leave();
  std::thread([&] { otherGotIn = lock.TryEnter(); }).join();
  EXPECT_FALSE(otherGotIn);  // still held once
  lock.Release();
  std::thread([&] {
    otherGotIn = lock.TryEnter();
    // The thread that got in must also leave, or the lock would be destroyed while held.
    if (otherGotIn) lock.Leave();
  }).join();
  EXPECT_TRUE(otherGotIn);
}

TEST(Sync, MultiReadExclusiveWriteNestsAndExcludes) {
  TMultiReadExclusiveWriteSynchronizer lock;
  // One thread: nested reads, a read inside a write, a nested write.
  lock.BeginRead();
  lock.BeginRead();
  // True means that no other writer got in while the read was turned into a write. The calls below
  // unwind the nesting in reverse, one End for each Begin.
  EXPECT_TRUE(lock.BeginWrite());  // promotion with nobody else around
  lock.BeginRead();
  EXPECT_TRUE(lock.BeginWrite());
  lock.EndWrite();
  lock.EndRead();
  lock.EndWrite();
  lock.EndRead();
  lock.EndRead();

  // Readers share; a writer waits for them and then has the lock alone.
  lock.BeginRead();
  bool otherReader = false;
  std::thread([&] {
    lock.BeginRead();
    otherReader = true;
    lock.EndRead();
  }).join();
  EXPECT_TRUE(otherReader);
  std::atomic<bool> written{false};
  std::atomic<pid_t> writerThread{0};
  std::thread writer([&] {
    writerThread = CurrentThreadId();
    lock.BeginWrite();
    written = true;
    lock.EndWrite();
  });
  EXPECT_TRUE(WaitUntil([&] { return writerThread != 0; }));
  // Without this, the next check could pass simply because the writer had not reached BeginWrite
  // yet.
  EXPECT_TRUE(WaitUntilBlocked(writerThread));  // waiting for our read to end
  EXPECT_FALSE(written);
  lock.EndRead();
  writer.join();
  EXPECT_TRUE(written);

  // Counting under contention: writers never overlap each other or readers.
  int value = 0, torn = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        if (t % 2) {
          lock.BeginWrite();
          // The increment is split into a read and a write, so two overlapping writers would lose
          // counts.
          const int v = value;
          value = v + 1;
          lock.EndWrite();
        } else {
          lock.BeginRead();
          const int v = value;
          if (value != v) ++torn;
          lock.EndRead();
        }
      }
    });
  for (auto& t : threads) t.join();
  // Threads 1 and 3 write, 2000 times each, which makes 4000 if no update is lost.
  EXPECT_EQ(value, 4000);
  EXPECT_EQ(torn, 0);
}

TEST(Sync, PromotionReportsAnIntermediateWriter) {
  TMultiReadExclusiveWriteSynchronizer lock;
  lock.BeginRead();
  std::atomic<bool> writerWrote{false};
  std::atomic<pid_t> writerThread{0};
  std::thread writer([&] {
    writerThread = CurrentThreadId();
    lock.BeginWrite();
    writerWrote = true;
    lock.EndWrite();
  });
  EXPECT_TRUE(WaitUntil([&] { return writerThread != 0; }));
  WaitUntilBlocked(writerThread);  // the writer is now queued behind our read
  // The promotion gives up the read, so the queued writer may get in first; whichever order the
  // lock chose, BeginWrite must tell the truth about it.
  const bool undisturbed = lock.BeginWrite();
  // Sampled while the write lock is held, so the writer cannot change it between BeginWrite's
  // return and this read. If the writer went first this is true and BeginWrite must have returned
  // false.
  const bool writerWentFirst = writerWrote;
  lock.EndWrite();
  // The original read is still held after EndWrite. A writer that is still queued needs it
  // released, so the join has to come afterwards.
  lock.EndRead();
  writer.join();
  EXPECT_EQ(undisturbed, !writerWentFirst);
  // One write by each thread, whichever came first; the join makes sure both have ended.
  EXPECT_EQ(lock.RevisionLevel(), 2u);
}

TEST(Sync, InterlockedOperations) {
  Integer counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) InterlockedIncrement(counter);
      for (int i = 0; i < 5000; ++i) InterlockedDecrement(counter);
    });
  for (auto& t : threads) t.join();
  // Each of the four threads adds 10000 and takes away 5000, so 4 * 5000 = 20000 remain.
  EXPECT_EQ(counter, 20000);
  // Increment returns the new value, while the exchanges below return the old one. The compare
  // form takes the new value before the expected one.
  EXPECT_EQ(InterlockedIncrement(counter), 20001);
  EXPECT_EQ(InterlockedExchange(counter, 5), 20001);
  EXPECT_EQ(InterlockedCompareExchange(counter, 9, 4), 5);  // no match: unchanged
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(InterlockedCompareExchange(counter, 9, 5), 5);
  EXPECT_EQ(counter, 9);
}
