/*
 * Finds the lowest and highest Y in a range of points without scanning them all, and counts rising
 * and falling X steps. Points are grouped into blocks of storage slots under a binary tree of
 * extremes; working by slot means that a full ring buffer's turn disturbs only the overwritten
 * slot. Edits just mark blocks and their ancestors dirty, and Update recomputes those, so it must
 * run before Extremes. After Reset, edits are ignored until the next Update.
 */
#include "charting/plot/iPlotPointSummary.h"

#include <algorithm>
#include <limits>

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}

// With 1000 slots and the tail at 300, index 800 gives 1100, which wraps to slot 100.
Integer TiPlotPointSummary::SlotOf(Integer Index) const {
  if (FTail == 0) return Index;
  const Integer slot = Index + FTail;
  return slot >= FCount ? slot - FCount : slot;
}

Integer TiPlotPointSummary::IndexOf(Integer Slot) const {
  if (FTail == 0) return Slot;
  const Integer index = Slot - FTail;
  return index < 0 ? index + FCount : index;
}

// Equal neighbours add to neither count. Sign -1 takes back what +1 added for the same pair.
void TiPlotPointSummary::CountStep(double From, double To, Integer Sign) {
  // A value that is not a number counts both ways: no direction holds across it.
  if (!(To >= From)) FFalls += Sign;
  if (!(To <= From)) FRises += Sign;
}

// Must run before the list overwrites its oldest point, since the step from point 0 to 1 cannot be
// read afterwards.
void TiPlotPointSummary::BeforeAdd(TiPlotDataCustomList* List) {
  if (!FActive || !FOrderKnown) return;
  const Integer count = List->Count();
  const bool dropsOldest = List->RingBufferEnabled() && count == List->Capacity();
  if (dropsOldest && count >= 2) CountStep(List->GetX(0), List->GetX(1), -1);
}

void TiPlotPointSummary::Added(TiPlotDataCustomList* List) {
  if (!FActive) return;
  const Integer count = List->Count();
  if (FOrderKnown && count >= 2) CountStep(List->GetX(count - 2), List->GetX(count - 1), +1);
  // SlotOf depends on FTail and FCount, so both are brought up to date before the newest point's
  // slot is marked.
  FTail = List->Tail();
  if (count > FCount) Grow(count);
  MarkDirty(SlotOf(count - 1));
}

void TiPlotPointSummary::ValueChanged(TiPlotDataCustomList*, Integer Index) {
  if (FActive) MarkDirty(SlotOf(Index));
}

void TiPlotPointSummary::Reset() {
  FActive = false;
  FOrderKnown = false;
  FCount = 0;
  FTail = 0;
  FLevels.clear();
  FDirtyBlocks.clear();
}

void TiPlotPointSummary::Update(TiPlotDataCustomList* List) {
  if (!FActive) {
    Reset();
    FActive = true;
    FTail = List->Tail();
    Grow(List->Count());
  }
  if (!FOrderKnown) ScanOrder(List);
  Recompute(List);
}

void TiPlotPointSummary::Grow(Integer Count) {
  const Integer oldBlocks = FLevels.empty() ? 0 : static_cast<Integer>(FLevels[0].size());
  const Integer blocks = (Count + kBlock - 1) / kBlock;
  FCount = Count;
  if (blocks <= oldBlocks) {
    // The last block took more points.
    if (blocks > 0) MarkDirty((blocks - 1) * kBlock);
    return;
  }
  if (FLevels.empty()) FLevels.emplace_back();
  // New nodes start clean because MarkDirty stops at a dirty ancestor, taking everything above it
  // as marked.
  TNode clean;
  clean.Dirty = false;
  FLevels[0].resize(static_cast<std::size_t>(blocks), clean);
  // Five blocks give levels of 5, 3, 2 and 1 nodes.
  for (std::size_t k = 0; FLevels[k].size() > 1; ++k) {
    if (k + 1 == FLevels.size()) FLevels.emplace_back();
    FLevels[k + 1].resize((FLevels[k].size() + 1) / 2, clean);
  }
  // Starts at the former last block, which may have been partly filled and now holds more points.
  for (Integer block = std::max<Integer>(oldBlocks - 1, 0); block < blocks; ++block) MarkDirty(block * kBlock);
}

void TiPlotPointSummary::MarkDirty(Integer Slot) {
  std::size_t node = static_cast<std::size_t>(Slot / kBlock);
  TNode& leaf = FLevels[0][node];
  // A dirty leaf is not queued twice, yet its ancestors are still walked: growth may have put a
  // clean level above it.
  if (!leaf.Dirty) {
    leaf.Dirty = true;
    FDirtyBlocks.push_back(static_cast<Integer>(node));
  }
  for (std::size_t k = 1; k < FLevels.size(); ++k) {
    node /= 2;
    TNode& parent = FLevels[k][node];
    if (parent.Dirty) break;
    parent.Dirty = true;
  }
}

