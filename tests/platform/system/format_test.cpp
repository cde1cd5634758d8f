/*
 * Checks that Format turns a format string and a list of typed arguments into text, or raises
 * EConvertError when the two do not fit. A table of cases goes through FormatArgs, which rebuilds
 * each argument list for the call, and most expectations use the fixed EnUs() settings. A separate
 * test swaps the process-wide FormatSettings and puts it back. The last test covers
 * FormatMessageText, which fills numbered places and reports failure by its return value instead
 * of raising.
 */
#include "platform/system/Format.h"

#include <gtest/gtest.h>

#include "platform/system/Exceptions.h"
#include "platform/system/TestSettings.h"

namespace {

struct TCase {
  const char16_t* Format;
  std::vector<TVarRec> Args;
  const char16_t* Expected;
};

// A braced argument list has its length fixed in the source, so a vector must be spread out by
// size. The default branch reads exactly four elements: a case with five or more would silently
// lose the rest.
String FormatArgs(const String& format, const std::vector<TVarRec>& args, const TFormatSettings& s) {
  switch (args.size()) {
    case 0: return Format(format, {}, s);
    case 1: return Format(format, {args[0]}, s);
    case 2: return Format(format, {args[0], args[1]}, s);
    case 3: return Format(format, {args[0], args[1], args[2]}, s);
    default: return Format(format, {args[0], args[1], args[2], args[3]}, s);
  }
}

TEST(Format, Specifiers) {
  // An explicit index also moves the place where unindexed specifiers go on: in "%1:s %0:s %s" the
  // last one follows index 0 and takes argument 1, giving "b a b". A "*" uses up an argument
  // before the value, so {4, 1, 3, 2} is width 4 for 1, then width 3 for 2. Currency is scaled by
  // 10000: 12345000 is 1234.5, shown as $1,235.
  const std::vector<TCase> cases = {
      {u"%d", {42}, u"42"},
      {u"%d", {-42}, u"-42"},
      {u"%10.10d", {1234}, u"0000001234"},
      {u"%.3d", {-5}, u"-005"},
      {u"%5d|%-5d|", {7, 7}, u"    7|7    |"},
      {u"%d", {Int64(-9223372036854775807LL - 1)}, u"-9223372036854775808"},
      {u"%d", {UInt64(18446744073709551615ULL)}, u"18446744073709551615"},
      {u"%u", {-1}, u"4294967295"},
      {u"%.6x", {255}, u"0000FF"},
      {u"%x", {-1}, u"FFFFFFFF"},
      {u"%x", {Int64(-1)}, u"FFFFFFFFFFFFFFFF"},
      {u"%X", {48879}, u"BEEF"},
      {u"%s and %s", {u"one", u"two"}, u"one and two"},
      {u"%.3s|", {u"abcdef"}, u"abc|"},
      {u"[%6s][%-6s]", {u"ab", u"ab"}, u"[    ab][ab    ]"},
      {u"%s", {u'x'}, u"x"},
      {u"100%%", {}, u"100%"},
      {u"%15.4f", {3.14159265}, u"         3.1416"},
      {u"%f", {2.5}, u"2.50"},
      {u"%.1f", {0.25}, u"0.3"},
      {u"%.0f", {-0.4}, u"0"},
      {u"%.3e", {12300.0}, u"1.23E+004"},
      {u"%e", {-0.00123}, u"-1.23000000000000E-003"},
      {u"%g", {0.1 + 0.2}, u"0.3"},
      {u"%g", {1e20}, u"1E20"},
      {u"%.0n", {4883.0}, u"4,883"},
      {u"%n", {1234567.891}, u"1,234,567.89"},
      {u"%m", {-1234.5}, u"($1,234.50)"},
      {u"%.0m", {Currency::FromScaled(12345000)}, u"$1,235"},
      {u"%f", {Currency::FromScaled(5)}, u"0.00"},
      {u"%f", {Currency::FromScaled(50)}, u"0.01"},
      {u"%1:s %0:s %s", {u"a", u"b"}, u"b a b"},
      {u"%*d|%-*d|", {4, 1, 3, 2}, u"   1|2  |"},
      {u"%.*f", {3, 1.0}, u"1.000"},
      {u"%s%s%s", {u"", u"", u""}, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatArgs(c.Format, c.Args, EnUs()), String(c.Expected)) << UTF8Encode(c.Format);
}

TEST(Format, PointerIsFullWidthUpperHex) {
  auto p = reinterpret_cast<const void*>(std::uintptr_t{0xABC});
  EXPECT_EQ(Format(u"%p", {p}, EnUs()), u"0000000000000ABC");
}

TEST(Format, FollowsTheSettingsSeparators) {
  EXPECT_EQ(Format(u"%.2f|%n", {1234.5, 1234.5}, Comma()), u"1234,50|1.234,50");
  // The overload without settings reads the process-wide settings, which callers may swap.
  TFormatSettings saved = FormatSettings;
  FormatSettings = Comma();
  String text = Format(u"%.1f", {0.5});
  FormatSettings = saved;
  EXPECT_EQ(text, u"0,5");
}

TEST(Format, BadFormatsAndMismatchedArgumentsRaise) {
  // Expected stays null here because the loop builds the message from the format itself.
  const std::vector<TCase> invalid = {
      {u"%d", {1.5}, nullptr},       {u"%f", {1}, nullptr},   {u"%s", {1}, nullptr},
      {u"%x", {u"a"}, nullptr},      {u"%q", {1}, nullptr},   {u"abc %", {1}, nullptr},
      {u"%*d", {u"w", 1}, nullptr},  {u"%p", {1}, nullptr},
  };
  for (const auto& c : invalid) {
    try {
      FormatArgs(c.Format, c.Args, EnUs());
      ADD_FAILURE() << "no error for " << UTF8Encode(c.Format);
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), u"Format '" + String(c.Format) + u"' invalid or incompatible with argument");
    }
  }
  try {
    Format(u"%d %d", {1}, EnUs());
    ADD_FAILURE() << "no error for a missing argument";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"No argument for format '%d %d'");
  }
  // An explicit index past the end raises too.
  EXPECT_THROW(Format(u"%5:d", {1}, EnUs()), EConvertError);
}

TEST(FormatMessageText, InsertsByPosition) {
  String out;
  ASSERT_TRUE(FormatMessageText(u"Unable to create the folder '%2'\n\n%1", {u"Permission denied", u"New"}, out));
  EXPECT_EQ(out, u"Unable to create the folder 'New'\n\nPermission denied");
  // "%10" is read as the tenth insert, not the first followed by "0". "%n" gives a line break,
  // "%." a plain dot, and "%0" ends the text.
  ASSERT_TRUE(FormatMessageText(u"%1!s! and %10%n100%% %.%0ignored", {u"a", u"", u"", u"", u"", u"", u"", u"", u"", u"j"}, out));
  EXPECT_EQ(out, u"a and j\r\n100% .");
  out = u"unchanged";
  EXPECT_FALSE(FormatMessageText(u"%1 %3", {u"a", u"b"}, out));
  EXPECT_EQ(out, u"unchanged");
}

}  // namespace
