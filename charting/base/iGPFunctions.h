#pragma once
// The numeric helpers of the axes: decimals for a label precision and the whole-unit measures
// of a time span.

#include "charting/base/iTypes.h"

// ipsFixedDecimalPoints: Precision. ipsSignificantDigits: the decimals that show Precision
// significant digits of the difference between A and B (one more below 1, never below 0; 0 for
// a Precision <= 0).
Integer DecimalsForPrecision(Integer Precision, TiPrecisionStyle Style, double A, double B);

// A span in days as whole milliseconds, seconds, minutes or hours (the span rounded to the
// millisecond, then truncated to the unit), held at 2,147,483,647. A negative span gives the
// sentinel 2,147,483,647 (10,000 for minutes).
Integer SpanInMilliseconds(double Span);
Integer SpanInSeconds(double Span);
Integer SpanInMinutes(double Span);
Integer SpanInHours(double Span);
