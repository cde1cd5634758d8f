#pragma once
// What the four point lists share: one contiguous array of their record type and the rules for
// storing, growing, wrapping and deleting. Growing reserves room; a point is written once, when
// it is stored.

#include <algorithm>

#include "charting/base/iClasses.h"
#include "charting/base/iPlotDataCustomList.h"
#include "platform/system/Exceptions.h"

template <class TRecord>
class TiPlotDataListOf : public TiPlotDataCustomList {
public:
  void SetCapacity(Integer NewCapacity) override {
    if (NewCapacity == FCapacity) return;
    // A wrapped ring is put in age order first, so that a cut keeps whole, ordered points.
    Unwrap();
    iResizeStorage(FList, FCapacity, NewCapacity, FMaxDataPoints);
    FCapacity = NewCapacity;
    if (FCount > NewCapacity) FCount = NewCapacity;
  }

  // Deletes by point index, so a wrapped ring keeps its age order.
  void DeletePoints(Integer Size) override {
    if (Size < 0 || (FMayDeleteAll ? Size > FCount : Size >= FCount)) throw Exception(FDeleteRangeError);
    Unwrap();
    FList.resize(static_cast<std::size_t>(FCount));
    FList.erase(FList.begin(), FList.begin() + Size);
    FCount -= Size;
  }

protected:
  TiPlotDataListOf(Integer DataPointSize, const char16_t* DeleteRangeError, bool MayDeleteAll)
      : TiPlotDataCustomList(DataPointSize), FDeleteRangeError(DeleteRangeError), FMayDeleteAll(MayDeleteAll) {}

  TRecord& Point(Integer Index) { return FList[static_cast<std::size_t>(Slot(Index))]; }

  // Stores Record as the newest point and returns its index: a list without ring buffer grows
  // when full (as does a ring left without room); a full ring overwrites its oldest point.
  Integer Store(const TRecord& Record) {
    if (FCount == FCapacity && !Full()) SetCapacity(iGrownCapacity(FCapacity));
    if (FCount < FCapacity) {
      iStoreRecord(FList, FCount, Record);
      return FCount++;
    }
    FTail = FTail + 1 == FCount ? 0 : FTail + 1;
    FList[static_cast<std::size_t>(FTail == 0 ? FCount - 1 : FTail - 1)] = Record;
    return FCount - 1;
  }

  // A full ring buffer: the next Store overwrites the oldest point.
  bool Full() const { return FRingBufferEnabled && FCount == FCapacity && FCapacity > 0; }

  std::vector<TRecord> FList;

private:
  void Unwrap() {
    if (FTail == 0) return;
    std::rotate(FList.begin(), FList.begin() + FTail, FList.begin() + FCount);
    FTail = 0;
  }

  const char16_t* FDeleteRangeError;
  bool FMayDeleteAll;
};
