// Item-ID list utilities: sizes, copies, joins, comparisons, the list view and the list of lists,
// every test checked for task-allocator blocks and folder references left behind.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/shellns/ShellTestSupport.h"
#include "platform/system/Exceptions.h"
#include "shell/RzShellUtils.h"

namespace {

// An item is a two-byte size that counts itself, followed by its data, and a two-byte zero ends
// the list. So these items take 14, 5 and 7 bytes, and a list of all three takes 14 + 5 + 7 + 2 =
// 28. The sizes and byte counts expected below follow from this.
const std::vector<Byte> kItemA(12, 0xA1);  // 12 data bytes: a 14-byte item
const std::vector<Byte> kItemB{1, 2, 3};
const std::vector<Byte> kItemC{9, 9, 9, 9, 9};

// Keeps the lists a test makes and frees them at the end, so Raw and Own can be used inside
// expressions without a variable to free.
class PidlUtils : public TShellLeakCheck {
protected:
  void TearDown() override {
    // Must come before the base TearDown, whose leak check would otherwise count these lists as
    // left behind.
    for (PItemIDList list : FOwned) ShellMemFree(list);
    TShellLeakCheck::TearDown();
  }
  // For lists from the shell's allocator that nothing else frees. A list owned by a
  // TRzIdListArray, or by a TRzPidlList with an allocator set, would be freed twice.
  PItemIDList Own(PItemIDList List) {
    FOwned.push_back(List);
    return List;
  }
  PItemIDList Raw(const std::vector<std::vector<Byte>>& Items) { return Own(MakeRawList(Items)); }

private:
  std::vector<PItemIDList> FOwned;
};

// A second allocator that counts its own blocks, to show the given allocator is the one used.
class TCountingMalloc final : public IMalloc {
public:
  HRESULT QueryInterface(const TGUID&, void** obj) override {
    *obj = nullptr;
    return E_NOINTERFACE;
  }
  // The counts are constant because the object lives on the test's stack and must not be deleted
  // by a release.
  Integer _AddRef() override { return 1; }
  Integer _Release() override { return 1; }
  void* Alloc(NativeUInt Size) override {
    ++Live;
    return ::operator new(Size);
  }
  void* Realloc(void*, NativeUInt) override { return nullptr; }
  void Free(void* Block) override {
    // A null block was not counted by Alloc, so it must not lower Live.
    if (Block == nullptr) return;
    --Live;
    ::operator delete(Block);
  }
  NativeUInt GetSize(void*) override { return 0; }
  Integer DidAlloc(void*) override { return -1; }
  void HeapMinimize() override {}
  int Live = 0;
};

TEST_F(PidlUtils, SizesOfNullEmptyAndOneItem) {
  EXPECT_EQ(PidlSize(nullptr), 0);
  EXPECT_EQ(PidlSize(Raw({})), 2);
  EXPECT_EQ(PidlSize(Raw({kItemA})), 16);
  EXPECT_EQ(PidlSize(Raw({kItemA, kItemB})), 16 + 5);
}

TEST_F(PidlUtils, CopyOfNullIsAFreshEmptyList) {
  PItemIDList copy = Own(CopyPidl(nullptr, nullptr));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(PidlSize(copy), 2);
  PItemIDList source = Raw({kItemA, kItemB});
  PItemIDList same = Own(CopyPidl(nullptr, source));
  EXPECT_NE(same, source);
  // 21 bytes are both items and the terminator: 14 + 5 + 2.
  EXPECT_EQ(BytesOfList(same, 21), BytesOfList(source, 21));
}

TEST_F(PidlUtils, CopyAndConcatUseTheGivenAllocator) {
  TCountingMalloc own;
  PItemIDList copy = CopyPidl(&own, Raw({kItemA}));
  PItemIDList joined = ConcatPidls(&own, Raw({kItemA}), Raw({kItemB}));
  // One block for the copy and one for the joined list. The source lists come from the shell's
  // allocator and do not count here.
  EXPECT_EQ(own.Live, 2);
  // Freed through the same allocator that made them, since ShellMemFree belongs to another one.
  own.Free(copy);
  own.Free(joined);
  EXPECT_EQ(own.Live, 0);
}

TEST_F(PidlUtils, ConcatJoinsItemsInOrder) {
  PItemIDList one = Raw({kItemA});
  PItemIDList withEmpty = Own(ConcatPidls(nullptr, Raw({}), one));
  EXPECT_EQ(BytesOfList(withEmpty, 16), BytesOfList(one, 16));
  PItemIDList withNull = Own(ConcatPidls(nullptr, one, nullptr));
  EXPECT_EQ(BytesOfList(withNull, 16), BytesOfList(one, 16));
  PItemIDList two = Own(ConcatPidls(nullptr, one, Raw({kItemB})));
  // Two lists have two terminators and the joined list needs one: 16 + 7 - 2 = 21.
  EXPECT_EQ(PidlSize(two), PidlSize(one) + PidlSize(Raw({kItemB})) - 2);
  PItemIDList expected = Raw({kItemA, kItemB});
  EXPECT_EQ(BytesOfList(two, 21), BytesOfList(expected, 21));
  EXPECT_EQ(PidlSize(Own(ConcatPidls(nullptr, nullptr, nullptr))), 2);
}

TEST_F(PidlUtils, ComparePidlsOfNullAndEmpty) {
  PItemIDList empty = Raw({});
  // When one side is null or empty and the other differs, the answer is -1 whichever way round
  // they stand. It then means "different" and gives no order to sort by. Null and empty are not
  // equal here, although both hold no items.
  struct Case {
    PCItemIDList A, B;
    Integer Expected;
  } cases[] = {
      {nullptr, nullptr, 0}, {nullptr, empty, -1}, {empty, nullptr, -1}, {empty, Raw({}), 0},
      {empty, Raw({kItemA}), -1}, {Raw({kItemA}), empty, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ComparePidls(c.A, c.B), c.Expected);
}

TEST_F(PidlUtils, ComparePidlsAnswersMaxWhenTheDesktopCannotCompare) {
  // Bytes that are no namespace item: the folder's comparison fails.
  EXPECT_EQ(ComparePidls(Raw({kItemA}), Raw({kItemB})), 2147483647);
}

TEST_F(PidlUtils, ComparePidlBytesOrder) {
  // The shorter list ends with a zero where the longer one has the size 7 of its next item, so a
  // list sorts before its own extension.
  EXPECT_LT(ComparePidlBytes(Raw({kItemB}), Raw({kItemB, kItemC})), 0);
  EXPECT_GT(ComparePidlBytes(Raw({kItemB, kItemC}), Raw({kItemB})), 0);
  EXPECT_EQ(ComparePidlBytes(Raw({kItemB}), Raw({kItemB})), 0);
  // The first differing byte decides, as an unsigned byte.
  EXPECT_LT(ComparePidlBytes(Raw({{1, 2, 3}}), Raw({{1, 2, 0xF0}})), 0);
}

TEST_F(PidlUtils, IdListArrayCutsThreeItems) {
  PItemIDList three = Raw({kItemA, kItemB, kItemC});
  TRzIdListArray items(three);
  EXPECT_EQ(items.ItemCount(), 3);
  PItemIDList up1 = items.GoUp(1);
  // One level up drops kItemC and its 7 bytes, leaving 14 + 5 + 2 = 21.
  EXPECT_EQ(PidlSize(up1), 14 + 5 + 2);
  EXPECT_EQ(PidlSize(items.GoUp(0)), PidlSize(three));
  // Going up by the full count gives an empty list; one step more gives null.
  EXPECT_EQ(PidlSize(items.GoUp(3)), 2);
  EXPECT_EQ(items.GoUp(4), nullptr);
  EXPECT_EQ(items.Item(3), nullptr);
  EXPECT_EQ(items.Item(-1), nullptr);
  // Item returns a complete list with its own terminator: 5 + 2 = 7 bytes for kItemB.
  PItemIDList middle = items.Item(1);
  PItemIDList expected = Raw({kItemB});
  EXPECT_EQ(BytesOfList(middle, 7), BytesOfList(expected, 7));
}

TEST_F(PidlUtils, IdListArrayOnNullAndEmpty) {
  TRzIdListArray none(nullptr);
  EXPECT_EQ(none.ItemCount(), 0);
  EXPECT_EQ(none.Item(0), nullptr);
  EXPECT_EQ(none.GoUp(0), nullptr);
  TRzIdListArray empty(Raw({}));
  EXPECT_EQ(empty.ItemCount(), 0);
  // An empty list still answers index 0, with an empty list, whereas an array built on null
  // answers null.
  EXPECT_EQ(PidlSize(empty.Item(0)), 2);
  EXPECT_EQ(empty.Item(1), nullptr);
  EXPECT_EQ(PidlSize(empty.GoUp(0)), 2);
}

TEST_F(PidlUtils, ASecondItemCallFreesTheFirstList) {
  TRzIdListArray items(Raw({kItemA, kItemB}));
  // Taken after the array is built, so the source list is already counted.
  Integer before = ShellAllocatedBlocks();
  items.Item(0);
  EXPECT_EQ(ShellAllocatedBlocks(), before + 1);
  items.Item(1);
  // GoUp and Item share the one kept list, so a pointer from either is valid only until the next
  // call of either.
  items.GoUp(1);
  EXPECT_EQ(ShellAllocatedBlocks(), before + 1) << "the array keeps only the list it handed out last";
}

TEST_F(PidlUtils, SortedPidlListDuplicates) {
  TRzPidlList list;
  list.SetSorted(true);
  list.SetDuplicates(dupIgnore);
  // The lists are ordered by their bytes, beginning with the size: kItemC starts with 7 and kItemB
  // with 5, so kItemB goes in front and also gets index 0.
  EXPECT_EQ(list.Add(Raw({kItemC})), 0);
  EXPECT_EQ(list.Add(Raw({kItemB})), 0);
  EXPECT_EQ(list.Add(Raw({kItemB})), 0) << "an equal list returns the existing index";
  EXPECT_EQ(list.Count(), 2);

  list.SetDuplicates(dupError);
  try {
    list.Add(Raw({kItemC}));
    FAIL() << "a duplicate was accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"TRzPidlList: Duplicate PIDL");
  }
  // The refused list must not have been inserted before the exception was raised.
  EXPECT_EQ(list.Count(), 2);

  list.SetDuplicates(dupAccept);
  PItemIDList again = Raw({kItemB});
  EXPECT_EQ(list.Add(again), 0) << "an accepted duplicate goes before the equal ones";
  // The list stores the pointer it was given and makes no copy. No allocator is set in this test,
  // so freeing stays with the fixture.
  EXPECT_EQ(list.PIDLs(0), again);
  EXPECT_EQ(list.Count(), 3);
}

TEST_F(PidlUtils, PidlListSortsFindsAndFreesWithItsMalloc) {
  TRzPidlList list;
  // With an allocator set the list frees its entries itself, which is why they come straight from
  // MakeRawList and are not passed to Own.
  list.SetMalloc(ShellMalloc());
  list.Add(MakeRawList({kItemC}));
  list.Add(MakeRawList({kItemA}));
  list.Add(MakeRawList({kItemB}));
  int marker = 7;
  // Attached to index 1, which is kItemA until sorting changes the order to kItemB, kItemC,
  // kItemA.
  list.SetObjects(1, &marker);
  EXPECT_EQ(list.IndexOf(Raw({kItemB})), 2);
  list.SetSorted(true);
  Integer index = -1;
  EXPECT_TRUE(list.Find(Raw({kItemA}), index));
  EXPECT_EQ(index, 2);  // kItemA's bytes (0xA1) sort last
  EXPECT_EQ(list.Objects(2), &marker) << "the attached object moves with its list";
  // On a miss, index becomes the place where the list would be inserted. A single data byte makes
  // an item of size 3, which sorts before kItemB's 5, hence 0.
  EXPECT_FALSE(list.Find(Raw({{0}}), index));
  EXPECT_EQ(index, 0);
  list.Delete(0);
  EXPECT_EQ(list.Count(), 2);
  // Clear (and the leak check) shows the rest are freed with the list's allocator.
}

TEST_F(PidlUtils, StrRetKinds) {
  TStrRet inline8;
  inline8.uType = STRRET_CSTR;
  std::strcpy(inline8.cStr, "abc");
  EXPECT_EQ(StrRetToString(nullptr, inline8), u"abc");

  PItemIDList list = Raw({{'x', 'y', 0}});
  TStrRet offset;
  offset.uType = STRRET_OFFSET;
  // The offset counts from the start of the item, so 2 skips the size field and points at 'x'; the
  // zero byte in the data ends the string.
  offset.uOffset = 2;
  EXPECT_EQ(StrRetToString(list, offset), u"xy");
  // An offset means nothing without a list, and the result is empty.
  EXPECT_EQ(StrRetToString(nullptr, offset), u"");

  TStrRet unknown;
  unknown.uType = 7;
  String kept = u"kept";
  // An unknown kind leaves the output string as it was.
  StrRetToString(nullptr, unknown, kept);
  EXPECT_EQ(kept, u"kept");

  TStrRet wide;
  wide.uType = STRRET_WSTR;
  wide.pOleStr = static_cast<WideChar*>(CoTaskMemAlloc(4 * sizeof(WideChar)));
  // Copies three units: the two characters and the terminating null.
  std::memcpy(wide.pOleStr, u"图像", 3 * sizeof(WideChar));
  EXPECT_EQ(StrRetToString(nullptr, wide), u"图像");
  // Reading the string does not release its block; FreeStrRet does, and it clears the pointer.
  FreeStrRet(wide);
  EXPECT_EQ(wide.pOleStr, nullptr);
}

}  // namespace
