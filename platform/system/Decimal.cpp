/*
 * Turns numbers and number text into a sign, decimal digits and an exponent, rounds on those
 * digits and writes them out as text. The digits are stored without leading or trailing zeros,
 * rounding keeps them so, and the two writers read any position outside them as zero. The writers
 * neither round nor show the sign: a caller rounds first and adds the sign itself.
 */
#include "platform/system/Decimal.h"

#include <charconv>
#include <cmath>

TDecimal DecimalFromDouble(double value) {
  TDecimal result;
  // signbit also sees the sign of -0.0, so a zero can come back Negative with no digits.
  result.Negative = std::signbit(value);
  if (value == 0) return result;
  char buffer[40];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific).ptr;
  // "d.dddde+XX": the mantissa digits, then the exponent of the first digit.
  const char* p = buffer;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') result.Digits += *p;
  int exponent = 0;
  // from_chars accepts a minus sign but no plus, so the plus is stepped over here.
  const char* digits = p + 1 < end && p[1] == '+' ? p + 2 : p + 1;
  std::from_chars(digits, end, exponent);
  // Scientific form has one digit before the point and 0.Digits has none: 125 is written 1.25e+02
  // and becomes Digits 125, Exponent 3.
  result.Exponent = exponent + 1;
  while (!result.Digits.empty() && result.Digits.back() == '0') result.Digits.pop_back();
  return result;
}

TDecimal DecimalFromInt64(Int64 value) {
  TDecimal result;
  result.Negative = value < 0;
  // The magnitude in unsigned arithmetic: the most negative value has no positive counterpart.
  const UInt64 magnitude = value < 0 ? 0ull - static_cast<UInt64>(value) : static_cast<UInt64>(value);
  if (magnitude == 0) return result;
  char buffer[24];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  result.Digits.assign(buffer, end);
  result.Exponent = static_cast<int>(result.Digits.size());
  while (result.Digits.back() == '0') result.Digits.pop_back();
  return result;
}

TDecimal DecimalFromCurrency(Currency value) {
  TDecimal result = DecimalFromInt64(value.Scaled);
  // Scaled counts ten-thousandths: 12.5 is held as 125000, which gives Digits 125 and Exponent 6 -
  // 4 = 2.
  if (!result.IsZero()) result.Exponent -= 4;
  return result;
}

void RoundSignificant(TDecimal& value, int count) {
  // The first dropped place lies above the leading digit, so nothing can round up: 0.004 to one
  // decimal has count -1 and becomes zero.
  if (count < 0) {
    value.Digits.clear();
    return;
  }
  if (value.Digits.size() <= static_cast<std::size_t>(count)) return;
  bool up = value.Digits[count] >= '5';
  value.Digits.resize(count);
  if (up) {
    while (!value.Digits.empty() && value.Digits.back() == '9') value.Digits.pop_back();
    // The carry ran past every kept digit, or none was kept. 9.96 to one decimal keeps 99 and
    // becomes 1 with Exponent 2, which is 10; 0.05 to one decimal has count 0 and becomes 0.1.
    if (value.Digits.empty()) {
      value.Digits.assign(1, '1');
      ++value.Exponent;
    } else {
      ++value.Digits.back();
    }
  }
  while (!value.Digits.empty() && value.Digits.back() == '0') value.Digits.pop_back();
}

String IntegerDigits(const TDecimal& value, Char thousands) {
  if (value.Exponent <= 0 || value.IsZero()) return u"0";
  String out;
  for (int i = 0; i < value.Exponent; ++i) {
    if (thousands != 0 && i > 0 && (value.Exponent - i) % 3 == 0) out += thousands;
    out += i < static_cast<int>(value.Digits.size()) ? static_cast<char16_t>(value.Digits[i]) : u'0';
  }
  return out;
}

String FractionDigits(const TDecimal& value, int count) {
  String out;
  for (int k = 0; k < count; ++k) {
    // A negative index is a zero right after the point: 0.05 has Exponent -1, so k = 0 gives 0 and
    // k = 1 gives 5.
    int index = value.Exponent + k;
    out += index >= 0 && index < static_cast<int>(value.Digits.size()) ? static_cast<char16_t>(value.Digits[index]) : u'0';
  }
  return out;
}

bool ParseDecimal(const String& text, Char decimalSeparator, TDecimal& value) {
  std::size_t i = 0, n = text.size();
  auto skipBlanks = [&] {
    while (i < n && text[i] == u' ') ++i;
  };
  skipBlanks();
  TDecimal result;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) result.Negative = text[i++] == u'-';
  bool anyDigit = false, seenPoint = false;
  int position = 0;  // digits before the point, counted from the first significant one
  for (; i < n; ++i) {
    char16_t c = text[i];
    if (c == decimalSeparator && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (c < u'0' || c > u'9') break;
    anyDigit = true;
    if (c == u'0' && result.Digits.empty()) {
      if (seenPoint) --position;  // a zero between the point and the first significant digit
      continue;
    }
    result.Digits += static_cast<char>(c);
    if (!seenPoint) ++position;
  }
  if (!anyDigit) return false;
  long exponent = 0;
  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    if (i == n || text[i] < u'0' || text[i] > u'9') return false;
    // Digits past 100000 are consumed but not added, so a long exponent cannot overflow.
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - u'0');
    if (negative) exponent = -exponent;
  }
  skipBlanks();
  if (i != n) return false;
  while (!result.Digits.empty() && result.Digits.back() == '0') result.Digits.pop_back();
  // For 0.0125E3 position is -1 and the exponent 3, giving 0.125 x 10^2 = 12.5.
  result.Exponent = result.Digits.empty() ? 0 : static_cast<int>(position + exponent);
  value = result;
  return true;
}
