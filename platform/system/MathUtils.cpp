/*
 * Provides rounding, powers, logarithms and tolerant comparison, raising exceptions for input that
 * has no valid result. Rounding first forms an integral double, then range-checks it before the
 * cast; the logarithms share the argument checks in Ln. MulDiv stays in integers and signals
 * failure by its return value instead.
 */
#include "platform/system/MathUtils.h"

#include <algorithm>
#include <cstdlib>

#include "platform/system/Exceptions.h"

namespace {

constexpr double DoubleResolution = 1E-12;
constexpr double Int64Limit = 9223372036854775808.0;  // 2^63

[[noreturn]] void InvalidOp() { throw EInvalidOp(u"Invalid floating point operation"); }
[[noreturn]] void ZeroDivide() { throw EZeroDivide(u"Floating point division by zero"); }

Int64 ToInt64(double integral) {
  // Written as a negated test so that NaN, which fails every comparison, also raises. The upper
  // bound is exclusive because 2^63 itself does not fit, and the largest Int64 has no exact
  // double.
  if (!(integral >= -Int64Limit && integral < Int64Limit)) InvalidOp();
  return static_cast<Int64>(integral);
}

Integer ToInteger(double integral) {
  if (!(integral >= -2147483648.0 && integral <= 2147483647.0)) InvalidOp();
  return static_cast<Integer>(integral);
}

double Checked(double result, double input) {
  // An infinity that comes from an infinite input is a proper result, not an overflow.
  if (std::isinf(result) && std::isfinite(input)) throw EOverflow(u"Floating point overflow");
  return result;
}

}  // namespace

Int64 Round(double value) { return ToInt64(std::nearbyint(value)); }
Int64 Trunc(double value) { return ToInt64(std::trunc(value)); }
double Int(double value) { return std::trunc(value); }
double Frac(double value) { return value - std::trunc(value); }
Integer Ceil(double value) { return ToInteger(std::ceil(value)); }
Integer Floor(double value) { return ToInteger(std::floor(value)); }

double IntPower(double base, Integer exponent) {
  if (base == 0 && exponent < 0) ZeroDivide();
  return Checked(std::pow(base, exponent), base);
}

double Power(double base, double exponent) {
  // Tested first, so a zero or NaN base also gives 1.
  if (exponent == 0) return 1;
  if (base == 0) {
    if (exponent > 0) return 0;
    ZeroDivide();
  }
  // Power(-2, 3) passes and gives -8, while Power(-2, 0.5) has no real result.
  if (base < 0 && exponent != std::trunc(exponent)) InvalidOp();
  if (std::isnan(base) || std::isnan(exponent)) InvalidOp();
  return Checked(std::pow(base, exponent), base * exponent);
}

double Ln(double value) {
  if (value == 0) ZeroDivide();
  if (!(value > 0)) InvalidOp();
  return std::log(value);
}

double Log10(double value) {
  Ln(value);  // the same failures
  return std::log10(value);
}

double Log2(double value) {
  Ln(value);
  return std::log2(value);
}
// A base of 1 makes the divisor Ln(1) = 0, so CheckedDivide raises.
double LogN(double base, double value) { return CheckedDivide(Ln(value), Ln(base)); }

double CheckedDivide(double numerator, double denominator) {
  if (denominator == 0) {
    if (numerator == 0 || std::isnan(numerator)) InvalidOp();
    ZeroDivide();
  }
  return numerator / denominator;
}

Integer MulDiv(Integer number, Integer numerator, Integer denominator) {
  if (denominator == 0) return -1;
  Int64 product = static_cast<Int64>(number) * numerator;
  // Adding half the divisor rounds, and working on magnitudes keeps it symmetric: 7 * 1 / 2 gives
  // (7 + 1) / 2 = 4, and -7 gives -4.
  Int64 magnitude = (std::llabs(product) + std::llabs(static_cast<Int64>(denominator)) / 2) /
                    std::llabs(static_cast<Int64>(denominator));
  Int64 result = (product < 0) != (denominator < 0) ? -magnitude : magnitude;
  if (result < INT32_MIN || result > INT32_MAX) return -1;
  return static_cast<Integer>(result);
}

bool SameValue(double a, double b, double epsilon) {
  // For values near 1000 the tolerance is about 1E-9; below 1 the floor of 1E-12 applies.
  if (epsilon == 0) epsilon = std::max(std::min(std::abs(a), std::abs(b)) * DoubleResolution, DoubleResolution);
  return a > b ? (a - b) <= epsilon : (b - a) <= epsilon;
}

bool IsZero(double value, double epsilon) {
  if (epsilon == 0) epsilon = DoubleResolution;
  return std::abs(value) <= epsilon;
}
