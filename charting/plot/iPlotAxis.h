#pragma once
// TiPlotAxis and its two kinds, TiPlotXAxis and TiPlotYAxis (which add only their construction
// defaults). An axis maps the values Min .. Min + Span onto a strip of pixels along one side of
// the data view; it keeps that range following the data as channels add points (tracking), lets
// the user scroll and zoom it, chooses its ticks, turns values into label, cursor and legend
// texts, and draws its scale, labels and title. Every object that places something in data
// coordinates converts through the mapping operations here.
//
// The implementation is split by concern: iPlotAxis.cpp (properties, streaming, notifications),
// iPlotAxisScale.cpp (range, mapping, tracking, zooming), iPlotAxisInput.cpp (mouse, wheel,
// keys, menu), iPlotAxisTicks.cpp (tick computation and the program's own ticks),
// iPlotAxisText.cpp (value formatting) and iPlotAxisDraw.cpp (room, drawing, grid lines).
//
// The range changes only through SetMin, SetSpan and SetMinSpan (which fire the plot's range
// events), except for the "Span_2" stream entry, the switch to a log scale and the month and
// year clamps of the tick computation, which write the fields directly.

#include <memory>
#include <vector>

#include "charting/plot/iPlotObject.h"
#include "platform/system/StringUtils.h"

enum TiPlotTrackingStyle {
  iptsScaleMinMax, iptsScaleMax, iptsScaleMin, iptsScrollSmooth, iptsScrollPage, iptsExpandCollapse,
  iptsExpandCollapseFast, iptsExpandMinMax
};
enum TiPlotTrackingIncrementStyle { iptisMinimum, iptisMajor, iptisMinor };
enum TiPlotAlignFirstStyle { ipafsMin, ipafsMax, ipafsAuto, ipafsNone };
enum TiPlotScaleType { ipstLinear, ipstLog10 };
enum TiPlotAxisMode { ipamScroll, ipamZoom };
enum TiPlotTextFormat { iptfValue, iptfExponent, iptfPrefix, iptfDateTime, iptfPrice32nds, iptfThousands };
enum TiPlotTickType { ipttMajor, ipttMinor };
enum TiQuadSide { iqsLeft, iqsTop, iqsRight, iqsBottom };
// The style of a grid line (the data view's and the axis's DrawGridLines).
enum TiPlotGridLineStyle { ipglsSolid, ipglsDash, ipglsDot };

// One tick of an axis: its value, its pixel and whether it lies on the scale (both set at every
// paint), and the label text of a major tick.
class TiPlotTickObject {
public:
  TiPlotTickType TickType = ipttMajor;
  double Position = 0;
  Integer PositionPixels = 0;
  String Text;
  bool Show = false;
};

