/*
 * Runs the GUI thread's message loop on top of poll and an eventfd. Other threads queue posted
 * messages or calls under one lock and write the eventfd to wake the loop. PeekMessage first
 * serves queued calls and ready descriptors, then yields posted messages, a pending quit, idle
 * painting and due timers in that order; DispatchMessage hands the result to the window's method.
 * A thread that sends or synchronizes blocks on a condition variable until its call is marked
 * done. The lock is dropped before window methods, callbacks and hooks run, because they may call
 * back into these functions.
 */
#include "platform/classes/MessageLoop.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/system/Clock.h"
#include "platform/system/Exceptions.h"
#include "platform/system/OsError.h"

namespace {

// Held by shared_ptr so that a window can be deallocated from inside its own method: CallWindow
// keeps a reference until the method returns.
struct Window {
  TWndMethod method;
};

struct Posted {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  // May be null. When set, it disposes of lParam for a message that finds no window, whether at
  // posting, at dispatch or when the window is deallocated.
  TPayloadFree payloadFree;
};

// A cross-thread SendMessage or a Synchronize/Queue call waiting for the GUI thread.
struct Call {
  std::function<void()> run;
  const void* owner = nullptr;
  // A waited call survives RemoveMainThreadCalls, and its exception travels back to the waiting
  // thread instead of going to the loop's handler.
  bool waited = false;
  bool done = false;  // guarded by the loop lock
  // Written before done is set under the lock and read after done is seen under it, so the waiting
  // thread gets a complete value.
  std::exception_ptr error;
  // For sent messages: the target and the answer (set by the handler or an early ReplyMessage).
  bool isSend = false;
  HWND target = nullptr;
  LRESULT result = 0;
};

// Times are monotonic nanoseconds. The pair of hwnd and id identifies a timer, and SetTimer keeps
// that pair unique.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  Int64 intervalNs;
  Int64 dueNs;
};

// The list of these is copied out under the lock before polling, so a callback may add or remove
// sources without disturbing the iteration.
struct Source {
  int id;
  int fd;
  short events;
  std::function<void(short)> callback;
};

struct Loop {
  std::mutex lock;
  std::condition_variable callDone;
  std::unordered_map<HWND, std::shared_ptr<Window>> windows;
  std::deque<Posted> posted;
  std::deque<std::shared_ptr<Call>> calls;
  std::atomic<std::size_t> callCount{0};  // calls.size(), readable without the lock
  std::vector<Timer> timers;
  std::vector<Source> sources;
  std::atomic<std::size_t> sourceCount{0};  // sources.size(), readable without the lock
  std::uintptr_t nextHandle = 0x10000;
  int nextSourceId = 1;
  HWND capture = nullptr;  // the window that receives the mouse while a drag lasts
  bool quitPending = false;
  int quitCode = 0;
  bool sleeping = false;  // the GUI thread is (about to be) in poll and needs a wake-up write
  std::function<void(TObject*)> exceptionHandler;
  std::function<bool(const MSG&, LRESULT&)> dispatchHook;
  int wakeFd;

  // Non-blocking, so that DrainWake on a counter of zero returns at once instead of hanging the
  // GUI thread.
  Loop() : wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (wakeFd < 0) {
      // Without its wake-up descriptor the loop would sleep through every post: refuse to run.
      SetLastErrorFromErrno(errno);
      RaiseLastOSError();
    }
    // A poll already sleeping has a timeout computed from the earlier clock reading; waking it
    // makes the loop work out the deadline again.
    SetClockAdvanceListener([this] { Wake(); });
  }

  ~Loop() {
    SetClockAdvanceListener(nullptr);
    for (auto& p : posted)
      if (p.payloadFree) p.payloadFree(p.lParam);
    close(wakeFd);
  }

  // Takes no lock, so it can be called with or without it. Writes add up in the eventfd counter
  // and a single read clears it: three wakes before a drain cost one pass of the loop.
  void Wake() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = write(wakeFd, &one, sizeof one);
  }

  void DrainWake() const {
    std::uint64_t value;
    [[maybe_unused]] auto n = read(wakeFd, &value, sizeof value);
  }
};

Loop& TheLoop() {
  // Never destroyed: windows and timers freed at exit still leave it.
  static auto& loop = *new Loop;
  return loop;
}

