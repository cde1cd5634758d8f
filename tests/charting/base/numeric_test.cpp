// Interpolation, segment tests and the axes' numeric helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "charting/base/iGPFunctions.h"
#include "charting/base/iMath.h"
#include "tests/platform/TestSupport.h"

namespace {

// 1-based arrays: element 0 is not used.
std::vector<double> OneBased(std::initializer_list<double> values) {
  // The leading 0 only fills the unused slot, so the vector is one longer than its values and N is
  // size() - 1.
  std::vector<double> v{0};
  v.insert(v.end(), values);
  return v;
}

TEST(Spline, ThroughAStraightLineIsThatLine) {
  const auto x = OneBased({0, 1, 3, 4, 7}), y = OneBased({1, 3, 7, 9, 15});  // y = 2x + 1
  // The array starts at 99, so an entry that the routine fails to write is caught by the check for
  // zero. A line has no curvature, and the uneven spacing shows that interval widths are taken
  // into account.
  std::vector<double> y2(6, 99);
  SplineSecondDerivatives(x, y, 5, y2);
  for (std::size_t i = 1; i <= 5; ++i) EXPECT_NEAR(y2[i], 0, 1e-12) << i;
  for (double at : {0.0, 0.5, 2.0, 3.9, 6.5, 7.0}) EXPECT_NEAR(SplineInterpolate(x, y, y2, 5, at), 2 * at + 1, 1e-12);
}

TEST(Spline, PassesThroughItsPointsSmoothlyWithTheEndSecantsAsEndSlopes) {
  const auto x = OneBased({0, 1, 2.5, 3, 5}), y = OneBased({0, 2, 1, 4, 3});
  std::vector<double> y2(6);
  SplineSecondDerivatives(x, y, 5, y2);
  auto s = [&](double at) { return SplineInterpolate(x, y, y2, 5, at); };
  auto slope = [&](double from, double to) { return (s(to) - s(from)) / (to - from); };
  const double h = 1e-6;
  for (std::size_t i = 1; i <= 5; ++i) EXPECT_NEAR(s(x[i]), y[i], 1e-12);
  // The end slopes are fixed by the data: (2 - 0) / (1 - 0) = 2 at the start and (3 - 4) / (5 - 3)
  // = -0.5 at the end. A natural spline, with zero curvature at its ends, would generally give
  // other slopes.
  EXPECT_NEAR(slope(0, h), 2, 1e-4);       // the first interval's secant
  EXPECT_NEAR(slope(5 - h, 5), -0.5, 1e-4);  // the last interval's secant
  for (std::size_t i = 2; i <= 4; ++i)      // one slope on both sides of every inner point
    EXPECT_NEAR(slope(x[i] - h, x[i]), slope(x[i], x[i] + h), 1e-4) << x[i];
}

TEST(Spline, EqualAbscissasAroundTheValueAreRefused) {
  const auto x = OneBased({0, 1, 1, 2}), y = OneBased({0, 1, 2, 3}), y2 = OneBased({0, 0, 0, 0});
  // Both abscissas around the value are 1, so the interval has no width to divide by. Arrays
  // longer than N, like y and y2 here, are accepted.
  EXPECT_EQ(MessageOf([&] { SplineInterpolate(OneBased({1, 1}), y, y2, 2, 1.0); }),
            u"Splint Error - xa's must be distinct");
  std::vector<double> out(5);
  EXPECT_THROW(SplineSecondDerivatives(x, y, 4, out), EMathError);
  // The vectors end at index 4, so N = 5 would read past them and must be refused first.
  EXPECT_THROW(SplineInterpolate(x, y, y2, 5, 1.0), ERangeError);  // arrays shorter than N
}

TEST(Interpolation, PolynomialAndRationalRoutinesFitTheirPoints) {
  struct TCase {
    std::vector<double> X, Y;
    double At, Polynomial;
  } cases[] = {
      {OneBased({1, 2, 3}), OneBased({1, 4, 9}), 2.5, 6.25},
      {OneBased({0, 1, 2, 4}), OneBased({1, 2, 5, 17}), 3, 10},  // x² + 1
      {OneBased({1, 2}), OneBased({3, 5}), 10, 21},               // a line reaches far out
  };
  for (const TCase& c : cases) {
    const Integer n = static_cast<Integer>(c.X.size()) - 1;
    double y = 0, dy = 0;
    PolynomialInterpolate(c.X, c.Y, n, c.At, y, dy);
    EXPECT_NEAR(y, c.Polynomial, 1e-9);
    // At a given abscissa the rational routine returns the stored value itself with an error of 0,
    // hence the exact comparisons.
    for (Integer k = 1; k <= n; ++k) {
      RationalInterpolate(c.X, c.Y, n, c.X[k], y, dy);
      EXPECT_EQ(y, c.Y[k]);
      EXPECT_EQ(dy, 0);
    }
  }
  // 1 / x is a rational function: met exactly between the points.
  const auto x = OneBased({1, 2, 4, 5}), y = OneBased({1, 0.5, 0.25, 0.2});
  double r = 0, dr = 0;
  RationalInterpolate(x, y, 4, 3, r, dr);
  EXPECT_NEAR(r, 1.0 / 3, 1e-9);
  // Points on a line or a level: neighbouring fits agree and the scheme meets 0 / 0, which
  // leaves nothing to correct.
  const auto nine = OneBased({1, 2, 3, 4, 5, 6, 7, 8, 9});
  // The falling rows are y = 10 - x, so 5.5 gives 4.5 and 1.5 gives 8.5.
  const struct {
    std::vector<double> Y;
    double At, Expected;
  } flat[] = {
      {OneBased({9, 8, 7, 6, 5, 4, 3, 2, 1}), 5.5, 4.5},
      {OneBased({9, 8, 7, 6, 5, 4, 3, 2, 1}), 1.5, 8.5},
      {OneBased({3, 3, 3, 3, 3, 3, 3, 3, 3}), 4.2, 3},
  };
  for (const auto& c : flat) {
    RationalInterpolate(nine, c.Y, 9, c.At, r, dr);
    EXPECT_NEAR(r, c.Expected, 1e-9) << c.At;
  }
  const auto same = OneBased({1, 1, 2});
  EXPECT_EQ(MessageOf([&] { PolynomialInterpolate(same, OneBased({1, 2, 3}), 3, 1.5, r, dr); }),
            u"Polynomial Interpolation Error - Pause in Routine Data");
}

// In the first row the lines meet at x = 5, within both segments. In the fourth they meet at x =
// 8, which is the end of the second segment, so touching at an end counts as crossing.
TEST(Segments, CrossingIsDecidedByTheXOfTheLinesMeeting) {
  struct TCase {
    TPoint P1, P2, P3, P4;
    bool Crossing;
  } cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
      {{0, 0}, {4, 4}, {6, 0}, {10, -4}, false},   // the lines meet beyond both
      {{0, 0}, {10, 0}, {0, 0}, {10, 0}, false},   // parallel, even overlapping
      {{0, 0}, {10, 5}, {2, 3}, {8, 4}, true},
      {{5, -10}, {5, 10}, {0, 0}, {10, 0}, true},  // a vertical segment
  };
  for (const TCase& c : cases) EXPECT_EQ(SegmentsIntersect(c.P1, c.P2, c.P3, c.P4), c.Crossing);
  double slope = 0, intercept = 0;
  LineThroughPoints({2, 3}, {4, 7}, slope, intercept);
  EXPECT_EQ(slope, 2);
  EXPECT_EQ(intercept, -1);
  // Equal x values would divide by zero, so a vertical line gets the slope 1e30 in place of
  // infinity.
  LineThroughPoints({2, 3}, {2, 7}, slope, intercept);
  EXPECT_EQ(slope, 1e30);
  const TRect r(10, 10, 20, 20);
  EXPECT_TRUE(SegmentIntersectsRect({0, 15}, {30, 16}, r));
  EXPECT_TRUE(SegmentIntersectsRect({12, 12}, {14, 13}, r));  // inside
  // This segment covers the rectangle's height but never goes beyond x = 5, left of its edge at
  // 10.
  EXPECT_FALSE(SegmentIntersectsRect({0, 0}, {5, 30}, r));
}

