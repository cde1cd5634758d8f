/*
 * Keeps each point as one record and gives access to its values by point index. The accessors go
 * through Point, which checks the index, maps it to a storage slot and returns a reference, so
 * reads and writes act directly on the stored record. Growth, ring wrapping and deletion come from
 * the list template. The channel defaults matter only at the moment Add copies them.
 */
#pragma once
// The full-feature point list (data style ipdsFullFeature): every attribute of every point;
// 144 bytes a point. A new point takes the channel's stored defaults (its marker character
// excepted, which starts as character 0) and High, Low, Open and Close 0; changing a stored
// default later leaves stored points alone.

#include "charting/base/iPlotDataListOf.h"

// Copied or moved as a whole when stored, rotated or shifted. The initial values below hold only
// until Add overwrites them; a field that Add does not set keeps them.
struct TiPlotDataFull {
  double X = 0;
  double Y = 0;
  // Independent flags: setting one leaves the other as it was.
  bool Null = false;
  bool Empty = false;
  // Add takes no arguments for these four, so they stay 0 until their setters are called.
  double High = 0;
  double Low = 0;
  double Open = 0;
  double Close = 0;
  // From here to BarBrushStyle there is one field for each stored channel default of the same
  // name.
  TColor TraceLineColor = clBlack;
  Integer TraceLineWidth = 0;
  TiPlotLineStyle TraceLineStyle = iplsSolid;
  bool MarkerVisible = false;
  Integer MarkerSize = 0;
  TiPlotMarkerStyle MarkerStyle = ipmsCircle;
  TColor MarkerPenColor = clBlack;
  Integer MarkerPenWidth = 0;
  TPenStyle MarkerPenStyle = psSolid;
  TColor MarkerBrushColor = clBlack;
  TBrushStyle MarkerBrushStyle = bsSolid;
  Char MarkerCharacter = 0;
  // Starts False although StoredBarVisible starts True; a new point gets the channel's value,
  // which Add copies in.
  bool BarVisible = false;
  double BarReference = 0;
  double BarWidth = 0;
  TColor BarPenColor = clBlack;
  Integer BarPenWidth = 0;
  TPenStyle BarPenStyle = psSolid;
  TColor BarBrushColor = clBlack;
  TBrushStyle BarBrushStyle = bsSolid;
};

// Overrides every per-point accessor of the base, so no read falls back to a channel default. A
// further attribute needs a field, both accessors and a line in Add.
class TiPlotDataFullList : public TiPlotDataListOf<TiPlotDataFull> {
public:
  // The 144 sets the point limit (2,147,483,647 div 144 = 14,913,080) and the figure MemoryUsed
  // reports. It is not derived from the record type, so it has to be kept in step by hand. False
  // keeps DeletePoints from emptying the list: of 5 points, 4 can go, while asking for 5 raises
  // the error.
  TiPlotDataFullList() : TiPlotDataListOf(144, u"Delete Size Out Of Range", false) {}

