/*
 * Converts between floating-point values and locale-independent text with the standard to_chars
 * and from_chars, tidying the exponent on the way out.
 */
#include "platform/classes/ValueText.h"

#include <charconv>
#include <string>

#include <algorithm>

namespace {

// "1e-05" -> "1E-5", "1e+20" -> "1E20".
String TidyExponent(const char* begin, const char* end) {
  std::string s(begin, end);
  std::size_t e = s.find('e');
  if (e != std::string::npos) {
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    bool negative = !exponent.empty() && exponent[0] == '-';
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.erase(0, 1);
    // Strips leading zeros but keeps the last digit: "05" has its first non-zero at 1 and becomes
    // "5", while "00" finds none and is cut by size - 1 to "0".
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    s = mantissa + "E" + (negative ? "-" : "") + exponent;
  }
  return String(s.begin(), s.end());
}

}  // namespace

String FloatToValueText(long double value, bool singlePrecision) {
  char buffer[64];
  std::to_chars_result r;
  if (singlePrecision)
    r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
  else
    r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
  return TidyExponent(buffer, r.ptr);
}

bool ValueTextToFloat(std::u16string_view text, long double& value) {
  std::string ascii;
  for (Char c : text) {
    // Must precede the narrowing cast, which would turn U+0131 into 0x31, the digit "1".
    if (c > 0x7F) return false;
    ascii.push_back(static_cast<char>(c));
  }
  if (ascii.empty() || ascii[0] == '+') return false;
  double d = 0;
  auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), d);
  // Fails on a value out of double's range, such as "1E999", and on leftover text, as in "1.5 ";
  // the caller's value is then untouched.
  if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) return false;
  value = d;
  return true;
}
