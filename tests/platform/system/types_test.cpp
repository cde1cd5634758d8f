#include <gtest/gtest.h>

#include "platform/system/Exceptions.h"
#include "platform/system/FileNameText.h"
#include "platform/system/Types.h"
#include "platform/system/Utf8Append.h"

TEST(Utf8, RoundTripsEveryPlane) {
  const String text = u"A\u00e9\u4e2d\U0001F600z";
  EXPECT_EQ(UTF8Encode(text), "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z");
  EXPECT_EQ(UTF8ToString(UTF8Encode(text)), text);
}

TEST(Utf8, MalformedInputBecomesReplacementCharacters) {
  struct Case { std::string bytes; String expected; };
  const Case cases[] = {
      {"a\xFF" "b", u"a\uFFFDb"},            // byte that starts nothing
      {"\xC3", u"\uFFFD"},                   // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},         // overlong "/"
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(UTF8ToString(c.bytes), c.expected) << c.bytes;
  EXPECT_EQ(UTF8Encode(String(1, u'\xD800')), "\xEF\xBF\xBD");
}

// A writer's buffer keeps what it holds; texts of every width, a lone half and a pair at the very
// end all come out whole.
TEST(Utf8, AppendsAfterWhatTheBufferHolds) {
  std::string buffer = "id;";
  AppendUTF8(buffer, u"\u4e2d\u00e9x");
  AppendUTF8(buffer, String());
  AppendUTF8(buffer, String(u"\U0001F600") + String(1, u'\xDC00'));
  EXPECT_EQ(buffer, "id;\xE4\xB8\xAD\xC3\xA9x\xF0\x9F\x98\x80\xEF\xBF\xBD");
  EXPECT_EQ(UTF8ToString(std::string(5000, 'a') + "\xE4\xB8\xAD"), String(5000, u'a') + u"\u4e2d");
}

TEST(FileNameText, BytesThatAreNotUtf8SurviveTheRoundTrip) {
  struct Case {
    std::string bytes;
    String text;
  };
  const Case cases[] = {
      {"plain \xC3\xA9\xF0\x9F\x98\x80.txt", u"plain \u00e9\U0001F600.txt"},
      {"bad\xFF\xFE.txt", String(u"bad") + u'\xDCFF' + u'\xDCFE' + u".txt"},
      {"\xC0\xAF", String(1, u'\xDCC0') + u'\xDCAF'},                 // overlong "/"
      {"\xED\xA0\x80", String(1, u'\xDCED') + u'\xDCA0' + u'\xDC80'},  // a surrogate's bytes
      {"cut \xE4\xB8", String(u"cut ") + u'\xDCE4' + u'\xDCB8'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNameToString(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(FileNameToBytes(c.text), c.bytes) << c.bytes;
    EXPECT_EQ(UTF8ToString(c.bytes), UTF8ToString(UTF8Encode(FileNameToString(c.bytes)))) << "shown, U+FFFD as before";
  }
  // Other lone halves name no byte and stay what UTF-8 makes of them.
  EXPECT_EQ(FileNameToBytes(String(1, u'\xDC7F') + u'x' + u'\xD800'), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

TEST(Exceptions, CarryTheirClassNameAndMessage) {
  try {
    throw EListError(u"List index out of bounds (3)");
  } catch (const Exception& e) {
    EXPECT_EQ(e.ClassName(), u"EListError");
    EXPECT_EQ(e.Message(), u"List index out of bounds (3)");
    EXPECT_STREQ(e.what(), "List index out of bounds (3)");
  }
}
