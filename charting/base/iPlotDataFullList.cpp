/*
 * Builds complete records for the full list and reads the four basic values back. Add fills a
 * local record from its arguments and the channel defaults, then passes it to Store, which picks
 * the slot.
 */
#include "charting/base/iPlotDataFullList.h"

Integer TiPlotDataFullList::Add(double X, double Y, bool Null, bool Empty) {
  TiPlotDataFull point;
  point.X = X;
  point.Y = Y;
  point.Null = Null;
  point.Empty = Empty;
  point.TraceLineColor = StoredTraceLineColor;
  point.TraceLineWidth = StoredTraceLineWidth;
  point.TraceLineStyle = StoredTraceLineStyle;
  point.MarkerVisible = StoredMarkerVisible;
  point.MarkerSize = StoredMarkerSize;
  point.MarkerStyle = StoredMarkerStyle;
  point.MarkerPenColor = StoredMarkerPenColor;
  point.MarkerPenWidth = StoredMarkerPenWidth;
  point.MarkerPenStyle = StoredMarkerPenStyle;
  point.MarkerBrushColor = StoredMarkerBrushColor;
  point.MarkerBrushStyle = StoredMarkerBrushStyle;
  point.BarVisible = StoredBarVisible;
  point.BarReference = StoredBarReference;
  point.BarWidth = StoredBarWidth;
  point.BarPenColor = StoredBarPenColor;
  point.BarPenWidth = StoredBarPenWidth;
  point.BarPenStyle = StoredBarPenStyle;
  point.BarBrushColor = StoredBarBrushColor;
  point.BarBrushStyle = StoredBarBrushStyle;
  return Store(point);
}

// One Point call checks the index and finds the slot for all four values. Empty comes before Null
// here, the reverse of Add, and both are bool, so a swap compiles silently.
void TiPlotDataFullList::GetXYEmptyNull(Integer Index, double& X, double& Y, bool& Empty, bool& Null) {
  const TiPlotDataFull& point = Point(Index);
  X = point.X;
  Y = point.Y;
  Empty = point.Empty;
  Null = point.Null;
}
