/*
 * Runs a worker on its own std::thread and lets the main thread wait for it while still serving
 * the calls sent there. Start launches Run, which calls Execute, then the OnTerminate handler
 * through Synchronize, then signals that it has finished and, if asked to, deletes the object.
 */
#include "platform/classes/Thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include "platform/classes/MessageLoop.h"
#include "platform/system/Exceptions.h"

namespace {

thread_local TThread* tCurrentThread = nullptr;

int NicenessFor(TThreadPriority priority) {
  switch (priority) {
    case tpIdle:
      return 19;
    case tpLowest:
      return 10;
    case tpLower:
      return 5;
    default:
      return 0;
  }
}

}  // namespace

TThread::TThread(bool CreateSuspended) {
  // The framework starts a thread created running after construction; see the header.
  (void)CreateSuspended;
}

TThread::~TThread() {
  if (FStarted && !FFinished && std::this_thread::get_id() != FThread.get_id()) {
    Terminate();
    // WaitFor rather than a plain join, since on the main thread it keeps serving calls the worker
    // may be blocked on.
    WaitFor();
  }
  if (FThread.joinable()) {
    if (std::this_thread::get_id() == FThread.get_id())
      FThread.detach();  // freeing itself on terminate: the thread ends right after this
    else
      FThread.join();
  }
  RemoveMainThreadCalls(this);
}

void TThread::Start() {
  if (FStarted.exchange(true)) throw EThread(u"Cannot call Start on a running or terminated thread");
  std::atomic<bool> idKnown{false};
  FThread = std::thread([this, &idKnown] {
    tCurrentThread = this;
    FThreadID = static_cast<Cardinal>(gettid());
    idKnown = true;
    idKnown.notify_one();
    Run();
  });
  idKnown.wait(false);
}

void TThread::Run() {
  ApplyPriority();
  try {
    if (!FTerminated) Execute();
  } catch (...) {
    FFatalException = std::current_exception();
  }
  // Read before the handler runs, so changing the flag in OnTerminate has no effect on the
  // deletion below.
  const bool freeThread = FFreeOnTerminate;
  try {
    DoTerminate();
  } catch (...) {
    if (!FFatalException) FFatalException = std::current_exception();
  }
  FFinished = true;
  FFinishedEvent.SetEvent();
  // Must stay last: nothing of the object may be touched afterwards.
  if (freeThread) delete this;
}

void TThread::DoTerminate() {
  if (OnTerminate.Assigned()) Synchronize([this] { OnTerminate(this); });
}

Cardinal TThread::WaitFor() {
  if (!FStarted) throw EThread(u"Cannot wait for a thread that was never started");
  if (std::this_thread::get_id() == FThread.get_id()) throw EThread(u"A thread cannot wait for itself");
  if (FFreeOnTerminate) throw EThread(u"Cannot wait for a thread that frees itself on terminate");
  HANDLE finished = Handle();
  for (;;) {
    const DWORD result = WaitServingMainThreadCalls(1, &finished, false, INFINITE);
    // With one handle, WAIT_OBJECT_0 + 1 means a main-thread call is waiting; serving it may be
    // what lets the thread finish.
    if (result == WAIT_OBJECT_0 + 1) {
      ServeMainThreadCalls();
      continue;
    }
    if (result != WAIT_OBJECT_0) throw EThread(u"Waiting for the thread failed");
    break;
  }
  if (FThread.joinable()) FThread.join();
  return static_cast<Cardinal>(FReturnValue);
}

void TThread::SetPriority(TThreadPriority value) {
  FPriority = value;
  // Before Start the id is 0, which setpriority would take as the caller itself; Run applies the
  // stored value later.
  if (FThreadID) ApplyPriority();
}

void TThread::ApplyPriority() {
  // Best effort: going back up from a lowered priority needs a privilege the process may lack.
  setpriority(PRIO_PROCESS, static_cast<id_t>(FThreadID.load()), NicenessFor(FPriority));
}

void TThread::Synchronize(TThread* thread, TThreadMethod method) { RunOnMainThread(std::move(method), true, thread); }

void TThread::Queue(TThread* thread, TThreadMethod method) { RunOnMainThread(std::move(method), false, thread); }

TThread* TThread::CurrentThread() { return tCurrentThread; }

bool CheckSynchronize(Integer timeout) {
  if (!IsMainThread()) return false;
  if (ServeMainThreadCalls()) return true;
  // Returning here also keeps a negative time-out from poll(), where it would mean waiting
  // forever.
  if (timeout <= 0) return false;
  pollfd fd{MainThreadCallFd(), POLLIN, 0};
  poll(&fd, 1, timeout);
  return ServeMainThreadCalls();
}
