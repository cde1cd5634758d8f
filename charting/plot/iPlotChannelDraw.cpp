// The painting of the Y-versus-X channel: what to draw (PrepareDraw), the order of fill, bars,
// trace, markers and high/low symbols, and each style: the fast straight trace, step, digital,
// spline, polynomial and rational traces, fills, bars and open-close or candlestick symbols.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "charting/base/iClasses.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotChannelCurve.h"
#include "platform/graphics/Gdi.h"

namespace {

// Pixel columns are drawn from runs of points when the range holds this many points per column
// on average; fewer are cheaper to walk one by one.
constexpr Integer kPointsPerColumnForRuns = 16;
// A run shorter than this is walked point by point.
constexpr Integer kShortRun = 32;

// The fast trace's three column accumulators: P the previous column, C the current one, N the
// next. Every column's stroke and every join between neighbouring columns is drawn once; the
// segments are gathered and drawn in one call at the end, each as its own line.
class TiFastTrace {
public:
  TiFastTrace(TiPlotChannelCustom* Channel, TCanvas* Canvas, bool Reversed)
      : FChannel(Channel), FCanvas(Canvas), FReversed(Reversed) {}

  // Samples of one pixel column, in the order of their points: the first fixes the column's X.
  void Add(Integer XPixels, double X, std::initializer_list<double> Ys) {
    // The first column fills P and the second C. A third goes to N, which forces a flush and then
    // becomes P. For columns 5 to 9, the arrival of 7 draws strokes 5 and 6 and joins 5-6 and 6-7;
    // the arrival of 9 draws strokes 7 and 8 and joins 7-8 and 8-9.
    TiPlotMinMaxPoint* target = nullptr;
    if (FP.Empty || XPixels == FP.XPixels)
      target = &FP;
    else if (FC.Empty || XPixels == FC.XPixels)
      target = &FC;
    if (target != nullptr) {
      for (double y : Ys) target->AddData(X, y, XPixels);
      return;
    }
    // N must hold its samples before Flush, since the join from C ends at N's first Y. N's own
    // stroke waits until it has become P, so it is not drawn twice.
    for (double y : Ys) FN.AddData(X, y, XPixels);
    Flush();
    FP.AssignDown(&FN);
    FC.Clear();
    FN.Clear();
  }

  // A Null point: what was gathered is drawn and the trace breaks.
  void Break() {
    // Flushing comes first, or the columns before the gap would be lost. With the accumulators
    // empty, the next point starts a new P and no join crosses the gap.
    Flush();
    FP.Clear();
    FC.Clear();
    FN.Clear();
  }

  void Flush() {
    // A column whose samples share one Y gets no stroke; the joins to its neighbours pass through
    // it.
    if (!FP.Empty && FP.YMin != FP.YMax) Line(FP.XValue, FP.YMin, FP.XValue, FP.YMax);
    if (!FC.Empty && FC.YMin != FC.YMax) Line(FC.XValue, FC.YMin, FC.XValue, FC.YMax);
    // Joins run from the last sample of one column to the first of the next, so the line follows
    // point order and not the extremes.
    if (!FP.Empty && !FC.Empty) Line(FP.XValue, FP.YLast, FC.XValue, FC.YFirst);
    if (!FC.Empty && !FN.Empty) Line(FC.XValue, FC.YLast, FN.XValue, FN.YFirst);
  }

  // Flushes what is gathered and draws every segment.
  void Finish() {
    Flush();
    if (FPoints.empty()) return;
    // Each segment is a polyline of two points: three segments give six points and the counts 2,
    // 2, 2. Line adds points in pairs, which keeps the division exact.
    const std::vector<DWORD> counts(FPoints.size() / 2, 2);
    PolyPolyline(FCanvas->Handle(), FPoints.data(), counts.data(), static_cast<Integer>(counts.size()));
  }

private:
  void Line(double X1, double Y1, double X2, double Y2) {
    TPoint from, to;
    // A segment for which clipping returns false adds nothing, so FPoints holds clipped pixel
    // positions only.
    if (!FChannel->ClipDataLine(FReversed, X1, Y1, X2, Y2, false, from, to)) return;
    FPoints.push_back(from);
    FPoints.push_back(to);
  }

  TiPlotChannelCustom* FChannel;
  TCanvas* FCanvas;
  bool FReversed;
  TiPlotMinMaxPoint FP, FC, FN;
  std::vector<TPoint> FPoints;
};

}  // namespace

