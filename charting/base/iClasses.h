#pragma once
// The small classes the charting controls and plot objects share: the repaint scheduler and the
// memory streams (in their own headers), the per-pixel-column extremes of the channels' fast
// drawing, the limits' value triples, the digital trace's markers and the two theme scheme list
// classes.

#include <algorithm>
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

// Makes Storage hold Capacity records, contents kept up to the smaller size; a capacity outside
// 0 to MaxCapacity raises "Exceed Maximum List Size", and an allocation that fails raises
// EOutOfMemory with Storage unchanged. A smaller capacity gives the memory back. A larger one
// reserves room for twice the records held (only the records up to Capacity are written, so
// only their pages are taken): a list that grows a quarter at a time is then moved only when
// its room doubles, and adding stays cheap however long it gets.
template <class T>
void iResizeStorage(std::vector<T>& Storage, Integer Capacity, Integer MaxCapacity) {
  if (Capacity < 0 || Capacity > MaxCapacity) throw Exception(u"Exceed Maximum List Size");
  const auto wanted = static_cast<std::size_t>(Capacity);
  try {
    if (wanted > Storage.capacity()) {
      try {
        Storage.reserve(std::max(wanted, 2 * Storage.capacity()));
      } catch (const std::bad_alloc&) {
        Storage.reserve(wanted);
      }
    }
    const bool shrinks = wanted < Storage.size();
    Storage.resize(wanted);
    if (shrinks) Storage.shrink_to_fit();
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(u"Out of memory");
  }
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
