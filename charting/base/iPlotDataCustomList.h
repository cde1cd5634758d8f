#pragma once
// The point list of a channel: TiPlotDataCustomList is the abstract list (count, capacity,
// growth, an optional ring buffer, the mapping of a point's index to its storage slot and the
// channel-wide default attributes); four lists store points in four record layouts:
// TiPlotDataNullList (24 bytes a point: X, Y, Null, Empty, marker visible and style),
// TiPlotDataCompactList (8: X and Y in single precision), TiPlotDataCompactIntervalList (4: Y in
// single precision, X = first X + index × interval) and TiPlotDataFullList (144: every attribute).
// Every point carries the flags Null (a gap: traces end at it) and Empty (a placeholder: traces
// skip it and join its neighbours); attributes a list does not store read as the stored defaults.
//
// Indexes count points from the oldest (0) to the newest (Count - 1); an index outside that
// range raises "Index out of Bounds". Without a ring buffer a full list grows (by a quarter above
// 64 points, by 16 from 9 to 64, by 4 below) and Clear releases it. With a ring buffer the
// capacity is fixed at RingBufferSize: once full, Add overwrites the oldest point, and the new
// point's index is always Count - 1. A capacity above MaxDataPoints raises "Exceed Maximum List
// Size".

#include <vector>

#include "charting/base/iTypes.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"

class TiPlotDataCustomList : public TObject {
public:
  ~TiPlotDataCustomList() override = default;
  TiPlotDataCustomList(const TiPlotDataCustomList&) = delete;
  TiPlotDataCustomList& operator=(const TiPlotDataCustomList&) = delete;

  Integer Count() const { return FCount; }
  Integer Capacity() const { return FCapacity; }
  // The storage slot of the oldest point once a ring buffer has wrapped; 0 otherwise.
  Integer Tail() const { return FTail; }
  Integer DataPointSize() const { return FDataPointSize; }
  // 2,147,483,647 div DataPointSize.
  Integer MaxDataPoints() const { return FMaxDataPoints; }
  Int64 MemoryUsed() const { return static_cast<Int64>(FDataPointSize) * FCapacity; }
  bool RingBufferEnabled() const { return FRingBufferEnabled; }
  // Capacity while the ring buffer is enabled, else 0.
  Integer RingBufferSize() const { return FRingBufferEnabled ? FCapacity : 0; }
  // 0 turns the ring buffer off (a wrapped buffer is cleared and released). Another size turns
  // it on with that capacity: a wrapped buffer is cleared first, and when fewer points fit than
  // the list holds the oldest go.
  void SetRingBufferSize(Integer Value);

  // ---- per point ----------------------------------------------------------------------------
  virtual double GetX(Integer Index) = 0;
  virtual double GetY(Integer Index) = 0;
  virtual bool GetEmpty(Integer Index);
  virtual bool GetNull(Integer Index);
  virtual double GetHigh(Integer Index);
  virtual double GetLow(Integer Index);
  virtual double GetOpen(Integer Index);
  virtual double GetClose(Integer Index);
  virtual void SetX(Integer Index, double Value) = 0;
  virtual void SetY(Integer Index, double Value) = 0;
  virtual void SetEmpty(Integer Index, bool Value);
  virtual void SetNull(Integer Index, bool Value);
  virtual void SetHigh(Integer Index, double Value);
  virtual void SetLow(Integer Index, double Value);
  virtual void SetOpen(Integer Index, double Value);
  virtual void SetClose(Integer Index, double Value);

