/*
 * Pins how floating point, 64-bit integer and currency values are written and read. Tables of
 * value, format and expected text run through each conversion under US settings, with extra cases
 * under decimal-comma settings to show that separators come from the settings and not from the
 * picture. Other tests compare the code with itself: a short way against the general one, reused
 * pictures against their first results, and written numbers read back. Rounding, the sign of zero
 * and the limits of each type get the closest attention.
 */
#include "platform/system/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/system/Exceptions.h"
#include "platform/system/TestSettings.h"

namespace {

struct TFloatCase {
  double Value;
  const char16_t* Expected;
};

TEST(FloatToStr, GeneralFormWithFifteenDigits) {
  const double inf = std::numeric_limits<double>::infinity();
  // Fifteen significant digits turn 0.1 + 0.2, stored as 0.30000000000000004, into 0.3. The
  // exponent form starts at 1E15 and below 0.0001; 999999999999999.9 has sixteen digits, so it
  // rounds up across that border.
  const TFloatCase cases[] = {
      {0, u"0"},
      {-0.0, u"0"},
      {1, u"1"},
      {-1.5, u"-1.5"},
      {0.1 + 0.2, u"0.3"},
      {1.0 / 3, u"0.333333333333333"},
      {2.0 / 3, u"0.666666666666667"},
      {1e-4, u"0.0001"},
      {1e-5, u"1E-5"},
      {-2.5e-7, u"-2.5E-7"},
      {123456789012345.0, u"123456789012345"},
      {999999999999999.0, u"999999999999999"},
      {999999999999999.9, u"1E15"},
      {1e15, u"1E15"},
      {1.5e300, u"1.5E300"},
      {5e-324, u"5E-324"},  // shortest digits that read back as the same value
      {std::nan(""), u"NAN"},
      {inf, u"INF"},
      {-inf, u"-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.Value, EnUs()), String(c.Expected)) << c.Value;
  EXPECT_EQ(FloatToStr(-1234.5, Comma()), u"-1234,5");
}

struct TFloatFCase {
  double Value;
  TFloatFormat Format;
  // Precision is the number of significant digits. Digits is the number of decimals for fixed,
  // number and currency, but the least number of exponent digits for the exponent form, so 3 gives
  // E+000.
  int Precision, Digits;
  const char16_t* Expected;
};

TEST(FloatToStrF, EachFormat) {
  // Both limits act together in the fixed form: four significant digits leave 1.235 of 1.23456789,
  // and zeros fill the six decimals. When the whole part needs more digits than Precision allows,
  // as with 123456 and 4, the result changes to the exponent form.
  const TFloatFCase cases[] = {
      {1234.5678, ffGeneral, 6, 0, u"1234.57"},
      {1234.5678, ffGeneral, 3, 0, u"1.23E3"},
      {1234.5678, ffExponent, 4, 2, u"1.235E+03"},
      {0.000123, ffExponent, 3, 0, u"1.23E-4"},
      {0, ffExponent, 3, 3, u"0.00E+000"},
      {1234.5678, ffFixed, 15, 2, u"1234.57"},
      {1.005, ffFixed, 15, 2, u"1.01"},     // decimal text "1.005" rounds up, binary 1.00499.. would not
      {2.675, ffFixed, 15, 2, u"2.68"},
      {-0.001, ffFixed, 15, 2, u"0.00"},    // no "-0.00"
      {1.23456789, ffFixed, 4, 6, u"1.235000"},
      {1.2345, ffFixed, 4, 2, u"1.23"},     // one rounding at the nearer limit, not 1.235 then 1.24
      {123456.0, ffFixed, 4, 2, u"1.235E5"},
      {1234567.891, ffNumber, 15, 2, u"1,234,567.89"},
      {-999.999, ffNumber, 15, 2, u"-1,000.00"},
      {123.0, ffNumber, 15, 0, u"123"},
      {1234.5, ffCurrency, 15, 2, u"$1,234.50"},
      {-1234.5, ffCurrency, 15, 2, u"($1,234.50)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatToStrF(c.Value, c.Format, c.Precision, c.Digits, EnUs()), String(c.Expected))
        << c.Value << " format " << c.Format;
}

TEST(FloatToStrF, CurrencyPlacementFollowsTheSettings) {
  TFormatSettings s = Comma();
  s.CurrencyString = u"\u20AC";
  // Format 3 puts the symbol behind the amount after a space; negative format 8 does the same with
  // a minus in front.
  s.CurrencyFormat = 3;
  s.NegCurrFormat = 8;
  EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2, s), u"1.234,50 \u20AC");
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2, s), u"-1.234,50 \u20AC");
}

struct TPictureCase {
  const char16_t* Picture;
  double Value;
  const char16_t* Expected;
};

TEST(FormatFloat, PictureLanguage) {
  // A few rows are easy to misread. "%" is plain text and does not multiply by 100. "E-" shows a
  // sign only for negative exponents. Two digit places before the point take 1234 to 12.34E+02,
  // and 9.96 at one decimal rounds to 10.0 and is written 1.0e+1. An empty negative section falls
  // back to the first one with a minus. At 1e20 the picture is dropped for the general form.
  const TPictureCase cases[] = {
      {u"0.00", 0.125, u"0.13"},
      {u"0", 12.5, u"13"},
      {u"0", -12.5, u"-13"},
      {u"0", 1234, u"1234"},
      {u"#,##0.00", 1234.5, u"1,234.50"},
      {u"#,##0.00", 0.5, u"0.50"},
      {u"0.###", 2.5, u"2.5"},
      {u"0.###", 2, u"2"},
      {u"0.###", 2.00049, u"2"},
      {u"0.0", 2.675, u"2.7"},
      {u"0.00", 2.675, u"2.68"},
      {u"0.0000", 1.0 / 3, u"0.3333"},
      {u"#,#0", 1234567, u"1,234,567"},
      {u"#,###,##0", 0, u"0"},
      {u"#,###,##0.00", -1234567.891, u"-1,234,567.89"},
      {u"#.##", 0.5, u".5"},
      {u"#", 0, u""},
      {u"00000", 42, u"00042"},
      {u"0.00%", 12.345, u"12.35%"},
      {u"0.00E+00", 1234.5, u"1.23E+03"},
      {u"0.00E+00", 0.000123456, u"1.23E-04"},
      {u"0.00E+00", 0, u"0.00E+00"},
      {u"0.000E+00", -1234, u"-1.234E+03"},
      {u"#.###E-0", 1234, u"1.234E3"},
      {u"#.###E-0", 0.5, u"5E-1"},
      {u"0.0e+0", 9.96, u"1.0e+1"},
      {u"00.00E+00", 1234, u"12.34E+02"},
      {u"\"$\"#,##0.00", 5, u"$5.00"},
      {u"0' kg'", 3, u"3 kg"},
      {u"'#0;'0", 7, u"#0;7"},
      {u"#,##0.00;(#,##0.00)", -1234, u"(1,234.00)"},
      {u"#,##0.00;(#,##0.00)", 1234, u"1,234.00"},
      {u"#,##0.00;;Zero", 0, u"Zero"},
      {u"#,##0.00;;Zero", -1234, u"-1,234.00"},
      {u"0.0;-0.0;nil", 0.04, u"nil"},
      {u"0.0;-0.0;nil", -0.04, u"nil"},
      {u"", 0.1 + 0.2, u"0.3"},
      {u"0.00", 1e20, u"1E20"},
      {u"0.00", std::numeric_limits<double>::infinity(), u"INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.Picture, c.Value, EnUs()), String(c.Expected)) << UTF8Encode(c.Picture) << " " << c.Value;
  // The picture keeps "," for groups and "." for the decimal point whatever the settings are; only
  // the output changes.
  EXPECT_EQ(FormatFloat(u"#,##0.00", 1234567.5, Comma()), u"1.234.567,50");
}

// The framework writes "-0.00" for -0.001 under "0.00": a negative sign on a value shown as zero.
// Here a value that rounds to zero never carries the sign, nor the negative section's marks; it
// takes the zero section when there is one, else the positive section.
TEST(FormatFloat, ValueRoundingToZeroHasNoSign) {
  // The negative section's own places decide. Under "0.000;(0)" the value -0.001 is zero for
  // "(0)", so the first section writes a plain 0.000 and not 0.001. In contrast, -0.005 at two
  // places rounds to -0.01 and keeps its sign.
  const TPictureCase cases[] = {
      {u"0.00", -0.001, u"0.00"}, {u"0", -0.4, u"0"}, {u"#,##0", -0.0, u"0"}, {u"0.00E+00", -0.0, u"0.00E+00"},
      {u"0.00", -0.005, u"-0.01"}, {u"0.00;(0.00)", -0.001, u"0.00"}, {u"0.00;(0.00);-", -0.001, u"-"},
      {u"0.000;(0)", -0.001, u"0.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.Picture, c.Value, EnUs()), String(c.Expected)) << c.Value;
}

// A double holds 53 bits: 2^53 + 1 and the 64-bit extremes must keep every digit.
TEST(FormatLargeInt, EveryDigitOfTheInteger) {
  struct TCase {
    const char16_t* Picture;
    Int64 Value;
    const char16_t* Expected;
  };
  // INT64_MIN is here because its magnitude, 9223372036854775808, does not fit in Int64, so simply
  // negating it would overflow.
  const TCase cases[] = {
      {u"", 9007199254740993LL, u"9007199254740993"},
      {u"#,###,##0", 9007199254740993LL, u"9,007,199,254,740,993"},
      {u"#,###,##0", INT64_MAX, u"9,223,372,036,854,775,807"},
      {u"#,###,##0", INT64_MIN, u"-9,223,372,036,854,775,808"},
      {u"0", INT64_MIN, u"-9223372036854775808"},
      {u"", INT64_MIN, u"-9223372036854775808"},
      {u"#,##0.00", -9007199254740993LL, u"-9,007,199,254,740,993.00"},
      {u"#,##0;(#,##0);zero", -1234567890123LL, u"(1,234,567,890,123)"},
      {u"#,##0;(#,##0);zero", 0, u"zero"},
      {u"00000", 42, u"00042"},
      {u"0.00E+00", INT64_MAX, u"9.22E+18"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatLargeInt(c.Picture, c.Value, EnUs()), String(c.Expected)) << UTF8Encode(c.Picture) << " " << c.Value;
  EXPECT_EQ(FormatLargeInt(u"#,##0", INT64_MAX, Comma()), u"9.223.372.036.854.775.807");
}

// Pictures of digit places and commas only take a short way for integral values; an empty
// literal appended sends the same picture down the general walk, which must agree on every digit,
// group, padding zero and sign, with either settings' separator.
TEST(FormatFloat, DigitOnlyPicturesAgreeWithTheGeneralWalk) {
  const char16_t* pictures[] = {u"#,###,##0", u"0", u"#", u"00000", u"#,#0", u"#,##0,", u"##0,000", u",0", u"#,#"};
  // The values sit around the places where group commas and padding change, and around 2^53 =
  // 9007199254740992, where doubles stop holding every integer. 2.5 and -0.4 are not integral and
  // so cover the pictures outside the short way.
  const double values[] = {0, -0.0, 1, -1, 7, 999, 1000, -1000, 123456, 1234567, -1234567, 99999999,
                           9007199254740991.0, -9007199254740991.0, 9007199254740992.0, 1e17, 2.5, -0.4};
  for (const TFormatSettings& settings : {EnUs(), Comma()})
    for (const char16_t* picture : pictures)
      for (double value : values)
        EXPECT_EQ(FormatFloat(picture, value, settings), FormatFloat(String(picture) + u"''", value, settings))
            << UTF8Encode(picture) << " " << value;
  // Integers are compared separately since 2^53 + 1 and the 64-bit limits cannot be held exactly
  // in a double.
  const Int64 integers[] = {0, 5, -5, 1000, -999999, 9007199254740993LL, INT64_MAX, INT64_MIN};
  for (const char16_t* picture : pictures)
    for (Int64 value : integers)
      EXPECT_EQ(FormatLargeInt(picture, value, EnUs()), FormatLargeInt(String(picture) + u"''", value, EnUs()))
          << UTF8Encode(picture) << " " << value;
}

// Pictures are kept parsed for reuse: more pictures in turn than are kept, and the same picture
// with other settings, still give each value its own picture's text.
TEST(FormatFloat, PicturesInTurnKeepTheirOwnLayout) {
  const char16_t* pictures[] = {u"0.00", u"#,##0.0;(#,##0.0)", u"0.00E+00", u"'x'0", u"0.###", u"#,##0.00;;zero"};
  const double values[] = {-1234.567, 0, 0.5};
  // Filled value by value, with the pictures in the inner loop, so an index is value * 6 +
  // picture: 12 is 0.5 under the first picture and 17 is 0.5 under the last.
  std::vector<String> first;
  for (double value : values)
    for (const char16_t* picture : pictures) first.push_back(FormatFloat(picture, value, EnUs()));
  EXPECT_EQ(first[1], u"(1,234.6)");
  EXPECT_EQ(first[12], u"0.50");
  EXPECT_EQ(first[17], u"0.50");
  for (int round = 0; round < 3; ++round) {
    // Starts again each round; the loops below must nest in the same order as those that filled
    // the list, or texts of different pictures would be compared.
    std::size_t i = 0;
    for (double value : values)
      for (const char16_t* picture : pictures) EXPECT_EQ(FormatFloat(picture, value, EnUs()), first[i++]) << UTF8Encode(picture);
  }
  // The same picture has just been used with US settings, so a layout that had stored those
  // separators would give the wrong text here.
  EXPECT_EQ(FormatFloat(u"#,##0.0;(#,##0.0)", -1234.567, Comma()), u"(1.234,6)");
}

TEST(StrToFloat, ReadsWithTheSettingsSeparator) {
  struct TCase {
    const char16_t* Text;
    double Expected;
  };
  // Digits may be missing on one side of the point, and spaces around the number are ignored. A
  // value too small for a double, 1e-400, reads as 0, while 1e400 is refused in the next test.
  const TCase cases[] = {
      {u"1.5", 1.5}, {u"  -2.25  ", -2.25}, {u"+3", 3}, {u".5", 0.5}, {u"5.", 5},
      {u"1E3", 1000}, {u"1.5e-3", 0.0015}, {u"0.1", 0.1}, {u"00012.50", 12.5}, {u"1e-400", 0},
      {u"0.30000000000000004", 0.30000000000000004},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToFloat(c.Text, EnUs()), c.Expected) << UTF8Encode(c.Text);
  EXPECT_EQ(StrToFloat(u"1234,5", Comma()), 1234.5);
  // Every double survives FloatToStrF with 17 digits and back.
  for (double v : {0.1, 1.0 / 3, 2.675, 1e-300, 123456789.123456789})
    EXPECT_EQ(StrToFloat(FloatToStrF(v, ffGeneral, 17, 0, EnUs()), EnUs()), v);
}

TEST(StrToFloat, RejectsJunkWithTheFrameworkMessage) {
  // "1,5" fails because the comma is not the US decimal separator. "NAN" is refused although
  // FloatToStr writes it, so not-a-number does not survive a round trip.
  for (const char16_t* text : {u"", u" ", u"abc", u"1.5x", u"1,5", u"1.2.3", u"E5", u"1E", u"1e+", u"--1", u"1 2",
                                u"1e400", u"NAN"}) {
    // 7 is a marker: a refused text must leave the caller's value as it was.
    double value = 7;
    EXPECT_FALSE(TryStrToFloat(text, value, EnUs())) << UTF8Encode(text);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(StrToFloatDef(text, -1, EnUs()), -1);
  }
  try {
    StrToFloat(u"12a", EnUs());
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'12a' is not a valid floating point value");
  }
}

TEST(Currency, TextBothWays) {
  // Currency counts ten-thousandths in a 64-bit integer, so 15000 is 1.5. The two extremes have 19
  // digits, more than a double can carry, and would lose their last places on a way through
  // floating point.
  EXPECT_EQ(CurrToStr(Currency::FromScaled(15000), EnUs()), u"1.5");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(-1), EnUs()), u"-0.0001");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(INT64_MAX), EnUs()), u"922337203685477.5807");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(INT64_MIN), EnUs()), u"-922337203685477.5808");
  // The scaled value is 1234.5678, rounded to two decimals.
  EXPECT_EQ(CurrToStrF(Currency::FromScaled(12345678), ffNumber, 2, EnUs()), u"1,234.57");
  EXPECT_EQ(CurrToStrF(Currency::FromScaled(-12345678), ffCurrency, 2, EnUs()), u"($1,234.57)");

  struct TCase {
    const char16_t* Text;
    Int64 Scaled;
  };
  // A fifth decimal is rounded to the nearest unit, and an exact half goes to the even one:
  // 0.00005 is half a unit and gives 0, 0.00015 is one and a half and gives 2. Just above the
  // half, 0.000051 gives 1.
  const TCase cases[] = {
      {u"1.5", 15000},        {u"-0.0001", -1},       {u"0.00005", 0},       {u"0.00015", 2},
      {u"0.000051", 1},       {u"12.34567", 123457},  {u"1E2", 1000000},
      {u"922337203685477.5807", INT64_MAX},           {u"-922337203685477.5808", INT64_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToCurr(c.Text, EnUs()).Scaled, c.Scaled) << UTF8Encode(c.Text);
  Currency value;
  // One unit beyond the largest value. The same digits with a minus are valid above, since the
  // negative range reaches one unit further.
  EXPECT_FALSE(TryStrToCurr(u"922337203685477.5808", value, EnUs()));
  EXPECT_FALSE(TryStrToCurr(u"1e20", value, EnUs()));
  EXPECT_THROW(StrToCurr(u"x", EnUs()), EConvertError);
}

}  // namespace
