/*
 * Turns doubles and currency amounts into text and back by way of TDecimal, a sign plus decimal
 * digits read as 0.DIGITS times ten to the Exponent. On the way out, DecimalToText rounds those
 * digits and hands them to the layout the format asks for. On the way in, ParseDecimal fills a
 * TDecimal, which is then converted to a double or to a scaled integer. The Try functions report
 * failure as false, and the StrTo functions build on them to raise or fall back. Overloads without
 * settings use the global FormatSettings.
 */
#include "platform/system/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/system/Decimal.h"
#include "platform/system/Exceptions.h"
#include "platform/system/NumberText.h"

namespace {

// Expects NaN or an infinity: a finite value would come out as INF.
String SpecialText(double value) {
  if (std::isnan(value)) return u"NAN";
  return value < 0 ? u"-INF" : u"INF";
}

// Pads the digits after the sign: 5 with a forced sign and three digits gives "+005", while -7
// with no minimum gives "-7".
String ExponentText(int exponent, bool forceSign, int minDigits) {
  String out;
  if (exponent < 0) out += u'-';
  else if (forceSign) out += u'+';
  String digits = IntToStr(static_cast<Integer>(std::abs(exponent)));
  // The test also keeps the unsigned subtraction from wrapping when there are already enough
  // digits.
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), u'0');
  return out + digits;
}

// Shortest form with `precision` significant digits, in fixed or scientific notation.
String GeneralText(TDecimal d, int precision, const TFormatSettings& s) {
  RoundSignificant(d, precision);
  // Leaves before Digits[0] is read, and drops the sign of a value that rounded to zero.
  if (d.IsZero()) return u"0";
  String out = d.Negative ? u"-" : u"";
  int size = static_cast<int>(d.Digits.size());
  // 0.0001 is 0.1 with Exponent -3 and stays fixed; 0.00001 has Exponent -4 and becomes "1E-5".
  if (d.Exponent > precision || d.Exponent < -3) {
    out += static_cast<char16_t>(d.Digits[0]);
    if (size > 1) {
      out += s.DecimalSeparator;
      for (int i = 1; i < size; ++i) out += static_cast<char16_t>(d.Digits[i]);
    }
    // The point sits after the first digit here, not before it, so the written exponent is one
    // less than Exponent.
    return out + u'E' + ExponentText(d.Exponent - 1, false, 0);
  }
  out += IntegerDigits(d);
  // For 1.25 the digits are 125 and Exponent is 1, leaving two decimals; 1500 is 15 with Exponent
  // 4 and gets no separator.
  if (size > d.Exponent) out += s.DecimalSeparator + FractionDigits(d, size - d.Exponent);
  return out;
}

// Keeps the full precision, unlike the general form: 1234.5 with precision 3 and three exponent
// digits gives "1.23E+003".
String ExponentFormText(TDecimal d, int precision, int digits, const TFormatSettings& s) {
  RoundSignificant(d, precision);
  String out = d.Negative && !d.IsZero() ? u"-" : u"";
  out += d.IsZero() ? u'0' : static_cast<char16_t>(d.Digits[0]);
  if (precision > 1) {
    out += s.DecimalSeparator;
    // Digits holds no trailing zeros, so the places past its end are filled with them.
    for (int i = 1; i < precision; ++i)
      out += i < static_cast<int>(d.Digits.size()) ? static_cast<char16_t>(d.Digits[i]) : u'0';
  }
  return out + u'E' + ExponentText(d.IsZero() ? 0 : d.Exponent - 1, true, std::clamp(digits, 0, 4));
}

