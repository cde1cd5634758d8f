#include <gtest/gtest.h>

#include "platform/system/Exceptions.h"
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

TEST(Exceptions, CarryTheirClassNameAndMessage) {
  try {
    throw EListError(u"List index out of bounds (3)");
  } catch (const Exception& e) {
    EXPECT_EQ(e.ClassName(), u"EListError");
    EXPECT_EQ(e.Message(), u"List index out of bounds (3)");
    EXPECT_STREQ(e.what(), "List index out of bounds (3)");
  }
}
