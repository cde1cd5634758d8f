/*
 * Maps handles to shared waitable objects and waits on them by combining state tests with poll().
 * Each pass of Wait tests the objects under gSignalLock and takes the signals if the wait is met;
 * otherwise it drops the lock, sleeps on the descriptors and tests again. Setting an event writes
 * to its eventfd, which wakes the sleepers. The multi-reader lock keeps nesting counts per thread,
 * so its Begin and End calls must pair up on the same thread.
 */
#include "platform/classes/Sync.h"

#include <cerrno>
#include <chrono>
#include <sys/eventfd.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "platform/classes/MessageLoop.h"
#include "platform/system/OsError.h"

namespace {

// Guards the signal state of every waitable object, so that a wait can test and take several
// signals as one step.
std::mutex gSignalLock;

std::mutex gTableLock;
std::unordered_map<HANDLE, std::shared_ptr<TWaitableObject>> gHandles;
std::uintptr_t gNextHandle = 0x1000;

// FState holds the event's state and the eventfd mirrors it for poll(): the counter is 1 while
// signalled and 0 otherwise. Set does nothing when already signalled, so the counter never passes
// 1 and one read in Clear empties it.
class TEventObject : public TWaitableObject {
public:
  TEventObject(bool manualReset, bool initialState)
      : FFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), FManualReset(manualReset) {
    if (initialState) Set();
  }
  ~TEventObject() override { close(FFd); }
  bool Valid() const { return FFd >= 0; }

  int WaitFd() const override { return FFd; }
  bool Signaled() override { return FState; }
  void Acquire() override {
    // Wait already holds gSignalLock here, so this calls Clear; Reset would lock the mutex a
    // second time. A manual-reset event stays signalled for other waiters.
    if (!FManualReset) Clear();
  }

  void Set() {
    std::lock_guard guard(gSignalLock);
    if (FState) return;
    FState = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = write(FFd, &one, sizeof one);
  }
  void Reset() {
    std::lock_guard guard(gSignalLock);
    Clear();
  }

private:
  void Clear() {  // under gSignalLock
    if (!FState) return;
    FState = false;
    std::uint64_t value;
    [[maybe_unused]] auto n = read(FFd, &value, sizeof value);
  }

  int FFd;
  bool FManualReset;
  bool FState = false;
};

class TFdObject : public TWaitableObject {
public:
  TFdObject(int fd, short events) : FFd(fd), FEvents(events) {}
  int WaitFd() const override { return FFd; }
  short WaitEvents() const override { return FEvents; }
  bool Signaled() override {
    pollfd p{FFd, FEvents, 0};
    // The zero time-out keeps this from blocking under gSignalLock. poll() also reports errors and
    // hang-ups unasked, so these count as signalled too.
    return poll(&p, 1, 0) > 0;
  }

private:
  int FFd;
  short FEvents;
};

std::shared_ptr<TEventObject> EventFor(HANDLE handle) {
  return std::dynamic_pointer_cast<TEventObject>(HandleObject(handle));
}

DWORD Fail(DWORD code) {
  SetLastError(code);
  return WAIT_FAILED;
}

