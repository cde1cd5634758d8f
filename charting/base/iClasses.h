#pragma once
// The small classes the charting controls and plot objects share: the repaint scheduler and the
// memory streams (in their own headers), the per-pixel-column extremes of the channels' fast
// drawing, the limits' value triples, the digital trace's markers and the two theme scheme list
// classes.

#include <algorithm>
#include <iterator>
#include <new>
#include <vector>

#include "charting/base/iMemoryStream.h"
#include "charting/base/iUpdateObject.h"
#include "platform/classes/Persistent.h"
#include "platform/system/Exceptions.h"
#include "platform/system/StringList.h"

// The capacity a full list grows to: by a quarter above 64, by 16 from 9 to 64, by 4 up to 8
// (so an empty list grows 4, 8, 12, 28, 44, 60, 76, 95, ...).
Integer iGrownCapacity(Integer Capacity);

// A list's records live at the front of Storage, which holds at most the list's capacity of
// them; Storage may hold more than the list counts (slots a cleared ring keeps), never fewer.
// Room is reserved, not filled, so each record is written once, when it is stored.
//
// Gives Storage room for Capacity records where it had room for OldCapacity, records kept up to
// the smaller number; a capacity outside 0 to MaxCapacity raises "Exceed Maximum List Size", and
// an allocation that fails raises EOutOfMemory with Storage unchanged. A smaller capacity gives
// the memory back. A larger one reserves room for twice the records held (untouched room takes
// no pages): a list that grows a quarter at a time is then moved only when its room doubles,
// and adding stays cheap however long it gets.
template <class T>
void iResizeStorage(std::vector<T>& Storage, Integer OldCapacity, Integer Capacity, Integer MaxCapacity) {
  if (Capacity < 0 || Capacity > MaxCapacity) throw Exception(u"Exceed Maximum List Size");
  const auto wanted = static_cast<std::size_t>(Capacity);
  try {
    if (Capacity < OldCapacity) {
      std::vector<T> smaller;
      smaller.reserve(wanted);
      const auto kept = static_cast<std::ptrdiff_t>(std::min(wanted, Storage.size()));
      smaller.assign(std::make_move_iterator(Storage.begin()), std::make_move_iterator(Storage.begin() + kept));
      Storage.swap(smaller);
    } else if (wanted > Storage.capacity()) {
      try {
        Storage.reserve(std::max(wanted, 2 * Storage.capacity()));
      } catch (const std::bad_alloc&) {
        Storage.reserve(wanted);
      }
    }
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(u"Out of memory");
  }
}

// Writes Record at Index, at most one past the records Storage holds and within its room.
template <class T>
void iStoreRecord(std::vector<T>& Storage, Integer Index, const T& Record) {
  const auto at = static_cast<std::size_t>(Index);
  if (at < Storage.size())
    Storage[at] = Record;
  else
    Storage.push_back(Record);
}

// Minimum, maximum, first and last Y value of one pixel column.
class TiPlotMinMaxPoint : public TPersistent {
public:
  TiPlotMinMaxPoint() { Clear(); }
  // Empty again; the extremes start at -1e301 and 1e301.
  void Clear();
  // The first sample after Clear also fixes the pixel column and X value.
  void AddData(double NewXValue, double NewYValue, Integer NewXPixels);
  void AssignDown(const TiPlotMinMaxPoint* Source);

  bool Empty = true;
  Integer XPixels = 0;
  double XValue = 0;
  double YMax = 0;
  double YMin = 0;
  double YFirst = 0;
  double YLast = 0;
};

struct TiLimitData {
  double Value1 = 0;
  double Value2 = 0;
  double Value3 = 0;
};

// A growable array of value triples. Index errors raise "Index out of Bounds"; a capacity
// outside 0 to 134,217,727 raises "Exceed Maximum List Size".
class TiLimitDataList : public TObject {
public:
  Integer Add(double Value1, double Value2, double Value3);
  void SetCapacity(Integer NewCapacity);
  Integer Capacity() const { return FCapacity; }
  void Clear();
  Integer Count() const { return FCount; }
  double GetItem1(Integer Index) const { return At(Index).Value1; }
  double GetItem2(Integer Index) const { return At(Index).Value2; }
  double GetItem3(Integer Index) const { return At(Index).Value3; }
  void SetItem1(Integer Index, double Value) { At(Index).Value1 = Value; }
  void SetItem2(Integer Index, double Value) { At(Index).Value2 = Value; }
  void SetItem3(Integer Index, double Value) { At(Index).Value3 = Value; }

private:
  const TiLimitData& At(Integer Index) const;
  TiLimitData& At(Integer Index);

  std::vector<TiLimitData> FList;
  Integer FCount = 0;
  Integer FCapacity = 0;
};

// Start, stop and transition markers of a channel's digital trace.
class TDigitalSequenceData : public TObject {
public:
  // Clears the three flags; the values stay.
  void Clear() { StartSet = StopSet = TransitionSet = false; }

  bool StartSet = false;
  double StartXValue = 0;
  bool StartYValue = false;
  bool StopSet = false;
  double StopXValue = 0;
  bool TransitionSet = false;
  double TransitionXValue = 0;
};

// A theme scheme's property lines; the class tells whether the scheme came from the user's
// file or the vendor's.
class TiUserSchemeList : public TStringList {};
class TiRoroveSchemeList : public TStringList {};
