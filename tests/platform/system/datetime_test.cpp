/*
 * Checks dates held as doubles: the whole part counts days from 30 December 1899 and the fraction
 * is the time of day. A table of known day numbers drives encoding, decoding and weekdays, and
 * further tests cover negative values, refused input, month arithmetic and the current time.
 * Before day 0 the fraction still counts forward from midnight although the number is negative, so
 * code that adds or replaces a time has to mind the sign.
 */
#include "platform/system/DateTime.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

#include "platform/system/Clock.h"
#include "platform/system/Exceptions.h"

namespace {

struct TDateCase {
  Word Year, Month, Day;
  double Serial;
  Word DayOfWeek;  // 1 = Sunday
};

// The rows surround day 0 and the century years: 1 January 1900 is 2 and 1 March is 61, which is
// 59 days later because 1900 has no 29 February. The first and last years allowed, 1 and 9999, are
// included.
const TDateCase DateCases[] = {
    {1899, 12, 30, 0, 7},     {1899, 12, 29, -1, 6},   {1900, 1, 1, 2, 2},     {1900, 3, 1, 61, 5},
    {2000, 2, 29, 36585, 3},  {2000, 3, 1, 36586, 4},  {2024, 1, 1, 45292, 2}, {1, 1, 1, -693593, 2},
    {9999, 12, 31, 2958465, 6}, {1600, 12, 31, -109206, 1}, {2100, 3, 1, 73110, 2},
};

TEST(DateTime, EncodeAndDecodeDates) {
  for (const auto& c : DateCases) {
    EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Serial) << c.Year << "-" << c.Month << "-" << c.Day;
    Word y, m, d;
    // The fraction must point away from zero to stay in the same day: -1 - 0.75 is 18:00 on 29
    // December, while -1 + 0.75 would fall in day 0.
    DecodeDate(c.Serial >= 0 ? c.Serial + 0.75 : c.Serial - 0.75, y, m, d);  // any time of that day
    // Folds the three parts into one number, such as 20000229, so that one comparison covers them
    // all.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.Year * 10000 + c.Month * 100 + c.Day) << c.Serial;
    EXPECT_EQ(DayOfWeek(c.Serial), c.DayOfWeek) << c.Serial;
  }
}

TEST(DateTime, TimesAndTheNegativeConvention) {
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_DOUBLE_EQ(EncodeTime(6, 30, 15, 250), (6 * 3600000.0 + 30 * 60000.0 + 15250) / 86400000);
  Word y, mo, d, h, n, s, ms;
  // Before 1899-12-30 the time still counts forward from midnight: -1.25 is Dec 29, 06:00.
  DecodeDateTime(-1.25, y, mo, d, h, n, s, ms);
  EXPECT_EQ(std::vector<int>({y, mo, d, h, n, s, ms}), std::vector<int>({1899, 12, 29, 6, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
  // Decoding rounds to the millisecond, so a value a hair before midnight is the next day.
  DecodeDateTime(1 - 1e-10, y, mo, d, h, n, s, ms);
  // 1e-10 of a day is under 9 microseconds, so rounding reaches midnight and has to carry into the
  // date, from 30 to 31 December.
  EXPECT_EQ(std::vector<int>({y, mo, d, h, n, s, ms}), std::vector<int>({1899, 12, 31, 0, 0, 0, 0}));
  DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
  EXPECT_EQ(std::vector<int>({h, n, s, ms}), std::vector<int>({23, 59, 59, 999}));
}

TEST(DateTime, InvalidPartsAreRefused) {
  // A marker value: it must still be 42 after all the refused calls, which shows that a failed Try
  // function leaves its output alone.
  TDateTime value = 42;
  for (auto [y, m, d] : {std::tuple{2023, 2, 29}, {2024, 4, 31}, {0, 1, 1}, {10000, 1, 1}, {2024, 13, 1}, {2024, 0, 1},
                         {2024, 1, 0}, {1900, 2, 29}}) {
    EXPECT_FALSE(TryEncodeDate(y, m, d, value)) << y << "-" << m << "-" << d;
  }
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, value));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, value));
  EXPECT_FALSE(TryEncodeTime(0, 0, 60, 0, value));
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, value));
  EXPECT_EQ(value, 42);
  try {
    EncodeDate(2024, 4, 31);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"Invalid argument to date encode");
  }
  try {
    EncodeTime(25, 0, 0, 0);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"Invalid argument to time encode");
  }
  EXPECT_THROW(EncodeDateTime(2024, 2, 30, 0, 0, 0, 0), EConvertError);
}