  double GetX(Integer Index) override { return Point(Index).X; }
  double GetY(Integer Index) override { return Point(Index).Y; }
  // The point keeps its place in the list even when its new X no longer follows that of its
  // neighbour.
  void SetX(Integer Index, double Value) override { Point(Index).X = Value; }
  void SetY(Integer Index, double Value) override { Point(Index).Y = Value; }
  bool GetNull(Integer Index) override { return Point(Index).Null; }
  bool GetEmpty(Integer Index) override { return Point(Index).Empty; }
  double GetHigh(Integer Index) override { return Point(Index).High; }
  double GetLow(Integer Index) override { return Point(Index).Low; }
  double GetOpen(Integer Index) override { return Point(Index).Open; }
  double GetClose(Integer Index) override { return Point(Index).Close; }
  // An index outside 0 to Count - 1 raises here, whereas the base versions ignore the index.
  TColor GetTraceLineColor(Integer Index) override { return Point(Index).TraceLineColor; }
  Integer GetTraceLineWidth(Integer Index) override { return Point(Index).TraceLineWidth; }
  TiPlotLineStyle GetTraceLineStyle(Integer Index) override { return Point(Index).TraceLineStyle; }
  bool GetMarkerVisible(Integer Index) override { return Point(Index).MarkerVisible; }
  Integer GetMarkerSize(Integer Index) override { return Point(Index).MarkerSize; }
  TiPlotMarkerStyle GetMarkerStyle(Integer Index) override { return Point(Index).MarkerStyle; }
  TColor GetMarkerPenColor(Integer Index) override { return Point(Index).MarkerPenColor; }
  Integer GetMarkerPenWidth(Integer Index) override { return Point(Index).MarkerPenWidth; }
  TPenStyle GetMarkerPenStyle(Integer Index) override { return Point(Index).MarkerPenStyle; }
  TColor GetMarkerBrushColor(Integer Index) override { return Point(Index).MarkerBrushColor; }
  TBrushStyle GetMarkerBrushStyle(Integer Index) override { return Point(Index).MarkerBrushStyle; }
  Char GetMarkerCharacter(Integer Index) override { return Point(Index).MarkerCharacter; }
  bool GetBarVisible(Integer Index) override { return Point(Index).BarVisible; }
  double GetBarReference(Integer Index) override { return Point(Index).BarReference; }
  double GetBarWidth(Integer Index) override { return Point(Index).BarWidth; }
  TColor GetBarPenColor(Integer Index) override { return Point(Index).BarPenColor; }
  Integer GetBarPenWidth(Integer Index) override { return Point(Index).BarPenWidth; }
  TPenStyle GetBarPenStyle(Integer Index) override { return Point(Index).BarPenStyle; }
  TColor GetBarBrushColor(Integer Index) override { return Point(Index).BarBrushColor; }
  TBrushStyle GetBarBrushStyle(Integer Index) override { return Point(Index).BarBrushStyle; }
  void SetNull(Integer Index, bool Value) override { Point(Index).Null = Value; }
  void SetEmpty(Integer Index, bool Value) override { Point(Index).Empty = Value; }
  // No relation between the four values is enforced: a High below Low is stored as given.
  void SetHigh(Integer Index, double Value) override { Point(Index).High = Value; }
  void SetLow(Integer Index, double Value) override { Point(Index).Low = Value; }
  void SetOpen(Integer Index, double Value) override { Point(Index).Open = Value; }
  void SetClose(Integer Index, double Value) override { Point(Index).Close = Value; }
  // Values are stored unchecked and affect this point alone; the channel's stored default is
  // untouched.
  void SetTraceLineColor(Integer Index, TColor Value) override { Point(Index).TraceLineColor = Value; }
  void SetTraceLineWidth(Integer Index, Integer Value) override { Point(Index).TraceLineWidth = Value; }
  void SetTraceLineStyle(Integer Index, TiPlotLineStyle Value) override { Point(Index).TraceLineStyle = Value; }
  void SetMarkerVisible(Integer Index, bool Value) override { Point(Index).MarkerVisible = Value; }
  void SetMarkerSize(Integer Index, Integer Value) override { Point(Index).MarkerSize = Value; }
  void SetMarkerStyle(Integer Index, TiPlotMarkerStyle Value) override { Point(Index).MarkerStyle = Value; }
  void SetMarkerPenColor(Integer Index, TColor Value) override { Point(Index).MarkerPenColor = Value; }
  void SetMarkerPenWidth(Integer Index, Integer Value) override { Point(Index).MarkerPenWidth = Value; }
  void SetMarkerPenStyle(Integer Index, TPenStyle Value) override { Point(Index).MarkerPenStyle = Value; }
  void SetMarkerBrushColor(Integer Index, TColor Value) override { Point(Index).MarkerBrushColor = Value; }
  void SetMarkerBrushStyle(Integer Index, TBrushStyle Value) override { Point(Index).MarkerBrushStyle = Value; }
  void SetMarkerCharacter(Integer Index, Char Value) override { Point(Index).MarkerCharacter = Value; }
  void SetBarVisible(Integer Index, bool Value) override { Point(Index).BarVisible = Value; }
  void SetBarReference(Integer Index, double Value) override { Point(Index).BarReference = Value; }
  void SetBarWidth(Integer Index, double Value) override { Point(Index).BarWidth = Value; }
  void SetBarPenColor(Integer Index, TColor Value) override { Point(Index).BarPenColor = Value; }
  void SetBarPenWidth(Integer Index, Integer Value) override { Point(Index).BarPenWidth = Value; }
  void SetBarPenStyle(Integer Index, TPenStyle Value) override { Point(Index).BarPenStyle = Value; }
  void SetBarBrushColor(Integer Index, TColor Value) override { Point(Index).BarBrushColor = Value; }
  void SetBarBrushStyle(Integer Index, TBrushStyle Value) override { Point(Index).BarBrushStyle = Value; }

  // In a full ring the new record replaces the oldest one entirely, High to Close included, and
  // the index of each remaining older point drops by one. An index kept from an earlier Add then
  // names a different point.
  Integer Add(double X, double Y, bool Null, bool Empty) override;
  void GetXYEmptyNull(Integer Index, double& X, double& Y, bool& Empty, bool& Null) override;
};
