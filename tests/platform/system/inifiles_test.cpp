/*
 * Checks two ini classes against real files: TIniFile, whose writes reach the file at once, and
 * TMemIniFile, which reads the file when constructed and writes it back on UpdateFile. The
 * IniFileTest fixture gives each test its own folder, a fixed ANSI page and fixed format settings,
 * and restores the shared state afterwards. Tests usually put exact bytes down with WriteRaw, work
 * through the class, then compare values or the bytes from ReadRaw. Byte comparison matters
 * because comments, spelling, encoding and untouched lines must survive a write.
 */
#include "platform/system/IniFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/MemoryStream.h"

namespace {

// Copies the list into a vector so that one EXPECT_EQ checks count, order and content together.
std::vector<String> Items(TStrings& list) {
  std::vector<String> result;
  for (Integer i = 0; i < list.Count(); ++i) result.push_back(list.Strings(i));
  return result;
}

class IniFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // This variable chooses the ANSI page that file bytes are decoded with; several tests set it
    // again, and TearDown removes it.
    setenv("FG_CODEPAGE_LOCALE", "en_US", 1);
    savedSettings_ = FormatSettings;
    // Pinned to the neutral settings so that the text of numbers and dates does not follow the
    // machine's locale. This is process-wide state, hence the saved copy.
    FormatSettings = TFormatSettings::Create(u"C");
    // The process id and the test name together keep parallel runs and other tests apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("inifiles_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // Deleting entries needs write and search rights on the folder, so the owner's rights are
    // added back before the removal.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(dir_);
    FormatSettings = savedSettings_;
    unsetenv("FG_CODEPAGE_LOCALE");
  }
  String Path(const char* name) { return UTF8ToString((dir_ / name).string()); }
  // Binary mode keeps "\r\n" and every other byte as stored. A missing file reads as an empty
  // string.
  std::string ReadRaw(const char* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The temporary stream is destroyed at the end of the statement, which closes the file, so the
  // bytes are there for the next open.
  void WriteRaw(const char* name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }

  std::filesystem::path dir_;
  TFormatSettings savedSettings_;
};

// A literal with embedded nulls.
template <std::size_t N>
std::string Raw(const char (&bytes)[N]) {
  // N counts the literal's closing null, which is dropped. Passing the pointer alone would stop at
  // the first null, after three bytes of the UTF-16 text used below.
  return std::string(bytes, N - 1);
}

// Holds the awkward shapes in one file: "name" repeats "Name" in another case, "[main]" reopens
// "[Main]", "Bare" has no "=", "[Nothing]" has no keys, "[ Other ]" has inner spaces, and "K=V"
// ends in a lone line feed.
const char* const kProfile =
    "; settings\r\n"
    "[Main]\r\n"
    "  Name =  Value with spaces  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Mixed=\"abc'\r\n"
    "Inner=a\"b\"c\r\n"
    "Empty=\r\n"
    "Bare\r\n"
    "name=second\r\n"
    ";Hidden=1\r\n"
    "\r\n"
    "[Nothing]\r\n"
    "[ Other ]\r\n"
    "K=V\n"
    "[main]\r\n"
    "Extra=1\r\n";

}  // namespace

