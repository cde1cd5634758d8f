/*
 * Pins how date and time values become text and how text becomes values again. The formatting
 * tests push one fixed sample, or a value picked for an edge, through patterns under US or German
 * settings and compare exact strings. The parsing tests first put up a test clock, because a
 * missing or two-digit year is filled in from the current date, and then compare values or look
 * for refusal. German() is the shared source of settings whose separators and field order differ
 * from the US ones.
 */
#include "platform/system/DateTimeText.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/system/Clock.h"
#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TestSettings.h"

namespace {

// Tuesday 5 March 2024, 14:07:09.045
const TDateTime Sample = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);

// Starts from the decimal-comma settings, which is why "14:07:09,25" can be read with a comma
// before the fraction. With both marker strings empty and hh in the time patterns, the hour stays
// on the 24-hour clock.
TFormatSettings German() {
  TFormatSettings s = Comma();
  s.DateSeparator = u'.';
  s.ShortDateFormat = u"dd.MM.yyyy";
  s.LongTimeFormat = u"hh:mm:ss";
  s.ShortTimeFormat = u"hh:mm";
  s.TimeAMString = u"";
  s.TimePMString = u"";
  return s;
}

TEST(FormatDateTime, PatternLetters) {
  struct TCase {
    const char16_t* Pattern;
    const char16_t* Expected;
  };
  // The sample's month (3), day (5), minute (7) and second (9) all differ, so a letter that picks
  // the wrong field shows up in the text. Hour 14 tells the 24-hour form from the 12-hour one, and
  // 45 ms tells z from zzz. An empty pattern gives the same text as "c".
  const TCase cases[] = {
      {u"d dd ddd dddd", u"5 05 Tue Tuesday"},
      {u"m mm mmm mmmm", u"3 03 Mar March"},
      {u"yy yyyy y", u"24 2024 24"},
      {u"h hh n nn s ss z zzz", u"14 14 7 07 9 09 45 045"},
      {u"hh:mm:ss", u"14:07:09"},           // m right after an hour is minutes
      {u"hh 'h' mm", u"14 h 07"},            // quoted text does not break that
      {u"mm/dd/yy", u"03/05/24"},
      {u"yyyy-mm-dd hh:nn", u"2024-03-05 14:07"},
      {u"h:nn am/pm", u"2:07 pm"},
      {u"h:nn AM/PM", u"2:07 PM"},
      {u"h:nn a/p", u"2:07 p"},
      {u"h:nn ampm", u"2:07 PM"},
      {u"hh AMPM", u"02 PM"},
      {u"ddddd", u"3/5/2024"},
      {u"dddddd", u"Tuesday, March 5, 2024"},
      {u"t|tt", u"2:07 PM|2:07:09 PM"},
      {u"c", u"3/5/2024 2:07:09 PM"},
      {u"", u"3/5/2024 2:07:09 PM"},
      {u"\"d\"d 'at' h", u"d5 at 14"},
      {u"dd.mm.yyyy", u"05.03.2024"},
      {u"x q!", u"x q!"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.Pattern, Sample, EnUs()), String(c.Expected)) << UTF8Encode(c.Pattern);
}

TEST(FormatDateTime, TwelveHourEdgesAndSeparators) {
  EXPECT_EQ(FormatDateTime(u"h:nn ampm", EncodeTime(0, 5, 0, 0), EnUs()), u"12:05 AM");
  EXPECT_EQ(FormatDateTime(u"h:nn ampm", EncodeTime(12, 5, 0, 0), EnUs()), u"12:05 PM");
  EXPECT_EQ(FormatDateTime(u"h am/pm h", EncodeTime(13, 0, 0, 0), EnUs()), u"1 pm 13");  // only up to the next hour
  // The "/" in a pattern stands for the settings' date separator, so it comes out as "." here.
  EXPECT_EQ(FormatDateTime(u"dd/mm/yyyy hh:nn", Sample, German()), u"05.03.2024 14:07");
  EXPECT_EQ(FormatDateTime(u"c", Sample, German()), u"05.03.2024 14:07:09");
}

TEST(DateTimeToStr, DateAloneAtMidnight) {
  EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5), EnUs()), u"3/5/2024");
  // One millisecond past midnight is enough to bring the time part back, although the text has no
  // place for it and reads 12:00:00 AM.
  EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5) + EncodeTime(0, 0, 0, 1), EnUs()), u"3/5/2024 12:00:00 AM");
  EXPECT_EQ(DateToStr(Sample, German()), u"05.03.2024");
  EXPECT_EQ(TimeToStr(Sample, German()), u"14:07:09");
  EXPECT_EQ(TimeToStr(Sample, EnUs()), u"2:07:09 PM");
}

