/*
 * Holds the part of a point list that does not depend on its record type: the point limit, the
 * mapping from age to storage slot, clearing, and switching the ring buffer. Derived lists supply
 * the storage through SetCapacity and DeletePoints, which the code here calls. FCount, FCapacity
 * and FTail are shared with them, and FTail is non-zero only in a full ring that has wrapped. The
 * remaining accessors are fallbacks for values a record lacks.
 */
#include "charting/base/iPlotDataCustomList.h"

#include "platform/system/Exceptions.h"

// The division keeps record size times count within a signed 32-bit integer: 24 bytes allow
// 89,478,485 points. DataPointSize must not be 0.
TiPlotDataCustomList::TiPlotDataCustomList(Integer DataPointSize)
    : FDataPointSize(DataPointSize), FMaxDataPoints(2147483647 / DataPointSize) {}

Integer TiPlotDataCustomList::Slot(Integer Index) const {
  if (Index < 0 || Index >= FCount) throw Exception(u"Index out of Bounds");
  if (FTail == 0) return Index;
  // A wrapped ring is full, so FCount is also its length: with 5 points and FTail 2, index 0 is
  // slot 2, and index 3 gives 5, which wraps to slot 0.
  const Integer slot = Index + FTail;
  return slot > FCount - 1 ? slot - FCount : slot;
}

// FTail is reset before SetCapacity, which would otherwise rotate a wrapped ring first. A ring
// keeps its capacity because that capacity is its configured size.
void TiPlotDataCustomList::Clear() {
  FCount = 0;
  FTail = 0;
  if (!FRingBufferEnabled) SetCapacity(0);
}

void TiPlotDataCustomList::SetRingBufferSize(Integer Value) {
  if (Value < 0 || Value > FMaxDataPoints) throw Exception(u"Exceed Maximum List Size");
  if (Value == 0) {
    if (FRingBufferEnabled) {
      // The flag drops before Clear runs, so Clear also releases the storage. An unwrapped ring
      // keeps its points and capacity.
      FRingBufferEnabled = false;
      if (FTail != 0) Clear();
    }
    return;
  }
  FRingBufferEnabled = true;
  if (Value == FCapacity) return;
  if (FTail != 0) Clear();
  // SetCapacity alone would cut the newest points. With 10 points and a new size of 4, the 6
  // oldest go first and old indexes 6 to 9 become 0 to 3.
  if (Value < FCapacity && Value < FCount) DeletePoints(FCount - Value);
  SetCapacity(Value);
}

// What a list does not store: no flags, no OHLC values, and the stored defaults for attributes.
bool TiPlotDataCustomList::GetEmpty(Integer) { return false; }
// These fallbacks ignore the index, so one outside the list raises nothing here.
bool TiPlotDataCustomList::GetNull(Integer) { return false; }
double TiPlotDataCustomList::GetHigh(Integer) { return 0; }
double TiPlotDataCustomList::GetLow(Integer) { return 0; }
double TiPlotDataCustomList::GetOpen(Integer) { return 0; }
double TiPlotDataCustomList::GetClose(Integer) { return 0; }
void TiPlotDataCustomList::SetEmpty(Integer, bool) {}
void TiPlotDataCustomList::SetNull(Integer, bool) {}
void TiPlotDataCustomList::SetHigh(Integer, double) {}
void TiPlotDataCustomList::SetLow(Integer, double) {}
void TiPlotDataCustomList::SetOpen(Integer, double) {}
void TiPlotDataCustomList::SetClose(Integer, double) {}

// Read at call time: changing a stored default changes the answer for every point of a list that
// does not store the attribute.
TColor TiPlotDataCustomList::GetTraceLineColor(Integer) { return StoredTraceLineColor; }
Integer TiPlotDataCustomList::GetTraceLineWidth(Integer) { return StoredTraceLineWidth; }
TiPlotLineStyle TiPlotDataCustomList::GetTraceLineStyle(Integer) { return StoredTraceLineStyle; }
bool TiPlotDataCustomList::GetMarkerVisible(Integer) { return StoredMarkerVisible; }
Integer TiPlotDataCustomList::GetMarkerSize(Integer) { return StoredMarkerSize; }
TiPlotMarkerStyle TiPlotDataCustomList::GetMarkerStyle(Integer) { return StoredMarkerStyle; }
TColor TiPlotDataCustomList::GetMarkerPenColor(Integer) { return StoredMarkerPenColor; }
Integer TiPlotDataCustomList::GetMarkerPenWidth(Integer) { return StoredMarkerPenWidth; }
TPenStyle TiPlotDataCustomList::GetMarkerPenStyle(Integer) { return StoredMarkerPenStyle; }
TColor TiPlotDataCustomList::GetMarkerBrushColor(Integer) { return StoredMarkerBrushColor; }
TBrushStyle TiPlotDataCustomList::GetMarkerBrushStyle(Integer) { return StoredMarkerBrushStyle; }
Char TiPlotDataCustomList::GetMarkerCharacter(Integer) { return StoredMarkerCharacter; }
bool TiPlotDataCustomList::GetBarVisible(Integer) { return StoredBarVisible; }
double TiPlotDataCustomList::GetBarReference(Integer) { return StoredBarReference; }
double TiPlotDataCustomList::GetBarWidth(Integer) { return StoredBarWidth; }
TColor TiPlotDataCustomList::GetBarPenColor(Integer) { return StoredBarPenColor; }
Integer TiPlotDataCustomList::GetBarPenWidth(Integer) { return StoredBarPenWidth; }
TPenStyle TiPlotDataCustomList::GetBarPenStyle(Integer) { return StoredBarPenStyle; }
TColor TiPlotDataCustomList::GetBarBrushColor(Integer) { return StoredBarBrushColor; }
TBrushStyle TiPlotDataCustomList::GetBarBrushStyle(Integer) { return StoredBarBrushStyle; }

void TiPlotDataCustomList::SetTraceLineColor(Integer, TColor) {}
void TiPlotDataCustomList::SetTraceLineWidth(Integer, Integer) {}
void TiPlotDataCustomList::SetTraceLineStyle(Integer, TiPlotLineStyle) {}
void TiPlotDataCustomList::SetMarkerVisible(Integer, bool) {}
void TiPlotDataCustomList::SetMarkerSize(Integer, Integer) {}
void TiPlotDataCustomList::SetMarkerStyle(Integer, TiPlotMarkerStyle) {}
void TiPlotDataCustomList::SetMarkerPenColor(Integer, TColor) {}
void TiPlotDataCustomList::SetMarkerPenWidth(Integer, Integer) {}
void TiPlotDataCustomList::SetMarkerPenStyle(Integer, TPenStyle) {}
void TiPlotDataCustomList::SetMarkerBrushColor(Integer, TColor) {}
void TiPlotDataCustomList::SetMarkerBrushStyle(Integer, TBrushStyle) {}
void TiPlotDataCustomList::SetMarkerCharacter(Integer, Char) {}
void TiPlotDataCustomList::SetBarVisible(Integer, bool) {}
void TiPlotDataCustomList::SetBarReference(Integer, double) {}
void TiPlotDataCustomList::SetBarWidth(Integer, double) {}
void TiPlotDataCustomList::SetBarPenColor(Integer, TColor) {}
void TiPlotDataCustomList::SetBarPenWidth(Integer, Integer) {}
void TiPlotDataCustomList::SetBarPenStyle(Integer, TPenStyle) {}
void TiPlotDataCustomList::SetBarBrushColor(Integer, TColor) {}
void TiPlotDataCustomList::SetBarBrushStyle(Integer, TBrushStyle) {}
