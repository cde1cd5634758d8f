/*
 * Holds the growth rule for lists, the summary of one pixel column's samples, and a list of value
 * triples. The list keeps its own count and capacity beside the vector: adding grows the capacity
 * first and stores second, and each read or write by index passes one bounds check.
 */
#include "charting/base/iClasses.h"

#include "platform/system/Exceptions.h"

namespace {
constexpr Integer kMaxLimitListSize = 0x7FFFFFF;
}

Integer iGrownCapacity(Integer Capacity) {
  if (Capacity > 64) return Capacity + Capacity / 4;
  if (Capacity > 8) return Capacity + 16;
  return Capacity + 4;
}

// ---- TiPlotMinMaxPoint ------------------------------------------------------------------------

void TiPlotMinMaxPoint::Clear() {
  Empty = true;
  // Starting beyond ordinary values lets the first sample replace both extremes without a special
  // case.
  YMax = -1e301;
  YMin = 1e301;
}

void TiPlotMinMaxPoint::AddData(double NewXValue, double NewYValue, Integer NewXPixels) {
  if (Empty) {
    Empty = false;
    XPixels = NewXPixels;
    XValue = NewXValue;
    YFirst = NewYValue;
  }
  // Samples 3, 7, 5 leave first 3, maximum 7, minimum 3 and last 5. A NaN fails both comparisons,
  // so it never becomes an extreme but can still be the first or last value.
  if (NewYValue > YMax) YMax = NewYValue;
  if (NewYValue < YMin) YMin = NewYValue;
  YLast = NewYValue;
}

void TiPlotMinMaxPoint::AssignDown(const TiPlotMinMaxPoint* Source) {
  Empty = Source->Empty;
  XPixels = Source->XPixels;
  XValue = Source->XValue;
  YMax = Source->YMax;
  YMin = Source->YMin;
  YFirst = Source->YFirst;
  YLast = Source->YLast;
}

// ---- TiLimitDataList ----------------------------------------------------------------------------

Integer TiLimitDataList::Add(double Value1, double Value2, double Value3) {
  if (FCount == FCapacity) SetCapacity(iGrownCapacity(FCapacity));
  iStoreRecord(FList, FCount, TiLimitData{Value1, Value2, Value3});
  return FCount++;
}

void TiLimitDataList::SetCapacity(Integer NewCapacity) {
  if (NewCapacity == FCapacity) return;
  iResizeStorage(FList, FCapacity, NewCapacity, kMaxLimitListSize);
  // Set only after the resize succeeded, so an exception leaves count and capacity as they were.
  FCapacity = NewCapacity;
  if (FCount > NewCapacity) FCount = NewCapacity;
}

void TiLimitDataList::Clear() {
  FCount = 0;
  SetCapacity(0);
}

const TiLimitData& TiLimitDataList::At(Integer Index) const {
  if (Index < 0 || Index >= FCount) throw Exception(u"Index out of Bounds");
  return FList[static_cast<std::size_t>(Index)];
}

TiLimitData& TiLimitDataList::At(Integer Index) {
  return const_cast<TiLimitData&>(static_cast<const TiLimitDataList*>(this)->At(Index));
}
