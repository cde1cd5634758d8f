#pragma once
// Floating-point and currency values as text and back, to the framework's rules: 15 significant
// digits in general format, decimal digits rounded half away from zero, the picture language of
// FormatFloat. NaN and infinities read "NAN", "INF" and "-INF" in every format.

#include "platform/system/FormatSettings.h"
#include "platform/system/Types.h"

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// General format, 15 significant digits: fixed notation for 1E-4 <= |value| < 1E15, otherwise
// "1E-5", "1E15", "-2.5E-7".
String FloatToStr(double value);
String FloatToStr(double value, const TFormatSettings& settings);

// ffGeneral: `precision` significant digits, shortest form; ffExponent: "d.dddE+xxx" with
// `precision` digits and at least `digits` (0..4) exponent digits; ffFixed, ffNumber (thousand
// separators) and ffCurrency: `digits` decimals, general format when the integer part has more
// than `precision` digits. A value that rounds to zero is written without a minus sign.
String FloatToStrF(double value, TFloatFormat format, int precision, int digits);
String FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& settings);

// The picture language: "0" digit or zero, "#" digit if any, "." decimal point, "," thousand
// separators, "E+" "E-" "e+" "e-" scientific notation, '...' and "..." literal text, and up to
// three sections "positive;negative;zero". An empty picture gives the general format.
String FormatFloat(const String& picture, double value);
String FormatFloat(const String& picture, double value, const TFormatSettings& settings);
// The picture language applied to a 64-bit integer's own digits, which a double would round past
// 2^53; an empty picture gives the plain decimal number.
String FormatLargeInt(const String& picture, Int64 value);
String FormatLargeInt(const String& picture, Int64 value, const TFormatSettings& settings);

// Reads "[sign]digits[.digits][E[sign]digits]" with the settings' decimal separator; blanks before
// and after are allowed. An empty text or anything else raises EConvertError
// "'<text>' is not a valid floating point value".
double StrToFloat(const String& text);
double StrToFloat(const String& text, const TFormatSettings& settings);
bool TryStrToFloat(const String& text, double& value);
bool TryStrToFloat(const String& text, double& value, const TFormatSettings& settings);
double StrToFloatDef(const String& text, double fallback);
double StrToFloatDef(const String& text, double fallback, const TFormatSettings& settings);

// Currency: general format shows up to four decimals ("1.5", "-0.0001").
String CurrToStr(Currency value);
String CurrToStr(Currency value, const TFormatSettings& settings);
String CurrToStrF(Currency value, TFloatFormat format, int digits);
String CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& settings);
// Decimals past the fourth round half to even; out of range raises EConvertError.
Currency StrToCurr(const String& text);
Currency StrToCurr(const String& text, const TFormatSettings& settings);
bool TryStrToCurr(const String& text, Currency& value);
bool TryStrToCurr(const String& text, Currency& value, const TFormatSettings& settings);
