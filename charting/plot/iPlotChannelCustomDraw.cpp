// The drawing every channel inherits: the segment between two data points cut in data space,
// the data-space polygon, the straight trace with per-point pens, and the twelve marker shapes.

#include <cstdlib>

#include "charting/base/iDrawing.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataView.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Gdi.h"

namespace {

// Both ends count as inside, so a point exactly on an axis limit passes. A NaN fails both
// comparisons and is reported as outside.
bool Within(double Value, double Min, double Max) { return Value >= Min && Value <= Max; }

}  // namespace

// Trims the segment to the X range, then to the Y range when FClipToAxes is set and Y is not a
// percentage, and converts what is left to pixels. X is limited even when FClipToAxes is off. On
// false, From and To are left untouched. On true, From is the end with the smaller X, which need
// not be the first point passed in.
bool TiPlotChannelCustom::ClipDataLine(bool Reversed, double X1, double Y1, double X2, double Y2, bool YInPercent,
                                       TPoint& From, TPoint& To) {
  TiPlotXAxis* xAxis = XAxis();
  TiPlotYAxis* yAxis = YAxis();
  TiPlotDataView* view = Owner()->DataViewCount() > 0 ? Owner()->GetDataView(0) : nullptr;
  // Percent Y is placed by the first data view and other Y values by the Y axis, so only the one
  // in use has to exist.
  if (xAxis == nullptr || (YInPercent ? view == nullptr : yAxis == nullptr)) return false;
  // (p, s) the end with the smaller X, (q, r) the other.
  double p = X1, s = Y1, q = X2, r = Y2;
  if (X1 > X2) {
    p = X2, s = Y2, q = X1, r = Y1;
  }
  const double xMin = xAxis->Min(), xMax = xAxis->Max();
  // Passes if either end is in range or the segment spans the whole range. The ends are sorted by
  // X, so one spanning order is enough here, while the Y test below has to check both.
  if (!(Within(p, xMin, xMax) || Within(q, xMin, xMax) || (p < xMin && q > xMax))) return false;
  const bool clipY = !YInPercent && FClipToAxes;
  double yMin = 0, yMax = 0;
  if (clipY) {
    yMin = yAxis->Min();
    yMax = yAxis->Max();
    if (!(Within(s, yMin, yMax) || Within(r, yMin, yMax) || (s < yMin && r > yMax) || (r < yMin && s > yMax)))
      return false;
  }
  // Captures by reference, so the right-hand cut works from the already moved left end. That end
  // is still on the same line, so the slope holds. With xMin 0, a segment from (-5, 0) to (5, 10)
  // gets yAt(0) = 0 + 10 / 10 * 5 = 5 and starts at (0, 5).
  auto yAt = [&](double x) { return q == p ? 0 : s + (r - s) / (q - p) * (x - p); };
  if (p < xMin) {
    s = yAt(xMin);
    p = xMin;
  }
  if (q > xMax) {
    r = yAt(xMax);
    q = xMax;
  }
  if (clipY) {
    // A horizontal line has no X for another Y; it is whole or not visible.
    auto xAt = [&](double y) { return q == p || r == s ? p : p + (y - s) * (q - p) / (r - s); };
    // Either end may lie below or above the range, because sorting by X says nothing about the
    // order of Y.
    if (s < yMin) {
      p = xAt(yMin);
      s = yMin;
    } else if (s > yMax) {
      p = xAt(yMax);
      s = yMax;
    }
    if (r < yMin) {
      q = xAt(yMin);
      r = yMin;
    } else if (r > yMax) {
      q = xAt(yMax);
      r = yMax;
    }
    // Catches lines that pass both range tests yet miss the corner of the plot. With both axes 0
    // to 10, (-10, 5) to (5, -10) is first cut to (0, -5). The Y cut then moves both ends to (-5,
    // 0), which is off the X scale, so nothing is drawn.
    if (!(xAxis->ValueOnScale(p) && xAxis->ValueOnScale(q) && yAxis->ValueOnScale(s) && yAxis->ValueOnScale(r)))
      return false;
  } else if (YInPercent && FClipToAxes && !(xAxis->ValueOnScale(p) && xAxis->ValueOnScale(q))) {
    return false;
  }
  auto yPixels = [&](double y) {
    if (!YInPercent) return yAxis->PositionToPixels(y);
    return Reversed ? view->PositionPercentToPixelsX(y) : view->PositionPercentToPixelsY(y);
  };
  From = PointSwapXY(Reversed, xAxis->PositionToPixels(p), yPixels(s));
  To = PointSwapXY(Reversed, xAxis->PositionToPixels(q), yPixels(r));
  return true;
}

void TiPlotChannelCustom::DrawDataLine(TCanvas* Canvas, bool Reversed, double X1, double Y1, double X2, double Y2,
                                       bool YInPercent) {
  TPoint points[2];
  if (ClipDataLine(Reversed, X1, Y1, X2, Y2, YInPercent, points[0], points[1])) Canvas->Polyline(points, 2);
}