DWORD Wait(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds, bool serveCalls) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) return Fail(ERROR_INVALID_PARAMETER);
  // Shared references keep the objects alive through the wait, even if another thread closes a
  // handle meanwhile.
  std::vector<std::shared_ptr<TWaitableObject>> objects;
  for (DWORD i = 0; i < count; ++i) {
    auto object = HandleObject(handles[i]);
    if (!object) return Fail(ERROR_INVALID_HANDLE);
    objects.push_back(std::move(object));
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  std::vector<pollfd> fds;
  for (;;) {
    // Calls come before signals: with two handles this returns 2 even if one is already signalled,
    // and takes no signal.
    if (serveCalls && MainThreadCallsPending()) return WAIT_OBJECT_0 + count;
    fds.clear();
    {
      std::lock_guard guard(gSignalLock);
      if (waitAll) {
        // Nothing is acquired until a full pass finds every object signalled or abandoned. The
        // first abandoned one sets the result: if only index 1 of three is abandoned, it is
        // WAIT_ABANDONED_0 + 1.
        bool all = true;
        DWORD result = WAIT_OBJECT_0;
        for (DWORD i = 0; i < count; ++i) {
          if (objects[i]->Abandoned()) {
            if (result == WAIT_OBJECT_0) result = WAIT_ABANDONED_0 + i;
          } else if (!objects[i]->Signaled()) {
            all = false;
            fds.push_back({objects[i]->WaitFd(), objects[i]->WaitEvents(), 0});  // watch only those missing
          }
        }
        if (all) {
          for (auto& o : objects) o->Acquire();
          return result;
        }
      } else {
        for (DWORD i = 0; i < count; ++i) {
          if (objects[i]->Abandoned()) return WAIT_ABANDONED_0 + i;
          if (objects[i]->Signaled()) {
            objects[i]->Acquire();
            return WAIT_OBJECT_0 + i;
          }
        }
        for (auto& o : objects) fds.push_back({o->WaitFd(), o->WaitEvents(), 0});
      }
    }
    int timeout = -1;
    if (milliseconds != INFINITE) {
      // Rounded up, so 0.3 ms left sleeps 1 ms; rounding down would report the time-out early. The
      // check follows the signal test, so a time-out of 0 still tests the objects once.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return WAIT_TIMEOUT;
      timeout = static_cast<int>(left);
    }
    // Added last, because the check after poll() finds the call descriptor as fds.back().
    if (serveCalls) fds.push_back({MainThreadCallFd(), POLLIN, 0});
    const int ready = poll(fds.data(), fds.size(), timeout);
    // A wake-up alone proves nothing: the loop tests the state again, since another waiter may
    // have taken the signal first. An interrupted poll() also goes round, with the time left
    // worked out anew.
    if (ready < 0 && errno != EINTR) return Fail(Win32ErrorFromErrno(errno));
    // A wake-up of the call fd that brought no call for us (a posted message): reset it so the
    // next poll sleeps; the message loop looks at its queue before it sleeps, so nothing is lost.
    if (serveCalls && fds.back().revents && !MainThreadCallsPending()) ClearMainThreadCallFd();
  }
}

// Per-thread nesting of each MREW lock the thread holds.
struct TMrewState {
  int reads = 0;
  int writes = 0;
};
// Keyed by the lock's address; being thread-local, it needs no mutex.
thread_local std::unordered_map<const void*, TMrewState> tMrewStates;

}  // namespace

HANDLE RegisterHandle(std::shared_ptr<TWaitableObject> object) {
  std::lock_guard guard(gTableLock);
  HANDLE handle = reinterpret_cast<HANDLE>(gNextHandle);
  // Numbers run 0x1000, 0x1004 and so on and are not reused after CloseHandle, so a stale handle
  // is unknown rather than naming a newer object.
  gNextHandle += 4;
  gHandles.emplace(handle, std::move(object));
  return handle;
}

std::shared_ptr<TWaitableObject> HandleObject(HANDLE handle) {
  std::lock_guard guard(gTableLock);
  auto it = gHandles.find(handle);
  return it == gHandles.end() ? nullptr : it->second;
}

bool CloseHandle(HANDLE handle) {
  std::shared_ptr<TWaitableObject> object;  // released outside the table lock
  std::lock_guard guard(gTableLock);
  auto it = gHandles.find(handle);
  if (it == gHandles.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  object = std::move(it->second);
  gHandles.erase(it);
  return true;
}

HANDLE CreateFdWaitHandle(int fd, short events) { return RegisterHandle(std::make_shared<TFdObject>(fd, events)); }

HANDLE CreateEvent(void*, bool manualReset, bool initialState, const Char*) {
  auto event = std::make_shared<TEventObject>(manualReset, initialState);
  if (!event->Valid()) {
    SetLastErrorFromErrno(errno);
    return nullptr;
  }
  return RegisterHandle(std::move(event));
}

bool SetEvent(HANDLE event) {
  auto object = EventFor(event);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  object->Set();
  return true;
}

bool ResetEvent(HANDLE event) {
  auto object = EventFor(event);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  object->Reset();
  return true;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) { return Wait(1, &handle, false, milliseconds, false); }

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds) {
  return Wait(count, handles, waitAll, milliseconds, false);
}

DWORD WaitServingMainThreadCalls(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds) {
  return Wait(count, handles, waitAll, milliseconds, IsMainThread());
}

THandleObject::~THandleObject() {
  if (FHandle) CloseHandle(FHandle);
}

