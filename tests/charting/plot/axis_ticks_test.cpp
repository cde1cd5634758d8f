// Tick placement: how many labels fit, the decimal, date-time, 32nds and log rules, the desired
// increment and start, month and year ticks, the runaway guard, and the program's own ticks.
// Labels are measured in a fixed-pitch font (6 pixels a character, 12 a line).

#include <cmath>

#include "charting/base/iDateUtils.h"
#include "platform/system/DateTime.h"
#include "tests/charting/plot/AxisFixture.h"

namespace {

using AxisTicks = AxisTest;
using TPositions = std::vector<double>;

TEST_F(AxisTicks, ALinearAxisGetsAsManyLabelsAsFitWithOneMinorBetween) {
  // Five-character labels of 30 pixels and three characters of separation: a pitch of 48, so
  // 8 labels fit on 400 pixels and the increment is 20.
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(X()->MajorIncrement(), 20);
  EXPECT_EQ(X()->MinorIncrement(), 10);
  EXPECT_EQ(TickPositions(X(), ipttMajor), (TPositions{0, 20, 40, 60, 80, 100}));
  EXPECT_EQ(TickPositions(X(), ipttMinor), (TPositions{10, 30, 50, 70, 90}));
  // In the order made: 0, 10, 20, ...
  EXPECT_EQ(X()->GetTickListItemLabel(2), u"20");
  EXPECT_EQ(X()->GetTickObject(2)->PositionPixels, 80);
  EXPECT_TRUE(X()->GetTickObject(2)->Show);
  EXPECT_EQ(X()->GetTickListItemLabel(1), u"");  // a minor tick has no text
  // Without minor ticks the majors lie one increment apart.
  X()->SetMinorCount(0);
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(TickPositions(X(), ipttMajor), (TPositions{0, 20, 40, 60, 80, 100}));
  EXPECT_TRUE(TickPositions(X(), ipttMinor).empty());
  X()->SetMinorCount(4);
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(TickPositions(X(), ipttMinor).size(), 20u);
}

TEST_F(AxisTicks, TheDecimalRuleTakesTheSmallestStepOfOneTwoOrFive) {
  struct Case {
    double Min, Span;
    Integer Length;  // pixels; 48 per label of up to five characters
    double Increment;
  };
  const Case cases[] = {
      {0, 100, 400, 20},  {0, 100, 250, 20},   {0, 100, 200, 50},
      {0, 100, 100, 50},  {0, 1, 400, 0.2},    {-3, 7, 400, 1},
      {0, 1000, 600, 100}, {0, 0.001, 480, 0.0002},  // "0.001000": 66 pixels a label
      {5e6, 3e6, 400, 5e5},                          // "6000000": 60
  };
  for (const Case& c : cases) {
    X()->SetMinSpan(c.Min, c.Span);
    X()->SetLabelsMinLength(5);
    Ticks(X(), TRect(0, 0, c.Length, 40));
    EXPECT_DOUBLE_EQ(X()->MajorIncrement(), c.Increment) << c.Span << " on " << c.Length;
    const TPositions majors = TickPositions(X(), ipttMajor);
    ASSERT_FALSE(majors.empty());
    for (double position : majors) EXPECT_NEAR(std::remainder(position, c.Increment), 0, c.Increment * 1e-9);
  }
}

TEST_F(AxisTicks, VerticalLabelsArePlacedByTheirHeight) {
  // Lines of 12 pixels with two lines of separation: a pitch of 36.
  Ticks(Y(), TRect(0, 0, 50, 360));
  EXPECT_EQ(Y()->MajorIncrement(), 10);
  EXPECT_EQ(TickPositions(Y(), ipttMajor).size(), 11u);
  EXPECT_EQ(Y()->GetTickObject(0)->PositionPixels, 360);  // 0 at the bottom
}

TEST_F(AxisTicks, TenMinutesOfTimeTakeFiveTwoOrOneMinuteSteps) {
  struct Case {
    Integer Length;  // 66 pixels per "hh:nn:ss" label
    double Minutes;
  };
  const Case cases[] = {{132, 5}, {200, 5}, {330, 5}, {396, 2}, {660, 2}, {726, 1}, {1320, 1}, {1386, 0.5}};
  X()->SetLabelsFormatStyle(iptfDateTime);
  X()->SetMinSpan(EncodeTime(8, 0, 0, 0), 1 / 144.0);
  for (const Case& c : cases) {
    Ticks(X(), TRect(0, 0, c.Length, 40));
    EXPECT_NEAR(X()->MajorIncrement() * 1440, c.Minutes, 1e-9) << c.Length;
  }
  Ticks(X(), TRect(0, 0, 330, 40));
  EXPECT_EQ(X()->GetTickListItemLabel(0), u"08:00:00");
  EXPECT_EQ(X()->GetTickListItemLabel(2), u"08:05:00");
}

TEST_F(AxisTicks, LongSpansTickOnTheFirstOfTheMonthOrOfTheYear) {
  X()->SetLabelsFormatStyle(iptfDateTime);
  X()->SetDateTimeFormat(u"yyyy-mm-dd");  // ten characters: 78 pixels a label
  // 120 days on 400 pixels: five labels fit, so a month apart.
  X()->SetMinSpan(EncodeDate(2024, 1, 15), 120);
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(X()->MajorIncrement(), 1);
  std::vector<String> labels;
  for (Integer i = 0; i < X()->TickListCount(); ++i) labels.push_back(X()->GetTickListItemLabel(i));
  EXPECT_EQ(labels, (std::vector<String>{u"2024-02-01", u"2024-03-01", u"2024-04-01", u"2024-05-01"}));
  // Eight years: two years apart, on the first of January.
  X()->SetMinSpan(EncodeDate(2021, 7, 1), 8 * 365.25);
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(X()->MajorIncrement(), 2);
  labels.clear();
  for (Integer i = 0; i < X()->TickListCount(); ++i) labels.push_back(X()->GetTickListItemLabel(i));
  EXPECT_EQ(labels, (std::vector<String>{u"2022-01-01", u"2024-01-01", u"2026-01-01", u"2028-01-01"}));
  // A Min before the calendar's start is clamped (without an event).
  bool changed = false;
  Plot->OnXAxisMinChange = [&](Integer, double, double) { changed = true; };
  X()->SetMinSpan(-200, 120);
  changed = false;
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(X()->Min(), 0);
  EXPECT_FALSE(changed);
}

TEST_F(AxisTicks, PricesTickInFractionsOfTwo) {
  X()->SetLabelsFormatStyle(iptfPrice32nds);
  X()->SetMinSpan(100, 1);
  Ticks(X(), TRect(0, 0, 400, 40));  // "101.000": 6 labels of 60 pixels fit
  EXPECT_EQ(X()->MajorIncrement(), 1 / 4.0);
  EXPECT_EQ(X()->GetTickListItemLabel(2), u"100.080");
  X()->SetMinSpan(0, 30);  // "30.000": 7 labels
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(X()->MajorIncrement(), 5);
}

TEST_F(AxisTicks, ALogAxisTicksEachDecadeOrEverySecondOne) {
  X()->SetScaleType(ipstLog10);
  X()->SetMinSpan(1, 999);
  X()->SetLabelsMinLength(0);  // "999": 18 pixels, a pitch of 36
  Ticks(X(), TRect(0, 0, 108, 40));
  EXPECT_EQ(TickPositions(X(), ipttMajor), (TPositions{1, 10, 100, 1000}));
  EXPECT_EQ(TickPositions(X(), ipttMinor).size(), 24u);
  EXPECT_EQ(TickPositions(X(), ipttMinor)[0], 2);
  Ticks(X(), TRect(0, 0, 107, 40));
  EXPECT_EQ(TickPositions(X(), ipttMajor), (TPositions{1, 100}));
  EXPECT_TRUE(TickPositions(X(), ipttMinor).empty());
  // Within one decade the linear rules apply.
  X()->SetMinSpan(2, 6);
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(X()->MajorIncrement(), 1);
}

TEST_F(AxisTicks, ADesiredIncrementAndStartAreUsedWhenTheyFit) {
  X()->SetDesiredIncrement(25);
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(TickPositions(X(), ipttMajor), (TPositions{0, 25, 50, 75, 100}));
  // Too fine for the room: the rules choose.
  X()->SetDesiredIncrement(5);
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(X()->MajorIncrement(), 20);
  // Without labels it only has to leave room for the minor ticks.
  X()->SetLabelsVisible(false);
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(X()->MajorIncrement(), 5);
  X()->SetLabelsVisible(true);
  X()->SetDesiredIncrement(20);
  X()->SetDesiredStart(13);
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(TickPositions(X(), ipttMajor), (TPositions{13, 33, 53, 73, 93}));
  X()->SetDesiredIncrement(-4);
  EXPECT_EQ(X()->DesiredIncrement(), 0);
}

TEST_F(AxisTicks, ARunawayComputationEndsInOneTickInTheMiddle) {
  // An increment lost in the values' precision.
  X()->SetMinSpan(1e17, 8);
  Ticks(X(), TRect(0, 0, 400, 40));
  ASSERT_EQ(X()->TickListCount(), 1);
  EXPECT_EQ(X()->GetTickObject(0)->Position, 1e17 + 4.0);
  // More than 5000 ticks.
  X()->SetMinSpan(0, 100);
  X()->SetLabelsVisible(false);
  X()->SetMinorCount(0);
  X()->SetDesiredIncrement(0.01);
  Ticks(X(), TRect(0, 0, 20000, 40));
  ASSERT_EQ(X()->TickListCount(), 1);
  EXPECT_EQ(X()->GetTickObject(0)->Position, 50);
}

TEST_F(AxisTicks, AnInvalidMinorCountOrASpanOfNothingStillGivesTicks) {
  X()->SetMinorCount(-1);
  X()->SetDesiredIncrement(10);
  X()->SetLabelsVisible(false);
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(X()->MajorIncrement(), 10);
  EXPECT_EQ(X()->MinorIncrement(), 10);
  X()->SetSpan(0);
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_GE(X()->TickListCount(), 1);
  EXPECT_TRUE(std::isfinite(X()->MajorIncrement()));
}

TEST_F(AxisTicks, TheProgramsOwnTicksSurvivePaintsWhileCustom) {
  Integer changes = 0;
  X()->SetOnChange(TNotifyEvent([&changes](TObject*) { ++changes; }));
  X()->SetTickListCustom(true);
  X()->TickListClear();
  EXPECT_EQ(X()->TickListAdd(33, u"third", ipttMajor), 0);
  EXPECT_EQ(X()->TickListAdd(500, u"off", ipttMinor), 1);
  EXPECT_EQ(changes, 3);
  Ticks(X(), TRect(0, 0, 400, 40));
  ASSERT_EQ(X()->TickListCount(), 2);
  EXPECT_TRUE(X()->GetTickObject(0)->Show);
  EXPECT_EQ(X()->GetTickObject(0)->PositionPixels, 132);
  EXPECT_FALSE(X()->GetTickObject(1)->Show);
  X()->SetTickListItemPosition(1, 50);
  X()->SetTickListItemStyle(1, ipttMajor);
  X()->SetTickListItemLabel(1, u"half");
  EXPECT_EQ(X()->GetTickListItemLabel(1), u"half");
  EXPECT_EQ(X()->GetTickListItemStyle(1), ipttMajor);
  EXPECT_THROW(X()->GetTickObject(2), Exception);
  // Custom off: the next computation makes its own.
  X()->SetTickListCustom(false);
  Ticks(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(X()->TickListCount(), 11);
  // A log scale refuses a tick at or below zero.
  X()->SetScaleType(ipstLog10);
  try {
    X()->TickListAdd(0, u"zero", ipttMajor);
    FAIL() << "a tick at 0 was added";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Log Scale Requires Position to be Greater Than Zero");
  }
}

}  // namespace