// ---- frame set-up -----------------------------------------------------------------------------------

void TiPlotChannel::PrepareDraw(TCanvas*) {
  // Cleared first, so each early return below leaves the channel marked as having nothing to draw.
  FCanDraw = false;
  TiPlotXAxis* xAxis = XAxis();
  TiPlotYAxis* yAxis = YAxis();
  if (xAxis == nullptr || yAxis == nullptr || !Visible() || Count() == 0) return;
  // The direction must be known before the range test. For X running from 50 down to 10, low is 10
  // and high 50, and an axis from 60 to 100 skips the channel. With out-of-order X the end points
  // do not bound the data, so the test is left out.
  UpdateXIncreasing();
  if (!FDrawOutOfOrderXValues) {
    const double low = FXIncreasing ? XFirst() : XLast(), high = FXIncreasing ? XLast() : XFirst();
    if (high < xAxis->Min() || low > xAxis->Max()) return;
  }
  CalcStartIndex();
  CalcStopIndex();
  auto levelPixels = [&](double Reference) {
    // In percent style the reference is a share of the axis span: on an axis from 20 to 120, a
    // reference of 80 gives 100 * 80 / 100 + 20 = 100.
    return yAxis->PositionToPixels(FDigitalReferenceStyle == ipdrPercent ? yAxis->Span() * Reference / 100 + yAxis->Min()
                                                                         : Reference);
  };
  FPixelsHigh = levelPixels(FDigitalReferenceHigh);
  FPixelsLow = levelPixels(FDigitalReferenceLow);
  // MinPixels can be the larger one, depending on the axis direction, so the two are put in order
  // here.
  FPixelListStart = std::min(xAxis->MinPixels(), xAxis->MaxPixels());
  FPixelListStop = std::max(xAxis->MinPixels(), xAxis->MaxPixels());
  // Both end columns count: 40 to 440 needs 401 entries. The list grows but does not shrink, so it
  // may be longer than the current range.
  const auto needed = static_cast<std::size_t>(FPixelListStop - FPixelListStart + 1);
  if (FPixelList.size() < needed) FPixelList.resize(needed);
  // Null marks a column without a curve value in this frame; SetPixelListValue clears it as the
  // curve is drawn.
  for (TiPlotPixelPoint& entry : FPixelList) entry.Null = true;
  FCanDraw = true;
}

void TiPlotChannel::Draw(TCanvas* Canvas, TColor BackGroundColor) {
  const bool reversed = XYAxesReversed();
  // A part that cannot draw (equal X values of a spline, say) leaves the channel's other parts
  // and the rest of the plot to paint.
  auto part = [](auto Paint) {
    try {
      Paint();
    } catch (const std::exception&) {
    }
  };
  DrawClipped(Canvas, [&] {
    // Each part paints over the ones before it, so the trace stays visible on top of fill and
    // bars, and markers on top of the trace. Each has its own try block.
    part([&] { DrawFill(Canvas, reversed); });
    part([&] { DrawBars(Canvas, BackGroundColor); });
    part([&] { DrawTrace(Canvas, reversed, BackGroundColor); });
    part([&] { DrawMarkers(Canvas, reversed, BackGroundColor); });
    part([&] {
      if (FHighLowStyle == iphlsOpenClose)
        DrawHighLowOpenClose(Canvas, BackGroundColor);
      else
        DrawHighLowCandleStick(Canvas, BackGroundColor);
    });
  });
}

// ---- traces -----------------------------------------------------------------------------------------

void TiPlotChannel::DrawTrace(TCanvas* Canvas, bool Reversed, TColor BackgroundColor) {
  if (!TraceVisible()) return;
  Canvas->Pen()->SetColor(Color());
  Canvas->Pen()->SetStyle(static_cast<TPenStyle>(TraceLineStyle()));
  Canvas->Pen()->SetWidth(PenWidth(TraceLineWidth()));
  Canvas->Brush()->SetStyle(bsClear);
  SetBackgroundColor(Canvas, BackgroundColor);
  // Digital mode takes precedence over the interpolation style, which is then not looked at.
  if (FDigitalEnabled) {
    DrawDigital(Canvas, Reversed);
    return;
  }
  switch (FInterpolationStyle) {
    case ipistStraightLine:
      if (FFastDrawEnabled)
        DrawFast(Canvas, Reversed);
      else
        TiPlotChannelCustom::DrawTrace(Canvas, Reversed, BackgroundColor);
      break;
    case ipistCubicSpline:
    case ipistPolynomial:
    case ipistRational: DrawInterpolated(Canvas, Reversed); break;
    case ipistDifferential:
    case ipistDifferentialTerminated: DrawDifferential(Canvas, Reversed); break;
  }
}

