/*
 * Checks the numeric helpers against tables of exact expectations, with emphasis on ties, range
 * limits and error reporting. Results that don't fit the return type, or have no real value, must
 * raise a floating point exception class instead of yielding infinity, NaN or a wrapped integer.
 * MulDiv is the exception to this, as it reports failure through its return value. Exact equality
 * is used where the result must be exact, and a tolerant comparison elsewhere.
 */
#include "platform/system/MathUtils.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/system/Exceptions.h"

namespace {

TEST(MathUtils, RoundingFamilies) {
  struct TCase {
    double Value;
    Int64 Round, Trunc;
    Integer Ceil, Floor;
  };
  // Round sends ties to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The value just below 0.5
  // catches rounding done by adding 0.5 and cutting, since that sum itself rounds up to 1.
  const TCase cases[] = {
      {2.5, 2, 2, 3, 2},     {3.5, 4, 3, 4, 3},     {-2.5, -2, -2, -2, -3},
      {-3.5, -4, -3, -3, -4}, {0.49999999999999994, 0, 0, 1, 0}, {-0.7, -1, 0, 0, -1},
      {1e15 + 0.5, 1000000000000000, 1000000000000000, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Round(c.Value), c.Round) << c.Value;
    EXPECT_EQ(Trunc(c.Value), c.Trunc) << c.Value;
    // Ceil and Floor return a 32-bit Integer, so the 1e15 row skips them and its last two zeros
    // are only fillers.
    if (std::abs(c.Value) < 1e9) {
      EXPECT_EQ(Ceil(c.Value), c.Ceil) << c.Value;
      EXPECT_EQ(Floor(c.Value), c.Floor) << c.Value;
    }
  }
  EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
  EXPECT_DOUBLE_EQ(Int(-2.75), -2);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 1e19 lies beyond the Int64 limit of about 9.22e18, so it is as unrepresentable as NaN or
  // infinity.
  for (double bad : {nan, std::numeric_limits<double>::infinity(), 1e19, -1e19}) {
    EXPECT_THROW(Round(bad), EInvalidOp) << bad;
    EXPECT_THROW(Trunc(bad), EInvalidOp) << bad;
  }
  // 3e9 would fit an Int64 but exceeds the Integer maximum of 2147483647.
  EXPECT_THROW(Ceil(3e9), EInvalidOp);
  EXPECT_THROW(Floor(nan), EInvalidOp);
}

TEST(MathUtils, PowersAndLogarithms) {
  EXPECT_EQ(Power(2, 10), 1024);
  EXPECT_EQ(Power(0, 0), 1);
  EXPECT_EQ(Power(0, 3), 0);
  EXPECT_EQ(Power(-2, 3), -8);
  EXPECT_DOUBLE_EQ(Power(9, 0.5), 3);
  EXPECT_EQ(IntPower(2, -2), 0.25);
  EXPECT_EQ(Log10(1000), 3);
  EXPECT_EQ(Log2(8), 3);
  EXPECT_DOUBLE_EQ(LogN(3, 81), 4);
  EXPECT_THROW(Power(0, -1), EZeroDivide);
  EXPECT_THROW(IntPower(0, -1), EZeroDivide);
  // A negative base is accepted with a whole exponent, as in Power(-2, 3), but a fractional one
  // has no real result.
  EXPECT_THROW(Power(-8, 1.0 / 3), EInvalidOp);
  EXPECT_THROW(Power(10, 400), EOverflow);
  EXPECT_THROW(Ln(0), EZeroDivide);
  EXPECT_THROW(Log10(-1), EInvalidOp);
  // The logarithm of base 1 is 0, which would be the divisor.
  EXPECT_THROW(LogN(1, 5), EZeroDivide);
  EXPECT_THROW(CheckedDivide(1, 0), EZeroDivide);
  EXPECT_THROW(CheckedDivide(0, 0), EInvalidOp);
  try {
    CheckedDivide(1, 0);
  } catch (const EZeroDivide& e) {
    EXPECT_EQ(e.Message(), u"Floating point division by zero");
  }
}

TEST(MathUtils, MulDivRoundsHalfAwayFromZero) {
  struct TCase {
    Integer Number, Numerator, Denominator, Expected;
  };
  // 5 * 1 / 2 is 2.5 and gives 3, while -2.5 gives -3. A zero denominator and a result too large
  // for an Integer both return -1.
  const TCase cases[] = {
      {5, 1, 2, 3},   {-5, 1, 2, -3},  {5, -1, 2, -3}, {7, 1, 3, 2},  {8, 1, 3, 3},
      {100000, 100000, 100000, 100000},  // the product needs 64 bits
      {1, 1, 0, -1},  {2147483647, 2, 1, -1}, {-5, -1, -2, -3},
  };
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.Number, c.Numerator, c.Denominator), c.Expected) << c.Number << "*" << c.Numerator << "/" << c.Denominator;
}

TEST(MathUtils, ComparisonsAndRanges) {
  EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3));
  EXPECT_FALSE(SameValue(1.0, 1.0001));
  // The default tolerance grows with the operands: a gap of 1e7 is only 1e-13 of 1e20. The next
  // line passes an absolute tolerance instead.
  EXPECT_TRUE(SameValue(1e20, 1e20 + 1e7));
  EXPECT_TRUE(SameValue(1.0, 1.05, 0.1));
  EXPECT_TRUE(IsZero(1e-13));
  EXPECT_FALSE(IsZero(1e-11));
  EXPECT_EQ(Min(3, 2.5), 2.5);
  EXPECT_EQ(Max(-1, 4), 4);
  EXPECT_TRUE(InRange(5, 1, 5));
  EXPECT_FALSE(InRange(6, 1, 5));
  EXPECT_EQ(EnsureRange(9, 1, 5), 5);
  EXPECT_EQ(EnsureRange(-9.5, -1.0, 1.0), -1.0);
  EXPECT_EQ(Sign(-0.5), -1);
  EXPECT_EQ(Sign(0), 0);
  EXPECT_EQ(Sign(Int64(7)), 1);
}

}  // namespace
