/*
 * Drives the pointer list, the owning object list and the lockable list through their public calls
 * and compares contents, return values and side effects. Items are mostly small integers cast to
 * pointers, which serve as identities and are not dereferenced here. Where ownership matters, real
 * objects write their id to a log on destruction, so the log gives both what was freed and in
 * which order. Notifications are captured by a subclass that overrides the virtual hook. The
 * lockable list is inspected between a lock and an unlock call, and must be unlocked before it is
 * used again.
 */
#include "platform/system/Lists.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/system/Exceptions.h"

namespace {

// An object that records its own destruction, to see what an owning list frees and when.
struct Tracked : TObject {
  Tracked(int id, std::vector<int>& log) : Id(id), Log(log) {}
  ~Tracked() override { Log.push_back(Id); }
  int Id;
  // A reference, so the vector must outlive the object. The tests declare the vector before the
  // list for that reason, because the list's destructor may still write to it.
  std::vector<int>& Log;
};

// Records every notification a list sends.
struct RecordingList : TList {
  std::vector<std::pair<void*, TListNotification>> Seen;
  void Notify(void* item, TListNotification action) override { Seen.emplace_back(item, action); }
};

void* P(intptr_t n) { return reinterpret_cast<void*>(n); }

}  // namespace

TEST(TListTest, EditingKeepsOrderAndReportsIndexes) {
  TList list;
  EXPECT_EQ(list.Add(P(1)), 0);
  EXPECT_EQ(list.Add(P(2)), 1);
  list.Insert(0, P(3));  // 3 1 2
  list.Add(P(1));        // 3 1 2 1
  EXPECT_EQ(list.IndexOf(P(1)), 1);
  EXPECT_EQ(list.Remove(P(1)), 1);  // first occurrence only: 3 2 1
  EXPECT_EQ(list.Remove(P(9)), -1);
  // Move takes the target as the final index: 3 leaves slot 0, the others shift down, and 3 lands
  // in slot 2.
  list.Move(0, 2);  // 2 1 3
  list.Exchange(0, 1);  // 1 2 3
  std::vector<void*> items(list.List(), list.List() + list.Count());
  EXPECT_EQ(items, (std::vector<void*>{P(1), P(2), P(3)}));
  EXPECT_EQ(list.First(), P(1));
  EXPECT_EQ(list.Last(), P(3));
}

TEST(TListTest, BadIndexesRaiseListErrorNamingTheIndex) {
  TList list;
  // With one item, index 1 is the first bad one for access, but Insert also accepts an index equal
  // to Count, so its case has to use 2.
  list.Add(P(1));
  struct Case { const char* what; std::function<void()> call; const char16_t* message; };
  const Case cases[] = {
      {"Items past end", [&] { list.Items(1); }, u"List index out of bounds (1)"},
      {"Items negative", [&] { list.Items(-1); }, u"List index out of bounds (-1)"},
      {"Delete past end", [&] { list.Delete(1); }, u"List index out of bounds (1)"},
      {"Insert beyond Count", [&] { list.Insert(2, P(2)); }, u"List index out of bounds (2)"},
      {"Move to past end", [&] { list.Move(0, 1); }, u"List index out of bounds (1)"},
      {"negative Count", [&] { list.SetCount(-1); }, u"List count out of bounds (-1)"},
      {"Capacity below Count", [&] { list.SetCapacity(0); }, u"List capacity out of bounds (0)"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
  }
  // The rejected calls must leave the list as it was.
  EXPECT_EQ(list.Count(), 1);
  TList empty;
  EXPECT_THROW(empty.First(), EListError);
}

TEST(TListTest, NotificationsFollowItemsInAndOut) {
  RecordingList list;
  list.Add(P(1));
  list.Add(nullptr);  // null entries are never announced
  list.Add(P(2));
  list.Add(P(3));
  EXPECT_EQ(list.Extract(P(2)), P(2));
  EXPECT_EQ(list.Extract(P(7)), nullptr);
  // Replacing counts as a removal followed by an addition: P(1) is reported deleted before P(4) is
  // reported added.
  list.SetItems(0, P(4));
  // The list now holds 4, null, 3. The expected log ends with 3 and then 4, so clearing runs from
  // the back and passes the null silently.
  list.Clear();
  using N = std::pair<void*, TListNotification>;
  EXPECT_EQ(list.Seen, (std::vector<N>{{P(1), lnAdded}, {P(2), lnAdded}, {P(3), lnAdded}, {P(2), lnExtracted},
                                       {P(1), lnDeleted}, {P(4), lnAdded}, {P(3), lnDeleted}, {P(4), lnDeleted}}));
}

TEST(TListTest, PackDropsNullsAndSetCountPadsWithThem) {
  TList list;
  list.SetCount(3);
  // Gives null, 5, null, so packing has to close a gap on both sides and bring 5 to index 0.
  list.SetItems(1, P(5));
  EXPECT_EQ(list.Items(0), nullptr);
  list.Pack();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items(0), P(5));
}

