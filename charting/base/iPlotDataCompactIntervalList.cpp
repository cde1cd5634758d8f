/*
 * Keeps evenly spaced points by storing Y alone and adjusting the first X whenever the oldest
 * points go.
 */
#include "charting/base/iPlotDataCompactIntervalList.h"

void TiPlotDataCompactIntervalList::SetX(Integer Index, double Value) {
  if (Index != 0 || FCount == 0)
    throw Exception(
        u"Data Style does not support setting individual X-Value with the exception of the first X-Value");
  FFirstX = Value;
}

Integer TiPlotDataCompactIntervalList::Add(double X, double Y, bool, bool) {
  if (FCount == 0)
    FFirstX = X;
  else if (FCount == 1 && FInterval == -1)
    FInterval = X - FFirstX;
  // Must be read before Store, which may change the fill state. In a full ring of three with X 10,
  // 12, 14, the next Add drops the oldest point and moves the first X to 12, so the X values
  // become 12, 14, 16.
  const bool overwrites = Full();
  const Integer index = Store(TiPlotDataCompactInterval{static_cast<Single>(Y)});
  if (overwrites && FCount > 1) FFirstX += FInterval;
  return index;
}

void TiPlotDataCompactIntervalList::DeletePoints(Integer Size) {
  TiPlotDataListOf::DeletePoints(Size);
  // The remaining points keep their X values.
  if (FInterval != -1) FFirstX += Size * FInterval;
}

void TiPlotDataCompactIntervalList::Clear() {
  TiPlotDataListOf::Clear();
  FInterval = -1;
}

void TiPlotDataCompactIntervalList::GetXYEmptyNull(Integer Index, double& X, double& Y, bool& Empty, bool& Null) {
  Y = Point(Index).Y;
  X = GetX(Index);
  Empty = false;
  Null = false;
}
