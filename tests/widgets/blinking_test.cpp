// The shared blinking timer: clients change colour at the same moments, on the test clock.

#include <gtest/gtest.h>

#include "platform/classes/MessageLoop.h"
#include "platform/controls/Controls.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/system/Clock.h"
#include "widgets/RzBlinking.h"

using namespace Rz;

namespace {

// Stands for a blinking label: answers the blink query and notes when it changed colour.
class TBlinker : public TGraphicControl {
public:
  explicit TBlinker(bool blinking) : TGraphicControl(nullptr), Blinking(blinking) { AddBlinkingControl(this); }
  ~TBlinker() override { RemoveBlinkingControl(this); }
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CM_BLINKING) {
      Message.Result = Blinking ? 1 : 0;
      return;
    }
    if (Message.Msg == CM_BLINK) {
      Changes.emplace_back(MonotonicMilliseconds() - Start, static_cast<TBlinkState>(Message.WParam));
      return;
    }
    TGraphicControl::Dispatch(Message);
  }
  bool Blinking;
  Int64 Start = 0;
  std::vector<std::pair<Int64, TBlinkState>> Changes;
};

class Blinking : public ::testing::Test {
protected:
  void SetUp() override { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void Run(Int64 milliseconds) {
    for (Int64 t = 0; t < milliseconds; t += 10) {
      Clock.Advance(10);
      ProcessMessages();
    }
  }
  TTestClock Clock;
};

TEST_F(Blinking, TwoClientsChangeTogetherWithTheBlinkColourShownForIntervalOn) {
  {
    TBlinker first(true), second(true), idle(false);
    ASSERT_NE(BlinkingControlsList(), nullptr);
    EXPECT_EQ(BlinkingControlsList()->Count(), 3);
    EXPECT_EQ(BlinkingControlsList()->IntervalOn(), 500);
    EXPECT_EQ(BlinkingControlsList()->IntervalOff(), 500);
    BlinkingControlsList()->SetIntervalOn(200);
    BlinkingControlsList()->SetIntervalOff(800);
    first.Start = second.Start = MonotonicMilliseconds();
    Run(3000);
    // The first tick comes after the starting 500 ms; then the blink colour (bsOff) lasts 200 ms
    // of each second and the normal colour (bsOn) 800 ms.
    const std::vector<std::pair<Int64, TBlinkState>> expected = {
        {500, bsOn}, {1300, bsOff}, {1500, bsOn}, {2300, bsOff}, {2500, bsOn}};
    EXPECT_EQ(first.Changes, expected);
    EXPECT_EQ(second.Changes, expected);
    EXPECT_TRUE(idle.Changes.empty()) << "a control that is not blinking is not told";
  }
  EXPECT_EQ(BlinkingControlsList(), nullptr) << "the last client frees the list";
  TBlinker again(true);
  EXPECT_EQ(BlinkingControlsList()->IntervalOn(), 500);
  EXPECT_EQ(BlinkingControlsList()->BlinkState(), bsOff);
}

}  // namespace
