/*
 * Fixes the behaviour of the string helpers: trimming, case mapping, comparison, hash keys,
 * editing by position, replacing, quoting and cutting by UTF-16 units. The plain case and
 * comparison routines know only ASCII letters and go by code value, while their Ansi counterparts
 * handle case, accents and order for Unicode text. Positions in the editing routines count from 1,
 * and arguments out of range are clamped or ignored and raise no error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/system/StringUtils.h"
#include "platform/system/TextKey.h"

TEST(Strings, TrimRemovesSpacesAndControlsOnly) {
  // The no-break space U+00A0 counts as text, so trimming from the right removes the blank and
  // U+0001 and stops there.
  const String s = u" \t\r\n a b\u00A0\x01 ";
  EXPECT_EQ(Trim(s), u"a b\u00A0");
  EXPECT_EQ(TrimLeft(s), u"a b\u00A0\x01 ");
  EXPECT_EQ(TrimRight(s), u" \t\r\n a b\u00A0");
  EXPECT_EQ(Trim(u"   "), u"");
}

TEST(Strings, PlainCaseRoutinesTouchAsciiOnly) {
  EXPECT_EQ(UpperCase(u"abc-äöü-z"), u"ABC-äöü-Z");
  EXPECT_EQ(LowerCase(u"ABC-ÄÖÜ"), u"abc-ÄÖÜ");
  EXPECT_TRUE(SameText(u"Port", u"PORT"));
  EXPECT_FALSE(SameText(u"ä", u"Ä"));
  EXPECT_LT(CompareText(u"abc", u"ABD"), 0);
  EXPECT_GT(CompareText(u"abcd", u"ABC"), 0);
  // The underscore is 5F, above "A" (41) but below "a" (61), so the sign of the result depends on
  // folding to upper case.
  EXPECT_GT(CompareText(u"_", u"a"), 0);  // '_' sorts after the upper-cased 'A'
  EXPECT_LT(CompareStr(u"B", u"a"), 0);    // ordinal
  EXPECT_FALSE(SameStr(u"a", u"A"));
}

TEST(Strings, UnicodeCaseIgnoresTheProcessLocale) {
  // ß stays as it is, because the mapping does not expand it to two letters.
  EXPECT_EQ(AnsiUpperCase(u"grüße ñ ж ω i"), u"GRÜßE Ñ Ж Ω I");  // no locale rule: "i" -> "I"
  EXPECT_EQ(AnsiLowerCase(u"ÀÉÎ ДЖ"), u"àéî дж");
  EXPECT_EQ(AnsiUpperCase(u"\U00010428"), u"\U00010400");  // Deseret, outside the BMP
  EXPECT_TRUE(AnsiSameText(u"Ärger", u"äRGER"));
  EXPECT_FALSE(AnsiSameStr(u"Ärger", u"ärger"));
}

TEST(Strings, LinguisticOrder) {
  // Each row sorts strictly before the next under AnsiCompareText.
  const std::vector<String> ordered = {
      u"", u" x", u"_x", u"1", u"a", u"B", u"COM1", u"com10", u"COM2", u"cote", u"côte", u"coter",
      u"e", u"é", u"f", u"ж",
  };
  for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
    // Neighbours are compared in both directions, so the order must also be consistent when the
    // arguments are swapped. An accent counts only when the base letters tie: "côte" follows
    // "cote" but precedes "coter".
    EXPECT_LT(AnsiCompareText(ordered[i], ordered[i + 1]), 0) << i;
    EXPECT_GT(AnsiCompareText(ordered[i + 1], ordered[i]), 0) << i;
  }
  EXPECT_EQ(AnsiCompareText(u"COM10", u"com10"), 0);
  EXPECT_EQ(AnsiCompareText(u"caf\u00E9", u"cafe\u0301"), 0);  // precomposed = base + mark
  // Case-sensitive: case decides last, lower before upper.
  EXPECT_LT(AnsiCompareStr(u"a", u"A"), 0);
  // Letters decide before case does, so "A" precedes "b" although lower case wins between equal
  // letters.
  EXPECT_LT(AnsiCompareStr(u"A", u"b"), 0);
  EXPECT_LT(AnsiCompareStr(u"ab", u"Ab"), 0);
  EXPECT_EQ(AnsiCompareStr(u"Abc", u"Abc"), 0);
}

// Hash tables of names rely on it: two texts share a key exactly when AnsiSameText calls them
// the same, for plain ASCII, accents precomposed or as marks, marks with no base and other planes.
TEST(Strings, AnsiTextKeyIsSharedExactlyByTheSameTexts) {
  const std::vector<String> texts = {
      u"", u"a", u"A", u"ab", u"a b", u"_x", u"COM10", u"com10", u"COM1", u"cafe", u"caf\u00E9", u"CAF\u00C9",
      u"cafe\u0301", u"CAFE\u0301", u"x", u"x\u0301", u"\u0301", u"\u0436", u"\u0416", u"\U00010428", u"\U00010400",
  };
  // All 21 × 21 = 441 pairs are tried, so a key shared by two different texts fails just as two
  // keys for the same text would.
  for (const String& a : texts)
    for (const String& b : texts)
      EXPECT_EQ(AnsiTextKey(a) == AnsiTextKey(b), AnsiSameText(a, b)) << UTF8Encode(a) << " / " << UTF8Encode(b);
  EXPECT_EQ(AnsiTextKey(u"COM10"), AnsiTextKey(u"com10"));
  EXPECT_EQ(AnsiTextKey(u"caf\u00E9"), AnsiTextKey(u"CAFE\u0301"));
  EXPECT_NE(AnsiTextKey(u"cafe"), AnsiTextKey(u"caf\u00E9"));
}

TEST(Strings, PosCopyDeleteInsertClampLikeTheFramework) {
  EXPECT_EQ(Pos(u"b", u"abcb"), 2);
  EXPECT_EQ(Pos(u"", u"abc"), 0);
  EXPECT_EQ(Pos(u"x", u"abc"), 0);
  // The search starts at position 3 and passes over the match at 2, but the answer still counts
  // from the start of the text.
  EXPECT_EQ(PosEx(u"b", u"abcb", 3), 4);
  EXPECT_EQ(PosEx(u"b", u"abcb", 5), 0);
  EXPECT_EQ(PosEx(u"b", u"abcb", 0), 0);

  // An index below 1 acts as 1 and does not shorten the count: index 0 with count 2 still gives
  // "ab".
  struct CopyCase { int index, count; String expected; };
  const CopyCase copies[] = {
      {1, 2, u"ab"}, {2, 100, u"bcd"}, {0, 2, u"ab"}, {-3, 1, u"a"}, {5, 1, u""}, {2, -1, u""}, {4, 1, u"d"},
  };
  for (const auto& c : copies) EXPECT_EQ(Copy(u"abcd", c.index, c.count), c.expected) << c.index << "," << c.count;

  String s = u"abcdef";
  Delete(s, 2, 2);
  EXPECT_EQ(s, u"adef");
  Delete(s, 3, 100);
  EXPECT_EQ(s, u"ad");
  // Delete does not clamp a low index as Copy does: positions 0 and 3 both lie outside "ad", and
  // nothing is removed.
  Delete(s, 0, 1);
  Delete(s, 3, 1);
  EXPECT_EQ(s, u"ad");
  Insert(u"XY", s, 2);
  EXPECT_EQ(s, u"aXYd");
  // Insert does clamp: 99 appends and -1 puts the text in front.
  Insert(u"!", s, 99);
  Insert(u"<", s, -1);
  EXPECT_EQ(s, u"<aXYd!");
}

TEST(Strings, StringReplace) {
  struct Case { String s, from, to; TReplaceFlags flags; String expected; };
  const Case cases[] = {
      {u"a.b.c", u".", u",", {}, u"a,b.c"},
      {u"a.b.c", u".", u",", {rfReplaceAll}, u"a,b,c"},
      {u"Ab ab AB", u"ab", u"x", {rfReplaceAll}, u"Ab x AB"},
      {u"Ab ab AB", u"ab", u"x", {rfReplaceAll, rfIgnoreCase}, u"x x x"},
      {u"Ärger ärger", u"ÄR", u"-", {rfReplaceAll, rfIgnoreCase}, u"-ger -ger"},
      {u"aaa", u"a", u"aa", {rfReplaceAll}, u"aaaaaa"},  // replacements are not searched again
      {u"abc", u"", u"x", {rfReplaceAll}, u"abc"},
      {u"abc", u"abc", u"", {}, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(StringReplace(c.s, c.from, c.to, c.flags), c.expected) << UTF8Encode(c.s);
}

TEST(Strings, Quoting) {
  EXPECT_EQ(QuotedStr(u"it's"), u"'it''s'");
  EXPECT_EQ(QuotedStr(u""), u"''");
  EXPECT_EQ(AnsiQuotedStr(u"say \"hi\"", u'"'), u"\"say \"\"hi\"\"\"");

  struct Case { String s; String expected; };
  const Case cases[] = {
      {u"'it''s'", u"it's"},
      {u"''", u""},
      {u"plain", u"plain"},      // not quoted: unchanged
      {u"'open", u"'open"},      // unterminated: unchanged
      {u"'ab'cd", u"ab"},        // text after the closing quote is not part of it
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(AnsiDequotedStr(c.s, u'\''), c.expected) << UTF8Encode(c.s);

  std::u16string_view src = u"\"a\"\"b\" rest";
  // The view is advanced past the closing quote, so a caller can go on parsing from what remains.
  EXPECT_EQ(AnsiExtractQuotedStr(src, u'"'), u"a\"b");
  EXPECT_EQ(src, u" rest");
}

TEST(Strings, SurrogatePairsAreNeverSplit) {
  const String s = u"ab\U0001F600c";  // a, b, high, low, c
  EXPECT_TRUE(IsLeadChar(s[2]));
  EXPECT_FALSE(IsLeadChar(s[3]));
  EXPECT_TRUE(IsTrailChar(s[3]));
  // A cut after 3 units would fall between the halves of the pair at indexes 2 and 3, so it backs
  // up to 2 units; a limit of 4 takes the whole pair.
  EXPECT_EQ(LeftUnits(s, 3), u"ab");
  EXPECT_EQ(LeftUnits(s, 4), u"ab\U0001F600");
  EXPECT_EQ(LeftUnits(s, 99), s);
  EXPECT_EQ(LeftUnits(s, 0), u"");
  EXPECT_EQ(StringOfChar(u'-', 3), u"---");
  EXPECT_EQ(StringOfChar(u'-', -1), u"");
}
