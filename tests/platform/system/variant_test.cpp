/*
 * Pins down how a Variant takes its type code from what it is built from, how it converts to
 * numbers, dates and text, how two of them compare, and how it behaves as an array. The tests
 * share a fixture that swaps the process-wide FormatSettings for the "C" ones and puts the old
 * ones back, so the expected texts don't depend on the machine. Most checks run a table of values
 * through one conversion. The later tests build arrays with VarArrayCreate or VarArrayOf and go
 * through GetElement, PutElement or a lock. Refusals are told apart by exception class: a cast
 * that makes no sense, a value that doesn't fit, a bad index, a bad argument.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/system/FormatSettings.h"
#include "platform/system/Variant.h"
#include "platform/system/VariantInPlace.h"
#include "platform/TestSupport.h"

namespace {

// Text conversions read the process-wide settings; pin them for every test.
class VariantTest : public ::testing::Test {
protected:
  // The old settings must be saved before they are overwritten, or TearDown would put the "C" ones
  // back instead of the caller's.
  void SetUp() override {
    Saved = FormatSettings;
    FormatSettings = TFormatSettings::Create(u"C");
  }
  // Runs even when a test body fails or throws, so a test may change FormatSettings, as the
  // decimal separator test does, without touching the next one.
  void TearDown() override { FormatSettings = Saved; }
  TFormatSettings Saved;
};

// The casts in the table choose the constructor: a bare 1 is an int and becomes varInteger, while
// the same value as Byte, SmallInt or Word keeps its narrower code.
TEST_F(VariantTest, ConstructorsPickTheFrameworkTypeCodes) {
  struct Case { Variant value; TVarType type; };
  const Case cases[] = {
      {Variant(), varEmpty},
      {Null(), varNull},
      {Variant(true), varBoolean},
      {Variant(static_cast<signed char>(-1)), varShortInt},
      {Variant(static_cast<Byte>(1)), varByte},
      {Variant(static_cast<SmallInt>(1)), varSmallint},
      {Variant(static_cast<Word>(1)), varWord},
      {Variant(1), varInteger},
      {Variant(1u), varLongWord},
      {Variant(Int64(1)), varInt64},
      {Variant(UInt64(1)), varUInt64},
      {Variant(1.5f), varSingle},
      {Variant(1.5), varDouble},
      {Variant(Currency::FromScaled(15000)), varCurrency},
      {Variant::FromDateTime(36527.5), varDate},
      {Variant(u"text"), varUString},
      {Variant(u'c'), varUString},  // a character is text, not its code
      {Variant('c'), varString},
      {Variant(String(u"text")), varUString},
      {Variant::FromOleStr(u"text"), varOleStr},
      {Variant("bytes"), varString},  // a literal is text, never a pointer-turned-Boolean
      {Variant(AnsiString("bytes")), varString},
  };
  for (const auto& c : cases) EXPECT_EQ(VarType(c.value), c.type) << UTF8Encode(VarTypeAsText(c.type));
}

TEST_F(VariantTest, ClassificationTests) {
  EXPECT_TRUE(VarIsEmpty(Unassigned()));
  EXPECT_TRUE(VarIsClear(Variant()));
  EXPECT_FALSE(VarIsEmpty(Null()));
  EXPECT_TRUE(VarIsNull(Null()));
  // Numeric is about the type held, not about whether a conversion would work: True counts, but a
  // date doesn't, and neither does the text "1", although text of that kind converts to a number.
  EXPECT_TRUE(VarIsNumeric(Variant(true)));
  EXPECT_TRUE(VarIsNumeric(Variant(Currency())));
  EXPECT_FALSE(VarIsNumeric(Variant::FromDateTime(1)));
  EXPECT_FALSE(VarIsNumeric(Variant(u"1")));
  EXPECT_TRUE(VarIsStr(Variant("a")));
  EXPECT_TRUE(VarIsStr(Variant::FromOleStr(u"a")));
  EXPECT_FALSE(VarIsArray(Variant(1)));
  EXPECT_TRUE(VarIsType(Variant(1.0), varDouble));
}

// Text goes by its numeric value, with "$" marking hexadecimal: "$1F" is 1 * 16 + 15 = 31, and
// "12.6" is rounded to 13 rather than cut. Dates round too, so 36527.75 gives 36528. True is -1,
// not 1.
TEST_F(VariantTest, ConvertsToIntegersByTheFrameworkRules) {
  struct Case { Variant value; int expected; };
  const Case cases[] = {
      {Variant(), 0},
      {Variant(true), -1},
      {Variant(false), 0},
      {Variant(2.5), 2},  // halves to even
      {Variant(3.5), 4},
      {Variant(-2.5), -2},
      {Variant(1.5f), 2},
      {Variant(Currency::FromScaled(25000)), 2},
      {Variant(u"42"), 42},
      {Variant(u"$1F"), 31},
      {Variant(u"12.6"), 13},
      {Variant("-7"), -7},
      {Variant(UInt64(7)), 7},
      {Variant::FromDateTime(36527.75), 36528},
  };
  for (const auto& c : cases) EXPECT_EQ(int(c.value), c.expected) << UTF8Encode(VarToStr(c.value));
  // 9000000000 lies above the 32-bit limit of 2147483647, so this would fail if text were first
  // converted to an Integer.
  EXPECT_EQ(Int64(Variant(u"9000000000")), 9000000000LL);
}

TEST_F(VariantTest, ConvertsToFloatsBooleansCurrencyAndDates) {
  EXPECT_EQ(double(Variant(u"2.5")), 2.5);
  EXPECT_EQ(double(Variant(true)), -1.0);
  EXPECT_EQ(double(Variant(Currency::FromScaled(12345))), 1.2345);
  // 2^63 is one more than the largest Int64 and exact as a double, so a detour through a signed
  // integer would show up as a negative result.
  EXPECT_EQ(double(Variant(UInt64(1) << 63)), 9223372036854775808.0);
  // Scaled counts ten-thousandths: 1.23456 is 12345.6 of them and rounds to 12346.
  EXPECT_EQ(Currency(Variant(u"1.23456")).Scaled, 12346);
  EXPECT_EQ(Currency(Variant(0.5)).Scaled, 5000);
  EXPECT_EQ(VarToDateTime(Variant(36527)), 36527.0);
  EXPECT_EQ(VarToDateTime(Variant(u"1/2/2000")), 36527.0);  // text in the short date pattern
  EXPECT_EQ(VarToStr(Variant::FromDateTime(36527)), u"1/2/2000");

  struct BoolCase { Variant value; bool expected; };
  const BoolCase bools[] = {
      {Variant(), false}, {Variant(0), false}, {Variant(-3), true}, {Variant(0.25), true},
      {Variant(u"true"), true}, {Variant(u"FALSE"), false}, {Variant(u"0"), false},
      {Variant(u"2.5"), true},
  };
  // The test is for nonzero, without rounding first: 0.25 is true, though as an integer it would
  // be 0. Text may be a Boolean word in either case or a number.
  for (const auto& c : bools) EXPECT_EQ(bool(c.value), c.expected) << UTF8Encode(VarToStr(c.value));
}

TEST_F(VariantTest, TextFollowsTheDecimalSeparatorOfTheSettings) {
  FormatSettings.DecimalSeparator = u',';
  EXPECT_EQ(double(Variant(u"1,5")), 1.5);
  // With the comma in force a point is refused outright; "1.5" is neither accepted as a second
  // form nor cut down to 1.
  EXPECT_THROW(double(Variant(u"1.5")), EVariantTypeCastError);
  EXPECT_EQ(VarToStr(Variant(1.5)), u"1,5");
}

// Text is made for reading rather than for restoring the exact bits: 0.1 + 0.2 is slightly more
// than 0.3 in binary, yet gives "0.3". Booleans give their words and not -1 or 0.
TEST_F(VariantTest, ConvertsToText) {
  struct Case { Variant value; String expected; };
  const Case cases[] = {
      {Variant(), u""},
      {Null(), u""},
      {Variant(true), u"True"},
      {Variant(false), u"False"},
      {Variant(-12), u"-12"},
      {Variant(UInt64(18446744073709551615ULL)), u"18446744073709551615"},
      {Variant(0.1 + 0.2), u"0.3"},
      {Variant(1e-5), u"1E-5"},
      {Variant(Currency::FromScaled(15000)), u"1.5"},
      {Variant("abc"), u"abc"},
      {Variant(u"文字"), u"文字"},
      {Variant::FromOleStr(u"ole"), u"ole"},
  };
  // Longer than the expected texts in the table, so an in-place conversion that left the old tail
  // behind would be noticed. The string is reused from case to case, which tests the same thing
  // between neighbours.
  String into = u"an earlier, longer text";
  for (const auto& c : cases) {
    EXPECT_EQ(VarToStr(c.value), c.expected);
    VarToStrInto(into, c.value);  // the in-place form, over the text before it
    EXPECT_EQ(into, c.expected);
  }
  // The default stands in for Null; a value that is there, such as 3, is converted as usual.
  EXPECT_EQ(VarToStrDef(Null(), u"n/a"), u"n/a");
  EXPECT_EQ(VarToStrDef(Variant(3), u"n/a"), u"3");
  EXPECT_EQ(AnsiString(Variant(u"abc")), "abc");
  // The strict conversion refuses Null where VarToStr gives "".
  EXPECT_THROW((void)String(Null()), EVariantTypeCastError);
}

// The message names the type held and the type asked for, in that order. An array is named with
// its element type, hence "Array Double" in the last case.
TEST_F(VariantTest, FailedConversionsSayWhatAndWhereTo) {
  EXPECT_EQ(MessageOf([] { (void)int(Null()); }),
            u"Could not convert variant of type (Null) into type (Integer)");
  EXPECT_EQ(MessageOf([] { (void)double(Variant(u"abc")); }),
            u"Could not convert variant of type (UnicodeString) into type (Double)");
  EXPECT_EQ(MessageOf([] { (void)bool(Variant(u"yes")); }),
            u"Could not convert variant of type (UnicodeString) into type (Boolean)");
  EXPECT_EQ(MessageOf([] { (void)VarToDateTime(Variant(u"not a date")); }),
            u"Could not convert variant of type (UnicodeString) into type (Date)");
  EXPECT_EQ(MessageOf([] { (void)double(VarArrayCreate({0, 1}, varDouble)); }),
            u"Could not convert variant of type (Array Double) into type (Double)");

  // Values that do not fit the target.
  EXPECT_THROW((void)int(Variant(3e9)), EVariantOverflowError);
  // Each of these is just or far outside its target: 2^63 is one past the top of Int64, 300 is
  // over 255, -1 has no unsigned form and 1e39 is beyond a Single's roughly 3.4e38.
  EXPECT_THROW((void)Int64(Variant(UInt64(1) << 63)), EVariantOverflowError);
  EXPECT_THROW((void)Int64(Variant(std::numeric_limits<double>::infinity())), EVariantOverflowError);
  EXPECT_THROW(VarAsType(Variant(300), varByte), EVariantOverflowError);
  EXPECT_THROW(VarAsType(Variant(-1), varLongWord), EVariantOverflowError);
  EXPECT_THROW(VarAsType(Variant(1e39), varSingle), EVariantOverflowError);
  // In ten-thousandths 1e16 becomes 1e20, more than 64 bits can hold.
  EXPECT_THROW((void)Currency(Variant(1e16)), EVariantOverflowError);
}

TEST_F(VariantTest, VarAsTypeAndItsTryForm) {
  Variant v = VarAsType(Variant(u"65535"), varWord);
  EXPECT_EQ(VarType(v), varWord);
  EXPECT_EQ(int(v), 65535);
  EXPECT_EQ(VarType(VarAsType(Variant(7), varOleStr)), varOleStr);
  EXPECT_EQ(VarType(VarAsType(Variant(7), varDate)), varDate);
  EXPECT_EQ(String(VarAsType(Variant(1), varBoolean)), u"True");

  // Holds a recognisable text so that the two failed attempts can be seen to leave it alone; the
  // successful one then replaces both its value and its type.
  Variant dest(u"unchanged");
  EXPECT_FALSE(TryVarAsType(Variant(u"x1"), varDouble, dest));
  EXPECT_FALSE(TryVarAsType(Null(), varInteger, dest));
  EXPECT_EQ(String(dest), u"unchanged");
  EXPECT_TRUE(TryVarAsType(Variant(u"2.25"), varDouble, dest));
  EXPECT_EQ(double(dest), 2.25);
}

// The type pair decides how values are compared. Two Booleans order False before True, though True
// against a number counts as -1. The largest UInt64 and -1 have the same 64 bits, so they must be
// compared by value and not by pattern. An unassigned value acts as the other side's zero.
TEST_F(VariantTest, ComparesAcrossTypes) {
  struct Case { Variant a, b; TVariantRelationship expected; };
  const Case cases[] = {
      {Variant(1), Variant(1.0), vrEqual},
      {Variant(u"10"), Variant(9), vrGreaterThan},  // as numbers, not as text
      {Variant(u"abc"), Variant(u"abd"), vrLessThan},
      {Variant(u"a"), Variant(u"A"), vrGreaterThan},  // case-sensitive
      {Variant("abc"), Variant::FromOleStr(u"abc"), vrEqual},
      {Null(), Null(), vrEqual},
      {Null(), Variant(0), vrNotEqual},
      {Variant(), Variant(0), vrEqual},
      {Variant(), Variant(u""), vrEqual},
      {Variant(), Variant(u"a"), vrLessThan},
      {Variant(UInt64(18446744073709551615ULL)), Variant(-1), vrGreaterThan},
      {Variant(Int64(-1)), Variant(UInt64(0)), vrLessThan},
      {Variant(false), Variant(true), vrLessThan},
      {Variant(true), Variant(-1), vrEqual},
      {Variant(Currency::FromScaled(5000)), Variant(0.5), vrEqual},
      {Variant::FromDateTime(2), Variant(1), vrGreaterThan},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VarCompareValue(c.a, c.b), c.expected)
        << UTF8Encode(VarToStr(c.a)) << " vs " << UTF8Encode(VarToStr(c.b));

  // Null equals only Null and orders before everything else.
  EXPECT_TRUE(Null() == Null());
  EXPECT_FALSE(Null() == Variant(0));
  // VarCompareValue reports Null against 0 as vrNotEqual, with no direction, but the operators
  // still give an order, so sorting by them puts Null first.
  EXPECT_TRUE(Null() < Variant(-100));
  EXPECT_TRUE(Variant(u"") > Null());
  EXPECT_TRUE(Variant(2) >= Variant(2.0));
  EXPECT_TRUE(Variant(2) <= Variant(u"3"));


  // A replaced cell value is checked with "differs": it must not fail on text or pictures.
  EXPECT_EQ(VarCompareValue(Variant(u"five"), Variant(5)), vrGreaterThan);  // "five" > "5" as text
  EXPECT_FALSE(Variant(u"five") == Variant(5));
  // Arrays are equal when their bounds and their elements agree. The copy is equal until one
  // element changes, and an array of the same length starting at 1 instead of 0 is different.
  Variant picture = VarArrayCreate({0, 2}, varByte);
  Variant same = picture;
  EXPECT_TRUE(picture == same);
  same.PutElement({1}, Variant(7));
  EXPECT_FALSE(picture == same);
  EXPECT_FALSE(picture == VarArrayCreate({1, 3}, varByte));  // other bounds
  EXPECT_FALSE(picture == Variant(0));
  // Elements are compared as variants, so the integer 1 matches the double 1.0.
  EXPECT_TRUE(VarArrayOf({1, u"a"}) == VarArrayOf({1.0, u"a"}));
  // Arrays have equality but no order: asking which is less throws instead of giving an arbitrary
  // answer.
  EXPECT_THROW((void)(picture < same), EVariantInvalidOpError);
}

TEST_F(VariantTest, TwoDimensionalArraysWithFreeBounds) {
  // The bounds come in low, high pairs, one pair per dimension: here 1..2 by -5..5, which makes 2
  // * 11 = 22 elements. Dimensions are counted from 1 in the bound queries below.
  Variant a = VarArrayCreate({1, 2, -5, 5}, varDouble);
  EXPECT_EQ(VarType(a), varArray | varDouble);
  EXPECT_EQ(VarTypeAsText(VarType(a)), u"Array Double");
  ASSERT_EQ(VarArrayDimCount(a), 2);
  EXPECT_EQ(VarArrayLowBound(a, 1), 1);
  EXPECT_EQ(VarArrayHighBound(a, 1), 2);
  EXPECT_EQ(VarArrayLowBound(a, 2), -5);
  EXPECT_EQ(VarArrayHighBound(a, 2), 5);

  // Elements start as a typed zero; puts convert to the element type.
  EXPECT_EQ(VarType(a.GetElement({1, -5})), varDouble);
  EXPECT_EQ(double(a.GetElement({2, 5})), 0.0);
  for (Integer j = -5; j <= 5; ++j) {
    a.PutElement({1, j}, Variant(j));
    a.PutElement({2, j}, Variant(u"0.5"));
  }
  double sum = 0;
  for (Integer j = -5; j <= 5; ++j) sum += double(a.GetElement({1, j})) + double(a.GetElement({2, j}));
  // The first row holds -5 to 5 and cancels to 0; the second adds 11 * 0.5 = 5.5.
  EXPECT_EQ(sum, 5.5);
  EXPECT_EQ(VarType(a.GetElement({2, 0})), varDouble);

  // A copy owns its elements.
  Variant b = a;
  b.PutElement({1, 0}, Variant(99));
  EXPECT_EQ(double(a.GetElement({1, 0})), 0.0);
  EXPECT_EQ(double(b.GetElement({1, 0})), 99.0);

  // Tries an index below and above the bounds of both dimensions, then too few and too many
  // indexes; a wrong count is a bad index as well.
  for (auto index : {std::initializer_list<Integer>{0, 0}, {3, 0}, {1, -6}, {1, 6}, {1}, {1, 0, 0}})
    EXPECT_THROW(a.GetElement(index), EVariantBadIndexError);
  EXPECT_THROW(a.PutElement({1, 0}, Variant(u"x")), EVariantTypeCastError);
  EXPECT_THROW(VarArrayLowBound(a, 3), EVariantBadIndexError);
  EXPECT_THROW(VarArrayHighBound(a, 0), EVariantBadIndexError);
}

TEST_F(VariantTest, VariantArraysHoldAnyValue) {
  // With varVariant as the element type each element keeps its own type, and a put may change it:
  // element 2 goes from Null to varString below.
  Variant a = VarArrayOf({Variant(1), Variant(u"2.5"), Null(), Variant(true)});
  EXPECT_EQ(VarType(a), varArray | varVariant);
  EXPECT_EQ(VarArrayDimCount(a), 1);
  EXPECT_EQ(VarArrayLowBound(a, 1), 0);
  EXPECT_EQ(VarArrayHighBound(a, 1), 3);
  EXPECT_EQ(VarType(a.GetElement({1})), varUString);
  EXPECT_EQ(double(a.GetElement({1})), 2.5);
  EXPECT_TRUE(VarIsNull(a.GetElement({2})));
  a.PutElement({2}, Variant("x"));
  EXPECT_EQ(VarType(a.GetElement({2})), varString);

  Variant typed = VarArrayCreate({0, 1}, varOleStr);
  EXPECT_EQ(VarType(typed.GetElement({0})), varOleStr);
  EXPECT_EQ(String(typed.GetElement({0})), u"");
  EXPECT_EQ(VarType(VarArrayCreate({0, 0}, varVariant).GetElement({0})), varEmpty);

  // A high bound one below the low bound makes a valid array without elements. A wider gap, such
  // as 5 to 3, is refused on creation.
  Variant empty = VarArrayCreate({0, -1}, varVariant);
  EXPECT_EQ(VarArrayHighBound(empty, 1), -1);
  EXPECT_THROW(empty.GetElement({0}), EVariantBadIndexError);
}

TEST_F(VariantTest, ByteArraysGiveDirectAccess) {
  Variant bytes = VarArrayCreate({0, 4}, varByte);
  // The lock gives a pointer straight to the elements, so the bytes written here come back through
  // GetElement, and a later PutElement shows through the next lock. Each lock is paired with an
  // unlock.
  auto* data = static_cast<Byte*>(VarArrayLock(bytes));
  std::memcpy(data, "\x01\x02\xFF\x00\x7F", 5);
  VarArrayUnlock(bytes);
  EXPECT_EQ(int(bytes.GetElement({2})), 255);
  EXPECT_EQ(VarType(bytes.GetElement({2})), varByte);
  bytes.PutElement({3}, Variant(200));
  EXPECT_EQ(static_cast<Byte*>(VarArrayLock(bytes))[3], 200);
  VarArrayUnlock(bytes);
  EXPECT_THROW(bytes.PutElement({0}, Variant(256)), EVariantOverflowError);

  // Direct access isn't offered for this element type: an array of doubles is refused, though it
  // is a proper array.
  Variant doubles = VarArrayCreate({0, 1}, varDouble);
  EXPECT_THROW(VarArrayLock(doubles), EVariantInvalidArgError);
}

// Something that isn't an array, or a list of bounds that doesn't form pairs, is a bad argument.
// Well-formed bounds that run backwards, or an element type arrays can't have, fail as array
// creation. Asking for the dimension count of a scalar is allowed and gives 0.
TEST_F(VariantTest, ArrayMisuseIsRefused) {
  EXPECT_EQ(VarArrayDimCount(Variant(1)), 0);
  EXPECT_THROW(VarArrayLowBound(Variant(1), 1), EVariantInvalidArgError);
  Variant scalar(1);
  EXPECT_THROW(scalar.GetElement({0}), EVariantInvalidArgError);
  EXPECT_THROW(VarArrayLock(scalar), EVariantInvalidArgError);
  EXPECT_THROW(VarArrayCreate({0}, varDouble), EVariantInvalidArgError);
  EXPECT_THROW(VarArrayCreate({}, varDouble), EVariantInvalidArgError);
  EXPECT_THROW(VarArrayCreate({5, 3}, varDouble), EVariantArrayCreateError);
  EXPECT_THROW(VarArrayCreate({0, 1}, varString), EVariantArrayCreateError);
  EXPECT_THROW(VarArrayCreate({0, 1}, varNull), EVariantArrayCreateError);
}

}  // namespace
