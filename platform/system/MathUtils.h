#pragma once
// Rounding, powers, logarithms and comparisons with the framework's results. There are no
// floating-point traps on this platform, so the operations that fail there raise EInvalidOp,
// EZeroDivide or EOverflow explicitly here.

#include <cmath>
#include <type_traits>

#include "platform/system/Types.h"

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4). NaN, infinities and values outside the
// Int64 range raise EInvalidOp.
Int64 Round(double value);
// Toward zero, with the same failures as Round.
Int64 Trunc(double value);
double Int(double value);   // the integer part, as a double
double Frac(double value);  // value - Int(value), with the sign of value
// Toward +infinity / -infinity; NaN or a result outside the Integer range raises EInvalidOp.
Integer Ceil(double value);
Integer Floor(double value);

// Power(x, 0) = 1; Power(0, y > 0) = 0; Power(0, y < 0) raises EZeroDivide; a negative base with a
// fractional exponent raises EInvalidOp; a finite result too large for a double raises EOverflow.
double Power(double base, double exponent);
double IntPower(double base, Integer exponent);
// Logarithms: 0 raises EZeroDivide, a negative argument (or NaN) EInvalidOp.
double Ln(double value);
double Log10(double value);
double Log2(double value);
double LogN(double base, double value);
// numerator / denominator; a zero denominator raises EZeroDivide, or EInvalidOp for 0 / 0.
double CheckedDivide(double numerator, double denominator);

// (number * numerator) / denominator with a 64-bit product, rounded half away from zero;
// -1 when the denominator is 0 or the result does not fit, as Win32 does.
Integer MulDiv(Integer number, Integer numerator, Integer denominator);

template <typename A, typename B>
constexpr std::common_type_t<A, B> Min(A a, B b) {
  return b < a ? b : a;
}
template <typename A, typename B>
constexpr std::common_type_t<A, B> Max(A a, B b) {
  return a < b ? b : a;
}
template <typename T>
constexpr bool InRange(T value, T low, T high) {
  return value >= low && value <= high;
}
template <typename T>
constexpr T EnsureRange(T value, T low, T high) {
  return value < low ? low : (value > high ? high : value);
}

// Equal within epsilon; an epsilon of 0 scales with the smaller magnitude (1E-12 relative, at
// least 1E-12 absolute).
bool SameValue(double a, double b, double epsilon = 0);
bool IsZero(double value, double epsilon = 0);
inline bool IsNan(double value) { return std::isnan(value); }
inline bool IsInfinite(double value) { return std::isinf(value); }

// -1, 0 or 1.
template <typename T>
constexpr int Sign(T value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}