TEST_F(IniFileTest, ReadsByTheProfileRules) {
  WriteRaw("p.ini", kProfile);
  TIniFile ini(Path("p.ini"));
  struct Case { const char16_t* section; const char16_t* key; const char16_t* expected; };
  const Case cases[] = {
      {u"MAIN", u"NAME", u"Value with spaces"},  // names ignore case; values are trimmed
      {u"Main", u"Quoted", u"  padded  "},       // one pair of outer quotes dropped
      {u"Main", u"Single", u"x"},
      {u"Main", u"Mixed", u"\"abc'"},            // unmatched quotes stay
      {u"Main", u"Inner", u"a\"b\"c"},
      {u"Main", u"Empty", u""},                  // present and empty: not the default
      {u"Main", u"Bare", u""},
      {u"Main", u"Extra", u"1"},                 // a repeated section reads as one
      {u"other", u"k", u"V"},
      {u"Main", u"Hidden", u"default"},          // comment lines are not keys
      {u"Main", u"Missing", u"default"},
      {u"Absent", u"K", u"default"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini.ReadString(c.section, c.key, u"default"), c.expected)
        << UTF8Encode(c.section) << "/" << UTF8Encode(c.key);

  TStringList list;
  // The old item must be gone afterwards: reading replaces the list's content instead of adding to
  // it.
  list.Add(u"stale");
  ini.ReadSection(u"main", &list);
  // Keys come in order of first appearance with the first spelling, so the later "name" adds
  // nothing, while "Extra" from the reopened section comes last.
  EXPECT_EQ(Items(list), (std::vector<String>{u"Name", u"Quoted", u"Single", u"Mixed", u"Inner", u"Empty", u"Bare", u"Extra"}));
  ini.ReadSections(&list);
  // The section without keys is listed here, although SectionExists denies it below.
  EXPECT_EQ(Items(list), (std::vector<String>{u"Main", u"Nothing", u"Other"}));
  ini.ReadSectionValues(u"Other", &list);
  EXPECT_EQ(Items(list), (std::vector<String>{u"K=V"}));
  // Each key once with its first value, by the same rules as ReadString.
  ini.ReadSectionValues(u"main", &list);
  EXPECT_EQ(Items(list), (std::vector<String>{u"Name=Value with spaces", u"Quoted=  padded  ", u"Single=x",
                                              u"Mixed=\"abc'", u"Inner=a\"b\"c", u"Empty=", u"Bare=", u"Extra=1"}));
  // The in-memory class trims values but keeps their quotes, so "Quoted" and "Single" differ from
  // the list above.
  TMemIniFile inMemory(Path("p.ini"));
  inMemory.ReadSectionValues(u"MAIN", &list);
  EXPECT_EQ(Items(list), (std::vector<String>{u"Name=Value with spaces", u"Quoted=\"  padded  \"", u"Single='x'",
                                              u"Mixed=\"abc'", u"Inner=a\"b\"c", u"Empty=", u"Bare=", u"Extra=1"}));

  EXPECT_TRUE(ini.SectionExists(u"other"));
  EXPECT_FALSE(ini.SectionExists(u"Nothing"));  // a section without keys does not count
  EXPECT_TRUE(ini.ValueExists(u"Main", u"bare"));
  EXPECT_FALSE(ini.ValueExists(u"Main", u"Hidden"));
}

TEST_F(IniFileTest, WritesGoThroughAndKeepTheRestOfTheFile) {
  WriteRaw("w.ini", "; head\r\n[A]\r\nKey=1\r\n; note\r\n\r\n[B]\r\nX=2\r\n");
  TIniFile ini(Path("w.ini"));
  ini.WriteString(u"a", u"KEY", u"changed");  // replaced in place, spelling kept
  ini.WriteString(u"A", u"New", u"n");        // after the section's last line, before the blank one
  ini.WriteInteger(u"C", u"Count", -7);       // a new section at the end
  // The new section follows the last line directly; no blank line is put before its header.
  EXPECT_EQ(ReadRaw("w.ini"), "; head\r\n[A]\r\nKey=changed\r\n; note\r\nNew=n\r\n\r\n[B]\r\nX=2\r\n[C]\r\nCount=-7\r\n");

  // Another object sees the change at once.
  TIniFile other(Path("w.ini"));
  EXPECT_EQ(other.ReadInteger(u"c", u"count", 0), -7);

  ini.DeleteKey(u"A", u"new");
  ini.EraseSection(u"b");
  // The blank line before "[B]" belongs to section A, so it stays when B is erased, and "[C]" now
  // follows it.
  EXPECT_EQ(ReadRaw("w.ini"), "; head\r\n[A]\r\nKey=changed\r\n; note\r\n\r\n[C]\r\nCount=-7\r\n");
  ini.DeleteKey(u"Z", u"none");  // nothing to do
}

TEST_F(IniFileTest, TypedValues) {
  TIniFile ini(Path("t.ini"));
  struct Case { const char16_t* text; Integer integer; };
  // "0x" and "$" both mark hexadecimal: 0x1F is 16 + 15 = 31. Text that is not a number as a
  // whole, such as "12abc" or a bare "0x", gives the default 99, and so does a number too large
  // for Integer.
  const Case integers[] = {
      {u"42", 42}, {u"-5", -5}, {u"0x1F", 31}, {u"$ff", 255}, {u"12abc", 99}, {u"", 99}, {u"0x", 99}, {u"99999999999", 99},
  };
  for (const auto& c : integers) {
    ini.WriteString(u"I", u"v", c.text);
    EXPECT_EQ(ini.ReadInteger(u"I", u"v", 99), c.integer) << UTF8Encode(c.text);
  }
  struct BoolCase { const char16_t* text; bool value; };
  // Numbers count as true unless zero, so "-3" is true. "yes" and the empty text are no numbers
  // and give the default passed below, which is true.
  const BoolCase bools[] = {{u"0", false}, {u"1", true}, {u"-3", true}, {u"yes", true}, {u"", true}};
  for (const auto& c : bools) {
    ini.WriteString(u"B", u"v", c.text);
    EXPECT_EQ(ini.ReadBool(u"B", u"v", true), c.value) << UTF8Encode(c.text);
  }
  ini.WriteBool(u"B", u"on", true);
  ini.WriteBool(u"B", u"off", false);
  EXPECT_EQ(ini.ReadString(u"B", u"on", u""), u"1");
  EXPECT_EQ(ini.ReadString(u"B", u"off", u""), u"0");

  ini.WriteFloat(u"F", u"v", 1.5);
  EXPECT_EQ(ini.ReadString(u"F", u"v", u""), u"1.5");
  EXPECT_EQ(ini.ReadFloat(u"F", u"v", 0), 1.5);
  ini.WriteString(u"F", u"junk", u"1.2.3");
  // Text that does not parse gives the default instead of raising.
  EXPECT_EQ(ini.ReadFloat(u"F", u"junk", -1), -1);

  TDateTime moment = EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 30, 0);
  ini.WriteDateTime(u"D", u"at", moment);
  // Date values count days, so the tolerance of 1e-6 is about 0.09 seconds. One second is about
  // 1.16e-5, so a value off by a whole second would fail.
  EXPECT_NEAR(ini.ReadDateTime(u"D", u"at", 0), moment, 1e-6);
  ini.WriteDate(u"D", u"day", moment);
  // WriteDate drops the time of day, leaving the whole-day part; WriteTime below keeps just the
  // fraction.
  EXPECT_EQ(ini.ReadDate(u"D", u"day", 0), std::floor(moment));
  ini.WriteTime(u"D", u"time", moment);
  EXPECT_NEAR(ini.ReadTime(u"D", u"time", 0), moment - std::floor(moment), 1e-6);
  EXPECT_EQ(ini.ReadDate(u"D", u"missing", 7), 7);

  TMemoryStream out;
  const unsigned char bytes[] = {0x00, 0xAB, 0xFF, 0x10};
  out.WriteBuffer(bytes, sizeof bytes);
  // Skips the byte 00, so AB, FF and 10 are written as "ABFF10" and three bytes come back.
  out.SetPosition(1);  // from the position to the end
  ini.WriteBinaryStream(u"Bin", u"data", out);
  EXPECT_EQ(ini.ReadString(u"Bin", u"data", u""), u"ABFF10");
  TMemoryStream in;
  EXPECT_EQ(ini.ReadBinaryStream(u"Bin", u"data", in), 3);
  ASSERT_EQ(in.Size(), 3);
  EXPECT_EQ(static_cast<const unsigned char*>(in.Memory())[0], 0xAB);
  // "01" gives one byte and "G2" is no hex pair, so the count is 1, without an exception.
  ini.WriteString(u"Bin", u"bad", u"01G2");  // decoding stops at the first bad pair
  TMemoryStream partial;
  EXPECT_EQ(ini.ReadBinaryStream(u"Bin", u"bad", partial), 1);
}