// The corners are joined in the order given, so they must run around the outline. Nothing is
// clipped here; a missing axis draws nothing.
void TiPlotChannelCustom::DrawDataPolygon(TCanvas* Canvas, bool Reversed, TDoublePoint P1, TDoublePoint P2,
                                          TDoublePoint P3, TDoublePoint P4) {
  TiPlotXAxis* xAxis = XAxis();
  TiPlotYAxis* yAxis = YAxis();
  if (xAxis == nullptr || yAxis == nullptr) return;
  auto pixels = [&](TDoublePoint p) {
    return PointSwapXY(Reversed, xAxis->PositionToPixels(p.X), yAxis->PositionToPixels(p.Y));
  };
  const TPoint points[4] = {pixels(P1), pixels(P2), pixels(P3), pixels(P4)};
  Canvas->Polygon(points, 4);
}

// Both axes must exist. DrawMarkers ensures this by calling GetDataMarkerShowing first.
TPoint TiPlotChannelCustom::DataPointToPixels(Integer Index) {
  return PointSwapXY(XYAxesReversed(), XAxis()->PositionToPixels(GetDataX(Index)),
                     YAxis()->PositionToPixels(GetDataY(Index)));
}

void TiPlotChannelCustom::SetBackgroundColor(TCanvas* Canvas, TColor Color) {
  HDC dc = Canvas->Handle();
  // A TColor can name a system colour, which GDI cannot use until it is resolved to RGB.
  SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(Color)));
  SetBkMode(dc, OPAQUE);
}

// Paint runs between SaveDC and RestoreDC, so the clip region ends with this call, also when Paint
// throws. The axes are needed only when FClipToAxes is set.
void TiPlotChannelCustom::DrawClipped(TCanvas* Canvas, const std::function<void()>& Paint) {
  HDC dc = Canvas->Handle();
  const Integer saved = SaveDC(dc);
  try {
    if (FClipToAxes) {
      TiPlotXAxis* xAxis = XAxis();
      TiPlotYAxis* yAxis = YAxis();
      // The corners are put in order because an axis minimum can have the larger pixel value, as
      // on an upward Y axis where pixels grow downward.
      const TRect r = OrderedRectSwapXY(XYAxesReversed(), xAxis->MinPixels(), yAxis->MinPixels(), xAxis->MaxPixels(),
                                        yAxis->MaxPixels());
      // The last pixel of each axis belongs to the scale.
      IntersectClipRect(dc, r.Left, r.Top, r.Right + 1, r.Bottom + 1);
    }
    Paint();
  } catch (...) {
    RestoreDC(dc, saved);
    throw;
  }
  RestoreDC(dc, saved);
}

void TiPlotChannelCustom::DrawTrace(TCanvas* Canvas, bool Reversed, TColor BackgroundColor) {
  if (!FTraceVisible) return;
  Canvas->Pen()->SetColor(Color());
  Canvas->Pen()->SetStyle(static_cast<TPenStyle>(TraceLineStyle()));
  Canvas->Pen()->SetWidth(PenWidth(TraceLineWidth()));
  Canvas->Brush()->SetStyle(bsClear);
  // One point makes no segment, so equal indexes draw nothing. The channel's pen and the clear
  // brush are already set on the canvas by then.
  if (FStopIndex <= FStartIndex || FStartIndex < 0) return;
  ForEachSegment([&](Integer Index, double PreviousX, double PreviousY, double X, double Y) {
    // The segment into a point is drawn with that point's pen; dash gaps show the background.
    Canvas->Pen()->SetColor(GetDataTraceLineColor(Index));
    Canvas->Pen()->SetStyle(static_cast<TPenStyle>(GetDataTraceLineStyle(Index)));
    Canvas->Pen()->SetWidth(PenWidth(GetDataTraceLineWidth(Index)));
    SetBackgroundColor(Canvas, BackgroundColor);
    DrawDataLine(Canvas, Reversed, PreviousX, PreviousY, X, Y, false);
  });
}

void TiPlotChannelCustom::DrawMarkers(TCanvas* Canvas, bool /*Reversed*/, TColor BackgroundColor) {
  if (!MarkersVisible() || FStartIndex < 0) return;
  Canvas->Font()->Assign(FMarkersFont.get());
  // The limit is compared with the index span, not the point count: with a limit of 100, indexes 0
  // to 100 are 101 points and still drawn. Zero or less means no limit.
  if (FMarkersTurnOffLimit > 0 && std::abs(FStopIndex - FStartIndex) > FMarkersTurnOffLimit) return;
  // The stop index is included, so a lone point gets its marker although it has no trace.
  for (Integer i = FStartIndex; i <= FStopIndex; ++i)
    if (GetDataMarkerShowing(i)) DrawMarker(Canvas, i, BackgroundColor, DataPointToPixels(i));
}

bool TiPlotChannelCustom::GetDataMarkerShowing(Integer Index) {
  if (!MarkersVisible()) return false;
  double x, y;
  bool empty, null;
  GetXYEmptyNull(Index, x, y, empty, null);
  if (null || empty) return false;
  TiPlotXAxis* xAxis = XAxis();
  TiPlotYAxis* yAxis = YAxis();
  if (xAxis == nullptr || yAxis == nullptr) return false;
  // The point's own show flag counts only while individual markers are allowed.
  if (FMarkersAllowIndividual && !GetDataMarkerShow(Index)) return false;
  return !FClipToAxes || (xAxis->ValueOnScale(x) && yAxis->ValueOnScale(y));
}

