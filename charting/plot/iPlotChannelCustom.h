#pragma once
// TiPlotChannelCustom: the base of the plot's data series. A channel owns one point list (its
// record layout chosen by DataStyle), is bound to one X and one Y axis by name, keeps running
// minimum, maximum and mean statistics of what was added, feeds every added point to its axes'
// tracking, carries the trace and marker appearance (held as the list's stored values, so that
// drawing reads every attribute per point) and offers indexed access to every field of every
// point. TiPlotChannel (iPlotChannel.h) and TiXYPlotChannel (iXYPlotChannel.h) are the concrete
// kinds.
//
// The implementation is split by concern: iPlotChannelCustom.cpp (properties, adding, removing,
// statistics, per-point access), iPlotChannelCustomDraw.cpp (the clipped segment and polygon,
// the base trace and markers), iPlotChannelCustomInput.cpp (hit test, hint, point drag, clicks)
// and iPlotChannelCustomFiles.cpp (configuration and data files, logging).
//
// Every add ends in one change notification; tracking may move the axes on the way. Statistics
// getters, ReCalcRunningMinMaxMean and loading files scan all points; everything else a frame or
// an add does is independent of the number of points held.

#include <algorithm>
#include <functional>
#include <memory>

#include "charting/base/iGeometry.h"
#include "charting/base/iPlotDataCustomList.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotObject.h"
#include "charting/plot/iPlotPointSummary.h"

enum TiPlotDataStyle { ipdsStandard, ipdsCompact, ipdsCompactInterval, ipdsFullFeature };
enum TiPlotChannelDataPointMoveStyle { ipcdpmsXandY, ipcdpmsXOnly, ipcdpmsYOnly };

class TiPlotAxis;
class TiPlotXAxis;
class TiPlotYAxis;