// Each thread has its own TIniFile on the same path, so the reading, changing and writing back of
// the file must exclude other objects too. Otherwise one thread would write back an old copy and
// lose another's keys.
TEST_F(IniFileTest, WritesFromSeveralThreadsAreAllKept) {
  constexpr int kThreads = 4;
  constexpr int kWrites = 25;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([this, t] {
      TIniFile ini(Path("shared.ini"));
      // t * kWrites + i makes each key unique: thread 3 ends with 3 * 25 + 24 = 99, so k0 to k99
      // must all be there.
      for (int i = 0; i < kWrites; ++i) ini.WriteInteger(u"S", UTF8ToString("k" + std::to_string(t * kWrites + i)), i);
    });
  for (auto& thread : threads) thread.join();
  TIniFile ini(Path("shared.ini"));
  TStringList keys;
  ini.ReadSection(u"S", &keys);
  EXPECT_EQ(keys.Count(), kThreads * kWrites);
}

TEST_F(IniFileTest, ValuesAreCutAt2047Characters) {
  TIniFile ini(Path("long.ini"));
  ini.WriteString(u"S", u"v", String(3000, u'x'));
  EXPECT_EQ(ini.ReadString(u"S", u"v", u"").size(), 2047u);
  EXPECT_EQ(ini.ReadAnsiString(u"S", u"v", "").size(), 2047u);
}

