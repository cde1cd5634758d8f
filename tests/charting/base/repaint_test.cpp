// Repaint requests and the repaint scheduler: at once without a frame-rate limit, at most once a
// frame period with one, held inside update brackets, and serviced later by the scheduler's
// one-second tick. Time is the replaced clock's.

#include <gtest/gtest.h>

#include <memory>

#include "platform/system/Clock.h"
#include "tests/charting/base/ChartingFixture.h"

namespace {

class Repaint : public ChartingTest {
protected:
  void SetUp() override {
    // Before the control exists, so the scheduler's timer runs on this clock from the start.
    Clock = std::make_unique<TTestClock>();
    ChartingTest::SetUp();
    Clock->Advance(100);  // past the frame period that starts with construction
    PaintsAfterMessages();
  }
  void TearDown() override {
    ChartingTest::TearDown();
    Clock.reset();
  }
  void Advance(Int64 Milliseconds) { Clock->Advance(Milliseconds); }

  std::unique_ptr<TTestClock> Clock;
};

TEST_F(Repaint, WithoutAFrameRateLimitEveryRequestRepaintsAtOnce) {
  Control->RequestRepaint();
  EXPECT_EQ(PaintsAfterMessages(), 1);
  Control->RequestRepaint();
  EXPECT_EQ(PaintsAfterMessages(), 1);
  EXPECT_FALSE(Control->GetNeedsRepaint());
}

TEST_F(Repaint, ASecondRequestWaitsForTheFramePeriodToPass) {
  struct TCase {
    Integer Rate;
    Int64 GapMs;
    bool Repaints;
  } cases[] = {
      {60, 5, false}, {60, 16, false}, {60, 17, true}, {10, 99, false}, {10, 101, true}, {0, 0, true},
  };
  Control->SetAutoFrameRate(true);
  for (const TCase& c : cases) {
    Control->SetUpdateFrameRate(c.Rate);
    Advance(1000);  // a fresh start: the first request is due
    Control->RequestRepaint();
    ASSERT_EQ(PaintsAfterMessages(), 1) << c.Rate;
    Advance(c.GapMs);
    Control->RequestRepaint();
    EXPECT_EQ(PaintsAfterMessages(), c.Repaints ? 1 : 0) << "rate " << c.Rate << ", gap " << c.GapMs;
    EXPECT_EQ(Control->GetNeedsRepaint(), !c.Repaints) << "rate " << c.Rate << ", gap " << c.GapMs;
    Control->EndUpdate();  // services what is pending before the next case
    Advance(20);
    Control->EndUpdate();
    PaintsAfterMessages();
  }
}

TEST_F(Repaint, AHeldBackRequestIsPaintedByTheSchedulersNextTick) {
  Control->SetAutoFrameRate(true);
  PaintsAfterMessages();
  Advance(100);  // 200 ms after the scheduler's timer started
  Control->RequestRepaint();
  ASSERT_EQ(PaintsAfterMessages(), 1);
  Advance(5);
  Control->RequestRepaint();
  EXPECT_EQ(PaintsAfterMessages(), 0);
  Advance(794);  // 999 ms: no tick yet
  EXPECT_EQ(PaintsAfterMessages(), 0);
  EXPECT_TRUE(Control->GetNeedsRepaint());
  Advance(1);  // the tick
  EXPECT_EQ(PaintsAfterMessages(), 1);
  EXPECT_FALSE(Control->GetNeedsRepaint());
  Advance(1000);  // nothing pending: the next tick paints nothing
  EXPECT_EQ(PaintsAfterMessages(), 0);
}

TEST_F(Repaint, InsideAnUpdateBracketNothingIsPaintedUntilEndUpdate) {
  Control->BeginUpdate();
  for (int i = 0; i < 5; ++i) Control->RequestRepaint();
  Control->RequestFullRepaint();
  Advance(2000);  // the scheduler leaves a control inside a bracket alone
  EXPECT_EQ(PaintsAfterMessages(), 0);
  EXPECT_TRUE(Control->GetNeedsRepaint());
  Control->BeginUpdate();
  Control->EndUpdate();  // one EndUpdate ends any number of BeginUpdate calls
  EXPECT_EQ(PaintsAfterMessages(), 1);
  EXPECT_FALSE(Control->GetUpdateActive());
}

TEST_F(Repaint, EndUpdateObeysTheFrameRateLimit) {
  Control->SetAutoFrameRate(true);
  Advance(100);
  Control->RequestRepaint();
  ASSERT_EQ(PaintsAfterMessages(), 1);
  Control->BeginUpdate();
  Control->RequestRepaint();
  Advance(5);
  Control->EndUpdate();
  EXPECT_EQ(PaintsAfterMessages(), 0);
  EXPECT_TRUE(Control->GetNeedsRepaint());
  Advance(12);
  Control->RequestRepaint();  // 17 ms after the last repaint
  EXPECT_EQ(PaintsAfterMessages(), 1);
}

TEST_F(Repaint, SwitchingTheFrameRateLimitOffEndsAnUpdateBracket) {
  Control->SetAutoFrameRate(true);
  PaintsAfterMessages();
  Control->BeginUpdate();
  Control->RequestRepaint();
  EXPECT_EQ(PaintsAfterMessages(), 0);
  Control->SetAutoFrameRate(false);
  EXPECT_FALSE(Control->GetUpdateActive());
  EXPECT_EQ(PaintsAfterMessages(), 1);
}

TEST_F(Repaint, SettingTheWallClockBackDoesNotHoldRepaintsBack) {
  Control->SetAutoFrameRate(true);
  Advance(100);
  Control->RequestRepaint();
  ASSERT_EQ(PaintsAfterMessages(), 1);
  Clock->SetLocalTime({1999, 6, 1, 0, 0, 0, 0});  // half a year back
  Advance(17);
  Control->RequestRepaint();
  EXPECT_EQ(PaintsAfterMessages(), 1);
}

// ---- the scheduler itself ----------------------------------------------------------------------

class TFakeUpdateControl : public IiUpdateControl {
public:
  bool GetUpdateActive() override { return UpdateActive; }
  bool GetNeedsRepaint() override { return NeedsRepaint; }
  Integer GetUpdateFrameRate() override { return FrameRate; }
  double GetLastUpdate() override { return LastUpdate; }
  void DoUpdate() override { ++Updates; }

