/*
 * Keeps an ordered array of untyped pointers and reports non-null items that enter or leave
 * through the virtual Notify, which is how an owning list frees its objects. Delete, Remove, Clear
 * and a shrinking SetCount all end in Delete, so an override sees them alike. Exchanging, moving,
 * sorting and packing notify nobody. The locked list wraps the same container behind a mutex that
 * the caller holds from LockList to UnlockList.
 */
#include "platform/system/Lists.h"

#include <algorithm>

#include "platform/system/Exceptions.h"
#include "platform/system/QuickSort.h"

// ---- TList ----

void TList::Error(const String& format, Integer data) { throw EListError(format, {data}); }

void TList::CheckIndex(Integer index) const {
  // Error throws and never returns, so callers can index the vector straight after this check.
  if (index < 0 || index >= Count()) Error(u"List index out of bounds (%d)", index);
}

void TList::Notify(void*, TListNotification) {}

Integer TList::Add(void* item) {
  Integer result = Count();
  FList.push_back(item);
  if (item != nullptr) Notify(item, lnAdded);
  return result;
}

void TList::Insert(Integer index, void* item) {
  // An index equal to Count() is allowed and appends.
  if (index < 0 || index > Count()) Error(u"List index out of bounds (%d)", index);
  FList.insert(FList.begin() + index, item);
  if (item != nullptr) Notify(item, lnAdded);
}

void TList::Delete(Integer index) {
  CheckIndex(index);
  void* item = FList[static_cast<std::size_t>(index)];
  FList.erase(FList.begin() + index);
  if (item != nullptr) Notify(item, lnDeleted);
}

Integer TList::Remove(void* item) {
  Integer result = IndexOf(item);
  if (result >= 0) Delete(result);
  return result;
}

void* TList::Extract(void* item) {
  Integer index = IndexOf(item);
  if (index < 0) return nullptr;
  // Does not go through Delete: lnExtracted, which TObjectList ignores, leaves the object alive
  // for the caller.
  FList.erase(FList.begin() + index);
  Notify(item, lnExtracted);
  return item;
}

void TList::Clear() {
  SetCount(0);
  FList.shrink_to_fit();
}

void TList::Exchange(Integer index1, Integer index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(FList[static_cast<std::size_t>(index1)], FList[static_cast<std::size_t>(index2)]);
}

void TList::Move(Integer curIndex, Integer newIndex) {
  if (curIndex == newIndex) return;
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  void* item = FList[static_cast<std::size_t>(curIndex)];
  FList.erase(FList.begin() + curIndex);
  // newIndex is the final position, counted after the removal: moving 0 to 2 in A B C D gives B C
  // D, then B C A D.
  FList.insert(FList.begin() + newIndex, item);
}

Integer TList::IndexOf(void* item) const {
  auto it = std::find(FList.begin(), FList.end(), item);
  return it == FList.end() ? -1 : static_cast<Integer>(it - FList.begin());
}

void* TList::First() { return Items(0); }

// On an empty list this asks for index -1, which CheckIndex refuses.
void* TList::Last() { return Items(Count() - 1); }

void TList::Pack() { std::erase(FList, nullptr); }

void TList::Sort(const TListSortCompare& compare) {
  if (Count() <= 1) return;
  auto at = [this](Integer i) -> void*& { return FList[static_cast<std::size_t>(i)]; };
  IndexQuickSort(
      0, Count() - 1, [&](Integer i, Integer j) { return compare(at(i), at(j)); },
      [&](Integer i, Integer j) { std::swap(at(i), at(j)); });
}

void TList::SetCount(Integer value) {
  if (value < 0) Error(u"List count out of bounds (%d)", value);
  if (value > Count()) {
    FList.resize(static_cast<std::size_t>(value), nullptr);
    return;
  }
  // Going down from the end, no erase shifts an item still to be deleted: 5 items cut to 2 delete
  // 4, 3 and 2.
  for (Integer i = Count() - 1; i >= value; --i) Delete(i);
}

void TList::SetCapacity(Integer value) {
  if (value < Count()) Error(u"List capacity out of bounds (%d)", value);
  if (static_cast<std::size_t>(value) > FList.capacity())
    FList.reserve(static_cast<std::size_t>(value));
  else
    FList.shrink_to_fit();
}

void* TList::Items(Integer index) {
  CheckIndex(index);
  return FList[static_cast<std::size_t>(index)];
}

void TList::SetItems(Integer index, void* item) {
  CheckIndex(index);
  void* old = FList[static_cast<std::size_t>(index)];
  // Without this return, an owning list would free the very object it had just stored.
  if (old == item) return;
  FList[static_cast<std::size_t>(index)] = item;
  if (old != nullptr) Notify(old, lnDeleted);
  if (item != nullptr) Notify(item, lnAdded);
}

// ---- TObjectList ----

// TList cannot reach this class's Notify from its own destructor, so the owned objects are
// freed here, last first.
TObjectList::~TObjectList() { Clear(); }

void TObjectList::Notify(void* item, TListNotification action) {
  // The typed methods put the pointer in as a TObject*, so casting back from void* is valid.
  if (FOwnsObjects && action == lnDeleted) delete static_cast<TObject*>(item);
}

// ---- TThreadList ----

void TThreadList::Add(void* item) {
  std::lock_guard lock(FLock);
  // Search and insertion happen under one lock, so two threads cannot both find the item absent
  // and add it.
  if (FDuplicates != dupAccept && FList.IndexOf(item) >= 0) {
    if (FDuplicates == dupError) throw EListError(u"List does not allow duplicates");
    return;
  }
  FList.Add(item);
}

void TThreadList::Remove(void* item) {
  std::lock_guard lock(FLock);
  FList.Remove(item);
}

void TThreadList::Clear() {
  std::lock_guard lock(FLock);
  FList.Clear();
}

TList* TThreadList::LockList() {
  // The lock stays held after the return; the same thread must call UnlockList. Being recursive,
  // it lets the holder still call Add or Remove here.
  FLock.lock();
  return &FList;
}

void TThreadList::UnlockList() { FLock.unlock(); }
