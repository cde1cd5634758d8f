// The axis's range and its events, the value-to-pixel mapping, tracking, and the zoom and scroll
// steps behind the mouse, the wheel, the keys, the toolbar and the zoom box.

#include <algorithm>
#include <cmath>
#include <limits>

#include "charting/base/iDrawing.h"
#include "charting/base/iGeometry.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotComponent.h"
#include "platform/system/StringUtils.h"

namespace {

constexpr double kHuge = 1e300;
// The smallest span SetSpan stores. It keeps FSpan above zero, so dividing by it is defined.
constexpr double kTiny = 1e-300;

// Rounds halves to the even neighbour, held within the 64-bit range (not a number gives 0), so
// that no mapping can overflow however far off the scale a value lies.
Int64 RoundSaturated(double Value) {
  // Must come before the clamp, which passes NaN through, and converting NaN to an integer is
  // undefined.
  if (std::isnan(Value)) return 0;
  // Well inside the 64-bit limit of about 9.2e18, which leaves room to subtract the result from a
  // pixel coordinate without overflow.
  constexpr double limit = 4e18;
  return static_cast<Int64>(std::nearbyint(std::clamp(Value, -limit, limit)));
}

Integer ToInteger(Int64 Value) {
  return static_cast<Integer>(std::clamp<Int64>(Value, std::numeric_limits<Integer>::min(),
                                                std::numeric_limits<Integer>::max()));
}

// Rounds halves to the even neighbour.
Integer Round(double Value) { return ToInteger(RoundSaturated(Value)); }

bool IsWhole(double Value) { return std::trunc(Value) == Value; }

}  // namespace

// ---- range -----------------------------------------------------------------------------------

void TiPlotAxis::SetMin(double Value) {
  Value = std::clamp(Value, -kHuge, kHuge);
  if (Value == FMin) return;
  const double old = FMin;
  FMin = Value;
  // The change is processed before the events go out, so handlers find the new value in place.
  // While SetMinSpan holds the block flag, they are left to it.
  DoChange();
  if (FBlockMinSpanEvents) return;
  Owner()->DoAxisMinChange(this, old, FMin);
  Owner()->DoAxisMinSpanChange(this, old, FSpan, FMin, FSpan);
}

void TiPlotAxis::SetSpan(double Value) {
  if (!(Value <= kHuge)) Value = kHuge;  // also a value that is not a number
  // Zero and negative spans end here too, so Max does not fall below Min through this setter.
  if (Value < kTiny) Value = kTiny;
  if (Value == FSpan) return;
  const double old = FSpan;
  FSpan = Value;
  DoChange();
  if (FBlockMinSpanEvents) return;
  Owner()->DoAxisSpanChange(this, old, FSpan);
  Owner()->DoAxisMinSpanChange(this, FMin, old, FMin, FSpan);
}

void TiPlotAxis::SetMinSpan(double NewMin, double NewSpan) {
  if (FScaleType == ipstLog10) {
    // A logarithm needs positive input, so unusable values become 1 before they are compared or
    // stored.
    if (NewMin <= 0) NewMin = 1;
    if (NewSpan <= 0) NewSpan = 1;
  }
  if (NewMin == FMin && NewSpan == FSpan) return;
  const double oldMin = FMin, oldSpan = FSpan;
  // The earlier state is remembered instead of assuming false, so a call made while events are
  // already blocked leaves them blocked and raises none itself.
  const bool blocked = FBlockMinSpanEvents;
  FBlockMinSpanEvents = true;
  try {
    SetMin(NewMin);
    SetSpan(NewSpan);
  } catch (...) {
    FBlockMinSpanEvents = blocked;
    throw;
  }
  FBlockMinSpanEvents = blocked;
  if (blocked) return;
  // Events wait until both values are set, so no handler sees the new Min with the old span. Going
  // from 0 to 100 to 50 to 150 raises the Min event and the combined one, but no span event.
  if (NewMin != oldMin) Owner()->DoAxisMinChange(this, oldMin, NewMin);
  if (NewSpan != oldSpan) Owner()->DoAxisSpanChange(this, oldSpan, FSpan);
  Owner()->DoAxisMinSpanChange(this, oldMin, oldSpan, FMin, FSpan);
}

