/*
 * Drives a string list through sorting, duplicates, index errors, text and delimiter parsing, name
 * and value pairs, change events, encodings and form files. Many checks compare a snapshot taken
 * by Items, so order and count are verified together, while Tag attaches fake object pointers that
 * show whether objects travel with their strings. The file tests share a fixture that fixes the
 * locale behind the default code page and owns a folder. The last test streams a small component
 * whose list is a published property, in both directions.
 */
#include "platform/system/StringList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/system/Exceptions.h"
#include "platform/system/MemoryStream.h"

namespace {

// A component that publishes a string list, as memos and list boxes do.
class TLinesHolder : public TComponent {
  PUBLISHED_CLASS(TLinesHolder)
  explicit TLinesHolder(TComponent* owner) : TComponent(owner) {}
  TStrings* Lines() const { return FLines.get(); }
  // Copies into the holder's own list and does not take over the pointer, so the caller keeps
  // ownership of what it passes in.
  void SetLines(TStrings* value) { FLines->Assign(value); }

private:
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
};

}  // namespace

const TClassInfo& TLinesHolder::StaticClassInfo() {
  // Built once, on the first call, and shared by later ones. The property name is what the form
  // text uses as the prefix in "Lines.Strings".
  static const TClassInfo info = TClassBuilder<TLinesHolder, TComponent>(u"TLinesHolder")
                                     .Property(u"Lines", &TLinesHolder::Lines, &TLinesHolder::SetLines)
                                     .Build();
  return info;
}

namespace {

std::vector<String> Items(TStrings& list) {
  std::vector<String> result;
  for (Integer i = 0; i < list.Count(); ++i) result.push_back(list.Strings(i));
  return result;
}

// Makes a pointer out of a small number. It is only compared, never dereferenced, which works as
// long as the list treats its objects as plain values and does not free them.
TObject* Tag(intptr_t n) { return reinterpret_cast<TObject*>(n); }

std::string Bytes(TMemoryStream& stream) {
  // The size is passed explicitly because UTF-16 output contains zero bytes.
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

class StringListFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // Replaces any value already set, so the default code page does not depend on the machine. The
    // save test relies on it: é must become E9 and the euro sign 80, as in Windows-1252.
    setenv("FG_CODEPAGE_LOCALE", "en_US", 1);
    // The process id and the test name keep parallel runs and neighbouring tests out of each
    // other's folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("stringlist_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    // The variable is process-wide and would otherwise carry over into tests outside this fixture.
    unsetenv("FG_CODEPAGE_LOCALE");
  }
  String Path(const char* name) { return UTF8ToString((dir_ / name).string()); }
  std::string ReadRaw(const char* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteRaw(const char* name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path dir_;
};

}  // namespace

TEST(TStringListTest, SortedAddFollowsTheDuplicatesPolicy) {
  TStringList list;
  // Set before the first add, so the strings arriving as b, a, c are stored as a, b, c, and "b"
  // with its tag 1 sits at index 1.
  list.SetSorted(true);
  list.AddObject(u"b", Tag(1));
  list.AddObject(u"a", Tag(2));
  list.AddObject(u"c", Tag(3));

  list.SetDuplicates(dupIgnore);
  EXPECT_EQ(list.AddObject(u"B", Tag(4)), 1);  // the existing index; nothing stored
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Objects(1), Tag(1));

  list.SetDuplicates(dupError);
  try {
    list.Add(u"b");
    FAIL() << "no exception";
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), u"String list does not allow duplicates");
  }

  // dupAccept inserts before every equal key, so the newest equal entry comes first.
  list.SetDuplicates(dupAccept);
  EXPECT_EQ(list.AddObject(u"b", Tag(5)), 1);
  EXPECT_EQ(list.AddObject(u"B", Tag(6)), 1);
  EXPECT_EQ(Items(list), (std::vector<String>{u"a", u"B", u"b", u"b", u"c"}));
  EXPECT_EQ(list.Objects(1), Tag(6));
  EXPECT_EQ(list.Objects(2), Tag(5));
  EXPECT_EQ(list.Objects(3), Tag(1));
  Integer index = -1;
  EXPECT_TRUE(list.Find(u"b", index));
  EXPECT_EQ(index, 1);
  // A failed search still sets the index, to the place where the key would go: "bb" belongs after
  // the three equal entries at 1 to 3, hence 4.
  EXPECT_FALSE(list.Find(u"bb", index));
  EXPECT_EQ(index, 4);
}

