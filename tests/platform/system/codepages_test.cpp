/*
 * Checks conversion between UTF-16 strings and code page bytes at two levels: the string
 * functions, which substitute for characters they can't convert and throw for an unknown page, and
 * the Windows-style calls, which return 0 and set the last error. The default pages depend on a
 * locale taken from FG_CODEPAGE_LOCALE, so tests that need a given one hold a PageLocale for their
 * scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/system/CodePages.h"
#include "platform/system/Exceptions.h"
#include "platform/system/OsError.h"

namespace {

// Sets FG_CODEPAGE_LOCALE for one test and restores the previous value.
class PageLocale {
public:
  explicit PageLocale(const char* locale) {
    // The value is copied into a string because setenv may invalidate the pointer getenv returned.
    // The flag is kept apart from the text so that a variable set to an empty string is not
    // mistaken for one that was unset.
    if (const char* old = std::getenv("FG_CODEPAGE_LOCALE")) FOld = old, FHadOld = true;
    setenv("FG_CODEPAGE_LOCALE", locale, 1);
  }
  ~PageLocale() {
    if (FHadOld) setenv("FG_CODEPAGE_LOCALE", FOld.c_str(), 1);
    else unsetenv("FG_CODEPAGE_LOCALE");
  }

private:
  std::string FOld;
  bool FHadOld = false;
};

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  // Reading each byte as unsigned char keeps the shift from giving a negative index for bytes
  // above 0x7F. 0xD6 comes out as "D6 ".
  for (unsigned char b : bytes) out += {digits[b >> 4], digits[b & 15], ' '};
  return out;
}

}  // namespace

TEST(CodePages, UserPagesFollowTheLocaleAndTheOverride) {
  struct Case { const char* locale; Cardinal ansi, oem, mac; };
  const Case cases[] = {
      {"zh_CN.UTF-8", 936, 936, 10008}, {"zh_TW.UTF-8", 950, 950, 10002},
      {"ja_JP.UTF-8", 932, 932, 10001}, {"ko_KR.EUC-KR", 949, 949, 10003},
      {"ru_RU.UTF-8", 1251, 866, 10007}, {"de_DE@euro", 1252, 850, 10000},
      {"C", 1252, 850, 10000},
  };
  for (const auto& c : cases) {
    // Lives for one turn of the loop, so the variable is restored before the next row. The page
    // functions must follow each change and can't keep the first answer.
    PageLocale locale(c.locale);
    EXPECT_EQ(GetACP(), c.ansi) << c.locale;
    EXPECT_EQ(GetOEMCP(), c.oem) << c.locale;
    EXPECT_EQ(GetMACCP(), c.mac) << c.locale;
    EXPECT_EQ(ResolveCodePage(CP_OEMCP), c.oem) << c.locale;
  }
}

TEST(CodePages, RoundTripsInTheRequiredPages) {
  struct Case { Cardinal page; String text; };
  // The second 1252 row holds the five values for which that page has no printable character; they
  // must pass through as control characters of the same number. The empty string must come back
  // empty, without an error.
  const Case cases[] = {
      {936, u"中文测试 ABC 123"}, {936, u"力值（牛顿）€"}, {936, u""},
      {1252, u"Grüße, café, naïve – “quoted” € ™"}, {1252, u"\u0081\u008D\u008F\u0090\u009D"},
      {850, u"é à ç Ñ ß ½ ░▒▓ │┤"}, {850, u"plain ASCII\r\n"},
  };
  for (const auto& c : cases) {
    AnsiString bytes = StringToCodePage(c.text, c.page);
    EXPECT_EQ(CodePageToString(bytes, c.page), c.text) << c.page << ": " << Hex(bytes);
  }
}

TEST(CodePages, KnownBytes) {
  EXPECT_EQ(StringToCodePage(u"€", 1252), "\x80");
  EXPECT_EQ(StringToCodePage(u"é", 850), "\x82");
  EXPECT_EQ(StringToCodePage(u"中", 936), "\xD6\xD0");
  EXPECT_EQ(StringToCodePage(u"Ж", 866), "\x86");
  EXPECT_EQ(StringToCodePage(u"é", 10000), "\x8E");
  EXPECT_EQ(StringToCodePage(u"中", 10008), "\xD6\xD0");
  EXPECT_EQ(StringToCodePage(u"A\U0001F600", CP_UTF8), "A\xF0\x9F\x98\x80");
  // U+1F600 is the pair D83D DE00, stored low byte first as 3D D8 00 DE. The explicit length 6 is
  // needed because the bytes contain zeros, at which a plain literal would end.
  EXPECT_EQ(StringToCodePage(u"A\U0001F600", CP_UTF16LE), std::string("A\0\x3D\xD8\x00\xDE", 6));
  EXPECT_EQ(StringToCodePage(u"A", CP_UTF16BE), std::string("\0A", 2));
  EXPECT_EQ(StringToCodePage(u"\U0001F600", CP_UTF32LE), std::string("\x00\xF6\x01\x00", 4));
  EXPECT_EQ(CodePageToString(std::string("\x00\xF6\x01\x00", 4), CP_UTF32LE), u"\U0001F600");
}

TEST(CodePages, AnsiPageFollowsTheLocale) {
  PageLocale locale("zh_CN");
  EXPECT_EQ(StringToAnsi(u"中"), "\xD6\xD0");
  EXPECT_EQ(AnsiToString("\xD6\xD0"), u"中");
  // This second locale overrides the first in the same scope. Destruction runs in reverse order,
  // so this one puts back "zh_CN" and the first then restores the value from before the test.
  PageLocale western("en_US.UTF-8");
  // Page 1252 has no Chinese characters, so the first becomes "?", while é is the single byte E9.
  EXPECT_EQ(StringToAnsi(u"中é"), "?\xE9");
}

TEST(CodePages, MissingCharactersBecomeQuestionMarks) {
  struct Case { Cardinal page; String text; std::string bytes; };
  const Case cases[] = {
      {1252, u"a中b", "a?b"},
      {1252, u"x\U0001F600y", "x?y"},      // a pair is one character, so one "?"
      {850, u"€", "?"},
      {936, String{0xD800, u'z'}, "?z"},   // lone surrogate
      {1251, u"Ωβ", "??"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringToCodePage(c.text, c.page), c.bytes) << c.page;
}

TEST(CodePages, UndefinedBytesDecodeToReplacementWithoutCuttingTheRest) {
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // \xFF escape.
  EXPECT_EQ(CodePageToString("a\xFF" "b", 936), u"a\uFFFDb");
  EXPECT_EQ(CodePageToString("ab\xD6", 936), u"ab\uFFFD");   // lead byte at the end
  EXPECT_EQ(CodePageToString("a\xC3", CP_UTF8), u"a\uFFFD");
  // The first two bytes form "A"; the third is half a unit and still yields one replacement
  // character instead of being dropped.
  EXPECT_EQ(CodePageToString(std::string("A\0B", 3), CP_UTF16LE), u"A\uFFFD");  // odd length
  // The bytes read as 0x00110000, one past the last code point U+10FFFF.
  EXPECT_EQ(CodePageToString(std::string("\0\0\x11\0", 4), CP_UTF32LE), u"\uFFFD");
}

TEST(CodePages, EveryByteOf1252SurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // Starting from bytes rather than text also covers zero and the bytes without a printable
  // character.
  EXPECT_EQ(StringToCodePage(CodePageToString(all, 1252), 1252), all);
}

TEST(CodePages, UnknownPageIsAConversionError) {
  EXPECT_FALSE(IsValidCodePage(4242));
  EXPECT_TRUE(IsValidCodePage(1252));
  EXPECT_THROW(StringToCodePage(u"x", 4242), EConvertError);
  EXPECT_THROW(CodePageToString("x", 4242), EConvertError);
}

TEST(CodePages, WideCharToMultiByteBufferProtocol) {
  const String text = u"Grüße";
  // A null buffer of size 0 asks for the length only. All five characters take one byte each in
  // page 1252.
  int needed = WideCharToMultiByte(1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(needed, 5);
  char small[3];
  // Cleared so that the error read below can only come from the next call.
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, text.data(), 5, small, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  char out[8] = {};
  // Length -1 means the text ends at its zero, which is then converted and counted too: 5 + 1 = 6.
  EXPECT_EQ(WideCharToMultiByte(1252, 0, text.c_str(), -1, out, 8, nullptr, nullptr), 6);  // with the zero
  EXPECT_STREQ(out, "Gr\xFC\xDF" "e");
  EXPECT_EQ(WideCharToMultiByte(4242, 0, text.data(), 5, out, 8, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, text.data(), 0, out, 8, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CodePages, WideCharToMultiByteDefaultCharAndComposition) {
  bool used = false;
  char out[16] = {};
  const String chinese = u"a中";
  // The caller's "_" takes the place of the usual "?", and used reports that a substitution
  // happened.
  int n = WideCharToMultiByte(1252, 0, chinese.data(), 2, out, 16, "_", &used);
  EXPECT_EQ(std::string(out, n), "a_");
  EXPECT_TRUE(used);
  // 0x270: compose e + U+0301 to é, drop a mark that has no precomposed form.
  const String decomposed = u"e\u0301q\u0301";
  n = WideCharToMultiByte(1252, 0x270, decomposed.data(), 4, out, 16, nullptr, &used);
  EXPECT_EQ(std::string(out, n), "\xE9q");
  // The first call left used true, so false shows that each call writes it anew. A dropped mark
  // doesn't count as a substitution.
  EXPECT_FALSE(used);
  // Without the flags the mark is a missing character.
  n = WideCharToMultiByte(1252, 0, decomposed.data(), 2, out, 16, nullptr, &used);
  EXPECT_EQ(std::string(out, n), "e?");
}

TEST(CodePages, MultiByteToWideCharBufferProtocolAndStrictMode) {
  EXPECT_EQ(MultiByteToWideChar(936, 0, "\xD6\xD0\xCE\xC4", 4, nullptr, 0), 2);
  WideChar out[4] = {};
  // With -1 the terminating zero is converted as the third unit, and the String built from out on
  // the next line relies on it.
  EXPECT_EQ(MultiByteToWideChar(936, 0, "\xD6\xD0\xCE\xC4", -1, out, 4), 3);
  EXPECT_EQ(String(out), u"中文");
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, out, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  // Without the strict flag the same bytes succeed: "a" and one replacement character.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xFF", 2, out, 4), 2);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, out, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(CodePages, LeadBytesOfDoubleBytePages) {
  EXPECT_TRUE(IsDBCSLeadByteEx(936, 0xD6));
  EXPECT_FALSE(IsDBCSLeadByteEx(936, 'A'));
  EXPECT_TRUE(IsDBCSLeadByteEx(932, 0x82));
  EXPECT_FALSE(IsDBCSLeadByteEx(932, 0xA5));  // half-width katakana is one byte
  // The byte that leads a pair in page 936 is an ordinary letter here, so the answer depends on
  // the page and not on the byte alone.
  EXPECT_FALSE(IsDBCSLeadByteEx(1252, 0xD6));
  // The call without a page argument uses the ANSI page, which this locale makes 932.
  PageLocale locale("ja_JP");
  EXPECT_TRUE(IsDBCSLeadByte(0x82));
}