void TiPlotAxis::SetScaleType(TiPlotScaleType Value) {
  if (Value == FScaleType) return;
  FScaleType = Value;
  // Written directly, so this correction raises no Min event. The single DoChange below covers
  // both changes.
  if (Value == ipstLog10 && FMin <= 0) FMin = 1.0;
  DoChange();
}

void TiPlotAxis::SetTrackingEnabled(bool Value) {
  if (Value == FTrackingEnabled) return;
  FTrackingEnabled = Value;
  // Switching off stores the range and label length, and switching on puts them back. Callers that
  // are about to change the range must therefore switch tracking off first.
  if (FRestoreValuesOnResume) {
    if (Value) {
      SetMinSpan(FPreviousMin, FPreviousSpan);
      FLabelsMinLength = FPreviousLabelsMinLength;
    } else {
      UpdateResumeValues();
    }
  }
  DoChange();
}

void TiPlotAxis::UpdateResumeValues() {
  FPreviousMin = FMin;
  FPreviousSpan = FSpan;
  FPreviousLabelsMinLength = FLabelsMinLength;
}

void TiPlotAxis::FinishRangeChange() {
  // The comparison is with the range stored when the drag or key press began. A drag that ends
  // where it started raises no event.
  if (FMin != FMouseDownMin || FSpan != FMouseDownSpan)
    Owner()->DoAxisMinSpanChangeFinished(this, FMouseDownMin, FMouseDownSpan, FMin, FSpan);
}

// ---- mapping ---------------------------------------------------------------------------------

void TiPlotAxis::CalcScaleRect(TCanvas* Canvas) {
  // The side has to be settled first, because the drawing code derives the edge and direction of
  // the scale from it. Cartesian axes use bottom and right, which put the scale line on the top or
  // left edge of FScaleRect.
  if (IsCartesian())
    FQuadSide = IsHorz() ? iqsBottom : iqsRight;
  else if (IsHorz())
    FQuadSide = ReverseSide() ? iqsTop : iqsBottom;
  else
    FQuadSide = ReverseSide() ? iqsRight : iqsLeft;
  Canvas->Font()->Assign(FLabelsFont.get());
  const TRect r = DrawRect();
  const bool across = FLabelsRotation == ira090 || FLabelsRotation == ira270;
  if (IsHorz()) {
    const Integer b = Canvas->TextWidth(u"0");
    Integer c = across ? MinLabelHeight(Canvas) : MaxLabelWidth(Canvas);
    if (!FLabelsVisible) c = 0;
    // The inset leaves room for half a label plus a margin at an end that touches a stacked
    // neighbour. With a label of 31, a digit width of 7 and a margin factor of 0.5 it is 16 + 4 =
    // 20. Cartesian axes take no inset.
    const Integer d = IsCartesian() ? 0 : Round(c / 2.0) + Round(b * FStackingEndsMargin);
    FScaleRect = TRect(StartStacked() ? r.Left + d : r.Left, r.Top, StopStacked() ? r.Right - d : r.Right, r.Bottom);
    // Adding the inset back lets the focus area reach the outer halves of the end labels. At a
    // stacked end this brings it back to the edge of the draw rectangle.
    FFocusRect = TRect(FScaleRect.Left - d, r.Top + 2, FScaleRect.Right + d, r.Bottom - 2);
    FActualStart = FReverseScale ? FScaleRect.Right : FScaleRect.Left;
    FActualStop = FReverseScale ? FScaleRect.Left : FScaleRect.Right;
  } else {
    const Integer b = Canvas->TextHeight(u"0");
    const Integer c = across ? MaxLabelWidth(Canvas) : MinLabelHeight(Canvas);
    const Integer d = IsCartesian() ? 0 : (c + Round(b * FStackingEndsMargin)) / 2;
    FScaleRect = TRect(r.Left, StopStacked() ? r.Top + d : r.Top, r.Right, StartStacked() ? r.Bottom - d : r.Bottom);
    FFocusRect = TRect(r.Left + 2, FScaleRect.Top - d, r.Right - 2, FScaleRect.Bottom + d);
    // Pixels grow downwards, so an upward scale starts at the bottom. FActualStart is the pixel of
    // Min and FActualStop that of Max, whatever the direction.
    FActualStart = FReverseScale ? FScaleRect.Top : FScaleRect.Bottom;
    FActualStop = FReverseScale ? FScaleRect.Bottom : FScaleRect.Top;
  }
  // The sign carries the direction, and PositionToPixels subtracts. With Start 100, Stop 500 and
  // span 200 this is -2, so a value 50 above Min lands at 100 + 100 = 200.
  FPixelsPerSpanUnit = (FActualStart - FActualStop) / FSpan;
  // A span near the lower limit makes the ratio enormous. Zero instead maps each value to the
  // start of the scale.
  if (std::fabs(FPixelsPerSpanUnit) > kHuge) FPixelsPerSpanUnit = 0;
}

