/*
 * Picks the number of decimals for showing values over a range, and converts day-count spans to
 * whole time units held within Integer.
 */
#include "charting/base/iGPFunctions.h"

#include <cmath>
#include <limits>

#include "charting/base/iMath.h"

namespace {

constexpr Integer kMaxInteger = std::numeric_limits<Integer>::max();
constexpr double kMillisecondsPerDay = 86400000.0;

// Whole units of UnitMs milliseconds in Span, computed in 64 bits and held at the largest
// Integer; a negative span gives Sentinel.
Integer SpanInUnits(double Span, Int64 UnitMs, Integer Sentinel) {
  // Rounding to whole milliseconds first keeps an hour stored as slightly under 1/24 day from
  // counting as 0 hours.
  const double ms = std::nearbyint(Span * kMillisecondsPerDay);
  if (std::isnan(ms) || ms < 0) return Sentinel;
  // This must precede the cast, which is undefined for values too large for Int64.
  if (ms / static_cast<double>(UnitMs) >= static_cast<double>(kMaxInteger)) return kMaxInteger;
  return static_cast<Integer>(static_cast<Int64>(ms) / UnitMs);
}

}  // namespace

Integer DecimalsForPrecision(Integer Precision, TiPrecisionStyle Style, double A, double B) {
  if (Style == ipsFixedDecimalPoints) return Precision;
  if (Style != ipsSignificantDigits || Precision <= 0) return 0;
  const double d = std::fabs(A - B);
  // Precision less the digits before the point: 3 digits over a span of 50 leave 1 decimal.
  // Truncation goes towards zero, so spans below 1 need the extra decimal added next: 0.05 gives 3
  // + 1 = 4. Equal A and B give 1.
  Integer result = d != 0 ? Precision - (static_cast<Integer>(std::trunc(iLog10(d))) + 1) : 0;
  if (d < 1) ++result;
  return result < 0 ? 0 : result;
}

Integer SpanInMilliseconds(double Span) { return SpanInUnits(Span, 1, kMaxInteger); }
Integer SpanInSeconds(double Span) { return SpanInUnits(Span, 1000, kMaxInteger); }
// A negative or NaN span gives 10000 here, not the largest Integer.
Integer SpanInMinutes(double Span) { return SpanInUnits(Span, 60000, 10000); }
Integer SpanInHours(double Span) { return SpanInUnits(Span, 3600000, kMaxInteger); }
