#pragma once
// The curves an interpolated trace runs along: a cubic spline through each run of points between
// gaps, or one polynomial or rational curve through every valid point. The trace draws them and
// read-outs evaluate them, so a value read off the channel is the one the curve passes through.

#include <vector>

#include "charting/plot/iPlotChannel.h"

struct TiCurveRun {
  // The points from index 1, as the interpolation routines take them.
  std::vector<double> Xs{0}, Ys{0};
  // The spline's second derivatives; empty for the other curves.
  std::vector<double> Y2;
  // False when the points admit no curve (two equal X values of a spline).
  bool HasCurve = true;

  Integer N() const { return static_cast<Integer>(Xs.size()) - 1; }
  double Low() const;
  double High() const;
};

class TiChannelCurve {
public:
  // Style is one of the spline, polynomial and rational styles.
  TiChannelCurve(TiPlotChannelCustom* Channel, TiPlotInterpolationStyle Style);

  // The runs of at least two points, in the channel's order.
  const std::vector<TiCurveRun>& Runs() const { return FRuns; }
  // The curve of Run at X; raises where the curve has no value (a pole of the rational curve).
  double Evaluate(const TiCurveRun& Run, double X) const;

private:
  TiPlotInterpolationStyle FStyle;
  std::vector<TiCurveRun> FRuns;
};