TEST(DateTime, AValueTooLargeForMillisecondsHasNoDate) {
  Word y, mo, d, h, n, s, ms;
  // 1e20 days is about 8.6e27 ms, far above the 9.2e18 a 64-bit integer can hold. NaN has no
  // integer value either.
  for (double value : {1e20, -1e20, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(DecodeDateTime(value, y, mo, d, h, n, s, ms), EInvalidOp) << value;
    EXPECT_THROW(DayOfWeek(value), EInvalidOp) << value;
  }
  // 1e10 days is 8.64e17 ms, which fits. The year would be far past 9999, so only the time is
  // asked for.
  DecodeTime(1e10 + 0.5, h, n, s, ms);  // still within range
  EXPECT_EQ(h, 12);
}

TEST(DateTime, CalendarArithmetic) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_EQ(DaysInAMonth(2024, 2), 29);
  EXPECT_EQ(DaysInAMonth(2023, 2), 28);
  EXPECT_EQ(DaysInMonth(EncodeDate(2024, 4, 10)), 30);

  struct TCase {
    TDateTime From;
    Integer Months;
    TDateTime Expected;
  };
  const double t = 0.25;
  const TCase cases[] = {
      {EncodeDate(2024, 1, 31) + t, 1, EncodeDate(2024, 2, 29) + t},
      {EncodeDate(2023, 1, 31), 1, EncodeDate(2023, 2, 28)},
      {EncodeDate(2024, 3, 15), -3, EncodeDate(2023, 12, 15)},
      {EncodeDate(2024, 12, 1), 1, EncodeDate(2025, 1, 1)},
      {EncodeDate(2024, 5, 31), -14, EncodeDate(2023, 3, 31)},
      {EncodeDate(2024, 2, 29), 12, EncodeDate(2025, 2, 28)},
  };
  // The day is kept unless the target month is shorter, when it becomes that month's last: 31
  // January 2024 plus one month is 29 February. The time of day is carried along.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(IncMonth(c.From, c.Months), c.Expected) << c.From << " " << c.Months;
  EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1), 1), EConvertError);

  TDateTime value = EncodeDate(2024, 6, 1) + 0.5;
  // Only the fraction of 10.25 is used; its ten days must not be added to the date.
  ReplaceTime(value, 10.25);
  EXPECT_DOUBLE_EQ(value, EncodeDate(2024, 6, 1) + 0.25);
  // Here only the whole part counts, so the 0.9 is ignored and the earlier 0.25 stays.
  ReplaceDate(value, EncodeDate(2020, 1, 2) + 0.9);
  EXPECT_DOUBLE_EQ(value, EncodeDate(2020, 1, 2) + 0.25);
  value = -3.5;
  ReplaceTime(value, 0.25);
  // Day -3 at 06:00 is -3 - 0.25. Adding the fraction would give -2.75, which belongs to day -2.
  EXPECT_DOUBLE_EQ(value, -3.25);
  EXPECT_DOUBLE_EQ(DateOf(45292.75), 45292);
  EXPECT_DOUBLE_EQ(TimeOf(45292.75), 0.75);
}

TEST(DateTime, NowReadsTheLocalClock) {
  // The fixed clock holds still between the calls below, so they can be compared with exact
  // values.
  TTestClock clock({2024, 2, 29, 13, 45, 30, 500});
  EXPECT_DOUBLE_EQ(Date(), EncodeDate(2024, 2, 29));
  EXPECT_DOUBLE_EQ(Time(), EncodeTime(13, 45, 30, 500));
  EXPECT_DOUBLE_EQ(Now(), EncodeDateTime(2024, 2, 29, 13, 45, 30, 500));
}

}  // namespace