  bool UpdateActive = false;
  bool NeedsRepaint = true;
  Integer FrameRate = 60;
  double LastUpdate = 0;
  Integer Updates = 0;
};

TEST(RepaintScheduler, RunsItsTimerOnlyWhileControlsAreRegistered) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  TiUpdateObject scheduler;
  TFakeUpdateControl control;
  EXPECT_FALSE(scheduler.TimerEnabled());
  scheduler.AddUpdateControl(&control);
  EXPECT_TRUE(scheduler.TimerEnabled());
  scheduler.AddUpdateControl(&control);
  scheduler.RemoveUpdateControl(&control);
  EXPECT_EQ(scheduler.ControlCount(), 1);  // registered twice, left once: still registered
  EXPECT_TRUE(scheduler.TimerEnabled());
  scheduler.RemoveUpdateControl(&control);
  EXPECT_EQ(scheduler.ControlCount(), 0);
  EXPECT_FALSE(scheduler.TimerEnabled());
}

TEST(RepaintScheduler, ServicesExactlyTheControlsThatAreDue) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  TTestClock clock;
  TiUpdateObject scheduler;
  struct TCase {
    bool UpdateActive;
    bool NeedsRepaint;
    Integer FrameRate;
    Int64 AgeMs;
    bool Serviced;
  } cases[] = {
      {false, true, 60, 500, true},  {true, true, 60, 500, false}, {false, false, 60, 500, false},
      {false, true, 1, 999, false},  {false, true, 1, 1001, true}, {false, true, 0, 0, true},
  };
  std::vector<TFakeUpdateControl> controls(std::size(cases));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    controls[i].UpdateActive = cases[i].UpdateActive;
    controls[i].NeedsRepaint = cases[i].NeedsRepaint;
    controls[i].FrameRate = cases[i].FrameRate;
    scheduler.AddUpdateControl(&controls[i]);
  }
  clock.Advance(1000);  // the tick is due; it runs when the messages are handled
  for (std::size_t i = 0; i < controls.size(); ++i) controls[i].LastUpdate = iFrameClock() - cases[i].AgeMs / 86400000.0;
  TTestDriver::ProcessMessages();
  for (std::size_t i = 0; i < controls.size(); ++i)
    EXPECT_EQ(controls[i].Updates > 0, cases[i].Serviced) << "case " << i;
  for (auto& control : controls) scheduler.RemoveUpdateControl(&control);
}

}  // namespace
