/*
 * Serves wall time, monotonic time and tick counts from the system clocks or from an installed
 * TTestClock, and adds sleeping and timer periods. Readers test gTestClock without the lock, then
 * load it again under gClockLock and read its fields while holding it. A test clock remembers the
 * one it replaces and its destructor puts that one back, so nested clocks must end in reverse
 * order. Advancing or ending one calls the registered listener.
 */
#include "platform/system/Clock.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <sched.h>
#include <time.h>
#include <vector>

namespace {

constexpr Int64 kNsPerMs = 1'000'000;
constexpr Int64 kNsPerDay = 86'400'000'000'000;

std::mutex gClockLock;
// Changed under gClockLock; read without it first so the real clocks never take the lock.
std::atomic<TTestClock*> gTestClock{nullptr};
// Guarded by gClockLock. Made on first use: the message loop registers itself from its own
// unit's static initialisation, which may run before this unit's.
std::function<void()>& AdvanceListener() {
  static std::function<void()> listener;
  return listener;
}

// Days from 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's civil algorithm).
Int64 DaysFromCivil(Int64 y, unsigned m, unsigned d) {
  // The year starts in March here, which puts the leap day last; January and February count with
  // the year before. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
  // 146097 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const Int64 era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<Int64>(doe) - 719468;
}

void CivilFromDays(Int64 z, Int64& y, unsigned& m, unsigned& d) {
  z += 719468;
  // Division truncates toward zero, so a negative z is shifted first to make the era round down.
  const Int64 era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<Int64>(yoe) + era * 400 + (m <= 2);
}

// No time zone enters: the local fields are counted as if all days had 24 hours, and FromEpochNs
// reads them back the same way.
Int64 ToEpochNs(const TLocalTime& t) {
  const Int64 days = DaysFromCivil(t.Year, t.Month, t.Day);
  const Int64 ms = ((Int64{t.Hour} * 60 + t.Minute) * 60 + t.Second) * 1000 + t.Millisecond;
  return days * kNsPerDay + ms * kNsPerMs;
}

TLocalTime FromEpochNs(Int64 ns) {
  Int64 days = ns / kNsPerDay;
  Int64 rest = ns % kNsPerDay;
  // For -1 ns, days 0 and rest -1 become day -1 and its last nanosecond: 1969-12-31 23:59:59.999.
  if (rest < 0) { rest += kNsPerDay; --days; }
  Int64 y; unsigned m, d;
  CivilFromDays(days, y, m, d);
  const Int64 ms = rest / kNsPerMs;
  return TLocalTime{static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d),
                    static_cast<Word>(ms / 3'600'000), static_cast<Word>(ms / 60'000 % 60),
                    static_cast<Word>(ms / 1000 % 60), static_cast<Word>(ms % 1000)};
}

Int64 RealMonotonicNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return Int64{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

// The listener is copied under the lock but called without it: one that reads a test clock takes
// gClockLock again, and std::mutex is not recursive.
void NotifyAdvance() {
  std::function<void()> listener;
  {
    std::lock_guard lock(gClockLock);
    listener = AdvanceListener();
  }
  if (listener) listener();
}

}  // namespace

TLocalTime LocalTimeNow() {
  if (gTestClock.load()) {
    std::lock_guard lock(gClockLock);
    if (TTestClock* clock = gTestClock.load()) return clock->ReadLocal();
  }
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return TLocalTime{static_cast<Word>(local.tm_year + 1900), static_cast<Word>(local.tm_mon + 1),
                    static_cast<Word>(local.tm_mday), static_cast<Word>(local.tm_hour),
                    static_cast<Word>(local.tm_min), static_cast<Word>(local.tm_sec),
                    static_cast<Word>(ts.tv_nsec / kNsPerMs)};
}

Int64 MonotonicNanoseconds() {
  if (gTestClock.load()) {
    std::lock_guard lock(gClockLock);
    if (TTestClock* clock = gTestClock.load()) return clock->FMonotonicNs;
  }
  return RealMonotonicNs();
}

Int64 MonotonicMilliseconds() { return MonotonicNanoseconds() / kNsPerMs; }

Int64 CoarseMonotonicMilliseconds() {
  if (gTestClock.load()) return MonotonicMilliseconds();
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return Int64{ts.tv_sec} * 1000 + ts.tv_nsec / 1'000'000;
}

// The count wraps to zero after about 49.7 days, so compare two ticks by their unsigned
// difference.
Cardinal GetTickCount() { return static_cast<Cardinal>(static_cast<UInt64>(MonotonicMilliseconds())); }

void Sleep(Cardinal milliseconds) {
  if (milliseconds == 0) {
    sched_yield();
    return;
  }
  timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * kNsPerMs};
  // A signal ends nanosleep early and leaves the remaining time in ts, so the loop sleeps just the
  // rest. This is real time even under a test clock.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

namespace {
constexpr Cardinal kPeriodMin = 1, kPeriodMax = 1'000'000;
std::mutex gPeriodLock;
// The same period may be listed several times; timeEndPeriod removes one entry per call.
std::vector<Cardinal> gPeriods;  // the periods begun and not ended yet
}  // namespace

Cardinal timeGetDevCaps(TIMECAPS* caps, Cardinal size) {
  if (!caps || size < sizeof(TIMECAPS)) return TIMERR_NOCANDO;
  *caps = TIMECAPS{kPeriodMin, kPeriodMax};
  return TIMERR_NOERROR;
}

Cardinal timeBeginPeriod(Cardinal period) {
  if (period < kPeriodMin || period > kPeriodMax) return TIMERR_NOCANDO;
  std::lock_guard lock(gPeriodLock);
  gPeriods.push_back(period);
  return TIMERR_NOERROR;
}

Cardinal timeEndPeriod(Cardinal period) {
  std::lock_guard lock(gPeriodLock);
  auto it = std::find(gPeriods.begin(), gPeriods.end(), period);
  if (it == gPeriods.end()) return TIMERR_NOCANDO;
  gPeriods.erase(it);
  return TIMERR_NOERROR;
}

DWORD timeGetTime() { return GetTickCount(); }

// The current reading is taken before the new clock is installed, so monotonic time carries on
// from the clock in use, cut to whole milliseconds.
TTestClock::TTestClock(const TLocalTime& localTime) : TTestClock(localTime, MonotonicMilliseconds()) {}

TTestClock::TTestClock(const TLocalTime& localTime, Int64 monotonicMilliseconds)
    : FMonotonicNs(monotonicMilliseconds * kNsPerMs), FLocalEpochNs(ToEpochNs(localTime)) {
  std::lock_guard lock(gClockLock);
  FPrevious = gTestClock;
  gTestClock = this;
}

TTestClock::~TTestClock() {
  {
    std::lock_guard lock(gClockLock);
    gTestClock = FPrevious;
  }
  // Deadlines now read another clock: let the loop re-evaluate them.
  NotifyAdvance();
}

void TTestClock::Advance(Int64 milliseconds) { AdvanceNanoseconds(milliseconds * kNsPerMs); }

void TTestClock::AdvanceNanoseconds(Int64 nanoseconds) {
  {
    std::lock_guard lock(gClockLock);
    FMonotonicNs += nanoseconds;
    FLocalEpochNs += nanoseconds;
  }
  NotifyAdvance();
}

// Only wall time jumps; monotonic time stays and the listener is not called.
void TTestClock::SetLocalTime(const TLocalTime& localTime) {
  std::lock_guard lock(gClockLock);
  FLocalEpochNs = ToEpochNs(localTime);
}

// Takes no lock itself: the caller must hold gClockLock, as LocalTimeNow does.
TLocalTime TTestClock::ReadLocal() const { return FromEpochNs(FLocalEpochNs); }

void SetClockAdvanceListener(std::function<void()> listener) {
  std::lock_guard lock(gClockLock);
  AdvanceListener() = std::move(listener);
}
