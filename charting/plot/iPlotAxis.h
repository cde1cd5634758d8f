#pragma once
// TiPlotAxis and its two kinds, TiPlotXAxis and TiPlotYAxis: what the plot core needs of an
// axis. An axis is a layout object; a cartesian one (CartesianStyle other than ipcsNone) lies
// inside the data view and takes no room in the stacks; AlignRefAxisName makes it copy the
// extent of another axis of its direction. The scaling, ticks, labels, tracking and drawing
// extend this class.

#include "charting/plot/iPlotObject.h"

class TiPlotAxis : public TiPlotLayoutObject {
  PUBLISHED_CLASS(TiPlotAxis)
  TiPlotAxis(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
             const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);

  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { SetStringProperty(Value, FTitle, &TiPlotObject::DoLayoutChange); }
  TiPlotCartesianStyle CartesianStyle() const { return FCartesianStyle; }
  void SetCartesianStyle(TiPlotCartesianStyle Value);
  const String& CartesianChildRefAxisName() const { return FCartesianChildRefAxisName; }
  void SetCartesianChildRefAxisName(const String& Value);
  double CartesianChildRefValue() const { return FCartesianChildRefValue; }
  void SetCartesianChildRefValue(double Value) { SetDoubleProperty(Value, FCartesianChildRefValue, &TiPlotObject::DoChange); }
  const String& AlignRefAxisName() const { return FAlignRefAxisName; }
  void SetAlignRefAxisName(const String& Value);
  bool TrackingEnabled() const { return FTrackingEnabled; }
  void SetTrackingEnabled(bool Value) { SetBooleanProperty(Value, FTrackingEnabled, &TiPlotObject::DoChange); }
  // Mouse and key actions on this axis are applied to every other axis of its direction.
  bool MasterUIInput() const { return FMasterUIInput; }
  void SetMasterUIInput(bool Value) { FMasterUIInput = Value; }

  bool IsCartesian() const { return FCartesianStyle != ipcsNone; }
  // The axes named by CartesianChildRefAxisName and AlignRefAxisName, once the layout resolved
  // them; forgotten when that axis goes or the name changes.
  TiPlotAxis* CartesianChildRefAxis() const { return FCartesianChildRefAxis; }
  void SetCartesianChildRefAxis(TiPlotAxis* Value) { FCartesianChildRefAxis = Value; }
  TiPlotAxis* AlignRefAxis() const { return FAlignRefAxis; }
  void SetAlignRefAxis(TiPlotAxis* Value) { FAlignRefAxis = Value; }

  // The rectangle of the scale inside the draw rectangle; the plain axis uses all of it.
  TRect ScaleRect() const { return FScaleRect; }
  virtual void CalcScaleRect() { FScaleRect = DrawRect(); }
  // The tick pass of every paint (before and after the layout).
  virtual void CalcTicks(TCanvas* /*Canvas*/) {}
  // The pixel of a value along the scale (0 to 100 across ScaleRect for the plain axis).
  virtual Integer PositionToPixels(double Value);
  // Forget where the first point aligned the axis (the plot's data were cleared).
  virtual void ResetFirstAlign() {}

  void NotificationRemove(TObject* Sender) override;

protected:
  TRect FScaleRect;

private:
  String FTitle;
  TiPlotCartesianStyle FCartesianStyle = ipcsNone;
  String FCartesianChildRefAxisName;
  double FCartesianChildRefValue = 0;
  String FAlignRefAxisName;
  bool FTrackingEnabled = true;
  bool FMasterUIInput = false;
  TiPlotAxis* FCartesianChildRefAxis = nullptr;
  TiPlotAxis* FAlignRefAxis = nullptr;
};

class TiPlotXAxis : public TiPlotAxis {
  PUBLISHED_CLASS(TiPlotXAxis)
  using TiPlotAxis::TiPlotAxis;
};

class TiPlotYAxis : public TiPlotAxis {
  PUBLISHED_CLASS(TiPlotYAxis)
  using TiPlotAxis::TiPlotAxis;
};