TEST(TStringListTest, ComparisonIsCaseInsensitiveUnlessAsked) {
  TStringList list;
  list.Add(u"COM2");
  list.Add(u"com10");
  list.Add(u"Com1");
  EXPECT_EQ(list.IndexOf(u"COM10"), 1);
  list.SetSorted(true);
  // Digits compare as characters, not as numbers, so com10 comes before COM2.
  EXPECT_EQ(Items(list), (std::vector<String>{u"Com1", u"com10", u"COM2"}));
  EXPECT_EQ(list.IndexOf(u"com2"), 2);

  // The switch takes effect on a list that is already sorted: "com2" matched COM2 a moment ago and
  // is now not found.
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf(u"com2"), -1);
  EXPECT_EQ(list.IndexOf(u"COM2"), 2);
  list.Add(u"com2");  // now a different string: stored, not ignored
  EXPECT_EQ(list.Count(), 4);
}

TEST(TStringListTest, MisuseRaisesStringListErrors) {
  TStringList list;
  list.Add(u"x");
  list.Add(u"y");
  // Each misuse is wrapped in a callable, so one loop can run them all, name the row that fails
  // and carry on with the rest.
  struct Case { const char* what; std::function<void()> call; const char16_t* message; };
  // With two entries the valid indexes are 0 and 1. The message must carry the offending index, so
  // Exchange(0, 7) reports 7 and not 0.
  const Case cases[] = {
      {"read past end", [&] { list.Strings(2); }, u"List index out of bounds (2)"},
      {"read negative", [&] { list.Strings(-1); }, u"List index out of bounds (-1)"},
      {"write past end", [&] { list.SetStrings(2, u"z"); }, u"List index out of bounds (2)"},
      {"object past end", [&] { list.Objects(5); }, u"List index out of bounds (5)"},
      {"delete past end", [&] { list.Delete(2); }, u"List index out of bounds (2)"},
      {"insert beyond count", [&] { list.Insert(3, u"z"); }, u"List index out of bounds (3)"},
      {"exchange", [&] { list.Exchange(0, 7); }, u"List index out of bounds (7)"},
      {"move past end", [&] { list.Move(0, 2); }, u"List index out of bounds (2)"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
  }
  EXPECT_EQ(Items(list), (std::vector<String>{u"x", u"y"}));  // nothing lost on the way
  list.SetSorted(true);
  // Position 0 is where "a" would belong, yet the call is refused: a sorted list rejects placing,
  // overwriting and moving by index whatever the outcome would be.
  EXPECT_THROW(list.Insert(0, u"a"), EStringListError);
  EXPECT_THROW(list.SetStrings(0, u"a"), EStringListError);
  EXPECT_THROW(list.Move(0, 1), EStringListError);
  EXPECT_EQ(Items(list), (std::vector<String>{u"x", u"y"}));
}

TEST(TStringListTest, EditingAndObjects) {
  TStringList list;
  list.AddObject(u"a", Tag(1));
  list.Add(u"b");
  list.InsertObject(1, u"c", Tag(3));  // a c b
  list.Move(0, 2);                     // c b a
  list.Exchange(0, 1);                 // b c a
  EXPECT_EQ(Items(list), (std::vector<String>{u"b", u"c", u"a"}));
  EXPECT_EQ(list.Objects(1), Tag(3));
  EXPECT_EQ(list.Objects(2), Tag(1));
  EXPECT_EQ(list.IndexOfObject(Tag(1)), 2);
  EXPECT_EQ(list.IndexOfObject(Tag(9)), -1);

  // Sort and CustomSort: unsorted lists only; Sorted stays as set.
  list.CustomSort([](TStringList* l, Integer a, Integer b) {
    // The callback receives indexes, not strings, and must look the entries up in the list it is
    // given.
    return l->Objects(a) == l->Objects(b) ? 0 : (l->Objects(a) < l->Objects(b) ? -1 : 1);
  });
  // "b" was added without an object, so its null pointer sorts first, followed by "a" with tag 1
  // and "c" with tag 3.
  EXPECT_EQ(Items(list), (std::vector<String>{u"b", u"a", u"c"}));
  list.Sort();
  EXPECT_EQ(Items(list), (std::vector<String>{u"a", u"b", u"c"}));
  EXPECT_FALSE(list.Sorted());
}

TEST(TStringListTest, TextJoinsWithCrLfAndSplitsAtAnyLineBreak) {
  struct Case { const char16_t* text; std::vector<String> lines; };
  // CR LF is one break, but LF CR LF is two, which leaves an empty line between a and b. A final
  // break closes the last line and opens no new one: "a" with two LFs gives "a" and one empty
  // line, not two.
  const Case cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\n", {u"a"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\nb\rc", {u"a", u"b", u"c"}},
      {u"a\n\r\nb", {u"a", u"", u"b"}},
      {u"a\r\rb", {u"a", u"", u"b"}},
      {u"\r\n", {u""}},
      {u"a\n\n", {u"a", u""}},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.SetText(c.text);
    EXPECT_EQ(Items(list), c.lines) << UTF8Encode(c.text);
  }
  TStringList list;
  list.Add(u"one");
  list.Add(u"");
  list.Add(u"three");
  // Every line gets its CR LF, the last one included, so three lines end in three breaks.
  EXPECT_EQ(list.Text(), u"one\r\n\r\nthree\r\n");
}

