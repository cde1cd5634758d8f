/*
 * Holds a list of row keys as runs of consecutive values, so a long unbroken sequence takes one
 * entry. A run has its first key, the list position where it starts and its count: 1,2,3,7,8 is
 * {1,0,3},{7,3,2}. Lookup by position searches on Start, so an insert or erase must shift the
 * Starts of later runs. FAscending promises strictly increasing keys, which lets Find search by
 * key; once false, it stays so until clear.
 */
#include "platform/data/RowKeys.h"

#include <algorithm>
#include <limits>

namespace {

// b is the key after a (no wrap past the largest key).
bool Follows(Int64 a, Int64 b) { return a != std::numeric_limits<Int64>::max() && b == a + 1; }

// Adds as unsigned, because signed overflow is undefined.
Int64 Offset(Int64 first, std::size_t by) { return static_cast<Int64>(static_cast<UInt64>(first) + by); }

}  // namespace

void TRowKeys::clear() {
  FRuns.clear();
  FCount = 0;
  FAscending = true;
}

// Needs a non-empty list. For 1,2,3,7,8, position 4 lies past both Starts, 0 and 3, so this gives
// the second run, and the key is 7 + (4 - 3) = 8.
std::size_t TRowKeys::RunAt(std::size_t Index) const {
  const auto it = std::upper_bound(FRuns.begin(), FRuns.end(), Index,
                                   [](std::size_t index, const TRun& run) { return index < run.Start; });
  return static_cast<std::size_t>(it - FRuns.begin()) - 1;
}

Int64 TRowKeys::operator[](std::size_t Index) const {
  const TRun& run = FRuns[RunAt(Index)];
  return Offset(run.First, Index - run.Start);
}

void TRowKeys::push_back(Int64 Key) {
  if (!FRuns.empty() && Follows(FRuns.back().Last(), Key)) {
    ++FRuns.back().Count;
  } else {
    if (!FRuns.empty() && Key <= FRuns.back().Last()) FAscending = false;
    FRuns.push_back({Key, FCount, 1});
  }
  ++FCount;
}

void TRowKeys::insert(std::size_t Index, Int64 Key) {
  if (Index >= FCount) {
    push_back(Key);
    return;
  }
  std::size_t r = RunAt(Index);
  const std::size_t before = Index - FRuns[r].Start;
  if (before > 0) {  // the key goes inside a run: split it there
    TRun& run = FRuns[r];
    // Putting 50 at position 1 of 1,2,3 ends as {1,0,1},{50,1,1},{2,2,2}. The tail is built first,
    // since inserting into FRuns can invalidate run.
    const TRun rest{Offset(run.First, before), Index, run.Count - before};
    run.Count = before;
    FRuns.insert(FRuns.begin() + static_cast<std::ptrdiff_t>(r + 1), rest);
    ++r;
  }
  FRuns.insert(FRuns.begin() + static_cast<std::ptrdiff_t>(r), TRun{Key, Index, 1});
  ShiftStarts(r + 1, 1);
  ++FCount;
  if ((r > 0 && FRuns[r - 1].Last() >= Key) || Key >= FRuns[r + 1].First) FAscending = false;
  // The later pair is joined first, because joining at r - 1 could remove run r and move the
  // indexes.
  JoinWithNext(r);
  if (r > 0) JoinWithNext(r - 1);
}

void TRowKeys::erase(std::size_t Index) {
  const std::size_t r = RunAt(Index);
  TRun& run = FRuns[r];
  const std::size_t at = Index - run.Start;
  --FCount;
  if (run.Count == 1) {
    FRuns.erase(FRuns.begin() + static_cast<std::ptrdiff_t>(r));
    ShiftStarts(r, -1);
    if (r > 0) JoinWithNext(r - 1);  // the runs on either side may follow on now
    return;
  }
  if (at == 0) {
    run.First = Offset(run.First, 1);
    --run.Count;
  } else if (at == run.Count - 1) {
    --run.Count;
  } else {
    // The key after the erased one takes over its position, so the tail already starts at Index
    // and only the runs beyond it shift.
    const TRun rest{Offset(run.First, at + 1), Index, run.Count - at - 1};
    run.Count = at;
    FRuns.insert(FRuns.begin() + static_cast<std::ptrdiff_t>(r + 1), rest);
    ShiftStarts(r + 2, -1);
    return;
  }
  ShiftStarts(r + 1, -1);
}

void TRowKeys::JoinWithNext(std::size_t i) {
  if (i + 1 >= FRuns.size() || !Follows(FRuns[i].Last(), FRuns[i + 1].First)) return;
  FRuns[i].Count += FRuns[i + 1].Count;
  FRuns.erase(FRuns.begin() + static_cast<std::ptrdiff_t>(i + 1));
}

void TRowKeys::ShiftStarts(std::size_t fromRun, std::ptrdiff_t by) {
  for (std::size_t i = fromRun; i < FRuns.size(); ++i) FRuns[i].Start += by;
}

Integer TRowKeys::Find(Int64 Key) const {
  const auto position = [Key](const TRun& run) {
    return static_cast<Integer>(run.Start + (static_cast<UInt64>(Key) - static_cast<UInt64>(run.First)));
  };
  if (FAscending) {
    const auto it = std::upper_bound(FRuns.begin(), FRuns.end(), Key,
                                     [](Int64 key, const TRun& run) { return key < run.First; });
    if (it == FRuns.begin()) return -1;
    const TRun& run = *(it - 1);
    return Key <= run.Last() ? position(run) : -1;
  }
  // Without ascending order each run has to be checked; for a duplicate key the first position
  // wins.
  for (const TRun& run : FRuns)
    if (run.First <= Key && Key <= run.Last()) return position(run);
  return -1;
}

void TRowKeys::CopyTo(std::size_t Start, std::size_t Count, std::vector<Int64>& Keys) const {
  Keys.clear();
  if (Count == 0) return;
  Keys.reserve(Count);
  // Start + Count must not exceed the size of the list, as nothing else stops r at the last run.
  for (std::size_t r = RunAt(Start); Keys.size() < Count; ++r) {
    const TRun& run = FRuns[r];
    for (std::size_t i = Start + Keys.size() - run.Start; i < run.Count && Keys.size() < Count; ++i)
      Keys.push_back(Offset(run.First, i));
  }
}
