/*
 * Builds day-count date-times from calendar parts and takes them apart again. Decoding goes
 * through the platform's DecodeDateTime, while encoding is done here: TryMakeDate and TryMakeTime
 * check the ranges and TryMakeDateTime joins their results. The Replace functions split a value,
 * swap in the requested parts and encode again, so an impossible date is refused rather than moved
 * to a near one. The Try functions return false on failure and leave their output untouched;
 * ReplaceDateTimeParts turns that false into an exception.
 */
#include "charting/base/iDateUtils.h"

#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"

namespace {

struct TParts {
  Word Year, Month, Day, Hour, Minute, Second, Millisecond;
};

TParts Split(TDateTime Value) {
  TParts p{};
  DecodeDateTime(Value, p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second, p.Millisecond);
  return p;
}

// kKeepPart (65535) lies outside the range of each part, so it can't be mistaken for a requested
// value.
Word Replaced(Word Requested, Word Current) { return Requested == kKeepPart ? Current : Requested; }

}  // namespace

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeap(Integer Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

// The parts are unsigned, so upper bounds are enough. The result is a fraction of a day: 18:00 is
// 64800000 / 86400000 = 0.75.
bool TryMakeTime(Word Hour, Word Minute, Word Second, Word Millisecond, TDateTime& Time) {
  if (Hour >= 24 || Minute >= 60 || Second >= 60 || Millisecond >= 1000) return false;
  Time = (Hour * 3600000.0 + Minute * 60000.0 + Second * 1000.0 + Millisecond) / 86400000.0;
  return true;
}

bool TryMakeDate(Word Year, Word Month, Word Day, TDateTime& Date) {
  // Row 1 is for leap years. Column 0 is filler, so that Month indexes the tables directly.
  static constexpr Integer kDaysBefore[2][13] = {{0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
                                                 {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335}};
  static constexpr Integer kLength[2][13] = {{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                             {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
  // Month must be checked before it is used as an index into kLength below.
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12) return false;
  const Integer leap = IsLeap(Year) ? 1 : 0;
  if (Day < 1 || Day > kLength[leap][Month]) return false;
  const Integer y = Year - 1;
  // Days of the full years before, with their leap days, then the months before and the day;
  // 693594 moves day 0 to 30 December 1899. For that date y is 1898: 692770 + 474 - 18 + 4 + 334 +
  // 30 - 693594 = 0.
  Date = y * 365 + y / 4 - y / 100 + y / 400 + kDaysBefore[leap][Month] + Day - 693594;
  return true;
}

bool TryMakeDateTime(Word Year, Word Month, Word Day, Word Hour, Word Minute, Word Second, Word Millisecond,
                     TDateTime& Value) {
  TDateTime date = 0, time = 0;
  if (!TryMakeDate(Year, Month, Day, date) || !TryMakeTime(Hour, Minute, Second, Millisecond, time)) return false;
  // Before the day count's origin the fraction still counts forward from midnight, so it is taken
  // away from the negative day number.
  Value = date >= 0 ? date + time : date - time;
  return true;
}

Integer YearOfDate(TDateTime Value) { return Split(Value).Year; }
Integer MonthOfDate(TDateTime Value) { return Split(Value).Month; }
Integer DayOfDate(TDateTime Value) { return Split(Value).Day; }
Integer HourOfTime(TDateTime Value) { return Split(Value).Hour; }
Integer MinuteOfTime(TDateTime Value) { return Split(Value).Minute; }
Integer SecondOfTime(TDateTime Value) { return Split(Value).Second; }
Integer MillisecondOfTime(TDateTime Value) { return Split(Value).Millisecond; }

void SplitDateTime(TDateTime Value, Word& Year, Word& Month, Word& Day, Word& Hour, Word& Minute, Word& Second,
                   Word& Millisecond) {
  DecodeDateTime(Value, Year, Month, Day, Hour, Minute, Second, Millisecond);
}

// Unlike ReplaceYear, this keeps 29 February usable: one year on from 29 February 2024 is 28
// February 2025, where ReplaceYear with 2025 raises.
TDateTime AddYears(TDateTime Value, Integer Years) { return IncMonth(Value, Years * 12); }

TDateTime ReplaceYear(TDateTime Value, Word Year) {
  return ReplaceDateTimeParts(Value, Year, kKeepPart, kKeepPart, kKeepPart, kKeepPart, kKeepPart, kKeepPart);
}

TDateTime ReplaceMonth(TDateTime Value, Word Month) {
  return ReplaceDateTimeParts(Value, kKeepPart, Month, kKeepPart, kKeepPart, kKeepPart, kKeepPart, kKeepPart);
}

TDateTime ReplaceDay(TDateTime Value, Word Day) {
  return ReplaceDateTimeParts(Value, kKeepPart, kKeepPart, Day, kKeepPart, kKeepPart, kKeepPart, kKeepPart);
}

TDateTime ReplaceDateTimeParts(TDateTime Value, Word Year, Word Month, Word Day, Word Hour, Word Minute, Word Second,
                               Word Millisecond) {
  TDateTime result = 0;
  if (!TryReplaceDateTimeParts(Value, Year, Month, Day, Hour, Minute, Second, Millisecond, result))
    RaiseInvalidDateTime(Year, Month, Day, Hour, Minute, Second, Millisecond, Value);
  return result;
}

// The value is rebuilt from whole milliseconds, so a finer fraction is lost even when all parts
// are kept. Value is a copy, so Result may be the caller's same variable.
bool TryReplaceDateTimeParts(TDateTime Value, Word Year, Word Month, Word Day, Word Hour, Word Minute, Word Second,
                             Word Millisecond, TDateTime& Result) {
  const TParts p = Split(Value);
  return TryMakeDateTime(Replaced(Year, p.Year), Replaced(Month, p.Month), Replaced(Day, p.Day),
                         Replaced(Hour, p.Hour), Replaced(Minute, p.Minute), Replaced(Second, p.Second),
                         Replaced(Millisecond, p.Millisecond), Result);
}

void RaiseInvalidDateTime(Word Year, Word Month, Word Day, Word Hour, Word Minute, Word Second, Word Millisecond,
                          TDateTime BaseValue) {
  const TParts base = Split(BaseValue);
  // A base of 0 stands for "no base value", so its kept parts show as "?" instead of as 30
  // December 1899.
  auto part = [BaseValue](Word requested, Word current) -> String {
    if (requested != kKeepPart) return IntToStr(static_cast<Integer>(requested));
    return BaseValue == 0 ? String(u"?") : IntToStr(static_cast<Integer>(current));
  };
  const TFormatSettings& f = FormatSettings;
  const String text = part(Year, base.Year) + f.DateSeparator + part(Month, base.Month) + f.DateSeparator +
                      part(Day, base.Day) + u" " + part(Hour, base.Hour) + f.TimeSeparator +
                      part(Minute, base.Minute) + f.TimeSeparator + part(Second, base.Second) +
                      f.DecimalSeparator + part(Millisecond, base.Millisecond);
  throw EConvertError(u"''%s'' is not a valid date and time", {text});
}
