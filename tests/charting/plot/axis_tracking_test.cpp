// Tracking: how the first value aligns the range, how each style moves it as values arrive, the
// margins and the span minimum, the snap to tick increments, and fitting the range to the data.

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "charting/plot/iPlotMasterManager.h"
#include "tests/charting/plot/AxisFixture.h"

namespace {

using AxisTracking = AxisTest;

struct TRange {
  double Min, Span;
  bool operator==(const TRange&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TRange& Range) {
  return Out << Range.Min << " + " << Range.Span;
}

TRange RangeOf(TiPlotAxis* Axis) { return {Axis->Min(), Axis->Span()}; }

TEST_F(AxisTracking, TheFirstValueAlignsTheRangeByTheAlignFirstStyle) {
  struct Case {
    TiPlotAlignFirstStyle Style;
    double Value;
    TRange Expected;
  };
  // Range 0 .. 10; the tracking style (scale to min and max) and the margin leave the first
  // value alone.
  const Case cases[] = {
      {ipafsMin, 5, {5, 10}},  {ipafsMax, 5, {-5, 10}},  {ipafsAuto, 5, {0, 10}},  {ipafsAuto, 10, {0, 10}},
      {ipafsAuto, 20, {20, 10}}, {ipafsAuto, -1, {-1, 10}}, {ipafsNone, 20, {0, 10}},
  };
  for (const Case& c : cases) {
    Y()->SetMinSpan(0, 10);
    Y()->SetTrackingStyle(iptsScaleMinMax);
    Y()->SetTrackingMaxMargin(3);
    Y()->SetTrackingAlignFirstStyle(c.Style);
    Y()->ResetFirstAlign();
    Y()->NewTrackingData(c.Value);
    EXPECT_EQ(RangeOf(Y()), c.Expected) << c.Style << " " << c.Value;
  }
}

TEST_F(AxisTracking, ClearingTheDataAlignsTheNextValueAgain) {
  X()->SetTrackingAlignFirstStyle(ipafsMin);
  X()->NewTrackingData(3);
  X()->NewTrackingData(500);  // scrolls smoothly in a TiPlot
  EXPECT_EQ(RangeOf(X()), (TRange{400, 100}));
  Plot->ClearAllData();
  X()->NewTrackingData(-7);
  EXPECT_EQ(RangeOf(X()), (TRange{-7, 100}));
  // Tracking off: nothing moves, and the next value is still a first one.
  Plot->ClearAllData();
  X()->SetRestoreValuesOnResume(false);
  X()->SetTrackingEnabled(false);
  X()->NewTrackingData(1000);
  X()->SetTrackingEnabled(true);
  EXPECT_EQ(RangeOf(X()), (TRange{-7, 100}));
  X()->NewTrackingData(1000);
  EXPECT_EQ(RangeOf(X()), (TRange{1000, 100}));
}

TEST_F(AxisTracking, EachStyleMovesTheRangeAsValuesArrive) {
  struct Step {
    double Value;
    TRange Expected;
  };
  struct Case {
    TiPlotTrackingStyle Style;
    TRange Start;
    double CompressMax;
    std::initializer_list<Step> Steps;
  };
  const Case cases[] = {
      // The newest value on the far edge; a value below Min moves Min to it.
      {iptsScrollSmooth, {0, 10}, 0, {{12, {2, 10}}, {5, {2, 10}}, {-1, {-1, 10}}}},
      // One page at a time, however far the value lies.
      {iptsScrollPage, {0, 10}, 0, {{25, {10, 10}}, {15, {10, 10}}, {3, {0, 10}}}},
      // With a compress maximum the span widens to reach the value until it passes the maximum,
      // then the two alternate.
      {iptsScrollSmooth, {0, 5}, 10, {{7, {0, 7}}, {12, {0, 12}}, {13, {3, 10}}, {14, {3, 11}}, {15, {5, 10}}}},
      // The range only grows: below Min, Max stays where it was.
      {iptsScaleMinMax, {0, 10}, 0, {{15, {0, 15}}, {-5, {-5, 20}}, {3, {-5, 20}}}},
      {iptsScaleMinMax, {0, 10}, 0, {{-5, {-5, 15}}}},
      {iptsScaleMax, {0, 10}, 0, {{15, {0, 15}}, {-5, {0, 15}}}},
      {iptsScaleMin, {0, 10}, 0, {{-5, {-5, 15}}, {20, {-5, 15}}}},
      {iptsExpandMinMax, {0, 10}, 0, {{15, {0, 15}}, {-5, {-5, 20}}, {3, {-5, 20}}}},
  };
  for (const Case& c : cases) {
    Y()->SetTrackingStyle(c.Style);
    Y()->SetTrackingScrollCompressMax(c.CompressMax);
    Y()->SetMinSpan(c.Start.Min, c.Start.Span);
    Y()->ResetFirstAlign();
    Y()->NewTrackingData(c.Start.Min);  // the first value (not aligned for a Y axis)
    for (const Step& step : c.Steps) {
      Y()->NewTrackingData(step.Value);
      EXPECT_EQ(RangeOf(Y()), step.Expected) << "style " << c.Style << ", value " << step.Value;
    }
  }
}

TEST_F(AxisTracking, MarginsAndTheSpanMinimumFollowTheStyle) {
  struct Case {
    double MinMargin, MaxMargin, SpanMinimum, Value;
    TRange Expected;
  };
  // Scaling to min and max from 0 .. 10.
  const Case cases[] = {
      {0, 2, 0, 9, {0, 11}},     // the value stays 2 below Max
      {0, 2, 0, 5, {0, 10}},     // far enough already
      {2, 0, 0, 1, {-1, 11}},    // the value stays 2 above Min, and Max stays
      {0, 0, 20, 5, {-5, 20}},   // widened about the middle
      {0, 0, 4, 5, {0, 10}},
  };
  for (const Case& c : cases) {
    Y()->SetTrackingMinMargin(c.MinMargin);
    Y()->SetTrackingMaxMargin(c.MaxMargin);
    Y()->SetTrackingSpanMinimum(c.SpanMinimum);
    Y()->SetMinSpan(0, 10);
    Y()->ResetFirstAlign();
    Y()->NewTrackingData(0);
    Y()->NewTrackingData(c.Value);
    EXPECT_EQ(RangeOf(Y()), c.Expected) << c.MinMargin << "/" << c.MaxMargin << "/" << c.SpanMinimum;
  }
}

// A reading that swings between highs and lows, as a force curve does: with the range following
// its minimum and maximum, every value seen so far stays on the scale, with or without margins.
TEST_F(AxisTracking, ScalingToMinAndMaxKeepsEveryValueSeenOnTheScale) {
  for (double margin : {0.0, 0.5}) {
    Y()->SetTrackingStyle(iptsScaleMinMax);
    Y()->SetTrackingMinMargin(margin);
    Y()->SetTrackingMaxMargin(margin);
    Y()->SetMinSpan(-10, 20);
    Y()->ResetFirstAlign();
    double high = -1e300, low = 1e300;
    for (Integer n = 0; n < 400; ++n) {
      const double t = n * 0.1;
      const double value = 9 * std::sin(t / 6) + 1.5 * std::sin(t * 1.7);
      high = std::max(high, value);
      low = std::min(low, value);
      Y()->NewTrackingData(value);
      // Max is Min + Span: the last bit of the sum may round below the value it reached for.
      ASSERT_LE(Y()->Min(), low) << "margin " << margin << ", value " << n;
      ASSERT_GE(Y()->Max(), high - 1e-12) << "margin " << margin << ", value " << n;
    }
  }
}

TEST_F(AxisTracking, TrackingSnapsTheRangeToTheTickIncrement) {
  // The desired increment of 2 is the major increment once the ticks are computed.
  Y()->SetDesiredIncrement(2);
  Y()->SetTrackingIncrementStyle(iptisMajor);
  struct Case {
    TRange Start, Expected;
  };
  const Case cases[] = {{{0.5, 7}, {0, 8}}, {{-3.5, 3}, {-4, 4}}, {{2, 4}, {2, 4}}};
  for (const Case& c : cases) {
    Y()->SetMinSpan(c.Start.Min, c.Start.Span);
    Ticks(Y(), TRect(0, 0, 50, 400));
    ASSERT_EQ(Y()->MajorIncrement(), 2);
    Y()->AlignToTrackingIncrement();
    EXPECT_EQ(RangeOf(Y()), c.Expected) << c.Start;
  }
  Y()->SetTrackingIncrementStyle(iptisMinor);  // one minor tick between majors
  Y()->SetMinSpan(0.5, 7);
  Ticks(Y(), TRect(0, 0, 50, 400));
  Y()->AlignToTrackingIncrement();
  EXPECT_EQ(RangeOf(Y()), (TRange{0, 8}));
}

TEST_F(AxisTracking, WithoutATickComputationThereIsNoIncrementToSnapTo) {
  Y()->SetTrackingIncrementStyle(iptisMajor);
  Y()->SetMinSpan(0.5, 7);
  Y()->AlignToTrackingIncrement();
  EXPECT_EQ(RangeOf(Y()), (TRange{0.5, 7}));
}

// A channel whose draw extents are given by the test.
class TFitChannel : public TiPlotChannel {
public:
  using TiPlotChannel::TiPlotChannel;
  double GetXDrawMax() override { return XMax; }
  double GetXDrawMin() override { return XMin; }
  double GetYDrawMax() override { return YMax; }
  double GetYDrawMin() override { return YMin; }
  double XMax = -1e300, XMin = 1e300, YMax = -1e300, YMin = 1e300;
};

TEST_F(AxisTracking, ZoomToFitTakesTheExtremesOfTheChannelsOnTheAxis) {
  Plot->Master()->SetChannelClass(&PlotObjectClass<TFitChannel>);
  Plot->RemoveAllChannels();
  auto* first = dynamic_cast<TFitChannel*>(Plot->GetChannel(Plot->AddChannel()));
  auto* second = dynamic_cast<TFitChannel*>(Plot->GetChannel(Plot->AddChannel()));
  auto* elsewhere = dynamic_cast<TFitChannel*>(Plot->GetChannel(Plot->AddChannel()));
  Y()->SetMinSpan(0, 10);
  // No extents yet: nothing changes.
  Y()->ZoomToFit();
  EXPECT_EQ(RangeOf(Y()), (TRange{0, 10}));
  first->YMin = 2, first->YMax = 30;
  second->YMin = -4, second->YMax = 6;
  elsewhere->YMin = -100, elsewhere->YMax = 100;
  elsewhere->SetYAxisName(u"another");
  second->SetYAxisName(u"y-axis 1");  // names match without regard to case
  Y()->ZoomToFit();
  EXPECT_EQ(RangeOf(Y()), (TRange{-4, 34}));
  Y()->SetTrackingMinMargin(1);
  Y()->SetTrackingMaxMargin(2);
  Y()->SetTrackingSpanMinimum(50);
  Y()->ZoomToFit();
  EXPECT_EQ(RangeOf(Y()), (TRange{-5, 53}));
  // Equal extremes are no extent.
  first->YMin = first->YMax = second->YMin = second->YMax = 7;
  Y()->ZoomToFit();
  EXPECT_EQ(RangeOf(Y()), (TRange{-5, 53}));
  // Expand-collapse tracking fits at every value after the first.
  first->YMin = 0, first->YMax = 1;
  Y()->SetTrackingMinMargin(0);
  Y()->SetTrackingMaxMargin(0);
  Y()->SetTrackingSpanMinimum(0);
  Y()->SetTrackingStyle(iptsExpandCollapse);
  Y()->NewTrackingData(1);
  EXPECT_EQ(RangeOf(Y()), (TRange{-5, 53}));
  Y()->NewTrackingData(1);
  EXPECT_EQ(RangeOf(Y()), (TRange{0, 7}));
}

TEST_F(AxisTracking, FastFitReadsTheRunningExtremesOfWhatWasAdded) {
  TiPlotChannel* channel = Plot->GetChannel(0);
  Y()->SetRestoreValuesOnResume(false);
  Y()->SetTrackingEnabled(false);
  X()->SetTrackingEnabled(false);
  for (double y : {3.0, -2.0, 8.0}) channel->AddXY(1, y);
  Y()->SetTrackingEnabled(true);
  Y()->SetTrackingMaxMargin(1);
  Y()->SetTrackingSpanMinimum(100);  // not applied by the fast fit
  Y()->ZoomToFitFast();
  EXPECT_EQ(RangeOf(Y()), (TRange{-2, 11}));
  // Fast expand-collapse tracking does so at every value after the first (and the span minimum
  // of tracking applies after it).
  Y()->SetTrackingMaxMargin(0);
  Y()->SetTrackingSpanMinimum(0);
  Y()->SetTrackingStyle(iptsExpandCollapseFast);
  Y()->SetMinSpan(0, 1);
  Y()->NewTrackingData(0);
  EXPECT_EQ(RangeOf(Y()), (TRange{0, 1}));
  Y()->NewTrackingData(0);
  EXPECT_EQ(RangeOf(Y()), (TRange{-2, 10}));
}

}  // namespace
