#pragma once
// TDateTime arithmetic: whole days since 30 December 1899, the fraction the time of day. Before
// that day the value is negative while the fraction still counts forward in the day
// (-1.25 is 29 December 1899, 06:00), as the framework has it.

#include "platform/system/Types.h"

constexpr Integer HoursPerDay = 24;
constexpr Integer MinsPerDay = 24 * 60;
constexpr Integer SecsPerDay = 24 * 60 * 60;
constexpr Integer MSecsPerDay = SecsPerDay * 1000;
// Days from 1 January 0001 to 30 December 1899.
constexpr Integer DateDelta = 693594;

bool IsLeapYear(Word year);
// 0 for a month outside 1..12.
Word DaysInAMonth(Word year, Word month);
Word DaysInMonth(TDateTime value);

// Year 1..9999, month 1..12, day within the month; otherwise false, or EConvertError
// "Invalid argument to date encode".
bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date);
TDateTime EncodeDate(Word year, Word month, Word day);
// Hour < 24, minute < 60, second < 60, millisecond < 1000; otherwise false, or EConvertError
// "Invalid argument to time encode".
bool TryEncodeTime(Word hour, Word minute, Word second, Word millisecond, TDateTime& time);
TDateTime EncodeTime(Word hour, Word minute, Word second, Word millisecond);
// Both parts at once; the failure is EConvertError "'<y/m/d h:n:s.z>' is not a valid date and time".
bool TryEncodeDateTime(Word year, Word month, Word day, Word hour, Word minute, Word second, Word millisecond,
                       TDateTime& value);
TDateTime EncodeDateTime(Word year, Word month, Word day, Word hour, Word minute, Word second, Word millisecond);

// The value is first rounded to the millisecond.
void DecodeDate(TDateTime value, Word& year, Word& month, Word& day);
void DecodeTime(TDateTime value, Word& hour, Word& minute, Word& second, Word& millisecond);
void DecodeDateTime(TDateTime value, Word& year, Word& month, Word& day, Word& hour, Word& minute, Word& second,
                    Word& millisecond);

// 1 = Sunday ... 7 = Saturday.
Word DayOfWeek(TDateTime value);
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

// Moves by whole months; a day past the end of the target month becomes its last day, and the
// time of day stays.
TDateTime IncMonth(TDateTime value, Integer months = 1);
// Replace one part of `value` and keep the other.
void ReplaceDate(TDateTime& value, TDateTime newDate);
void ReplaceTime(TDateTime& value, TDateTime newTime);

// From the local wall clock (replaceable by a test clock).
TDateTime Date();
TDateTime Time();
TDateTime Now();
