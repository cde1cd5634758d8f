// The tick computation (how many labels fit, which increment, where the first tick lies) and
// the program's own ticks.

#include <algorithm>
#include <cmath>

#include "charting/base/iDateUtils.h"
#include "charting/base/iGPFunctions.h"
#include "charting/plot/iPlotAxis.h"
#include "platform/system/DateTime.h"

namespace {

// Rounds halves to the even neighbour.
Integer Round(double Value) { return static_cast<Integer>(std::nearbyint(std::clamp(Value, -2e9, 2e9))); }

constexpr double kMsPerDay = 86400000.0;
constexpr Integer kMaxTicks = 5000;
// Dates the month and year ticks can handle (1 January 9000; for years, 1400 on).
constexpr double kLastDate = 2593224;
constexpr double kFirstYearDate = -182625;
constexpr double kCentury = 36525;

}  // namespace

// Turns the room for labels into a count e, picks an increment for that count, then steps from
// below Min to past Max. AddTick drops what lies off the scale, so the loop may start early and
// end late. The mode flags are cleared first because CalcDateTimeIncrement sets them but does not
// reset them.
void TiPlotAxis::CalcTicks(TCanvas* Canvas) {
  FMonthModeEnabled = false;
  FYearModeEnabled = false;
  CalcScaleRect(Canvas);
  if (!FTickListCustom) {
    ClearTicks();
    Canvas->Font()->Assign(FLabelsFont.get());
    // Text width counts when labels run along the axis, unrotated on a horizontal one or turned
    // sideways on a vertical one; otherwise the line height sets the pitch.
    const bool labelsAlong = IsHorz() == (FLabelsRotation == ira000 || FLabelsRotation == ira180);
    Integer pitch = labelsAlong ? Round(MaxLabelWidth(Canvas) + Canvas->TextWidth(u"0") * (FLabelSeparation + 1))
                                : Round(Canvas->TextHeight(u"0") * (FLabelSeparation + 1));
    if (pitch < 1) pitch = 1;
    Integer e = std::max(1, ScaleLength() / pitch);

    if (FScaleType == ipstLog10 && std::log10(Max()) - std::log10(FMin) > 1) {
      CalcLogTicks(e);
    } else {
      double increment = 0;
      Integer count = 0;
      const Integer minorSteps = std::max(0, FMinorCount) + 1;
      FMajorIncrement = 0;
      if (FSpan <= 1e-299) {
        count = 1;
        increment = FSpan;
      } else if (FDesiredIncrement != 0 &&
                 ((!FLabelsVisible && FSpan / FDesiredIncrement < ScaleLength() / static_cast<double>(minorSteps)) ||
                  e > FSpan / FDesiredIncrement)) {
        // The desired increment is taken when its labels fit or, with labels hidden, when each
        // minor step is wider than a pixel. An increment of twice the span or more rounds to a
        // count of 0, and the searches below then choose instead.
        count = Round(FSpan / FDesiredIncrement);
        increment = FDesiredIncrement;
        e = count;
      }
      if (e < 1) e = 1;
      if (count == 0) {
        if (FLabelsFormatStyle == iptfDateTime)
          CalcDateTimeIncrement(e, increment, count);
        else if (FLabelsFormatStyle == iptfPrice32nds)
          CalcPrice32ndsIncrement(e, increment, count);
        else
          CalcLinearIncrement(e, increment, count);
      }
      // Where two major ticks fit, two are wanted: a span of 14 with e = 2 gives increment 10 and
      // count 1, which become 5 and 2.
      if (count < 2 && e > 1) {
        increment /= 2;
        count = 2;
      }
      if (e < count) {
        count = e;
        increment = FSpan / e;
      }
      FMajorIncrement = increment;
      FMinorIncrement = increment / minorSteps;

      Integer months = 0;  // the step of month or year mode
      double t;
      if (FDesiredStart != 0 && FMin <= FDesiredStart && FDesiredStart <= Max()) {
        t = FDesiredStart;
        // An increment lost in the value's precision would never get below Min.
        while (t > FMin && t - increment != t) t -= increment;
      } else if (FMonthModeEnabled) {
        FMin = std::clamp(FMin, 0.0, kLastDate);
        FSpan = std::min(FSpan, kCentury);
        // The halving above can leave half a month, which would round to 0, and the month is
        // divided by this step below.
        increment = std::max(increment, 1.0);
        months = Round(increment);
        // The month is rounded down to a multiple of the step: with a step of 3, May gives 3,
        // while February gives 0 and is raised to 1.
        const Integer u = std::max(1, MonthOfDate(FMin) / months * months);
        t = IncMonth(ReplaceDateTimeParts(FMin, kKeepPart, static_cast<Word>(u), 1, kKeepPart, kKeepPart, kKeepPart,
                                          kKeepPart),
                     -months);
      } else if (FYearModeEnabled) {
        FMin = std::clamp(FMin, kFirstYearDate, kLastDate);
        FSpan = std::min(FSpan, kCentury);
        increment = std::max(increment, 1.0);
        months = Round(increment);
        const Integer year = YearOfDate(FMin);
        const Integer u = months != 0 ? year / months * months : year;
        // The day first, so that no step passes through an impossible date (29 February).
        const TDateTime first = ReplaceDateTimeParts(FMin, static_cast<Word>(u), 1, 1, kKeepPart, kKeepPart,
                                                     kKeepPart, kKeepPart);
        t = AddYears(first, -months);
      } else {
        // Truncation goes towards zero, so a negative Min needs the extra step back: -7 with
        // increment 5 truncates to -5, which is above Min, and becomes -10.
        t = std::trunc(FMin / increment) * increment - increment;
      }

      const bool minors = FMinorCount >= 1 && !FMonthModeEnabled && !FYearModeEnabled && FMinorIncrement != 0;
      while (Max() + increment >= t) {
        AddTick(ipttMajor, t);
        if (minors) {
          for (Integer i = 0; i < FMinorCount; ++i) {
            t += FMinorIncrement;
            AddTick(ipttMinor, t);
          }
        } else if (FMonthModeEnabled) {
          t = IncMonth(t, months);
        } else if (FYearModeEnabled) {
          t = AddYears(t, months);
        } else if (t + increment == t) {
          break;
        } else {
          t += increment;
        }
        // A step too small to change t would keep the loop from ending, so the list is replaced by
        // one major tick at mid-span.
        if (TickListCount() > kMaxTicks || t + FMinorIncrement == t) {
          ClearTicks();
          AddTick(ipttMajor, FMin + FSpan / 2);
          break;
        }
        if (minors) t += FMinorIncrement;
      }
    }
  }
  UpdateTickPixels();
}