TEST_F(IniFileTest, EightBitValuesSurviveAnyAnsiPage) {
  // Mixes accented, Chinese and emoji text in UTF-8 with two stray bytes that are not valid UTF-8,
  // so any conversion on the way would be likely to show.
  const std::string utf8 = "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80 \x81\x8D";
  for (const char* locale : {"en_US", "zh_CN", "ja_JP", "ru_RU"}) {
    setenv("FG_CODEPAGE_LOCALE", locale, 1);
    TIniFile ini(Path("bytes.ini"));
    ini.WriteAnsiString(u"HEADER", u"line0", utf8);
    EXPECT_EQ(ini.ReadAnsiString(u"header", u"LINE0", ""), utf8) << locale;
    // Looks at the file as well: a reversible encoding would pass the read above without storing
    // the bytes themselves.
    EXPECT_NE(ReadRaw("bytes.ini").find(utf8), std::string::npos) << locale;
  }
  // Text goes through the ANSI page.
  setenv("FG_CODEPAGE_LOCALE", "en_US", 1);
  TIniFile ini(Path("ansi.ini"));
  ini.WriteString(u"S", u"v", u"caf\u00e9 \u20ac");
  // On this page U+00E9 is the single byte E9 and the euro sign is 80.
  EXPECT_EQ(ReadRaw("ansi.ini"), "[S]\r\nv=caf\xE9 \x80\r\n");
  EXPECT_EQ(ini.ReadString(u"S", u"v", u""), u"caf\u00e9 \u20ac");
}