  // The twenty point attributes; a list that does not store one returns its stored default and
  // ignores writes.
  virtual TColor GetTraceLineColor(Integer Index);
  virtual Integer GetTraceLineWidth(Integer Index);
  virtual TiPlotLineStyle GetTraceLineStyle(Integer Index);
  virtual bool GetMarkerVisible(Integer Index);
  virtual Integer GetMarkerSize(Integer Index);
  virtual TiPlotMarkerStyle GetMarkerStyle(Integer Index);
  virtual TColor GetMarkerPenColor(Integer Index);
  virtual Integer GetMarkerPenWidth(Integer Index);
  virtual TPenStyle GetMarkerPenStyle(Integer Index);
  virtual TColor GetMarkerBrushColor(Integer Index);
  virtual TBrushStyle GetMarkerBrushStyle(Integer Index);
  virtual Char GetMarkerCharacter(Integer Index);
  virtual bool GetBarVisible(Integer Index);
  virtual double GetBarReference(Integer Index);
  virtual double GetBarWidth(Integer Index);
  virtual TColor GetBarPenColor(Integer Index);
  virtual Integer GetBarPenWidth(Integer Index);
  virtual TPenStyle GetBarPenStyle(Integer Index);
  virtual TColor GetBarBrushColor(Integer Index);
  virtual TBrushStyle GetBarBrushStyle(Integer Index);
  virtual void SetTraceLineColor(Integer Index, TColor Value);
  virtual void SetTraceLineWidth(Integer Index, Integer Value);
  virtual void SetTraceLineStyle(Integer Index, TiPlotLineStyle Value);
  virtual void SetMarkerVisible(Integer Index, bool Value);
  virtual void SetMarkerSize(Integer Index, Integer Value);
  virtual void SetMarkerStyle(Integer Index, TiPlotMarkerStyle Value);
  virtual void SetMarkerPenColor(Integer Index, TColor Value);
  virtual void SetMarkerPenWidth(Integer Index, Integer Value);
  virtual void SetMarkerPenStyle(Integer Index, TPenStyle Value);
  virtual void SetMarkerBrushColor(Integer Index, TColor Value);
  virtual void SetMarkerBrushStyle(Integer Index, TBrushStyle Value);
  virtual void SetMarkerCharacter(Integer Index, Char Value);
  virtual void SetBarVisible(Integer Index, bool Value);
  virtual void SetBarReference(Integer Index, double Value);
  virtual void SetBarWidth(Integer Index, double Value);
  virtual void SetBarPenColor(Integer Index, TColor Value);
  virtual void SetBarPenWidth(Integer Index, Integer Value);
  virtual void SetBarPenStyle(Integer Index, TPenStyle Value);
  virtual void SetBarBrushColor(Integer Index, TColor Value);
  virtual void SetBarBrushStyle(Integer Index, TBrushStyle Value);

  // ---- the list -----------------------------------------------------------------------------
  // Appends a point; returns its index.
  virtual Integer Add(double X, double Y, bool Null, bool Empty) = 0;
  // No points; without a ring buffer the storage is released too.
  virtual void Clear();
  // Contents are kept up to the smaller size; Count is cut to a smaller capacity.
  virtual void SetCapacity(Integer NewCapacity) = 0;
  // Removes the Size oldest points; the others keep their order.
  virtual void DeletePoints(Integer Size) = 0;
  virtual void GetXYEmptyNull(Integer Index, double& X, double& Y, bool& Empty, bool& Null) = 0;

  // ---- channel-wide defaults, set by the channel ------------------------------------------
  TColor StoredTraceLineColor = clBlack;
  Integer StoredTraceLineWidth = 0;
  TiPlotLineStyle StoredTraceLineStyle = iplsSolid;
  bool StoredMarkerVisible = false;
  Integer StoredMarkerSize = 0;
  TiPlotMarkerStyle StoredMarkerStyle = ipmsCircle;
  TColor StoredMarkerPenColor = clBlack;
  Integer StoredMarkerPenWidth = 0;
  TPenStyle StoredMarkerPenStyle = psSolid;
  TColor StoredMarkerBrushColor = clBlack;
  TBrushStyle StoredMarkerBrushStyle = bsSolid;
  Char StoredMarkerCharacter = 0;
  bool StoredBarVisible = true;
  double StoredBarReference = 0;
  double StoredBarWidth = 0;
  TColor StoredBarPenColor = clBlack;
  Integer StoredBarPenWidth = 0;
  TPenStyle StoredBarPenStyle = psSolid;
  TColor StoredBarBrushColor = clBlack;
  TBrushStyle StoredBarBrushStyle = bsSolid;

protected:
  explicit TiPlotDataCustomList(Integer DataPointSize);
  // The storage slot of a point ("Index out of Bounds" outside 0..Count-1).
  Integer Slot(Integer Index) const;

  Integer FCount = 0;
  Integer FCapacity = 0;
  Integer FTail = 0;
  bool FRingBufferEnabled = false;
  Integer FDataPointSize;
  Integer FMaxDataPoints;
};
