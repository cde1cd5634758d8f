#pragma once
// Date-time values as text and back, by the patterns and separators of the format settings.

#include "platform/system/FormatSettings.h"
#include "platform/system/Types.h"

// Pattern letters (any case): c; d dd ddd dddd ddddd dddddd; m mm mmm mmmm (minutes right after an
// hour); yy yyyy; h hh (12-hour when am/pm, a/p or ampm follows before the next hour); n nn; s ss;
// z zzz; t tt; am/pm a/p ampm; "/" and ":" the settings' separators; '...' and "..." literal text.
// An empty pattern is "c".
String FormatDateTime(const String& pattern, TDateTime value);
String FormatDateTime(const String& pattern, TDateTime value, const TFormatSettings& settings);

// "c": the short date, then the long time unless the value is exactly midnight.
String DateTimeToStr(TDateTime value);
String DateTimeToStr(TDateTime value, const TFormatSettings& settings);
String DateToStr(TDateTime value);
String DateToStr(TDateTime value, const TFormatSettings& settings);
String TimeToStr(TDateTime value);
String TimeToStr(TDateTime value, const TFormatSettings& settings);

// A year given with one or two digits as the full year it stands for: the one among the hundred
// years that start TwoDigitYearCenturyWindow years before the current one (0: the current century).
Integer ExpandTwoDigitYear(Integer year, const TFormatSettings& settings);

// Numbers in the order of ShortDateFormat, separated by DateSeparator; with two numbers the year
// is the current one; a one- or two-digit year falls in the century window around the current
// year. Errors: EConvertError "'<text>' is not a valid date".
TDateTime StrToDate(const String& text);
TDateTime StrToDate(const String& text, const TFormatSettings& settings);
bool TryStrToDate(const String& text, TDateTime& value);
bool TryStrToDate(const String& text, TDateTime& value, const TFormatSettings& settings);
TDateTime StrToDateDef(const String& text, TDateTime fallback);
TDateTime StrToDateDef(const String& text, TDateTime fallback, const TFormatSettings& settings);

// h[:n[:s[.fraction]]] with TimeSeparator and DecimalSeparator, then an optional AM/PM marker
// (the settings' strings, or "AM"/"PM"). Errors: EConvertError "'<text>' is not a valid time".
TDateTime StrToTime(const String& text);
TDateTime StrToTime(const String& text, const TFormatSettings& settings);
bool TryStrToTime(const String& text, TDateTime& value);
bool TryStrToTime(const String& text, TDateTime& value, const TFormatSettings& settings);
TDateTime StrToTimeDef(const String& text, TDateTime fallback);
TDateTime StrToTimeDef(const String& text, TDateTime fallback, const TFormatSettings& settings);

// A date, optionally followed by a time; or a time alone.
// Errors: EConvertError "'<text>' is not a valid date and time".
TDateTime StrToDateTime(const String& text);
TDateTime StrToDateTime(const String& text, const TFormatSettings& settings);
bool TryStrToDateTime(const String& text, TDateTime& value);
bool TryStrToDateTime(const String& text, TDateTime& value, const TFormatSettings& settings);
TDateTime StrToDateTimeDef(const String& text, TDateTime fallback);
TDateTime StrToDateTimeDef(const String& text, TDateTime fallback, const TFormatSettings& settings);
