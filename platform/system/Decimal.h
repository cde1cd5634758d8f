#pragma once
// Exact decimal digits of a number, and rounding on those digits. Number text is produced from
// these rather than from binary arithmetic, so 0.125 and 2.675 round as their shortest decimal
// form reads (half away from zero).

#include <string>

#include "platform/system/Types.h"

struct TDecimal {
  bool Negative = false;
  int Exponent = 0;    // value = 0.Digits x 10^Exponent
  std::string Digits;  // significant digits without leading or trailing zeros; empty for zero
  bool IsZero() const { return Digits.empty(); }
};

// The shortest digits that read back as the same double. `value` must be finite.
TDecimal DecimalFromDouble(double value);
TDecimal DecimalFromCurrency(Currency value);
TDecimal DecimalFromInt64(Int64 value);

// Keeps `count` significant digits, rounding half away from zero; a count of 0 or less keeps
// only what rounds up into a new leading digit.
void RoundSignificant(TDecimal& value, int count);
// Keeps `decimals` digits after the decimal point.
inline void RoundDecimals(TDecimal& value, int decimals) { RoundSignificant(value, value.Exponent + decimals); }

// The integer part's digits ("0" when there are none), with `thousands` between groups of three
// unless it is 0.
String IntegerDigits(const TDecimal& value, Char thousands = 0);
// The first `count` digits after the decimal point, zero-padded.
String FractionDigits(const TDecimal& value, int count);

// Reads "[sign]digits[.digits][E[sign]digits]" with `decimalSeparator` as the point; blanks are
// allowed before and after. Returns false for anything else, and for a text without digits.
bool ParseDecimal(const String& text, Char decimalSeparator, TDecimal& value);
