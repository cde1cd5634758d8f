/*
 * Checks conversion between integers and text at the limits of each width, in decimal and
 * hexadecimal. Parsing comes in three styles that must agree on what is valid: one raises, one
 * returns false, and one returns a given default. Hexadecimal input may fill all bits of the type,
 * whereas decimal input must stay in the signed range.
 */
#include "platform/system/NumberText.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/system/Exceptions.h"

namespace {

TEST(IntToStr, BothWidthsAndHex) {
  // Written as a subtraction because 2147483648 doesn't fit an int, so negating that literal would
  // give a wider type.
  EXPECT_EQ(IntToStr(Integer(-2147483647 - 1)), u"-2147483648");
  EXPECT_EQ(IntToStr(Int64(9223372036854775807LL)), u"9223372036854775807");
  EXPECT_EQ(UIntToStr(Cardinal(4294967295u)), u"4294967295");
  EXPECT_EQ(IntToStr(DWORD(4294967295u)), u"4294967295");
  EXPECT_EQ(IntToStr(std::size_t(18446744073709551615ull)), u"18446744073709551615");
  EXPECT_EQ(IntToStr(Word(65535)), u"65535");
  EXPECT_EQ(IntToHex(255, 4), u"00FF");
  EXPECT_EQ(IntToHex(0x12345, 2), u"12345");  // never cut
  EXPECT_EQ(IntToHex(0, 0), u"0");
  // The argument is widened to 64 bits with its sign, hence sixteen digits despite the requested
  // minimum of 4.
  EXPECT_EQ(IntToHex(-1, 4), u"FFFFFFFFFFFFFFFF");
}

TEST(StrToInt, AcceptedForms) {
  struct TCase {
    const char16_t* Text;
    Int64 Expected;
  };
  // $FFFFFFFF is taken as a 32-bit pattern and so reads as -1. A sign may precede the hexadecimal
  // prefix, as in -$10.
  const TCase cases[] = {
      {u"0", 0},           {u"42", 42},          {u"-42", -42},     {u"+7", 7},
      {u"   12", 12},      {u"$1F", 31},         {u"$ff", 255},     {u"0x1F", 31},
      {u"0X10", 16},       {u"x10", 16},         {u"-$10", -16},    {u"$FFFFFFFF", -1},
      {u"2147483647", 2147483647},               {u"-2147483648", -2147483648LL},
      {u"007", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.Text), c.Expected) << UTF8Encode(c.Text);
  EXPECT_EQ(StrToInt64(u"-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64(u"$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_EQ(StrToInt64(u"4294967296"), 4294967296LL);
}

TEST(StrToInt, JunkAndOverflowRaise) {
  // Leading spaces are allowed, but trailing spaces and a leading tab are not. $100000000 needs 33
  // bits, one more than an Integer has.
  for (const char16_t* text : {u"", u" ", u"12 ", u"1.5", u"abc", u"$", u"0x", u"--1", u"2147483648",
                                u"-2147483649", u"$100000000", u"1e3", u"\t1"}) {
    Integer value = 5;
    EXPECT_FALSE(TryStrToInt(text, value)) << UTF8Encode(text);
    // A failed parse must not touch the output variable.
    EXPECT_EQ(value, 5);
    EXPECT_EQ(StrToIntDef(text, -3), -3);
  }
  EXPECT_FALSE(TryStrToInt64(u"9223372036854775808", *std::make_unique<Int64>()));
  EXPECT_EQ(StrToInt64Def(u"$10000000000000000", 9), 9);
  try {
    StrToInt(u"12x");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'12x' is not a valid integer value");
  }
  EXPECT_THROW(StrToInt64(u""), EConvertError);
}

}  // namespace