// Fix the GUI thread during static initialisation, which runs on the thread that loaded the program.
const bool gMainThreadFixed = (MainThreadID(), true);

struct SendFrame {
  Call* call;  // null for a same-thread send
};
// The last entry is the send being handled now. A same-thread send nested in a cross-thread one
// pushes a null entry, so InSendMessage and ReplyMessage answer for the inner send until it
// returns.
thread_local std::vector<SendFrame> tSendStack;

// Set when the last PeekMessage found no message but served cross-thread calls or wait sources
// (GUI thread only): that was the news WaitMessage would wait for (a window system's input that
// ended a modal loop, say), so it returns at once and the caller looks again.
bool gServedWithoutMessage = false;

// A null filterWnd matches every window, and a range of 0 to 0 matches every message. Callers pass
// null for both windows to test the message range alone.
bool Accepts(HWND filterWnd, UINT min, UINT max, HWND wnd, UINT msg) {
  if (filterWnd && filterWnd != wnd) return false;
  if (min == 0 && max == 0) return true;
  return msg >= min && msg <= max;
}

// Must be called while an exception is being handled: the bare throw rethrows it to find its type,
// and would terminate the program otherwise. EAbort ends silently.
void DefaultExceptionReport() {
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Unknown exception\n");
  }
}

// A missing window answers 0. An exception from the method goes to the loop's handler, and the
// caller still gets whatever Result the method had set by then.
LRESULT CallWindow(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<Window> window;
  {
    Loop& loop = TheLoop();
    std::lock_guard guard(loop.lock);
    auto it = loop.windows.find(wnd);
    if (it == loop.windows.end()) return 0;
    window = it->second;
  }
  TMessage message{msg, wParam, lParam, 0};
  try {
    window->method(message);
  } catch (...) {
    HandleLoopException(nullptr);
  }
  return message.Result;
}

void ReleaseSender(Loop& loop, Call& call, LRESULT result) {
  std::lock_guard guard(loop.lock);
  // The first answer wins: after an early ReplyMessage the handler's own return value is dropped.
  if (call.done) return;
  call.result = result;
  call.done = true;
  loop.callDone.notify_all();
}

// Removes and returns the earliest due timer matching the filter as a message; reschedules it
// when removing. Caller holds the lock.
bool TakeDueTimer(Loop& loop, MSG& out, HWND wnd, UINT min, UINT max, bool remove) {
  // Only the message range is tested here; the window filter is applied to each timer below.
  if (!Accepts(nullptr, min, max, nullptr, WM_TIMER) || loop.timers.empty()) return false;
  const Int64 now = MonotonicNanoseconds();
  Timer* best = nullptr;
  for (auto& t : loop.timers)
    if (t.dueNs <= now && (!wnd || t.hwnd == wnd) && (!best || t.dueNs < best->dueNs)) best = &t;
  if (!best) return false;
  out = MSG{best->hwnd, WM_TIMER, best->id, 0, static_cast<DWORD>(now / 1'000'000), nullptr};
  // With a 100 ms interval, a timer due at 200 ms but taken at 350 ms is next due at 450 ms. When
  // not removing, the timer stays due and the next look finds it again.
  if (remove) best->dueNs = now + best->intervalNs;  // late: fire once, not a burst
  return true;
}

// Calls the ready callbacks of the wait sources (with a zero timeout unless told otherwise).
void RunReadySources(const std::vector<pollfd>& fds, std::size_t first, const std::vector<Source>& sources) {
  for (std::size_t i = first; i < fds.size(); ++i) {
    if (!fds[i].revents) continue;
    try {
      sources[i - first].callback(fds[i].revents);
    } catch (...) {
      HandleLoopException(nullptr);
    }
  }
}

// Runs the sources ready now; true when there were any.
bool PollSourcesNow() {
  Loop& loop = TheLoop();
  // A cheap way out without the lock, as this runs on every PeekMessage.
  if (loop.sourceCount == 0) return false;
  std::vector<Source> sources;
  {
    std::lock_guard guard(loop.lock);
    if (loop.sources.empty()) return false;
    sources = loop.sources;
  }
  std::vector<pollfd> fds;
  for (auto& s : sources) fds.push_back({s.fd, s.events, 0});
  if (poll(fds.data(), fds.size(), 0) <= 0) return false;
  RunReadySources(fds, 0, sources);
  return true;
}

