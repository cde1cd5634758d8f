/*
 * Computes logarithms, powers, interpolated curve values and segment crossings, with no state kept
 * between calls. A spline takes two steps: SplineSecondDerivatives fills Y2 once for a set of
 * points, and SplineInterpolate then needs that Y2 with the same points and N. The polynomial and
 * rational routines need no preparation; both hand their own step to Tableau, which sums the
 * corrections. The rectangle test builds on SegmentsIntersect, and that on LineThroughPoints.
 */
#include "charting/base/iMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/system/Exceptions.h"
#include "platform/system/MathUtils.h"

namespace {

// N = 0 passes with one element, so the interpolating routines refuse N < 1 themselves.
void CheckSize(std::size_t size, Integer N) {
  if (N < 0 || size < static_cast<std::size_t>(N) + 1) throw ERangeError(u"Range check error");
}

double Divide(double numerator, double denominator) { return CheckedDivide(numerator, denominator); }

// The index (1..N) of the abscissa nearest to X, the first one on ties; with it the distances.
Integer Nearest(std::span<const double> XA, Integer N, double X) {
  Integer nearest = 1;
  double best = std::fabs(X - XA[1]);
  for (Integer i = 2; i <= N; ++i) {
    const double d = std::fabs(X - XA[static_cast<std::size_t>(i)]);
    if (d < best) {
      nearest = i;
      best = d;
    }
  }
  return nearest;
}

// Neville's tableau walk shared by the polynomial and rational routines: Y starts at the nearest
// point's value and takes one correction per column; DY is the last one.
template <class Step>
void Tableau(std::vector<double>& C, std::vector<double>& D, std::span<const double> YA, Integer N, Integer NS,
             double& Y, double& DY, Step step) {
  Y = YA[static_cast<std::size_t>(NS)];
  --NS;
  DY = 0;
  for (Integer m = 1; m <= N - 1; ++m) {
    // i must rise: step i reads C[i + 1] of the previous column, which step i + 1 then overwrites.
    for (Integer i = 1; i <= N - m; ++i) step(m, i);
    // Keeps the path near the middle of the tableau. With N = 3 and NS = 2 on entry, NS is now 1:
    // column 1 finds 2 < 2 false, takes D[1] and lowers NS to 0; column 2 finds 0 < 1 and takes
    // C[1]. D is read only where 2 * NS >= N - m >= 1, so its index is at least 1.
    if (2 * NS < N - m) {
      DY = C[static_cast<std::size_t>(NS + 1)];
    } else {
      DY = D[static_cast<std::size_t>(NS)];
      --NS;
    }
    Y += DY;
  }
}

}  // namespace

long double iLog10(long double X) {
  // Written as a negation so that NaN, for which X > 0 is false, is refused as well.
  if (!(X > 0)) throw EInvalidOp(u"Invalid floating point operation");
  return std::log2(X) * std::log10(2.0L);
}

long double iPower(long double Base, long double Exponent) {
  if (!(Base > 0)) throw EInvalidOp(u"Invalid floating point operation");
  return std::exp(Exponent * std::log(Base));
}