// Expects the number without a sign, since the chosen pattern supplies it. In a pattern "$" stands
// for the currency string and "1" for the number, so negative form 8 puts a minus before the
// number and the currency after a blank.
String CurrencyText(const String& number, bool negative, const TFormatSettings& s) {
  static const char16_t* const positive[4] = {u"$1", u"1$", u"$ 1", u"1 $"};
  static const char16_t* const negativeForms[16] = {u"($1)", u"-$1",  u"$-1",  u"$1-",  u"(1$)", u"-1$",
                                                    u"1-$",  u"1$-",  u"-1 $", u"-$ 1", u"1 $-", u"$ 1-",
                                                    u"$ -1", u"1- $", u"($ 1)", u"(1 $)"};
  // The masks keep any setting inside its table: a NegCurrFormat of 16 wraps to form 0.
  const char16_t* form = negative ? negativeForms[s.NegCurrFormat & 15] : positive[s.CurrencyFormat & 3];
  String out;
  for (const char16_t* p = form; *p; ++p) {
    if (*p == u'$') out += s.CurrencyString;
    else if (*p == u'1') out += number;
    else out += *p;
  }
  return out;
}

// `maxPrecision` is the number of digits the source type holds: 15 for doubles in general format,
// up to 18 otherwise, 19 for currency.
String DecimalToText(const TDecimal& value, TFloatFormat format, int precision, int digits, const TFormatSettings& s,
                     int maxPrecision) {
  precision = std::clamp(precision, 1, maxPrecision);
  if (format == ffGeneral) return GeneralText(value, precision, s);
  if (format == ffExponent) return ExponentFormText(value, precision, digits, s);
  digits = std::clamp(digits, 0, 18);
  TDecimal d = value;
  // Digits before the point plus the wanted decimals: 1234.567 with two decimals keeps 4 + 2 = 6
  // digits and gives 1234.57. The count drops to zero or below for small values.
  RoundSignificant(d, std::min(precision, d.Exponent + digits));
  // Tested after rounding because a carry can add an integer digit: 999.5 with precision 3 and no
  // decimals becomes 1000, which has four. The unrounded value is passed on, so that it is rounded
  // only once.
  if (d.Exponent > precision) return GeneralText(value, precision, s);
  String number = IntegerDigits(d, format == ffFixed ? Char(0) : s.ThousandSeparator);
  if (digits > 0) number += s.DecimalSeparator + FractionDigits(d, digits);
  // Looks at the rounded copy, so -0.001 with two decimals counts as zero.
  bool negative = d.Negative && !d.IsZero();
  if (format == ffCurrency) return CurrencyText(number, negative, s);
  return negative ? u"-" + number : number;
}

[[noreturn]] void RaiseInvalidFloat(const String& text) {
  throw EConvertError(u"'%s' is not a valid floating point value", {text});
}

// Builds text such as "-0.25e1" for -2.5 and lets from_chars find the double; that parser ignores
// the locale, so the point is fixed whatever separator the input used.
bool DecimalToDouble(const TDecimal& d, double& value) {
  if (d.IsZero()) {
    value = d.Negative ? -0.0 : 0.0;
    return true;
  }
  std::string text = (d.Negative ? "-0." : "0.") + d.Digits + "e" + std::to_string(d.Exponent);
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both ends of the range give this one error and leave value untouched; the sign of Exponent
  // tells them apart.
  if (result.ec == std::errc::result_out_of_range) {
    // Too small to represent reads as zero; too large is not a value.
    if (d.Exponent > 0) return false;
    value = d.Negative ? -0.0 : 0.0;
    return true;
  }
  return result.ec == std::errc();
}