class TiPlotAxis : public TiPlotLayoutObject {
  PUBLISHED_CLASS(TiPlotAxis)
  TiPlotAxis(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
             const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotAxis() override;
  // An X axis (TiPlotXAxis) rather than a Y axis: range events ask it for every point of a
  // scrolling chart, so it is a stored answer, not a type test.
  bool IsXAxis() const { return FIsXAxis; }

  // ---- range (iPlotAxisScale.cpp) -------------------------------------------------------------
  double Min() const { return FMin; }
  // Clamped to -1e300 .. 1e300.
  void SetMin(double Value);
  double Span() const { return FSpan; }
  // Held at 1e-300 .. 1e300 (not a number: 1e300).
  void SetSpan(double Value);
  // Sets both, firing each range event once (a log scale turns a Min or Span <= 0 into 1).
  void SetMinSpan(double NewMin, double NewSpan);
  // While set, range changes fire no range events.
  bool BlockMinSpanEvents() const { return FBlockMinSpanEvents; }
  void SetBlockMinSpanEvents(bool Value) { FBlockMinSpanEvents = Value; }
  double Max() const { return FMin + FSpan; }
  double Mid() const { return FSpan / 2 + FMin; }
  bool ReverseScale() const { return FReverseScale; }
  void SetReverseScale(bool Value) { SetBooleanProperty(Value, FReverseScale, &TiPlotObject::DoChange); }
  TiPlotScaleType ScaleType() const { return FScaleType; }
  // Switching to a log scale makes a Min <= 0 into 1 (without range events).
  void SetScaleType(TiPlotScaleType Value);
  TiPlotAxisMode Mode() const { return FMode; }
  void SetMode(TiPlotAxisMode Value) { SetEnumProperty(Value, FMode, &TiPlotObject::DoChange); }
  // Scrolling and zooming by mouse, wheel or key switch tracking off; switching it back on
  // returns to the range saved when it went off (with RestoreValuesOnResume).
  bool TrackingEnabled() const { return FTrackingEnabled; }
  void SetTrackingEnabled(bool Value);
  TiPlotTrackingStyle TrackingStyle() const { return FTrackingStyle; }
  void SetTrackingStyle(TiPlotTrackingStyle Value) { SetEnumProperty(Value, FTrackingStyle, &TiPlotObject::DoChange); }
  TiPlotTrackingIncrementStyle TrackingIncrementStyle() const { return FTrackingIncrementStyle; }
  void SetTrackingIncrementStyle(TiPlotTrackingIncrementStyle Value) {
    SetEnumProperty(Value, FTrackingIncrementStyle, &TiPlotObject::DoChange);
  }
  TiPlotAlignFirstStyle TrackingAlignFirstStyle() const { return FTrackingAlignFirstStyle; }
  void SetTrackingAlignFirstStyle(TiPlotAlignFirstStyle Value) {
    SetEnumProperty(Value, FTrackingAlignFirstStyle, &TiPlotObject::DoChange);
  }
  double TrackingScrollCompressMax() const { return FTrackingScrollCompressMax; }
  void SetTrackingScrollCompressMax(double Value) {
    SetDoubleProperty(Value, FTrackingScrollCompressMax, &TiPlotObject::DoChange);
  }
  double TrackingSpanMinimum() const { return FTrackingSpanMinimum; }
  void SetTrackingSpanMinimum(double Value) { SetDoubleProperty(Value, FTrackingSpanMinimum, &TiPlotObject::DoChange); }
  double TrackingMaxMargin() const { return FTrackingMaxMargin; }
  void SetTrackingMaxMargin(double Value) { SetDoubleProperty(Value, FTrackingMaxMargin, &TiPlotObject::DoChange); }
  double TrackingMinMargin() const { return FTrackingMinMargin; }
  void SetTrackingMinMargin(double Value) { SetDoubleProperty(Value, FTrackingMinMargin, &TiPlotObject::DoChange); }
  bool RestoreValuesOnResume() const { return FRestoreValuesOnResume; }
  void SetRestoreValuesOnResume(bool Value) {
    SetBooleanProperty(Value, FRestoreValuesOnResume, &TiPlotObject::DoChange);
  }
  bool ScrollMinMaxEnabled() const { return FScrollMinMaxEnabled; }
  void SetScrollMinMaxEnabled(bool Value) { SetBooleanProperty(Value, FScrollMinMaxEnabled, &TiPlotObject::DoChange); }
  double ScrollMin() const { return FScrollMin; }
  void SetScrollMin(double Value) { SetDoubleProperty(Value, FScrollMin, &TiPlotObject::DoChange); }
  double ScrollMax() const { return FScrollMax; }
  void SetScrollMax(double Value) { SetDoubleProperty(Value, FScrollMax, &TiPlotObject::DoChange); }
  // Mouse and key actions on this axis are repeated on every other axis of its direction.
  bool MasterUIInput() const { return FMasterUIInput; }
  void SetMasterUIInput(bool Value) { SetBooleanProperty(Value, FMasterUIInput, &TiPlotObject::DoChange); }
  // The factor channels apply to period (delta-X) read-outs of data cursors.
  double CursorScaler() const { return FCursorScaler; }
  void SetCursorScaler(double Value) { SetDoubleProperty(Value, FCursorScaler, &TiPlotObject::DoChange); }
  double MajorIncrement() const { return FMajorIncrement; }
  double MinorIncrement() const { return FMinorIncrement; }

  // ---- mapping (pixels are plot client coordinates; before the first paint all are 0) -------
  // Linear: clamped to -32000 .. 32000; a scale of no length maps everything to its middle.
  Integer PositionToPixels(double Value) const;
  double PixelsToPosition(Integer Pixels) const;
  // The fraction of the range, from the reversed end when ReverseScale.
  double PositionToPercent(double Value) const;
  // A fraction of the data view (a data cursor's position / 100) as a value; a linear axis that
  // is not reversed maps it through its StartPercent .. StopPercent band.
  double PercentToPosition(double Fraction) const;
  Integer WidthToPixels(double Width) const;
  // The value's pixel lies within the scale along the axis, ends included.
  bool PointOnScale(double Value) const;
  bool ValueOnScale(double Value) const { return PointOnScale(Value); }
  Integer GetMinPixels() const { return PositionToPixels(Min()); }
  Integer GetMaxPixels() const { return PositionToPixels(Max()); }
  Integer MinPixels() const { return GetMinPixels(); }
  Integer MaxPixels() const { return GetMaxPixels(); }
  // The scale's length in pixels (width when horizontal, height when vertical).
  Integer ScaleLength() const;
  TRect ScaleRect() const { return FScaleRect; }
  TRect FocusRect() const { return FFocusRect; }
  TiQuadSide QuadSide() const { return FQuadSide; }
  // The scale and focus rectangles and the pixel constants from the draw rectangle (run at the
  // start of every tick computation and by the layout).
  void CalcScaleRect(TCanvas* Canvas);

  // ---- tracking and zooming -------------------------------------------------------------------
  // A channel reports a value added on this axis.
  void NewTrackingData(double Value);
  // The next value is aligned again (the plot's data were cleared).
  void ResetFirstAlign() { FFirstAlignDone = false; }
  void UpdateResumeValues();
  // Fit the range to the channels on this axis: their draw extents, or (fast) their running
  // extents.
  void ZoomToFit();
  void ZoomToFitFast();
  // Linear: the span times Factor about the centre (Factor <= 0 raises); log: by 10^Factor.
  void Zoom(double Factor);
  void ZoomByFactor(double AMin, double ASpan, double AMax, double Exponent);
  void ScrollByFraction(double AMin, double ASpan, double AMax, double Fraction);
  // The range between the rectangle's edges along the axis.
  void ZoomToPixelRect(const TRect& Rect);
  // Min floored and Max ceiled to the tick increment TrackingIncrementStyle names.
  void AlignToTrackingIncrement();
  // Mode, inverted while Ctrl is held down.
  TiPlotAxisMode EffectiveMode() const;

  // ---- ticks (iPlotAxisTicks.cpp) ---------------------------------------------------------------
  double DesiredStart() const { return FDesiredStart; }
  void SetDesiredStart(double Value) { SetDoubleProperty(Value, FDesiredStart, &TiPlotObject::DoChange); }
  double DesiredIncrement() const { return FDesiredIncrement; }
  // Clamped to 0 .. 1e300.
  void SetDesiredIncrement(double Value);
  Integer MinorCount() const { return FMinorCount; }
  void SetMinorCount(Integer Value) { SetIntegerProperty(Value, FMinorCount, &TiPlotObject::DoChange); }
  // The tick computation of every paint (before and after the layout).
  void CalcTicks(TCanvas* Canvas);
  // The program's own ticks, which survive paints while TickListCustom is on.
  bool TickListCustom() const { return FTickListCustom; }
  void SetTickListCustom(bool Value) { FTickListCustom = Value; }
  Integer TickListCount() const { return static_cast<Integer>(FTickList.size()); }
  void TickListClear();
  // Appends a tick (a log scale refuses a Position <= 0) and returns its index.
  Integer TickListAdd(double Position, const String& ALabel, TiPlotTickType Style);
  TiPlotTickObject* GetTickObject(Integer Index) const;
  String GetTickListItemLabel(Integer Index) const { return GetTickObject(Index)->Text; }
  void SetTickListItemLabel(Integer Index, const String& Value);
  double GetTickListItemPosition(Integer Index) const { return GetTickObject(Index)->Position; }
  void SetTickListItemPosition(Integer Index, double Value);
  TiPlotTickType GetTickListItemStyle(Integer Index) const { return GetTickObject(Index)->TickType; }
  void SetTickListItemStyle(Integer Index, TiPlotTickType Value);

  // ---- texts (iPlotAxisText.cpp) ----------------------------------------------------------------
  // With the labels' settings.
  String GetLabelText(double Value);
  // With the cursor's or legend's own settings (the labels' while the use-default flag is on),
  // line breaks made blanks.
  String GetCursorText(double Value);
  String GetLegendText(double Value);
  // As GetCursorText in the plain value format (delta read-outs).
  String GetCursorValueText(double Value);
  // Pixels for the legend's and the cursor's value columns.
  Integer LegendMinWidth(TCanvas* Canvas, TFont* AFont);
  Integer CursorMinWidth(TCanvas* Canvas, TFont* AFont);
  // A customize-label handler's text (through the plot) replaces the label being made.
  const String& CustomizeLabelEventText() const { return FCustomizeLabelEventText; }
  void SetCustomizeLabelEventText(const String& Value);
  // Value as text in FormatStyle; grows MinLength to the text's length while the widest label
  // is measured with AutoAdjust. Never raises: a failure reads "Error".
  String FormatValue(TiPlotTextFormat FormatStyle, const String& DateTimePattern, double& MinLength, bool AutoAdjust,
                     Integer Precision, TiPrecisionStyle PrecisionStyle, double Value);

  Integer LabelsPrecision() const { return FLabelsPrecision; }
  void SetLabelsPrecision(Integer Value) { SetIntegerProperty(Value, FLabelsPrecision, &TiPlotObject::DoChange); }
  TiPrecisionStyle LabelsPrecisionStyle() const { return FLabelsPrecisionStyle; }
  void SetLabelsPrecisionStyle(TiPrecisionStyle Value) {
    SetEnumProperty(Value, FLabelsPrecisionStyle, &TiPlotObject::DoChange);
  }
  TiPlotTextFormat LabelsFormatStyle() const { return FLabelsFormatStyle; }
  void SetLabelsFormatStyle(TiPlotTextFormat Value) { SetEnumProperty(Value, FLabelsFormatStyle, &TiPlotObject::DoChange); }
  const String& DateTimeFormat() const { return FDateTimeFormat; }
  void SetDateTimeFormat(const String& Value) { SetStringProperty(Value, FDateTimeFormat, &TiPlotObject::DoChange); }
  double LabelsMinLength() const { return FLabelsMinLength; }
  void SetLabelsMinLength(double Value) { SetDoubleProperty(Value, FLabelsMinLength, &TiPlotObject::DoChange); }
  bool LabelsMinLengthAutoAdjust() const { return FLabelsMinLengthAutoAdjust; }
  void SetLabelsMinLengthAutoAdjust(bool Value) {
    SetBooleanProperty(Value, FLabelsMinLengthAutoAdjust, &TiPlotObject::DoChange);
  }

  // The cursor's and the legend's own text settings.
#define I_PLOT_AXIS_TEXT_SETTINGS(Use)                                                                          \
  bool Use##UseDefaultFormat() const { return F##Use.UseDefaultFormat; }                                        \
  void Set##Use##UseDefaultFormat(bool Value) {                                                                 \
    SetBooleanProperty(Value, F##Use.UseDefaultFormat, &TiPlotObject::DoChange);                                \
  }                                                                                                             \
  TiPlotTextFormat Use##FormatStyle() const { return F##Use.FormatStyle; }                                      \
  void Set##Use##FormatStyle(TiPlotTextFormat Value) { SetEnumProperty(Value, F##Use.FormatStyle, &TiPlotObject::DoChange); } \
  const String& Use##DateTimeFormat() const { return F##Use.DateTimeFormat; }                                   \
  void Set##Use##DateTimeFormat(const String& Value) {                                                          \
    SetStringProperty(Value, F##Use.DateTimeFormat, &TiPlotObject::DoChange);                                   \
  }                                                                                                             \
  TiPrecisionStyle Use##PrecisionStyle() const { return F##Use.PrecisionStyle; }                                \
  void Set##Use##PrecisionStyle(TiPrecisionStyle Value) {                                                       \
    SetEnumProperty(Value, F##Use.PrecisionStyle, &TiPlotObject::DoChange);                                     \
  }                                                                                                             \
  Integer Use##Precision() const { return F##Use.Precision; }                                                   \
  void Set##Use##Precision(Integer Value) { SetIntegerProperty(Value, F##Use.Precision, &TiPlotObject::DoChange); } \
  double Use##MinLength() const { return F##Use.MinLength; }                                                    \
  void Set##Use##MinLength(double Value) { SetDoubleProperty(Value, F##Use.MinLength, &TiPlotObject::DoChange); } \
  bool Use##MinLengthAutoAdjust() const { return F##Use.MinLengthAutoAdjust; }                                  \
  void Set##Use##MinLengthAutoAdjust(bool Value) {                                                              \
    SetBooleanProperty(Value, F##Use.MinLengthAutoAdjust, &TiPlotObject::DoChange);                             \
  }
  I_PLOT_AXIS_TEXT_SETTINGS(Cursor)
  I_PLOT_AXIS_TEXT_SETTINGS(Legend)
#undef I_PLOT_AXIS_TEXT_SETTINGS

  // ---- appearance and room (iPlotAxisDraw.cpp) -------------------------------------------------
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { SetStringProperty(Value, FTitle, &TiPlotObject::DoChange); }
  bool TitleShow() const { return FTitleShow; }
  void SetTitleShow(bool Value) { SetBooleanProperty(Value, FTitleShow, &TiPlotObject::DoChange); }
  bool TitleRotated() const { return FTitleRotated; }
  void SetTitleRotated(bool Value) { SetBooleanProperty(Value, FTitleRotated, &TiPlotObject::DoChange); }
  double TitleMargin() const { return FTitleMargin; }
  void SetTitleMargin(double Value) { SetDoubleProperty(Value, FTitleMargin, &TiPlotObject::DoChange); }
  TFont* TitleFont() const { return FTitleFont.get(); }
  void SetTitleFont(TFont* Value) { FTitleFont->Assign(Value); }
  Integer InnerMargin() const { return FInnerMargin; }
  void SetInnerMargin(Integer Value) { SetIntegerProperty(Value, FInnerMargin, &TiPlotObject::DoChange); }
  Integer OuterMargin() const { return FOuterMargin; }
  void SetOuterMargin(Integer Value) { SetIntegerProperty(Value, FOuterMargin, &TiPlotObject::DoChange); }
  Integer MajorLength() const { return FMajorLength; }
  void SetMajorLength(Integer Value) { SetIntegerProperty(Value, FMajorLength, &TiPlotObject::DoChange); }
  Integer MinorLength() const { return FMinorLength; }
  void SetMinorLength(Integer Value) { SetIntegerProperty(Value, FMinorLength, &TiPlotObject::DoChange); }
  bool LabelsVisible() const { return FLabelsVisible; }
  void SetLabelsVisible(bool Value) { SetBooleanProperty(Value, FLabelsVisible, &TiPlotObject::DoChange); }
  double LabelsMargin() const { return FLabelsMargin; }
  void SetLabelsMargin(double Value) { SetDoubleProperty(Value, FLabelsMargin, &TiPlotObject::DoChange); }
  TFont* LabelsFont() const { return FLabelsFont.get(); }
  void SetLabelsFont(TFont* Value) { FLabelsFont->Assign(Value); }
  double LabelSeparation() const { return FLabelSeparation; }
  void SetLabelSeparation(double Value) { SetDoubleProperty(Value, FLabelSeparation, &TiPlotObject::DoChange); }
  TiRotationAngle LabelsRotation() const { return FLabelsRotation; }
  void SetLabelsRotation(TiRotationAngle Value) { SetEnumProperty(Value, FLabelsRotation, &TiPlotObject::DoChange); }
  bool ScaleLineShow() const { return FScaleLineShow; }
  void SetScaleLineShow(bool Value) { SetBooleanProperty(Value, FScaleLineShow, &TiPlotObject::DoChange); }
  bool ScaleLinesShow() const { return FScaleLinesShow; }
  void SetScaleLinesShow(bool Value) { SetBooleanProperty(Value, FScaleLinesShow, &TiPlotObject::DoChange); }
  TColor ScaleLinesColor() const { return FScaleLinesColor; }
  void SetScaleLinesColor(TColor Value) { SetColorProperty(Value, FScaleLinesColor, &TiPlotObject::DoChange); }
  double StackingEndsMargin() const { return FStackingEndsMargin; }
  void SetStackingEndsMargin(double Value) { SetDoubleProperty(Value, FStackingEndsMargin, &TiPlotObject::DoChange); }
  bool GridLinesVisible() const { return FGridLinesVisible; }
  void SetGridLinesVisible(bool Value) { SetBooleanProperty(Value, FGridLinesVisible, &TiPlotObject::DoChange); }

  // A cartesian axis (CartesianStyle other than ipcsNone) lies inside the data view and takes no
  // room in the stacks; a child stands at CartesianChildRefValue of the axis of the other
  // direction that CartesianChildRefAxisName names. AlignRefAxisName makes the axis copy the
  // extent of an axis of its own direction.
  TiPlotCartesianStyle CartesianStyle() const { return FCartesianStyle; }
  void SetCartesianStyle(TiPlotCartesianStyle Value) {
    SetEnumProperty(Value, FCartesianStyle, &TiPlotObject::DoLayoutChange);
  }
  const String& CartesianChildRefAxisName() const { return FCartesianChildRefAxisName; }
  void SetCartesianChildRefAxisName(const String& Value);
  double CartesianChildRefValue() const { return FCartesianChildRefValue; }
  void SetCartesianChildRefValue(double Value) {
    SetDoubleProperty(Value, FCartesianChildRefValue, &TiPlotObject::DoChange);
  }
  const String& AlignRefAxisName() const { return FAlignRefAxisName; }
  void SetAlignRefAxisName(const String& Value);
  bool IsCartesian() const { return FCartesianStyle != ipcsNone; }
  // The named reference axes, looked up once and kept until the name changes or the axis goes.
  TiPlotAxis* GetCartesianRefAxis();
  TiPlotAxis* GetAlignRefAxis();

  // The data view's grid: one line across Rect at every shown tick.
  void DrawGridLines(TCanvas* Canvas, const TRect& Rect, Integer MinorWidth, Integer MajorWidth, TColor MinorColor,
                     TColor MajorColor, TiPlotGridLineStyle MinorStyle, TiPlotGridLineStyle MajorStyle,
                     bool ShowMinors, bool ShowMajors);
  Integer GetRequiredWidth(TCanvas* Canvas) override;
  Integer GetRequiredOverhang(TCanvas* Canvas) override;
  void PrepareDraw(TCanvas* Canvas) override;
  void Draw(TCanvas* Canvas, TColor BackGroundColor) override;

  // ---- objects and input (iPlotAxisInput.cpp) ---------------------------------------------------
  void NotificationRemove(TObject* Sender) override;
  void NotificationRename(TObject* Sender) override;
  void NotificationSetFocus(TObject* Sender) override;
  // A point hits the focus rectangle, its right and bottom edges out.
  bool iHitTest(const TiPlotMouseData& MouseData) override;
  void DoMouseHint(const TiPlotMouseData& MouseData, TiHintData& HintData) override;
  void DoMouseLeft(const TiPlotMouseData& MouseData) override;
  void DoMouseMove(const TiPlotMouseData& MouseData) override;
  void DoMouseUp(const TiPlotMouseData& MouseData) override;
  bool DoMouseWheel(Integer WheelDelta, TShiftState Shift, Integer X, Integer Y) override;
  TCursor GetMouseCursor(TPoint Point) override;
  void iKeyDown(Word& CharCode, TShiftState Shift, TPopupMenu* PopupMenu) override;
  void PreparePopupMenu(TPopupMenu* PopupMenu) override;

protected:
  void DefineProperties(TFiler* Filer) override;

  bool FIsXAxis = false;

private:
  // The text settings of the cursor and of the legend.
  struct TTextSettings {
    bool UseDefaultFormat = true;
    TiPlotTextFormat FormatStyle = iptfValue;
    String DateTimeFormat = u"hh:nn:ss";
    TiPrecisionStyle PrecisionStyle = ipsSignificantDigits;
    Integer Precision = 3;
    double MinLength = 5.0;
    bool MinLengthAutoAdjust = false;
  };

  // iPlotAxisScale.cpp
  void FireRangeEvents(double OldMin, double OldSpan);
  // The min-span-change-finished event when the range moved since FMouseDownMin/Span.
  void FinishRangeChange();
  // ---- iPlotAxisTicks.cpp
  void ClearTicks();
  void AddTick(TiPlotTickType TickType, double Value);
  void UpdateTickPixels();
  void CalcLinearIncrement(Integer E, double& Increment, Integer& Count) const;
  void CalcDateTimeIncrement(Integer E, double& Increment, Integer& Count);
  void CalcPrice32ndsIncrement(Integer E, double& Increment, Integer& Count) const;
  void CalcLogTicks(Integer E);
  // ---- iPlotAxisText.cpp
  String GetSettingsText(TTextSettings& Settings, double Value, bool PlainValue);
  Integer MinWidth(TCanvas* Canvas, TFont* AFont, const TTextSettings& Settings);
  // ---- iPlotAxisDraw.cpp
  Integer MaxLabelWidth(TCanvas* Canvas);
  Integer MinLabelHeight(TCanvas* Canvas);
  void DrawTickLabel(TCanvas* Canvas, const TiPlotTickObject& Tick);
  void DrawTitle(TCanvas* Canvas);
  // ---- iPlotAxisInput.cpp
  void MenuTrackingEnabledClick(TObject*) { SetTrackingEnabled(!FTrackingEnabled); }
  void MenuUpdateResumeValuesClick(TObject*) { UpdateResumeValues(); }
  void MenuZoomToFitClick(TObject*) { ZoomToFit(); }
  void FontChange(TObject*) { DoChange(); }

  // Scaling.
  double FMin = 0;
  double FSpan = 100;
  bool FReverseScale = false;
  TiPlotScaleType FScaleType = ipstLinear;
  TRect FScaleRect;
  TRect FFocusRect;
  Integer FActualStart = 0;
  Integer FActualStop = 0;
  double FPixelsPerSpanUnit = 0;
  bool FBlockMinSpanEvents = false;
  TiPlotAxisMode FMode = ipamScroll;
  bool FTrackingEnabled = true;
  TiPlotTrackingStyle FTrackingStyle = iptsScaleMinMax;
  TiPlotTrackingIncrementStyle FTrackingIncrementStyle = iptisMinimum;
  TiPlotAlignFirstStyle FTrackingAlignFirstStyle = ipafsMin;
  bool FFirstAlignDone = false;
  double FTrackingScrollCompressMax = 0;
  double FTrackingSpanMinimum = 0;
  double FTrackingMinMargin = 0;
  double FTrackingMaxMargin = 0;
  bool FRestoreValuesOnResume = true;
  double FPreviousMin = 0;
  double FPreviousSpan = 100;
  double FPreviousLabelsMinLength = 5.0;
  bool FScrollMinMaxEnabled = false;
  double FScrollMin = 0;
  double FScrollMax = 100;
  bool FMasterUIInput = false;
  bool FMouseDownAxis = false;
  Integer FMouseDownX = 0;
  Integer FMouseDownY = 0;
  double FMouseDownMin = 0;
  double FMouseDownSpan = 0;
  double FCursorScaler = 1.0;
  double FMajorIncrement = 0;
  double FMinorIncrement = 0;

  // Ticks, labels and drawing.
  std::vector<std::unique_ptr<TiPlotTickObject>> FTickList;
  bool FTickListCustom = false;
  double FDesiredIncrement = 0;
  double FDesiredStart = 0;
  bool FMonthModeEnabled = false;
  bool FYearModeEnabled = false;
  TiQuadSide FQuadSide = iqsBottom;
  Integer FRequiredWidth = 0;
  Integer FTitleOffset = 0;
  bool FAllowLabelMinAdjust = false;
  String FCustomizeLabelEventText;
  bool FCustomizeLabelEventModified = false;
  TiPlotAxis* FCartesianRefAxis = nullptr;
  TiPlotAxis* FAlignRefAxis = nullptr;
  Integer FInnerMargin = 5;
  Integer FOuterMargin = 5;
  Integer FMajorLength = 7;
  Integer FMinorLength = 3;
  Integer FMinorCount = 1;
  String FTitle;
  bool FTitleShow = false;
  bool FTitleRotated = false;
  double FTitleMargin = 0.25;
  std::unique_ptr<TFont> FTitleFont;
  bool FLabelsVisible = true;
  double FLabelsMargin = 0.25;
  std::unique_ptr<TFont> FLabelsFont;
  double FLabelSeparation = 2.0;
  TiRotationAngle FLabelsRotation = ira000;
  Integer FLabelsPrecision = 3;
  TiPrecisionStyle FLabelsPrecisionStyle = ipsSignificantDigits;
  TiPlotTextFormat FLabelsFormatStyle = iptfValue;
  String FDateTimeFormat = u"hh:nn:ss";
  double FLabelsMinLength = 5.0;
  bool FLabelsMinLengthAutoAdjust = false;
  bool FScaleLineShow = true;
  bool FScaleLinesShow = true;
  TColor FScaleLinesColor = clWhite;
  double FStackingEndsMargin = 0.5;
  bool FGridLinesVisible = true;
  TiPlotCartesianStyle FCartesianStyle = ipcsNone;
  String FCartesianChildRefAxisName = u"<None>";
  double FCartesianChildRefValue = 0;
  String FAlignRefAxisName = u"<None>";
  TTextSettings FCursor;
  TTextSettings FLegend;
};

class TiPlotXAxis : public TiPlotAxis {
  PUBLISHED_CLASS(TiPlotXAxis)
  // Scrolls smoothly in a TiPlot (scales to min and max elsewhere); the first point aligns it
  // only when it lies outside the range.
  TiPlotXAxis(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
              const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotXAxis() override;
};

// Sender is an axis of kind K that a reference (cached as Cached, or by Name) points at and that
// was just renamed: the reference takes its new name.
template <class K>
bool IsRenamedAxis(TObject* Sender, const TiPlotAxis* Cached, const String& Name) {
  auto* axis = dynamic_cast<K*>(Sender);
  return axis != nullptr && (axis == Cached || SameText(Name, axis->NameOld()));
}

class TiPlotYAxis : public TiPlotAxis {
  PUBLISHED_CLASS(TiPlotYAxis)
  // Scales to min and max; the first point does not move it.
  TiPlotYAxis(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
              const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotYAxis() override;
};
