// The four point lists: growth, the ring buffer (wrapped included), deleting, the compact
// layouts' precision and X rule, per-point attributes and the stored defaults.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "charting/base/iPlotDataCompactIntervalList.h"
#include "charting/base/iPlotDataCompactList.h"
#include "charting/base/iPlotDataFullList.h"
#include "charting/base/iPlotDataNullList.h"
#include "tests/platform/TestSupport.h"

namespace {

// One row describes a list kind, so the shared tests can run the same steps on all four and differ
// only in these values. Make returns a fresh list on each call, which keeps the kinds and cases
// from affecting each other.
struct TListKind {
  const char* Name;
  std::function<std::unique_ptr<TiPlotDataCustomList>()> Make;
  Integer PointSize;
  // The limit is the number of whole records that fit in 2147483647 bytes: 2147483647 / 24 =
  // 89478485 for the null list and 2147483647 / 144 = 14913080 for the full list. Changing a
  // record's size therefore changes its limit too.
  Integer MaxPoints;
  // The full list words its message with other capitals, and the tests compare the text exactly.
  const char16_t* DeleteError;
};

// A new row is picked up by every test that loops over this table. Those loops recognise the
// interval list by its PointSize of 4, so another kind with 4-byte records would take its branches
// too.
const TListKind kKinds[] = {
    {"null", [] { return std::make_unique<TiPlotDataNullList>(); }, 24, 89478485, u"Delete size out of Range"},
    {"compact", [] { return std::make_unique<TiPlotDataCompactList>(); }, 8, 268435455, u"Delete size out of Range"},
    {"interval", [] { return std::make_unique<TiPlotDataCompactIntervalList>(); }, 4, 536870911,
     u"Delete size out of Range"},
    {"full", [] { return std::make_unique<TiPlotDataFullList>(); }, 144, 14913080, u"Delete Size Out Of Range"},
};

// Adds points with X = Y = 1, 2, ... n (the interval list then has interval 1).
void AddPoints(TiPlotDataCustomList& list, Integer first, Integer last) {
  for (Integer v = first; v <= last; ++v) list.Add(v, v, false, false);
}

// Reads go through GetY by index, where 0 is the oldest point, so the result shows the age order
// and not the order of the slots in storage.
std::vector<double> Ys(TiPlotDataCustomList& list) {
  std::vector<double> ys;
  for (Integer i = 0; i < list.Count(); ++i) ys.push_back(list.GetY(i));
  return ys;
}

TEST(PointLists, EveryListHasItsSizeAndLimit) {
  for (const TListKind& kind : kKinds) {
    auto list = kind.Make();
    EXPECT_EQ(list->DataPointSize(), kind.PointSize) << kind.Name;
    EXPECT_EQ(list->MaxDataPoints(), kind.MaxPoints) << kind.Name;
    EXPECT_EQ(MessageOf([&] { list->SetCapacity(kind.MaxPoints + 1); }), u"Exceed Maximum List Size") << kind.Name;
    EXPECT_TRUE(list->StoredBarVisible);
  }
}

TEST(PointLists, AFullListGrowsByFourThenSixteenThenAQuarter) {
  // Capacity grows by 4 up to 12 and by 16 up to 76, then by a quarter rounded down: 76 + 19 = 95
  // and 95 + 23 = 118.
  const Integer steps[] = {4, 8, 12, 28, 44, 60, 76, 95, 118};
  for (const TListKind& kind : kKinds) {
    auto list = kind.Make();
    Integer added = 0;
    for (Integer capacity : steps) {
      // The list is filled exactly to the expected capacity before the check. Growth happens on
      // the add that finds no free slot, so an early or late step shows up here.
      while (added < capacity) {
        EXPECT_EQ(list->Add(added, added, false, false), added);
        ++added;
      }
      EXPECT_EQ(list->Capacity(), capacity) << kind.Name;
    }
    EXPECT_EQ(list->MemoryUsed(), static_cast<Int64>(kind.PointSize) * 118);
    // Without a ring, Clear releases the storage as well as the points.
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->Capacity(), 0) << kind.Name;
  }
}