bool TiPlotChannel::ColumnRunsUsable() {
  TiPlotXAxis* axis = XAxis();
  // The columns include both ends. An axis 800 columns wide needs at least 12,800 points in the
  // drawn range before runs are used.
  const Integer columns = std::abs(axis->MaxPixels() - axis->MinPixels()) + 1;
  const Integer start = DrawStartIndex(), stop = DrawStopIndex();
  if (stop - start + 1 < kPointsPerColumnForRuns * columns) return false;
  // The summary must be brought up to date with the data before it is asked about order. Without
  // monotone X, the points of one column need not be neighbours and the search in DrawFast would
  // miss some.
  Summary().Update(DataList());
  if (!Summary().Monotone(FXIncreasing)) return false;
  // Pixels follow values in order on a linear scale; a log scale maps values up to 0 as 1.
  return axis->ScaleType() == ipstLinear || (GetDataX(start) > 0 && GetDataX(stop) > 0);
}

void TiPlotChannel::DrawFast(TCanvas* Canvas, bool Reversed) {
  const Integer start = DrawStartIndex(), stop = DrawStopIndex();
  // A single point has no segment to draw, and a negative start means there is no range.
  if (start == stop || start < 0) return;
  TiPlotXAxis* axis = XAxis();
  TiFastTrace trace(this, Canvas, Reversed);
  auto walk = [&](Integer First, Integer Last) {
    ForEachPlacedPoint(First, Last, [&](Integer, double X, double Y, bool Null) {
      if (Null)
        trace.Break();
      else
        trace.Add(axis->PositionToPixels(X), X, {Y});
    });
  };
  if (!ColumnRunsUsable()) {
    walk(start, stop);
    trace.Finish();
    return;
  }
  // X runs one way, so the points of a pixel column follow each other: each column is found by
  // galloping and taken whole from the summary's extremes.
  auto pixel = [&](Integer i) { return axis->PositionToPixels(GetDataX(i)); };
  for (Integer i = start; i <= stop;) {
    const Integer column = pixel(i);
    Integer last = i, beyond = stop + 1;
    // Doubles the step while the column stays the same. If the column holds points 100 to 110,
    // last goes to 101, 103 and 107, then 115 lies outside and becomes beyond. If the range ends
    // first, beyond remains stop + 1.
    for (Integer step = 1; last + step <= stop; step *= 2) {
      if (pixel(last + step) != column) {
        beyond = last + step;
        break;
      }
      last += step;
    }
    // Halves the gap, keeping last inside the column and beyond outside it. From 107 and 115 it
    // tries 111, 109 and 110, and ends with last = 110 and beyond = 111.
    while (beyond - last > 1) {
      const Integer middle = last + (beyond - last) / 2;
      (pixel(middle) == column ? last : beyond) = middle;
    }
    double yMin = 0, yMax = 0;
    // A run of 31 points is walked; from 32 on the summary is asked, and it can still send the run
    // back to walking through the last argument.
    bool pointByPoint = last - i + 1 < kShortRun;
    // A gap inside the column breaks the trace there: that column is walked.
    if (!pointByPoint) Summary().Extremes(DataList(), i, last, yMin, yMax, pointByPoint);
    if (pointByPoint) {
      walk(i, last);
    } else {
      // Empty points at either end are stepped over, because the joins to the neighbouring columns
      // need real first and last values. A run of empty points alone adds nothing and does not
      // break the trace.
      Integer first = i, end = last;
      while (first <= last && GetDataEmpty(first)) ++first;
      while (end >= first && GetDataEmpty(end)) --end;
      if (first <= end) {
        if (yMin <= yMax)
          trace.Add(column, GetDataX(first), {GetDataY(first), yMin, yMax, GetDataY(end)});
        else
          trace.Add(column, GetDataX(first), {GetDataY(first), GetDataY(end)});
      }
    }
    i = last + 1;
  }
  trace.Finish();
}