void SplineSecondDerivatives(std::span<const double> X, std::span<const double> Y, Integer N, std::span<double> Y2) {
  CheckSize(X.size(), N);
  CheckSize(Y.size(), N);
  CheckSize(Y2.size(), N);
  if (N < 2) {
    // With fewer than two points there is no interval to take a slope from, and y(2) could lie
    // past the span.
    std::fill(Y2.begin(), Y2.begin() + N + 1, 0.0);
    return;
  }
  auto x = [&](Integer i) { return X[static_cast<std::size_t>(i)]; };
  auto y = [&](Integer i) { return Y[static_cast<std::size_t>(i)]; };
  std::vector<double> u(static_cast<std::size_t>(N) + 1, 0.0);
  const double yp1 = Divide(y(2) - y(1), x(2) - x(1));
  const double ypn = Divide(y(N) - y(N - 1), x(N) - x(N - 1));
  if (yp1 > 0.99e30) {
    Y2[1] = 0;
    u[1] = 0;
  } else {
    // The equation for a prescribed end slope. That slope is the first secant itself, so the
    // bracket and u[1] come to 0. With N = 2 the last equation then gives 0 / 0.75 = 0 for Y2[2],
    // and the curve is a straight line.
    Y2[1] = -0.5;
    u[1] = Divide(3, x(2) - x(1)) * (Divide(y(2) - y(1), x(2) - x(1)) - yp1);
  }
  // Forward elimination of the tridiagonal system: until the back substitution at the end, Y2[k]
  // holds the factor of Y2[k + 1] and u[k] the constant part, both built from entry k - 1.
  for (Integer i = 2; i <= N - 1; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double sig = Divide(x(i) - x(i - 1), x(i + 1) - x(i - 1));
    const double p = sig * Y2[k - 1] + 2;
    Y2[k] = Divide(sig - 1, p);
    u[k] = Divide(y(i + 1) - y(i), x(i + 1) - x(i)) - Divide(y(i) - y(i - 1), x(i) - x(i - 1));
    u[k] = Divide(Divide(6 * u[k], x(i + 1) - x(i - 1)) - sig * u[k - 1], p);
  }
  double qn = 0, un = 0;
  if (!(ypn > 0.99e30)) {
    qn = 0.5;
    un = Divide(3, x(N) - x(N - 1)) * (ypn - Divide(y(N) - y(N - 1), x(N) - x(N - 1)));
  }
  const auto n = static_cast<std::size_t>(N);
  Y2[n] = Divide(un - qn * u[n - 1], qn * Y2[n - 1] + 1);
  for (std::size_t k = n - 1; k >= 1; --k) Y2[k] = Y2[k] * Y2[k + 1] + u[k];
}

double SplineInterpolate(std::span<const double> XA, std::span<const double> YA, std::span<const double> Y2A,
                         Integer N, double X) {
  CheckSize(XA.size(), N);
  CheckSize(YA.size(), N);
  CheckSize(Y2A.size(), N);
  if (N < 1) throw ERangeError(u"Range check error");
  // The bisection relies on ascending abscissas. An X outside the points ends in the first or last
  // interval, whose cubic is extended; N = 1 leaves lo equal to hi, so h is 0 and raises.
  std::size_t lo = 1, hi = static_cast<std::size_t>(N);
  while (hi - lo > 1) {
    const std::size_t mid = (hi + lo) / 2;
    if (XA[mid] > X)
      hi = mid;
    else
      lo = mid;
  }
  const double h = XA[hi] - XA[lo];
  if (h == 0) throw Exception(u"Splint Error - xa's must be distinct");
  // The weights of the two ends: X = 0.5 between 0 and 2 gives a = 0.75 and b = 0.25. The cubic
  // terms vanish where a weight is 0 or 1, so the curve meets the points themselves.
  const double a = (XA[hi] - X) / h;
  const double b = (X - XA[lo]) / h;
  return a * YA[lo] + b * YA[hi] + ((a * a * a - a) * Y2A[lo] + (b * b * b - b) * Y2A[hi]) * (h * h) / 6;
}

void PolynomialInterpolate(std::span<const double> XA, std::span<const double> YA, Integer N, double X, double& Y,
                           double& DY) {
  CheckSize(XA.size(), N);
  CheckSize(YA.size(), N);
  if (N < 1) throw ERangeError(u"Range check error");
  std::vector<double> c(YA.begin(), YA.begin() + N + 1), d = c;
  Tableau(c, d, YA, N, Nearest(XA, N, X), Y, DY, [&](Integer m, Integer i) {
    const auto k = static_cast<std::size_t>(i);
    const double e1 = XA[k] - X;
    const double e2 = XA[k + static_cast<std::size_t>(m)] - X;
    const double w = c[k + 1] - d[k];
    double den = e1 - e2;
    if (den == 0) throw Exception(u"Polynomial Interpolation Error - Pause in Routine Data");
    den = w / den;
    d[k] = e2 * den;
    c[k] = e1 * den;
  });
}