TEST_F(IniFileTest, RefusedWritesRaiseAndLeaveTheFileAlone) {
  TIniFile nowhere(Path("no/such/folder/x.ini"));
  try {
    nowhere.WriteString(u"S", u"k", u"v");
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(), u"Unable to write to " + Path("no/such/folder/x.ini") +
                               u": its folder does not exist (No such file or directory). Choose an existing folder; a "
                               u"file there before is left as it was");
  }
  EXPECT_EQ(nowhere.ReadString(u"S", u"k", u"default"), u"default");  // a missing file is no error

  WriteRaw("keep.ini", "[S]\r\nk=old\r\n");
  TIniFile keep(Path("keep.ini"));
  // Each refused text would read back as something else: a line break starts a new line, "=" ends
  // the key early, ";" makes a comment, and "[" after blanks looks like a section header.
  EXPECT_THROW(keep.WriteString(u"S", u"k", u"two\r\nlines"), EIniFileException);
  EXPECT_THROW(keep.WriteString(u"S", u"a=b", u"v"), EIniFileException);
  EXPECT_THROW(keep.WriteString(u"S", u";k", u"v"), EIniFileException);
  EXPECT_THROW(keep.WriteString(u"S", u" [k", u"v"), EIniFileException);
  EXPECT_EQ(ReadRaw("keep.ini"), "[S]\r\nk=old\r\n");
  keep.WriteString(u"a]b", u"k", u"v");  // the header ends at its last "]"
  EXPECT_EQ(keep.ReadString(u"A]B", u"k", u""), u"v");

  if (::geteuid() != 0) {  // root writes anywhere
    // Replaces all rights with reading by the owner: the write must fail while the old value stays
    // readable.
    std::filesystem::permissions(dir_ / "keep.ini", std::filesystem::perms::owner_read);
    EXPECT_THROW(keep.WriteString(u"S", u"k", u"new"), EIniFileException);
    EXPECT_EQ(keep.ReadString(u"S", u"k", u""), u"old");
  }
}

TEST_F(IniFileTest, AnUnreadableFileIsAnErrorNotDefaults) {
  // A folder under the file's name exists but cannot be read as a file, which is different from a
  // missing file, where defaults are returned.
  std::filesystem::create_directory(dir_ / "folder.ini");
  TIniFile ini(Path("folder.ini"));
  try {
    ini.ReadString(u"S", u"k", u"");
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_NE(e.Message().find(Path("folder.ini")), String::npos) << e.what();
  }
  EXPECT_THROW(ini.WriteString(u"S", u"k", u"v"), EIniFileException);
  // This class reads in its constructor, so the error comes there and with another type, while
  // TIniFile above is constructed without one and fails at the first read.
  EXPECT_THROW(TMemIniFile(Path("folder.ini")), EFOpenError);
}

TEST_F(IniFileTest, ABareNameIsInTheCurrentFolder) {
  auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  TIniFile ini(u"bare.ini");
  ini.WriteString(u"S", u"k", u"v");
  // Set back before the checks, so that a failure does not leave later tests in a folder that
  // TearDown removes.
  std::filesystem::current_path(saved);
  EXPECT_EQ(ReadRaw("bare.ini"), "[S]\r\nk=v\r\n");
  EXPECT_EQ(ini.FileName(), u"bare.ini");
  EXPECT_EQ(ini.ReadString(u"S", u"k", u""), u"v");  // still that file after the folder changed
}

TEST_F(IniFileTest, MemIniFileKeepsItsEncodingAndWritesOnlyOnUpdate) {
  struct Case { const char* name; std::string bytes; std::string updated; };
  // The added euro sign shows which encoding is written: 80 on the ANSI page, E2 82 AC in UTF-8
  // and AC 20 in UTF-16 little-endian. The byte-order marks must survive as well.
  const Case cases[] = {
      {"ansi", "[S]\r\nk=caf\xE9\r\n", "[S]\r\nk=caf\xE9\r\nn=\x80\r\n"},
      {"utf8", "\xEF\xBB\xBF[S]\r\nk=caf\xC3\xA9\r\n", "\xEF\xBB\xBF[S]\r\nk=caf\xC3\xA9\r\nn=\xE2\x82\xAC\r\n"},
      {"utf16", Raw("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0c\0a\0f\0\xE9\0\r\0\n\0"),
       Raw("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0c\0a\0f\0\xE9\0\r\0\n\0n\0=\0\xAC\x20\r\0\n\0")},
  };
  for (const auto& c : cases) {
    WriteRaw(c.name, c.bytes);
    TMemIniFile ini(Path(c.name));
    EXPECT_EQ(ini.ReadString(u"s", u"K", u""), u"caf\u00e9") << c.name;
    ini.WriteString(u"S", u"n", u"\u20ac");
    // WriteString has changed only the copy in memory so far, so the file still has its first
    // bytes.
    EXPECT_EQ(ReadRaw(c.name), c.bytes) << c.name;
    ini.UpdateFile();
    EXPECT_EQ(ReadRaw(c.name), c.updated) << c.name;
  }
}