TEST(NumericHelpers, LogarithmAndPowerRefuseWhatTheyCannotTake) {
  EXPECT_NEAR(static_cast<double>(iLog10(1000)), 3, 1e-15);
  EXPECT_NEAR(static_cast<double>(iPower(2, 10)), 1024, 1e-12);
  EXPECT_THROW(iLog10(0), EInvalidOp);
  EXPECT_THROW(iLog10(-1), EInvalidOp);
  // A base of zero is refused although 0 squared has a value, so callers must deal with zero
  // themselves.
  EXPECT_THROW(iPower(0, 2), EInvalidOp);
}

// For a span above zero the counts fit Precision - 1 - floor(log10(span)), held at 0: a span of
// 0.05 with precision 3 gives 3 - 1 + 2 = 4. Equal ends have no logarithm but still get an answer,
// precision 0 always gives 0 decimals, and the fixed style returns the precision unchanged.
TEST(NumericHelpers, DecimalsForPrecisionShowTheSignificantDigitsOfTheSpan) {
  struct TCase {
    Integer Precision;
    TiPrecisionStyle Style;
    double A, B;
    Integer Decimals;
  } cases[] = {
      {3, ipsSignificantDigits, 5, 5, 1},       {3, ipsSignificantDigits, 0, 0.05, 4},
      {3, ipsSignificantDigits, 0, 100, 0},     {3, ipsSignificantDigits, 0, 10, 1},
      {3, ipsSignificantDigits, 1, 1.5, 3},     {3, ipsSignificantDigits, 0, 12345, 0},
      {0, ipsSignificantDigits, 0, 0.001, 0},   {4, ipsFixedDecimalPoints, 0, 1e6, 4},
      {2, ipsSignificantDigits, -1, 1, 1},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(DecimalsForPrecision(c.Precision, c.Style, c.A, c.B), c.Decimals) << c.Precision << " " << c.B;
}

TEST(NumericHelpers, SpansAreWholeUnitsHeldAtTheLargestIntegerWithSentinelsForNegatives) {
  constexpr Integer kMax = 2147483647;
  // One millisecond as a fraction of a day, the unit in which spans are given.
  const double ms = 1.0 / 86400000;
  struct TCase {
    double Span;
    // Spans are rounded to whole milliseconds before larger units are cut off: 2 days less 0.2 ms
    // counts as 172800 seconds, not 172799, while the extra 90 ms in the row above it are dropped.
    // A negative span gives 10000 minutes and the largest integer elsewhere, so that value alone
    // does not tell a negative span from one too long.
    Integer Milliseconds, Seconds, Minutes, Hours;
  } cases[] = {
      {0, 0, 0, 0, 0},
      {1.5, 129600000, 129600, 2160, 36},
      {1 + 90 * ms, 86400090, 86400, 1440, 24},
      {2 - 0.2 * ms, 172800000, 172800, 2880, 48},  // rounding noise below a whole day
      {30, kMax, 2592000, 43200, 720},               // 2,592,000,000 ms: held, not wrapped
      {30000, kMax, kMax, 43200000, 720000},
      {-1, kMax, kMax, 10000, kMax},
      {-ms, kMax, kMax, 10000, kMax},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(SpanInMilliseconds(c.Span), c.Milliseconds) << c.Span;
    EXPECT_EQ(SpanInSeconds(c.Span), c.Seconds) << c.Span;
    EXPECT_EQ(SpanInMinutes(c.Span), c.Minutes) << c.Span;
    EXPECT_EQ(SpanInHours(c.Span), c.Hours) << c.Span;
  }
}

}  // namespace
