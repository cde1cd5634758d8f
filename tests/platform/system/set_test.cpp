/*
 * Checks that a set over an enum supports membership tests, chained changes, union, difference and
 * intersection by value, and that an enum with values from 0 to 63 fits, its top member kept apart
 * from its first.
 */
#include <gtest/gtest.h>

#include "platform/system/Set.h"

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
enum TWide { wFirst = 0, wLast = 63 };

TEST(Set, IncludeExcludeAndOperators) {
  Set<TFontStyle> s{fsBold, fsUnderline};
  EXPECT_TRUE(s.Contains(fsBold));
  EXPECT_FALSE(s.Contains(fsItalic));
  s.Include(fsItalic).Exclude(fsBold);
  EXPECT_EQ(s, (Set<TFontStyle>{fsItalic, fsUnderline}));
  EXPECT_EQ(s + Set<TFontStyle>{fsStrikeOut} - Set<TFontStyle>{fsItalic}, (Set<TFontStyle>{fsUnderline, fsStrikeOut}));
  EXPECT_EQ(s * Set<TFontStyle>({fsItalic, fsBold}), Set<TFontStyle>{fsItalic});
  EXPECT_TRUE(Set<TFontStyle>().Empty());
  // The highest value uses the top bit without overflow.
  EXPECT_TRUE((Set<TWide>{wLast}).Contains(wLast));
  EXPECT_FALSE((Set<TWide>{wLast}).Contains(wFirst));
}
