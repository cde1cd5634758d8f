/*
 * Checks the clock functions first under TTestClock, which replaces what the free functions report
 * for as long as the object lives, and then against the machine's own clock. A test clock takes a
 * local time and, optionally, a monotonic start in milliseconds, and Advance moves both together.
 * The multimedia timer calls are tested for matching begin and end periods and for reading the
 * same clock.
 */
#include <gtest/gtest.h>

#include "platform/system/Clock.h"

TEST(Clock, TestClockDrivesBothClocksAcrossDateBoundaries) {
  TTestClock clock({2024, 2, 28, 23, 59, 59, 900}, 1000);
  EXPECT_EQ(MonotonicMilliseconds(), 1000);
  // 23:59:59.900 plus 200 ms is 00:00:00.100 on 29 February, and the full day then leads to 1
  // March.
  clock.Advance(24 * 3600 * 1000 + 200);  // a day and 200 ms: through the leap day into March
  EXPECT_EQ(LocalTimeNow(), (TLocalTime{2024, 3, 1, 0, 0, 0, 100}));
  EXPECT_EQ(MonotonicMilliseconds(), 1000 + 24 * 3600 * 1000 + 200);
  EXPECT_EQ(CoarseMonotonicMilliseconds(), MonotonicMilliseconds());

  clock.SetLocalTime({1999, 12, 31, 23, 59, 59, 999});
  // One millisecond has to carry through every field, from the milliseconds up to the year.
  clock.Advance(1);
  EXPECT_EQ(LocalTimeNow(), (TLocalTime{2000, 1, 1, 0, 0, 0, 0}));
}

TEST(Clock, TickCountWrapsAt32Bits) {
  TTestClock clock({2000, 1, 1, 0, 0, 0, 0}, 0xFFFFFFFFLL - 5);
  const Cardinal before = GetTickCount();
  EXPECT_EQ(before, 0xFFFFFFFFu - 5);
  clock.Advance(10);
  // The start is 2^32 - 6, so ten more is 2^32 + 4, of which the low 32 bits are 4.
  EXPECT_EQ(GetTickCount(), 4u);
  EXPECT_EQ(GetTickCount() - before, 10u);  // unsigned difference survives the wrap
}

TEST(Clock, NestedTestClocksRestoreTheOuterOne) {
  TTestClock outer({2010, 6, 1, 12, 0, 0, 0}, 500);
  {
    TTestClock inner({2020, 1, 1, 0, 0, 0, 0}, 9000);
    EXPECT_EQ(MonotonicMilliseconds(), 9000);
  }
  // The inner clock is gone at the closing brace, and the outer one resumes with its own reading.
  EXPECT_EQ(MonotonicMilliseconds(), 500);
  EXPECT_EQ(LocalTimeNow().Year, 2010);
}

TEST(Clock, RealClocksMoveForwardAndSleepWaits) {
  const Int64 start = MonotonicNanoseconds();
  Sleep(0);
  Sleep(20);
  // Only a lower bound is checked, because a busy machine may sleep far longer than asked.
  EXPECT_GE(MonotonicNanoseconds() - start, 20'000'000);
  // The coarse reading is of the same clock, never ahead of the precise one.
  const Int64 coarse = CoarseMonotonicMilliseconds();
  // The coarse value must be read first: taken after the precise one, it could be larger simply
  // because time had passed.
  EXPECT_LE(coarse, MonotonicMilliseconds());
  EXPECT_GE(coarse, start / 1'000'000);
  const TLocalTime now = LocalTimeNow();
  EXPECT_GE(now.Year, 2020);
  EXPECT_TRUE(now.Month >= 1 && now.Month <= 12 && now.Day >= 1 && now.Day <= 31);
}

TEST(Clock, MultimediaTimerPeriodsAreCheckedAndBalanced) {
  TIMECAPS caps{};
  EXPECT_EQ(timeGetDevCaps(&caps, sizeof caps), TIMERR_NOERROR);
  EXPECT_EQ(caps.wPeriodMin, 1u);
  EXPECT_GE(caps.wPeriodMax, caps.wPeriodMin);
  EXPECT_EQ(timeGetDevCaps(&caps, 4), TIMERR_NOCANDO);  // a record too small
  EXPECT_EQ(timeGetDevCaps(nullptr, sizeof caps), TIMERR_NOCANDO);

  EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
  EXPECT_EQ(timeBeginPeriod(caps.wPeriodMin), TIMERR_NOERROR);
  // An end must name a period that was begun, so another value is refused and the open one stays
  // begun for the next line.
  EXPECT_EQ(timeEndPeriod(caps.wPeriodMin + 1), TIMERR_NOCANDO);  // never begun
  EXPECT_EQ(timeEndPeriod(caps.wPeriodMin), TIMERR_NOERROR);
  EXPECT_EQ(timeEndPeriod(caps.wPeriodMin), TIMERR_NOCANDO);  // already ended

  TTestClock clock({2000, 1, 1, 0, 0, 0, 0}, 5000);
  EXPECT_EQ(timeGetTime(), 5000u);
}