// Sleeps until the wake fd, a source or the next timer deadline; runs ready sources.
void WaitForWork() {
  Loop& loop = TheLoop();
  std::vector<Source> sources;
  int timeoutMs = -1;
  {
    std::lock_guard guard(loop.lock);
    // Checked under the same lock that sets sleeping below. A post therefore either is seen here
    // or finds sleeping set and writes the wake descriptor; splitting the two steps would let a
    // message arrive unnoticed.
    if (!loop.posted.empty() || !loop.calls.empty() || loop.quitPending) return;
    if (!loop.timers.empty()) {
      Int64 due = loop.timers.front().dueNs;
      for (auto& t : loop.timers) due = std::min(due, t.dueNs);
      const Int64 left = due - MonotonicNanoseconds();
      if (left <= 0) return;
      // Rounded up to whole milliseconds: 1,500,000 ns left gives 2 ms. Rounding down would wake
      // before the deadline and spin with a timeout of 0 for the remainder. The cap keeps the
      // value within int.
      timeoutMs = static_cast<int>(std::min<Int64>((left + 999'999) / 1'000'000, 1 << 30));
    }
    sources = loop.sources;
    loop.sleeping = true;
  }
  std::vector<pollfd> fds{{loop.wakeFd, POLLIN, 0}};
  for (auto& s : sources) fds.push_back({s.fd, s.events, 0});
  const int ready = poll(fds.data(), fds.size(), timeoutMs);
  {
    std::lock_guard guard(loop.lock);
    loop.sleeping = false;
  }
  // A timeout or an interrupted poll needs no work here; the caller looks at the queues again.
  if (ready <= 0) return;
  if (fds[0].revents) loop.DrainWake();
  RunReadySources(fds, 1, sources);
}

}  // namespace

// The first caller's thread becomes the GUI thread for good, which is why the static initialiser
// above calls it early.
std::thread::id MainThreadID() {
  static const std::thread::id id = std::this_thread::get_id();
  return id;
}

bool IsMainThread() { return std::this_thread::get_id() == MainThreadID(); }

HWND AllocateHWnd(TWndMethod method) {
  Loop& loop = TheLoop();
  std::lock_guard guard(loop.lock);
  // Handles go up in steps of four, 0x10000, 0x10004 and so on, and are not reused, so a stale
  // handle does not reach a newer window.
  HWND wnd = reinterpret_cast<HWND>(loop.nextHandle);
  loop.nextHandle += 4;
  loop.windows.emplace(wnd, std::make_shared<Window>(Window{std::move(method)}));
  return wnd;
}

// Removes everything tied to the window in one locked step: its capture, timers, posted messages
// and waiting senders. An unknown handle is ignored.
void DeallocateHWnd(HWND wnd) {
  Loop& loop = TheLoop();
  std::vector<Posted> orphans;
  std::shared_ptr<Window> window;  // released outside the lock: its method may own objects
  {
    std::lock_guard guard(loop.lock);
    auto it = loop.windows.find(wnd);
    if (it == loop.windows.end()) return;
    window = std::move(it->second);
    loop.windows.erase(it);
    if (loop.capture == wnd) loop.capture = nullptr;
    std::erase_if(loop.timers, [wnd](const Timer& t) { return t.hwnd == wnd; });
    // Stable, so the messages of the other windows keep their posting order.
    auto keep = std::stable_partition(loop.posted.begin(), loop.posted.end(),
                                      [wnd](const Posted& p) { return p.hwnd != wnd; });
    orphans.assign(keep, loop.posted.end());
    loop.posted.erase(keep, loop.posted.end());
    // Senders still waiting for this window get their answer now: 0, as for a missing window.
    std::erase_if(loop.calls, [wnd](const std::shared_ptr<Call>& c) {
      if (!c->isSend || c->target != wnd) return false;
      c->done = true;
      return true;
    });
    loop.callCount = loop.calls.size();
    loop.callDone.notify_all();
  }
  // Freed after the lock is released, since a payload's destructor may post and the lock is not
  // recursive.
  for (auto& p : orphans)
    if (p.payloadFree) p.payloadFree(p.lParam);
}

bool IsWindow(HWND wnd) {
  Loop& loop = TheLoop();
  std::lock_guard guard(loop.lock);
  return loop.windows.count(wnd) != 0;
}

LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

HWND GetCapture() {
  Loop& loop = TheLoop();
  std::lock_guard guard(loop.lock);
  return loop.capture;
}

// The window losing the capture is told with WM_CAPTURECHANGED (lParam = the new holder).
static HWND ChangeCapture(HWND holder) {
  Loop& loop = TheLoop();
  HWND previous;
  {
    std::lock_guard guard(loop.lock);
    previous = loop.capture;
    loop.capture = holder;
  }
  // Sent after the lock is released, because delivery takes it again. Setting the capture to its
  // present holder sends nothing.
  if (previous != nullptr && previous != holder)
    SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(holder));
  return previous;
}

HWND SetCapture(HWND wnd) { return ChangeCapture(wnd); }

bool ReleaseCapture() {
  ChangeCapture(nullptr);
  return true;
}

bool PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return PostMessage(wnd, msg, wParam, lParam, nullptr);
}