// Scales to ten-thousandths; what lies past the fourth decimal rounds half to even.
bool DecimalToCurrency(const TDecimal& d, Currency& value) {
  if (d.IsZero()) {
    value = Currency{};
    return true;
  }
  // 12.34565 has Exponent 2, so its first six digits form 123456 and the final 5 decides the
  // rounding; as 123456 is even, it stays.
  int units = d.Exponent + 4;  // digits that make up the scaled integer
  // Twenty digits with a nonzero first one always exceed the signed 64-bit range.
  if (units > 19) return false;
  int size = static_cast<int>(d.Digits.size());
  UInt64 scaled = 0;
  for (int i = 0; i < units; ++i) {
    // Places past the stored digits count as zero: 5 is scaled to 50000.
    UInt64 digit = i < size ? static_cast<UInt64>(d.Digits[i] - '0') : 0;
    if (scaled > (~0ull - digit) / 10) return false;
    scaled = scaled * 10 + digit;
  }
  // With negative units the value is under a tenth of the smallest step, so it stays zero and
  // Digits is not indexed. With zero units the first digit alone can round it up to one step.
  if (units >= 0 && units < size) {
    char next = d.Digits[units];
    bool moreAfter = size > units + 1;  // trailing zeros are stripped, so any digit counts
    if (next > '5' || (next == '5' && (moreAfter || scaled % 2 == 1))) ++scaled;
  }
  // The negative side reaches one step further, to 2^63.
  const UInt64 limit = 0x7FFFFFFFFFFFFFFFull + (d.Negative ? 1 : 0);
  if (scaled > limit) return false;
  // Negating while still unsigned lets a magnitude of 2^63 become the lowest Int64 without signed
  // overflow.
  value.Scaled = d.Negative ? static_cast<Int64>(0ull - scaled) : static_cast<Int64>(scaled);
  return true;
}

}  // namespace

String FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& s) {
  if (!std::isfinite(value)) return SpecialText(value);
  return DecimalToText(DecimalFromDouble(value), format, precision, digits, s, 18);
}

String FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  return FloatToStrF(value, format, precision, digits, FormatSettings);
}

// The general format ignores the digits argument, hence the 0.
String FloatToStr(double value, const TFormatSettings& s) { return FloatToStrF(value, ffGeneral, 15, 0, s); }
String FloatToStr(double value) { return FloatToStr(value, FormatSettings); }

// On failure value keeps what it held, because neither step writes it before succeeding.
bool TryStrToFloat(const String& text, double& value, const TFormatSettings& s) {
  TDecimal d;
  return ParseDecimal(text, s.DecimalSeparator, d) && DecimalToDouble(d, value);
}
bool TryStrToFloat(const String& text, double& value) { return TryStrToFloat(text, value, FormatSettings); }

double StrToFloat(const String& text, const TFormatSettings& s) {
  double value;
  if (!TryStrToFloat(text, value, s)) RaiseInvalidFloat(text);
  return value;
}
double StrToFloat(const String& text) { return StrToFloat(text, FormatSettings); }

// The fallback also covers well-formed numbers too large for a double, such as "1E999".
double StrToFloatDef(const String& text, double fallback, const TFormatSettings& s) {
  double value;
  return TryStrToFloat(text, value, s) ? value : fallback;
}
double StrToFloatDef(const String& text, double fallback) { return StrToFloatDef(text, fallback, FormatSettings); }

// A scaled 64-bit amount has at most 19 digits, so this precision loses none. Its integer part has
// at most 15, so the fixed forms do not fall back to the general one.
String CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& s) {
  return DecimalToText(DecimalFromCurrency(value), format, 19, digits, s, 19);
}
String CurrToStrF(Currency value, TFloatFormat format, int digits) {
  return CurrToStrF(value, format, digits, FormatSettings);
}
String CurrToStr(Currency value, const TFormatSettings& s) { return CurrToStrF(value, ffGeneral, 0, s); }
String CurrToStr(Currency value) { return CurrToStr(value, FormatSettings); }

bool TryStrToCurr(const String& text, Currency& value, const TFormatSettings& s) {
  TDecimal d;
  return ParseDecimal(text, s.DecimalSeparator, d) && DecimalToCurrency(d, value);
}
bool TryStrToCurr(const String& text, Currency& value) { return TryStrToCurr(text, value, FormatSettings); }

Currency StrToCurr(const String& text, const TFormatSettings& s) {
  Currency value;
  if (!TryStrToCurr(text, value, s)) RaiseInvalidFloat(text);
  return value;
}
Currency StrToCurr(const String& text) { return StrToCurr(text, FormatSettings); }
