/*
 * Gathers a channel's points into runs, keeps those with at least two points, fits a spline to
 * each where the style asks for one, and evaluates a run through the interpolation routine of that
 * style.
 */
#include "charting/plot/iPlotChannelCurve.h"

#include <algorithm>
#include <exception>

#include "charting/base/iMath.h"

// Xs[1] is the first point, since index 0 is a filler; comparing both ends also serves points that
// run backwards in X.
double TiCurveRun::Low() const { return std::min(Xs[1], Xs.back()); }
double TiCurveRun::High() const { return std::max(Xs[1], Xs.back()); }

TiChannelCurve::TiChannelCurve(TiPlotChannelCustom* Channel, TiPlotInterpolationStyle Style) : FStyle(Style) {
  // A spline breaks at every gap; the other curves pass through every valid point at once, as a
  // placeholder or a gap has no value to pass through.
  const bool spline = FStyle == ipistCubicSpline;
  TiCurveRun run;
  auto close = [&] {
    if (run.N() >= 2) {
      if (spline) {
        run.Y2.resize(run.Xs.size());
        try {
          SplineSecondDerivatives(run.Xs, run.Ys, run.N(), run.Y2);
        } catch (const std::exception&) {
          // The run stays in the list without a curve, so callers must check HasCurve before
          // Evaluate.
          run.HasCurve = false;
        }
      }
      FRuns.push_back(std::move(run));
    }
    run = TiCurveRun();
  };
  for (Integer i = 0; i < Channel->Count(); ++i) {
    double x, y;
    bool empty, null;
    Channel->GetXYEmptyNull(i, x, y, empty, null);
    if (empty) continue;
    if (null) {
      if (spline) close();
      continue;
    }
    run.Xs.push_back(x);
    run.Ys.push_back(y);
  }
  close();
}

double TiChannelCurve::Evaluate(const TiCurveRun& Run, double X) const {
  if (FStyle == ipistCubicSpline) return SplineInterpolate(Run.Xs, Run.Ys, Run.Y2, Run.N(), X);
  double y, dy;
  if (FStyle == ipistPolynomial)
    PolynomialInterpolate(Run.Xs, Run.Ys, Run.N(), X, y, dy);
  else
    RationalInterpolate(Run.Xs, Run.Ys, Run.N(), X, y, dy);
  return y;
}
