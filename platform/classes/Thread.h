#pragma once
// TThread: a worker thread object with the framework's life cycle.
//
// C++ cannot run code after the most-derived constructor, where the framework starts a thread
// created running. So a class created with CreateSuspended = false calls Start() as the last
// statement of its own constructor; until then the object is not running.
//
// Synchronize runs a method on the GUI thread while the worker waits (directly when called on the
// GUI thread); Queue runs it there later. WaitFor on the GUI thread keeps serving Synchronize,
// Queue and cross-thread SendMessage calls, so a worker that synchronizes while the GUI thread
// waits for it cannot deadlock.

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

#include "platform/classes/Events.h"
#include "platform/classes/Sync.h"

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

using TThreadMethod = std::function<void()>;

class TThread : public TObject {
public:
  explicit TThread(bool CreateSuspended);
  // Terminates and waits for a running thread (serving its Synchronize calls on the GUI thread);
  // drops its queued methods that have not run yet.
  ~TThread() override;
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Starts a thread that has not started yet; EThread otherwise.
  void Start();
  void Resume() { Start(); }

  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  bool Finished() const { return FFinished; }
  bool Suspended() const { return !FStarted; }

  // Waits until Execute has returned and returns ReturnValue. EThread when the thread was never
  // started, frees itself, or would wait for itself.
  Cardinal WaitFor();

  bool FreeOnTerminate() const { return FFreeOnTerminate; }
  void SetFreeOnTerminate(bool value) { FFreeOnTerminate = value; }

  // Below normal the thread's scheduling niceness is raised; above normal is only stored, as an
  // ordinary process may not raise its priority.
  TThreadPriority Priority() const { return FPriority; }
  void SetPriority(TThreadPriority value);

  // The kernel's thread id; 0 before the thread started.
  Cardinal ThreadID() const { return FThreadID; }
  // Signalled when the thread has finished; usable with WaitForMultipleObjects.
  HANDLE Handle() const { return FFinishedEvent.Handle(); }
  Integer ReturnValue() const { return FReturnValue; }
  // The exception that escaped Execute, if any.
  std::exception_ptr FatalException() const { return FFatalException; }

  // Runs on the GUI thread after Execute, before the thread is reported finished.
  TNotifyEvent OnTerminate;

  void Synchronize(TThreadMethod method) { Synchronize(this, std::move(method)); }
  void Queue(TThreadMethod method) { Queue(this, std::move(method)); }
  // An exception raised by the method is raised again in the calling thread.
  static void Synchronize(TThread* thread, TThreadMethod method);
  // The method's exceptions go to the application's exception handler.
  static void Queue(TThread* thread, TThreadMethod method);
  // The TThread object of the calling thread; nullptr for threads not started by a TThread.
  static TThread* CurrentThread();

protected:
  virtual void Execute() = 0;
  virtual void DoTerminate();
  void SetReturnValue(Integer value) { FReturnValue = value; }

private:
  void Run();
  void ApplyPriority();

  std::thread FThread;
  TEvent FFinishedEvent{nullptr, true, false, String()};
  std::atomic<bool> FStarted{false};
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FFinished{false};
  std::atomic<bool> FFreeOnTerminate{false};
  std::atomic<TThreadPriority> FPriority{tpNormal};
  std::atomic<Cardinal> FThreadID{0};
  Integer FReturnValue = 0;
  std::exception_ptr FFatalException;
};

// Runs the Synchronize and Queue calls waiting for the GUI thread; waits up to `timeout` ms for
// one when none is waiting. True when any ran. (The message loop calls it on its own.)
bool CheckSynchronize(Integer timeout = 0);