Integer TiPlotAxis::PositionToPixels(double Value) const {
  // With no length or no usable span there is nothing to divide up, so each value lands in the
  // middle.
  if (FActualStart == FActualStop || FSpan <= kTiny) return (FActualStart + FActualStop) / 2;
  if (FScaleType == ipstLog10) {
    const double m = FMin > 0 ? FMin : 1, s = FSpan > 0 ? FSpan : 1;
    const double range = std::log10(m + s) - std::log10(m);
    if (range == 0) return 0;
    const double v = Value > 0 ? Value : 1;
    // Equal ratios take equal distances. With Min 1, span 999, Start 100 and Stop 400, the value
    // 10 is one of three decades along and lands at 200.
    return ToInteger(FActualStart - RoundSaturated((std::log10(v) - std::log10(m)) * (FActualStart - FActualStop) / range));
  }
  const Int64 pixels = FActualStart - RoundSaturated((Value - FMin) * FPixelsPerSpanUnit);
  // Values far off the scale stop at 32000 pixels either way, which keeps line coordinates small
  // while leaving them on the correct side.
  return static_cast<Integer>(std::clamp<Int64>(pixels, -32000, 32000));
}

double TiPlotAxis::PixelsToPosition(Integer Pixels) const {
  const TRect& r = FScaleRect;
  double fraction;
  if (IsHorz()) {
    if (r.Right == r.Left) return FMin;
    // The inverse of PositionToPixels, worked from the rectangle. With Left 100 and Right 500,
    // pixel 200 gives 0.25, which is 50 on a range of 0 to 200. Pixels outside the rectangle are
    // not clamped and give values beyond the range.
    fraction = (FReverseScale ? r.Right - Pixels : Pixels - r.Left) / static_cast<double>(r.Right - r.Left);
  } else {
    if (r.Bottom == r.Top) return FMin;
    fraction = (FReverseScale ? Pixels - r.Top : r.Bottom - Pixels) / static_cast<double>(r.Bottom - r.Top);
  }
  if (FScaleType == ipstLog10) {
    const double low = std::log10(FMin > 0 ? FMin : 1), high = std::log10(Max() > 0 ? Max() : 1);
    return std::pow(10.0, low + fraction * (high - low));
  }
  return FMin + FSpan * fraction;
}

double TiPlotAxis::PositionToPercent(double Value) const {
  // The result is a fraction, from 0 to 1 for values on the scale. Value 50 on 0 to 200 gives
  // 0.25, or 0.75 when reversed.
  return FReverseScale ? (Max() - Value) / FSpan : (Value - FMin) / FSpan;
}

double TiPlotAxis::PercentToPosition(double Fraction) const {
  const double band = StopPercent() - StartPercent();
  if (band <= 0) return 0;
  if (FScaleType == ipstLog10) {
    const double low = std::log10(FMin > 0 ? FMin : 1), high = std::log10(Max() > 0 ? Max() : 1);
    return std::pow(10.0, low + (FReverseScale ? 1 - Fraction : Fraction) * (high - low));
  }
  if (FReverseScale) return Max() - Fraction * FSpan;
  // Fraction refers to the whole stack, of which this axis fills only the band from StartPercent
  // to StopPercent. With a band of 50 to 100, the fraction 0.75 falls halfway along the axis.
  return (Fraction * 100 - StartPercent()) / band * FSpan + FMin;
}

