// Calendar routines on day-count date-times.

#include <gtest/gtest.h>

#include "charting/base/iDateUtils.h"
#include "platform/system/DateTime.h"
#include "platform/system/FormatSettings.h"
#include "tests/platform/TestSupport.h"

namespace {

// Years divisible by 100 but not by 400, such as 1900 and 2100, are common years, while 2000 is
// leap. Year 4 shows that the rule is carried back to the earliest years.
TEST(DateUtils, LeapYearsFollowTheGregorianRule) {
  struct TCase {
    Integer Year;
    bool Leap;
  } cases[] = {{2020, true}, {2021, false}, {1900, false}, {2000, true}, {2100, false}, {4, true}};
  for (const TCase& c : cases) EXPECT_EQ(IsLeap(c.Year), c.Leap) << c.Year;
}

TEST(DateUtils, DatesAndTimesAreMadeOnlyFromValidParts) {
  struct TCase {
    Word Y, M, D, H, N, S, Z;
    bool Valid;
  } cases[] = {
      {2020, 2, 29, 0, 0, 0, 0, true},      {2021, 2, 29, 0, 0, 0, 0, false},  {9999, 12, 31, 23, 59, 59, 999, true},
      {10000, 1, 1, 0, 0, 0, 0, false},     {0, 1, 1, 0, 0, 0, 0, false},      {2021, 13, 1, 0, 0, 0, 0, false},
      {2021, 4, 31, 0, 0, 0, 0, false},     {2021, 4, 30, 24, 0, 0, 0, false}, {2021, 4, 30, 0, 60, 0, 0, false},
      {2021, 4, 30, 0, 0, 60, 0, false},    {2021, 4, 30, 0, 0, 0, 1000, false}, {1850, 6, 1, 12, 0, 0, 0, true},
      {1899, 12, 29, 18, 0, 0, 0, true},
  };
  for (const TCase& c : cases) {
    // None of the valid rows encodes to -1, so a call that reports success without writing its
    // result fails the comparison below. For refused rows the value left behind is not checked.
    TDateTime value = -1;
    EXPECT_EQ(TryMakeDateTime(c.Y, c.M, c.D, c.H, c.N, c.S, c.Z, value), c.Valid) << c.Y << "-" << c.M << "-" << c.D;
    if (c.Valid) {
      EXPECT_EQ(value, EncodeDateTime(c.Y, c.M, c.D, c.H, c.N, c.S, c.Z));
    }
  }
  // Day 0 is 30 December 1899, so 1 January of year 1 is negative, and half a day is exactly 0.5.
  TDateTime date = 0;
  ASSERT_TRUE(TryMakeDate(1899, 12, 30, date));
  EXPECT_EQ(date, 0);
  ASSERT_TRUE(TryMakeDate(1, 1, 1, date));
  EXPECT_EQ(date, -693593);
  TDateTime time = 0;
  ASSERT_TRUE(TryMakeTime(12, 0, 0, 0, time));
  EXPECT_EQ(time, 0.5);
}

TEST(DateUtils, PartsComeOutOfADateTime) {
  const TDateTime value = EncodeDateTime(2023, 7, 14, 13, 45, 30, 250);
  EXPECT_EQ(YearOfDate(value), 2023);
  EXPECT_EQ(MonthOfDate(value), 7);
  EXPECT_EQ(DayOfDate(value), 14);
  EXPECT_EQ(HourOfTime(value), 13);
  EXPECT_EQ(MinuteOfTime(value), 45);
  EXPECT_EQ(SecondOfTime(value), 30);
  EXPECT_EQ(MillisecondOfTime(value), 250);
  Word y, m, d, h, n, s, z;
  SplitDateTime(value, y, m, d, h, n, s, z);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20230714);
  EXPECT_EQ(z, 250);
}

TEST(DateUtils, AddingYearsKeepsTheTimeAndStaysInTheMonth) {
  // One year on, 29 February does not exist and the day is held at 28. Four years on it exists
  // again, so exactly 1461 days are added.
  const TDateTime leapDay = EncodeDateTime(2020, 2, 29, 6, 30, 0, 0);
  EXPECT_EQ(AddYears(leapDay, 1), EncodeDateTime(2021, 2, 28, 6, 30, 0, 0));
  EXPECT_EQ(AddYears(leapDay, 4), leapDay + (EncodeDate(2024, 2, 29) - EncodeDate(2020, 2, 29)));
  EXPECT_EQ(AddYears(EncodeDate(2021, 3, 1), -1), EncodeDate(2020, 3, 1));
}

TEST(DateUtils, ReplacingPartsKeepsTheOthers) {
  const TDateTime value = EncodeDateTime(2021, 4, 15, 8, 9, 10, 11);
  EXPECT_EQ(ReplaceYear(value, 2000), EncodeDateTime(2000, 4, 15, 8, 9, 10, 11));
  EXPECT_EQ(ReplaceMonth(value, 12), EncodeDateTime(2021, 12, 15, 8, 9, 10, 11));
  EXPECT_EQ(ReplaceDay(value, 1), EncodeDateTime(2021, 4, 1, 8, 9, 10, 11));
  // Zero is a real value for a part. Only kKeepPart leaves one alone, so this call keeps the date
  // and resets the time to midnight.
  EXPECT_EQ(ReplaceDateTimeParts(value, kKeepPart, kKeepPart, kKeepPart, 0, 0, 0, 0), EncodeDate(2021, 4, 15));
  // Before the day count's origin the time runs the other way; a replacement keeps it.
  const TDateTime old = EncodeDateTime(1850, 6, 1, 12, 0, 0, 0);
  EXPECT_EQ(ReplaceYear(old, 1851), EncodeDateTime(1851, 6, 1, 12, 0, 0, 0));
  // Before day 0 the time fraction is subtracted: 6:00 on 29 December 1899 is -1.25, and on the
  // 28th it is -2.25.
  EXPECT_EQ(ReplaceDay(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), 28), EncodeDateTime(1899, 12, 28, 6, 0, 0, 0));
  // This crosses day 0 twice. Adding whole days to a negative value would land on noon of the
  // previous day, so the time must be split off first.
  EXPECT_EQ(ReplaceYear(ReplaceYear(old, 2020), 1850), old);
  TDateTime result = 0;
  EXPECT_FALSE(TryReplaceDateTimeParts(value, 2021, 2, 30, kKeepPart, kKeepPart, kKeepPart, kKeepPart, result));
}

TEST(DateUtils, AnImpossibleReplacementNamesEveryPart) {
  // The message is built with the global separators, so they are fixed here and given back at the
  // end for the tests that follow.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DateSeparator = u'-';
  FormatSettings.TimeSeparator = u':';
  FormatSettings.DecimalSeparator = u'.';
  const TDateTime april = EncodeDateTime(2021, 4, 15, 8, 9, 10, 11);
  EXPECT_EQ(MessageOf<EConvertError>([&] { ReplaceDay(april, 31); }),
            u"''2021-4-31 8:9:10.11'' is not a valid date and time");
  // Parts passed as kKeepPart show as question marks, whereas ReplaceDay above reports the values
  // of the date it was given.
  EXPECT_EQ(MessageOf<EConvertError>([&] { ReplaceDateTimeParts(0, kKeepPart, 13, kKeepPart, 0, 0, 0, 0); }),
            u"''?-13-? 0:0:0.0'' is not a valid date and time");
  FormatSettings = saved;
}

}  // namespace
