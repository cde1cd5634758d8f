// A channel's points: adding in every form (arrays, elapsed time, high/low, the X-order rule),
// the running statistics, the ring buffer and removal, the data style, the axes it follows by
// name, what adds feed to axis tracking, and the draw extents axes fit to.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/system/DateTime.h"
#include "platform/system/Clock.h"
#include "tests/charting/plot/ChannelFixture.h"
#include "tests/platform/TestSupport.h"

namespace {

using ChannelData = ChannelTest;

// Reads the X values back by index in storage order, so one vector comparison checks the count,
// the order and the values together.
std::vector<double> Xs(TiPlotChannelCustom* Channel) {
  std::vector<double> xs;
  for (Integer i = 0; i < Channel->Count(); ++i) xs.push_back(Channel->GetDataX(i));
  return xs;
}

// Null and empty points are held by the channel but never enter the statistics. Max starts at
// -1e300 and Min at 1e300, so the first ordinary value replaces either one, while a mean over no
// valid points reads 0.
TEST_F(ChannelData, StatisticsWithoutValidPointsAreTheNoValueMarkers) {
  EXPECT_EQ(Channel->GetYMax(), -1e300);
  EXPECT_EQ(Channel->GetYMin(), 1e300);
  Channel->InternalAddXY(1, 5, true, false);
  Channel->InternalAddXY(2, 6, false, true);
  EXPECT_EQ(Channel->GetYMax(), -1e300);
  EXPECT_EQ(Channel->RunningYMax(), -1e300);
  EXPECT_EQ(Channel->GetXMin(), 1e300);
  EXPECT_EQ(Channel->GetXMean(), 0);
}

TEST_F(ChannelData, AFullRingBufferDropsTheOldestWhileTheRunningMinimumRemembersIt) {
  Channel->SetRingBufferSize(3);
  for (double x : {1, 2, 3, 4}) Channel->AddXY(x, 10 * x);
  EXPECT_EQ(Channel->Count(), 3);
  EXPECT_EQ(Xs(Channel), (std::vector<double>{2, 3, 4}));
  // The fourth add pushed out X = 1. The running minimum only ever widens as points arrive, so it
  // still says 1; GetXMin looks at the held points 2, 3, 4.
  EXPECT_EQ(Channel->RunningXMin(), 1);
  EXPECT_EQ(Channel->GetXMin(), 2);
}

TEST_F(ChannelData, ClearResetsTheMeansAndTheNextAddStartsThemAfresh) {
  Channel->AddXY(100, 100);
  Channel->Clear();
  EXPECT_EQ(Channel->RunningXMean(), 0);
  EXPECT_EQ(Channel->DrawStartIndex(), -1);
  // Totals surviving Clear would show here: (100 + 5) / 2 gives 52.5 instead of 5.
  Channel->AddXY(5, 7);
  EXPECT_EQ(Channel->RunningXMean(), 5);
  EXPECT_EQ(Channel->RunningYMean(), 7);
  EXPECT_EQ(Channel->RunningYMax(), 7);
}

// A mean recomputed for one axis also recounts the other's total, so later adds keep it right.
TEST_F(ChannelData, AMeanRecomputedForOneAxisKeepsTheOtherRightForLaterAdds) {
  for (double v : {1, 2, 3}) Channel->AddXY(v, 10 * v);
  Channel->DeletePoints(1);  // the running totals still hold the deleted point
  // DeletePoints(1) took the oldest point, so 2 and 3 remain and their mean is 2.5.
  EXPECT_EQ(Channel->GetXMean(), 2.5);
  Channel->AddXY(4, 40);
  EXPECT_DOUBLE_EQ(Channel->RunningXMean(), 3);
  // Only the X mean was asked for before this add, yet Y must have dropped its 10 as well: (20 +
  // 30 + 40) / 3 = 30.
  EXPECT_DOUBLE_EQ(Channel->RunningYMean(), 30);
  EXPECT_EQ(Channel->GetYMean(), 30);
  Channel->AddXY(5, 50);
  EXPECT_DOUBLE_EQ(Channel->RunningXMean(), 3.5);
}

TEST_F(ChannelData, ReCalcRunningStatisticsScansTheHeldPoints) {
  Channel->SetRingBufferSize(2);
  for (double v : {9, 1, 2}) Channel->AddXY(v, v);
  EXPECT_EQ(Channel->RunningXMax(), 9);
  // The ring of two has already lost the 9, but the running maximum keeps it until this rescan of
  // 1 and 2.
  Channel->ReCalcRunningMinMaxMean();
  EXPECT_EQ(Channel->RunningXMax(), 2);
  EXPECT_EQ(Channel->RunningXMin(), 1);
  EXPECT_EQ(Channel->RunningYMean(), 1.5);
}

TEST_F(ChannelData, DeletingPointsAndWritingCount) {
  for (double v : {1, 2, 3, 4, 5}) Channel->AddXY(v, v);
  // A count above the held number only reserves capacity and adds no points; a smaller one, as
  // below, cuts points off the end.
  Channel->SetCount(100);
  EXPECT_EQ(Channel->Count(), 5);
  EXPECT_EQ(Channel->Capacity(), 100);
  Channel->SetCount(2);
  EXPECT_EQ(Xs(Channel), (std::vector<double>{1, 2}));
  Channel->AddXY(7, 7);
  // DeletePoints takes a number of points from the front, the opposite end to SetCount: two of the
  // three go and the newest stays.
  Channel->DeletePoints(Channel->Count() - 1);
  EXPECT_EQ(Xs(Channel), (std::vector<double>{7}));
  Channel->DeletePoints(Channel->Count());
  EXPECT_EQ(Channel->Count(), 0);
  // Removing the last held point also puts the running statistics back to their no-value markers.
  EXPECT_EQ(Channel->RunningXMax(), -1e300);
}

TEST_F(ChannelData, AnotherDataStyleEmptiesTheChannelButKeepsItsLooks) {
  Channel->SetColor(clLime);
  Channel->SetMarkersSize(9);
  Channel->SetRingBufferSize(50);
  Channel->AddXY(1, 2);
  // Assigning the style already in use leaves the points alone; only a real change discards them.
  Channel->SetDataStyle(ipdsStandard);
  EXPECT_EQ(Channel->Count(), 1);
  Channel->SetDataStyle(ipdsCompact);
  EXPECT_EQ(Channel->Count(), 0);
  EXPECT_EQ(Channel->DataPointSize(), 8);
  EXPECT_EQ(Channel->Color(), clLime);
  EXPECT_EQ(Channel->MarkersSize(), 9);
  EXPECT_EQ(Channel->RingBufferSize(), 50);
  // Unlike Clear, a style change leaves the running statistics standing, so the maximum still
  // reads 1 with no points held.
  EXPECT_EQ(Channel->RunningXMax(), 1);
}

// Values and indices alike answer -1 on an empty channel. An X or Y of -1 can also be real data,
// so only Count tells the two apart.
TEST_F(ChannelData, FirstAndLastOfEmptyAndSinglePointChannels) {
  EXPECT_EQ(Channel->XFirst(), -1);
  EXPECT_EQ(Channel->YLast(), -1);
  EXPECT_EQ(Channel->IndexFirst(), -1);
  EXPECT_EQ(Channel->IndexLast(), -1);
  Channel->AddXY(3, 4);
  EXPECT_EQ(Channel->IndexLast(), 0);
  EXPECT_EQ(Channel->XLast(), 3);
  EXPECT_EQ(Channel->YFirst(), 4);
}

// The link is by name. Renaming the axis updates the channel's copy; deleting the axis leaves that
// name unresolved, and any later axis that takes the name is picked up.
TEST_F(ChannelData, TheChannelFollowsItsAxisThroughRenameAndRemoval) {
  ASSERT_EQ(Channel->YAxis(), YAxis);
  YAxis->SetName(u"Force");
  EXPECT_EQ(Channel->YAxisName(), u"Force");
  EXPECT_EQ(Channel->YAxis(), YAxis);
  Plot->DeleteYAxis(0);
  EXPECT_EQ(Channel->YAxis(), nullptr);
  TiPlotYAxis* another = Plot->GetYAxis(Plot->AddYAxis());
  EXPECT_EQ(Channel->YAxis(), nullptr);
  another->SetName(u"Force");
  EXPECT_EQ(Channel->YAxis(), another);
}

TEST_F(ChannelData, ArraysAreCheckedBeforeAnyPointIsAdded) {
  const Variant one = VarArrayOf({1.0, 2.0});
  // Bounds come in low, high pairs, so this array also has two elements but runs 1 to 2 against 0
  // to 1. Both bounds differ, and the low one is reported first.
  const Variant shifted = VarArrayCreate({1, 2}, varDouble);
  const Variant longer = VarArrayOf({1.0, 2.0, 3.0});
  const Variant twoDim = VarArrayCreate({0, 1, 0, 2}, varDouble);
  const struct {
    Variant X, Y;
    const char16_t* Message;
  } cases[] = {
      {Variant(1.0), one, u"X-Data array must be 1 dimensional"},
      {one, twoDim, u"Y-Data array must be 1 dimensional"},
      {one, shifted, u"X-Data and Y-Data low bound dimension must match"},
      {one, longer, u"X-Data and Y-Data hogh bound dimension must match"},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageOf([&] { Channel->AddXYArrays(c.X, c.Y); }), c.Message);
  EXPECT_EQ(MessageOf([&] { Channel->AddXYArray(one); }), u"Array Must Be 2 Dimensional");
  // The first dimension chooses between X and Y, so it must have exactly two elements; 0 to 2 has
  // three.
  EXPECT_EQ(MessageOf([&] { Channel->AddXYArray(VarArrayCreate({0, 2, 0, 1}, varDouble)); }),
            u"Array First Dimension Must Be 2 Elements");
  EXPECT_EQ(Channel->Count(), 0);
}

TEST_F(ChannelData, ArraysAddEveryElementAndBypassTheOrderRule) {
  Channel->SetAllowOutOfOrderXValues(false);
  Channel->AddXYArrays(VarArrayOf({1.0, 2.0, 0.5}), VarArrayOf({10.0, 20.0, 5.0}));
  // Bounds start at 3 and 1 to show that indices are taken from the array's own low bounds: row 3
  // holds X, row 4 holds Y, and each column is a point.
  Variant table = VarArrayCreate({3, 4, 1, 2}, varDouble);
  table.PutElement({3, 1}, 7.0);
  table.PutElement({4, 1}, 70.0);
  table.PutElement({3, 2}, 8.0);
  table.PutElement({4, 2}, 80.0);
  Channel->AddXYArray(table);
  EXPECT_EQ(Xs(Channel), (std::vector<double>{1, 2, 0.5, 7, 8}));
  EXPECT_EQ(Channel->GetDataY(4), 80);
}

TEST_F(ChannelData, OutOfOrderXValuesAreRefusedWhenAskedAndNothingIsStored) {
  Channel->SetAllowOutOfOrderXValues(false);
  Channel->AddXY(1, 0);
  // The step from 1 to -7 is accepted and would set a decreasing direction, so Clear is needed
  // before the increasing case.
  Channel->AddXY(-7, 0);  // one point: no direction yet
  Channel->Clear();
  Channel->AddXY(1, 0);
  Channel->AddXY(2, 0);
  // Equal X values are in order in either direction; only a step back is refused.
  Channel->AddXY(2, 0);
  EXPECT_EQ(MessageOf([&] { Channel->AddXY(1.5, 0); }), u"New Data-Point X-Value is out of order");
  EXPECT_EQ(MessageOf([&] { Channel->AddXNull(1.5); }), u"New Data-Point X-Value is out of order");
  EXPECT_EQ(Channel->Count(), 3);
  Channel->Clear();
  Channel->AddXY(5, 0);
  // Now the data decreases, so 4.5 after 4 is the step back. Message texts are compared exactly,
  // including the full stop that these two adds have and AddXY lacks.
  Channel->AddXY(4, 0);
  EXPECT_EQ(MessageOf([&] { Channel->AddXEmpty(4.5); }), u"New Data-Point X-Value is out of order.");
  EXPECT_EQ(MessageOf([&] { Channel->AddHighLow(4.5, 1, 1, 1, 1); }), u"New Data-Point X-Value is out of order.");
  Channel->AddXY(4, 0);
  EXPECT_EQ(Channel->Count(), 3);
}

TEST_F(ChannelData, YArraysContinueFromTheLastX) {
  Channel->AddXY(2, 0);
  // The first element lands on the last X itself, not one interval after it: 2, 2.1, 2.2.
  Channel->AddYArray(0.1, VarArrayOf({1.0, 2.0, 3.0}));
  const std::vector<double> xs = Xs(Channel);
  ASSERT_EQ(xs.size(), 4u);
  EXPECT_DOUBLE_EQ(xs[2], 2.1);
  EXPECT_DOUBLE_EQ(xs[3], 2.2);
  EXPECT_EQ(xs[1], 2);
  EXPECT_EQ(MessageOf([&] { Channel->AddYArray(1, Variant(1.0)); }), u"Y-Data array must be 1 dimensional");
}

TEST_F(ChannelData, ElapsedTimeAddsCountFromTheStartTime) {
  TTestClock clock({2024, 5, 6, 12, 0, 0, 0});
  Channel->ResetElapsedStartTime();
  // The clock advances in milliseconds, so 90000 is 90 seconds. The three adds below store that
  // moment as seconds, as a fraction of a day and as an absolute date-time.
  clock.Advance(90000);
  Channel->AddYElapsedSeconds(1);
  EXPECT_NEAR(Channel->GetDataX(0), 90, 1e-6);
  Channel->AddYElapsedTime(2);
  EXPECT_NEAR(Channel->GetDataX(1), 90.0 / 86400, 1e-9);
  Channel->AddYNow(3);
  EXPECT_NEAR(Channel->GetDataX(2), EncodeDateTime(2024, 5, 6, 12, 1, 30, 0), 1e-9);
  // Restarting on the first point.
  Channel->Clear();
  // With this set, the first add after Clear becomes time zero; otherwise it would read 90 + 5 =
  // 95 seconds.
  Channel->SetResetStartTimeOnFirstDataPoint(true);
  clock.Advance(5000);
  Channel->AddYElapsedSeconds(1);
  clock.Advance(2000);
  Channel->AddYElapsedSeconds(1);
  EXPECT_NEAR(Channel->GetDataX(0), 0, 1e-6);
  EXPECT_NEAR(Channel->GetDataX(1), 2, 1e-6);
}

TEST_F(ChannelData, HighLowPointsFeedAllFourValuesToTheYAxis) {
  XAxis->SetMinSpan(0, 100);
  YAxis->SetMinSpan(0, 10);
  const Integer index = Channel->AddHighLow(1, 50, -20, 5, 5);
  EXPECT_EQ(Channel->GetDataX(index), 1);
  EXPECT_EQ(Channel->GetDataHigh(index), 0);  // the standard style keeps no high/low values
  // The first value (High) only aligns; Low moves Min down to it and Max stays.
  EXPECT_EQ(YAxis->Min(), -20);
  // Min at -20 with Max still at 10 makes a span of 30.
  EXPECT_EQ(YAxis->Span(), 30);
  EXPECT_EQ(Channel->RunningYMax(), -1e300);
  // The change of style empties the channel, so the next point has index 0.
  Channel->SetDataStyle(ipdsFullFeature);
  Channel->AddHighLow(2, 8, 1, 3, 4);
  EXPECT_EQ(Channel->GetDataHigh(0), 8);
  EXPECT_EQ(Channel->GetDataClose(0), 4);
}

TEST_F(ChannelData, ANullPointMovesTheXAxisOnlyWhileMarkersAreHidden) {
  XAxis->SetMinSpan(0, 100);
  Channel->AddXY(5, 1);
  // The axis keeps its span of 100 and shifts until 150 is at its far edge, giving Min 50. The
  // null point still stays out of the running maximum.
  Channel->InternalAddXY(150, 2, true, false);
  EXPECT_EQ(XAxis->Min(), 50);
  EXPECT_EQ(Channel->RunningXMax(), 5);
  Channel->SetMarkersVisible(true);
  // Were it tracked, 400 would move Min to 300.
  Channel->InternalAddXY(400, 2, true, false);
  EXPECT_EQ(XAxis->Min(), 50);
}

TEST_F(ChannelData, VisibleMarkersKeepWholeMarkersInsideTheTrackedRange) {
  XAxis->SetMinSpan(0, 100);
  Plot->ReCalcLayout();
  Channel->SetMarkersVisible(true);
  Channel->AddXY(5, 1);
  Channel->AddXY(150, 1);
  // The value plus the width that MarkersSize pixels cover sits on the far edge.
  const double margin = std::fabs(XAxis->PixelsToPosition(3 + XAxis->MinPixels()) - XAxis->Min());
  // With a zero margin the next check would pass even if markers were given no room.
  EXPECT_GT(margin, 0);
  EXPECT_NEAR(XAxis->Max(), 150 + margin, 1e-9);
}

TEST_F(ChannelData, DrawExtentsOfDecreasingDataWithMarkers) {
  SetRanges(0, 100, 0, 100);
  for (double x : {80, 60, 40}) Channel->AddXY(x, x);
  EXPECT_EQ(Channel->GetXDrawMax(), 80);
  EXPECT_EQ(Channel->GetXDrawMin(), 40);
  // Visible markers widen the extents beyond the point values on both sides, so an axis fitted to
  // them has room for whole markers.
  Channel->SetMarkersVisible(true);
  EXPECT_GT(Channel->GetXDrawMax(), 80);
  EXPECT_LT(Channel->GetXDrawMin(), 40);
  EXPECT_GT(Channel->GetYDrawMax(), 80);
  EXPECT_EQ(MessageOf([&] {
              Channel->AddXNull(30);
              Channel->GetDataXDrawMax(3);
            }),
            u"Data Point Null");
  // A hidden channel reports the same markers as one without valid points, so it cannot widen a
  // range found by comparing minimums and maximums.
  Channel->SetVisible(false);
  EXPECT_EQ(Channel->GetXDrawMax(), -1e300);
  EXPECT_EQ(Channel->GetYDrawMin(), 1e300);
}

TEST_F(ChannelData, TransferredPointsKeepTheirFlags) {
  Channel->AddXY(1, 2);
  Channel->AddXNull(3);
  Channel->AddXEmpty(4);
  // Source and destination are the same channel. The range 0 to 2 is inclusive, so three copies
  // are appended and the copy of point i sits at i + 3.
  Plot->TransferChannelData(0, 0, 0, 2);
  ASSERT_EQ(Channel->Count(), 6);
  EXPECT_TRUE(Channel->GetDataNull(4));
  EXPECT_TRUE(Channel->GetDataEmpty(5));
  EXPECT_EQ(Channel->GetDataX(3), 1);
}

}  // namespace
