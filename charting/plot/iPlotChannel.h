#pragma once
// TiPlotChannel: the channel a plot makes by default, a series of Y values over an X that
// normally grows with time. On top of the channel base it has the X-order rules, elapsed-time
// and high/low/open/close adds, the binary search over X (CalcIndex), the interpolated read-out
// that data cursors and hit tests use, the drawing range, and an OPC feed. Its drawing styles
// (fill, bars, high/low, digital, interpolated traces and the fast straight trace, whose cost
// follows the pixel columns in view rather than the points) are in iPlotChannelDraw.cpp.
//
// The implementation: iPlotChannel.cpp (properties, adding, lookup, data cursor, OPC) and
// iPlotChannelDraw.cpp (painting).

#include <memory>
#include <vector>

#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotChannelOPC.h"

enum TiPlotInterpolationStyle {
  ipistStraightLine, ipistCubicSpline, ipistPolynomial, ipistRational, ipistDifferential, ipistDifferentialTerminated
};
enum TiPlotHighLowStyle { iphlsOpenClose, iphlsCandleStick };
enum TiPlotDigitalReferenceStyle { ipdrScale, ipdrPercent };
enum TiOPCXValueSourceStyle {
  iopcxvsOPCServerTimeStamp, iopcxvsSystemTimeStamp, iopcxvsElapsedTime, iopcxvsElapsedSeconds, iopcxvsOPCItem
};


// The value an interpolated trace drew in one pixel column (Null: nothing drawn there).
class TiPlotPixelPoint {
public:
  bool Null = true;
  Integer XPixel = 0;
  double YValue = 0;
};