// Room is reserved ahead of the points, so every path that leaves room behind (growth, a cut,
// deletion, a cleared ring) must still hand back exactly the points stored.
TEST(PointLists, EveryPointStoredReadsBackThroughGrowthCutsDeletionAndAClearedRing) {
  auto range = [](Integer first, Integer last) {
    std::vector<double> values;
    for (Integer v = first; v <= last; ++v) values.push_back(v);
    return values;
  };
  for (const TListKind& kind : kKinds) {
    SCOPED_TRACE(kind.Name);
    auto list = kind.Make();
    AddPoints(*list, 1, 1000);
    EXPECT_EQ(Ys(*list), range(1, 1000));
    // Cutting the capacity drops points from the end, so 501 to 1000 go and the oldest 500 stay.
    list->SetCapacity(500);
    EXPECT_EQ(Ys(*list), range(1, 500));
    AddPoints(*list, 501, 1200);
    EXPECT_EQ(Ys(*list), range(1, 1200));
    // Deletion takes points from the front: values 1 to 200 go, and the points added next must
    // follow 1200 directly.
    list->DeletePoints(200);
    AddPoints(*list, 1201, 1300);
    EXPECT_EQ(Ys(*list), range(201, 1300));
    // This leaves 10000 unused slots behind the last point, and reading must still stop at Count.
    list->SetCapacity(list->Count() + 10000);
    AddPoints(*list, 1301, 1310);
    EXPECT_EQ(Ys(*list), range(201, 1310));
    list->Clear();
    AddPoints(*list, 1, 3);
    EXPECT_EQ(Ys(*list), range(1, 3));

    // Three points are already stored, so adding six more to a ring of 6 wraps it. Clear must also
    // reset where the ring starts, or 20 to 22 would read back from the wrong slots.
    list->SetRingBufferSize(6);
    AddPoints(*list, 4, 9);
    list->Clear();
    AddPoints(*list, 20, 22);
    EXPECT_EQ(Ys(*list), range(20, 22));
    // Eleven points have now gone in since the clear, five more than fit, so 20 to 24 are
    // overwritten.
    AddPoints(*list, 23, 30);
    EXPECT_EQ(Ys(*list), range(25, 30));
  }
}

TEST(PointLists, AWrappedRingHoldsTheNewestPointsOldestFirst) {
  struct TCase {
    Integer Size, Added;
    std::vector<double> Held;
    // Tail is the slot of the oldest point. It stays 0 until the ring overflows and then moves one
    // slot per overwritten point, round the ring: 11 points in a ring of 4 overwrite 7, and 7 mod
    // 4 = 3.
    Integer Tail;
  } cases[] = {
      {3, 2, {1, 2}, 0}, {3, 3, {1, 2, 3}, 0}, {3, 4, {2, 3, 4}, 1}, {3, 5, {3, 4, 5}, 2},
      {3, 6, {4, 5, 6}, 0}, {1, 4, {4}, 0},    {4, 11, {8, 9, 10, 11}, 3},
  };
  for (const TListKind& kind : kKinds) {
    for (const TCase& c : cases) {
      auto list = kind.Make();
      list->SetRingBufferSize(c.Size);
      Integer lastIndex = -1;
      for (Integer v = 1; v <= c.Added; ++v) lastIndex = list->Add(v, v, false, false);
      EXPECT_EQ(Ys(*list), c.Held) << kind.Name << " size " << c.Size << ", " << c.Added << " added";
      EXPECT_EQ(list->Tail(), c.Tail) << kind.Name << " size " << c.Size << ", " << c.Added << " added";
      // The newest point is always the last one, wrapped or not.
      EXPECT_EQ(lastIndex, list->Count() - 1) << kind.Name;
      EXPECT_EQ(list->GetY(lastIndex), c.Added);
      EXPECT_EQ(list->Capacity(), c.Size);
      // The interval list computes X instead of storing it, and its ring is checked in a test of
      // its own below.
      if (kind.PointSize != 4) {
        EXPECT_EQ(list->GetX(0), c.Held.front()) << kind.Name;
      }
    }
  }
}

TEST(PointLists, SettingTheRingSizeKeepsTheNewestPoints) {
  for (const TListKind& kind : kKinds) {
    auto list = kind.Make();
    AddPoints(*list, 1, 5);
    list->SetRingBufferSize(2);
    EXPECT_EQ(Ys(*list), (std::vector<double>{4, 5})) << kind.Name;
    EXPECT_EQ(list->Capacity(), 2);
    EXPECT_EQ(list->RingBufferSize(), 2);
    list->Clear();  // a ring keeps its storage
    EXPECT_EQ(list->Capacity(), 2);
    // Three points in a ring of two make it wrap again, the state that the switch to size 0 below
    // has to start from.
    AddPoints(*list, 1, 3);
    EXPECT_EQ(Ys(*list), (std::vector<double>{2, 3}));
    list->SetRingBufferSize(0);  // a wrapped ring turned off is cleared and released
    EXPECT_EQ(list->Count(), 0) << kind.Name;
    EXPECT_EQ(list->Capacity(), 0);
    EXPECT_EQ(list->RingBufferSize(), 0);
    // A negative size is refused with the same message as one that is too large.
    EXPECT_EQ(MessageOf([&] { list->SetRingBufferSize(-1); }), u"Exceed Maximum List Size");
  }
}

