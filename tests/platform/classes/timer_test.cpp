/*
 * Drives a timer with a test clock, so no real time has to pass. Advancing the clock does not run
 * a handler by itself; ProcessMessages then delivers what is due, and the tests count the ticks
 * from each such step.
 */
#include <gtest/gtest.h>

#include "platform/classes/Application.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Timer.h"
#include "platform/system/Clock.h"

namespace {

struct TimerFixture : testing::Test {
  // Declared before the timer, so it is constructed first and destroyed last.
  TTestClock clock;
  TTimer timer{nullptr};
  int ticks = 0;
  TimerFixture() {
    timer.OnTimer = [this](TObject* sender) {
      EXPECT_EQ(sender, &timer);
      ++ticks;
    };
  }
  // Moves the clock and lets the loop deliver what became due.
  int TicksAfter(Int64 ms) {
    const int before = ticks;
    clock.Advance(ms);
    ProcessMessages();
    return ticks - before;
  }
};

}  // namespace

TEST_F(TimerFixture, TicksEveryIntervalWhileEnabled) {
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000u);
  EXPECT_EQ(TicksAfter(999), 0);
  EXPECT_EQ(TicksAfter(1), 1);
  EXPECT_EQ(TicksAfter(1000), 1);
  // Five intervals pass in one step, yet the missed ticks are not made up.
  EXPECT_EQ(TicksAfter(5000), 1);  // a late timer ticks once
  timer.SetEnabled(false);
  EXPECT_EQ(TicksAfter(3000), 0);
  timer.SetEnabled(true);
  EXPECT_EQ(TicksAfter(999), 0);  // enabling starts a fresh interval
  EXPECT_EQ(TicksAfter(1), 1);
}

TEST_F(TimerFixture, IntervalChangesRestartOnlyWhenTheValueChanges) {
  EXPECT_EQ(TicksAfter(600), 0);
  timer.SetInterval(1000);  // same value: the count goes on
  EXPECT_EQ(TicksAfter(400), 1);

  EXPECT_EQ(TicksAfter(600), 0);
  // The 600 ms already counted are dropped: 400 ms later nothing is due, and 100 ms more completes
  // the new 500.
  timer.SetInterval(500);  // another value: counts from now
  EXPECT_EQ(TicksAfter(400), 0);
  EXPECT_EQ(TicksAfter(100), 1);

  timer.SetInterval(0);  // stops
  EXPECT_EQ(TicksAfter(10'000), 0);
  // A zero interval stops the ticking but leaves Enabled set, so a new interval is enough to start
  // it again.
  EXPECT_TRUE(timer.Enabled());
  timer.SetInterval(200);
  EXPECT_EQ(TicksAfter(200), 1);
}

TEST_F(TimerFixture, HandlerExceptionsReachOnExceptionWithTheTimerAsSender) {
  TApplication app(nullptr);
  TObject* reportedSender = nullptr;
  app.OnException = [&](TObject* sender, Exception*) { reportedSender = sender; };
  timer.OnTimer = [](TObject*) { throw EConvertError(u"bad"); };
  TicksAfter(1000);
  EXPECT_EQ(reportedSender, &timer);
  timer.OnTimer = [this](TObject*) { ++ticks; };
  EXPECT_EQ(TicksAfter(1000), 1);  // still ticking
}

TEST_F(TimerFixture, PublishedDefaultsAndTag) {
  const TClassInfo& info = TTimer::StaticClassInfo();
  ASSERT_NE(info.FindProperty(u"Enabled"), nullptr);
  EXPECT_EQ(info.FindProperty(u"Enabled")->Default, 1);
  EXPECT_EQ(info.FindProperty(u"Interval")->Default, 1000);
  EXPECT_NE(info.FindProperty(u"OnTimer"), nullptr);
  EXPECT_NE(info.FindProperty(u"Tag"), nullptr);
  timer.SetTag(7);
  EXPECT_EQ(timer.Tag(), 7);
}

TEST(Timer, DestroyedTimerLeavesNothingBehind) {
  TTestClock clock;
  int ticks = 0;
  {
    TTimer timer(nullptr);
    timer.SetInterval(100);
    timer.OnTimer = [&](TObject*) { ++ticks; };
  }
  // Ten intervals' worth of time, so a registration that outlived the timer would show up as a
  // tick.
  clock.Advance(1000);
  ProcessMessages();
  EXPECT_EQ(ticks, 0);
}
