#pragma once
// Synchronisation objects: events, waits on several handles at once, critical sections, the
// multi-reader/single-writer lock and interlocked counters.
//
// A HANDLE names a waitable object in a process-wide table. Each object exposes a file descriptor
// that poll() can watch, so one wait covers events and file descriptors together (a serial port
// becoming readable and a cancel event, say). Waits measure their time-outs in real time.

#include <atomic>
#include <memory>
#include <mutex>
#include <poll.h>
#include <shared_mutex>

#include "platform/system/Types.h"

using HANDLE = void*;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_ABANDONED_0 = 0x00000080;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// Something a HANDLE can stand for. State tests and signal taking happen under one process-wide
// lock, so a wait for all handles takes all signals at once or none.
class TWaitableObject {
public:
  virtual ~TWaitableObject() = default;
  // The descriptor poll() watches and for what; it must become ready whenever Signaled() may
  // have become true.
  virtual int WaitFd() const = 0;
  virtual short WaitEvents() const { return POLLIN; }
  virtual bool Signaled() = 0;
  // The object can never be signalled again (a watch whose target vanished): waits report
  // WAIT_ABANDONED_0 + index for it. The descriptor must be ready when this turns true.
  virtual bool Abandoned() { return false; }
  // Takes the signal after a successful wait (an auto-reset event clears itself).
  virtual void Acquire() {}
};

HANDLE RegisterHandle(std::shared_ptr<TWaitableObject> object);
std::shared_ptr<TWaitableObject> HandleObject(HANDLE handle);  // null when unknown
// Removes the handle; the object lives on while someone still holds it. False when unknown.
bool CloseHandle(HANDLE handle);

// A handle that is signalled while `fd` is ready for `events`. It does not own the descriptor.
HANDLE CreateFdWaitHandle(int fd, short events = POLLIN);

HANDLE CreateEvent(void* eventAttributes, bool manualReset, bool initialState, const Char* name);
bool SetEvent(HANDLE event);
bool ResetEvent(HANDLE event);

// WAIT_OBJECT_0 + index of the signalled handle (the lowest when several are), WAIT_OBJECT_0
// when all are signalled for waitAll, WAIT_ABANDONED_0 + index for an abandoned object (which
// counts as signalled for waitAll), WAIT_TIMEOUT, or WAIT_FAILED (bad count or handle;
// GetLastError tells which).
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds);
// The same on the GUI thread while serving sent messages and Synchronize calls: returns
// WAIT_OBJECT_0 + count when such a call is waiting (the caller serves it and waits again).
DWORD WaitServingMainThreadCalls(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds);

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError, wrIOCompletion };

class TSynchroObject : public TObject {
public:
  virtual void Acquire() {}
  virtual void Release() {}
};

class THandleObject : public TSynchroObject {
public:
  ~THandleObject() override;
  HANDLE Handle() const { return FHandle; }
  // The error code of the last failed wait.
  Integer LastError() const { return FLastError; }
  TWaitResult WaitFor(Cardinal timeout);

protected:
  HANDLE FHandle = nullptr;
  Integer FLastError = 0;
};

// Names of events are accepted for the original signatures but are not shared between processes.
class TEvent : public THandleObject {
public:
  TEvent(void* eventAttributes, bool manualReset, bool initialState, const String& name, bool useCOMWait = false);
  // Manual reset, not signalled.
  explicit TEvent(bool useCOMWait = false);
  void SetEvent();
  void ResetEvent();
};

using TSimpleEvent = TEvent;

// Recursive: the owning thread may enter again and leaves as often as it entered.
class TCriticalSection : public TSynchroObject {
public:
  void Acquire() override { FMutex.lock(); }
  void Release() override { FMutex.unlock(); }
  void Enter() { Acquire(); }
  void Leave() { Release(); }
  bool TryEnter() { return FMutex.try_lock(); }

private:
  std::recursive_mutex FMutex;
};

// Many readers or one writer. A thread may nest reads, nest writes, read inside its own write, and
// ask to write while it reads: the read is given up while waiting, so BeginWrite returns false when
// another writer got in between and what was read may have changed.
class TMultiReadExclusiveWriteSynchronizer : public TObject {
public:
  TMultiReadExclusiveWriteSynchronizer();
  ~TMultiReadExclusiveWriteSynchronizer() override;
  void BeginRead();
  void EndRead();
  bool BeginWrite();
  void EndWrite();
  // Bumped by every outermost write.
  Cardinal RevisionLevel() const { return FRevision.load(); }

private:
  std::shared_mutex FLock;
  std::atomic<Cardinal> FRevision{0};
};

using TMREWSync = TMultiReadExclusiveWriteSynchronizer;

// Atomic counters; Increment/Decrement return the new value, Exchange and CompareExchange the old.
Integer InterlockedIncrement(Integer& addend);
Integer InterlockedDecrement(Integer& addend);
Integer InterlockedExchange(Integer& target, Integer value);
Integer InterlockedCompareExchange(Integer& destination, Integer exchange, Integer comparand);
