#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/classes/MessageLoop.h"
#include "platform/classes/Thread.h"
#include "platform/system/Clock.h"
#include "platform/system/Exceptions.h"
#include "tests/platform/Waiting.h"

namespace {

// A thread whose body is a lambda; created suspended unless told otherwise.
class TLambdaThread : public TThread {
public:
  explicit TLambdaThread(std::function<void(TLambdaThread&)> body, bool createSuspended = true)
      : TThread(createSuspended), FBody(std::move(body)) {
    if (!createSuspended) Start();
  }
  ~TLambdaThread() override {
    if (!Suspended() && !FreeOnTerminate()) {
      Terminate();
      WaitFor();  // the body uses this object's members
    }
    if (OnDestroyed) OnDestroyed();
  }
  using TThread::SetReturnValue;
  std::function<void()> OnDestroyed;

protected:
  void Execute() override { FBody(*this); }

private:
  std::function<void(TLambdaThread&)> FBody;
};

}  // namespace

TEST(Thread, SynchronizeCompletesWhileTheMainThreadWaitsInWaitFor) {
  HWND wnd = AllocateHWnd([](TMessage& m) { m.Result = IsMainThread() ? 1 : -1; });
  std::vector<std::string> log;
  TLambdaThread worker(
      [&](TLambdaThread& self) {
        for (int i = 0; i < 3; ++i)
          self.Synchronize([&, i] { log.push_back((IsMainThread() ? "main " : "worker ") + std::to_string(i)); });
        // A cross-thread send must be served by the waiting main thread too.
        self.SetReturnValue(static_cast<Integer>(SendMessage(wnd, WM_USER, 0, 0)) + 40);
      },
      false);
  EXPECT_EQ(worker.WaitFor(), 41u);
  EXPECT_EQ(log, (std::vector<std::string>{"main 0", "main 1", "main 2"}));
  DeallocateHWnd(wnd);
}

TEST(Thread, QueuedMethodsRunLaterOnTheMainThreadInOrder) {
  std::vector<int> order;
  std::atomic<bool> queued{false};
  TLambdaThread worker([&](TLambdaThread& self) {
    for (int i = 0; i < 3; ++i) self.Queue([&order, i] { order.push_back(i); });
    queued = true;
  });
  worker.Start();
  while (!queued) Sleep(1);
  EXPECT_TRUE(order.empty());  // asynchronous: nothing ran before the main thread looked
  while (order.size() < 3) HandleMessage();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  // On the main thread Queue runs at once.
  TThread::Queue(nullptr, [&] { order.push_back(3); });
  EXPECT_EQ(order.size(), 4u);
}

TEST(Thread, ExceptionsStayOnTheirSide) {
  // Escaping Execute: kept in FatalException.
  TLambdaThread failing([](TLambdaThread&) { throw EConvertError(u"bad reading"); });
  failing.Start();
  failing.WaitFor();
  ASSERT_TRUE(failing.FatalException());
  EXPECT_THROW(std::rethrow_exception(failing.FatalException()), EConvertError);

  // Raised by a synchronized method: raised again in the worker, which can handle it.
  std::string caught;
  TLambdaThread syncing([&](TLambdaThread& self) {
    try {
      self.Synchronize([] { throw EAbort(u"stop"); });
    } catch (const EAbort& e) {
      caught = e.what();
    }
  });
  syncing.Start();
  syncing.WaitFor();
  EXPECT_EQ(caught, "stop");
  EXPECT_FALSE(syncing.FatalException());

  // Raised by a queued method: goes to the loop's exception handler.
  int reported = 0;
  SetLoopExceptionHandler([&](TObject*) { ++reported; });
  TLambdaThread queuing([](TLambdaThread& self) { self.Queue([] { throw EConvertError(u"late"); }); });
  queuing.Start();
  queuing.WaitFor();
  while (reported == 0) HandleMessage();
  SetLoopExceptionHandler(nullptr);
  EXPECT_EQ(reported, 1);
}

TEST(Thread, LifeCycle) {
  std::atomic<int> runs{0};
  TLambdaThread suspended([&](TLambdaThread&) { ++runs; });
  Sleep(10);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(suspended.Suspended());
  EXPECT_EQ(suspended.ThreadID(), 0u);
  EXPECT_THROW(suspended.WaitFor(), EThread);
  suspended.Start();
  EXPECT_NE(suspended.ThreadID(), 0u);
  EXPECT_THROW(suspended.Start(), EThread);
  suspended.WaitFor();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(suspended.Finished());

  // OnTerminate runs on the main thread, served while the main thread waits.
  bool terminateOnMain = false;
  {
    TLambdaThread looping([](TLambdaThread& self) {
      while (!self.Terminated()) Sleep(1);
    });
    looping.OnTerminate = [&](TObject* sender) { terminateOnMain = IsMainThread() && sender == &looping; };
    looping.SetPriority(tpLower);
    looping.SetPriority(tpTimeCritical);  // stored only
    EXPECT_EQ(looping.Priority(), tpTimeCritical);
    looping.Start();
  }  // destroyed while running: terminated and waited for
  EXPECT_TRUE(terminateOnMain);

  // Terminated before it ran: Execute is skipped.
  TLambdaThread skipped([&](TLambdaThread&) { ++runs; });
  skipped.Terminate();
  skipped.Start();
  skipped.WaitFor();
  EXPECT_EQ(runs, 1);
}

TEST(Thread, FreeOnTerminateDeletesItself) {
  std::atomic<bool> destroyed{false};
  auto* thread = new TLambdaThread([](TLambdaThread& self) { self.Synchronize([] {}); });
  thread->SetFreeOnTerminate(true);
  thread->OnDestroyed = [&] { destroyed = true; };
  thread->Start();
  EXPECT_THROW(thread->WaitFor(), EThread);
  while (!destroyed) CheckSynchronize(10);
}

TEST(Thread, WaitForAThreadHandleWithOtherHandles) {
  TEvent never(nullptr, true, false, u"");
  const pid_t waiter = CurrentThreadId();
  TLambdaThread worker([waiter](TLambdaThread&) { WaitUntilBlocked(waiter); });
  worker.Start();
  HANDLE handles[] = {never.Handle(), worker.Handle()};
  EXPECT_EQ(WaitForMultipleObjects(2, handles, false, INFINITE), WAIT_OBJECT_0 + 1);
  worker.WaitFor();
}