void TiPlotChannel::DrawDifferential(TCanvas* Canvas, bool Reversed) {
  if (Count() == 0 || DrawStartIndex() < 0) return;
  Canvas->Brush()->SetColor(FillBrushColor());
  Canvas->Brush()->SetStyle(FFillStyle);
  const bool fill = FFillEnabled && FFillStyle != bsClear;
  bool havePrevious = false;
  double px = 0, py = 0;
  // The step from the previous point to X: its fill and its level line.
  auto step = [&](double X) {
    if (fill) {
      // The polygon's outline takes the fill colour; the channel's colour is put back for the
      // level line that follows.
      Canvas->Pen()->SetColor(FillBrushColor());
      DrawDataPolygon(Canvas, Reversed, {px, FFillReference}, {px, py}, {X, py}, {X, FFillReference});
      Canvas->Pen()->SetColor(Color());
    }
    DrawDataLine(Canvas, Reversed, px, py, X, py, false);
  };
  ForEachPlacedPoint(DrawStartIndex(), DrawStopIndex(), [&](Integer, double X, double Y, bool Null) {
    // Each level is held until the next X. Points (0, 5) and (10, 8) give a level line at 5 from 0
    // to 10, then a riser at 10 up to 8. A Null point still ends the step before it at its own X.
    if (havePrevious) step(X);
    if (Null) {
      havePrevious = false;
      return;
    }
    if (havePrevious) DrawDataLine(Canvas, Reversed, X, py, X, Y, false);
    havePrevious = true;
    px = X;
    py = Y;
  });
  // This style carries the last level on to the axis maximum, while the terminated one stops at
  // the last point. After a closing Null there is no level to carry on.
  if (FInterpolationStyle == ipistDifferential && havePrevious) {
    Canvas->Pen()->SetColor(Color());
    DrawDataLine(Canvas, Reversed, px, py, XAxis()->Max(), py, false);
  }
}

void TiPlotChannel::DrawDigital(TCanvas* Canvas, bool Reversed) {
  if (DrawStopIndex() == DrawStartIndex() || DrawStartIndex() < 0) return;
  const bool percent = FDigitalReferenceStyle == ipdrPercent;
  TDigitalSequenceData run;
  auto flush = [&]() {
    // A run needs a start and an end. A lone point between two gaps has no end and draws nothing.
    if (!run.StartSet || !(run.TransitionSet || run.StopSet)) return;
    const double level = run.StartYValue ? FDigitalReferenceHigh : FDigitalReferenceLow;
    const double other = run.StartYValue ? FDigitalReferenceLow : FDigitalReferenceHigh;
    // A transition reaches to the X where the level changes, so no space is left between two runs;
    // otherwise the run ends at its last point.
    const double end = run.TransitionSet ? run.TransitionXValue : run.StopXValue;
    Canvas->Brush()->SetColor(FillBrushColor());
    Canvas->Brush()->SetStyle(FFillStyle);
    if (FFillEnabled) {
      Canvas->Pen()->SetColor(FillBrushColor());
      DrawDataPolygon(Canvas, Reversed, {run.StartXValue, FFillReference}, {run.StartXValue, level}, {end, level},
                      {end, FFillReference});
      Canvas->Pen()->SetColor(Color());
    }
    DrawDataLine(Canvas, Reversed, run.StartXValue, level, end, level, percent);
    if (run.TransitionSet) DrawDataLine(Canvas, Reversed, end, level, end, other, percent);
  };
  ForEachPlacedPoint(DrawStartIndex(), DrawStopIndex(), [&](Integer, double x, double y, bool Null) {
    if (Null) {
      flush();
      run.Clear();
      return;
    }
    // Every value other than 0 counts as high, negative ones included.
    const bool high = y != 0;
    // The point that changes the level ends the old run and, after Clear, starts the new one at
    // the same X. For (0, 0), (1, 0), (2, 1), (3, 1) the low line runs from 0 to 2 with a riser at
    // 2, and the high line from 2 to 3.
    if (run.StartSet && high != run.StartYValue) {
      run.TransitionSet = true;
      run.TransitionXValue = x;
      flush();
      run.Clear();
    }
    if (!run.StartSet) {
      run.StartSet = true;
      run.StartXValue = x;
      run.StartYValue = high;
    } else {
      run.StopSet = true;
      run.StopXValue = x;
    }
  });
  // The last run has no transition to draw it, so it is flushed here.
  flush();
}

