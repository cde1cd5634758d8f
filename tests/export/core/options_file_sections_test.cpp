// The options file's sections as the exporters read them: found by name without regard to case,
// accents compared as the ini store compares them, a repeated section read as one, and the
// names read again in UTF-8 once the version says so.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "export/core/QExport4IniFiles.h"
#include "platform/system/StringList.h"

using namespace QExport4;

namespace {

class OptionsFileSections : public ::testing::Test {
protected:
  void TearDown() override { std::remove(File.c_str()); }
  void Write(const std::string& Text) { std::ofstream(File, std::ios::binary) << Text; }
  std::string Read() const {
    std::stringstream text;
    text << std::ifstream(File, std::ios::binary).rdbuf();
    return text.str();
  }
  static std::vector<String> Items(TStringList& List) {
    std::vector<String> items;
    for (Integer i = 0; i < List.Count(); ++i) items.push_back(List.Strings(i));
    return items;
  }
  const std::string File = testing::TempDir() + "options_file_sections_" + std::to_string(getpid()) + ".ini";
};

}  // namespace

TEST_F(OptionsFileSections, ReadByNameAfterTheVersion) {
  Write("[IniVersion]\r\nNumber=400\r\n[Caf\xC3\xA9]\r\nk=1\r\n[other]\r\na=x\r\n[CAF\xC3\x89]\r\nk2=2\r\nk=late\r\n"
        "[cafe]\r\nk=plain\r\n");
  TQIniFile ini(UTF8ToString(File));
  ini.ReadVersionSection();
  EXPECT_EQ(ini.Version(), 400);
  struct Case {
    const char16_t* Section;
    const char16_t* Ident;
    const char16_t* Expected;
  };
  const Case cases[] = {
      {u"caf\u00e9", u"K", u"1"},       // the first value of the section's two parts
      {u"CAF\u00c9", u"k2", u"2"},      // the second part's key
      {u"cafe\u0301", u"k", u"1"},      // accent as a combining mark
      {u"CAFE", u"k", u"plain"},        // no accent is another section
      {u"Other", u"A", u"x"},
      {u"Absent", u"k", u"default"},
      {u"other", u"missing", u"default"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.ReadString(c.Section, c.Ident, u"default"), c.Expected)
        << UTF8Encode(c.Section) << "/" << UTF8Encode(c.Ident);
  TStringList list;
  ini.ReadSections(&list);
  EXPECT_EQ(Items(list), (std::vector<String>{u"IniVersion", u"Caf\u00e9", u"other", u"cafe"}));
  ini.ReadSection(u"cafe\u0301", &list);
  EXPECT_EQ(Items(list), (std::vector<String>{u"k", u"k2"}));
}

TEST_F(OptionsFileSections, HeldWritesLeaveOutAnErasedSection) {
  {
    TQIniFile ini(UTF8ToString(File), QExportIniVersion, qwOnUpdate);
    ini.WriteString(u"Gone", u"a", u"1");
    ini.WriteString(u"Kept", u"b", u"2");
    ini.EraseSection(u"GONE");
    EXPECT_EQ(ini.ReadString(u"gone", u"a", u"none"), u"none");
    ini.WriteString(u"Kept", u"c", u"\u00e9");
    ini.WriteString(u"gone", u"d", u"3");  // a new section of that name, at the end
    ini.UpdateFile();
  }
  EXPECT_EQ(Read(), "[IniVersion]\r\nNumber=400\r\n[Kept]\r\nb=2\r\nc=\xC3\xA9\r\n[gone]\r\nd=3\r\n");
}
