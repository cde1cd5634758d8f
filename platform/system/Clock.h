#pragma once
// The program's clocks: the local wall clock (for Now), a monotonic clock for intervals and
// timers, the 32-bit tick count, and Sleep. A TTestClock replaces both clocks while it lives so
// tests can move time forward without sleeping.

#include <functional>

#include "platform/system/Types.h"

struct TLocalTime {
  Word Year, Month, Day, Hour, Minute, Second, Millisecond;
  friend bool operator==(const TLocalTime&, const TLocalTime&) = default;
};

// The local wall-clock time (time zone of the process), to the millisecond.
TLocalTime LocalTimeNow();

// A clock that never jumps: only differences between two readings mean anything.
Int64 MonotonicNanoseconds();
Int64 MonotonicMilliseconds();
// The same clock read at its last tick: a few nanoseconds instead of tens, but behind by up to a
// few milliseconds. For pacing work inside loops that run once per row or item.
Int64 CoarseMonotonicMilliseconds();

// Milliseconds of the monotonic clock in 32 bits; wraps after about 49.7 days, so callers compare
// with unsigned subtraction.
Cardinal GetTickCount();

// Suspends the calling thread; Sleep(0) gives up the rest of the time slice. Always real time,
// even under a test clock.
void Sleep(Cardinal milliseconds);

// Multimedia timer services. Linux timers and sleeps already have sub-millisecond resolution, so
// the period requests are only checked and counted; each begin must be matched by an end with the
// same period.
struct TIMECAPS {
  Cardinal wPeriodMin;
  Cardinal wPeriodMax;
};
constexpr Cardinal TIMERR_NOERROR = 0;
constexpr Cardinal TIMERR_NOCANDO = 97;
Cardinal timeGetDevCaps(TIMECAPS* caps, Cardinal size);
Cardinal timeBeginPeriod(Cardinal period);
Cardinal timeEndPeriod(Cardinal period);
// Milliseconds of the monotonic clock, like GetTickCount.
DWORD timeGetTime();

// While an object of this class lives, LocalTimeNow and the monotonic clock (and with it
// GetTickCount and timer deadlines) read the test clock, which only moves when Advance is called.
// Test clocks nest: destroying one restores the clock that was current before it.
class TTestClock {
public:
  // By default the monotonic reading continues from the real clock, so deadlines taken before the
  // test clock existed keep their meaning.
  explicit TTestClock(const TLocalTime& localTime = {2000, 1, 1, 0, 0, 0, 0});
  TTestClock(const TLocalTime& localTime, Int64 monotonicMilliseconds);
  ~TTestClock();
  TTestClock(const TTestClock&) = delete;
  TTestClock& operator=(const TTestClock&) = delete;

  // Moves both clocks forward and wakes the message loop so that timers now due fire.
  void Advance(Int64 milliseconds);
  void AdvanceNanoseconds(Int64 nanoseconds);
  // Sets the wall clock alone (a user changing the system time); the monotonic clock stays.
  void SetLocalTime(const TLocalTime& localTime);

private:
  friend TLocalTime LocalTimeNow();
  friend Int64 MonotonicNanoseconds();
  TLocalTime ReadLocal() const;

  TTestClock* FPrevious;
  Int64 FMonotonicNs;  // guarded by the clock lock in Clock.cpp
  Int64 FLocalEpochNs;  // local wall time as nanoseconds since 1970-01-01 in the local zone
};

// The message loop registers here to be woken when a test clock moves; one listener at a time.
void SetClockAdvanceListener(std::function<void()> listener);