// Finds the smallest increment of 1, 2 or 5 times a power of ten that needs no more than E steps.
// Span 100 with E = 6 rejects 10, which needs 10 steps, and takes 20, which needs 5.
void TiPlotAxis::CalcLinearIncrement(Integer E, double& Increment, Integer& Count) const {
  const double d = std::trunc(std::log10(FSpan) - 1 - std::log10(static_cast<double>(E)));
  for (double power = d;; ++power) {
    const double p = std::pow(10.0, power);
    if (E >= FSpan / p) {
      Increment = p;
    } else if (E >= FSpan / (2 * p)) {
      Increment = 2 * p;
    } else if (E >= FSpan / (5 * p)) {
      Increment = 5 * p;
    } else {
      continue;
    }
    break;
  }
  Count = Round(FSpan / Increment);
}

// Tries units from milliseconds up to years and takes the first step that needs at most E - 1 of
// them. A one-day span with E = 7 gets 4 hours, in 6 steps. For months and years a mode flag is
// set, and Increment then counts months or years, not days.
void TiPlotAxis::CalcDateTimeIncrement(Integer E, double& Increment, Integer& Count) {
  const double a = E - 1;
  // A candidate of N units (Unit days each, U units in the span) is taken when no more than a
  // of them are needed.
  auto take = [&](double U, double N, double Unit) {
    const double needed = std::trunc(U / N);
    if (a < needed) return false;
    Increment = N * Unit;
    Count = static_cast<Integer>(std::max(1.0, std::min(needed, 2e9)));
    return true;
  };
  const double ms = SpanInMilliseconds(FSpan), seconds = SpanInSeconds(FSpan);
  const double minutes = SpanInMinutes(FSpan), hours = SpanInHours(FSpan), days = std::trunc(FSpan);
  for (double n : {1, 2, 5, 10, 20, 50, 100, 200, 500})
    if (take(ms, n, 1 / kMsPerDay)) return;
  for (double n : {1, 2, 5, 10, 15, 20, 30})
    if (take(seconds, n, 1 / 86400.0)) return;
  for (double n : {1, 2, 5, 10, 15, 20, 30})
    if (take(minutes, n, 1 / 1440.0)) return;
  for (double n : {1, 2, 4, 6, 12})
    if (take(hours, n, 1 / 24.0)) return;
  for (double n : {1, 7, 14})
    if (take(days, n, 1)) return;
  for (auto [n, monthCount] : {std::pair{31.0, 1.0}, {61.0, 2.0}, {92.0, 3.0}, {183.0, 6.0}}) {
    if (take(days, n, 1)) {
      // The day count only decided whether the step fits; the caller moves by calendar months, so
      // it gets the number of months.
      Increment = monthCount;
      FMonthModeEnabled = true;
      return;
    }
  }
  for (double m = 1;; m *= 10) {
    for (double years : {1.0, 2.0, 5.0}) {
      if (take(days, 365 * years * m, 1)) {
        Increment = years * m;
        FYearModeEnabled = true;
        return;
      }
    }
  }
}

