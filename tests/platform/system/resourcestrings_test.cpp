#include <gtest/gtest.h>

#include <fstream>

#include "platform/system/ResourceStrings.h"

namespace {

// Leaves the program's table and the hook as it found them.
class ResourceStrings : public ::testing::Test {
protected:
  void TearDown() override {
    for (Integer id : {34017, 34025, 64921, 35001}) ProgramStrings().Remove(id);
    OnLocalize = nullptr;
  }
};

}  // namespace

TEST_F(ResourceStrings, TableByIdWithReplacement) {
  ProgramStrings().Add({{34017, u"Export source (%s) is empty"}, {64921, u"Ctrl+A"}});
  EXPECT_EQ(LoadStr(34017), u"Export source (%s) is empty");
  EXPECT_EQ(LoadStr(64921), u"Ctrl+A");
  EXPECT_EQ(LoadStr(34999), u"");  // not in the table
  ProgramStrings().Add(64921, u"Strg+A");  // a translation registered later wins
  EXPECT_EQ(LoadStr(64921), u"Strg+A");
}

TEST_F(ResourceStrings, LongTextsAreCutTo1023UnitsWithoutSplittingAPair) {
  ProgramStrings().Add(35001, String(2000, u'x'));
  EXPECT_EQ(LoadStr(35001).size(), 1023u);
  String pairAtTheCut = String(1022, u'x') + u"\U0001F600";  // the pair takes units 1023-1024
  ProgramStrings().Add(35001, pairAtTheCut);
  EXPECT_EQ(LoadStr(35001), String(1022, u'x'));
}

TEST_F(ResourceStrings, OnLocalizeAnswersFirstAndFallsBackWhenEmpty) {
  ProgramStrings().Add({{34017, u"Export source (%s) is empty"}, {34025, u"Directory \"%s\" not found"}});
  OnLocalize = [](Integer id, String& text) {
    if (id == 34017) text = u"Exportquelle (%s) ist leer";
  };
  EXPECT_EQ(LoadStr(34017), u"Exportquelle (%s) ist leer");
  EXPECT_EQ(LoadStr(34025), u"Directory \"%s\" not found");
  EXPECT_EQ(LoadStr(34999), u"");
}

TEST_F(ResourceStrings, ReplacementTablesAndTheBufferForm) {
  ProgramStrings().Add(64921, u"Ctrl+A");
  TStringTable german;
  german.Add(64921, u"Strg+A");
  OnLocalize = [](Integer, String& text) { text = u"hooked"; };
  EXPECT_EQ(LoadStr(&german, 64921), u"Strg+A");  // the module's own text, no hook
  EXPECT_EQ(LoadStr(&german, 64922), u"");        // a module without the id has no text
  OnLocalize = nullptr;
  EXPECT_EQ(LoadStr(nullptr, 64921), u"Ctrl+A");

  WideChar buffer[5] = {};
  EXPECT_EQ(LoadString(nullptr, 64921, buffer, 5), 4);
  EXPECT_EQ(String(buffer), u"Ctrl");
  EXPECT_EQ(LoadString(&german, 64921, buffer, 0), 0);
  EXPECT_EQ(LoadString(&german, 12345, buffer, 5), 0);
  EXPECT_EQ(buffer[0], 0);
}

TEST_F(ResourceStrings, CatalogueFilesAddTheirTextsOrNothing) {
  const std::string good = testing::TempDir() + "catalogue_good.txt";
  std::ofstream(good, std::ios::binary) << "; a German catalogue\r\n"
                                           "34017=Exportquelle (%s) ist leer\r\n"
                                           "\n"
                                           "34153=Alle Formate zur\xC3\xBC" "cksetzen?\\n\\rSicher? C:\\\\tmp\\tx\n"
                                           "34020=Export = abbrechen?";
  TStringTable german;
  german.Add(64921, u"Strg+A");
  ASSERT_TRUE(german.LoadFromFile(UTF8ToString(good)));
  EXPECT_EQ(german.Load(34017), u"Exportquelle (%s) ist leer");
  EXPECT_EQ(german.Load(34153), u"Alle Formate zurücksetzen?\n\rSicher? C:\\tmp\tx");
  EXPECT_EQ(german.Load(34020), u"Export = abbrechen?");  // split at the first "=" only
  EXPECT_EQ(german.Load(64921), u"Strg+A");               // texts not in the file stay

  // A malformed line (a bad escape, a name in place of the number) or a missing file adds nothing.
  for (const char* bad : {"34017=ok\n34018=bad \\q escape\n", "34017=ok\nCaption=not a number\n"}) {
    const std::string file = testing::TempDir() + "catalogue_bad.txt";
    std::ofstream(file, std::ios::binary) << bad;
    TStringTable table;
    EXPECT_FALSE(table.LoadFromFile(UTF8ToString(file))) << bad;
    EXPECT_EQ(table.Load(34017), u"") << bad;
  }
  EXPECT_FALSE(german.LoadFromFile(UTF8ToString(testing::TempDir() + "no_such_catalogue.txt")));
}