// Takes over the payload in either case: when this returns false, payloadFree has already run and
// the caller must not touch lParam again.
bool PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, TPayloadFree payloadFree) {
  Loop& loop = TheLoop();
  const DWORD time = GetTickCount();
  bool exists, wake = false;
  {
    std::lock_guard guard(loop.lock);
    exists = loop.windows.count(wnd) != 0;
    if (exists) {
      loop.posted.push_back({wnd, msg, wParam, lParam, time, payloadFree});
      // Clearing the flag here lets the first of several quick posts do the one write that is
      // needed.
      wake = std::exchange(loop.sleeping, false);
    }
  }
  if (!exists) {
    if (payloadFree) payloadFree(lParam);  // outside the lock: a payload's destructor may post
    return false;
  }
  if (wake) loop.Wake();
  return true;
}

// On the GUI thread this calls the window directly, ahead of anything queued. From another thread
// it queues a call and blocks until the GUI thread answers or the window is deallocated.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (IsMainThread()) {
    tSendStack.push_back({nullptr});
    struct Pop {
      ~Pop() { tSendStack.pop_back(); }
    } pop;
    return CallWindow(wnd, msg, wParam, lParam);
  }
  Loop& loop = TheLoop();
  auto call = std::make_shared<Call>();
  call->isSend = true;
  call->target = wnd;
  call->waited = true;
  Call* raw = call.get();
  // Captures a raw pointer because a shared_ptr stored inside the call's own function would form a
  // cycle and leak. ServeMainThreadCalls holds a reference while this runs.
  call->run = [raw, wnd, msg, wParam, lParam] {
    tSendStack.push_back({raw});
    const LRESULT result = CallWindow(wnd, msg, wParam, lParam);
    tSendStack.pop_back();
    ReleaseSender(TheLoop(), *raw, result);
  };
  std::unique_lock guard(loop.lock);
  if (!loop.windows.count(wnd)) return 0;
  loop.calls.push_back(call);
  loop.callCount = loop.calls.size();
  guard.unlock();
  // Written whether or not the loop sleeps, so that code polling MainThreadCallFd notices the call
  // too.
  loop.Wake();
  guard.lock();
  // The call may be finished before this thread has the lock again; testing done first avoids
  // waiting for a notification already given.
  loop.callDone.wait(guard, [&] { return call->done; });
  return call->result;
}

// Lets the sending thread go on while the handler is still running. Returns false for a
// same-thread send, outside a send, or when the sender already has its answer.
bool ReplyMessage(LRESULT result) {
  if (tSendStack.empty() || !tSendStack.back().call) return false;
  Call& call = *tSendStack.back().call;
  Loop& loop = TheLoop();
  std::lock_guard guard(loop.lock);
  if (call.done) return false;
  call.result = result;
  call.done = true;
  loop.callDone.notify_all();
  return true;
}

bool InSendMessage() { return !tSendStack.empty() && tSendStack.back().call != nullptr; }

