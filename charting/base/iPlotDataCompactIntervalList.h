#pragma once
// The compact-interval point list (data style ipdsCompactInterval): Y in single precision; X is
// not stored but computed as the first X + index × Interval; 4 bytes a point. The first Add
// fixes the first X; the second fixes Interval unless it was set before (-1 = not yet known);
// later X values are ignored. When a full ring overwrites its oldest point, or points are
// deleted, the first X moves on with the remaining points.

#include "charting/base/iPlotDataListOf.h"

struct TiPlotDataCompactInterval {
  Single Y = 0;
};

class TiPlotDataCompactIntervalList : public TiPlotDataListOf<TiPlotDataCompactInterval> {
public:
  TiPlotDataCompactIntervalList() : TiPlotDataListOf(4, u"Delete size out of Range", true) {}

  double Interval() const { return FInterval; }
  void SetInterval(double Value) { FInterval = Value; }
  double FirstX() const { return FFirstX; }

  // No index check: any index has an X.
  double GetX(Integer Index) override { return FFirstX + Index * FInterval; }
  double GetY(Integer Index) override { return Point(Index).Y; }
  // Only point 0 of a non-empty list: moves every point's X by the difference. Otherwise raises
  // "Data Style does not support setting individual X-Value with the exception of the first
  // X-Value".
  void SetX(Integer Index, double Value) override;
  void SetY(Integer Index, double Value) override { Point(Index).Y = static_cast<Single>(Value); }

  Integer Add(double X, double Y, bool Null, bool Empty) override;
  // May delete every point.
  void DeletePoints(Integer Size) override;
  // Also forgets the interval.
  void Clear() override;
  void GetXYEmptyNull(Integer Index, double& X, double& Y, bool& Empty, bool& Null) override;

private:
  double FInterval = -1;
  double FFirstX = 0;
};