TWaitResult THandleObject::WaitFor(Cardinal timeout) {
  switch (WaitForSingleObject(FHandle, timeout)) {
    case WAIT_OBJECT_0:
      return wrSignaled;
    case WAIT_TIMEOUT:
      return wrTimeout;
    case WAIT_ABANDONED_0:
      return wrAbandoned;
    default:
      FLastError = static_cast<Integer>(GetLastError());
      return wrError;
  }
}

TEvent::TEvent(void* eventAttributes, bool manualReset, bool initialState, const String& name, bool) {
  FHandle = ::CreateEvent(eventAttributes, manualReset, initialState, name.c_str());
  if (!FHandle) RaiseLastOSError();
}

TEvent::TEvent(bool useCOMWait) : TEvent(nullptr, true, false, String(), useCOMWait) {}

void TEvent::SetEvent() { ::SetEvent(FHandle); }

void TEvent::ResetEvent() { ::ResetEvent(FHandle); }

TMultiReadExclusiveWriteSynchronizer::TMultiReadExclusiveWriteSynchronizer() = default;

// Removes just the calling thread's entry, so other threads must have ended their reads and writes
// first; a later lock at the same address would otherwise inherit their counts.
TMultiReadExclusiveWriteSynchronizer::~TMultiReadExclusiveWriteSynchronizer() { tMrewStates.erase(this); }

void TMultiReadExclusiveWriteSynchronizer::BeginRead() {
  TMrewState& state = tMrewStates[this];
  // Already reading or writing: the lock is held, just count (locking the shared side again could
  // deadlock behind a waiting writer).
  if (state.reads == 0 && state.writes == 0) FLock.lock_shared();
  ++state.reads;
}

void TMultiReadExclusiveWriteSynchronizer::EndRead() {
  auto it = tMrewStates.find(this);
  if (it == tMrewStates.end() || it->second.reads == 0) return;  // unbalanced: ignore
  TMrewState& state = it->second;
  // The last EndRead releases the shared side only outside a write. Inside one, the thread holds
  // the exclusive side, which EndWrite releases.
  if (--state.reads == 0 && state.writes == 0) {
    FLock.unlock_shared();
    tMrewStates.erase(it);
  }
}

bool TMultiReadExclusiveWriteSynchronizer::BeginWrite() {
  TMrewState& state = tMrewStates[this];
  if (state.writes > 0) {
    ++state.writes;
    return true;
  }
  bool undisturbed = true;
  if (state.reads > 0) {
    // Promotion: give up the read, then queue for the write like everyone else.
    const Cardinal seen = FRevision.load();
    FLock.unlock_shared();
    FLock.lock();
    // If the revision was 5 and another thread wrote while this one queued, it is now 6 and
    // BeginWrite returns false; the write lock is held either way.
    undisturbed = FRevision.load() == seen;
  } else {
    FLock.lock();
  }
  ++FRevision;
  state.writes = 1;
  return undisturbed;
}

void TMultiReadExclusiveWriteSynchronizer::EndWrite() {
  auto it = tMrewStates.find(this);
  if (it == tMrewStates.end() || it->second.writes == 0) return;  // unbalanced: ignore
  TMrewState& state = it->second;
  if (--state.writes > 0) return;
  FLock.unlock();
  // BeginWrite leaves the read count untouched, so a count of 1 here means an EndRead is still to
  // come and needs the shared side to release.
  if (state.reads > 0)
    FLock.lock_shared();  // back to the read the thread held before writing
  else
    tMrewStates.erase(it);
}

Integer InterlockedIncrement(Integer& addend) { return std::atomic_ref<Integer>(addend).fetch_add(1) + 1; }

Integer InterlockedDecrement(Integer& addend) { return std::atomic_ref<Integer>(addend).fetch_sub(1) - 1; }

Integer InterlockedExchange(Integer& target, Integer value) { return std::atomic_ref<Integer>(target).exchange(value); }

Integer InterlockedCompareExchange(Integer& destination, Integer exchange, Integer comparand) {
  // On a mismatch this copies the current value into comparand; on a match comparand already
  // equals it, so either way the old value is returned. With destination 5, comparand 3 returns 5
  // and changes nothing; comparand 5 returns 5 and stores exchange.
  std::atomic_ref<Integer>(destination).compare_exchange_strong(comparand, exchange);
  return comparand;
}