// The OPC settings (published) come from TiPlotChannelOPC: the first item gives Y, or X when the
// second gives Y (OPCXValueSource iopcxvsOPCItem).
class TiPlotChannel : public TiPlotChannelCustom, public TiPlotChannelOPC {
  PUBLISHED_CLASS(TiPlotChannel)
  TiPlotChannel(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotChannel() override;

  // ---- published --------------------------------------------------------------------------------
  // Straight traces collapse the points of each pixel column into one stroke.
  bool FastDrawEnabled() const { return FFastDrawEnabled; }
  void SetFastDrawEnabled(bool Value) { SetBooleanProperty(Value, FFastDrawEnabled, &TiPlotObject::DoChange); }
  // False: an add whose X goes against the direction of the first two points raises.
  bool AllowOutOfOrderXValues() const { return FAllowOutOfOrderXValues; }
  void SetAllowOutOfOrderXValues(bool Value) { FAllowOutOfOrderXValues = Value; }
  // The drawing range is found by testing every point instead of searching.
  bool DrawOutOfOrderXValues() const { return FDrawOutOfOrderXValues; }
  void SetDrawOutOfOrderXValues(bool Value) {
    SetBooleanProperty(Value, FDrawOutOfOrderXValues, &TiPlotObject::DoChange);
  }
  bool ResetStartTimeOnFirstDataPoint() const { return FResetStartTimeOnFirstDataPoint; }
  void SetResetStartTimeOnFirstDataPoint(bool Value) { FResetStartTimeOnFirstDataPoint = Value; }
  TiPlotInterpolationStyle InterpolationStyle() const { return FInterpolationStyle; }
  void SetInterpolationStyle(TiPlotInterpolationStyle Value) {
    SetEnumProperty(Value, FInterpolationStyle, &TiPlotObject::DoChange);
  }
  bool FillEnabled() const { return FFillEnabled; }
  void SetFillEnabled(bool Value) { SetBooleanProperty(Value, FFillEnabled, &TiPlotObject::DoChange); }
  // The Y value fills reach.
  double FillReference() const { return FFillReference; }
  void SetFillReference(double Value) { SetDoubleProperty(Value, FFillReference, &TiPlotObject::DoChange); }
  TBrushStyle FillStyle() const { return FFillStyle; }
  void SetFillStyle(TBrushStyle Value) { SetEnumProperty(Value, FFillStyle, &TiPlotObject::DoChange); }
  TColor FillColor() const { return FFillColor; }
  void SetFillColor(TColor Value) { SetColorProperty(Value, FFillColor, &TiPlotObject::DoChange); }
  bool FillUseChannelColor() const { return FFillUseChannelColor; }
  void SetFillUseChannelColor(bool Value) { SetBooleanProperty(Value, FFillUseChannelColor, &TiPlotObject::DoChange); }
  // A trace between two levels: high where Y is not 0.
  bool DigitalEnabled() const { return FDigitalEnabled; }
  void SetDigitalEnabled(bool Value) { SetBooleanProperty(Value, FDigitalEnabled, &TiPlotObject::DoChange); }
  TiPlotDigitalReferenceStyle DigitalReferenceStyle() const { return FDigitalReferenceStyle; }
  void SetDigitalReferenceStyle(TiPlotDigitalReferenceStyle Value) {
    SetEnumProperty(Value, FDigitalReferenceStyle, &TiPlotObject::DoChange);
  }
  double DigitalReferenceLow() const { return FDigitalReferenceLow; }
  void SetDigitalReferenceLow(double Value) { SetDoubleProperty(Value, FDigitalReferenceLow, &TiPlotObject::DoChange); }
  double DigitalReferenceHigh() const { return FDigitalReferenceHigh; }
  void SetDigitalReferenceHigh(double Value) {
    SetDoubleProperty(Value, FDigitalReferenceHigh, &TiPlotObject::DoChange);
  }
  TiPlotHighLowStyle HighLowStyle() const { return FHighLowStyle; }
  void SetHighLowStyle(TiPlotHighLowStyle Value) { SetEnumProperty(Value, FHighLowStyle, &TiPlotObject::DoChange); }
  bool HighLowEnabled() const { return FHighLowEnabled; }
  void SetHighLowEnabled(bool Value) { SetBooleanProperty(Value, FHighLowEnabled, &TiPlotObject::DoChange); }
  TColor HighLowBarColor() const { return FHighLowBarColor; }
  void SetHighLowBarColor(TColor Value) { SetColorProperty(Value, FHighLowBarColor, &TiPlotObject::DoChange); }
  double HighLowBarWidth() const { return FHighLowBarWidth; }
  void SetHighLowBarWidth(double Value) { SetDoubleProperty(Value, FHighLowBarWidth, &TiPlotObject::DoChange); }
  bool HighLowOpenShow() const { return FHighLowOpenShow; }
  void SetHighLowOpenShow(bool Value) { SetBooleanProperty(Value, FHighLowOpenShow, &TiPlotObject::DoChange); }
  TColor HighLowOpenColor() const { return FHighLowOpenColor; }
  void SetHighLowOpenColor(TColor Value) { SetColorProperty(Value, FHighLowOpenColor, &TiPlotObject::DoChange); }
  double HighLowOpenWidth() const { return FHighLowOpenWidth; }
  void SetHighLowOpenWidth(double Value) { SetDoubleProperty(Value, FHighLowOpenWidth, &TiPlotObject::DoChange); }
  double HighLowOpenHeight() const { return FHighLowOpenHeight; }
  void SetHighLowOpenHeight(double Value) { SetDoubleProperty(Value, FHighLowOpenHeight, &TiPlotObject::DoChange); }
  bool HighLowCloseShow() const { return FHighLowCloseShow; }
  void SetHighLowCloseShow(bool Value) { SetBooleanProperty(Value, FHighLowCloseShow, &TiPlotObject::DoChange); }
  TColor HighLowCloseColor() const { return FHighLowCloseColor; }
  void SetHighLowCloseColor(TColor Value) { SetColorProperty(Value, FHighLowCloseColor, &TiPlotObject::DoChange); }
  double HighLowCloseWidth() const { return FHighLowCloseWidth; }
  void SetHighLowCloseWidth(double Value) { SetDoubleProperty(Value, FHighLowCloseWidth, &TiPlotObject::DoChange); }
  double HighLowCloseHeight() const { return FHighLowCloseHeight; }
  void SetHighLowCloseHeight(double Value) {
    SetDoubleProperty(Value, FHighLowCloseHeight, &TiPlotObject::DoChange);
  }
  TColor HighLowShadowColor() const { return FHighLowShadowColor; }
  void SetHighLowShadowColor(TColor Value) { SetColorProperty(Value, FHighLowShadowColor, &TiPlotObject::DoChange); }
  TColor HighLowBullishColor() const { return FHighLowBullishColor; }
  void SetHighLowBullishColor(TColor Value) { SetColorProperty(Value, FHighLowBullishColor, &TiPlotObject::DoChange); }
  TColor HighLowBearishColor() const { return FHighLowBearishColor; }
  void SetHighLowBearishColor(TColor Value) { SetColorProperty(Value, FHighLowBearishColor, &TiPlotObject::DoChange); }
  bool BarEnabled() const { return FBarEnabled; }
  void SetBarEnabled(bool Value) { SetBooleanProperty(Value, FBarEnabled, &TiPlotObject::DoChange); }
  bool BarPenUseChannelColor() const { return FBarPenUseChannelColor; }
  void SetBarPenUseChannelColor(bool Value) {
    SetBooleanProperty(Value, FBarPenUseChannelColor, &TiPlotObject::DoChange);
  }
  bool BarBrushUseChannelColor() const { return FBarBrushUseChannelColor; }
  void SetBarBrushUseChannelColor(bool Value) {
    SetBooleanProperty(Value, FBarBrushUseChannelColor, &TiPlotObject::DoChange);
  }
  // The bar appearance held by the list (each write notifies).
  double BarReference() const { return DataList()->StoredBarReference; }
  void SetBarReference(double Value) { SetStored(DataList()->StoredBarReference, Value); }
  double BarWidth() const { return DataList()->StoredBarWidth; }
  void SetBarWidth(double Value) { SetStored(DataList()->StoredBarWidth, Value); }
  TColor BarPenColor() const { return DataList()->StoredBarPenColor; }
  void SetBarPenColor(TColor Value) { SetStored(DataList()->StoredBarPenColor, Value); }
  Integer BarPenWidth() const { return DataList()->StoredBarPenWidth; }
  void SetBarPenWidth(Integer Value) { SetStored(DataList()->StoredBarPenWidth, Value); }
  TPenStyle BarPenStyle() const { return DataList()->StoredBarPenStyle; }
  void SetBarPenStyle(TPenStyle Value) { SetStored(DataList()->StoredBarPenStyle, Value); }
  TColor BarBrushColor() const { return DataList()->StoredBarBrushColor; }
  void SetBarBrushColor(TColor Value) { SetStored(DataList()->StoredBarBrushColor, Value); }
  TBrushStyle BarBrushStyle() const { return DataList()->StoredBarBrushStyle; }
  void SetBarBrushStyle(TBrushStyle Value) { SetStored(DataList()->StoredBarBrushStyle, Value); }
  TiOPCXValueSourceStyle OPCXValueSource() const { return FOPCXValueSource; }
  void SetOPCXValueSource(TiOPCXValueSourceStyle Value) { FOPCXValueSource = Value; }

  // ---- public -------------------------------------------------------------------------------------
  // The origin of the elapsed-time adds (a day count).
  double ElapsedStartTime() const { return FElapsedStartTime; }
  void SetElapsedStartTime(double Value) { FElapsedStartTime = Value; }

  // ---- adding (each returns the new point's index) ------------------------------------------------
  Integer AddXY(double X, double Y) override;
  Integer AddXNull(double X);
  Integer AddXEmpty(double X);
  // X = now (a day count); no order check.
  Integer AddYNow(double Y);
  // X = the time since ElapsedStartTime, in days or in seconds.
  Integer AddYElapsedTime(double Y);
  Integer AddYElapsedSeconds(double Y);
  // A one-dimensional array of Y values from the last point's X on, XInterval apart.
  void AddYArray(double XInterval, const Variant& YData);
  // High, low, open and close (kept by the full-feature data style only); all four feed the
  // Y axis's tracking. No statistics, no log.
  Integer AddHighLow(double X, double High, double Low, double Open, double Close);
  void ResetElapsedStartTime();

  // ---- lookup ---------------------------------------------------------------------------------------
  // The point with the smallest X not below TargetValue (largest not above, for decreasing X);
  // -1 outside the data, without points or without an X axis.
  Integer CalcIndex(double TargetValue);
  // Y at XValue on the straight line between the neighbouring points (measured in X-axis
  // pixels), or the held level of a digital channel; false where there is no value.
  bool GetYInterpolated(double XValue, double& YValue) { return InterpolateY(XValue, YValue, true); }
  // What a data cursor reads at X, by interpolation style.
  TiPlotDataPointStatus GetCursorYValue(double X, double& Y);
  // The channel's value at X worked out from its points, whatever was drawn: on the line between
  // the neighbours, the held level or step, or the curve through the points. Null in a gap or at
  // a pole of the curve, Empty beyond the points.
  TiPlotDataPointStatus GetValueAt(double X, double& Y);

  // ---- per point ------------------------------------------------------------------------------------
  double GetDataHigh(Integer Index) { return DataList()->GetHigh(Index); }
  void SetDataHigh(Integer Index, double Value) { SetValue(&TiPlotDataCustomList::SetHigh, Index, Value); }
  double GetDataLow(Integer Index) { return DataList()->GetLow(Index); }
  void SetDataLow(Integer Index, double Value) { SetValue(&TiPlotDataCustomList::SetLow, Index, Value); }
  double GetDataOpen(Integer Index) { return DataList()->GetOpen(Index); }
  void SetDataOpen(Integer Index, double Value) { SetValue(&TiPlotDataCustomList::SetOpen, Index, Value); }
  double GetDataClose(Integer Index) { return DataList()->GetClose(Index); }
  void SetDataClose(Integer Index, double Value) { SetValue(&TiPlotDataCustomList::SetClose, Index, Value); }
  bool GetDataBarVisible(Integer Index) { return DataList()->GetBarVisible(Index); }
  void SetDataBarVisible(Integer Index, bool Value) { SetValue(&TiPlotDataCustomList::SetBarVisible, Index, Value); }
  double GetDataBarReference(Integer Index) { return DataList()->GetBarReference(Index); }
  void SetDataBarReference(Integer Index, double Value) { SetValue(&TiPlotDataCustomList::SetBarReference, Index, Value); }
  double GetDataBarWidth(Integer Index) { return DataList()->GetBarWidth(Index); }
  void SetDataBarWidth(Integer Index, double Value) { SetValue(&TiPlotDataCustomList::SetBarWidth, Index, Value); }
  TColor GetDataBarPenColor(Integer Index) { return DataList()->GetBarPenColor(Index); }
  void SetDataBarPenColor(Integer Index, TColor Value) { SetValue(&TiPlotDataCustomList::SetBarPenColor, Index, Value); }
  Integer GetDataBarPenWidth(Integer Index) { return DataList()->GetBarPenWidth(Index); }
  void SetDataBarPenWidth(Integer Index, Integer Value) { SetValue(&TiPlotDataCustomList::SetBarPenWidth, Index, Value); }
  TPenStyle GetDataBarPenStyle(Integer Index) { return DataList()->GetBarPenStyle(Index); }
  void SetDataBarPenStyle(Integer Index, TPenStyle Value) { SetValue(&TiPlotDataCustomList::SetBarPenStyle, Index, Value); }
  TColor GetDataBarBrushColor(Integer Index) { return DataList()->GetBarBrushColor(Index); }
  void SetDataBarBrushColor(Integer Index, TColor Value) { SetValue(&TiPlotDataCustomList::SetBarBrushColor, Index, Value); }
  TBrushStyle GetDataBarBrushStyle(Integer Index) { return DataList()->GetBarBrushStyle(Index); }
  void SetDataBarBrushStyle(Integer Index, TBrushStyle Value) { SetValue(&TiPlotDataCustomList::SetBarBrushStyle, Index, Value); }

  // ---- OPC --------------------------------------------------------------------------------------------
  void OPCActivate();
  void OPCActivateSuspend();
  void OPCDeactivate();
  void OPCUpdateSuspend();
  void OPCUpdateResume();

  // ---- the channel contract ---------------------------------------------------------------------
  void CalcStartIndex() override;
  void CalcStopIndex() override;
  double GetXDrawMax() override;
  double GetXDrawMin() override;
  double GetYDrawMax() override;
  double GetYDrawMin() override;
  void UpdateDataCursor(TiPlotDataCursor* Cursor) override;
  // A right click within 10 pixels of the line also hits the channel.
  bool iHitTest(const TiPlotMouseData& MouseData) override;
  void DoInsert() override;

  // ---- painting (iPlotChannelDraw.cpp) ---------------------------------------------------------------
  void PrepareDraw(TCanvas* Canvas) override;
  void Draw(TCanvas* Canvas, TColor BackGroundColor) override;
  void DrawTrace(TCanvas* Canvas, bool Reversed, TColor BackgroundColor) override;
  void DrawMarkers(TCanvas* Canvas, bool Reversed, TColor BackgroundColor) override;
  // The pixel range the interpolated traces' values cover, and the value drawn at a pixel
  // column (Null when nothing was drawn there).
  Integer PixelListStart() const { return FPixelListStart; }
  Integer PixelListStop() const { return FPixelListStop; }
  const TiPlotPixelPoint& PixelListItem(Integer XPixel) const;
  // GetYInterpolated, measuring the distances along X in axis pixels or in X units.
  bool InterpolateY(double XValue, double& YValue, bool InPixels);
  // GetValueAt for the spline, polynomial and rational styles.
  TiPlotDataPointStatus CurveValueAt(double X, double& Y);

protected:
  bool BarsShown() override { return FBarEnabled; }
  bool GetDataBarShown(Integer Index) override { return FBarEnabled && GetDataBarVisible(Index); }
  // From X - W / 2 to X + W / 2 and from the bar's reference to Y, in pixels.
  TRect GetDataBarRect(Integer Index) override;
  String StatusYText(TiPlotDataPointStatus Status, double Y) override;
  // An inverse-delta read-out in the X axis's plain value format.
  String InverseDeltaXText(double X) override;

private:
  template <class T>
  void SetValue(void (TiPlotDataCustomList::*Setter)(Integer, T), Integer Index, T Value) {
    (DataList()->*Setter)(Index, Value);
    DoChange();
  }
  void ApplyResetRule();
  void CheckXOrder(double X);
  // The direction of X from the first two points.
  void UpdateXIncreasing();
  Integer FindIndex(double TargetValue);
  void OPCNewData(TObject* Sender);
  void OPCAfterGroupUpdate(TObject* Sender, const String& GroupName);

  // ---- painting helpers (iPlotChannelDraw.cpp)
  void DrawFill(TCanvas* Canvas, bool Reversed);
  void DrawBars(TCanvas* Canvas, TColor BackgroundColor);
  void DrawHighLowOpenClose(TCanvas* Canvas, TColor BackgroundColor);
  void DrawHighLowCandleStick(TCanvas* Canvas, TColor BackgroundColor);
  void DrawFast(TCanvas* Canvas, bool Reversed);
  void DrawDifferential(TCanvas* Canvas, bool Reversed);
  void DrawDigital(TCanvas* Canvas, bool Reversed);
  // The spline, polynomial or rational curve through the points.
  void DrawInterpolated(TCanvas* Canvas, bool Reversed);
  // Calls Visit(Index) for every point of the drawing range that is neither Null nor Empty.
  template <class F>
  void ForEachValidPoint(F Visit) {
    for (Integer i = std::max(DrawStartIndex(), 0); i <= DrawStopIndex(); ++i)
      if (GetDataValid(i)) Visit(i);
  }
  // The pen and brush of the high/low symbols; false when they are not drawn.
  bool PrepareHighLow(TCanvas* Canvas, TColor BackgroundColor);
  // The curve through the points (X ascending) from its first to its last X, one value per
  // pixel column, with the fill lines when filling is on.
  template <class Curve>
  void DrawCurve(TCanvas* Canvas, bool Reversed, double FirstX, double LastX, Curve Evaluate);
  void SetPixelListValue(Integer XPixel, double YValue);
  // The fill colour: the channel's or FillColor.
  TColor FillBrushColor() const { return FFillUseChannelColor ? Color() : FFillColor; }
  // Whether DrawFast may take runs of one pixel column at once: X runs one way and maps to
  // pixels in order.
  bool ColumnRunsUsable();

  std::vector<TiPlotPixelPoint> FPixelList;
  Integer FPixelListStart = 0;
  Integer FPixelListStop = 0;
  Integer FPixelsHigh = 0;
  Integer FPixelsLow = 0;
  bool FXIncreasing = true;
  bool FFastDrawEnabled = true;
  bool FAllowOutOfOrderXValues = true;
  bool FDrawOutOfOrderXValues = false;
  bool FResetStartTimeOnFirstDataPoint = false;
  TiPlotInterpolationStyle FInterpolationStyle = ipistStraightLine;
  double FElapsedStartTime = 0;
  bool FFillEnabled = false;
  double FFillReference = 0;
  bool FFillUseChannelColor = true;
  TBrushStyle FFillStyle = bsSolid;
  TColor FFillColor = 0;
  TiPlotHighLowStyle FHighLowStyle = iphlsOpenClose;
  bool FHighLowEnabled = false;
  TColor FHighLowBarColor = 16776960;
  double FHighLowBarWidth = 0.5;
  bool FHighLowOpenShow = true;
  TColor FHighLowOpenColor = 65280;
  double FHighLowOpenWidth = 1;
  double FHighLowOpenHeight = 1;
  bool FHighLowCloseShow = true;
  TColor FHighLowCloseColor = 255;
  double FHighLowCloseWidth = 1;
  double FHighLowCloseHeight = 1;
  TColor FHighLowShadowColor = 8421504;
  TColor FHighLowBullishColor = 16777215;
  TColor FHighLowBearishColor = 8421504;
  bool FDigitalEnabled = false;
  double FDigitalReferenceLow = 10;
  double FDigitalReferenceHigh = 90;
  TiPlotDigitalReferenceStyle FDigitalReferenceStyle = ipdrScale;
  TiOPCXValueSourceStyle FOPCXValueSource = iopcxvsOPCServerTimeStamp;
  bool FBarEnabled = false;
  bool FBarPenUseChannelColor = true;
  bool FBarBrushUseChannelColor = true;
};
