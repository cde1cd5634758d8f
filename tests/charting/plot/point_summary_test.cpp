// The point summary behind the fast trace: the Y extremes of any run of points and the direction
// of X, checked against a plain scan while points are added, overwritten by a wrapping ring
// buffer, changed and flagged.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "charting/base/iPlotDataNullList.h"
#include "charting/plot/iPlotPointSummary.h"

namespace {

struct TExtremes {
  double Min = std::numeric_limits<double>::infinity();
  double Max = -std::numeric_limits<double>::infinity();
  bool HasNull = false;
};

TExtremes Scan(TiPlotDataCustomList& List, Integer First, Integer Last) {
  TExtremes e;
  for (Integer i = First; i <= Last; ++i) {
    if (List.GetNull(i)) {
      e.HasNull = true;
    } else if (!List.GetEmpty(i)) {
      e.Min = std::min(e.Min, List.GetY(i));
      e.Max = std::max(e.Max, List.GetY(i));
    }
  }
  return e;
}

// Every range the fast trace could ask for, in strides that cross block and tree boundaries.
void ExpectAllRangesMatch(TiPlotPointSummary& Summary, TiPlotDataCustomList& List) {
  Summary.Update(&List);
  const Integer count = List.Count();
  for (Integer first = 0; first < count; first += 7) {
    for (Integer last = first; last < count; last += 13) {
      double yMin, yMax;
      bool hasNull;
      Summary.Extremes(&List, first, last, yMin, yMax, hasNull);
      const TExtremes expected = Scan(List, first, last);
      ASSERT_EQ(yMin, expected.Min) << first << ".." << last;
      ASSERT_EQ(yMax, expected.Max) << first << ".." << last;
      ASSERT_EQ(hasNull, expected.HasNull) << first << ".." << last;
    }
  }
}

// Adds through the summary's news, as the channel does.
void Add(TiPlotPointSummary& Summary, TiPlotDataCustomList& List, double X, double Y, bool Null = false,
         bool Empty = false) {
  Summary.BeforeAdd(&List);
  List.Add(X, Y, Null, Empty);
  Summary.Added(&List);
}

TEST(PointSummary, ExtremesMatchAScanAsPointsAreAddedChangedAndFlagged) {
  TiPlotDataNullList list;
  TiPlotPointSummary summary;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-100, 100);
  for (Integer i = 0; i < 300; ++i) Add(summary, list, i, value(random));
  ExpectAllRangesMatch(summary, list);
  // Later adds, value changes and flags reach only the blocks they touch.
  for (Integer i = 300; i < 1100; ++i) Add(summary, list, i, value(random), i % 97 == 0, i % 31 == 0);
  for (Integer i : {0, 15, 16, 17, 511, 512, 1099}) {
    list.SetY(i, 1000 + i);
    summary.ValueChanged(&list, i);
  }
  list.SetNull(40, true);
  summary.ValueChanged(&list, 40);
  list.SetEmpty(41, true);
  summary.ValueChanged(&list, 41);
  ExpectAllRangesMatch(summary, list);
}

TEST(PointSummary, AWrappingRingBufferKeepsExtremesAndDirectionRight) {
  TiPlotDataNullList list;
  list.SetRingBufferSize(100);
  TiPlotPointSummary summary;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> value(-5, 5);
  for (Integer i = 0; i < 60; ++i) Add(summary, list, i, value(random));
  summary.Update(&list);
  // Wraps several times; the oldest point leaves with each add.
  for (Integer i = 60; i < 437; ++i) {
    Add(summary, list, i, value(random));
    if (i % 50 == 0) ExpectAllRangesMatch(summary, list);
  }
  ASSERT_NE(list.Tail(), 0);
  ExpectAllRangesMatch(summary, list);
  EXPECT_TRUE(summary.Monotone(true));
  EXPECT_FALSE(summary.Monotone(false));
  // A step back breaks the rising order until it has left the ring.
  Add(summary, list, 10, 0);
  summary.Update(&list);
  EXPECT_FALSE(summary.Monotone(true));
  for (Integer i = 0; i < 98; ++i) Add(summary, list, 1000 + i, 0);
  summary.Update(&list);
  EXPECT_FALSE(summary.Monotone(true));
  Add(summary, list, 2000, 0);
  summary.Update(&list);
  EXPECT_TRUE(summary.Monotone(true));
}

TEST(PointSummary, DirectionFollowsTheXValues) {
  struct TCase {
    std::vector<double> Xs;
    bool Rising, Falling;
  } cases[] = {
      {{}, true, true},
      {{5}, true, true},
      {{1, 2, 2, 3}, true, false},
      {{3, 2, 2, 1}, false, true},
      {{1, 3, 2}, false, false},
      {{1, std::numeric_limits<double>::quiet_NaN(), 2}, false, false},
  };
  for (const TCase& c : cases) {
    TiPlotDataNullList list;
    TiPlotPointSummary summary;
    for (double x : c.Xs) Add(summary, list, x, 0);
    summary.Update(&list);
    EXPECT_EQ(summary.Monotone(true), c.Rising) << c.Xs.size();
    EXPECT_EQ(summary.Monotone(false), c.Falling) << c.Xs.size();
  }
  // A changed X is rescanned.
  TiPlotDataNullList list;
  TiPlotPointSummary summary;
  for (double x : {1.0, 2.0, 3.0}) Add(summary, list, x, 0);
  summary.Update(&list);
  list.SetX(1, 5);
  summary.OrderChanged();
  summary.Update(&list);
  EXPECT_FALSE(summary.Monotone(true));
}

TEST(PointSummary, ResetRebuildsAfterPointsMoveInStorage) {
  TiPlotDataNullList list;
  list.SetRingBufferSize(40);
  TiPlotPointSummary summary;
  for (Integer i = 0; i < 70; ++i) Add(summary, list, i, i % 9);
  summary.Update(&list);
  // Deleting unwraps the ring: every point sits in another slot.
  list.DeletePoints(5);
  summary.Reset();
  ExpectAllRangesMatch(summary, list);
}

}  // namespace