TEST(TStringListTest, CommaTextQuotesWhatWouldNotReadBack) {
  struct Case { std::vector<String> items; const char16_t* text; };
  // A lone empty item is written as a pair of quotes, because empty text reads back as no items at
  // all. Between commas an empty item is clear without them.
  const Case cases[] = {
      {{u"a", u"b"}, u"a,b"},
      {{u"a b", u"c"}, u"\"a b\",c"},
      {{u"x,y", u"say \"hi\""}, u"\"x,y\",\"say \"\"hi\"\"\""},
      {{u""}, u"\"\""},
      {{u"a", u"", u"b"}, u"a,,b"},
      {{u"tab\there"}, u"\"tab\there\""},
      {{}, u""},
  };
  for (const auto& c : cases) {
    TStringList list;
    for (const auto& s : c.items) list.Add(s);
    EXPECT_EQ(list.CommaText(), c.text);
    // Each row is also parsed back, so the writer and the reader must agree on quoting.
    TStringList back;
    back.SetCommaText(c.text);
    EXPECT_EQ(Items(back), c.items) << UTF8Encode(c.text);
  }
}

TEST(TStringListTest, DelimitedTextParsing) {
  struct Case { const char16_t* text; bool strict; std::vector<String> items; };
  const Case cases[] = {
      // Blanks separate too unless strict; blanks around items are skipped.
      {u"a b;c", false, {u"a", u"b", u"c"}},
      {u"a b;c", true, {u"a b", u"c"}},
      {u"  a ; b  ", false, {u"a", u"b"}},
      {u" a ; b ", true, {u" a ", u" b "}},
      // A trailing delimiter stands for one more, empty item.
      {u"a;", false, {u"a", u""}},
      {u"a;;b", false, {u"a", u"", u"b"}},
      // Quoted: the doubled quote is one; an unterminated quote runs to the end.
      {u"'it''s';'x;y'", false, {u"it's", u"x;y"}},
      {u"'open;end", false, {u"open;end"}},
      {u"'ab'cd;e", false, {u"ab", u"cd", u"e"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    // The settings come before the text, since parsing goes by the delimiter, quote and strictness
    // in force at that moment.
    list.SetDelimiter(u';');
    list.SetQuoteChar(u'\'');
    list.SetStrictDelimiter(c.strict);
    list.SetDelimitedText(c.text);
    EXPECT_EQ(Items(list), c.items) << UTF8Encode(c.text) << " strict=" << c.strict;
  }
  TStringList list;
  list.SetDelimiter(u';');
  list.SetQuoteChar(u'\'');
  list.SetStrictDelimiter(true);
  list.Add(u"a b");
  list.Add(u"c;d");
  // In strict mode a blank is ordinary text, so only the item containing the delimiter is quoted.
  // CommaText below decides the other way round: the blank needs quotes and the semicolon does
  // not.
  EXPECT_EQ(list.DelimitedText(), u"a b;'c;d'");
  // CommaText ignores the list's own delimiter settings.
  EXPECT_EQ(list.CommaText(), u"\"a b\",c;d");
}

TEST(TStringListTest, NamesAndValues) {
  TStringList list;
  list.Add(u"Port=COM1");
  list.Add(u"plain");
  list.Add(u"Expr=a=b");
  list.Add(u"=anonymous");
  EXPECT_EQ(list.Names(0), u"Port");
  EXPECT_EQ(list.Names(1), u"");
  EXPECT_EQ(list.Values(u"PORT"), u"COM1");
  // Only the first separator splits an entry, so the rest of the value may contain more of them.
  EXPECT_EQ(list.Values(u"Expr"), u"a=b");
  EXPECT_EQ(list.Values(u"plain"), u"");
  EXPECT_EQ(list.ValueFromIndex(1), u"");
  EXPECT_EQ(list.ValueFromIndex(3), u"anonymous");
  // An entry without a separator has no name and does not match the empty one. The search passes
  // over "plain" at index 1 and finds "=anonymous" at 3.
  EXPECT_EQ(list.IndexOfName(u""), 3);

  list.SetValues(u"port", u"COM2");  // replaces, keeping the caller's spelling of the name
  EXPECT_EQ(list.Strings(0), u"port=COM2");
  list.SetValues(u"Baud", u"9600");
  EXPECT_EQ(list.Strings(4), u"Baud=9600");
  list.SetValues(u"Port", u"");  // an empty value removes the pair
  EXPECT_EQ(list.IndexOfName(u"Port"), -1);
  // Removing the Port pair moved "plain" to index 0. It has no name, so setting its value leaves
  // an empty name before the separator.
  list.SetValueFromIndex(0, u"text");
  EXPECT_EQ(list.Strings(0), u"=text");

  list.SetNameValueSeparator(u':');
  list.Add(u"Speed:fast");
  EXPECT_EQ(list.Values(u"speed"), u"fast");
}

TEST(TStringListTest, UpdatesBatchTheChangeEvents) {
  TStringList list;
  std::vector<std::string> events;
  // The recorded word also checks the sender: an event raised for another object would show up as
  // "?".
  list.OnChanging = [&](TObject* sender) { events.push_back(sender == &list ? "changing" : "?"); };
  list.OnChange = [&](TObject* sender) { events.push_back(sender == &list ? "change" : "?"); };
  list.Add(u"a");
  EXPECT_EQ(events, (std::vector<std::string>{"changing", "change"}));
  events.clear();
  list.BeginUpdate();
  // Nested on purpose: the outer call has already raised "changing", and only the EndUpdate that
  // matches it may raise "change".
  list.BeginUpdate();
  list.Add(u"b");
  list.Delete(0);
  list.EndUpdate();
  EXPECT_TRUE(events.size() == 1 && events[0] == "changing");
  list.EndUpdate();
  EXPECT_EQ(events, (std::vector<std::string>{"changing", "change"}));
  events.clear();
  list.SetText(u"x\ny\nz");  // one batch, however many lines
  EXPECT_EQ(events, (std::vector<std::string>{"changing", "change"}));
  events.clear();
  list.Sort();
  list.SetStrings(0, u"q");
  // Outside a batch each call raises its own pair, so the two calls give four events.
  EXPECT_EQ(events.size(), 4u);
}

TEST(TStringListTest, AssignCopiesStringsObjectsAndDelimiters) {
  TStringList source;
  source.AddObject(u"z", Tag(1));
  source.AddObject(u"a", Tag(2));
  source.SetDelimiter(u';');
  TStringList target;
  target.Add(u"old");
  target.SetSorted(true);
  // The old content is replaced, and objects follow their strings into the new order: "a" carried
  // tag 2 and now stands at index 0.
  target.Assign(&source);
  EXPECT_EQ(Items(target), (std::vector<String>{u"a", u"z"}));  // target keeps its own sorting
  EXPECT_EQ(target.Objects(0), Tag(2));
  EXPECT_EQ(target.Delimiter(), u';');
  EXPECT_TRUE(target.Equals(&target));
  // A loop that tested the growing count would never end; the original two entries must be fixed
  // before adding starts.
  source.AddStrings(&source);  // adds its own strings once
  EXPECT_EQ(Items(source), (std::vector<String>{u"z", u"a", u"z", u"a"}));

  // Another persistent class that is no string list, so there is nothing the list could copy from
  // it.
  struct Other : TPersistent {};
  Other other;
  EXPECT_THROW(target.Assign(&other), EConvertError);
}

TEST_F(StringListFiles, SavesInTheAnsiCodePageWithCrLf) {
  TStringList list;
  list.Add(u"caf\u00e9");
  list.Add(u"\u20ac5");
  list.SaveToFile(Path("ansi.txt"));
  // The literal is split after \x80 because the hex escape would otherwise swallow the digit 5.
  EXPECT_EQ(ReadRaw("ansi.txt"), "caf\xE9\r\n\x80" "5\r\n");

  TStringList back;
  back.LoadFromFile(Path("ansi.txt"));
  EXPECT_EQ(Items(back), Items(list));
}

TEST_F(StringListFiles, ByteOrderMarksWinOverTheCodePage) {
  struct Case { const char* name; std::string bytes; };
  // The UTF-16 rows give their length of 18: 2 bytes of mark, 6 and 2 of text, and two line ends
  // of 4. Without it the literals would stop at the first zero byte.
  const Case cases[] = {
      {"utf8", "\xEF\xBB\xBF" "\xC3\xA9t\xC3\xA9\r\n\xE4\xB8\xAD\r\n"},
      {"utf16le", std::string("\xFF\xFE\xE9\0t\0\xE9\0\r\0\n\0\x2D\x4E\r\0\n\0", 18)},
      {"utf16be", std::string("\xFE\xFF\0\xE9\0t\0\xE9\0\r\0\n\x4E\x2D\0\r\0\n", 18)},
  };
  for (const auto& c : cases) {
    WriteRaw(c.name, c.bytes);
    TStringList list;
    // Page 936 is wrong for all three files, so the strings come out right only if the mark
    // overrides it.
    list.LoadFromFile(Path(c.name), 936);
    EXPECT_EQ(Items(list), (std::vector<String>{u"\u00e9t\u00e9", u"\u4e2d"})) << c.name;
    // Saved again in the encoding it came in, mark included.
    list.SaveToFile(Path("again"));
    EXPECT_EQ(ReadRaw("again"), c.bytes) << c.name;
  }
  // Without a mark the explicit page decides.
  WriteRaw("gbk", "\xD6\xD0\xCE\xC4");
  TStringList list;
  // The four bytes carry no mark and form two double-byte characters in page 936.
  list.LoadFromFile(Path("gbk"), 936);
  EXPECT_EQ(list.Strings(0), u"\u4e2d\u6587");
}

TEST_F(StringListFiles, UnicodeSavesCarryTheirMark) {
  TStringList list;
  list.Add(u"\u4e2d");
  TMemoryStream utf8;
  list.SaveToStream(utf8, CP_UTF8);
  EXPECT_EQ(Bytes(utf8), "\xEF\xBB\xBF\xE4\xB8\xAD\r\n");
  TMemoryStream utf16;
  list.SaveToStream(utf16, CP_UTF16LE);
  EXPECT_EQ(Bytes(utf16), std::string("\xFF\xFE\x2D\x4E\r\0\n\0", 8));
  // Saving left the position behind the last byte. The rewind puts the mark in front of the load,
  // which is told no encoding.
  utf16.SetPosition(0);
  TStringList back;
  back.LoadFromStream(utf16);
  EXPECT_EQ(Items(back), Items(list));
}

TEST_F(StringListFiles, AMissingFileLeavesTheListAlone) {
  TStringList list;
  list.Add(u"keep");
  // The list must not be cleared until the file is open, or a wrong name would cost the user the
  // content.
  EXPECT_THROW(list.LoadFromFile(Path("absent.txt")), EFOpenError);
  EXPECT_EQ(Items(list), (std::vector<String>{u"keep"}));
  EXPECT_THROW(list.SaveToFile(Path("no/such/dir.txt")), EFCreateError);
}

TEST(TStringListTest, FormFilesCarryTheStrings) {
  RegisterClasses<TLinesHolder>();
  // Quoted runs and # codes join into one string: #39 is the apostrophe, #9 a tab, and #20013 is
  // U+4E2D in decimal. The layout has to be exactly what the writer produces, since the same text
  // is compared with its output below.
  const char16_t form[] =
      u"object Holder: TLinesHolder\n"
      u"  Lines.Strings = (\n"
      u"    'first'\n"
      u"    'it'#39's'\n"
      u"    ''\n"
      u"    #20013#9'x')\n"
      u"end\n";
  TLinesHolder holder(nullptr);
  // Must be gone after reading, which shows that the form's strings replace the content and are
  // not appended.
  holder.Lines()->Add(u"replaced");
  ReadComponentText(&holder, form);
  EXPECT_EQ(Items(*holder.Lines()), (std::vector<String>{u"first", u"it's", u"", u"\u4e2d\tx"}));
  EXPECT_EQ(ComponentToText(&holder), form);

  holder.Lines()->Clear();  // an empty list is not written
  EXPECT_EQ(ComponentToText(&holder), u"object Holder: TLinesHolder\nend\n");
}