// Runs calls in queue order until none is left, including those added meanwhile. Each is taken off
// the queue before it runs, so a nested call to this function cannot run it twice.
bool ServeMainThreadCalls() {
  if (!IsMainThread()) return false;
  Loop& loop = TheLoop();
  if (loop.callCount == 0) return false;
  bool any = false;
  for (;;) {
    std::shared_ptr<Call> call;
    {
      std::lock_guard guard(loop.lock);
      if (loop.calls.empty()) return any;
      call = std::move(loop.calls.front());
      loop.calls.pop_front();
      loop.callCount = loop.calls.size();
    }
    any = true;
    // A send marks itself done through ReleaseSender, and CallWindow deals with its exceptions, so
    // it skips the steps below.
    if (call->isSend) {
      call->run();
      continue;
    }
    try {
      call->run();
    } catch (...) {
      if (call->waited)
        call->error = std::current_exception();
      else
        HandleLoopException(nullptr);
    }
    if (call->waited) {
      std::lock_guard guard(loop.lock);
      call->done = true;
      loop.callDone.notify_all();
    }
  }
}

// On the GUI thread the function runs at once, whatever wait says, and its exceptions reach the
// caller directly. Elsewhere, an exception is rethrown here only when waiting.
void RunOnMainThread(std::function<void()> run, bool wait, const void* owner) {
  if (IsMainThread()) {
    run();
    return;
  }
  Loop& loop = TheLoop();
  auto call = std::make_shared<Call>();
  call->run = std::move(run);
  call->owner = owner;
  call->waited = wait;
  std::unique_lock guard(loop.lock);
  loop.calls.push_back(call);
  loop.callCount = loop.calls.size();
  guard.unlock();
  loop.Wake();
  if (!wait) return;
  guard.lock();
  loop.callDone.wait(guard, [&] { return call->done; });
  if (call->error) std::rethrow_exception(call->error);
}

void RemoveMainThreadCalls(const void* owner) {
  Loop& loop = TheLoop();
  std::vector<std::shared_ptr<Call>> removed;  // destroyed outside the lock
  // Declared after removed, so the lock is released first and the dropped functions are destroyed
  // without it.
  std::lock_guard guard(loop.lock);
  auto keep = std::stable_partition(loop.calls.begin(), loop.calls.end(), [owner](const std::shared_ptr<Call>& c) {
    return c->owner != owner || c->waited;  // a waiting caller must still be answered
  });
  removed.assign(std::make_move_iterator(keep), std::make_move_iterator(loop.calls.end()));
  loop.calls.erase(keep, loop.calls.end());
  loop.callCount = loop.calls.size();
}

int MainThreadCallFd() { return TheLoop().wakeFd; }

bool MainThreadCallsPending() { return TheLoop().callCount != 0; }

// Clear before calling ServeMainThreadCalls: a call queued in between then leaves the descriptor
// readable, whereas clearing afterwards could swallow its wake-up.
void ClearMainThreadCallFd() { TheLoop().DrainWake(); }

namespace {

std::function<void()> gIdlePaintHook;  // GUI thread only
constexpr UINT kPaintMessage = 0x000F;  // WM_PAINT, which the visual layer's headers name
bool gIdlePainting = false;

void RunIdlePaint(HWND wnd, UINT filterMin, UINT filterMax) {
  // Skipped for a look limited to one window or to a range without the paint message, and while a
  // hook is running, since a hook that pumps messages would otherwise enter itself.
  if (!gIdlePaintHook || gIdlePainting || wnd != nullptr || !Accepts(nullptr, filterMin, filterMax, nullptr, kPaintMessage))
    return;
  gIdlePainting = true;
  try {
    std::function<void()> hook = gIdlePaintHook;  // the hook may replace itself
    hook();
  } catch (...) {
    // Reset before the handler is called, so that painting works if the handler pumps messages, as
    // a dialog would.
    gIdlePainting = false;
    HandleLoopException(nullptr);
    return;
  }
  gIdlePainting = false;
}

// Posted messages and WM_QUIT; due timers only when withTimers.
bool TakeMessage(MSG& msg, HWND wnd, UINT filterMin, UINT filterMax, bool remove, bool withTimers = true) {
  Loop& loop = TheLoop();
  std::lock_guard guard(loop.lock);
  for (auto it = loop.posted.begin(); it != loop.posted.end(); ++it) {
    if (!Accepts(wnd, filterMin, filterMax, it->hwnd, it->msg)) continue;
    msg = MSG{it->hwnd, it->msg, it->wParam, it->lParam, it->time, it->payloadFree};
    if (remove) loop.posted.erase(it);
    return true;
  }
  // Reached when no posted message matches, so quitting waits for those. The window filter is not
  // applied, so a loop reading one window still learns of the quit.
  if (loop.quitPending && Accepts(nullptr, filterMin, filterMax, nullptr, WM_QUIT)) {
    msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(loop.quitCode), 0, GetTickCount(), nullptr};
    if (remove) loop.quitPending = false;
    return true;
  }
  return withTimers && TakeDueTimer(loop, msg, wnd, filterMin, filterMax, remove);
}

}  // namespace