// Candidates rise, so the first that fits is the finest: span 2 with E = 10 rejects 1/8, which
// needs 16 steps, and takes 1/4, which needs 8.
void TiPlotAxis::CalcPrice32ndsIncrement(Integer E, double& Increment, Integer& Count) const {
  auto fits = [&](double candidate) {
    if (E < FSpan / candidate) return false;
    Increment = candidate;
    Count = static_cast<Integer>(std::trunc(FSpan / candidate));
    return true;
  };
  for (double candidate : {1 / 256.0, 1 / 128.0, 1 / 64.0, 1 / 32.0, 1 / 16.0, 1 / 8.0, 1 / 4.0, 1 / 2.0})
    if (fits(candidate)) return;
  for (double m = 1;; m *= 10)
    for (double factor : {1.0, 2.0, 5.0})
      if (fits(factor * m)) return;
}

void TiPlotAxis::CalcLogTicks(Integer E) {
  const double m = FMin > 0 ? FMin : 1;
  const double decades = std::log10(m + FSpan) - std::log10(m);
  double step, g;
  if (E >= decades) {
    step = 1;
    // Starts a decade early because truncation goes towards zero: Min 0.05 truncates to the decade
    // of 0.1, which would lose the minor ticks from 0.05 to 0.09.
    g = std::trunc(std::log10(m)) - 1;
  } else {
    step = 200;
    for (double candidate : {1, 2, 5, 10, 20, 50, 100}) {
      if (E >= decades / candidate) {
        step = candidate;
        break;
      }
    }
    g = std::trunc(std::log10(m));
  }
  for (; m + FSpan >= std::pow(10.0, g); g += step) {
    const double decade = std::pow(10.0, g);
    AddTick(ipttMajor, decade);
    if (step == 1)
      for (Integer k = 2; k <= 9; ++k) AddTick(ipttMinor, k * decade);
  }
}

// Values off the scale are dropped silently, which the tick loops count on. Only major ticks get a
// text, and making it raises the customize-label event and may widen the labels' minimum length.
void TiPlotAxis::AddTick(TiPlotTickType TickType, double Value) {
  if (!PointOnScale(Value) || (FScaleType == ipstLog10 && Value <= 0)) return;
  auto tick = std::make_unique<TiPlotTickObject>();
  tick->TickType = TickType;
  tick->Position = Value;
  if (TickType == ipttMajor) tick->Text = GetLabelText(Value);
  FTickList.push_back(std::move(tick));
}

// Runs for computed and custom ticks alike. A tick off the scale is hidden and keeps its old pixel
// position.
void TiPlotAxis::UpdateTickPixels() {
  for (const auto& tick : FTickList) {
    tick->Show = PointOnScale(tick->Position);
    if (tick->Show) tick->PositionPixels = PositionToPixels(tick->Position);
  }
}

void TiPlotAxis::ClearTicks() { FTickList.clear(); }

// ---- the program's own ticks -----------------------------------------------------------------

void TiPlotAxis::SetDesiredIncrement(double Value) {
  SetDoubleProperty(std::clamp(Value, 0.0, 1e300), FDesiredIncrement, &TiPlotObject::DoChange);
}

void TiPlotAxis::TickListClear() {
  ClearTicks();
  DoChange();
}

// The tick gets its pixel position at the next CalcTicks, which keeps the list only while
// FTickListCustom is set; otherwise it clears it and computes its own ticks.
Integer TiPlotAxis::TickListAdd(double Position, const String& ALabel, TiPlotTickType Style) {
  if (FScaleType == ipstLog10 && Position <= 0) throw Exception(u"Log Scale Requires Position to be Greater Than Zero");
  auto tick = std::make_unique<TiPlotTickObject>();
  tick->TickType = Style;
  tick->Position = Position;
  tick->Text = ALabel;
  FTickList.push_back(std::move(tick));
  DoChange();
  return TickListCount() - 1;
}

// The list keeps ownership; the pointer is good only until the ticks are cleared.
TiPlotTickObject* TiPlotAxis::GetTickObject(Integer Index) const {
  if (Index < 0 || Index >= TickListCount()) throw Exception(u"Index out of Bounds");
  return FTickList[static_cast<std::size_t>(Index)].get();
}

void TiPlotAxis::SetTickListItemLabel(Integer Index, const String& Value) {
  GetTickObject(Index)->Text = Value;
  DoChange();
}

void TiPlotAxis::SetTickListItemPosition(Integer Index, double Value) {
  GetTickObject(Index)->Position = Value;
  DoChange();
}

void TiPlotAxis::SetTickListItemStyle(Integer Index, TiPlotTickType Value) {
  GetTickObject(Index)->TickType = Value;
  DoChange();
}