class TiPlotChannelCustom : public TiPlotManagerObject {
  PUBLISHED_CLASS(TiPlotChannelCustom)
  TiPlotChannelCustom(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                      const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotChannelCustom() override;

  // ---- published --------------------------------------------------------------------------------
  const String& TitleText() const { return FTitleText; }
  void SetTitleText(const String& Value) { SetStringProperty(Value, FTitleText, &TiPlotObject::DoChange); }
  bool VisibleInLegend() const { return FVisibleInLegend; }
  void SetVisibleInLegend(bool Value) { SetBooleanProperty(Value, FVisibleInLegend, &TiPlotObject::DoChange); }
  bool ClipToAxes() const { return FClipToAxes; }
  void SetClipToAxes(bool Value) { SetBooleanProperty(Value, FClipToAxes, &TiPlotObject::DoChange); }
  bool ShowDataPointHints() const { return FShowDataPointHints; }
  void SetShowDataPointHints(bool Value) { FShowDataPointHints = Value; }
  bool UserCanMoveDataPoints() const { return FUserCanMoveDataPoints; }
  void SetUserCanMoveDataPoints(bool Value) { FUserCanMoveDataPoints = Value; }
  TiPlotChannelDataPointMoveStyle UserCanMoveDataPointsStyle() const { return FUserCanMoveDataPointsStyle; }
  void SetUserCanMoveDataPointsStyle(TiPlotChannelDataPointMoveStyle Value) { FUserCanMoveDataPointsStyle = Value; }
  // 0: the list grows; N: the newest N points are kept (a smaller size drops the oldest).
  Integer RingBufferSize() const { return FDataList->RingBufferSize(); }
  void SetRingBufferSize(Integer Value);
  bool TraceVisible() const { return FTraceVisible; }
  void SetTraceVisible(bool Value) { SetBooleanProperty(Value, FTraceVisible, &TiPlotObject::DoChange); }
  // The appearance held by the list: each write notifies, also when the value is unchanged.
  TColor Color() const { return FDataList->StoredTraceLineColor; }
  // The plot's channel manager counts the colours in use to pick a new channel's colour.
  void SetColor(TColor Value);
  TiPlotLineStyle TraceLineStyle() const { return FDataList->StoredTraceLineStyle; }
  void SetTraceLineStyle(TiPlotLineStyle Value) { SetStored(FDataList->StoredTraceLineStyle, Value); }
  Integer TraceLineWidth() const { return FDataList->StoredTraceLineWidth; }
  void SetTraceLineWidth(Integer Value) { SetStored(FDataList->StoredTraceLineWidth, Value); }
  bool MarkersAllowIndividual() const { return FMarkersAllowIndividual; }
  void SetMarkersAllowIndividual(bool Value) {
    SetBooleanProperty(Value, FMarkersAllowIndividual, &TiPlotObject::DoChange);
  }
  bool MarkersPenUseChannelColor() const { return FMarkersPenUseChannelColor; }
  void SetMarkersPenUseChannelColor(bool Value) {
    SetBooleanProperty(Value, FMarkersPenUseChannelColor, &TiPlotObject::DoChange);
  }
  bool MarkersBrushUseChannelColor() const { return FMarkersBrushUseChannelColor; }
  void SetMarkersBrushUseChannelColor(bool Value) {
    SetBooleanProperty(Value, FMarkersBrushUseChannelColor, &TiPlotObject::DoChange);
  }
  // Markers are left out when the drawing range spans more indexes than this; 0: no limit.
  Integer MarkersTurnOffLimit() const { return FMarkersTurnOffLimit; }
  void SetMarkersTurnOffLimit(Integer Value) {
    SetIntegerProperty(Value, FMarkersTurnOffLimit, &TiPlotObject::DoChange);
  }
  bool MarkersVisible() const { return FDataList->StoredMarkerVisible; }
  void SetMarkersVisible(bool Value) { SetStored(FDataList->StoredMarkerVisible, Value); }
  Integer MarkersSize() const { return FDataList->StoredMarkerSize; }
  void SetMarkersSize(Integer Value) { SetStored(FDataList->StoredMarkerSize, Value); }
  TiPlotMarkerStyle MarkersStyle() const { return FDataList->StoredMarkerStyle; }
  void SetMarkersStyle(TiPlotMarkerStyle Value) { SetStored(FDataList->StoredMarkerStyle, Value); }
  TColor MarkersPenColor() const { return FDataList->StoredMarkerPenColor; }
  void SetMarkersPenColor(TColor Value) { SetStored(FDataList->StoredMarkerPenColor, Value); }
  TPenStyle MarkersPenStyle() const { return FDataList->StoredMarkerPenStyle; }
  void SetMarkersPenStyle(TPenStyle Value) { SetStored(FDataList->StoredMarkerPenStyle, Value); }
  Integer MarkersPenWidth() const { return FDataList->StoredMarkerPenWidth; }
  void SetMarkersPenWidth(Integer Value) { SetStored(FDataList->StoredMarkerPenWidth, Value); }
  TColor MarkersBrushColor() const { return FDataList->StoredMarkerBrushColor; }
  void SetMarkersBrushColor(TColor Value) { SetStored(FDataList->StoredMarkerBrushColor, Value); }
  TBrushStyle MarkersBrushStyle() const { return FDataList->StoredMarkerBrushStyle; }
  void SetMarkersBrushStyle(TBrushStyle Value) { SetStored(FDataList->StoredMarkerBrushStyle, Value); }
  // The font of character markers; changing it is a change of the channel.
  TFont* MarkersFont() const { return FMarkersFont.get(); }
  void SetMarkersFont(TFont* Value) { FMarkersFont->Assign(Value); }
  const String& XAxisName() const { return FXAxisName; }
  void SetXAxisName(const String& Value);
  const String& YAxisName() const { return FYAxisName; }
  void SetYAxisName(const String& Value);
  bool XAxisTrackingEnabled() const { return FXAxisTrackingEnabled; }
  void SetXAxisTrackingEnabled(bool Value) {
    SetBooleanProperty(Value, FXAxisTrackingEnabled, &TiPlotObject::DoChange);
  }
  bool YAxisTrackingEnabled() const { return FYAxisTrackingEnabled; }
  void SetYAxisTrackingEnabled(bool Value) {
    SetBooleanProperty(Value, FYAxisTrackingEnabled, &TiPlotObject::DoChange);
  }
  const String& LogFileName() const { return FLogFileName; }
  // A different name while logging runs raises.
  void SetLogFileName(const String& Value);
  // Points collected before the log is written; below 2 every point is written at once.
  Integer LogBufferSize() const { return FLogBufferSize; }
  void SetLogBufferSize(Integer Value) { FLogBufferSize = Value; }
  bool LoggingActive() const { return FLoggingActive; }
  // Another style empties the channel (its appearance, ring size and statistics stay).
  TiPlotDataStyle DataStyle() const { return FDataStyle; }
  void SetDataStyle(TiPlotDataStyle Value);
  const Variant& Tag() const { return FTag; }
  void SetTag(const Variant& Value) { FTag = Value; }

  // ---- public -------------------------------------------------------------------------------------
  // The bound axes, looked up by name on first use and kept until renamed or removed; nullptr
  // when the plot has no axis of that name.
  TiPlotXAxis* XAxis();
  TiPlotYAxis* YAxis();
  // X or Y of the first or last point; -1 for an empty channel.
  double XFirst();
  double XLast();
  double YFirst();
  double YLast();
  Integer IndexFirst() const { return FDataList->Count() == 0 ? -1 : 0; }
  Integer IndexLast() const { return FDataList->Count() - 1; }
  // The indexes the last drawing range computation chose; -1 for none.
  Integer DrawStartIndex() const { return FStartIndex; }
  Integer DrawStopIndex() const { return FStopIndex; }
  Integer DataPointSize() const { return FDataList->DataPointSize(); }
  Integer MaxDataPoints() const { return FDataList->MaxDataPoints(); }
  Integer Capacity() const { return FDataList->Capacity(); }
  Int64 MemoryUsed() const { return FDataList->MemoryUsed(); }
  Integer Count() const { return FDataList->Count(); }
  // Sets the list's capacity: a smaller value drops the newest points, a larger one reserves.
  void SetCount(Integer Value);
  double RunningXMin() const { return FRunningXMin; }
  double RunningXMax() const { return FRunningXMax; }
  double RunningXMean() const { return FRunningXMean; }
  double RunningYMin() const { return FRunningYMin; }
  double RunningYMax() const { return FRunningYMax; }
  double RunningYMean() const { return FRunningYMean; }
  const String& DataCursorXText() const { return FDataCursorXText; }
  const String& DataCursorYText() const { return FDataCursorYText; }
  double DataCursorXValue() const { return FDataCursorXValue; }
  double DataCursorYValue() const { return FDataCursorYValue; }
  TiPlotDataPointStatus DataCursorStatus() const { return FDataCursorStatus; }
  TRect LegendRect() const { return FLegendRect; }
  // The legend tells where it drew the channel's entry.
  void SetLegendRect(const TRect& Value) { FLegendRect = Value; }

  // ---- adding and removing ------------------------------------------------------------------------
  // Each returns the new point's index.
  virtual Integer AddXY(double X, double Y);
  // The one way every add reaches the list: statistics, tracking, log and one change.
  Integer InternalAddXY(double X, double Y, bool Null, bool Empty);
  // Two one-dimensional arrays of equal bounds.
  void AddXYArrays(const Variant& XData, const Variant& YData);
  // A two-dimensional array whose first dimension holds X and Y.
  void AddXYArray(const Variant& Data);
  // No points, statistics reset, logging stopped (its buffer written).
  virtual void Clear();
  // Removes the Size oldest points (all of them: Clear); the statistics stay.
  void DeletePoints(Integer Size);

  // ---- statistics (over the points that are neither Null nor Empty) -------------------------------
  double GetXMax();
  double GetXMin();
  double GetYMax();
  double GetYMin();
  // Recount the points and both totals, so both running means stay right for later adds.
  double GetXMean();
  double GetYMean();
  void ReCalcRunningMinMaxMean();

  // ---- per point (Index 0 .. Count - 1, else "Index out of Bounds"; writers notify) -----------------
  double GetDataX(Integer Index) { return FDataList->GetX(Index); }
  void SetDataX(Integer Index, double Value);
  double GetDataY(Integer Index) { return FDataList->GetY(Index); }
  void SetDataY(Integer Index, double Value);
  bool GetDataNull(Integer Index) { return FDataList->GetNull(Index); }
  void SetDataNull(Integer Index, bool Value);
  bool GetDataEmpty(Integer Index) { return FDataList->GetEmpty(Index); }
  void SetDataEmpty(Integer Index, bool Value);
  // Neither Null nor Empty.
  bool GetDataValid(Integer Index);
  void GetXYEmptyNull(Integer Index, double& X, double& Y, bool& Empty, bool& Null) {
    FDataList->GetXYEmptyNull(Index, X, Y, Empty, Null);
  }
  TColor GetDataTraceLineColor(Integer Index) { return FDataList->GetTraceLineColor(Index); }
  void SetDataTraceLineColor(Integer Index, TColor Value) { SetPointAttribute(&TiPlotDataCustomList::SetTraceLineColor, Index, Value); }
  Integer GetDataTraceLineWidth(Integer Index) { return FDataList->GetTraceLineWidth(Index); }
  void SetDataTraceLineWidth(Integer Index, Integer Value) { SetPointAttribute(&TiPlotDataCustomList::SetTraceLineWidth, Index, Value); }
  TiPlotLineStyle GetDataTraceLineStyle(Integer Index) { return FDataList->GetTraceLineStyle(Index); }
  void SetDataTraceLineStyle(Integer Index, TiPlotLineStyle Value) { SetPointAttribute(&TiPlotDataCustomList::SetTraceLineStyle, Index, Value); }
  bool GetDataMarkerShow(Integer Index) { return FDataList->GetMarkerVisible(Index); }
  void SetDataMarkerShow(Integer Index, bool Value) { SetPointAttribute(&TiPlotDataCustomList::SetMarkerVisible, Index, Value); }
  TiPlotMarkerStyle GetDataMarkerStyle(Integer Index) { return FDataList->GetMarkerStyle(Index); }
  void SetDataMarkerStyle(Integer Index, TiPlotMarkerStyle Value) { SetPointAttribute(&TiPlotDataCustomList::SetMarkerStyle, Index, Value); }
  Integer GetDataMarkerSize(Integer Index) { return FDataList->GetMarkerSize(Index); }
  void SetDataMarkerSize(Integer Index, Integer Value) { SetPointAttribute(&TiPlotDataCustomList::SetMarkerSize, Index, Value); }
  Char GetDataMarkerCharacter(Integer Index) { return FDataList->GetMarkerCharacter(Index); }
  void SetDataMarkerCharacter(Integer Index, Char Value) { SetPointAttribute(&TiPlotDataCustomList::SetMarkerCharacter, Index, Value); }
  TColor GetDataMarkerPenColor(Integer Index) { return FDataList->GetMarkerPenColor(Index); }
  void SetDataMarkerPenColor(Integer Index, TColor Value) { SetPointAttribute(&TiPlotDataCustomList::SetMarkerPenColor, Index, Value); }
  TPenStyle GetDataMarkerPenStyle(Integer Index) { return FDataList->GetMarkerPenStyle(Index); }
  void SetDataMarkerPenStyle(Integer Index, TPenStyle Value) { SetPointAttribute(&TiPlotDataCustomList::SetMarkerPenStyle, Index, Value); }
  Integer GetDataMarkerPenWidth(Integer Index) { return FDataList->GetMarkerPenWidth(Index); }
  void SetDataMarkerPenWidth(Integer Index, Integer Value) { SetPointAttribute(&TiPlotDataCustomList::SetMarkerPenWidth, Index, Value); }
  TColor GetDataMarkerBrushColor(Integer Index) { return FDataList->GetMarkerBrushColor(Index); }
  void SetDataMarkerBrushColor(Integer Index, TColor Value) { SetPointAttribute(&TiPlotDataCustomList::SetMarkerBrushColor, Index, Value); }
  TBrushStyle GetDataMarkerBrushStyle(Integer Index) { return FDataList->GetMarkerBrushStyle(Index); }
  void SetDataMarkerBrushStyle(Integer Index, TBrushStyle Value) { SetPointAttribute(&TiPlotDataCustomList::SetMarkerBrushStyle, Index, Value); }
  // The point's value widened by MarkersSize pixels while markers show; a Null point raises
  // "Data Point Null", a missing axis "X-Axis not assigned" / "Y-Axis not assigned".
  double GetDataXDrawMax(Integer Index);
  double GetDataXDrawMin(Integer Index);
  double GetDataYDrawMax(Integer Index);
  double GetDataYDrawMin(Integer Index);

  // The bound axis's cursor text of a value, or "No X-Axis" / "No Y-Axis".
  String GetXValueText(double Value);
  String GetYValueText(double Value);

  // ---- what the kinds supply --------------------------------------------------------------------
  // Set DrawStartIndex / DrawStopIndex.
  virtual void CalcStartIndex() = 0;
  virtual void CalcStopIndex() = 0;
  // The extremes an axis's fit-to-data takes, markers included; -1e300 / 1e300 when none.
  virtual double GetXDrawMax() = 0;
  virtual double GetXDrawMin() = 0;
  virtual double GetYDrawMax() = 0;
  virtual double GetYDrawMin() = 0;
  // Values and texts for one data cursor.
  virtual void UpdateDataCursor(TiPlotDataCursor* Cursor) = 0;

  // ---- drawing (iPlotChannelCustomDraw.cpp) -------------------------------------------------------
  // The segment between two data points, cut at the X axis's range in data space (and at the Y
  // axis's with ClipToAxes); YInPercent takes Y1, Y2 as percentages of the data view.
  void DrawDataLine(TCanvas* Canvas, bool Reversed, double X1, double Y1, double X2, double Y2, bool YInPercent);
  // The pixel ends DrawDataLine draws between; false when nothing of the segment is drawn.
  bool ClipDataLine(bool Reversed, double X1, double Y1, double X2, double Y2, bool YInPercent, TPoint& From,
                    TPoint& To);
  // Four data points as one filled polygon, unclipped.
  void DrawDataPolygon(TCanvas* Canvas, bool Reversed, TDoublePoint P1, TDoublePoint P2, TDoublePoint P3,
                       TDoublePoint P4);
  TPoint DataPointToPixels(Integer Index);
  // Straight segments with each point's own pen.
  virtual void DrawTrace(TCanvas* Canvas, bool Reversed, TColor BackgroundColor);
  virtual void DrawMarkers(TCanvas* Canvas, bool Reversed, TColor BackgroundColor);
  // One marker at Point; Index -1 draws the legend's sample.
  void DrawMarker(TCanvas* Canvas, Integer Index, TColor BackgroundColor, TPoint Point);
  bool GetDataMarkerShowing(Integer Index);
  TRect GetDataMarkerRect(Integer Index);

  // ---- input (iPlotChannelCustomInput.cpp) -------------------------------------------------------
  void NotificationRemove(TObject* Sender) override;
  void NotificationRename(TObject* Sender) override;
  void NotificationSetFocus(TObject* Sender) override;
  // The legend entry, and in select mode the marker or bar of a point.
  bool iHitTest(const TiPlotMouseData& MouseData) override;
  void DoMouseHint(const TiPlotMouseData& MouseData, TiHintData& HintData) override;
  void DoMouseLeft(const TiPlotMouseData& MouseData) override;
  void DoMouseMove(const TiPlotMouseData& MouseData) override;
  void DoMouseUp(const TiPlotMouseData& MouseData) override;
  TCursor GetMouseCursor(TPoint Point) override;
  void PreparePopupMenu(TPopupMenu* PopupMenu) override;

  // ---- files and logging (iPlotChannelCustomFiles.cpp) ---------------------------------------------
  // "File Type = Plot Channel Config", then the stored properties under "Channel".
  void SavePropertiesToFile(const String& FileName);
  void LoadPropertiesFromFile(const String& FileName);
  // X, separator, Y per point ("Null" for a Null point, nothing for an Empty one).
  void SaveDataToFile(const String& FileName);
  void LoadDataFromFile(const String& FileName, bool ClearPreviousData);
  // Append: the log file must exist; otherwise it is created or emptied.
  void LogActivate(bool Append);
  void LogDeactivate();
  // The column separator the last data-file load found.
  Char LoadingSeparator() const { return FLoadingSeparator; }

protected:
  TiPlotDataCustomList* DataList() const { return FDataList.get(); }
  TiPlotPointSummary& Summary() { return FSummary; }
  void SetStartIndex(Integer Value) { FStartIndex = Value; }
  void SetStopIndex(Integer Value) { FStopIndex = Value; }
  // Bars count for the hit test (the Y-versus-X channel's bars): whether they are on, whether a
  // point has one, and its rectangle.
  virtual bool BarsShown() { return false; }
  virtual bool GetDataBarShown(Integer /*Index*/) { return false; }
  virtual TRect GetDataBarRect(Integer /*Index*/) { return TRect(); }
  // A point the hit test may pick: neither Null nor Empty, and with a bar or a showing marker.
  bool DataPointPickable(Integer Index, bool Bars);
  // Runs Paint with the canvas clipped to the axes' rectangle when ClipToAxes is set; the
  // clipping is undone afterwards, also when Paint raises.
  void DrawClipped(TCanvas* Canvas, const std::function<void()>& Paint);
  // Calls Point(Index, X, Y, Null) for every point of First .. Last that is not Empty.
  template <class F>
  void ForEachPlacedPoint(Integer First, Integer Last, F Point) {
    for (Integer i = std::max(First, 0); i <= Last; ++i) {
      double x, y;
      bool empty, null;
      GetXYEmptyNull(i, x, y, empty, null);
      if (!empty) Point(i, x, y, null);
    }
  }
  // Calls Segment(Index, PreviousX, PreviousY, X, Y) for every valid point of the drawing range
  // that follows a valid point of its run: Empty points are passed over, Null points end a run.
  template <class F>
  void ForEachSegment(F Segment) {
    bool havePrevious = false;
    double previousX = 0, previousY = 0;
    ForEachPlacedPoint(FStartIndex, FStopIndex, [&](Integer Index, double X, double Y, bool Null) {
      if (havePrevious && !Null) Segment(Index, previousX, previousY, X, Y);
      havePrevious = !Null;
      previousX = X;
      previousY = Y;
    });
  }
  // Stores a point in the list, nothing more (no statistics, tracking, log or notification);
  // returns its index.
  Integer StorePoint(double X, double Y, bool Null, bool Empty);
  // Clears the values and texts, then builds the texts of a data cursor.
  String MakeDataCursorText(TiPlotDataCursorStyle Style, TiPlotDataPointStatus Status, double Y, double X);
  // The Y text by status; the Y-versus-X channel adds its digital levels.
  virtual String StatusYText(TiPlotDataPointStatus Status, double Y);
  // Text for the X value of an inverse-delta cursor.
  virtual String InverseDeltaXText(double X);
  // Reports values and text to the cursor.
  void ReportDataCursor(TiPlotDataCursor* Cursor, TiPlotDataPointStatus Status, double X, double Y);
  // The colour that dash gaps and hatch gaps show.
  static void SetBackgroundColor(TCanvas* Canvas, TColor Color);
  // The pen width for a trace width: 1 becomes the thinnest pen (0).
  static Integer PenWidth(Integer Width) { return Width == 1 ? 0 : Width; }
  // Writes Value into a list-held attribute and notifies.
  template <class T>
  void SetStored(T& Field, T Value) {
    Field = Value;
    DoChange();
  }
  bool GetPopupMenuPoint(TPoint& Point) override;

  String FDataCursorXText;
  String FDataCursorYText;
  double FDataCursorYValue = 0;
  double FDataCursorXValue = 0;
  TiPlotDataPointStatus FDataCursorStatus = ipdpsValid;

private:
  template <class T>
  void SetPointAttribute(void (TiPlotDataCustomList::*Setter)(Integer, T), Integer Index, T Value) {
    (FDataList.get()->*Setter)(Index, Value);
    DoChange();
  }
  void ResetRunningStatistics();
  // Recounts the valid points and both totals; both means follow.
  void RecountTotals();
  void UpdateRunningStatistics(double X, double Y);
  void FeedTracking(bool Null, bool Empty);
  void CountLogPoint();
  void LogFlush();
  // X (UseX) or Y of the point, widened by Sign times MarkersSize pixels while markers show.
  double DrawExtent(Integer Index, bool UseX, double Sign);
  void MarkersFontChange(TObject*) { DoChange(); }
  std::unique_ptr<TiPlotDataCustomList> NewDataList(TiPlotDataStyle Style) const;

  TiPlotXAxis* FXAxis = nullptr;
  TiPlotYAxis* FYAxis = nullptr;
  Integer FSelectDataIndex = -1;
  TRect FSelectHitTestRect;
  bool FSelectMouseDown = false;
  Integer FSelectMouseDownIndex = -1;
  Integer FMouseDownDataIndex = -1;
  TRect FSelectDownRect;
  double FMouseDownValueX = 0;
  double FMouseDownValueY = 0;
  Integer FMouseDownPixelX = 0;
  Integer FMouseDownPixelY = 0;
  Integer FStartIndex = 0;
  Integer FStopIndex = 0;
  std::unique_ptr<TiPlotDataCustomList> FDataList;
  String FTitleText;
  String FYAxisName;
  String FXAxisName;
  bool FXAxisTrackingEnabled = true;
  bool FYAxisTrackingEnabled = true;
  bool FLoggingActive = false;
  Integer FLogBufferCount = 0;
  bool FMarkersAllowIndividual = false;
  Integer FMarkersTurnOffLimit = 0;
  TRect FLegendRect;
  bool FVisibleInLegend = true;
  bool FClipToAxes = false;
  bool FShowDataPointHints = false;
  bool FUserCanMoveDataPoints = false;
  TiPlotChannelDataPointMoveStyle FUserCanMoveDataPointsStyle = ipcdpmsXandY;
  bool FMarkersBrushUseChannelColor = true;
  bool FMarkersPenUseChannelColor = true;
  bool FTraceVisible = true;
  Integer FLogBufferSize = 0;
  String FLogFileName;
  Variant FTag;
  Integer FRunningCount = 0;
  double FRunningXMin = 1e300;
  double FRunningXMax = -1e300;
  double FRunningXMean = 0;
  long double FRunningXTotal = 0;
  double FRunningYMin = 1e300;
  double FRunningYMax = -1e300;
  double FRunningYMean = 0;
  long double FRunningYTotal = 0;
  TiPlotDataStyle FDataStyle = ipdsStandard;
  std::unique_ptr<TFont> FMarkersFont;
  Char FLoadingSeparator = u'\t';
  TiPlotPointSummary FSummary;
};