TEST(PointLists, DeletingFromAWrappedRingKeepsAgeOrder) {
  for (const TListKind& kind : kKinds) {
    auto list = kind.Make();
    list->SetRingBufferSize(5);
    AddPoints(*list, 1, 8);  // holds 4 .. 8, wrapped
    ASSERT_NE(list->Tail(), 0);
    // The slots hold 6, 7, 8, 4, 5 with the tail at slot 3. Deleting two removes 4 and 5, the
    // oldest, although they lie at the end of the storage.
    list->DeletePoints(2);
    EXPECT_EQ(Ys(*list), (std::vector<double>{6, 7, 8})) << kind.Name;
    // Only three of the five slots are in use now, so this add must not overwrite anything.
    list->Add(9, 9, false, false);
    EXPECT_EQ(Ys(*list), (std::vector<double>{6, 7, 8, 9})) << kind.Name;
    if (kind.PointSize == 4) {
      // Two points were dropped, so the first X has to move on by two intervals, from 4 to 6.
      EXPECT_EQ(list->GetX(0), 6);  // the interval list's X values stay with their points
      EXPECT_EQ(list->GetX(3), 9);
    }
  }
}

TEST(PointLists, DeleteSizesOutsideTheListAreRefused) {
  for (const TListKind& kind : kKinds) {
    auto list = kind.Make();
    AddPoints(*list, 1, 4);
    EXPECT_EQ(MessageOf([&] { list->DeletePoints(-1); }), kind.DeleteError) << kind.Name;
    EXPECT_EQ(MessageOf([&] { list->DeletePoints(5); }), kind.DeleteError) << kind.Name;
    // Deleting as many points as the list holds works only for the interval list. The others
    // accept at most Count - 1, so emptying them is left to Clear.
    if (kind.PointSize == 4) {
      list->DeletePoints(4);  // the interval list may delete every point
      EXPECT_EQ(list->Count(), 0);
    } else {
      EXPECT_EQ(MessageOf([&] { list->DeletePoints(4); }), kind.DeleteError) << kind.Name;
      list->DeletePoints(3);
      EXPECT_EQ(Ys(*list), (std::vector<double>{4}));
    }
  }
}

TEST(PointLists, IndexesOutsideTheListAreRefused) {
  for (const TListKind& kind : kKinds) {
    auto list = kind.Make();
    AddPoints(*list, 1, 3);
    // Index 3 equals Count. The capacity is already 4 at this point, so the slot exists but holds
    // no point, and the check must use the count.
    for (Integer index : {-1, 3})
      EXPECT_EQ(MessageOf([&] { list->GetY(index); }), u"Index out of Bounds") << kind.Name << " " << index;
    EXPECT_EQ(MessageOf([&] { list->SetY(3, 1); }), u"Index out of Bounds") << kind.Name;
  }
}

TEST(PointLists, TheCompactListsKeepSinglePrecision) {
  TiPlotDataCompactList compact;
  compact.Add(0.1, 0.1, false, false);
  // Storing 0.1 as a float and widening it again gives a slightly different double, so callers
  // cannot expect the value they added.
  EXPECT_EQ(compact.GetX(0), static_cast<double>(0.1f));
  EXPECT_NE(compact.GetX(0), 0.1);
  compact.SetY(0, 1.0 / 3);
  EXPECT_EQ(compact.GetY(0), static_cast<double>(1.0f / 3));
  double x, y;
  // Both flags start as true, so the call has to write false to them and not just leave them
  // alone.
  bool empty = true, null = true;
  compact.Add(2, 3, true, true);  // the flags are not kept
  compact.GetXYEmptyNull(1, x, y, empty, null);
  EXPECT_FALSE(empty || null);
}

