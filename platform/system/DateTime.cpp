/*
 * Converts between TDateTime values and calendar or clock fields, and does the date arithmetic
 * built on both. Decoding and the weekday go through one helper that rounds to whole milliseconds
 * and splits off a day number counted from year 1. Encoding runs the other way, with Try functions
 * that check ranges and return false, and wrappers that raise EConvertError instead. Wherever a
 * date and a time of day are joined before 30 December 1899, the fraction is subtracted rather
 * than added, because it still counts forward within the day.
 */
#include "platform/system/DateTime.h"

#include <cmath>

#include "platform/system/Clock.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"

namespace {

struct TTimeStamp {
  Int64 Date;  // days since 1 January 0001, which is day 1
  Integer Time;  // milliseconds since midnight
};

// A value whose milliseconds do not fit 64 bits (or that is not a number) has no date, as the
// framework's rounding to an integer refuses it.
TTimeStamp ToTimeStamp(TDateTime value) {
  // Rounding comes before the split, so a value a hair under midnight becomes 00:00 of the next
  // day instead of 24:00 of the old one.
  const double whole = std::nearbyint(value * MSecsPerDay);
  // The negated comparison also catches NaN, for which every ordered comparison is false. It must
  // precede the cast, which is undefined for a double outside the Int64 range.
  if (!(std::fabs(whole) < 9.2e18)) throw EInvalidOp(u"Invalid floating point operation");
  Int64 ms = static_cast<Int64>(whole);
  // Division truncates toward zero and the remainder is taken of the absolute value, so -1.25
  // gives -108000000 ms, day -1 and 21600000 ms, which is 29 December 1899, 06:00.
  return {DateDelta + ms / MSecsPerDay, static_cast<Integer>(std::llabs(ms) % MSecsPerDay)};
}

// Takes a zero-based day of the year and leaves the zero-based day of the month in it. For 59 in
// 2023 it subtracts 31 and 28 and returns March with 0; in 2024 it stops at February with 29.
Word DayOfYearMonth(Word year, Word& dayOfYear) {
  Word month = 1;
  while (month < 12 && dayOfYear >= DaysInAMonth(year, month)) {
    dayOfYear -= DaysInAMonth(year, month);
    ++month;
  }
  return month;
}

}  // namespace

bool IsLeapYear(Word year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

Word DaysInAMonth(Word year, Word month) {
  static const Word days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

Word DaysInMonth(TDateTime value) {
  Word year, month, day;
  DecodeDate(value, year, month, day);
  return DaysInAMonth(year, month);
}

bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month)) return false;
  Integer dayOfYear = day;
  for (Word m = 1; m < month; ++m) dayOfYear += DaysInAMonth(year, m);
  Integer y = year - 1;
  // Whole days of the years before this one, with the Gregorian leap days, plus the day of the
  // year. For 30 December 1899: 692770 + 474 - 18 + 4 + 364 - 693594 = 0.
  date = static_cast<double>(y * 365 + y / 4 - y / 100 + y / 400 + dayOfYear - DateDelta);
  return true;
}

TDateTime EncodeDate(Word year, Word month, Word day) {
  TDateTime date;
  if (!TryEncodeDate(year, month, day, date)) throw EConvertError(u"Invalid argument to date encode");
  return date;
}

bool TryEncodeTime(Word hour, Word minute, Word second, Word millisecond, TDateTime& time) {
  if (hour >= 24 || minute >= 60 || second >= 60 || millisecond >= 1000) return false;
  time = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / MSecsPerDay;
  return true;
}

TDateTime EncodeTime(Word hour, Word minute, Word second, Word millisecond) {
  TDateTime time;
  if (!TryEncodeTime(hour, minute, second, millisecond, time)) throw EConvertError(u"Invalid argument to time encode");
  return time;
}

bool TryEncodeDateTime(Word year, Word month, Word day, Word hour, Word minute, Word second, Word millisecond,
                       TDateTime& value) {
  TDateTime date, time;
  if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, millisecond, time)) return false;
  // 29 December 1899, 06:00 is -1 - 0.25 = -1.25; adding would give -0.75, which is 18:00 on day
  // zero.
  value = date >= 0 ? date + time : date - time;
  return true;
}

TDateTime EncodeDateTime(Word year, Word month, Word day, Word hour, Word minute, Word second, Word millisecond) {
  TDateTime value;
  if (!TryEncodeDateTime(year, month, day, hour, minute, second, millisecond, value)) {
    const TFormatSettings& s = FormatSettings;
    String text = IntToStr(Integer(year)) + s.DateSeparator + IntToStr(Integer(month)) + s.DateSeparator +
                  IntToStr(Integer(day)) + u' ' + IntToStr(Integer(hour)) + s.TimeSeparator +
                  IntToStr(Integer(minute)) + s.TimeSeparator + IntToStr(Integer(second)) + s.DecimalSeparator +
                  IntToStr(Integer(millisecond));
    throw EConvertError(u"'%s' is not a valid date and time", {text});
  }
  return value;
}