void TiPlotPointSummary::ScanSlots(TiPlotDataCustomList* List, Integer A, Integer B, TNode& Into) const {
  for (Integer slot = A; slot <= B; ++slot) {
    double x, y;
    bool empty, null;
    List->GetXYEmptyNull(IndexOf(slot), x, y, empty, null);
    if (null) {
      Into.HasNull = true;
    } else if (!empty) {
      // A Y that is not a number fails both comparisons and leaves the extremes alone.
      if (y < Into.YMin) Into.YMin = y;
      if (y > Into.YMax) Into.YMax = y;
    }
  }
}

void TiPlotPointSummary::Merge(TNode& Into, const TNode& Node) {
  if (Node.YMin < Into.YMin) Into.YMin = Node.YMin;
  if (Node.YMax > Into.YMax) Into.YMax = Node.YMax;
  Into.HasNull = Into.HasNull || Node.HasNull;
}

void TiPlotPointSummary::Recompute(TiPlotDataCustomList* List) {
  std::vector<Integer> dirty;
  dirty.swap(FDirtyBlocks);
  for (Integer block : dirty) {
    TNode& leaf = FLevels[0][static_cast<std::size_t>(block)];
    leaf = TNode{kInfinity, -kInfinity, false, false};
    ScanSlots(List, block * kBlock, std::min((block + 1) * kBlock, FCount) - 1, leaf);
  }
  for (std::size_t k = 1; k < FLevels.size() && !dirty.empty(); ++k) {
    std::vector<Integer> parents;
    const std::vector<TNode>& children = FLevels[k - 1];
    for (Integer child : dirty) {
      const Integer index = child / 2;
      TNode& node = FLevels[k][static_cast<std::size_t>(index)];
      // When two dirty children share a parent, the first recomputes it from the finished level
      // below and the second finds it clean.
      if (!node.Dirty) continue;
      node = children[static_cast<std::size_t>(2 * index)];
      if (static_cast<std::size_t>(2 * index + 1) < children.size())
        Merge(node, children[static_cast<std::size_t>(2 * index + 1)]);
      node.Dirty = false;
      parents.push_back(index);
    }
    dirty.swap(parents);
  }
}

void TiPlotPointSummary::ScanOrder(TiPlotDataCustomList* List) {
  FRises = 0;
  FFalls = 0;
  const Integer count = List->Count();
  double previous = count > 0 ? List->GetX(0) : 0;
  for (Integer i = 1; i < count; ++i) {
    const double x = List->GetX(i);
    CountStep(previous, x, +1);
    previous = x;
  }
  FOrderKnown = true;
}

void TiPlotPointSummary::SlotExtremes(TiPlotDataCustomList* List, Integer A, Integer B, TNode& Into) const {
  Integer first = A / kBlock, last = B / kBlock;
  if (first == last) {
    ScanSlots(List, A, B, Into);
    return;
  }
  if (A % kBlock != 0) {
    ScanSlots(List, A, (first + 1) * kBlock - 1, Into);
    ++first;
  }
  // The final block may be short, so reaching the last used slot counts as covering it whole.
  if (B != std::min((last + 1) * kBlock, FCount) - 1) {
    ScanSlots(List, last * kBlock, B, Into);
    --last;
  }
  // Whole blocks: up the tree, taking the nodes at the range's ends that have no partner.
  for (std::size_t k = 0; first <= last; ++k) {
    const std::vector<TNode>& level = FLevels[k];
    // Blocks 1 to 6 merge nodes 1 and 6 here, leaving 2 to 5, which are nodes 1 and 2 one level
    // up; those are merged there and the loop ends.
    if (first % 2 == 1) Merge(Into, level[static_cast<std::size_t>(first++)]);
    if (last % 2 == 0 && last >= first) Merge(Into, level[static_cast<std::size_t>(last--)]);
    first /= 2;
    last = last < 0 ? -1 : (last - 1) / 2;
  }
}

void TiPlotPointSummary::Extremes(TiPlotDataCustomList* List, Integer First, Integer Last, double& YMin,
                                  double& YMax, bool& HasNull) const {
  // Stays at +infinity and -infinity when the range holds no usable Y.
  TNode result{kInfinity, -kInfinity, false, false};
  const Integer a = SlotOf(First), b = SlotOf(Last);
  // A range can wrap: with 1000 slots and the tail at 300, points 600 to 800 lie in slots 900 to
  // 999 and 0 to 100.
  if (a <= b) {
    SlotExtremes(List, a, b, result);
  } else {
    SlotExtremes(List, a, FCount - 1, result);
    SlotExtremes(List, 0, b, result);
  }
  YMin = result.YMin;
  YMax = result.YMax;
  HasNull = result.HasNull;
}