bool PeekMessage(MSG& msg, HWND wnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!IsMainThread()) return false;
  const bool calls = ServeMainThreadCalls();
  // PollSourcesNow stands first so that the sources are polled even when calls were served.
  const bool served = PollSourcesNow() || calls;
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  // The upper 16 bits choose kinds of input, and none set means all. With PM_QS_PAINT alone, paint
  // is true and queued false: the paint hook runs and no message is returned.
  const UINT kinds = removeFlags & 0xFFFF0000u;
  const bool paint = kinds == 0 || (kinds & PM_QS_PAINT) != 0;
  const bool queued = kinds == 0 || (kinds & ~static_cast<UINT>(PM_QS_PAINT)) != 0;
  // Due timers come after painting, so without painting one look takes them too.
  bool found = queued && TakeMessage(msg, wnd, filterMin, filterMax, remove, !paint);
  if (!found && paint) {
    RunIdlePaint(wnd, filterMin, filterMax);
    // A second look, because the hook may have posted messages; this one includes timers.
    found = queued && TakeMessage(msg, wnd, filterMin, filterMax, remove);
  }
  gServedWithoutMessage = served && !found;
  return found;
}

// Blocks until a message matches. False means WM_QUIT, or a caller that is not on the GUI thread.
bool GetMessage(MSG& msg, HWND wnd, UINT filterMin, UINT filterMax) {
  if (!IsMainThread()) return false;
  while (!PeekMessage(msg, wnd, filterMin, filterMax, PM_REMOVE)) WaitForWork();
  return msg.message != WM_QUIT;
}

