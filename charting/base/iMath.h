#pragma once
// Logarithm and power for the axes, the cubic-spline, polynomial and rational interpolation the
// channels' interpolated traces are drawn through, and the segment intersection tests of the
// annotations' hit test.
//
// The interpolation routines take arrays indexed 1 to N (element 0 is not used), so each span
// must hold at least N + 1 elements; a shorter one raises ERangeError.

#include <span>

#include "platform/graphics/GdiTypes.h"

// Base-10 logarithm; X <= 0 raises EInvalidOp.
long double iLog10(long double X);
// exp(Exponent × ln(Base)); Base <= 0 raises EInvalidOp.
long double iPower(long double Base, long double Exponent);

// Second derivatives of the cubic spline through (X[i], Y[i]), with the secants of the first and
// last intervals as end slopes. Coinciding abscissas raise EZeroDivide (or EInvalidOp).
void SplineSecondDerivatives(std::span<const double> X, std::span<const double> Y, Integer N, std::span<double> Y2);
// The spline's value at X; two equal abscissas around X raise "Splint Error - xa's must be
// distinct".
double SplineInterpolate(std::span<const double> XA, std::span<const double> YA, std::span<const double> Y2A,
                         Integer N, double X);
// Neville's polynomial through the N points at X, with DY the last correction as error estimate;
// coinciding abscissas raise "Polynomial Interpolation Error - Pause in Routine Data".
void PolynomialInterpolate(std::span<const double> XA, std::span<const double> YA, Integer N, double X, double& Y,
                           double& DY);
// Diagonal rational-function interpolation; an X equal to XA[k] gives YA[k] and DY 0; a pole
// raises "Rational Interpolation Error - Pause in Routine Data".
void RationalInterpolate(std::span<const double> XA, std::span<const double> YA, Integer N, double X, double& Y,
                         double& DY);

// The line through two points: Slope (1e30 for a vertical line) and Intercept.
void LineThroughPoints(TPoint P1, TPoint P2, double& Slope, double& Intercept);
// Whether the lines through the two segments cross at an X (rounded) within both segments' X
// ranges; parallel segments never intersect, even when they overlap. Only X is tested.
bool SegmentsIntersect(TPoint P1, TPoint P2, TPoint P3, TPoint P4);
// The segment meets an edge of Rect, or an end lies inside it (edges included).
bool SegmentIntersectsRect(TPoint P1, TPoint P2, const TRect& Rect);

// Value to the nearest integer, halves to the even neighbour (the rounding of every size given
// in character units), held within the Integer range.
Integer iRound(double Value);