void RationalInterpolate(std::span<const double> XA, std::span<const double> YA, Integer N, double X, double& Y,
                         double& DY) {
  constexpr double kTiny = 1e-25;
  CheckSize(XA.size(), N);
  CheckSize(YA.size(), N);
  if (N < 1) throw ERangeError(u"Range check error");
  std::vector<double> c(static_cast<std::size_t>(N) + 1), d(c.size());
  for (std::size_t i = 1; i <= static_cast<std::size_t>(N); ++i) {
    // Returning here also keeps h, the divisor in the step below, from being 0.
    if (X == XA[i]) {
      Y = YA[i];
      DY = 0;
      return;
    }
    c[i] = YA[i];
    d[i] = YA[i] + kTiny;
  }
  Tableau(c, d, YA, N, Nearest(XA, N, X), Y, DY, [&](Integer m, Integer i) {
    const auto k = static_cast<std::size_t>(i);
    const double w = c[k + 1] - d[k];
    const double h = XA[k + static_cast<std::size_t>(m)] - X;
    const double t = (XA[k] - X) * d[k] / h;
    double dd = t - c[k + 1];
    // 0 / 0: the two neighbouring fits agree at X (on a line or a constant, say), so there is
    // nothing to correct; w / 0 alone is a pole at X.
    if (dd == 0 && w != 0) throw Exception(u"Rational Interpolation Error - Pause in Routine Data");
    dd = dd == 0 ? 0 : w / dd;
    d[k] = c[k + 1] * dd;
    c[k] = t * dd;
  });
}

void LineThroughPoints(TPoint P1, TPoint P2, double& Slope, double& Intercept) {
  // The finite 1e30 keeps the crossing formula usable: a vertical line at X = 5 through (5, 0) has
  // intercept -5e30, and against Y = 3 the crossing is (3 + 5e30) / 1e30 = 5. Two vertical lines
  // get equal slopes and so count as parallel.
  Slope = P2.X == P1.X ? 1e30 : static_cast<double>(P2.Y - P1.Y) / (P2.X - P1.X);
  Intercept = P1.Y - P1.X * Slope;
}

bool SegmentsIntersect(TPoint P1, TPoint P2, TPoint P3, TPoint P4) {
  double slope1, intercept1, slope2, intercept2;
  LineThroughPoints(P1, P2, slope1, intercept1);
  LineThroughPoints(P3, P4, slope2, intercept2);
  if (slope1 == slope2) return false;
  // Rounded to the nearest pixel, halves to even, without a range limit: lines that cross far
  // away simply miss.
  const double xi = std::nearbyint((intercept2 - intercept1) / (slope1 - slope2));
  auto within = [xi](TPoint a, TPoint b) { return xi >= std::min(a.X, b.X) && xi <= std::max(a.X, b.X); };
  return within(P1, P2) && within(P3, P4);
}

bool SegmentIntersectsRect(TPoint P1, TPoint P2, const TRect& Rect) {
  const TPoint topLeft(Rect.Left, Rect.Top), topRight(Rect.Right, Rect.Top);
  const TPoint bottomLeft(Rect.Left, Rect.Bottom), bottomRight(Rect.Right, Rect.Bottom);
  if (SegmentsIntersect(P1, P2, topLeft, bottomLeft) || SegmentsIntersect(P1, P2, topLeft, topRight) ||
      SegmentsIntersect(P1, P2, topRight, bottomRight) || SegmentsIntersect(P1, P2, bottomRight, bottomLeft))
    return true;
  // Finds segments that meet no edge: in a rectangle from 0 to 10, (2, 5) to (4, 5) is parallel to
  // two edges and crosses the lines of the others at X = 0 and 10, outside 2 to 4.
  auto inside = [&Rect](TPoint p) {
    return p.X >= Rect.Left && p.X <= Rect.Right && p.Y >= Rect.Top && p.Y <= Rect.Bottom;
  };
  return inside(P1) || inside(P2);
}

Integer iRound(double Value) {
  // std::clamp would let NaN through, and converting NaN or an out-of-range value to an integer is
  // undefined; hence this test and the clamp before the cast.
  if (std::isnan(Value)) return 0;
  return static_cast<Integer>(std::nearbyint(std::clamp(Value, -2147483648.0, 2147483647.0)));
}
