#pragma once
// The compact point list (data style ipdsCompact): X and Y in single precision, nothing else;
// 8 bytes a point. Null and Empty read False, attributes the stored defaults.

#include "charting/base/iPlotDataListOf.h"

struct TiPlotDataSingle {
  Single X = 0;
  Single Y = 0;
};

class TiPlotDataCompactList : public TiPlotDataListOf<TiPlotDataSingle> {
public:
  TiPlotDataCompactList() : TiPlotDataListOf(8, u"Delete size out of Range", false) {}

  double GetX(Integer Index) override { return Point(Index).X; }
  double GetY(Integer Index) override { return Point(Index).Y; }
  void SetX(Integer Index, double Value) override { Point(Index).X = static_cast<Single>(Value); }
  void SetY(Integer Index, double Value) override { Point(Index).Y = static_cast<Single>(Value); }

  Integer Add(double X, double Y, bool, bool) override {
    return Store(TiPlotDataSingle{static_cast<Single>(X), static_cast<Single>(Y)});
  }
  void GetXYEmptyNull(Integer Index, double& X, double& Y, bool& Empty, bool& Null) override {
    const TiPlotDataSingle& point = Point(Index);
    X = point.X;
    Y = point.Y;
    Empty = false;
    Null = false;
  }
};