Integer TiPlotAxis::WidthToPixels(double Width) const {
  // Measured from Min, which matters on a log scale, where the same width takes fewer pixels
  // higher up. The absolute value removes the effect of direction.
  return std::abs(PositionToPixels(FMin + Width) - PositionToPixels(FMin));
}

bool TiPlotAxis::PointOnScale(double Value) const {
  // Tested in pixels with both ends included, so a value just outside the range still counts when
  // it rounds to an end pixel.
  const Integer pixels = PositionToPixels(Value);
  if (IsHorz()) return pixels >= FScaleRect.Left && pixels <= FScaleRect.Right;
  return pixels >= FScaleRect.Top && pixels <= FScaleRect.Bottom;
}

Integer TiPlotAxis::ScaleLength() const {
  return IsHorz() ? FScaleRect.Right - FScaleRect.Left : FScaleRect.Bottom - FScaleRect.Top;
}

// ---- tracking --------------------------------------------------------------------------------

void TiPlotAxis::NewTrackingData(double Value) {
  if (!FTrackingEnabled) return;
  const double v = Value, m = FMin, s = FSpan, M = Max();
  // The first value only positions the range according to its own style. It returns before the
  // tracking style, the span minimum and the margins are applied.
  if (!FFirstAlignDone) {
    FFirstAlignDone = true;
    switch (FTrackingAlignFirstStyle) {
      case ipafsMin: SetMinSpan(v, s); break;
      case ipafsMax: SetMinSpan(v - s, s); break;
      case ipafsAuto:
        if (v < m || v > M) SetMinSpan(v, s);
        break;
      case ipafsNone: break;
    }
    return;
  }
  double newMin = m, newSpan = s;
  switch (FTrackingStyle) {
    case iptsScaleMinMax:
      // The range only grows: a value below Min keeps Max, so the highs already in view stay.
      if (m + s < v) newSpan = v - m;
      if (v < m) {
        newMin = v;
        newSpan = M - v;
      }
      SetMinSpan(newMin, newSpan);
      AlignToTrackingIncrement();
      break;
    case iptsScaleMax:
      if (v > M) {
        SetMinSpan(m, v - M + s);
        AlignToTrackingIncrement();
      }
      break;
    case iptsScaleMin:
      if (v < m) {
        SetMinSpan(v, M - v);
        AlignToTrackingIncrement();
      }
      break;
    case iptsScrollSmooth:
    case iptsScrollPage: {
      const bool beyond = m + s < v;
      // With a compress maximum the span widens to reach the value until it passes the maximum
      // (tested on the span on entry), then it is cut back.
      if (beyond && FTrackingScrollCompressMax != 0) {
        if (v - m > s) newSpan = v - m;
        // With a maximum of 200, a range of 0 to 210 and the value 220, the span first becomes 220
        // and is then cut to 200. Smooth scrolling puts Min at 20, so the newest value sits at the
        // right end.
        if (s > FTrackingScrollCompressMax) newSpan = FTrackingScrollCompressMax;
      }
      if (FTrackingStyle == iptsScrollSmooth) {
        if (beyond)
          newMin = v - newSpan;
        else if (v < m)
          newMin = v;
      } else if (beyond) {
        // Paging moves by one full span per value, so 0 to 100 becomes 100 to 200 when 130
        // arrives.
        newMin = m + newSpan;
      } else if (v < m) {
        newMin = m - newSpan;
      }
      SetMinSpan(newMin, newSpan);
      break;
    }
    case iptsExpandCollapse:
      ZoomToFit();
      AlignToTrackingIncrement();
      break;
    case iptsExpandCollapseFast:
      ZoomToFitFast();
      AlignToTrackingIncrement();
      break;
    case iptsExpandMinMax:
      if (v > M) newSpan += v - M;
      if (v < m) {
        newSpan = m - v + s;
        newMin = v;
      }
      SetMinSpan(newMin, newSpan);
      AlignToTrackingIncrement();
      break;
  }
  // Widens about the middle, so 40 to 60 with a minimum of 50 becomes 25 to 75. It comes before
  // the margin tests, which read the range afresh.
  if (FTrackingSpanMinimum != 0 && FSpan < FTrackingSpanMinimum)
    SetMinSpan(Mid() - FTrackingSpanMinimum / 2, FTrackingSpanMinimum);
  // The margins widen the range, as the span minimum does; neither moves the other end.
  if (FTrackingMinMargin != 0 && v < FMin + FTrackingMinMargin)
    SetMinSpan(v - FTrackingMinMargin, Max() - (v - FTrackingMinMargin));
  // With 0 to 100, a margin of 10 and the value 95, the span becomes 95 - 90 + 100 = 105, which
  // leaves exactly 10 above the value.
  if (FTrackingMaxMargin != 0 && v > Max() - FTrackingMaxMargin)
    SetMinSpan(FMin, v - (Max() - FTrackingMaxMargin) + FSpan);
}