TEST(StrToDateTime, ReadsInTheSettingsOrder) {
  // The clock is never passed on, yet the expectations rest on it: "3/5" takes its year 2024, and
  // the two-digit window starts 50 years earlier, at 1974.
  TTestClock clock({2024, 6, 15, 12, 0, 0, 0});
  struct TCase {
    const char16_t* Text;
    TDateTime Expected;
  };
  const TCase enUs[] = {
      {u"3/5/2024", EncodeDate(2024, 3, 5)},
      {u" 3 /5 /2024 ", EncodeDate(2024, 3, 5)},
      {u"12/31/99", EncodeDate(1999, 12, 31)},      // two-digit years fall in 1974..2073
      {u"1/1/74", EncodeDate(1974, 1, 1)},
      {u"1/1/73", EncodeDate(2073, 1, 1)},
      {u"1/1/0074", EncodeDate(74, 1, 1)},           // four digits are taken as written
      {u"3/5", EncodeDate(2024, 3, 5)},               // the current year
      {u"3/5/2024 14:07", EncodeDateTime(2024, 3, 5, 14, 7, 0, 0)},
      {u"3/5/2024 2:07:09 PM", EncodeDateTime(2024, 3, 5, 14, 7, 9, 0)},
      {u"3/5/2024 12:30 am", EncodeDateTime(2024, 3, 5, 0, 30, 0, 0)},
      {u"14:07:09.5", EncodeTime(14, 7, 9, 500)},   // a time alone; ".5" is half a second
      {u"14:07:09.045", EncodeTime(14, 7, 9, 45)},
      {u"7", EncodeTime(7, 0, 0, 0)},
  };
  for (const auto& c : enUs) EXPECT_DOUBLE_EQ(StrToDateTime(c.Text, EnUs()), c.Expected) << UTF8Encode(c.Text);
  EXPECT_DOUBLE_EQ(StrToDate(u"05.03.2024", German()), EncodeDate(2024, 3, 5));
  // A trailing separator with no year behind it is accepted, and the year comes from the clock.
  EXPECT_DOUBLE_EQ(StrToDate(u"5.3.", German()), EncodeDate(2024, 3, 5));
  EXPECT_DOUBLE_EQ(StrToDateTime(u"05.03.2024 14:07:09,25", German()), EncodeDateTime(2024, 3, 5, 14, 7, 9, 250));
  TFormatSettings iso = EnUs();
  // The order of the fields comes from this pattern and the character between them from
  // DateSeparator, so both have to change for ISO dates to be read.
  iso.ShortDateFormat = u"yyyy-MM-dd";
  iso.DateSeparator = u'-';
  EXPECT_DOUBLE_EQ(StrToDate(u"2024-03-05", iso), EncodeDate(2024, 3, 5));
  // The marker may stand before the time as well as after it.
  EXPECT_DOUBLE_EQ(StrToTime(u"PM 3:15", EnUs()), EncodeTime(15, 15, 0, 0));
  // Round trip through the settings' own patterns.
  EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(EncodeDateTime(2024, 3, 5, 14, 7, 9, 0), German()), German()),
                   EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
}

TEST(StrToDateTime, CenturyWindowFollowsTheClock) {
  TFormatSettings s = EnUs();
  // 2030 less 50 gives 1980 as the first year of the window, so 80 stays in the 1900s while 79
  // moves on to 2079.
  TTestClock clock({2030, 1, 1, 0, 0, 0, 0});
  EXPECT_DOUBLE_EQ(StrToDate(u"1/1/80", s), EncodeDate(1980, 1, 1));  // the window is 1980..2079
  EXPECT_DOUBLE_EQ(StrToDate(u"1/1/79", s), EncodeDate(2079, 1, 1));
  s.TwoDigitYearCenturyWindow = 0;  // no window: the current century
  EXPECT_DOUBLE_EQ(StrToDate(u"1/1/99", s), EncodeDate(2099, 1, 1));
}

TEST(StrToDateTime, BadTextRaisesWithTheFrameworkMessages) {
  TTestClock clock({2024, 6, 15, 12, 0, 0, 0});
  for (const char16_t* text : {u"", u"abc", u"2/30/2024", u"13/1/2024", u"3/5/2024x", u"3-5-2024", u"1/2/3/4",
                                u"3/5/12345"}) {
    // 9 is a marker that no conversion here would produce; a refused text has to leave it
    // untouched.
    TDateTime value = 9;
    EXPECT_FALSE(TryStrToDate(text, value, EnUs())) << UTF8Encode(text);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(StrToDateDef(text, -1, EnUs()), -1);
  }
  // With an AM or PM marker the hour has to be 1 to 12, which rules out both "13:00 PM" and "0:30
  // AM".
  for (const char16_t* text : {u"", u"24:00", u"12:60", u"13:00 PM", u"0:30 AM", u"12:", u"12:30 XM", u"1:2:3:4"}) {
    TDateTime value = 9;
    EXPECT_FALSE(TryStrToTime(text, value, EnUs())) << UTF8Encode(text);
    EXPECT_EQ(StrToTimeDef(text, -1, EnUs()), -1);
  }
  // The out parameter needs an lvalue. The temporary pointer lives until the end of the full
  // expression, so its target outlasts the call.
  EXPECT_FALSE(TryStrToDateTime(u"3/5/2024 25:00", *std::make_unique<TDateTime>(), EnUs()));
  // The three conversions share one signature, so a table of function pointers can send the same
  // bad text through each and compare only the wording of the error.
  struct TMessage {
    TDateTime (*Convert)(const String&, const TFormatSettings&);
    const char16_t* Expected;
  };
  const TMessage messages[] = {
      {StrToDate, u"'31/31/2024' is not a valid date"},
      {StrToTime, u"'31/31/2024' is not a valid time"},
      {StrToDateTime, u"'31/31/2024' is not a valid date and time"},
  };
  for (const auto& m : messages) {
    try {
      m.Convert(u"31/31/2024", EnUs());
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining
      // conversions still run.
      ADD_FAILURE() << UTF8Encode(m.Expected);
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), m.Expected);
    }
  }
}

}  // namespace
