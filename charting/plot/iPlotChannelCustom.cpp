/*
 * Holds a plot channel's points and keeps what is derived from them in step. An added point goes
 * into the list and the point summary, is read back, enters the running statistics, is offered to
 * the tracked axes and the log, and ends in a change notification. Edits and partial removals go
 * to the list and then update or reset the summary, but leave the running statistics alone; the
 * extreme and mean getters rescan the list and write the statistics back. Trace and marker
 * appearance lives in the list too, so replacing the list must carry it over.
 */
#include "charting/plot/iPlotChannelCustom.h"

#include <cmath>

#include "charting/base/iPlotDataCompactIntervalList.h"
#include "charting/base/iPlotDataCompactList.h"
#include "charting/base/iPlotDataFullList.h"
#include "charting/base/iPlotDataNullList.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotManagers.h"
#include "charting/plot/iPlotMasterManager.h"
#include "platform/graphics/Colors.h"

const TClassInfo& TiPlotChannelCustom::StaticClassInfo() {
  static const TClassInfo info = [] {
    RegisterPlotTypes();
    RegisterEnum<TiPlotDataStyle>({u"ipdsStandard", u"ipdsCompact", u"ipdsCompactInterval", u"ipdsFullFeature"});
    RegisterEnum<TiPlotChannelDataPointMoveStyle>({u"ipcdpmsXandY", u"ipcdpmsXOnly", u"ipcdpmsYOnly"});
    using C = TiPlotChannelCustom;
    // The defaults repeat initial values set by the constructor and the member initialisers, such
    // as clRed, trace width 1 and marker size 3, so change both places together. LoggingActive has
    // no setter because LogActivate and LogDeactivate switch it.
    return TClassBuilder<C, TiPlotManagerObject>(u"TiPlotChannelCustom")
        .Property(u"TitleText", &C::TitleText, &C::SetTitleText)
        .Property(u"VisibleInLegend", &C::VisibleInLegend, &C::SetVisibleInLegend)
        .Default(true)
        .Property(u"ClipToAxes", &C::ClipToAxes, &C::SetClipToAxes)
        .Default(false)
        .Property(u"ShowDataPointHints", &C::ShowDataPointHints, &C::SetShowDataPointHints)
        .Default(false)
        .Property(u"UserCanMoveDataPoints", &C::UserCanMoveDataPoints, &C::SetUserCanMoveDataPoints)
        .Default(false)
        .Property(u"UserCanMoveDataPointsStyle", &C::UserCanMoveDataPointsStyle, &C::SetUserCanMoveDataPointsStyle)
        .Default(ipcdpmsXandY)
        .Property(u"RingBufferSize", &C::RingBufferSize, &C::SetRingBufferSize)
        .Default(0)
        .Property(u"TraceVisible", &C::TraceVisible, &C::SetTraceVisible)
        .Default(true)
        .Property(u"Color", &C::Color, &C::SetColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(clRed)
        .Property(u"TraceLineStyle", &C::TraceLineStyle, &C::SetTraceLineStyle)
        .Default(iplsSolid)
        .Property(u"TraceLineWidth", &C::TraceLineWidth, &C::SetTraceLineWidth)
        .Default(1)
        .Property(u"MarkersAllowIndividual", &C::MarkersAllowIndividual, &C::SetMarkersAllowIndividual)
        .Default(false)
        .Property(u"MarkersPenUseChannelColor", &C::MarkersPenUseChannelColor, &C::SetMarkersPenUseChannelColor)
        .Default(true)
        .Property(u"MarkersBrushUseChannelColor", &C::MarkersBrushUseChannelColor, &C::SetMarkersBrushUseChannelColor)
        .Default(true)
        .Property(u"MarkersTurnOffLimit", &C::MarkersTurnOffLimit, &C::SetMarkersTurnOffLimit)
        .Property(u"MarkersVisible", &C::MarkersVisible, &C::SetMarkersVisible)
        .Default(false)
        .Property(u"MarkersSize", &C::MarkersSize, &C::SetMarkersSize)
        .Default(3)
        .Property(u"MarkersStyle", &C::MarkersStyle, &C::SetMarkersStyle)
        .Default(ipmsCircle)
        .Property(u"MarkersPenColor", &C::MarkersPenColor, &C::SetMarkersPenColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(clRed)
        .Property(u"MarkersPenStyle", &C::MarkersPenStyle, &C::SetMarkersPenStyle)
        .Default(psSolid)
        .Property(u"MarkersPenWidth", &C::MarkersPenWidth, &C::SetMarkersPenWidth)
        .Default(0)
        .Property(u"MarkersBrushColor", &C::MarkersBrushColor, &C::SetMarkersBrushColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(clRed)
        .Property(u"MarkersBrushStyle", &C::MarkersBrushStyle, &C::SetMarkersBrushStyle)
        .Default(bsSolid)
        .Property(u"MarkersFont", &C::MarkersFont, &C::SetMarkersFont)
        .Property(u"XAxisName", &C::XAxisName, &C::SetXAxisName)
        .Property(u"YAxisName", &C::YAxisName, &C::SetYAxisName)
        .Property(u"XAxisTrackingEnabled", &C::XAxisTrackingEnabled, &C::SetXAxisTrackingEnabled)
        .Default(true)
        .Property(u"YAxisTrackingEnabled", &C::YAxisTrackingEnabled, &C::SetYAxisTrackingEnabled)
        .Default(true)
        .Property(u"LogFileName", &C::LogFileName, &C::SetLogFileName)
        .Property(u"LogBufferSize", &C::LogBufferSize, &C::SetLogBufferSize)
        .Default(0)
        .Property(u"LoggingActive", &C::LoggingActive, nullptr)
        .Property(u"DataStyle", &C::DataStyle, &C::SetDataStyle)
        .Property(u"Tag", &C::Tag, &C::SetTag)
        .Build();
  }();
  return info;
}

TiPlotChannelCustom::TiPlotChannelCustom(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange,
                                         const TNotifyEvent& AOnInsert, const TNotifyEvent& AOnRemove,
                                         const TNotifyEvent& AOnRename)
    : TiPlotManagerObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename),
      FDataList(NewDataList(ipdsStandard)),
      FMarkersFont(std::make_unique<TFont>()) {
  FDataList->StoredTraceLineColor = clRed;
  FDataList->StoredTraceLineWidth = 1;
  FDataList->StoredTraceLineStyle = iplsSolid;
  FDataList->StoredMarkerSize = 3;
  FDataList->StoredMarkerPenColor = clRed;
  FDataList->StoredMarkerBrushColor = clRed;
  FMarkersFont->SetColor(clWhite);
  FMarkersFont->SetStyle(TFontStyles{fsBold});
  // Hooked up last, so that setting the colour and style above raises no change while the channel
  // is still being built.
  FMarkersFont->OnChange = TNotifyEvent(this, &TiPlotChannelCustom::MarkersFontChange);
}

TiPlotChannelCustom::~TiPlotChannelCustom() = default;

// ipdsStandard has no case of its own and gets its list through default. The result is a fresh
// list, to which the caller must still give the appearance and ring size.
std::unique_ptr<TiPlotDataCustomList> TiPlotChannelCustom::NewDataList(TiPlotDataStyle Style) const {
  switch (Style) {
    case ipdsCompact: return std::make_unique<TiPlotDataCompactList>();
    case ipdsCompactInterval: return std::make_unique<TiPlotDataCompactIntervalList>();
    case ipdsFullFeature: return std::make_unique<TiPlotDataFullList>();
    default: return std::make_unique<TiPlotDataNullList>();
  }
}

// ---- properties ---------------------------------------------------------------------------------

void TiPlotChannelCustom::SetXAxisName(const String& Value) {
  if (Value == FXAxisName) return;
  FXAxisName = Value;
  // The cached axis belongs to the old name; dropping it makes the next XAxis() call look up the
  // new one.
  FXAxis = nullptr;
  DoChange();
}

void TiPlotChannelCustom::SetYAxisName(const String& Value) {
  if (Value == FYAxisName) return;
  FYAxisName = Value;
  FYAxis = nullptr;
  DoChange();
}

TiPlotXAxis* TiPlotChannelCustom::XAxis() {
  // A failed lookup is not remembered: while no axis has the name, each call asks the owner again,
  // so an axis added later is picked up.
  if (FXAxis == nullptr) FXAxis = Owner()->GetXAxisByName(FXAxisName);
  return FXAxis;
}

TiPlotYAxis* TiPlotChannelCustom::YAxis() {
  if (FYAxis == nullptr) FYAxis = Owner()->GetYAxisByName(FYAxisName);
  return FYAxis;
}

void TiPlotChannelCustom::SetRingBufferSize(Integer Value) {
  // A smaller ring can drop points, so the summary is reset; the running statistics still cover
  // the dropped points.
  FDataList->SetRingBufferSize(Value);
  FSummary.Reset();
  DoChange();
}

void TiPlotChannelCustom::SetCount(Integer Value) {
  FDataList->SetCapacity(Value);
  FSummary.Reset();
  DoChange();
}

namespace {

// Copies field by field, so a stored attribute added to TiPlotDataCustomList must be added here as
// well, or a change of data style loses its value.
void CopyStoredAppearance(const TiPlotDataCustomList& From, TiPlotDataCustomList& To) {
  To.StoredTraceLineColor = From.StoredTraceLineColor;
  To.StoredTraceLineWidth = From.StoredTraceLineWidth;
  To.StoredTraceLineStyle = From.StoredTraceLineStyle;
  To.StoredMarkerVisible = From.StoredMarkerVisible;
  To.StoredMarkerSize = From.StoredMarkerSize;
  To.StoredMarkerStyle = From.StoredMarkerStyle;
  To.StoredMarkerPenColor = From.StoredMarkerPenColor;
  To.StoredMarkerPenWidth = From.StoredMarkerPenWidth;
  To.StoredMarkerPenStyle = From.StoredMarkerPenStyle;
  To.StoredMarkerBrushColor = From.StoredMarkerBrushColor;
  To.StoredMarkerBrushStyle = From.StoredMarkerBrushStyle;
  To.StoredMarkerCharacter = From.StoredMarkerCharacter;
  To.StoredBarVisible = From.StoredBarVisible;
  To.StoredBarReference = From.StoredBarReference;
  To.StoredBarWidth = From.StoredBarWidth;
  To.StoredBarPenColor = From.StoredBarPenColor;
  To.StoredBarPenWidth = From.StoredBarPenWidth;
  To.StoredBarPenStyle = From.StoredBarPenStyle;
  To.StoredBarBrushColor = From.StoredBarBrushColor;
  To.StoredBarBrushStyle = From.StoredBarBrushStyle;
}

}  // namespace

void TiPlotChannelCustom::SetDataStyle(TiPlotDataStyle Value) {
  if (Value == FDataStyle) return;
  FDataStyle = Value;
  // The appearance is copied and the ring size read while the old list still exists; the move
  // below destroys it together with its points.
  std::unique_ptr<TiPlotDataCustomList> list = NewDataList(Value);
  CopyStoredAppearance(*FDataList, *list);
  const Integer ringSize = FDataList->RingBufferSize();
  FDataList = std::move(list);
  FDataList->SetRingBufferSize(ringSize);
  FSummary.Reset();
  DoChange();
}

double TiPlotChannelCustom::XFirst() { return Count() == 0 ? -1 : GetDataX(0); }
double TiPlotChannelCustom::XLast() { return Count() == 0 ? -1 : GetDataX(Count() - 1); }
double TiPlotChannelCustom::YFirst() { return Count() == 0 ? -1 : GetDataY(0); }
double TiPlotChannelCustom::YLast() { return Count() == 0 ? -1 : GetDataY(Count() - 1); }

// ---- adding and removing ----------------------------------------------------------------------------

Integer TiPlotChannelCustom::AddXY(double X, double Y) { return InternalAddXY(X, Y, false, false); }

Integer TiPlotChannelCustom::StorePoint(double X, double Y, bool Null, bool Empty) {
  // The summary needs the list on both sides of the add: once as it was and once with the new
  // point in it.
  FSummary.BeforeAdd(FDataList.get());
  const Integer index = FDataList->Add(X, Y, Null, Empty);
  FSummary.Added(FDataList.get());
  return index;
}

Integer TiPlotChannelCustom::InternalAddXY(double X, double Y, bool Null, bool Empty) {
  const Integer index = StorePoint(X, Y, Null, Empty);
  // What the list holds (a compact list keeps neither flag and single precision only).
  double x, y;
  bool empty, null;
  FDataList->GetXYEmptyNull(Count() - 1, x, y, empty, null);
  // The statistics take the stored value, not the argument: 0.1 kept in single precision counts as
  // about 0.1000000015.
  if (!null && !empty) UpdateRunningStatistics(x, y);
  FeedTracking(null, empty);
  if (FLoggingActive) CountLogPoint();
  // Comes last, so a handler of this change finds the point already in the list, the statistics
  // and the tracking.
  DoChange();
  return index;
}

// The starting extremes of -1e300 and 1e300 let the first ordinary value become both maximum and
// minimum. Adding Y values 2, 4 and 9 gives a total of 15 over a count of 3, so a mean of 5.
// Callers pass valid points only, since X and Y share the count.
void TiPlotChannelCustom::UpdateRunningStatistics(double X, double Y) {
  if (X > FRunningXMax) FRunningXMax = X;
  if (X < FRunningXMin) FRunningXMin = X;
  if (Y > FRunningYMax) FRunningYMax = Y;
  if (Y < FRunningYMin) FRunningYMin = Y;
  ++FRunningCount;
  FRunningXTotal += X;
  FRunningYTotal += Y;
  FRunningXMean = static_cast<double>(FRunningXTotal / FRunningCount);
  FRunningYMean = static_cast<double>(FRunningYTotal / FRunningCount);
}

// Offers the newest point to each existing axis whose tracking is on. Without markers, a Null or
// Empty point still feeds its X to the X axis, but its Y is withheld.
void TiPlotChannelCustom::FeedTracking(bool Null, bool Empty) {
  if (!FXAxisTrackingEnabled && !FYAxisTrackingEnabled) return;
  const Integer newest = Count() - 1;
  TiPlotXAxis* xAxis = FXAxisTrackingEnabled ? XAxis() : nullptr;
  TiPlotYAxis* yAxis = FYAxisTrackingEnabled ? YAxis() : nullptr;
  if (MarkersVisible()) {
    // Whole markers stay inside the range; a Null point has no extent.
    if (Null) return;
    // Testing the axis here also avoids the exception DrawExtent raises for a missing one. The
    // margin is worked out afresh for the minimum, after the maximum may already have moved the
    // axis.
    if (xAxis != nullptr) {
      xAxis->NewTrackingData(GetDataXDrawMax(newest));
      xAxis->NewTrackingData(GetDataXDrawMin(newest));
    }
    if (yAxis != nullptr) {
      yAxis->NewTrackingData(GetDataYDrawMax(newest));
      yAxis->NewTrackingData(GetDataYDrawMin(newest));
    }
    return;
  }
  if (xAxis != nullptr) xAxis->NewTrackingData(GetDataX(newest));
  if (yAxis != nullptr && !Null && !Empty) yAxis->NewTrackingData(GetDataY(newest));
}

namespace {

double VariantElement(const Variant& Array, std::initializer_list<Integer> Indices) {
  return static_cast<double>(Array.GetElement(Indices));
}

}  // namespace

void TiPlotChannelCustom::AddXYArrays(const Variant& XData, const Variant& YData) {
  // The checks come before the first add, so mismatched arrays leave the channel untouched. Bounds
  // must be equal because one index reads both arrays; bounds 0 to 2 add three points, each with
  // its own notification.
  if (VarArrayDimCount(XData) != 1) throw Exception(u"X-Data array must be 1 dimensional");
  if (VarArrayDimCount(YData) != 1) throw Exception(u"Y-Data array must be 1 dimensional");
  if (VarArrayLowBound(XData, 1) != VarArrayLowBound(YData, 1))
    throw Exception(u"X-Data and Y-Data low bound dimension must match");
  if (VarArrayHighBound(XData, 1) != VarArrayHighBound(YData, 1))
    throw Exception(u"X-Data and Y-Data hogh bound dimension must match");
  for (Integer i = VarArrayLowBound(XData, 1); i <= VarArrayHighBound(XData, 1); ++i)
    InternalAddXY(VariantElement(XData, {i}), VariantElement(YData, {i}), false, false);
}

void TiPlotChannelCustom::AddXYArray(const Variant& Data) {
  if (VarArrayDimCount(Data) != 2) throw Exception(u"Array Must Be 2 Dimensional");
  const Integer low = VarArrayLowBound(Data, 1), high = VarArrayHighBound(Data, 1);
  // The lower index of the first dimension is X and the upper one Y, whatever the base: a 0..1 by
  // 0..99 array adds 100 points from elements (0, j) and (1, j).
  if (high - low != 1) throw Exception(u"Array First Dimension Must Be 2 Elements");
  for (Integer j = VarArrayLowBound(Data, 2); j <= VarArrayHighBound(Data, 2); ++j)
    InternalAddXY(VariantElement(Data, {low, j}), VariantElement(Data, {high, j}), false, false);
}

void TiPlotChannelCustom::ResetRunningStatistics() {
  FRunningCount = 0;
  FRunningXTotal = 0;
  FRunningYTotal = 0;
  FRunningXMax = -1e300;
  FRunningYMax = -1e300;
  FRunningXMin = 1e300;
  FRunningYMin = 1e300;
  FRunningXMean = 0;
  FRunningYMean = 0;
}

void TiPlotChannelCustom::Clear() {
  ResetRunningStatistics();
  FStartIndex = -1;
  FStopIndex = -1;
  // Logging stops while the points are still in the list, since stopping writes those not yet
  // logged and the channel keeps a count of them, not copies.
  if (FLoggingActive) LogDeactivate();
  FDataList->Clear();
  FSummary.Reset();
  DoChange();
}

void TiPlotChannelCustom::DeletePoints(Integer Size) {
  // Removing everything goes through the virtual Clear, which also resets the statistics and stops
  // logging. Of 10 points, a Size of 4 leaves the statistics covering all 10, while a Size of 10
  // resets them. Size 0 on an empty channel is a Clear as well.
  if (Size == Count()) {
    Clear();
    return;
  }
  FDataList->DeletePoints(Size);
  FSummary.Reset();
  DoChange();
}

// ---- statistics ---------------------------------------------------------------------------------------

namespace {

// Calls Visit(X, Y) for every point of List that is neither Null nor Empty.
template <class F>
void ForEachValidPoint(TiPlotDataCustomList* List, F Visit) {
  const Integer count = List->Count();
  for (Integer i = 0; i < count; ++i) {
    double x, y;
    bool empty, null;
    List->GetXYEmptyNull(i, x, y, empty, null);
    if (!null && !empty) Visit(x, y);
  }
}

// The extreme of one coordinate over the valid points; None when there is none.
template <class Better>
double ScanExtreme(TiPlotDataCustomList* List, bool UseX, double None, Better IsBetter) {
  double result = None;
  ForEachValidPoint(List, [&](double x, double y) {
    const double v = UseX ? x : y;
    if (IsBetter(v, result)) result = v;
  });
  return result;
}

}  // namespace

double TiPlotChannelCustom::GetXMax() {
  // The scan's answer also becomes the running maximum. If the point at 20 was removed and 3 and 7
  // remain, the running maximum falls from 20 to 7, and later adds continue from there. The other
  // three extreme getters treat their own field likewise.
  return FRunningXMax = ScanExtreme(FDataList.get(), true, -1e300, [](double v, double r) { return v > r; });
}

double TiPlotChannelCustom::GetXMin() {
  return FRunningXMin = ScanExtreme(FDataList.get(), true, 1e300, [](double v, double r) { return v < r; });
}

double TiPlotChannelCustom::GetYMax() {
  return FRunningYMax = ScanExtreme(FDataList.get(), false, -1e300, [](double v, double r) { return v > r; });
}

double TiPlotChannelCustom::GetYMin() {
  return FRunningYMin = ScanExtreme(FDataList.get(), false, 1e300, [](double v, double r) { return v < r; });
}

void TiPlotChannelCustom::RecountTotals() {
  // Count and both totals are rebuilt together because the two means share FRunningCount;
  // recounting for X alone would leave the Y total divided by the wrong count.
  FRunningCount = 0;
  FRunningXTotal = 0;
  FRunningYTotal = 0;
  ForEachValidPoint(FDataList.get(), [this](double x, double y) {
    ++FRunningCount;
    FRunningXTotal += x;
    FRunningYTotal += y;
  });
  FRunningXMean = FRunningCount == 0 ? 0 : static_cast<double>(FRunningXTotal / FRunningCount);
  FRunningYMean = FRunningCount == 0 ? 0 : static_cast<double>(FRunningYTotal / FRunningCount);
}

double TiPlotChannelCustom::GetXMean() {
  RecountTotals();
  return FRunningXMean;
}

double TiPlotChannelCustom::GetYMean() {
  RecountTotals();
  return FRunningYMean;
}

void TiPlotChannelCustom::ReCalcRunningMinMaxMean() {
  // Replays the held points through the same step an add uses, which brings the statistics back in
  // line after edits or removals, without tracking, logging or a change notification.
  ResetRunningStatistics();
  ForEachValidPoint(FDataList.get(), [this](double x, double y) { UpdateRunningStatistics(x, y); });
}

// ---- per point ----------------------------------------------------------------------------------------

void TiPlotChannelCustom::SetDataX(Integer Index, double Value) {
  FDataList->SetX(Index, Value);
  // A new X can alter the order of the points, so the summary is told about the order as a whole,
  // whereas the writers below name the point whose value changed. None of them updates the running
  // statistics.
  FSummary.OrderChanged();
  DoChange();
}

void TiPlotChannelCustom::SetDataY(Integer Index, double Value) {
  FDataList->SetY(Index, Value);
  FSummary.ValueChanged(FDataList.get(), Index);
  DoChange();
}

void TiPlotChannelCustom::SetDataNull(Integer Index, bool Value) {
  FDataList->SetNull(Index, Value);
  FSummary.ValueChanged(FDataList.get(), Index);
  DoChange();
}

void TiPlotChannelCustom::SetDataEmpty(Integer Index, bool Value) {
  FDataList->SetEmpty(Index, Value);
  FSummary.ValueChanged(FDataList.get(), Index);
  DoChange();
}

bool TiPlotChannelCustom::GetDataValid(Integer Index) {
  double x, y;
  bool empty, null;
  FDataList->GetXYEmptyNull(Index, x, y, empty, null);
  return !null && !empty;
}

// Turns the marker's pixel size into axis units, measured at the axis minimum. On a linear axis
// from 0 to 100 over 200 pixels with MinPixels 10 and marker size 3, pixel 13 lies at 1.5, so a
// value of 40 becomes 41.5 or 38.5 by Sign. The absolute difference keeps the margin positive
// where positions fall as pixels rise.
double TiPlotChannelCustom::DrawExtent(Integer Index, bool UseX, double Sign) {
  if (GetDataNull(Index)) throw Exception(u"Data Point Null");
  const double value = UseX ? GetDataX(Index) : GetDataY(Index);
  // Hidden markers need no margin, so a missing axis raises only while markers show.
  if (!MarkersVisible()) return value;
  TiPlotAxis* axis = UseX ? static_cast<TiPlotAxis*>(XAxis()) : static_cast<TiPlotAxis*>(YAxis());
  if (axis == nullptr) throw Exception(UseX ? u"X-Axis not assigned" : u"Y-Axis not assigned");
  // The axis distance that MarkersSize pixels cover.
  const double margin = std::fabs(axis->PixelsToPosition(MarkersSize() + axis->MinPixels()) - axis->Min());
  return value + Sign * margin;
}

double TiPlotChannelCustom::GetDataXDrawMax(Integer Index) { return DrawExtent(Index, true, 1); }
double TiPlotChannelCustom::GetDataXDrawMin(Integer Index) { return DrawExtent(Index, true, -1); }
double TiPlotChannelCustom::GetDataYDrawMax(Integer Index) { return DrawExtent(Index, false, 1); }
double TiPlotChannelCustom::GetDataYDrawMin(Integer Index) { return DrawExtent(Index, false, -1); }

String TiPlotChannelCustom::GetXValueText(double Value) {
  return XAxis() == nullptr ? TranslateString(u"No X-Axis") : XAxis()->GetCursorText(Value);
}

String TiPlotChannelCustom::GetYValueText(double Value) {
  return YAxis() == nullptr ? TranslateString(u"No Y-Axis") : YAxis()->GetCursorText(Value);
}

// ---- data cursor texts --------------------------------------------------------------------------------

String TiPlotChannelCustom::StatusYText(TiPlotDataPointStatus Status, double Y) {
  if (YAxis() == nullptr) return TranslateString(u"No Y-Axis");
  switch (Status) {
    case ipdpsValid: return GetYValueText(Y);
    case ipdpsNull: return TranslateString(u"Null");
    default: return TranslateString(u"Empty");
  }
}

String TiPlotChannelCustom::InverseDeltaXText(double X) { return GetXValueText(X); }

String TiPlotChannelCustom::MakeDataCursorText(TiPlotDataCursorStyle Style, TiPlotDataPointStatus Status, double Y,
                                               double X) {
  // Both texts are cleared first, so a style that fills one leaves the other blank, while the
  // values and status are stored for every style. A missing X axis ends the method even for the Y
  // styles.
  FDataCursorXText.clear();
  FDataCursorYText.clear();
  FDataCursorXValue = X;
  FDataCursorYValue = Y;
  FDataCursorStatus = Status;
  if (XAxis() == nullptr) return FDataCursorXText = TranslateString(u"No X-Axis");
  switch (Style) {
    case ipcsValueXY:
      FDataCursorXText = GetXValueText(X);
      FDataCursorYText = StatusYText(Status, Y);
      return FDataCursorXText + u", " + FDataCursorYText;
    case ipcsValueX:
    case ipcsDeltaX: return FDataCursorXText = GetXValueText(X);
    case ipcsValueY: return FDataCursorYText = StatusYText(Status, Y);
    case ipcsDeltaY: return FDataCursorYText = GetYValueText(Y);
    case ipcsInverseDeltaX:
      // An X of 1e301 or more does not reach InverseDeltaXText, so overrides need not handle it.
      return FDataCursorXText = X >= 1e301 ? TranslateString(u"Infinite") : InverseDeltaXText(X);
  }
  return String();
}

void TiPlotChannelCustom::ReportDataCursor(TiPlotDataCursor* Cursor, TiPlotDataPointStatus Status, double X,
                                           double Y) {
  // MakeDataCursorText takes Y before X, the reverse of this method; both are doubles, so a swap
  // would compile unnoticed.
  Cursor->SetValues(Status, X, Y);
  Cursor->SetCursorDisplayText(MakeDataCursorText(Cursor->Style(), Status, Y, X));
}

void TiPlotChannelCustom::SetColor(TColor Value) {
  // Read before the store, because Color() returns the very field SetStored overwrites and the
  // manager is given the old colour. An unchanged colour still raises a change, but does not reach
  // the manager.
  const TColor old = Color();
  SetStored(FDataList->StoredTraceLineColor, Value);
  if (Value == old || Owner() == nullptr || Owner()->Master() == nullptr) return;
  if (TiPlotChannelManager* channels = Owner()->Master()->ChannelManager()) channels->ChannelColorChanged(this, old);
}