// Saving one key writes every other line back as the bytes it was read as, also where they are
// no text of the ANSI page (UTF-8 text under a Chinese locale, bytes no page defines).
TEST_F(IniFileTest, MemIniFileWritesUntouchedLinesBackByteForByte) {
  const std::string head = "[Main]\r\nutf8=\xE6\x8B\x89\xE5\x8A\x9B \xF0\x9F\x98\x80\r\nodd=\x81\x8D\xFF\x80\r\n"
                           "\xE5\x90\x8D=name in UTF-8\r\n[Other]\r\n";
  for (const char* locale : {"zh_CN", "en_US", "ja_JP", "ru_RU"}) {
    setenv("FG_CODEPAGE_LOCALE", locale, 1);
    WriteRaw("bytes.ini", head + "k=1\r\n");
    TMemIniFile ini(Path("bytes.ini"));
    // The changed key is in another section than the odd bytes, so a difference in head can come
    // only from rewriting lines nobody touched.
    ini.WriteString(u"Other", u"k", u"2");
    ini.UpdateFile();
    EXPECT_EQ(ReadRaw("bytes.ini"), head + "k=2\r\n") << locale;
  }
}

// An options file the user named with bytes that are no UTF-8 is the file read and written, not
// an empty one under a garbled name.
TEST_F(IniFileTest, MemIniFileReadsAndWritesAFileWhoseNameIsNotUtf8) {
  WriteRaw("opt\xFF\xFE.ini", "[S]\r\nk=1\r\n");
  TMemIniFile ini(FileNameToString((dir_ / "opt\xFF\xFE.ini").string()));
  EXPECT_EQ(ini.ReadString(u"S", u"k", u""), u"1");
  ini.WriteString(u"S", u"k", u"2");
  ini.UpdateFile();
  EXPECT_EQ(ReadRaw("opt\xFF\xFE.ini"), "[S]\r\nk=2\r\n");
  // A single entry in the folder proves that the update did not create a second file under a
  // converted name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(IniFileTest, MemIniFileBasics) {
  WriteRaw("m.ini", "[A]\r\n k = \"quoted\" \r\n;c\r\n[B]\r\nx=1\r\n");
  TMemIniFile ini(Path("m.ini"));
  EXPECT_EQ(ini.ReadString(u"A", u"k", u""), u"\"quoted\"");  // trimmed, quotes kept
  TStringList list;
  ini.ReadSections(&list);
  EXPECT_EQ(Items(list), (std::vector<String>{u"A", u"B"}));
  ini.EraseSection(u"A");
  ini.DeleteKey(u"B", u"x");
  ini.WriteInteger(u"B", u"y", 2);
  ini.UpdateFile();
  // The comment ";c" goes with its erased section, and B keeps its header though its only old key
  // was deleted.
  EXPECT_EQ(ReadRaw("m.ini"), "[B]\r\ny=2\r\n");

  TMemIniFile fresh(Path("new.ini"), CP_UTF8);  // a missing file starts empty
  EXPECT_FALSE(std::filesystem::exists(dir_ / "new.ini"));
  fresh.WriteString(u"S", u"k", u"\u4e2d");
  fresh.UpdateFile();
  // A new file created with CP_UTF8 starts with a byte-order mark.
  EXPECT_EQ(ReadRaw("new.ini"), "\xEF\xBB\xBF[S]\r\nk=\xE4\xB8\xAD\r\n");

  TMemIniFile blocked(Path("no/such/dir.ini"));
  // Goes into memory without an error; the missing folder is noticed only when UpdateFile writes.
  blocked.WriteString(u"S", u"k", u"v");
  EXPECT_THROW(blocked.UpdateFile(), EIniFileException);
}
