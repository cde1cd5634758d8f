// A file name in a message stays on one line: its line breaks and other control characters are
// written as escapes by every maker of a message that names a file, so a hostile name neither
// stretches a box off the screen nor passes for the message's own lines.

#include <gtest/gtest.h>

#include <functional>

#include "platform/TempFolder.h"
#include "platform/shellns/Failures.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileStream.h"

namespace {

TEST(NamesInMessages, ControlCharactersAreWrittenAsEscapes) {
  const struct {
    String Name, Shown;
  } cases[] = {
      {u"plain name.txt", u"plain name.txt"},
      {u"two\nlines", u"two\\nlines"},
      {u"cr\r\nlf", u"cr\\r\\nlf"},
      {u"tab\there", u"tab\\there"},
      {String(u"zero") + u'\0' + u"byte", u"zero\\x00byte"},
      {u"esc\x1B[31m del\x7F c1\x85", u"esc\\x1B[31m del\\x7F c1\\x85"},
      {u"line\u2028para\u2029", u"line\\u2028para\\u2029"},
      // Printable text stays as it is, backslashes and letters of any script included.
      {u"back\\slash 名前 \U0001F600", u"back\\slash 名前 \U0001F600"},
  };
  for (const auto& c : cases) EXPECT_EQ(NameInMessage(c.Name), c.Shown) << UTF8Encode(c.Shown);
}

TEST(NamesInMessages, EveryMessageNamingAFileKeepsTheNameOnOneLine) {
  TTempFolder folder("names-in-messages");
  const std::string name = "two\nlines\r\tand\x1B";
  const String shown = u"two\\nlines\\r\\tand\\x1B";
  const String missing = folder.Name("gone/" + name);
  const auto messageOf = [](const std::function<void()>& Fail) -> String {
    try {
      Fail();
    } catch (const Exception& e) {
      return e.Message();
    }
    ADD_FAILURE() << "nothing failed";
    return u"";
  };
  const struct {
    const char* Name;
    std::function<String()> Message;
  } cases[] = {
      {"a shell action on the item", [&] { return shellns::ActionOnItem(u"Cannot open", UTF8Encode(folder.Name(name))); }},
      {"a file that cannot be opened", [&] { return messageOf([&] { TFileStream stream(missing, fmOpenRead); }); }},
      {"a file that cannot be made", [&] { return messageOf([&] { TFileStream stream(missing, fmCreate); }); }},
      {"a file whose folder takes no new file", [&] { return messageOf([&] { TFileReplacement replacement(missing); }); }},
      {"a stream over a file that is not open", [&] { return messageOf([&] { TFileStream stream(-1, folder.Name(name)); }); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const String message = c.Message();
    EXPECT_NE(message.find(shown), String::npos) << UTF8Encode(message);
    EXPECT_EQ(message.find_first_of(u"\n\r\t\x1B"), String::npos) << UTF8Encode(message);
  }
}

// A failed write whose own message does not name the file gets a line that does, the name in it
// on one line too.
TEST(NamesInMessages, AFailedReplacementNamesItsFileOnALineOfItsOwn) {
  TTempFolder folder("names-in-messages");
  const String target = folder.Name("two\nlines\x1B");
  try {
    ReplaceFile(target, [](TFileReplacement&) { throw EWriteError(u"The device went away"); });
    ADD_FAILURE() << "nothing failed";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"The device went away\n" + folder.Name("") + u"two\\nlines\\x1B was not written; a file there "
                           u"before is left as it was.") << UTF8Encode(e.Message());
  }
}

}  // namespace
