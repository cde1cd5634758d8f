#pragma once
// The standard point list (data style ipdsStandard): X and Y in double precision, Null, Empty,
// marker visible and marker style per point; 24 bytes a point.

#include "charting/base/iPlotDataListOf.h"

struct TiPlotDataNull {
  double X = 0;
  double Y = 0;
  // Bit 0 Null, bit 1 Empty, bit 2 marker visible, bits 3 to 6 the marker style.
  Word Extra = 0;
};

class TiPlotDataNullList : public TiPlotDataListOf<TiPlotDataNull> {
public:
  TiPlotDataNullList();

  double GetX(Integer Index) override { return Point(Index).X; }
  double GetY(Integer Index) override { return Point(Index).Y; }
  void SetX(Integer Index, double Value) override { Point(Index).X = Value; }
  void SetY(Integer Index, double Value) override { Point(Index).Y = Value; }
  bool GetNull(Integer Index) override;
  bool GetEmpty(Integer Index) override;
  void SetNull(Integer Index, bool Value) override;
  void SetEmpty(Integer Index, bool Value) override;
  bool GetMarkerVisible(Integer Index) override;
  TiPlotMarkerStyle GetMarkerStyle(Integer Index) override;
  void SetMarkerVisible(Integer Index, bool Value) override;
  void SetMarkerStyle(Integer Index, TiPlotMarkerStyle Value) override;

  Integer Add(double X, double Y, bool Null, bool Empty) override;
  void GetXYEmptyNull(Integer Index, double& X, double& Y, bool& Empty, bool& Null) override;
};