// Samples the curve once per pixel column between FirstX and LastX, as far as they lie on the
// axis. Evaluate may throw where the curve has no value. Each value found is also stored in the
// pixel list that PrepareDraw has reset.
template <class Curve>
void TiPlotChannel::DrawCurve(TCanvas* Canvas, bool Reversed, double FirstX, double LastX, Curve Evaluate) {
  TiPlotXAxis* axis = XAxis();
  Integer a = axis->PositionToPixels(std::clamp(FirstX, axis->Min(), axis->Max()));
  Integer b = axis->PositionToPixels(std::clamp(LastX, axis->Min(), axis->Max()));
  // On an axis whose pixels run against its values the first X has the larger pixel, and without
  // the swap the loop would not run.
  if (a > b) std::swap(a, b);
  const bool fill = FFillEnabled && FFillStyle != bsClear;
  // The curve at X; nothing where it has no value (a pole of a rational curve): the trace breaks
  // at that column and goes on after it.
  auto value = [&](double X) -> std::optional<double> {
    try {
      return Evaluate(X);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };
  // The fill is made of one line per column, from the fill reference to the curve, and the pen is
  // then given back its trace colour.
  auto fillLine = [&](double X, double Y) {
    Canvas->Pen()->SetColor(FillBrushColor());
    DrawDataLine(Canvas, Reversed, X, FFillReference, X, Y, false);
    Canvas->Pen()->SetColor(Color());
  };
  double previousX = axis->PixelsToPosition(a);
  std::optional<double> previousY = value(previousX);
  if (previousY && fill) {
    fillLine(previousX, *previousY);
    SetPixelListValue(axis->PositionToPixels(previousX), *previousY);
  }
  for (Integer k = a; k <= b; ++k) {
    const double x = axis->PixelsToPosition(k);
    const std::optional<double> y = value(x);
    if (y) {
      if (fill) fillLine(x, *y);
      if (previousY) DrawDataLine(Canvas, Reversed, previousX, *previousY, x, *y, false);
      SetPixelListValue(axis->PositionToPixels(x), *y);
    }
    // Taken over even when the column had no value, so that no segment bridges a gap. If column 12
    // of 10 to 14 is missing, the segments drawn are 10-11 and 13-14.
    previousX = x;
    previousY = y;
  }
}

void TiPlotChannel::DrawInterpolated(TCanvas* Canvas, bool Reversed) {
  if (Count() <= 1) return;
  Canvas->Brush()->SetColor(FillBrushColor());
  Canvas->Brush()->SetStyle(FFillStyle);
  const TiChannelCurve curve(this, FInterpolationStyle);
  // Each run is drawn by itself, so runs are not joined to each other. Its range begins at Xs[1],
  // not Xs[0], and runs without a curve are passed over.
  for (const TiCurveRun& run : curve.Runs())
    if (run.HasCurve)
      DrawCurve(Canvas, Reversed, run.Xs[1], run.Xs.back(), [&](double X) { return curve.Evaluate(run, X); });
}

void TiPlotChannel::SetPixelListValue(Integer XPixel, double YValue) {
  // Throws instead of writing outside the current range, even where the list is longer. During
  // drawing, the exception ends the trace part and Draw goes on with the markers.
  if (XPixel < FPixelListStart || XPixel > FPixelListStop) throw Exception(u"Pixel List XPixel out of Range");
  TiPlotPixelPoint& entry = FPixelList[static_cast<std::size_t>(XPixel - FPixelListStart)];
  entry.Null = false;
  entry.YValue = YValue;
}

// ---- fill, bars, markers, high/low ----------------------------------------------------------------

void TiPlotChannel::DrawFill(TCanvas* Canvas, bool Reversed) {
  // The digital, step and curve styles paint their own fill while tracing, so this one is for the
  // straight trace alone.
  if (!FFillEnabled || FFillStyle == bsClear || FInterpolationStyle != ipistStraightLine || FDigitalEnabled ||
      DrawStartIndex() < 0)
    return;
  Canvas->Brush()->SetColor(FillBrushColor());
  Canvas->Brush()->SetStyle(FFillStyle);
  Canvas->Pen()->SetColor(FillBrushColor());
  Canvas->Pen()->SetWidth(0);
  // Without an outline, neighbouring polygons meet with no visible edges between the segments.
  Canvas->Pen()->SetStyle(psClear);
  ForEachSegment([&](Integer, double PreviousX, double PreviousY, double X, double Y) {
    DrawDataPolygon(Canvas, Reversed, {PreviousX, FFillReference}, {PreviousX, PreviousY}, {X, Y}, {X, FFillReference});
  });
}

// The hit test uses this rectangle too, so a change here moves both the bar and the area that
// picks it. A bar at x = 5 of width 2 runs from 4 to 6; ordering the corners covers values below
// the reference and reversed axes.
TRect TiPlotChannel::GetDataBarRect(Integer Index) {
  TiPlotXAxis* xAxis = XAxis();
  TiPlotYAxis* yAxis = YAxis();
  const double x = GetDataX(Index), half = GetDataBarWidth(Index) / 2;
  return OrderedRectSwapXY(XYAxesReversed(), xAxis->PositionToPixels(x - half),
                           yAxis->PositionToPixels(GetDataBarReference(Index)), xAxis->PositionToPixels(x + half),
                           yAxis->PositionToPixels(GetDataY(Index)));
}

void TiPlotChannel::DrawBars(TCanvas* Canvas, TColor BackgroundColor) {
  if (!FBarEnabled) return;
  ForEachValidPoint([&](Integer i) {
    if (!GetDataBarVisible(i)) return;
    // Set anew for every bar, since colour, style and width can differ from point to point.
    Canvas->Brush()->SetColor(FBarBrushUseChannelColor ? Color() : GetDataBarBrushColor(i));
    Canvas->Brush()->SetStyle(GetDataBarBrushStyle(i));
    Canvas->Pen()->SetColor(FBarPenUseChannelColor ? Color() : GetDataBarPenColor(i));
    Canvas->Pen()->SetWidth(GetDataBarPenWidth(i));
    Canvas->Pen()->SetStyle(GetDataBarPenStyle(i));
    SetBackgroundColor(Canvas, BackgroundColor);
    TRect bar = GetDataBarRect(i);
    // A thin bar can have both edges on the same pixel column, which would leave nothing to paint.
    if (bar.Left == bar.Right) ++bar.Right;
    Canvas->Rectangle(bar);
  });
}

void TiPlotChannel::DrawMarkers(TCanvas* Canvas, bool Reversed, TColor BackgroundColor) {
  if (DrawStartIndex() == -1 || DrawStopIndex() == -1 || !MarkersVisible()) return;
  if (!FDigitalEnabled) {
    TiPlotChannelCustom::DrawMarkers(Canvas, Reversed, BackgroundColor);
    return;
  }
  // Digital markers sit on the level lines.
  Canvas->Font()->Assign(MarkersFont());
  TiPlotXAxis* xAxis = XAxis();
  TiPlotYAxis* yAxis = YAxis();
  for (Integer i = DrawStartIndex(); i <= DrawStopIndex(); ++i) {
    double x, y;
    bool empty, null;
    GetXYEmptyNull(i, x, y, empty, null);
    if (empty || null || !GetDataMarkerShow(i) || !xAxis->ValueOnScale(x) || !yAxis->ValueOnScale(y)) continue;
    // The value only chooses between the two level positions, which PrepareDraw has worked out for
    // this frame.
    DrawMarker(Canvas, i, BackgroundColor,
               PointSwapXY(Reversed, xAxis->PositionToPixels(x), y != 0 ? FPixelsHigh : FPixelsLow));
  }
}

namespace {

// Pen and brush share one colour, so the outline of a small rectangle does not stand out from its
// inside.
void SetSolidPenAndBrush(TCanvas* Canvas, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Canvas->Brush()->SetColor(Color);
  Canvas->Brush()->SetStyle(bsSolid);
}

}  // namespace

// Sets what both symbol styles share and leaves the colours to the callers. False means that the
// symbols are off and the caller must stop.
bool TiPlotChannel::PrepareHighLow(TCanvas* Canvas, TColor BackgroundColor) {
  if (!FHighLowEnabled) return false;
  Canvas->Pen()->SetWidth(0);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Brush()->SetStyle(bsSolid);
  SetBackgroundColor(Canvas, BackgroundColor);
  return true;
}

void TiPlotChannel::DrawHighLowOpenClose(TCanvas* Canvas, TColor BackgroundColor) {
  if (!PrepareHighLow(Canvas, BackgroundColor)) return;
  TiPlotXAxis* xAxis = XAxis();
  TiPlotYAxis* yAxis = YAxis();
  const bool reversed = XYAxesReversed();
  ForEachValidPoint([&](Integer i) {
    const Integer b = xAxis->WidthToPixels(FHighLowBarWidth);
    const Integer x = xAxis->PositionToPixels(GetDataX(i));
    const Integer h = b / 2;
    // Splits the width around x: b = 5 gives h = 2 and the edges x - 2 and x + 3. A width that
    // comes to 0 pixels still gets one column.
    const Integer left = b == 0 ? x : x - h, right = b == 0 ? x + 1 : x + b - h;
    Integer low = yAxis->PositionToPixels(GetDataLow(i)), high = yAxis->PositionToPixels(GetDataHigh(i));
    // Equal high and low would give a bar without height, so it is made one pixel tall.
    if (low == high) ++low;
    const Integer m = (left + right) / 2;
    // A tick of width r and height u at y: to the left of the bar's middle (open) or right (close).
    auto tick = [&](double Width, double Height, double Value, TColor TickColor, bool Open) {
      const Integer r = xAxis->WidthToPixels(Width), u = yAxis->WidthToPixels(Height);
      const Integer y = yAxis->PositionToPixels(Value);
      // With m = 100 and r = 4, the open tick runs from 97 to 100 and the close tick from 100 to
      // 103. A width of 1 has its own case, as the formula would put both edges on m.
      const Integer x1 = r == 1 ? m : (Open ? m - r + 1 : m);
      const Integer x2 = r == 1 ? m + 1 : (Open ? m : m + r - 1);
      const Integer y1 = u == 1 ? y : y + u - u / 2 - 1;
      const Integer y2 = u == 1 ? y + 1 : y - u / 2;
      SetSolidPenAndBrush(Canvas, TickColor);
      Canvas->Rectangle(OrderedRectSwapXY(reversed, x1, y1, x2, y2));
    };
    if (FHighLowOpenShow) tick(FHighLowOpenWidth, FHighLowOpenHeight, GetDataOpen(i), FHighLowOpenColor, true);
    if (FHighLowCloseShow) tick(FHighLowCloseWidth, FHighLowCloseHeight, GetDataClose(i), FHighLowCloseColor, false);
    SetSolidPenAndBrush(Canvas, FHighLowBarColor);
    // Painted after the ticks, so the bar covers their inner ends.
    Canvas->Rectangle(OrderedRectSwapXY(reversed, left, low, right, high));
  });
}

void TiPlotChannel::DrawHighLowCandleStick(TCanvas* Canvas, TColor BackgroundColor) {
  if (!PrepareHighLow(Canvas, BackgroundColor)) return;
  TiPlotXAxis* xAxis = XAxis();
  TiPlotYAxis* yAxis = YAxis();
  const bool reversed = XYAxesReversed();
  ForEachValidPoint([&](Integer i) {
    const Integer x = xAxis->PositionToPixels(GetDataX(i));
    Canvas->Pen()->SetColor(FHighLowShadowColor);
    const TPoint shadow[2] = {PointSwapXY(reversed, x, yAxis->PositionToPixels(GetDataHigh(i))),
                              PointSwapXY(reversed, x, yAxis->PositionToPixels(GetDataLow(i)))};
    // The high-to-low line goes first and the body is painted over it, leaving it visible above
    // and below the body.
    Canvas->Polyline(shadow, 2);
    const Integer m = xAxis->WidthToPixels(FHighLowBarWidth) / 2;
    const double open = GetDataOpen(i), close = GetDataClose(i);
    Integer top = yAxis->PositionToPixels(open), bottom = yAxis->PositionToPixels(close);
    // Equal open and close leave a body one pixel high instead of none.
    if (top == bottom) ++bottom;
    // A close equal to the open takes the bullish colour, as only a lower close counts as bearish.
    Canvas->Brush()->SetColor(open > close ? FHighLowBearishColor : FHighLowBullishColor);
    Canvas->Brush()->SetStyle(bsSolid);
    // The extra pixel makes the body even about x: a width of 5 gives m = 2 and edges x - 2 and x
    // + 3, and a width of 0 or 1 leaves one column.
    Canvas->Rectangle(OrderedRectSwapXY(reversed, x - m, top, x + m + 1, bottom));
  });
}
