/*
 * Stores data points, plain or high-low-open-close, and finds the Y value that belongs to an X.
 * Points come from the program or from OPC items, and the public adding methods apply the
 * start-time reset rule before they store anything. Lookups are binary searches, so they need
 * ordered X values and an FXIncreasing that matches their direction; the X extent methods and
 * GetValueAt refresh it. The start and stop indexes narrow drawing and the Y extents to the
 * visible stretch, and data cursors get their Y through GetCursorYValue.
 */
#include "charting/plot/iPlotChannel.h"

#include <cmath>
#include <exception>
#include <limits>

#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannelCurve.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "platform/graphics/Colors.h"
#include "platform/system/DateTime.h"
#include "platform/system/StringUtils.h"

// The property table is built once, by the static's initialiser on the first call. The enums'
// names are registered ahead of the properties that use them.
const TClassInfo& TiPlotChannel::StaticClassInfo() {
  static const TClassInfo info = [] {
    RegisterPlotTypes();
    RegisterEnum<TiPlotInterpolationStyle>({u"ipistStraightLine", u"ipistCubicSpline", u"ipistPolynomial",
                                            u"ipistRational", u"ipistDifferential", u"ipistDifferentialTerminated"});
    RegisterEnum<TiPlotHighLowStyle>({u"iphlsOpenClose", u"iphlsCandleStick"});
    RegisterEnum<TiPlotDigitalReferenceStyle>({u"ipdrScale", u"ipdrPercent"});
    RegisterEnum<TiOPCXValueSourceStyle>({u"iopcxvsOPCServerTimeStamp", u"iopcxvsSystemTimeStamp",
                                          u"iopcxvsElapsedTime", u"iopcxvsElapsedSeconds", u"iopcxvsOPCItem"});
    using C = TiPlotChannel;
    TClassBuilder<C, TiPlotChannelCustom> table(u"TiPlotChannel");
    table
        .Property(u"FastDrawEnabled", &C::FastDrawEnabled, &C::SetFastDrawEnabled)
        .Default(true)
        .Property(u"AllowOutOfOrderXValues", &C::AllowOutOfOrderXValues, &C::SetAllowOutOfOrderXValues)
        .Default(true)
        .Property(u"DrawOutOfOrderXValues", &C::DrawOutOfOrderXValues, &C::SetDrawOutOfOrderXValues)
        .Default(false)
        .Property(u"ResetStartTimeOnFirstDataPoint", &C::ResetStartTimeOnFirstDataPoint,
                  &C::SetResetStartTimeOnFirstDataPoint)
        .Default(false)
        .Property(u"InterpolationStyle", &C::InterpolationStyle, &C::SetInterpolationStyle)
        .Default(ipistStraightLine)
        .Property(u"FillEnabled", &C::FillEnabled, &C::SetFillEnabled)
        .Default(false)
        .Property(u"FillReference", &C::FillReference, &C::SetFillReference)
        .Property(u"FillStyle", &C::FillStyle, &C::SetFillStyle)
        .Default(bsSolid)
        .Property(u"FillColor", &C::FillColor, &C::SetFillColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(0)
        .Property(u"FillUseChannelColor", &C::FillUseChannelColor, &C::SetFillUseChannelColor)
        .Default(true)
        .Property(u"DigitalEnabled", &C::DigitalEnabled, &C::SetDigitalEnabled)
        .Default(false)
        .Property(u"DigitalReferenceStyle", &C::DigitalReferenceStyle, &C::SetDigitalReferenceStyle)
        .Default(ipdrScale)
        .Property(u"DigitalReferenceLow", &C::DigitalReferenceLow, &C::SetDigitalReferenceLow)
        .Property(u"DigitalReferenceHigh", &C::DigitalReferenceHigh, &C::SetDigitalReferenceHigh)
        .Property(u"HighLowStyle", &C::HighLowStyle, &C::SetHighLowStyle)
        .Default(iphlsOpenClose)
        .Property(u"HighLowEnabled", &C::HighLowEnabled, &C::SetHighLowEnabled)
        .Default(false)
        .Property(u"HighLowBarColor", &C::HighLowBarColor, &C::SetHighLowBarColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(16711680)
        .Property(u"HighLowBarWidth", &C::HighLowBarWidth, &C::SetHighLowBarWidth)
        .Property(u"HighLowOpenShow", &C::HighLowOpenShow, &C::SetHighLowOpenShow)
        .Default(true)
        .Property(u"HighLowOpenColor", &C::HighLowOpenColor, &C::SetHighLowOpenColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(32768)
        .Property(u"HighLowOpenWidth", &C::HighLowOpenWidth, &C::SetHighLowOpenWidth)
        .Property(u"HighLowOpenHeight", &C::HighLowOpenHeight, &C::SetHighLowOpenHeight)
        .Property(u"HighLowCloseShow", &C::HighLowCloseShow, &C::SetHighLowCloseShow)
        .Default(true)
        .Property(u"HighLowCloseColor", &C::HighLowCloseColor, &C::SetHighLowCloseColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(255)
        .Property(u"HighLowCloseWidth", &C::HighLowCloseWidth, &C::SetHighLowCloseWidth)
        .Property(u"HighLowCloseHeight", &C::HighLowCloseHeight, &C::SetHighLowCloseHeight)
        .Property(u"HighLowShadowColor", &C::HighLowShadowColor, &C::SetHighLowShadowColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(8421504)
        .Property(u"HighLowBullishColor", &C::HighLowBullishColor, &C::SetHighLowBullishColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(16777215)
        .Property(u"HighLowBearishColor", &C::HighLowBearishColor, &C::SetHighLowBearishColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(8421504)
        .Property(u"BarEnabled", &C::BarEnabled, &C::SetBarEnabled)
        .Default(false)
        .Property(u"BarPenUseChannelColor", &C::BarPenUseChannelColor, &C::SetBarPenUseChannelColor)
        .Default(true)
        .Property(u"BarBrushUseChannelColor", &C::BarBrushUseChannelColor, &C::SetBarBrushUseChannelColor)
        .Default(true)
        .Property(u"BarReference", &C::BarReference, &C::SetBarReference)
        .Property(u"BarWidth", &C::BarWidth, &C::SetBarWidth)
        .Property(u"BarPenColor", &C::BarPenColor, &C::SetBarPenColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(255)
        .Property(u"BarPenWidth", &C::BarPenWidth, &C::SetBarPenWidth)
        .Default(0)
        .Property(u"BarPenStyle", &C::BarPenStyle, &C::SetBarPenStyle)
        .Default(psSolid)
        .Property(u"BarBrushColor", &C::BarBrushColor, &C::SetBarBrushColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(255)
        .Property(u"BarBrushStyle", &C::BarBrushStyle, &C::SetBarBrushStyle)
        .Default(bsSolid)
        .Property(u"OPCGroupName", &C::OPCGroupName, &C::SetOPCGroupName);
    PublishOPCSource(table).Property(u"OPCItem2Name", &C::OPCItem2Name, &C::SetOPCItem2Name);
    return PublishOPCScaling(table)
        .Property(u"OPCXValueSource", &C::OPCXValueSource, &C::SetOPCXValueSource)
        .Default(iopcxvsOPCServerTimeStamp)
        .Build();
  }();
  return info;
}

TiPlotChannel::TiPlotChannel(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                             const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotChannelCustom(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename),
      TiPlotChannelOPC(AOwner, TNotifyEvent(this, &TiPlotChannel::OPCNewData),
                       TGroupUpdateEvent(this, &TiPlotChannel::OPCAfterGroupUpdate)),
      FElapsedStartTime(Now()) {
  // The two colours match the default of 255 that the property table gives BarPenColor and
  // BarBrushColor; change them together.
  DataList()->StoredBarWidth = 5;
  DataList()->StoredBarPenColor = clRed;
  DataList()->StoredBarBrushColor = clRed;
}

// Called while the object is still a whole TiPlotChannel; from a base class destructor, virtual
// calls would no longer reach this class's overrides.
TiPlotChannel::~TiPlotChannel() { LeavePlot(); }

// ---- adding -----------------------------------------------------------------------------------------

void TiPlotChannel::ApplyResetRule() {
  // Has to run before the new point is stored, because afterwards the channel is no longer empty
  // and the rule would not apply.
  if (FResetStartTimeOnFirstDataPoint && Count() == 0) ResetElapsedStartTime();
}

void TiPlotChannel::ResetElapsedStartTime() { FElapsedStartTime = Now(); }

// The first two points set the direction, so with fewer than two any X passes. After 1 and 3, a 2
// raises; after 3 and 1, a 2 raises as well. It is called before storing, so a refused point
// leaves the data as it was.
void TiPlotChannel::CheckXOrder(double X) {
  if (FAllowOutOfOrderXValues || Count() <= 1) return;
  const double last = XLast();
  // Equal X values are accepted in either direction.
  if (GetDataX(1) >= GetDataX(0)) {
    if (X < last) throw Exception(u"New Data-Point X-Value is out of order");
  } else if (X > last) {
    throw Exception(u"New Data-Point X-Value is out of order.");
  }
}

Integer TiPlotChannel::AddXY(double X, double Y) {
  ApplyResetRule();
  CheckXOrder(X);
  return InternalAddXY(X, Y, false, false);
}

// A null point keeps its X but has no value; the 0 is only a filler. InterpolateY finds no value
// between a null point and its neighbour unless the channel is digital.
Integer TiPlotChannel::AddXNull(double X) {
  ApplyResetRule();
  CheckXOrder(X);
  return InternalAddXY(X, 0, true, false);
}

Integer TiPlotChannel::AddXEmpty(double X) {
  ApplyResetRule();
  CheckXOrder(X);
  return InternalAddXY(X, 0, false, true);
}

// X comes from the clock, and CheckXOrder is not applied, neither here nor in the two elapsed-time
// methods.
Integer TiPlotChannel::AddYNow(double Y) {
  ApplyResetRule();
  return InternalAddXY(Now(), Y, false, false);
}

Integer TiPlotChannel::AddYElapsedTime(double Y) {
  ApplyResetRule();
  // Date-times count in days, so X is the elapsed part of a day: six hours give 0.25.
  return InternalAddXY(Now() - FElapsedStartTime, Y, false, false);
}

Integer TiPlotChannel::AddYElapsedSeconds(double Y) {
  ApplyResetRule();
  // 86400 seconds make a day, so the same six hours give 21600.
  return InternalAddXY((Now() - FElapsedStartTime) * 86400, Y, false, false);
}

void TiPlotChannel::AddYArray(double XInterval, const Variant& YData) {
  if (VarArrayDimCount(YData) != 1) throw Exception(u"Y-Data array must be 1 dimensional");
  ApplyResetRule();
  // Read once before the loop, because XLast moves with each point added.
  const double x0 = Count() == 0 ? 0 : XLast();
  const Integer low = VarArrayLowBound(YData, 1);
  for (Integer i = low; i <= VarArrayHighBound(YData, 1); ++i)
    InternalAddXY(x0 + (i - low) * XInterval, static_cast<double>(YData.GetElement({i})), false, false);
}

// Stores the point with a Y of 0, then fills in its four values. Axis tracking and DoChange come
// last, so neither acts on a point that is only half filled.
Integer TiPlotChannel::AddHighLow(double X, double High, double Low, double Open, double Close) {
  ApplyResetRule();
  CheckXOrder(X);
  const Integer index = StorePoint(X, 0, false, false);
  const Integer newest = Count() - 1;
  DataList()->SetHigh(newest, High);
  DataList()->SetLow(newest, Low);
  DataList()->SetOpen(newest, Open);
  DataList()->SetClose(newest, Close);
  if (XAxisTrackingEnabled() && XAxis() != nullptr) XAxis()->NewTrackingData(X);
  // All four values are reported, so that tracking takes in the whole bar and not just its close.
  if (YAxisTrackingEnabled() && YAxis() != nullptr)
    for (double value : {High, Low, Open, Close}) YAxis()->NewTrackingData(value);
  DoChange();
  return index;
}

// ---- lookup ---------------------------------------------------------------------------------------

void TiPlotChannel::UpdateXIncreasing() { FXIncreasing = Count() <= 2 || GetDataX(1) >= GetDataX(0); }

// Binary search that returns the matching index or, without a match, the last one probed, which
// can lie on either side of the target. For X values 1, 3, 5, 7 a target of 4 gives index 2 (X 5),
// but 2 gives index 0 (X 1). Only an empty channel gives -1, so callers correct the side
// themselves.
Integer TiPlotChannel::FindIndex(double TargetValue) {
  Integer low = 0, high = Count() - 1, result = -1;
  while (high >= low) {
    const Integer middle = (low + high) / 2;
    result = middle;
    const double x = GetDataX(middle);
    if (x == TargetValue) break;
    if ((TargetValue < x) == FXIncreasing)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return result;
}

// Gives the point at the target or the nearest one with a greater X, in both directions of the
// data. It returns -1 without an X axis, without points, or for a target outside the first and
// last X.
Integer TiPlotChannel::CalcIndex(double TargetValue) {
  const Integer count = Count();
  if (XAxis() == nullptr || count == 0) return -1;
  const double first = GetDataX(0), last = GetDataX(count - 1);
  if (FXIncreasing ? (TargetValue < first || TargetValue > last) : (TargetValue > first || TargetValue < last))
    return -1;
  Integer i = FindIndex(TargetValue);
  // FindIndex may have stopped on the lower side. For 1, 3, 5, 7 and a target of 2 it gives index
  // 0, which moves to 1; in decreasing data the greater X lies one index earlier.
  if (TargetValue > GetDataX(i)) i += FXIncreasing ? 1 : -1;
  return std::clamp(i, 0, count - 1);
}

// Returns false where the line has no value: outside the data, or next to a null point. InPixels
// measures the X distances on screen, so the result follows the axis scale rather than the raw X
// values.
bool TiPlotChannel::InterpolateY(double XValue, double& YValue, bool InPixels) {
  YValue = 0;
  const Integer count = Count();
  if (count == 0) return false;
  // The ends are tested first because the point with the smallest X has no neighbour on its lower
  // side, and the check below would turn it down.
  for (Integer end : {0, count - 1}) {
    if (GetDataValid(end) && GetDataX(end) == XValue) {
      YValue = GetDataY(end);
      return true;
    }
  }
  const Integer index = CalcIndex(XValue);
  // CalcIndex gives the point at or above XValue, so the other end of the segment is the one with
  // the lower X.
  const Integer neighbour = FXIncreasing ? index - 1 : index + 1;
  if (index == -1 || neighbour == -1 || neighbour > count - 1) return false;
  // A digital channel holds the level of the previous point.
  if (FDigitalEnabled) {
    YValue = GetDataY(neighbour);
    return true;
  }
  if (XValue == GetDataX(index)) {
    YValue = GetDataY(index);
    return true;
  }
  if (index == 0 || GetDataNull(index) || GetDataNull(neighbour)) return false;
  TiPlotXAxis* axis = XAxis();
  auto place = [&](double X) { return InPixels ? static_cast<double>(axis->PositionToPixels(X)) : X; };
  const double at = place(GetDataX(index));
  const double d1 = place(GetDataX(neighbour)) - at;
  const double d2 = place(XValue) - at;
  YValue = GetDataY(index);
  // From (20, 200) towards (10, 100) at X 15, d1 is -10 and d2 is -5, giving 200 - 50 = 150. When
  // both points fall on one pixel d1 is 0, and the value at index stands.
  if (d1 != 0 && d2 != 0) YValue += d2 * (GetDataY(neighbour) - YValue) / d1;
  return true;
}

// The answer depends on the interpolation style: straight lines are interpolated, curves are read
// from the painted pixel list, and the differential styles hold the level of an earlier point.
// Curves therefore have no value before a paint or outside the painted columns.
TiPlotDataPointStatus TiPlotChannel::GetCursorYValue(double X, double& Y) {
  Y = 0;
  const Integer count = Count();
  if (count == 0) return ipdpsEmpty;
  for (Integer end : {0, count - 1}) {
    if (GetDataX(end) == X && GetDataValid(end)) {
      Y = GetDataY(end);
      return ipdpsValid;
    }
  }
  // A digital channel goes the straight-line way whatever its style says.
  const TiPlotInterpolationStyle style = FDigitalEnabled ? ipistStraightLine : FInterpolationStyle;
  switch (style) {
    case ipistStraightLine: return GetYInterpolated(X, Y) ? ipdpsValid : ipdpsEmpty;
    case ipistCubicSpline:
    case ipistPolynomial:
    case ipistRational: {
      // What the last paint drew in that pixel column.
      const Integer pixel = XAxis() == nullptr ? 0 : XAxis()->PositionToPixels(X);
      const double first = GetDataX(0), last = GetDataX(count - 1);
      // Both bounds at 0 mean that there is no pixel list to read.
      if (pixel < FPixelListStart || pixel > FPixelListStop || (FPixelListStart == 0 && FPixelListStop == 0) ||
          X < std::min(first, last) || X > std::max(first, last))
        return ipdpsEmpty;
      const TiPlotPixelPoint& entry = PixelListItem(pixel);
      Y = entry.YValue;
      return entry.Null ? ipdpsNull : ipdpsValid;
    }
    case ipistDifferential: {
      // Looks a thousandth of the span ahead, so a cursor just short of a point already reads it.
      // With span 100 and a point at 5, X 4.95 is searched as 5.05. The -1 then steps back to the
      // point whose level holds, and a failed search stays negative.
      const Integer i = CalcIndex(X + (XAxis() == nullptr ? 0 : XAxis()->Span() / 1000)) - 1;
      if (i >= 0) {
        Y = GetDataY(i);
        return ipdpsValid;
      }
      // Past the last point its level goes on, provided that point is valid.
      if (GetDataValid(count - 1) && X > GetDataX(count - 1)) {
        Y = GetDataY(count - 1);
        return ipdpsValid;
      }
      return ipdpsEmpty;
    }
    case ipistDifferentialTerminated: {
      // Here the level ends with the last point: beyond it CalcIndex gives -1 and the result is
      // empty.
      const Integer i = CalcIndex(X) - 1;
      if (i < 0) return ipdpsEmpty;
      Y = GetDataY(i);
      return ipdpsValid;
    }
  }
  return ipdpsEmpty;
}

// Works without a paint: curves are computed from the data instead of being read from the pixel
// list. The differential styles share the cursor's rules.
TiPlotDataPointStatus TiPlotChannel::GetValueAt(double X, double& Y) {
  Y = 0;
  if (Count() == 0) return ipdpsEmpty;
  // The direction is otherwise learnt at the next paint.
  UpdateXIncreasing();
  switch (FDigitalEnabled ? ipistStraightLine : FInterpolationStyle) {
    case ipistStraightLine: return InterpolateY(X, Y, false) ? ipdpsValid : ipdpsEmpty;
    case ipistCubicSpline:
    case ipistPolynomial:
    case ipistRational: return CurveValueAt(X, Y);
    default: return GetCursorYValue(X, Y);
  }
}

// Builds the curve anew on each call, so its cost grows with the number of lookups. With runs from
// 0 to 4 and from 6 to 9, X 5 is null, being in the gap, and X 10 is empty.
TiPlotDataPointStatus TiPlotChannel::CurveValueAt(double X, double& Y) {
  const TiChannelCurve curve(this, FInterpolationStyle);
  bool before = false, after = false;
  for (const TiCurveRun& run : curve.Runs()) {
    before = before || run.Low() < X;
    after = after || run.High() > X;
    if (X < run.Low() || X > run.High()) continue;
    if (!run.HasCurve) return ipdpsNull;
    try {
      Y = curve.Evaluate(run, X);
      return ipdpsValid;
    } catch (const std::exception&) {
      // A failed evaluation counts as null, and Y goes back to 0 so that the caller sees no
      // partial result.
      Y = 0;
      return ipdpsNull;
    }
  }
  // Between two runs is a gap; beyond them all there is nothing.
  return before && after ? ipdpsNull : ipdpsEmpty;
}

const TiPlotPixelPoint& TiPlotChannel::PixelListItem(Integer XPixel) const {
  if (XPixel < FPixelListStart || XPixel > FPixelListStop) throw Exception(u"Pixel List XPixel out of Range");
  // The list begins at column FPixelListStart: with a start of 100, column 103 is entry 3.
  return FPixelList[static_cast<std::size_t>(XPixel - FPixelListStart)];
}

// ---- the channel contract -------------------------------------------------------------------------

void TiPlotChannel::CalcStartIndex() {
  // The index stays at -1 without an axis or points; the Y extent methods take a negative start as
  // nothing to draw.
  SetStartIndex(-1);
  TiPlotXAxis* axis = XAxis();
  const Integer count = Count();
  if (axis == nullptr || count == 0) return;
  Integer start;
  if (FDrawOutOfOrderXValues) {
    Integer first = count;
    for (Integer i = 0; i < count && first == count; ++i)
      if (axis->PointOnScale(GetDataX(i))) first = i;
    // One point before the first visible one, so that the line coming in from off the scale is
    // included.
    start = std::min(count - 1, first) - 1;
  } else if (FXIncreasing) {
    // FindIndex may stop on either side of Min, so a point beyond it is stepped back. For 1, 3, 5,
    // 7 and Min 4 it gives index 2, and the start becomes 1 (X 3), the last point before the
    // scale.
    start = FindIndex(axis->Min());
    if (GetDataX(start) > axis->Min()) --start;
  } else {
    // Decreasing data enters the scale at Max, so the search starts from that end.
    start = FindIndex(axis->Max());
    if (axis->Max() > GetDataX(start)) --start;
  }
  SetStartIndex(std::clamp(start, 0, count - 1));
}

void TiPlotChannel::CalcStopIndex() {
  SetStopIndex(-1);
  TiPlotXAxis* axis = XAxis();
  const Integer count = Count();
  if (axis == nullptr || count == 0) return;
  Integer stop = -1;
  if (FDrawOutOfOrderXValues) {
    for (Integer i = count - 1; i >= 0 && stop == -1; --i)
      if (axis->PointOnScale(GetDataX(i))) stop = i + 1;
  } else if (FXIncreasing) {
    // The mirror of the start: for the same points and Max 2 the search gives index 0, and the
    // stop becomes 1 (X 3), the first point past the scale.
    stop = FindIndex(axis->Max());
    if (axis->Max() > GetDataX(stop)) ++stop;
  } else {
    stop = FindIndex(axis->Min());
    if (axis->Min() < GetDataX(stop)) ++stop;
  }
  SetStopIndex(std::clamp(stop, 0, count - 1));
}

namespace {

// Lower than ordinary data, so the first real value replaces it in std::max; returned unchanged,
// it means that the channel has nothing to show. kNoMin is its counterpart for std::min.
constexpr double kNoMax = -1e300;
constexpr double kNoMin = 1e300;

}  // namespace

double TiPlotChannel::GetXDrawMax() {
  if (XAxis() == nullptr || YAxis() == nullptr || !Visible() || Count() == 0) return kNoMax;
  UpdateXIncreasing();
  const Integer count = Count();
  // The last valid point for increasing data, the first for decreasing.
  for (Integer k = 0; k < count; ++k) {
    const Integer i = FXIncreasing ? count - 1 - k : k;
    if (GetDataValid(i)) return GetDataXDrawMax(i);
  }
  return kNoMax;
}

// Walks from the end with the smallest X and stops at the first valid point, so null or empty
// points at that end do not count.
double TiPlotChannel::GetXDrawMin() {
  if (XAxis() == nullptr || YAxis() == nullptr || !Visible() || Count() == 0) return kNoMin;
  UpdateXIncreasing();
  const Integer count = Count();
  for (Integer k = 0; k < count; ++k) {
    const Integer i = FXIncreasing ? k : count - 1 - k;
    if (GetDataValid(i)) return GetDataXDrawMin(i);
  }
  return kNoMin;
}

// The start and stop indexes are recomputed first, because the extent is wanted for the X range
// shown now and not for the one last painted.
double TiPlotChannel::GetYDrawMax() {
  CalcStartIndex();
  CalcStopIndex();
  double result = kNoMax;
  if (XAxis() == nullptr || YAxis() == nullptr || !Visible() || DrawStartIndex() < 0) return result;
  ForEachValidPoint([&](Integer i) { result = std::max(result, GetDataYDrawMax(i)); });
  return result;
}

double TiPlotChannel::GetYDrawMin() {
  CalcStartIndex();
  CalcStopIndex();
  double result = kNoMin;
  if (XAxis() == nullptr || YAxis() == nullptr || !Visible() || DrawStartIndex() < 0) return result;
  ForEachValidPoint([&](Integer i) { result = std::min(result, GetDataYDrawMin(i)); });
  return result;
}

// Pointer positions are percentages of the axis and are turned into axis positions first. The
// value styles look up the data and may come back empty or null; the delta styles only measure
// between the two pointers and are always valid.
void TiPlotChannel::UpdateDataCursor(TiPlotDataCursor* Cursor) {
  TiPlotXAxis* xAxis = XAxis();
  TiPlotYAxis* yAxis = YAxis();
  if (xAxis == nullptr || yAxis == nullptr || Cursor->DataView() == nullptr) return;
  auto posX = [&](double P) { return xAxis->PercentToPosition(P / 100); };
  auto posY = [&](double P) { return yAxis->PercentToPosition(P / 100); };
  const double p1 = Cursor->Pointer1Position(), p2 = Cursor->Pointer2Position();
  const double scaler = xAxis->CursorScaler();
  double x = 0, y = 0;
  TiPlotDataPointStatus status = ipdpsValid;
  switch (Cursor->Style()) {
    case ipcsValueXY:
    case ipcsValueX:
    case ipcsValueY:
      x = posX(p1);
      status = GetCursorYValue(x, y);
      break;
    case ipcsDeltaX: x = scaler * std::fabs(posX(p1) - posX(p2)); break;
    case ipcsDeltaY: y = scaler * std::fabs(posY(p1) - posY(p2)); break;
    case ipcsInverseDeltaX: {
      const double d = std::fabs(posX(p1) - posX(p2));
      // A distance of 0.02 with a scaler of 1 gives 50. Pointers at the same place give infinity
      // instead of a division by zero.
      x = d == 0 || scaler == 0 ? std::numeric_limits<double>::infinity() : 1 / (d * scaler);
      break;
    }
    default: status = ipdpsEmpty; break;
  }
  ReportDataCursor(Cursor, status, x, y);
}

String TiPlotChannel::StatusYText(TiPlotDataPointStatus Status, double Y) {
  if (!FDigitalEnabled || YAxis() == nullptr || Status != ipdpsValid) return TiPlotChannelCustom::StatusYText(Status, Y);
  // Any value other than 0 counts as high.
  return TranslateString(Y != 0 ? u"High" : u"Low");
}

// Uses the axis's plain number format, since the inverse of a distance would make no sense as a
// date-time.
String TiPlotChannel::InverseDeltaXText(double X) { return XAxis()->GetCursorValueText(X); }

// The base class decides first; the looser test along the line is only for the right mouse button.
bool TiPlotChannel::iHitTest(const TiPlotMouseData& MouseData) {
  if (TiPlotChannelCustom::iHitTest(MouseData)) return true;
  TiPlotXAxis* xAxis = XAxis();
  TiPlotYAxis* yAxis = YAxis();
  if (xAxis == nullptr || yAxis == nullptr || MouseData.Button != mbRight) return false;
  double y;
  if (!GetYInterpolated(xAxis->PixelsToPosition(MouseData.XAxisPixels), y)) return false;
  // Within 10 pixels of the line across the axis (the far edge excluded).
  const Integer pixel = yAxis->PositionToPixels(y);
  // With the mouse at 200, line pixels from 190 to 209 are hits.
  return pixel >= MouseData.YAxisPixels - 10 && pixel < MouseData.YAxisPixels + 10;
}

void TiPlotChannel::DoInsert() {
  TiPlotChannelCustom::DoInsert();
  if (OPCAutoConnect()) OPCActivate();
}

// ---- OPC ----------------------------------------------------------------------------------------------

void TiPlotChannel::OPCActivate() {
  // At design time no connection is opened.
  if (Owner()->GetDesigning()) return;
  TiOPCItem* first = OPCItem(0);
  TiOPCItem* second = OPCItem(1);
  // Unless X itself comes from an OPC item, only the first item is needed, and it delivers Y.
  if (FOPCXValueSource != iopcxvsOPCItem) {
    first->Activate();
    return;
  }
  // Both values of a point come from one group update.
  ResetPrivateGroups();
  if (!Trim(first->ServerName()).empty()) first->SetGroupName(AddPrivateGroup(this));
  // The second item takes over the first one's group, so this has to follow the naming of that
  // group and come before both activations.
  second->SetGroupName(first->GroupName());
  first->Activate();
  second->Activate();
}

void TiPlotChannel::OPCActivateSuspend() { OPCItem(0)->ActivateSuspend(); }
void TiPlotChannel::OPCDeactivate() { OPCItem(0)->Deactivate(); }
void TiPlotChannel::OPCUpdateSuspend() { OPCItem(0)->UpdateSuspend(); }
void TiPlotChannel::OPCUpdateResume() { OPCItem(0)->UpdateResume(); }

// Stores one point for each new value, with X from the chosen clock. With iopcxvsOPCItem nothing
// is stored here, because a single item's news is only half a point; OPCAfterGroupUpdate adds it.
void TiPlotChannel::OPCNewData(TObject* Sender) {
  auto* item = static_cast<TiOPCItem*>(Sender);
  const double value = static_cast<double>(item->Data());
  switch (FOPCXValueSource) {
    case iopcxvsOPCServerTimeStamp: InternalAddXY(item->TimeStamp(), value, false, false); break;
    case iopcxvsSystemTimeStamp: InternalAddXY(Now(), value, false, false); break;
    case iopcxvsElapsedTime: AddYElapsedTime(value); break;
    case iopcxvsElapsedSeconds: AddYElapsedSeconds(value); break;
    case iopcxvsOPCItem: break;
  }
}

void TiPlotChannel::OPCAfterGroupUpdate(TObject*, const String&) {
  // The first item is X and the second is Y. Going through AddXY applies the reset rule and the
  // order check, so an X out of order raises here when such values are not allowed.
  AddXY(static_cast<double>(OPCItem(0)->Data()), static_cast<double>(OPCItem(1)->Data()));
}