LRESULT DispatchMessage(const MSG& msg) {
  Loop& loop = TheLoop();
  std::function<bool(const MSG&, LRESULT&)> hook;
  bool alive;
  {
    std::lock_guard guard(loop.lock);
    hook = loop.dispatchHook;
    alive = loop.windows.count(msg.hwnd) != 0;
  }
  if (hook) {
    LRESULT result = 0;
    bool handled = false;
    try {
      handled = hook(msg, result);
    } catch (...) {
      HandleLoopException(nullptr);
      // A hook that threw counts as having handled the message, so the window does not receive it
      // as well.
      handled = true;
    }
    if (handled) return result;
  }
  if (!alive) {
    // The window went away after the message left the queue, so DeallocateHWnd could not free this
    // payload.
    if (msg.payloadFree) msg.payloadFree(msg.lParam);
    return 0;
  }
  return CallWindow(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void WaitMessage() {
  if (!IsMainThread()) return;
  // Consumed on reading, so one served round cuts short one wait. Calls are still served below
  // even if the flag was set.
  const bool servedAlready = std::exchange(gServedWithoutMessage, false);
  if (ServeMainThreadCalls() || servedAlready) return;
  WaitForWork();
}

// Sets a flag instead of queuing a message, so repeated calls give one WM_QUIT with the last exit
// code.
void PostQuitMessage(int exitCode) {
  Loop& loop = TheLoop();
  bool wake;
  {
    std::lock_guard guard(loop.lock);
    loop.quitPending = true;
    loop.quitCode = exitCode;
    wake = loop.sleeping;
  }
  if (wake) loop.Wake();
}

bool PeekServedWithoutMessage() { return IsMainThread() && gServedWithoutMessage; }

// Empties the queue without sleeping. On false the WM_QUIT has already been removed, so the caller
// must pass the news on.
bool ProcessMessages() {
  MSG msg;
  for (;;) {
    if (!PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) {
      if (PeekServedWithoutMessage()) continue;  // more input may wait behind what was served
      return true;
    }
    if (msg.message == WM_QUIT) return false;
    DispatchMessage(msg);
  }
}

// Handles at most one message, or sleeps once when there is none. True means carry on, not that a
// message was dispatched.
bool HandleMessage() {
  MSG msg;
  if (!PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) {
    WaitMessage();
    return true;
  }
  if (msg.message == WM_QUIT) return false;
  DispatchMessage(msg);
  return true;
}

// Setting an existing pair of window and id replaces its interval and restarts the countdown.
// Intervals below USER_TIMER_MINIMUM are raised to it, and a missing window gives 0.
UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs, std::nullptr_t) {
  Loop& loop = TheLoop();
  const Int64 intervalNs = Int64{std::max(elapseMs, USER_TIMER_MINIMUM)} * 1'000'000;
  bool wake;
  {
    std::lock_guard guard(loop.lock);
    if (!loop.windows.count(wnd)) return 0;
    const Int64 due = MonotonicNanoseconds() + intervalNs;
    auto it = std::find_if(loop.timers.begin(), loop.timers.end(),
                           [&](const Timer& t) { return t.hwnd == wnd && t.id == id; });
    if (it != loop.timers.end())
      *it = Timer{wnd, id, intervalNs, due};
    else
      loop.timers.push_back({wnd, id, intervalNs, due});
    wake = loop.sleeping;  // the sleeping loop's poll timeout may now be too long
  }
  if (wake) loop.Wake();
  return id;
}

// Needs no wake-up: a loop sleeping towards the removed deadline wakes, finds nothing due and
// sleeps again.
bool KillTimer(HWND wnd, UINT_PTR id) {
  Loop& loop = TheLoop();
  std::lock_guard guard(loop.lock);
  return std::erase_if(loop.timers, [&](const Timer& t) { return t.hwnd == wnd && t.id == id; }) != 0;
}

void SetLoopExceptionHandler(std::function<void(TObject*)> handler) {
  Loop& loop = TheLoop();
  std::lock_guard guard(loop.lock);
  loop.exceptionHandler = std::move(handler);
}

// Call from inside a catch block, as the default report rethrows the current exception. The
// handler is copied out so that it may replace itself or use the loop.
void HandleLoopException(TObject* sender) {
  std::function<void(TObject*)> handler;
  {
    Loop& loop = TheLoop();
    std::lock_guard guard(loop.lock);
    handler = loop.exceptionHandler;
  }
  if (!handler) {
    DefaultExceptionReport();
    return;
  }
  try {
    handler(sender);
  } catch (...) {
    // An exception handler that fails itself must not take the loop down.
    DefaultExceptionReport();
  }
}

int AddWaitSource(int fd, short events, std::function<void(short)> callback) {
  Loop& loop = TheLoop();
  bool wake;
  int id;
  {
    std::lock_guard guard(loop.lock);
    id = loop.nextSourceId++;
    loop.sources.push_back({id, fd, events, std::move(callback)});
    loop.sourceCount = loop.sources.size();
    // A poll in progress does not know the new descriptor; waking it makes the next one include
    // it.
    wake = loop.sleeping;
  }
  if (wake) loop.Wake();
  return id;
}

// The descriptor is not closed here and remains the caller's.
void RemoveWaitSource(int id) {
  Loop& loop = TheLoop();
  std::lock_guard guard(loop.lock);
  std::erase_if(loop.sources, [id](const Source& s) { return s.id == id; });
  loop.sourceCount = loop.sources.size();
}

// Stored without the lock, so call it on the GUI thread, where the hook is also read.
void SetIdlePaintHook(std::function<void()> hook) { gIdlePaintHook = std::move(hook); }

// The hook sees messages passing through DispatchMessage; sent messages go straight to the window
// and bypass it.
void SetDispatchHook(std::function<bool(const MSG&, LRESULT&)> hook) {
  Loop& loop = TheLoop();
  std::lock_guard guard(loop.lock);
  loop.dispatchHook = std::move(hook);
}