void DecodeDate(TDateTime value, Word& year, Word& month, Word& day) {
  Int64 t = ToTimeStamp(value).Date;
  // Days before 1 January 0001 have no calendar date here and come back as three zeros, not as an
  // exception.
  if (t <= 0) {
    year = month = day = 0;
    return;
  }
  constexpr Int64 D1 = 365, D4 = D1 * 4 + 1, D100 = D4 * 25 - 1, D400 = D100 * 4 + 1;
  --t;
  Int64 y = 1 + t / D400 * 400;
  t %= D400;
  Int64 centuries = t / D100;
  t %= D100;
  // 31 December 400 has t = 146096, and 146096 / 36524 gives 4 although a cycle has centuries 0 to
  // 3. Stepping back keeps the day in the last century; the same happens below with 1460 / 365 for
  // the fourth year.
  if (centuries == 4) {  // the last day of a 400-year cycle
    --centuries;
    t += D100;
  }
  y += centuries * 100 + t / D4 * 4;
  t %= D4;
  Int64 years = t / D1;
  t %= D1;
  if (years == 4) {  // the last day of a leap cycle
    --years;
    t += D1;
  }
  year = static_cast<Word>(y + years);
  Word dayOfYear = static_cast<Word>(t);
  month = DayOfYearMonth(year, dayOfYear);
  day = dayOfYear + 1;
}

void DecodeTime(TDateTime value, Word& hour, Word& minute, Word& second, Word& millisecond) {
  Integer ms = ToTimeStamp(value).Time;
  hour = static_cast<Word>(ms / 3600000);
  minute = static_cast<Word>(ms / 60000 % 60);
  second = static_cast<Word>(ms / 1000 % 60);
  millisecond = static_cast<Word>(ms % 1000);
}

void DecodeDateTime(TDateTime value, Word& year, Word& month, Word& day, Word& hour, Word& minute, Word& second,
                    Word& millisecond) {
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, millisecond);
}

Word DayOfWeek(TDateTime value) {
  Int64 date = ToTimeStamp(value).Date;
  // The second modulo keeps the result in 1..7 for negative day numbers too. Day zero is 693594,
  // which leaves 6 and so gives 7, a Saturday.
  return static_cast<Word>(((date % 7) + 7) % 7 + 1);
}

TDateTime DateOf(TDateTime value) { return std::trunc(value); }
TDateTime TimeOf(TDateTime value) { return std::abs(value - std::trunc(value)); }

TDateTime IncMonth(TDateTime value, Integer months) {
  Word year, month, day;
  DecodeDate(value, year, month, day);
  // Months are counted from year 0 so that one addition carries across years: 31 January 2024 plus
  // 1 gives 24289, which is year 2024, month 2, and the day is cut to 29.
  Int64 total = static_cast<Int64>(year) * 12 + (month - 1) + months;
  // Rounds down for negative totals as well, which keeps newMonth within 1..12.
  Int64 newYear = total >= 0 ? total / 12 : (total - 11) / 12;
  Word newMonth = static_cast<Word>(total - newYear * 12 + 1);
  // Must come before newYear is narrowed to Word, or a year out of range could wrap into a valid
  // one.
  if (newYear < 1 || newYear > 9999) throw EConvertError(u"Invalid argument to date encode");
  Word lastDay = DaysInAMonth(static_cast<Word>(newYear), newMonth);
  TDateTime result = EncodeDate(static_cast<Word>(newYear), newMonth, day > lastDay ? lastDay : day);
  ReplaceTime(result, value);
  return result;
}

void ReplaceTime(TDateTime& value, TDateTime newTime) {
  // Only the fraction of newTime counts, whatever its sign, and it is applied away from zero:
  // -1.25 with a new time of 0.5 becomes -1.5.
  double fraction = std::abs(newTime - std::trunc(newTime));
  value = std::trunc(value);
  value = value >= 0 ? value + fraction : value - fraction;
}

void ReplaceDate(TDateTime& value, TDateTime newDate) {
  // Built in a copy because ReplaceTime still needs the old value for its time of day.
  TDateTime result = newDate;
  ReplaceTime(result, value);
  value = result;
}

TDateTime Date() {
  TLocalTime now = LocalTimeNow();
  return EncodeDate(now.Year, now.Month, now.Day);
}

TDateTime Time() {
  TLocalTime now = LocalTimeNow();
  return EncodeTime(now.Hour, now.Minute, now.Second, now.Millisecond);
}

TDateTime Now() {
  // The clock is read once, so the date and the time cannot come from different sides of midnight.
  TLocalTime now = LocalTimeNow();
  return EncodeDate(now.Year, now.Month, now.Day) + EncodeTime(now.Hour, now.Minute, now.Second, now.Millisecond);
}