TRect TiPlotChannelCustom::GetDataMarkerRect(Integer Index) {
  const TPoint centre = DataPointToPixels(Index);
  // The size is the distance from centre to edge, so size 5 gives a rectangle 10 pixels wide.
  const Integer half = FMarkersAllowIndividual ? GetDataMarkerSize(Index) : MarkersSize();
  return TRect(centre.X - half, centre.Y - half, centre.X + half, centre.Y + half);
}

// Index -1 draws a sample that belongs to no point, using the channel's settings, the stored
// character and a size of at most 6.
void TiPlotChannelCustom::DrawMarker(TCanvas* Canvas, Integer Index, TColor /*BackgroundColor*/, TPoint Point) {
  if (!MarkersVisible()) return;
  const bool individual = Index != -1 && FMarkersAllowIndividual;
  TiPlotMarkerStyle style = MarkersStyle();
  Integer s = MarkersSize();
  TColor penColor = MarkersPenColor(), brushColor = MarkersBrushColor();
  TPenStyle penStyle = MarkersPenStyle();
  Integer penWidth = MarkersPenWidth();
  TBrushStyle brushStyle = MarkersBrushStyle();
  Char character = FDataList->StoredMarkerCharacter;
  if (Index == -1) {
    if (s > 6) s = 6;
  } else if (individual) {
    style = GetDataMarkerStyle(Index);
    s = GetDataMarkerSize(Index);
    penColor = GetDataMarkerPenColor(Index);
    penStyle = GetDataMarkerPenStyle(Index);
    penWidth = GetDataMarkerPenWidth(Index);
    brushColor = GetDataMarkerBrushColor(Index);
    brushStyle = GetDataMarkerBrushStyle(Index);
  }
  // The character comes from the point even when individual markers are not allowed.
  if (Index != -1) character = GetDataMarkerCharacter(Index);
  // The channel colour wins over the point's own pen colour too; the brush below follows the same
  // rule.
  Canvas->Pen()->SetColor(FMarkersPenUseChannelColor ? Color() : penColor);
  Canvas->Pen()->SetStyle(penStyle);
  Canvas->Pen()->SetWidth(penWidth);
  Canvas->Brush()->SetColor(FMarkersBrushUseChannelColor ? Color() : brushColor);
  Canvas->Brush()->SetStyle(brushStyle);

  const Integer x = Point.X, y = Point.Y;
  auto line = [Canvas](Integer x1, Integer y1, Integer x2, Integer y2) {
    const TPoint points[2] = {TPoint(x1, y1), TPoint(x2, y2)};
    Canvas->Polyline(points, 2);
  };
  auto polygon = [Canvas](std::initializer_list<TPoint> points) {
    Canvas->Polygon(points.begin(), static_cast<Integer>(points.size()));
  };
  switch (style) {
    case ipmsCircle: Canvas->Ellipse(x - s, y - s, x + s, y + s); break;
    case ipmsSquare: Canvas->Rectangle(x - s, y - s, x + s, y + s); break;
    case ipmsDiamond: polygon({TPoint(x + s, y), TPoint(x, y + s), TPoint(x - s, y), TPoint(x, y - s)}); break;
    case ipmsCross:
      line(x + s, y + s, x - s, y - s);
      line(x + s, y - s, x - s, y + s);
      break;
    case ipmsPlus:
      line(x, y + s, x, y - s);
      line(x + s, y, x - s, y);
      break;
    // The tip, not the middle, of each triangle sits on the data point. With s = 5 at (100, 50)
    // the corners are (95, 55), (100, 50) and (105, 55), below the point since pixel Y grows
    // downward.
    case ipmsTriangleUp: polygon({TPoint(x - s, y + s), TPoint(x, y), TPoint(x + s, y + s)}); break;
    case ipmsTriangleDown: polygon({TPoint(x - s, y - s), TPoint(x, y), TPoint(x + s, y - s)}); break;
    case ipmsTriangleLeft: polygon({TPoint(x + s, y - s), TPoint(x, y), TPoint(x + s, y + s)}); break;
    case ipmsTriangleRight: polygon({TPoint(x - s, y - s), TPoint(x, y), TPoint(x - s, y + s)}); break;
    case ipmsVerticalLine: line(x, y - s, x, y + s); break;
    case ipmsHorizontalLine: line(x - s, y, x + s, y); break;
    // Uses whatever font the canvas holds; DrawMarkers assigns the markers font before its loop.
    case ipmsCharacter: {
      if (character == 0) break;
      Canvas->Brush()->SetStyle(bsClear);
      // An empty rectangle at the point, with centring and no clipping, lets text of any size
      // spread evenly around it.
      TRect rect(x, y, x, y);
      iDrawText(Canvas, String(1, character), rect, Canvas->Brush()->Color(), true,
                itfCenter | itfVCenter | itfSingleLine | itfNoClip);
      break;
    }
  }
}