void TiPlotAxis::AlignToTrackingIncrement() {
  if (FTrackingIncrementStyle == iptisMinimum) return;
  const double increment = FTrackingIncrementStyle == iptisMajor ? FMajorIncrement : FMinorIncrement;
  // Before the first tick computation there is no increment to align to.
  if (increment == 0 || !std::isfinite(increment)) return;
  const double m = FMin, x = Max();
  // An end already on a multiple is kept as it is, because multiplying back could shift it by a
  // rounding error and cause a needless range change.
  double newMax = IsWhole(x / increment) ? x : std::trunc(x / increment) * increment;
  double newMin = IsWhole(m / increment) ? m : std::trunc(m / increment) * increment;
  if (newMax < x) newMax += increment;
  // trunc rounds towards zero, which is the wrong way for a negative Min or a positive Max. With
  // an increment of 10, Min -13 first becomes -10 and is then moved out to -20, and Max 47 goes
  // from 40 to 50.
  if (newMin > m) newMin -= increment;
  if (newMin != m || newMax != x) SetMinSpan(newMin, newMax - newMin);
}

// ---- zooming and scrolling -------------------------------------------------------------------

namespace {

// The extremes over the channels bound to Axis (by name, ignoring case).
template <class MaxOf, class MinOf>
void ChannelExtremes(TiPlotAxis* Axis, MaxOf MaxValue, MinOf MinValue, double& High, double& Low) {
  const bool isX = dynamic_cast<TiPlotXAxis*>(Axis) != nullptr;
  TiPlotComponent* plot = Axis->Owner();
  // The starting values are reversed extremes, so the first channel replaces both. If no channel
  // is bound to the axis they remain, and HasExtent recognises them.
  High = -kHuge;
  Low = kHuge;
  for (Integer i = 0; i < plot->ChannelCount(); ++i) {
    TiPlotChannelCustom* channel = plot->GetChannel(i);
    if (!SameText(isX ? channel->XAxisName() : channel->YAxisName(), Axis->Name())) continue;
    High = std::max(High, MaxValue(channel, isX));
    Low = std::min(Low, MinValue(channel, isX));
  }
}

// The limits lie just inside the starting values of ChannelExtremes, so an axis without data is
// refused. Equal extremes are refused too, as they would give no span. The callers then leave the
// range alone.
bool HasExtent(double High, double Low) { return High > -1e299 && Low < 1e299 && High != Low; }

}  // namespace

void TiPlotAxis::ZoomToFit() {
  double high, low;
  ChannelExtremes(
      this, [](TiPlotChannelCustom* c, bool isX) { return isX ? c->GetXDrawMax() : c->GetYDrawMax(); },
      [](TiPlotChannelCustom* c, bool isX) { return isX ? c->GetXDrawMin() : c->GetYDrawMin(); }, high, low);
  if (!HasExtent(high, low)) return;
  double extent = high - low;
  // A short extent is lengthened upwards only, because the new Min is still taken from the lowest
  // value.
  if (FTrackingSpanMinimum != 0 && extent < FTrackingSpanMinimum) extent = FTrackingSpanMinimum;
  SetMinSpan(low - FTrackingMinMargin, extent + FTrackingMaxMargin + FTrackingMinMargin);
}

void TiPlotAxis::ZoomToFitFast() {
  double high, low;
  ChannelExtremes(
      this, [](TiPlotChannelCustom* c, bool isX) { return isX ? c->RunningXMax() : c->RunningYMax(); },
      [](TiPlotChannelCustom* c, bool isX) { return isX ? c->RunningXMin() : c->RunningYMin(); }, high, low);
  if (!HasExtent(high, low)) return;
  // Uses the channels' running extremes in place of their draw extremes. The span minimum is not
  // applied here, but NewTrackingData applies it after this call.
  SetMinSpan(low - FTrackingMinMargin, high - low + FTrackingMaxMargin + FTrackingMinMargin);
}