TEST(TListTest, SortOrdersByTheComparison) {
  TList list;
  for (intptr_t n : {5, 3, 9, 1, 3, 7, 2}) list.Add(P(n));
  // The difference supplies the negative, zero or positive result the sort needs. It fits an
  // Integer because the values are all below 10; real addresses could lose their upper bits in the
  // cast.
  list.Sort([](void* a, void* b) {
    return static_cast<Integer>(reinterpret_cast<intptr_t>(a) - reinterpret_cast<intptr_t>(b));
  });
  std::vector<void*> items(list.List(), list.List() + list.Count());
  EXPECT_EQ(items, (std::vector<void*>{P(1), P(2), P(3), P(3), P(5), P(7), P(9)}));
}

TEST(TObjectListTest, OwnedObjectsAreFreedWhenTheyLeaveAndExtractedOnesAreNot) {
  std::vector<int> freed;
  auto* kept = new Tracked(99, freed);
  {
    TObjectList list;
    for (int id = 1; id <= 4; ++id) list.Add(new Tracked(id, freed));
    list.Add(kept);
    list.Delete(0);
    EXPECT_EQ(freed, (std::vector<int>{1}));
    EXPECT_EQ(list.Remove(list.Items(0)), 0);
    EXPECT_EQ(freed, (std::vector<int>{1, 2}));
    // Extract hands ownership back to the test, which is why 99 is missing from the log and the
    // object is deleted by hand at the end.
    EXPECT_EQ(list.Extract(kept), kept);
    // The list holds 3 and 4 here. It becomes 5 and 4, so freeing from the back later logs 4
    // before 5.
    list.SetItems(0, new Tracked(5, freed));  // replaces 3
    EXPECT_EQ(freed, (std::vector<int>{1, 2, 3}));
  }
  // The destructor frees what is left, last first.
  EXPECT_EQ(freed, (std::vector<int>{1, 2, 3, 4, 5}));
  delete kept;
}

TEST(TObjectListTest, NotOwningLeavesObjectsAlone) {
  std::vector<int> freed;
  Tracked a(1, freed);
  {
    TObjectList list(false);
    list.Add(&a);
    list.Clear();
    // Added again so that the list's destructor, and not just Clear, meets an object it doesn't
    // own. Freeing this stack object would be undefined behaviour.
    list.Add(&a);
  }
  EXPECT_TRUE(freed.empty());
}

TEST(TThreadListTest, DuplicatesPolicy) {
  TThreadList list;
  list.Add(P(1));
  list.Add(P(1));  // accepted by default
  // LockList returns the inner list with the lock held, so each call is paired with an UnlockList
  // before the next operation.
  EXPECT_EQ(list.LockList()->Count(), 2);
  list.UnlockList();
  list.SetDuplicates(dupIgnore);
  list.Add(P(1));
  EXPECT_EQ(list.LockList()->Count(), 2);
  list.UnlockList();
  list.SetDuplicates(dupError);
  EXPECT_THROW(list.Add(P(1)), EListError);
  // Takes out one of the two equal entries, leaving a count of 1.
  list.Remove(P(1));
  EXPECT_EQ(list.LockList()->Count(), 1);
  list.UnlockList();
}

TEST(TThreadListTest, ConcurrentProducersLoseNothing) {
  TThreadList list;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&list, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // Alternates between the call that locks by itself and an explicit lock around the inner
        // list, so both routes compete for the same lock.
        if (i % 2 == 0) {
          list.Add(P(t * kPerThread + i + 1));
        } else {
          TList* locked = list.LockList();
          // Each thread has its own range: thread 1 adds 2001 to 4000, for instance. The + 1 keeps
          // the very first value from being null.
          locked->Add(P(t * kPerThread + i + 1));
          list.UnlockList();
        }
      }
    });
  for (auto& t : threads) t.join();
  TList* locked = list.LockList();
  EXPECT_EQ(locked->Count(), kThreads * kPerThread);
  list.UnlockList();
}
