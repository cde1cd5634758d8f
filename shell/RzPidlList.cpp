// TRzPidlList.

#include "shell/RzPidlList.h"

#include <algorithm>

#include "platform/system/Exceptions.h"
#include "platform/system/NumberText.h"
#include "shell/RzShellUtils.h"

TRzPidlList::~TRzPidlList() { Clear(); }

// Without a folder the raw bytes decide the order. With one, the 16 bits are read as signed, so
// 0xFFFF means -1, A before B.
Integer TRzPidlList::Compare(PCItemIDList A, PCItemIDList B) const {
  if (FShellFolder == nullptr) return ComparePidlBytes(A, B);
  // The folder's order is read from the low 16 bits, whatever the result code says.
  return static_cast<SmallInt>(FShellFolder->CompareIDs(0, A, B) & 0xFFFF);
}

// Binary search, valid only while the list is in Compare's order. Index receives the match, or the
// place where Pidl should be inserted.
bool TRzPidlList::Find(PCItemIDList Pidl, Integer& Index) {
  bool found = false;
  Integer lo = 0, hi = Count() - 1;
  while (lo <= hi) {
    Integer mid = (lo + hi) / 2;
    Integer c = Compare(FList[static_cast<std::size_t>(mid)].Pidl, Pidl);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // With dupAccept the search goes on left to the first equal entry; otherwise setting lo to
        // mid, with hi already below it, ends the loop on this match.
        if (FDuplicates != dupAccept) lo = mid;
      }
    }
  }
  Index = lo;
  return found;
}

Integer TRzPidlList::AddObject(PItemIDList Pidl, void* Object) {
  Integer index = Count();
  // An unsorted list appends without looking for duplicates. When a duplicate is ignored or
  // refused, Pidl is not stored and remains the caller's.
  if (FSorted && Find(Pidl, index)) {
    if (FDuplicates == dupIgnore) return index;
    if (FDuplicates == dupError) throw Exception(u"TRzPidlList: Duplicate PIDL");
  }
  InsertObject(index, Pidl, Object);
  return index;
}

namespace {
// Limit itself is allowed: inserting passes Count() so an entry can go at the end, deleting passes
// Count() - 1, which rejects every index in an empty list.
void CheckIndex(Integer Index, Integer Limit) {
  if (Index < 0 || Index > Limit) throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
}
}  // namespace

// The pointer itself is stored and Delete later frees it through FMalloc, so it must come from
// that allocator. Nothing checks that Index suits a sorted list.
void TRzPidlList::InsertObject(Integer Index, PItemIDList Pidl, void* Object) {
  CheckIndex(Index, Count());
  FList.insert(FList.begin() + Index, TEntry{Pidl, Object});
}

void TRzPidlList::Delete(Integer Index) {
  CheckIndex(Index, Count() - 1);
  TEntry entry = FList.at(static_cast<std::size_t>(Index));
  // Without an allocator the entry is dropped but its Pidl isn't freed. Object is left alone
  // either way.
  if (FMalloc != nullptr) FMalloc->Free(entry.Pidl);
  FList.erase(FList.begin() + Index);
}

void TRzPidlList::Clear() {
  while (!FList.empty()) Delete(Count() - 1);
}

Integer TRzPidlList::IndexOf(PCItemIDList Pidl) {
  // The binary search is used only while FSorted holds; otherwise the entries are compared one by
  // one and the first match wins.
  if (FSorted) {
    Integer index = -1;
    return Find(Pidl, index) ? index : -1;
  }
  for (Integer i = 0; i < Count(); ++i)
    if (Compare(FList[static_cast<std::size_t>(i)].Pidl, Pidl) == 0) return i;
  return -1;
}

// Entries that compare equal may end up in any order among themselves.
void TRzPidlList::Sort() {
  std::sort(FList.begin(), FList.end(), [this](const TEntry& a, const TEntry& b) { return Compare(a.Pidl, b.Pidl) < 0; });
}

void TRzPidlList::SetSorted(bool Value) {
  // Sorting happens only on the change from unsorted to sorted; setting true again does not
  // reorder the list.
  if (Value && !FSorted) Sort();
  FSorted = Value;
}