void TiPlotAxis::Zoom(double Factor) {
  if (FScaleType == ipstLog10) {
    // On a log scale Factor is a power of ten and may be zero or negative. A Factor of 1 turns Min
    // 10 and span 90 into 1 and 900. On a linear scale it multiplies the span, so there it must be
    // positive.
    const double k = std::pow(10.0, Factor);
    SetMinSpan(FMin / k, k * FSpan);
    return;
  }
  if (Factor <= 0) throw Exception(u"Linear Scale Zoom Factor must be Greater than Zero");
  const double newSpan = Factor * FSpan;
  SetMinSpan((Max() + FMin) / 2 - newSpan / 2, newSpan);
}

void TiPlotAxis::ZoomByFactor(double AMin, double ASpan, double, double Exponent) {
  // A positive exponent narrows the range, the opposite of a positive log Factor in Zoom. With
  // exponent 1, a linear 0 to 100 becomes 45 to 55.
  const double k = std::pow(10.0, Exponent);
  if (FScaleType == ipstLog10) {
    SetMinSpan(k * AMin, ASpan / k);
    return;
  }
  const double newSpan = ASpan / k;
  SetMinSpan((Max() + FMin) / 2 - newSpan / 2, newSpan);
}

void TiPlotAxis::ScrollByFraction(double AMin, double ASpan, double AMax, double Fraction) {
  if (FScaleType == ipstLog10) {
    const double decades = std::log10(AMax) - std::log10(AMin);
    // A log scroll multiplies both ends by the same factor, which keeps the number of decades in
    // view. From 1 to 1000, a fraction of 0.1 is 0.3 decades, a factor of about 2. Both ends must
    // be positive for the logarithms.
    const double k = std::pow(10.0, Fraction * decades);
    double newMin = k * AMin, newMax = k * AMax;
    if (FScrollMinMaxEnabled) {
      if (newMin <= FScrollMin) {
        newMin = FScrollMin;
        // The other end is rebuilt from the decade count, so meeting a limit stops the scroll
        // without zooming.
        newMax = std::pow(10.0, decades) * FScrollMin;
      } else if (newMin + ASpan >= FScrollMax) {
        newMax = FScrollMax;
        newMin = FScrollMax / std::pow(10.0, decades);
      }
    }
    SetMinSpan(newMin, newMax - newMin);
    return;
  }
  double newMin = AMin + Fraction * ASpan;
  if (FScrollMinMaxEnabled) {
    // The lower limit is tested first, so it wins when the span is wider than the allowed region.
    // With limits 0 and 500 and a span of 100, a new Min of 450 is pulled back to 400.
    if (newMin <= FScrollMin)
      newMin = FScrollMin;
    else if (newMin + ASpan >= FScrollMax)
      newMin = FScrollMax - ASpan;
  }
  SetMinSpan(newMin, ASpan);
}

void TiPlotAxis::ZoomToPixelRect(const TRect& Rect) {
  // The edge nearer the scale's start becomes the new minimum: the left one across, the bottom
  // one upwards (taking the top one would give a negative span and flatten the axis).
  Integer first = IsHorz() ? Rect.Left : Rect.Bottom;
  Integer second = IsHorz() ? Rect.Right : Rect.Top;
  // On a reversed scale the minimum lies at the right or the top, so the two edges trade places.
  if (FReverseScale) std::swap(first, second);
  const double newMin = PixelsToPosition(first);
  // Both edges are converted before SetMinSpan runs, since PixelsToPosition depends on the range
  // about to be replaced.
  SetMinSpan(newMin, PixelsToPosition(second) - newMin);
}

TiPlotAxisMode TiPlotAxis::EffectiveMode() const {
  // Ctrl swaps scrolling and zooming for as long as it is held, without changing FMode. Drag and
  // wheel go through here, while the keys and the cursor read FMode directly.
  if (!CtrlKeyDown()) return FMode;
  return FMode == ipamScroll ? ipamZoom : ipamScroll;
}