TEST(PointLists, TheIntervalListComputesXFromTheFirstPointAndTheInterval) {
  TiPlotDataCompactIntervalList list;
  // The first two points fix the interval at 12 - 10 = 2. The third X of 100 is ignored and reads
  // back as 10 + 2 * 2 = 14.
  for (double x : {10.0, 12.0, 100.0}) list.Add(x, 1, false, false);
  EXPECT_EQ(list.GetX(0), 10);
  EXPECT_EQ(list.GetX(1), 12);
  EXPECT_EQ(list.GetX(2), 14);
  list.SetX(0, 7);  // moves every point
  EXPECT_EQ(list.GetX(2), 11);
  EXPECT_EQ(MessageOf([&] { list.SetX(1, 7); }),
            u"Data Style does not support setting individual X-Value with the exception of the first X-Value");
  list.Clear();
  // Clear gives up the interval along with the points, so it is back at -1.
  EXPECT_EQ(list.Interval(), -1);
  EXPECT_THROW(list.SetX(0, 1), Exception);  // an empty list has no first X to set

  TiPlotDataCompactIntervalList given;
  // An interval set beforehand wins over the X values that follow. Only the first X counts, giving
  // 10, 15 and 20.
  given.SetInterval(5);
  for (double x : {10.0, 99.0, -4.0}) given.Add(x, 1, false, false);
  EXPECT_EQ(given.GetX(1), 15);
  EXPECT_EQ(given.GetX(2), 20);

  TiPlotDataCompactIntervalList ring;  // overwriting moves the first X on by one interval
  // The interval is 2 and two of the five points are overwritten, so the first X moves from 0 to 4
  // and the last reads 4 + 2 * 2 = 8.
  ring.SetRingBufferSize(3);
  for (double x : {0.0, 2.0, 4.0, 6.0, 8.0}) ring.Add(x, x, false, false);
  EXPECT_EQ(ring.GetX(0), 4);
  EXPECT_EQ(ring.GetY(0), 4);
  EXPECT_EQ(ring.GetX(2), 8);
}

TEST(PointLists, TheNullListKeepsFlagsAndMarkersInItsExtraBits) {
  TiPlotDataNullList list;
  list.StoredMarkerVisible = true;
  list.StoredMarkerStyle = ipmsCharacter;
  // The third argument of Add is the null flag and the fourth the empty flag. The marker settings
  // in force at the time of the call are kept with the point, so hiding markers afterwards does
  // not change point 0.
  list.Add(1, 2, true, false);
  list.StoredMarkerVisible = false;
  list.Add(3, 4, false, true);
  EXPECT_TRUE(list.GetNull(0));
  EXPECT_FALSE(list.GetEmpty(0));
  EXPECT_TRUE(list.GetMarkerVisible(0));
  EXPECT_EQ(list.GetMarkerStyle(0), ipmsCharacter);
  EXPECT_FALSE(list.GetMarkerVisible(1));
  EXPECT_TRUE(list.GetEmpty(1));
  // Style, null and empty share the record's spare bits, so each setter must change its own and
  // leave the rest. The style is read back only after both flags have been changed.
  list.SetMarkerStyle(1, ipmsTriangleLeft);
  list.SetNull(1, true);
  list.SetEmpty(1, false);
  EXPECT_EQ(list.GetMarkerStyle(1), ipmsTriangleLeft);
  EXPECT_TRUE(list.GetNull(1));
  EXPECT_FALSE(list.GetEmpty(1));
  EXPECT_EQ(list.GetTraceLineColor(1), list.StoredTraceLineColor);  // not stored: the default
  // Setting an attribute that this list does not store is ignored without an error, and the
  // default is still returned.
  list.SetTraceLineColor(1, clRed);
  EXPECT_EQ(list.GetTraceLineColor(1), clBlack);
}

TEST(PointLists, AFullRecordTakesTheDefaultsOfTheMomentItWasAdded) {
  TiPlotDataFullList list;
  list.StoredTraceLineColor = clBlue;
  list.StoredMarkerSize = 5;
  list.StoredBarPenStyle = psDot;
  list.StoredMarkerCharacter = u'x';
  list.Add(1, 2, false, true);
  list.StoredTraceLineColor = clGreen;  // later changes leave stored points alone
  EXPECT_EQ(list.GetTraceLineColor(0), clBlue);
  EXPECT_EQ(list.GetMarkerSize(0), 5);
  EXPECT_EQ(list.GetBarPenStyle(0), psDot);
  // The marker character is the exception: the default of 'x' is not taken over, and it has to be
  // set on the point itself. High and Close likewise start at 0.
  EXPECT_EQ(list.GetMarkerCharacter(0), u'\0');
  EXPECT_TRUE(list.GetEmpty(0));
  EXPECT_EQ(list.GetHigh(0), 0);
  EXPECT_EQ(list.GetClose(0), 0);
  list.SetHigh(0, 7.5);
  list.SetMarkerCharacter(0, u'+');
  EXPECT_EQ(list.GetHigh(0), 7.5);
  EXPECT_EQ(list.GetMarkerCharacter(0), u'+');
}

TEST(PointLists, MemoryUsedCountsTheWholeCapacity) {
  TiPlotDataNullList list;
  // Room for 100 records of 24 bytes counts as 2400 bytes before any point is stored.
  list.SetCapacity(100);
  EXPECT_EQ(list.MemoryUsed(), 2400);
  AddPoints(list, 1, 3);
  list.SetCapacity(2);  // a smaller capacity cuts the count
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(Ys(list), (std::vector<double>{1, 2}));
}

}  // namespace
