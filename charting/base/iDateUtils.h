#pragma once
// Calendar arithmetic on day-count date-times (whole days since 30 December 1899, the fraction
// the time of day), for the axes' month and year ticks.

#include "platform/system/Types.h"

// A part given as kKeepPart is left as it is.
inline constexpr Word kKeepPart = 65535;

bool IsLeap(Integer Year);
// Hour < 24, Minute < 60, Second < 60, Millisecond < 1000.
bool TryMakeTime(Word Hour, Word Minute, Word Second, Word Millisecond, TDateTime& Time);
// Year 1 to 9999, Month 1 to 12, Day within the month.
bool TryMakeDate(Word Year, Word Month, Word Day, TDateTime& Date);
bool TryMakeDateTime(Word Year, Word Month, Word Day, Word Hour, Word Minute, Word Second, Word Millisecond,
                     TDateTime& Value);

Integer YearOfDate(TDateTime Value);
Integer MonthOfDate(TDateTime Value);
Integer DayOfDate(TDateTime Value);
Integer HourOfTime(TDateTime Value);
Integer MinuteOfTime(TDateTime Value);
Integer SecondOfTime(TDateTime Value);
Integer MillisecondOfTime(TDateTime Value);
void SplitDateTime(TDateTime Value, Word& Year, Word& Month, Word& Day, Word& Hour, Word& Minute, Word& Second,
                   Word& Millisecond);

// Moved by Years × 12 months; a day past the target month's end becomes its last day.
TDateTime AddYears(TDateTime Value, Integer Years);
TDateTime ReplaceYear(TDateTime Value, Word Year);
TDateTime ReplaceMonth(TDateTime Value, Word Month);
TDateTime ReplaceDay(TDateTime Value, Word Day);
// Every part that is not kKeepPart replaced; an impossible result raises EConvertError
// "''<y/m/d h:n:s.z>'' is not a valid date and time".
TDateTime ReplaceDateTimeParts(TDateTime Value, Word Year, Word Month, Word Day, Word Hour, Word Minute, Word Second,
                               Word Millisecond);
bool TryReplaceDateTimeParts(TDateTime Value, Word Year, Word Month, Word Day, Word Hour, Word Minute, Word Second,
                             Word Millisecond, TDateTime& Result);
// The message names each requested part, or BaseValue's part for one kept ("?" when BaseValue
// is 0), with the user's date, time and decimal separators.
[[noreturn]] void RaiseInvalidDateTime(Word Year, Word Month, Word Day, Word Hour, Word Minute, Word Second,
                                       Word Millisecond, TDateTime BaseValue);
