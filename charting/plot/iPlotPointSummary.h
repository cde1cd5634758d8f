#pragma once
// TiPlotPointSummary: what a channel's fast trace needs to draw a pixel column of many points
// without visiting them: whether X runs in one direction over all points, and the Y extremes of
// any run of points in logarithmic time.
//
// The extremes are kept per block of storage slots (16 points) and in a binary tree of blocks
// above them, so a ring buffer that overwrites its oldest point touches one block. The summary
// is built on first use and then kept up to date from the channel's news: an added point, a
// changed point, or everything changed (points deleted or reordered in storage, the list
// replaced). Until it is first used the news cost nothing.

#include <vector>

#include "charting/base/iPlotDataCustomList.h"

class TiPlotPointSummary {
public:
  // Before List stores a new point (a full ring buffer drops its oldest).
  void BeforeAdd(TiPlotDataCustomList* List);
  // After List stored a new point.
  void Added(TiPlotDataCustomList* List);
  // Y, Null or Empty of the point at Index changed.
  void ValueChanged(TiPlotDataCustomList* List, Integer Index);
  // X of some point changed.
  void OrderChanged() { FOrderKnown = false; }
  // Every point may have moved to another storage slot.
  void Reset();

  // Brings the summary up to date with List (builds it on first use).
  void Update(TiPlotDataCustomList* List);
  // After Update: X never decreases (Increasing) or never increases along the indexes.
  bool Monotone(bool Increasing) const { return Increasing ? FFalls == 0 : FRises == 0; }
  // After Update: the Y extremes of the points First .. Last that are neither Null nor Empty
  // (YMin > YMax when there are none), and whether a Null point lies among them.
  void Extremes(TiPlotDataCustomList* List, Integer First, Integer Last, double& YMin, double& YMax,
                bool& HasNull) const;

private:
  struct TNode {
    double YMin = 1;
    double YMax = -1;
    bool HasNull = false;
    bool Dirty = true;
  };
  static constexpr Integer kBlock = 16;

  Integer SlotOf(Integer Index) const;
  Integer IndexOf(Integer Slot) const;
  // Marks the block of a slot and the nodes above it for recomputation.
  void MarkDirty(Integer Slot);
  void Grow(Integer Count);
  void Recompute(TiPlotDataCustomList* List);
  void ScanOrder(TiPlotDataCustomList* List);
  // The extremes of the slots A .. B (one stretch of storage) into the accumulators.
  void SlotExtremes(TiPlotDataCustomList* List, Integer A, Integer B, TNode& Into) const;
  void ScanSlots(TiPlotDataCustomList* List, Integer A, Integer B, TNode& Into) const;
  static void Merge(TNode& Into, const TNode& Node);
  // Counts a rise or fall from one X to the next (Sign +1) or takes it back (Sign -1).
  void CountStep(double From, double To, Integer Sign);

  bool FActive = false;
  bool FOrderKnown = false;
  Integer FCount = 0;
  Integer FTail = 0;
  Integer FRises = 0;
  Integer FFalls = 0;
  // FLevels[0] holds one node per block, FLevels[k][j] joins FLevels[k - 1][2j] and [2j + 1].
  std::vector<std::vector<TNode>> FLevels;
  std::vector<Integer> FDirtyBlocks;
};
